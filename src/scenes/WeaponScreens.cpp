/*
 * Builds the armoury and the weapon store with its upgrade screen as trees of panels, labels,
 * buttons and model stages under a canvas. Small helpers describe card parts as data, the row
 * functions gather them into cards, and BuildCard turns a card into objects whose parts are
 * fetched by position. Each of the two public functions first adds the game component that runs
 * the screen, then builds widgets aimed at it and stores their handles in its fields. Buttons
 * reach the component's operations by string name, so renaming one there means changing the string
 * here.
 */
#include "scenes/WeaponScreens.h"

#include <array>
#include <string>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/weapons/EquippedWeapons.h"
#include "game/weapons/GoldDisplay.h"
#include "game/weapons/ShortOfPanel.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponSelection.h"
#include "game/weapons/WeaponUpgradation.h"
#include "scenes/UiBuilder.h"
#include "scenes/WeaponCards.h"

namespace ws::scenes {

namespace {

using ui::Box;

// Shared by both screens, as red, green, blue and alpha. The highlight's alpha of 0.35 lets it
// tint a slot without covering what lies in it, while the backs are nearly opaque. kEquipedColor
// also paints the "+" marks and the FULLY UPGRADED badge of the upgrade screen, so changing it
// shows there too.
constexpr Color kScreenColor{0.07f, 0.09f, 0.08f, 0.96f};
constexpr Color kStripColor{0.12f, 0.15f, 0.13f, 0.95f};
constexpr Color kSlotColor{0.18f, 0.22f, 0.19f, 0.95f};
constexpr Color kPressedColor{0.78f, 0.55f, 0.12f, 1.0f};
constexpr Color kHighlightColor{0.95f, 0.75f, 0.2f, 0.35f};
constexpr Color kOwnedColor{0.3f, 0.6f, 0.85f, 1.0f};
constexpr Color kEquipedColor{0.25f, 0.75f, 0.3f, 1.0f};
constexpr Color kGoldColor{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color kCashColor{0.45f, 0.9f, 0.45f, 1.0f};
constexpr Color kBarColor{0.95f, 0.65f, 0.15f, 1.0f};

// The builders work with references, but the game components keep handles in their fields, so a
// widget is wrapped at the point where a component has to remember it beyond the build.
Handle<GameObject> H(GameObject& object) {
    return Handle<GameObject>(object);
}
Handle<Text> H(Text& text) {
    return Handle<Text>(text);
}
// The components keep the object that carries a button rather than the Button itself, since what
// they switch with SetActive is the whole object.
Handle<GameObject> ButtonObject(Button& button) {
    return Handle<GameObject>(button.gameObject());
}

// Kind, name, box and text are filled by position, and the style by member name afterwards.
// CardPart's text and operation are both strings, so their order matters: a label leaves the
// operation out, and ButtonPart gives it fifth.
CardPart LabelPart(const std::string& name, const Box& box, const std::string& text, int size,
                   TextAnchor alignment = TextAnchor::MiddleLeft, Color color = Color{1, 1, 1, 1}) {
    CardPart part{CardPartKind::Label, name, box, text};
    part.size = size;
    part.alignment = alignment;
    part.color = color;
    return part;
}

// Visibility has no default here, because several badges share a box with a button or another
// badge, and the card has to decide which of them is seen first.
CardPart BadgePart(const std::string& name, const Box& box, const std::string& text, const Color& color,
                   bool shown) {
    CardPart part{CardPartKind::Badge, name, box, text};
    part.color = color;
    part.shown = shown;
    return part;
}

// The operation is only a name at this stage. The component it is looked up on is the target
// handed to BuildCard, so one row function can describe cards without knowing the component.
CardPart ButtonPart(const std::string& name, const Box& box, const std::string& label,
                    const std::string& operation, bool shown = true) {
    CardPart part{CardPartKind::Button, name, box, label, operation};
    part.shown = shown;
    return part;
}

// Serves the parts that carry no text, the highlights and the bars, which is why the kind is a
// parameter and the text is left out.
CardPart FillPart(CardPartKind kind, const std::string& name, const Box& box, const Color& color,
                  bool shown = true) {
    CardPart part{kind, name, box};
    part.color = color;
    part.shown = shown;
    return part;
}

// A screen's own widgets outside the cards are made as the cards' parts are (no
// button among them, so no target is asked for).
Text& Label(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box,
            const std::string& text, int size = 20, TextAnchor alignment = TextAnchor::MiddleLeft,
            Color color = Color{1, 1, 1, 1}) {
    // The last argument fills the place of a button's target. The component is dereferenced at
    // once, so a Label part has to come back with its Text on the very object that BuildCardPart
    // returns.
    return *BuildCardPart(runtime, parent, LabelPart(name, box, text, size, alignment, color), parent)
                .GetComponent<Text>();
}

// Returns the object and not its text, because a badge's wording is fixed when it is built and the
// components only need to show or hide it.
GameObject& Badge(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box,
                  const std::string& text, const Color& color, bool shown = true) {
    return BuildCardPart(runtime, parent, BadgePart(name, box, text, color, shown), parent);
}

GameObject& LockBadge(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box) {
    return BuildCardPart(runtime, parent, CardPart{CardPartKind::Lock, name, box}, parent);
}

// A slot of an armoury strip: name, power, and the owned, equipped and lock badges.
// The owned badge stays hidden until the rebuild finds the weapon bought: the
// shotgun strip leaves a locked slot's owned badge as the scene set it.
CardRow StripSlotRow(const std::string& slot, const Box& box, const std::string& operation) {
    // The slot's name prefixes its parts, so primaryBottomSlot1 gets primaryBottomSlot1Power and
    // so on. Name and power are left empty for the component to fill. The OWNED and EQUIPPED
    // badges take the same box, so showing both would lay one over the other; the lock keeps
    // CardPart's own default visibility.
    return CardRow{
        slot,
        box,
        operation,
        kSlotColor,
        {FillPart(CardPartKind::Highlight, slot + "HighLight", ui::kFull, kHighlightColor, false),
         LabelPart(slot + "Name", {0.05f, 0.55f, 0.95f, 0.85f}, "", 17, TextAnchor::MiddleCenter),
         LabelPart(slot + "Power", {0.05f, 0.32f, 0.95f, 0.55f}, "", 16, TextAnchor::MiddleCenter,
                   Color{0.85f, 0.85f, 0.85f, 1}),
         BadgePart(slot + "Owned", {0.15f, 0.06f, 0.85f, 0.28f}, "OWNED", kOwnedColor, false),
         BadgePart(slot + "Equiped", {0.15f, 0.06f, 0.85f, 0.28f}, "EQUIPPED", kEquipedColor, false),
         CardPart{CardPartKind::Lock, slot + "Locked", {0.38f, 0.05f, 0.62f, 0.3f}}}};
}
// Positions of the parts in StripSlotRow's list, used to fetch them from the built card. The two
// orders must match: a part inserted in the middle of the row without a matching entry here would
// hand the component the wrong widget, for example the power text as the name.
enum StripSlotPart : std::size_t {
    kSlotHighLight,
    kSlotName,
    kSlotPower,
    kSlotOwned,
    kSlotEquiped,
    kSlotLocked
};

// A stat of the armoury's detail panel: its label, value and bar, on the panel itself.
CardRow DetailStatRow(int row, const std::string& label, const std::string& name) {
    // Rows step down by 0.13 and are 0.1 high, leaving a gap of 0.03. Row 0 spans 0.62 to 0.72 and
    // row 3 spans 0.23 to 0.33, just above the price line, whose top is 0.22; a fifth row would
    // run into it.
    const float top = 0.72f - 0.13f * static_cast<float>(row);
    return CardRow{
        "",
        ui::kFull,
        "",
        {},
        {LabelPart(name + "Label", {0.03f, top - 0.1f, 0.3f, top}, label, 18),
         LabelPart(name, {0.3f, top - 0.1f, 0.42f, top}, "", 18, TextAnchor::MiddleRight),
         FillPart(CardPartKind::Bar, name + "Bar", {0.45f, top - 0.08f, 0.97f, top - 0.02f}, kBarColor)}};
}
// Same order as the parts in DetailStatRow. The armoury fetches the value as a text and the bar as
// an image, so swapping entries would ask a part for a component of the wrong kind.
enum DetailStatPart : std::size_t { kDetailLabel, kDetailValue, kDetailBar };

// A weapon of the store: its name, the Buy button for all but the first (always
// owned), Upgrade (shown for the first, the rest once bought), Equip and Equipped.
struct StoreOffer {
    // Both members go into the Buy button's text and nowhere else in this code. A press passes
    // just the operation name, so changing a price here changes what the player reads, not an
    // amount handed to the store.
    const char* currency;
    int price;
};
// The number p counts from 1 and the top drops by 0.2 a row: weapon 1 fills 0.82 to 1.0 and weapon
// 5 fills 0.02 to 0.2, so five rows use up the list. A null offer marks the weapon that needs no
// buying.
CardRow StoreRow(const std::string& kind, int p, const char* name, const StoreOffer* offer) {
    const std::string item = kind + std::to_string(p);
    const float top = 1.0f - 0.2f * static_cast<float>(p - 1);
    CardRow row{
        item, {0, top - 0.18f, 1, top}, "", kStripColor, {LabelPart("Name", {0.02f, 0, 0.3f, 1}, name, 24)}};
    // Without an offer the Buy part is left out altogether rather than hidden, so the parts after
    // it move up by one position. The code that reads the built row has to count along with that.
    if (offer)
        row.parts.push_back(ButtonPart(item + "Buy", {0.34f, 0.15f, 0.56f, 0.85f},
                                       "BUY " + std::to_string(offer->price) + " " + offer->currency,
                                       item + "Buy"));
    row.parts.push_back(
        ButtonPart(item + "Upgrade", {0.58f, 0.15f, 0.76f, 0.85f}, "UPGRADE", item + "Upgrade", !offer));
    // The operation names follow two patterns: for kind Rifle and p 2, Buy and Upgrade give
    // Rifle2Buy and Rifle2Upgrade, while Equip gives OnEquipRifle2. The store component needs
    // operations under exactly these names.
    row.parts.push_back(
        ButtonPart(item + "Equip", {0.78f, 0.15f, 0.98f, 0.85f}, "EQUIP", "OnEquip" + item, !offer));
    // Takes the same box as Equip, so it has to start hidden and the two must be swapped, not
    // shown together.
    row.parts.push_back(
        BadgePart(item + "Equiped", {0.78f, 0.15f, 0.98f, 0.85f}, "EQUIPPED", kEquipedColor, false));
    return row;
}

// A stat of the upgrade screen: a button selecting it, its highlight, name, level,
// bar and the mark that it can still go up.
CardRow UpgradeStatRow(int row, const std::string& label, const std::string& operation, bool selected) {
    // Rows step down by 0.15 and are 0.13 high. Row 0 spans 0.69 to 0.82 and row 3 spans 0.24 to
    // 0.37, which keeps the stats clear of the upgrade price and button, whose tops are 0.18 and
    // 0.2.
    const float top = 0.82f - 0.15f * static_cast<float>(row);
    // One string is both the card's name and the operation the whole card calls, and it prefixes
    // the parts: OnDamage gives OnDamageP, OnDamageRate, OnDamageBar and OnDamageCan. Renaming the
    // operation therefore renames these objects too.
    return CardRow{operation,
                   {0.02f, top - 0.13f, 0.48f, top},
                   operation,
                   kSlotColor,
                   {FillPart(CardPartKind::Highlight, operation + "P", ui::kFull, kHighlightColor, selected),
                    LabelPart("Label", {0.03f, 0.5f, 0.4f, 1}, label, 20),
                    LabelPart(operation + "Rate", {0.75f, 0.5f, 0.97f, 1}, "", 20, TextAnchor::MiddleRight),
                    FillPart(CardPartKind::Bar, operation + "Bar", {0.03f, 0.15f, 0.85f, 0.4f}, kBarColor),
                    BadgePart(operation + "Can", {0.88f, 0.12f, 0.98f, 0.45f}, "+", kEquipedColor, true)}};
}
// Matches the order of the parts in UpgradeStatRow; the label's entry is there to keep the later
// positions right, although its text is not fetched again.
enum UpgradeStatPart : std::size_t { kStatHighlight, kStatLabel, kStatRate, kStatBar, kStatCan };

// The part of the window a node covers: its anchors composed up to its canvas, which
// fills the window (the screens place every node by anchors alone).
ViewportRect WindowRectOf(const GameObject& node) {
    // Holds the node's area relative to the ancestor reached so far. It has to be a plain value
    // that grows outwards, since a node's anchors are fractions of its parent and say nothing
    // about the window by themselves.
    ViewportRect rect;
    const GameObject* at = &node;
    // Stops at the canvas without applying its own anchors, or when the parents run out. An
    // ancestor with no RectTransform is passed over and leaves the area as it is.
    while (at && !at->GetComponent<Canvas>()) {
        if (const auto* placed = at->GetComponent<RectTransform>()) {
            // Squeezes the area into this node's span. An area with x 0.5 and width 0.5 inside a
            // node anchored from 0.2 to 0.6 becomes x 0.2 + 0.5 * 0.4 = 0.4 and width 0.5 * 0.4 =
            // 0.2. The old x is read before the new rect is assigned.
            const Vec2 low = placed->anchorMin, high = placed->anchorMax;
            rect = ViewportRect{low.x + rect.x * (high.x - low.x), low.y + rect.y * (high.y - low.y),
                                rect.width * (high.x - low.x), rect.height * (high.y - low.y)};
        }
        at = at->Parent();
    }
    return rect;
}

// A turning-model stage: a camera of its own painting the window through a gap the
// screen leaves in its frame (`window`), drawing only the weapon-model layer, with the
// models hung in front of it and a key light of its own, so the models show lit
// whatever the scene's sun does.
GameObject& ModelStage(Runtime& runtime, GameObject& parent, const std::string& name,
                       const GameObject& window, float worldX) {
    GameObject& stage = runtime.CreateObject(name, &parent);
    // The stage hangs under a screen panel but is given a position in the world, far below the
    // origin. Its worldX keeps two stages apart: their cameras draw the same layer, so stages at
    // one spot would show each other's models.
    stage.transform.SetPosition(Vec3(worldX, -400.0f, 0.0f));
    Camera& camera = stage.AddComponent<Camera>();
    camera.depth = 5.0f;
    camera.fieldOfView = 30.0f;
    camera.nearClipPlane = 0.05f;
    camera.clearFlags = CameraClearFlags::SolidColor;
    // A light studio grey: dark guns stand out against it as well as light ones.
    camera.backgroundColor = Color{0.36f, 0.4f, 0.42f, 1.0f};
    // Turns the layer number into a single mask bit. A model whose layer is not kWeaponModelLayer
    // stays out of this camera's picture, so WeaponModel sets the layer on the object that carries
    // the renderer.
    camera.cullingMask = 1u << kWeaponModelLayer;
    // Worked out once, from the anchors as they stand now. The window node must already be placed
    // under its panel, and moving it later would not move the camera's picture.
    camera.rect = WindowRectOf(window);
    stage.AddComponent<AudioSource>();
    // A child of the stage, so its turn is relative to the camera and it keeps lighting the models
    // from the same side wherever the stage is put.
    GameObject& key = runtime.CreateObject(name + "Light", &stage);
    // From above the viewer's left shoulder onto the side the models show.
    key.transform.SetLocalEulerAngles(Vec3(28.0f, 22.0f, 0.0f));
    Light& light = key.AddComponent<Light>();
    light.intensity = 1.3f;
    light.color = Color{1.0f, 0.97f, 0.92f, 1.0f};
    light.shadows = LightShadows::None;
    return stage;
}

// A weapon's own model, side on to the stage's camera, in its own colours.
GameObject& WeaponModel(Runtime& runtime, GameObject& stage, const std::string& name, const std::string& mesh,
                        bool shown) {
    // Position, turn and scale are local to the stage, whose camera sits at its origin, so z 2.4
    // is the distance in front of the lens. The same placing serves the models of both screens,
    // because they hang straight under a stage or under a group left at its default transform.
    GameObject& model = runtime.CreateObject(name, &stage);
    model.layer = kWeaponModelLayer;
    model.transform.localPosition = Vec3(-0.1f, 0.05f, 2.4f);
    // Turned a little away, so the stock and the glass show their depth.
    model.transform.SetLocalEulerAngles(Vec3(0.0f, 72.0f, 0.0f));
    model.transform.localScale = Vec3(2.0f, 2.0f, 2.0f);
    auto& renderer = model.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    // Set last, when the mesh is in place. The models of a list share one spot, so callers pass
    // true for at most one of them.
    model.SetActive(shown);
    return model;
}

// A panel telling the player what is short, with a close button.
GameObject& ShortOf(Runtime& runtime, GameObject& parent, const std::string& name,
                    const std::string& message) {
    // Built hidden; the screen's component keeps the returned handle and brings the panel up when
    // something is short.
    GameObject& panel = ui::MakePanel(runtime, parent, name, {0.3f, 0.35f, 0.7f, 0.65f},
                                      Color{0.1f, 0.1f, 0.1f, 0.98f}, false);
    panel.GetComponent<Image>()->sprite = "panel";
    // The panel carries its own closing component, and the OK button is aimed at that instead of
    // the screen's. The armoury, store and upgrade components therefore need no closing operation
    // for these panels.
    auto& closer = panel.AddComponent<game::ShortOfPanel>();
    Label(runtime, panel, "Message", {0.05f, 0.45f, 0.95f, 0.9f}, message, 24, TextAnchor::MiddleCenter);
    ui::MakeButton(runtime, panel, "Close", {0.35f, 0.1f, 0.65f, 0.35f}, "OK", closer, "Close");
    return panel;
}

}  // namespace

GameObject& BuildArmouryPanel(Runtime& runtime, GameObject& canvas, bool shown) {
    // The root is fully transparent, unlike the store's, because an opaque back over the whole
    // window would cover the stage's picture. The dark areas come from separate panels around the
    // gap.
    GameObject& panel = ui::MakePanel(runtime, canvas, "weaponBuy", ui::kFull, Color{0, 0, 0, 0}, shown);
    auto& armoury = panel.AddComponent<game::WeaponData>();
    auto& gold = panel.AddComponent<game::GoldDisplay>();
    // The component gets a handle to the very panel it sits on, and to the gold display beside it,
    // so it can reach both without searching.
    armoury.weaponBuy = H(panel);
    armoury.updater = Handle<game::GoldDisplay>(gold);

    // Frame around the model stage (left middle), which its camera paints.
    ui::MakePanel(runtime, panel, "TopBar", {0, 0.86f, 1, 1}, kScreenColor);
    // With TopBar above and the slot strips below, these leave open x 0.02 to 0.53 and y 0.3 to
    // 0.86. StageWindow further down repeats those numbers, so frame and window have to be changed
    // together, or the camera's picture and the gap no longer coincide.
    ui::MakePanel(runtime, panel, "DetailBack", {0.55f, 0.3f, 1, 0.86f}, kScreenColor);
    ui::MakePanel(runtime, panel, "StageLeft", {0, 0.3f, 0.02f, 0.86f}, kScreenColor);
    ui::MakePanel(runtime, panel, "StageRight", {0.53f, 0.3f, 0.55f, 0.86f}, kScreenColor);
    Label(runtime, panel, "Title", {0.42f, 0.88f, 0.7f, 0.98f}, "ARMOURY", 34, TextAnchor::MiddleCenter);
    Label(runtime, panel, "GoldLabel", {0.72f, 0.88f, 0.8f, 0.98f}, "GOLD", 20, TextAnchor::MiddleRight,
          kGoldColor);
    // Added to the gold display's list instead of a field of the armoury, so this text belongs to
    // the display component.
    gold.goldTexts.push_back(H(Label(runtime, panel, "GoldCount", {0.81f, 0.88f, 0.88f, 0.98f}, "0", 26,
                                     TextAnchor::MiddleLeft, kGoldColor)));
    ui::MakeButton(runtime, panel, "Back", {0.89f, 0.88f, 0.99f, 0.98f}, "BACK", armoury, "OnBack");

    // Tabs: each has a normal and a pressed look.
    const auto tab = [&](const std::string& name, const Box& box, const std::string& label,
                         const std::string& op, bool pressed) {
        // Both looks of a tab are complete buttons in the same box with the same operation, and
        // differ in colour alone. Switching tabs means swapping which of the two objects is
        // active.
        Button& button = ui::MakeButton(runtime, panel, name, box, label, armoury, op);
        if (pressed) button.GetComponent<Image>()->color = kPressedColor;
        return ButtonObject(button);
    };
    armoury.primaryButton =
        tab("primaryButton", {0.01f, 0.88f, 0.19f, 0.98f}, "RIFLES", "OnPrimaryWeapons", false);
    armoury.primaryButtonP =
        tab("primaryButtonP", {0.01f, 0.88f, 0.19f, 0.98f}, "RIFLES", "OnPrimaryWeapons", true);
    armoury.secondaryButton =
        tab("secondaryButton", {0.2f, 0.88f, 0.38f, 0.98f}, "SHOTGUNS", "OnSecondaryWeapons", false);
    armoury.secondaryButtonP =
        tab("secondaryButtonP", {0.2f, 0.88f, 0.38f, 0.98f}, "SHOTGUNS", "OnSecondaryWeapons", true);
    // Starts with the rifle tab pressed and the shotgun tab normal. This has to agree with the
    // rest of the opening state: the rifle models' group and the rifle strip are on, while their
    // shotgun counterparts are off.
    armoury.primaryButton->SetActive(false);
    armoury.secondaryButtonP->SetActive(false);

    // The models, one group per list, turning on their stage.
    GameObject& stage =
        ModelStage(runtime, panel, "ArmouryStage",
                   ui::MakeNode(runtime, panel, "StageWindow", {0.02f, 0.3f, 0.53f, 0.86f}), 0.0f);
    // The field takes the whole stage object, which carries the camera and has both model groups
    // beneath it.
    armoury.MainCamera = H(stage);
    // Grouping lets one switch change between the lists, while each list keeps its own choice of
    // model: the first of either is active from the start, even though the shotgun group is off.
    GameObject& rifleModels = runtime.CreateObject("weaponModelsP", &stage);
    GameObject& shotGunModels = runtime.CreateObject("weaponModelsSe", &stage);
    shotGunModels.SetActive(false);
    armoury.weaponModelsP = H(rifleModels);
    armoury.weaponModelsSe = H(shotGunModels);
    for (int i = 1; i <= game::WeaponData::kRifles; ++i)
        armoury.riflesModel.push_back(H(WeaponModel(runtime, rifleModels, "RifleModel" + std::to_string(i),
                                                    game::EquippedWeapons::ModelOf(false, i), i == 1)));
    for (int i = 1; i <= game::WeaponData::kShotGuns; ++i)
        armoury.ShotGunModels.push_back(
            H(WeaponModel(runtime, shotGunModels, "ShotGunModel" + std::to_string(i),
                          game::EquippedWeapons::ModelOf(true, i), i == 1)));

    // Detail panel.
    GameObject& detail = ui::MakeNode(runtime, panel, "Detail", {0.56f, 0.31f, 0.99f, 0.85f});
    // The texts filled per weapon are built empty and kept by handle, whereas fixed captions such
    // as POWER and PRICE are built and forgotten.
    armoury.gunName = H(Label(runtime, detail, "gunName", {0.03f, 0.86f, 0.97f, 1.0f}, "", 30));
    armoury.gunType = H(Label(runtime, detail, "gunType", {0.03f, 0.76f, 0.6f, 0.86f}, "", 20,
                              TextAnchor::MiddleLeft, Color{0.8f, 0.8f, 0.8f, 1}));
    Label(runtime, detail, "PowerLabel", {0.6f, 0.76f, 0.8f, 0.86f}, "POWER", 18, TextAnchor::MiddleRight);
    armoury.gunMaxP = H(Label(runtime, detail, "gunMaxP", {0.82f, 0.76f, 0.97f, 0.86f}, "", 22));
    // The value and bar handles are passed by reference so that one lambda can fill a different
    // pair of armoury fields for each stat. The armoury is given as target because BuildCard asks
    // for one, although these rows hold no button.
    const auto statRow = [&](int row, const std::string& label, const std::string& name, Handle<Text>& value,
                             Handle<Image>& bar) {
        const BuiltCard stat = BuildCard(runtime, detail, DetailStatRow(row, label, name), armoury);
        value = stat.TextOf(kDetailValue);
        bar = stat.ImageOf(kDetailBar);
    };
    statRow(0, "DAMAGE", "gunDamage", armoury.gunDamage, armoury.gunDamageBar);
    statRow(1, "RANGE", "gunRange", armoury.gunRange, armoury.gunRangeBar);
    statRow(2, "ACCURACY", "gunAccuracy", armoury.gunAccuracy, armoury.gunAccuracyBar);
    statRow(3, "MAGAZINE", "gunAmmo", armoury.gunAmmo, armoury.gunAmmoBar);
    Label(runtime, detail, "PriceLabel", {0.03f, 0.12f, 0.3f, 0.22f}, "PRICE", 20, TextAnchor::MiddleLeft,
          kGoldColor);
    armoury.gunPrice = H(Label(runtime, detail, "gunPrice", {0.3f, 0.12f, 0.6f, 0.22f}, "", 22,
                               TextAnchor::MiddleLeft, kGoldColor));
    armoury.lockImage = H(LockBadge(runtime, detail, "lockImage", {0.86f, 0.86f, 0.97f, 1.0f}));
    // Buy, Equip and the EQUIPPED badge share one box, and none of them is hidden here, so which
    // one the player sees depends on WeaponData's refresh. The ad button has the box beside them
    // and can stand next to Buy.
    armoury.buy = ButtonObject(
        ui::MakeButton(runtime, detail, "buy", {0.03f, 0.0f, 0.48f, 0.1f}, "BUY", armoury, "OnBuyWeapon"));
    armoury.buyByAdBtn =
        ButtonObject(ui::MakeButton(runtime, detail, "buyByAdBtn", {0.52f, 0.0f, 0.97f, 0.1f}, "WATCH AD",
                                    armoury, "WatchAdToUnlockGun"));
    armoury.equip = ButtonObject(
        ui::MakeButton(runtime, detail, "equip", {0.03f, 0.0f, 0.48f, 0.1f}, "EQUIP", armoury, "OnEquip"));
    armoury.equiped =
        H(Badge(runtime, detail, "equiped", {0.03f, 0.0f, 0.48f, 0.1f}, "EQUIPPED", kEquipedColor));

    // The two strips of weapon slots.
    const auto strip = [&](const std::string& name, int count, const std::string& handler, bool stripShown,
                           std::vector<Handle<Text>>& names, std::vector<Handle<Text>>& powers,
                           std::vector<Handle<GameObject>>& owned, std::vector<Handle<GameObject>>& equipped,
                           std::vector<Handle<GameObject>>& locked,
                           std::vector<Handle<GameObject>>& highlights) {
        // The strips lie on the same bottom area, 0 to 0.3, so the flag passed in lets just the
        // opening list be seen.
        GameObject& bottom = ui::MakePanel(runtime, panel, name, {0, 0, 1, 0.3f}, kStripColor, stripShown);
        // The slots split the full width evenly, whatever the count, with a margin of 0.004 on
        // either side. With a count of 5, the second slot starts at 0.2 + 0.004 = 0.204 and ends
        // at 0.204 + 0.2 - 0.008 = 0.396, leaving 0.008 before the third.
        const float width = 1.0f / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            const float x0 = width * static_cast<float>(i) + 0.004f;
            const BuiltCard slot = BuildCard(
                runtime, bottom,
                StripSlotRow(name + "Slot" + std::to_string(i + 1), {x0, 0.08f, x0 + width - 0.008f, 0.92f},
                             handler + std::to_string(i + 1)),
                armoury);
            // The six lists grow together, one entry per slot, so the same index means the same
            // weapon in all of them. Names and handlers count from 1: index 0 of the rifle strip
            // belongs to primaryBottomSlot1 and calls OnRifle1.
            highlights.push_back(slot.Part(kSlotHighLight));
            names.push_back(slot.TextOf(kSlotName));
            powers.push_back(slot.TextOf(kSlotPower));
            owned.push_back(slot.Part(kSlotOwned));
            equipped.push_back(slot.Part(kSlotEquiped));
            locked.push_back(slot.Part(kSlotLocked));
        }
        return H(bottom);
    };
    armoury.primaryBottom = strip("primaryBottom", game::WeaponData::kRifles, "OnRifle", true,
                                  armoury.rifleNames, armoury.riflePower, armoury.rifleOwned,
                                  armoury.rifleEquiped, armoury.rifleLocked, armoury.rifleHightLight);
    armoury.secondaryBottom = strip("secondaryBottom", game::WeaponData::kShotGuns, "OnShotGun", false,
                                    armoury.shotGunNames, armoury.shotGunPower, armoury.shotGunOwned,
                                    armoury.shotGunEquiped, armoury.shotGunLocked, armoury.shotGunHighLight);

