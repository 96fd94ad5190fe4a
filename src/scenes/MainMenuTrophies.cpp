// The main menu's trophy board: the TROPHIES button, the table of species taken and a
// stage of its own on which the chosen animal turns, seen by one small camera that
// runs only while the board is open.
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/menus/MainMenuUI.h"
#include "game/menus/MenuBackKey.h"
#include "game/menus/TrophyBoard.h"
#include "game/presentation/rotation.h"
#include "scenes/MainMenuParts.h"
#include "scenes/UiBuilder.h"
#include "scenes/animals/AnimalTemplates.h"

namespace ws::scenes::menu {

namespace {

// Only the board's camera draws this layer.
constexpr int kTrophyModelLayer = 21;
constexpr Color kFrameColor{0.06f, 0.08f, 0.05f, 0.97f};
constexpr Color kRowColor{0.16f, 0.22f, 0.13f, 0.95f};
constexpr Color kGoldColor{0.95f, 0.72f, 0.2f, 1.0f};
// One value for three things: the camera's viewport, the gap in the frame and the marker node.
// They line up because the board fills the canvas, so fractions of either mean the same spot.
constexpr ui::Box kStageWindow{0.6f, 0.3f, 0.97f, 0.74f};
// The stage stands far below the menu's world, out of its camera's sight.
constexpr Vec3 kStagePosition{0.0f, -600.0f, 0.0f};
// At this distance a 30 degree view spans about 4.3 metres (2 * 8 * tan 15), so a model of
// kModelExtent fits with room to spare.
constexpr float kModelDistance = 8.0f;
constexpr float kModelExtent = 2.6f;  // metres the longest side of a model fills
// A full turn takes 18 seconds.
constexpr float kTurnDegreesPerSecond = 20.0f;

std::string Title(const std::string& species) {
    std::string title = species;
    // Calling front() on an empty string is undefined, hence the test; the cast to unsigned char
    // below is needed because toupper does not accept negative char values.
    if (!title.empty())
        title.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(title.front())));
    return title;
}

Text& Cell(Runtime& runtime, GameObject& parent, const std::string& name, const ui::Box& box,
           const std::string& text, int size, TextAnchor alignment) {
    Text& cell = ui::MakeText(runtime, parent, name, box, text, size);
    cell.alignment = alignment;
    return cell;
}

// The stage is a child of the board, so its camera, light and models go inactive with it.
GameObject& Stage(Runtime& runtime, GameObject& board) {
    GameObject& stage = runtime.CreateObject("TrophyStage", &board);
    stage.transform.SetPosition(kStagePosition);
    Camera& camera = stage.AddComponent<Camera>();
    camera.depth = 5.0f;
    camera.fieldOfView = 30.0f;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 40.0f;
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = Color{0.42f, 0.46f, 0.36f, 1.0f};
    camera.cullingMask = 1u << kTrophyModelLayer;
    // The box holds two corners, the viewport a corner and a size: 0.6, 0.3 and then 0.37 by 0.44.
    camera.rect = ViewportRect{kStageWindow.x0, kStageWindow.y0, kStageWindow.x1 - kStageWindow.x0,
                               kStageWindow.y1 - kStageWindow.y0};
    GameObject& key = runtime.CreateObject("TrophyStageLight", &stage);
    key.transform.SetLocalEulerAngles(Vec3(30.0f, 25.0f, 0.0f));
    Light& light = key.AddComponent<Light>();
    light.intensity = 1.3f;
    light.shadows = LightShadows::None;
    return stage;
}

