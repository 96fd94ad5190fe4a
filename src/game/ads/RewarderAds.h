#pragma once
// A second way to the grants of reward codes 1 to 12: the code is set on the
// component and AdFinished pays it.
#include "engine/Component.h"

namespace ws::game {

class RewarderAds : public Component {
  public:
    static constexpr int kLastCode = 12;

    RewarderAds();

    void AdFinished();
    void AdSkipped() {}

    // scene data
    int option = 0;
};

}  // namespace ws::game
