// The board of the hunted animal on the hunting level's HUD, under the kill line.
#include "scenes/HuntingTargetBoard.h"

#include <algorithm>
#include <map>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/world/AnimalImage.h"
#include "scenes/HuntingLevels.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"

namespace ws::scenes {

using animals::Species;

namespace {

// In the board's child order, which the board's operations address by position.
constexpr const char* kPictures[][2] = {
    {"HuntPicture", "animal_hunt"},   {"ElephantPicture", "animal_elephant"},
    {"RhinoPicture", "animal_rhino"}, {"LionPicture", "animal_lion"},
    {"ZebraPicture", "animal_zebra"}, {"AligatorPicture", "animal_alligator"},
    {"HipoPicture", "animal_hippo"},
};

bool Hunts(const std::vector<Species>& hunted, Species species) {
    return std::find(hunted.begin(), hunted.end(), species) != hunted.end();
}

}  // namespace

std::string TargetBoardOperation(const std::vector<Species>& hunted) {
    if (Hunts(hunted, Species::Elephant) && Hunts(hunted, Species::Rhino) && Hunts(hunted, Species::Lion))
        return "RunningAnimals";
    if (hunted.size() != 1) return "EnableAllChilds";
    // The species row names the picture that shows it; one without shows every picture.
    const std::string& picture = animals::Info(hunted.front()).picture;
    return picture.empty() ? "EnableAllChilds" : picture;
}

std::vector<Species> HuntedSpecies(const HuntingLevelPlan& plan) {
    if (plan.herd) return {plan.herdPlan.species};
    // Most spawns are of the level's own animal; the rest come along. A tie goes to the first seen.
    std::vector<Species> order;
    std::map<Species, int> counts;
    for (const WavePlan& wave : plan.waves)
        for (const SpawnPoint& spawn : wave.spawns) {
            if (counts[spawn.species]++ == 0) order.push_back(spawn.species);
        }
    if (order.empty()) return {};
    Species main = order.front();
    for (Species species : order)
        if (counts[species] > counts[main]) main = species;
    return {main};
}

void BuildTargetBoard(Runtime& runtime, GameObject& hudCanvas, const HuntingLevelPlan& plan) {
    // With the HUD's other lines, so it hides when they do.
    GameObject* hudSystem = hudCanvas.FindChild("HudSystem");
    GameObject& parent = hudSystem ? *hudSystem : hudCanvas;
    GameObject& frame = ui::MakeNode(runtime, parent, "TargetBoard", {0.02f, 0.5f, 0.11f, 0.7f});
    ui::MakeText(runtime, frame, "TargetBoardTitle", {0.0f, 0.8f, 1.0f, 1.0f}, "TARGET", 16).color =
        Color{1.0f, 0.9f, 0.6f, 0.9f};
    GameObject& boardObject = ui::MakeNode(runtime, frame, "AnimalImage", {0.0f, 0.0f, 1.0f, 0.8f});
    Image& back = boardObject.AddComponent<Image>();
    back.sprite = "panel";
    back.color = Color{0.0f, 0.0f, 0.0f, 0.45f};
    back.raycastTarget = false;  // a click on the board is a shot, as anywhere on the view
    for (const auto& picture : kPictures) {
        GameObject& child = ui::MakeNode(runtime, boardObject, picture[0], {0.06f, 0.06f, 0.94f, 0.94f});
        Image& image = child.AddComponent<Image>();
        image.sprite = picture[1];
        image.raycastTarget = false;
    }
    auto& board = boardObject.AddComponent<game::AnimalImage>();
    board.DisableAllChilds();
    board.GetOperations().Invoke(TargetBoardOperation(HuntedSpecies(plan)));
}

}  // namespace ws::scenes