// The species' own model, scaled so every animal fills the stage alike, turning slowly.
GameObject& Model(Runtime& runtime, GameObject& stage, const animals::SpeciesInfo& info) {
    // Two nodes share the work: the turntable carries the position and the spin, the model under
    // it the fixed 120 degree angle and the scale, so the spinning does not disturb them.
    GameObject& turntable = runtime.CreateObject("Trophy" + Title(info.name), &stage);
    const float height = info.head.y + info.headRadius;
    // Example: length 2 and height 1.2 give 2.6 / 2 = 1.3. The 0.1 keeps a species without
    // measurements from dividing by zero and caps the scale at 26.
    const float scale = kModelExtent / std::max({info.length, height, 0.1f});
    // Lowers the model by half its scaled height, 0.78 in the example (0.5 * 1.2 * 1.3), so that a
    // mesh standing on its origin is centred before the camera.
    turntable.transform.localPosition = Vec3(0.0f, -0.5f * height * scale, kModelDistance);
    auto& turn = turntable.AddComponent<game::rotation>();
    turn.y = true;
    turn.speed = kTurnDegreesPerSecond;
    GameObject& model = runtime.CreateObject("Model", &turntable);
    // The camera's mask holds just this layer, so it must be set on the node that carries the
    // MeshRenderer.
    model.layer = kTrophyModelLayer;
    model.transform.SetLocalEulerAngles(Vec3(0.0f, 120.0f, 0.0f));
    model.transform.localScale = Vec3(scale);
    model.AddComponent<MeshRenderer>().mesh = info.mesh;
    turntable.SetActive(false);
    return turntable;
}

game::TrophyRow Row(Runtime& runtime, GameObject& board, game::TrophyBoard& trophies, GameObject& stage,
                    const animals::SpeciesInfo& info, int index) {
    game::TrophyRow row;
    row.species = info.name;
    row.title = Title(info.name);
    // Rows are all made in one and the same box; index does not move them and is merely the
    // argument Select receives.
    Button& button = ui::MakeButton(runtime, board, "TrophyRow" + row.title, {0.03f, 0.6f, 0.58f, 0.66f}, "",
                                    trophies, "Select", index);
    button.GetComponent<Image>()->color = kRowColor;
    // Columns are fractions of the row, which is 0.55 wide and starts at 0.03. The taken count
    // runs from 0.4 to 0.55, or 0.25 to 0.33 of the board, matching its heading in
    // BuildTrophyBoard, so both must move together.
    Cell(runtime, button.gameObject(), "TrophyName", {0.04f, 0.0f, 0.4f, 1.0f}, row.title, 22,
         TextAnchor::MiddleLeft);
    row.taken = &Cell(runtime, button.gameObject(), "TrophyTaken", {0.4f, 0.0f, 0.55f, 1.0f}, "0", 22,
                      TextAnchor::MiddleCenter);
    row.bestShot = &Cell(runtime, button.gameObject(), "TrophyBestShot", {0.55f, 0.0f, 0.96f, 1.0f}, "-", 22,
                         TextAnchor::MiddleRight);
    row.row = &button.gameObject();
    row.model = &Model(runtime, stage, info);
    return row;
}

// Has to come before the board's other controls, since the bands cover everything outside the
// window and later children lie over them.
void Frame(Runtime& runtime, GameObject& board) {
    // The window itself holds nothing but marks where the stage's camera paints.
    Image& window = ui::MakeNode(runtime, board, "TrophyStageWindow", kStageWindow).AddComponent<Image>();
    window.color = Color{0, 0, 0, 0};
    window.raycastTarget = false;
    // Round the stage's window, which its camera paints.
    for (const ui::Box& band : {ui::Box{0, kStageWindow.y1, 1, 1}, ui::Box{0, 0, 1, kStageWindow.y0},
                                ui::Box{0, kStageWindow.y0, kStageWindow.x0, kStageWindow.y1},
                                ui::Box{kStageWindow.x1, kStageWindow.y0, 1, kStageWindow.y1}})
        ui::MakePanel(runtime, board, "TrophyFrame", band, kFrameColor);
}

