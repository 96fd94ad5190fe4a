#pragma once
// The promotion link for buttons outside a UTMManager's panel. Its argument is
// a package id, not an address.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws::game {

class UTMCrossPromotionManager : public Component {
  public:
    static Handle<UTMCrossPromotionManager> instance;

    UTMCrossPromotionManager();
    void Awake() override;

    void OpenLinkUTM(const std::string& URL);
};

}  // namespace ws::game
