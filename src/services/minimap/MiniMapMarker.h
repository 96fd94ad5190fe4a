#pragma once
// An icon on the mini-map at its object's position (the player's arrow, a car).
#include <string>

#include "engine/Component.h"

namespace ws::services {

class MiniMapMarker : public Component {
  public:
    std::string icon = "player";
};

}  // namespace ws::services
