#pragma once
// Opens another game's store page for its promotion button, and shows the
// cross-promotion panel on the first visit of a run (or on every visit).
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/progress/ClassWide.h"

namespace ws::game {

class UTMManager : public Component {
  public:
    // True once a panel has been shown in this run of the program; never saved.
    static ClassWide<bool> hasShown;

    UTMManager();
    void Start() override;

    void UTM(const std::string& CossPromoPackageName);
    void CloseUTMCrossPromotion();

    bool isShowOnce = true;

    // scene data (may be absent)
    Handle<GameObject> CrossPromotionPanel;
};

}  // namespace ws::game