void Details(Runtime& runtime, GameObject& board, game::TrophyBoard& trophies) {
    GameObject& detail = ui::MakeNode(runtime, board, "TrophyDetail", {0.6f, 0.08f, 0.97f, 0.29f});
    trophies.detail = &detail;
    trophies.chosenName = &Cell(runtime, detail, "TrophyChosenName", {0.0f, 0.62f, 1.0f, 1.0f}, "", 34,
                                TextAnchor::MiddleCenter);
    trophies.chosenName->color = kGoldColor;
    trophies.chosenTaken = &Cell(runtime, detail, "TrophyChosenTaken", {0.0f, 0.34f, 1.0f, 0.62f}, "", 22,
                                 TextAnchor::MiddleCenter);
    trophies.chosenBestShot = &Cell(runtime, detail, "TrophyChosenBestShot", {0.0f, 0.06f, 1.0f, 0.34f}, "",
                                    22, TextAnchor::MiddleCenter);
}

}  // namespace

void BuildTrophyBoard(Runtime& runtime, GameObject& canvas, game::MainMenuUI& menu, GameObject& menuObject) {
    GameObject& board = ui::MakePanel(runtime, canvas, "TrophyBoard", ui::kFull, Color{0, 0, 0, 0}, false);
    board.AddComponent<ModalPanel>();
    Frame(runtime, board);
    ui::MakeText(runtime, board, "TrophyTitle", {0.2f, 0.79f, 0.8f, 0.89f}, "TROPHIES", 40).color =
        kGoldColor;
    Button& back = ui::MakeButton(runtime, board, "OnBackTrophiesButton", {0.02f, 0.79f, 0.14f, 0.88f},
                                  "BACK", board, "SetActive", 0);
    // Handles that are not set come back as null from TryGet and are skipped. The TROPHIES button
    // below hides the same three objects, so the two lists must stay equal or something remains
    // hidden after BACK.
    for (GameObject* shown :
         {menu.MainPanel1.TryGet(), menu.MainPanel2.TryGet(), menu.MainMenuElephantPlane.TryGet()})
        if (shown) back.onClick.AddBinding(*shown, "SetActive", 1);

    Cell(runtime, board, "TrophyHeadAnimal", {0.05f, 0.69f, 0.25f, 0.74f}, "ANIMAL", 18,
         TextAnchor::MiddleLeft);
    Cell(runtime, board, "TrophyHeadTaken", {0.25f, 0.69f, 0.33f, 0.74f}, "TAKEN", 18,
         TextAnchor::MiddleCenter);
    Cell(runtime, board, "TrophyHeadBest", {0.33f, 0.69f, 0.56f, 0.74f}, "BEST SHOT", 18,
         TextAnchor::MiddleRight);
    auto& trophies = board.AddComponent<game::TrophyBoard>();
    GameObject& stage = Stage(runtime, board);
    // The index passed to Select equals the row's place in trophies.rows, because both follow the
    // order of AllSpecies.
    int index = 0;
    for (const animals::SpeciesInfo& info : animals::AllSpecies())
        trophies.rows.push_back(Row(runtime, board, trophies, stage, info, index++));
    GameObject& empty =
        Cell(runtime, board, "TrophyEmptyNote", {0.05f, 0.4f, 0.56f, 0.6f},
             "No trophies yet.\nEvery animal you take in a hunt is kept here.", 22, TextAnchor::MiddleCenter)
            .gameObject();
    trophies.emptyNote = &empty;
    Details(runtime, board, trophies);

    Button& open = ui::MakeButton(runtime, *menu.MainPanel1, "TrophiesButton", {0.53f, 0.16f, 0.69f, 0.25f},
                                  "TROPHIES", board, "SetActive", 1);
    for (GameObject* hidden :
         {menu.MainPanel1.TryGet(), menu.MainPanel2.TryGet(), menu.MainMenuElephantPlane.TryGet()})
        if (hidden) open.onClick.AddBinding(*hidden, "SetActive", 0);
    // Put at the front so the board is listed before the main panel and its ExitButton. The entry
    // names the board's own BACK button, whose bindings also bring the main panels back.
    if (auto* backKey = menuObject.GetComponent<game::MenuBackKey>())
        backKey->entries.insert(backKey->entries.begin(), {Handle<GameObject>(board), Handle<Button>(&back)});
}

}  // namespace ws::scenes::menu
