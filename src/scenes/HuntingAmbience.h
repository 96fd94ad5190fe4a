#pragma once
// What makes a hunting level feel alive and draw fast, placed once the level is
// built: the draw-distance components on the player's camera, the final shot, the
// hunter's camp with its lights, the ambient sound by level, a self-closing hint,
// and the dissolve of every corpse.
namespace ws {
class Runtime;
}

namespace ws::scenes {

struct HuntingLevelPlan;

void BuildHuntingAmbience(Runtime& runtime, const HuntingLevelPlan& plan);

}  // namespace ws::scenes
