#pragma once
// Pulses the images that carry the blink material: the next level to play.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace ws {
class Image;
}

namespace ws::game {

class LevelBlink : public Component {
  public:
    static constexpr float kPulsesPerSecond = 1.5f;

    void Update() override;

    // scene data
    std::vector<Handle<Image>> images;
    std::string material = "blink";
    Color normal{1, 1, 1, 1};
    Color bright{1, 1, 1, 1};
};

}  // namespace ws::game
