#pragma once
// Marks an object as a target of the marker overlay while `isLive` says so
// (an animal's builder ties it to its damage receiver).
#include <functional>
#include <string>

#include "engine/Component.h"

namespace ws::services {

class TargetMarker : public Component {
  public:
    bool IsLive() const { return !isLive || isLive(); }

    std::function<bool()> isLive;
    std::string icon = "target";
};

}  // namespace ws::services
