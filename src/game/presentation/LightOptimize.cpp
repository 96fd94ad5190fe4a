#include "game/presentation/LightOptimize.h"

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "kit/KitTags.h"

namespace ws::game {

void LightOptimize::Start() {
    Lightcomponent = GetComponent<Light>();
    Player = gameObject().GetRuntime().FindWithTag(kit::kPlayerTag);
}

void LightOptimize::Update() {
    // A level can show its player only after the first frame (the opening cut-scene):
    // until then the light keeps its state and the player is looked for again.
    if (!Player) {
        Player = gameObject().GetRuntime().FindWithTag(kit::kPlayerTag);
        if (!Player) return;
    }
    Light& light = *Lightcomponent;
    Distance = glm::distance(Player->transform.Position(), light.transform().Position());
    if (availableDistance > Distance) light.SetEnabled(true);
    if (availableDistance < Distance) light.SetEnabled(false);
}

}  // namespace ws::game