    // Confirmation and the short-of-gold panel, over everything.
    GameObject& permission = ui::MakePanel(runtime, panel, "permissionPanel", {0.3f, 0.35f, 0.7f, 0.65f},
                                           Color{0.1f, 0.1f, 0.1f, 0.98f}, false);
    // Made after the tabs, stage and strips, and hidden. Its question is left empty, since the
    // text depends on the weapon being bought, and both answers go back to the armoury component.
    permission.GetComponent<Image>()->sprite = "panel";
    armoury.permissionPanel = H(permission);
    armoury.permissionText = H(Label(runtime, permission, "permissionText", {0.05f, 0.45f, 0.95f, 0.9f}, "",
                                     24, TextAnchor::MiddleCenter));
    ui::MakeButton(runtime, permission, "Yes", {0.1f, 0.1f, 0.45f, 0.35f}, "YES", armoury, "OnYesPermission");
    ui::MakeButton(runtime, permission, "No", {0.55f, 0.1f, 0.9f, 0.35f}, "NO", armoury, "OnNoPermission");
    armoury.NotEnoughGoldPanel = H(ShortOf(runtime, panel, "NotEnoughGoldPanel", "NOT ENOUGH GOLD"));
    return panel;
}

GameObject& BuildStorePanel(Runtime& runtime, GameObject& canvas, bool shown) {
    // This panel can have a solid back over the whole window because the store's models are shown
    // on the upgrade screen, not here.
    GameObject& panel = ui::MakePanel(runtime, canvas, "weaponBuyPanel", ui::kFull, kScreenColor, shown);
    auto& store = panel.AddComponent<game::WeaponController>();
    store.weaponBuyPanel = H(panel);

    Label(runtime, panel, "Title", {0.02f, 0.88f, 0.3f, 0.98f}, "WEAPON STORE", 32);
    Label(runtime, panel, "CashLabel", {0.52f, 0.88f, 0.6f, 0.98f}, "CASH", 20, TextAnchor::MiddleRight,
          kCashColor);
    store.cash = H(Label(runtime, panel, "cash", {0.61f, 0.88f, 0.7f, 0.98f}, "0", 24, TextAnchor::MiddleLeft,
                         kCashColor));
    Label(runtime, panel, "GoldLabel", {0.7f, 0.88f, 0.78f, 0.98f}, "GOLD", 20, TextAnchor::MiddleRight,
          kGoldColor);
    store.gold = H(Label(runtime, panel, "gold", {0.79f, 0.88f, 0.88f, 0.98f}, "0", 24,
                         TextAnchor::MiddleLeft, kGoldColor));
    ui::MakeButton(runtime, panel, "BackBuy", {0.89f, 0.88f, 0.99f, 0.98f}, "BACK", store, "OnBackBuy");

    // Tabs with their selected look behind them.
    const auto tab = [&](const std::string& name, float x0, const std::string& label, const std::string& op,
                         bool selected) {
        // Made before its button so that the button lies over it, and slightly larger: it sticks
        // out by 0.005 at the sides and 0.01 above and below, which shows as a rim. The button
        // stays active throughout; just this look is switched.
        GameObject& look = ui::MakePanel(runtime, panel, name + "2", {x0 - 0.005f, 0.78f, x0 + 0.185f, 0.87f},
                                         kPressedColor, selected);
        ui::MakeButton(runtime, panel, name, {x0, 0.79f, x0 + 0.18f, 0.86f}, label, store, op);
        return H(look);
    };
    // The first tab's look is on to match the rifle list, the one list built visible. The tab
    // buttons have the same object names as the lists below, so tell them apart by their handles.
    store.rifles2 = tab("rifles", 0.02f, "RIFLES", "OnRifle", true);
    store.sniper2 = tab("snipers", 0.22f, "SNIPERS", "OnSniper", false);
    store.packages2 = tab("packages", 0.42f, "PACKAGES", "OnPackages", false);

    // The array sizes tie names and offers together: five weapons, four offers, since the first
    // weapon has none. Offers are read by address during the call and StoreRow copies what it
    // needs into strings, so temporaries are fine as arguments.
    const auto list = [&](const std::string& name, bool sniper, const std::array<const char*, 5>& names,
                          const std::array<StoreOffer, 4>& offers, bool listShown) {
        GameObject& items = ui::MakeNode(runtime, panel, name, {0.02f, 0.05f, 0.98f, 0.76f});
        items.SetActive(listShown);
        const std::string kind = sniper ? "Sniper" : "Rifle";
        for (int p = 1; p <= 5; ++p) {
            // Offers start with the second weapon, hence the shift by two: weapon 2 reads
            // offers[0], which for the rifles is 1500 CASH, and weapon 5 reads offers[3], 180
            // GOLD.
            const StoreOffer* offer = p > 1 ? &offers[static_cast<std::size_t>(p - 2)] : nullptr;
            const BuiltCard row = BuildCard(
                runtime, items, StoreRow(kind, p, names[static_cast<std::size_t>(p - 1)], offer), store);
            // Parts after the name: Buy (all but the first), Upgrade, Equip, Equipped.
            std::size_t part = 1;
            // The position moves on only when a Buy part exists. With an offer the parts sit at 1,
            // 2, 3 and 4; for the first weapon Upgrade, Equip and Equipped sit at 1, 2 and 3.
            if (offer) (sniper ? store.sniperBuy : store.rifleBuy).push_back(row.Part(part++));
            const Handle<GameObject> upgrade = row.Part(part++);
            // The first weapon's Upgrade button is read to keep the count right but not stored, as
            // it stays visible. The lists therefore differ in offset: index 0 of the Buy and
            // Upgrade lists is weapon 2, while index 0 of the Equip and Equipped lists is weapon
            // 1.
            if (offer) (sniper ? store.sniperUpgrade : store.rifleUpgrade).push_back(upgrade);
            (sniper ? store.sniperEquip : store.rifleEquip).push_back(row.Part(part++));
            (sniper ? store.sniperEquiped : store.rifleEquiped).push_back(row.Part(part));
        }
        return H(items);
    };
    store.rifles = list("rifles", false, {"Rifle 1", "Rifle 2", "Rifle 3", "Rifle 4", "Rifle 5"},
                        {{{"CASH", 1500}, {"GOLD", 120}, {"CASH", 3000}, {"GOLD", 180}}}, true);
    store.snipers = list("snipers", true, {"Sniper 1", "Sniper 2", "Sniper 3", "Sniper 4", "Sniper 5"},
                         {{{"CASH", 2500}, {"GOLD", 150}, {"CASH", 4000}, {"GOLD", 220}}}, false);

    // Packages take the same area as the two weapon lists, so this node starts hidden and is
    // swapped in by its tab.
    GameObject& packs = ui::MakeNode(runtime, panel, "packages", {0.02f, 0.05f, 0.98f, 0.76f});
    packs.SetActive(false);
    store.packages = H(packs);
    // Contents and price are spelled out in the button's text alone. The press carries nothing but
    // the operation name, so the wording has to be kept in step with what the store component
    // grants.
    ui::MakeButton(runtime, packs, "FresherPackage", {0.05f, 0.3f, 0.45f, 0.9f},
                   "FRESHER: 10 GRENADES, 10 HEALTH, RIFLE 2, SNIPER 2 - 120 GOLD", store, "FresherPackage");
    ui::MakeButton(runtime, packs, "LuxuryPackage", {0.55f, 0.3f, 0.95f, 0.9f},
                   "LUXURY: 30 GRENADES, 30 HEALTH, RIFLE 5, SNIPER 5 - 300 GOLD", store, "LuxuryPackage");

    GameObject& reward = ui::MakePanel(runtime, panel, "rewardedPanel", {0.25f, 0.25f, 0.75f, 0.75f},
                                       Color{0.1f, 0.12f, 0.1f, 0.98f}, false);
    store.rewardedPanel = H(reward);
    // The two package badges share a box and both start visible inside the hidden panel, so one
    // has to be turned off before the panel is brought up.
    store.fresher =
        H(Badge(runtime, reward, "fresher", {0.1f, 0.45f, 0.9f, 0.85f}, "FRESHER PACKAGE", kOwnedColor));
    store.elite =
        H(Badge(runtime, reward, "elite", {0.1f, 0.45f, 0.9f, 0.85f}, "LUXURY PACKAGE", kGoldColor));
    ui::MakeButton(runtime, reward, "BigCollection", {0.3f, 0.08f, 0.7f, 0.3f}, "COLLECT", store,
                   "BigCollection");
    store.particles =
        H(ui::MakePanel(runtime, reward, "particles", {0, 0, 1, 1}, Color{1, 0.9f, 0.4f, 0.25f}, false));

    store.cashPanel = H(ShortOf(runtime, panel, "cashPanel", "NOT ENOUGH CASH"));
    store.goldPanel = H(ShortOf(runtime, panel, "goldPanel", "NOT ENOUGH GOLD"));
    store.energyPanel = H(ShortOf(runtime, panel, "energyPanel", "ENERGY REFILLS OVER TIME"));

    // The upgrade screen, a sibling panel shown in place of the store.
    GameObject& upPanel =
        ui::MakePanel(runtime, canvas, "RupgradePanel", ui::kFull, Color{0, 0, 0, 0}, false);
    // Two fields of the store point at this same object, so switching it through either one
    // affects the other.
    store.RupgradePanel = H(upPanel);
    store.weaponUpgrade = H(upPanel);
    auto& up = upPanel.AddComponent<game::WeaponUpgradation>();
    up.weaponUpPanel = H(upPanel);
    // The link back to the store. The upgrade screen is a sibling and not a child, so it can stay
    // visible while the store panel is hidden, and it needs this handle to bring the store back.
    up.weaponBuyPanel = H(panel);
    // Frames the right half as the armoury does its left: the three panels leave open x 0.5 to 1
    // and y 0.3 to 0.86, the same numbers as this screen's StageWindow.
    ui::MakePanel(runtime, upPanel, "TopBar", {0, 0.86f, 1, 1}, kScreenColor);
    ui::MakePanel(runtime, upPanel, "StatsBack", {0, 0, 0.5f, 0.86f}, kScreenColor);
    ui::MakePanel(runtime, upPanel, "StageBelow", {0.5f, 0, 1, 0.3f}, kScreenColor);
    up.GunName = H(Label(runtime, upPanel, "GunName", {0.02f, 0.88f, 0.25f, 0.98f}, "", 32));
    up.gunType = H(Label(runtime, upPanel, "gunType", {0.26f, 0.88f, 0.45f, 0.98f}, "", 20,
                         TextAnchor::MiddleLeft, Color{0.8f, 0.8f, 0.8f, 1}));
    up.cashCount = H(Label(runtime, upPanel, "cashCount", {0.6f, 0.88f, 0.7f, 0.98f}, "0", 24,
                           TextAnchor::MiddleLeft, kCashColor));
    up.goldCount = H(Label(runtime, upPanel, "goldCount", {0.72f, 0.88f, 0.84f, 0.98f}, "0", 24,
                           TextAnchor::MiddleLeft, kGoldColor));
    ui::MakeButton(runtime, upPanel, "BackUpgrade", {0.89f, 0.88f, 0.99f, 0.98f}, "BACK", up, "OnBack");
    // Takes four handles by reference, two of them GameObject handles next to each other. The
    // compiler would accept the highlight and the "+" mark swapped, so their order at the calls
    // below needs care.
    const auto stat = [&](int row, const std::string& label, const std::string& op,
                          Handle<GameObject>& highlight, Handle<GameObject>& mark, Handle<Text>& rate,
                          Handle<Image>& bar, bool selected) {
        const BuiltCard card = BuildCard(runtime, upPanel, UpgradeStatRow(row, label, op, selected), up);
        highlight = card.Part(kStatHighlight);
        rate = card.TextOf(kStatRate);
        bar = card.ImageOf(kStatBar);
        mark = card.Part(kStatCan);
    };
    // Damage is the one row built with its highlight on, so the screen opens with a single stat
    // selected. Row numbers only place the cards; the operation decides what a press does.
    stat(0, "DAMAGE", "OnDamage", up.damageP, up.canDamage, up.damageRate, up.damageBar, true);
    stat(1, "BURST", "OnBurst", up.burstP, up.canBurst, up.burstRate, up.burstBar, false);
    stat(2, "BULLETS", "OnBullets", up.bulletsP, up.canBullets, up.bulletsRate, up.bulletsBar, false);
    stat(3, "RANGE", "OnRange", up.rangeP, up.canRange, up.rangeRate, up.rangeBar, false);
    up.cash = H(Badge(runtime, upPanel, "cashIcon", {0.05f, 0.1f, 0.1f, 0.18f}, "$", kCashColor));
    up.cashRate = H(Label(runtime, upPanel, "cashRate", {0.11f, 0.1f, 0.25f, 0.18f}, "", 24,
                          TextAnchor::MiddleLeft, kCashColor));
    // Cash and gold prices share the same place, icon on icon and amount on amount. Cash is
    // visible at first, so the gold pair has to start hidden and the two pairs are switched as
    // wholes.
    up.gold = H(Badge(runtime, upPanel, "goldIcon", {0.05f, 0.1f, 0.1f, 0.18f}, "G", kGoldColor, false));
    up.goldRate = H(Label(runtime, upPanel, "goldRate", {0.11f, 0.1f, 0.25f, 0.18f}, "", 24,
                          TextAnchor::MiddleLeft, kGoldColor));
    // Label takes no visibility flag as Badge does, so the text's object is turned off after it is
    // built.
    up.goldRate->gameObject().SetActive(false);
    up.buyUpgrade = ButtonObject(ui::MakeButton(runtime, upPanel, "buyUpgrade", {0.27f, 0.08f, 0.48f, 0.2f},
                                                "UPGRADE", up, "OnUpgrade"));
    // Covers the same box as the Upgrade button and takes its place when there is nothing left to
    // buy, so it starts hidden.
    up.fullyUpgraded = H(Badge(runtime, upPanel, "fullyUpgraded", {0.27f, 0.08f, 0.48f, 0.2f},
                               "FULLY UPGRADED", kEquipedColor, false));
    // The arrows lie just inside the left and right edges of the stage window, beside the model
    // they change.
    up.left = ButtonObject(
        ui::MakeButton(runtime, upPanel, "left", {0.52f, 0.5f, 0.57f, 0.66f}, "<", up, "OnLeft"));
    up.right = ButtonObject(
        ui::MakeButton(runtime, upPanel, "right", {0.93f, 0.5f, 0.98f, 0.66f}, ">", up, "OnRight"));
    up.equip = ButtonObject(
        ui::MakeButton(runtime, upPanel, "equip", {0.62f, 0.1f, 0.88f, 0.2f}, "EQUIP", up, "OnEquip"));
    up.equiped =
        H(Badge(runtime, upPanel, "equiped", {0.62f, 0.1f, 0.88f, 0.2f}, "EQUIPPED", kEquipedColor, false));
    up.particleEffect =
        H(ui::MakePanel(runtime, upPanel, "particleEffect", {0.27f, 0.2f, 0.48f, 0.26f}, kGoldColor, false));
    up.cashBuy = H(ShortOf(runtime, upPanel, "cashBuy", "NOT ENOUGH CASH OR GOLD"));
    up.goldBuy = H(ShortOf(runtime, upPanel, "goldBuy", "MORE GOLD IN THE SHOP"));

    // Placed at 50 along x, away from the armoury's stage at 0. Both sit at the same height and
    // use the same layer, so this distance is what keeps the models of one out of the other's
    // view.
    GameObject& stage =
        ModelStage(runtime, upPanel, "UpgradeStage",
                   ui::MakeNode(runtime, upPanel, "StageWindow", {0.5f, 0.3f, 1.0f, 0.86f}), 50.0f);
    // Sits on the stage next to the camera and keeps the models in number order: weapons[0] is
    // storeWeapon1 and weapons[9] is storeWeapon10. They are all built hidden, so the stage stays
    // empty until one is activated.
    auto& selection = stage.AddComponent<game::WeaponSelection>();
    for (int w = 1; w <= 10; ++w)
        selection.weapons.push_back(H(WeaponModel(runtime, stage, "WeaponModel" + std::to_string(w),
                                                  "storeWeapon" + std::to_string(w), false)));
    return panel;
}

}  // namespace ws::scenes
