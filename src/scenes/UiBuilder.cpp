/*
 * Builds interface widgets from the engine's UI components. MakeNode creates an object and has
 * Place anchor it inside its parent; the panel, text, button, toggle, slider and bar helpers start
 * from such a node and add their own components. Controls reach their target through an operation
 * given by name. The last helpers tie widgets to a ScopedHud, which keeps lists of what to hide
 * and what to move, so a widget needs its open-view place before it is registered there.
 */
#include "scenes/UiBuilder.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/presentation/ScopedHud.h"
#include "game/presentation/ZoomStepText.h"

namespace ws::scenes::ui {

namespace {

// With sizeDelta and anchoredPosition at zero the rect fills exactly the area between its anchors.
// A box of {0.3, 0.2, 0.7, 0.85} covers 40% of the parent's width and 65% of its height at any
// resolution. It adds the RectTransform itself, so call it once per object.
void Place(GameObject& object, const Box& box) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = {box.x0, box.y0};
    rect.anchorMax = {box.x1, box.y1};
    rect.sizeDelta = {0, 0};
    rect.anchoredPosition = {0, 0};
}

constexpr Color kButtonColor{0.16f, 0.2f, 0.16f, 0.9f};
constexpr Color kLabelColor{1, 1, 1, 1};

// An empty label makes no node and returns null, so a caller that goes on to adjust the text has
// to check, as MakeToggle does.
Text* AddLabel(Runtime& runtime, GameObject& parent, const std::string& label, int fontSize = 22) {
    if (label.empty()) return nullptr;
    Text& text = MakeText(runtime, parent, "Label", kFull, label, fontSize);
    text.color = kLabelColor;
    return &text;
}

// The front-end draws a toggle's box at its left end, at most 32 canvas units wide
// with a small margin; the label starts after it.
constexpr float kToggleBoxRoom = 46.0f;

}  // namespace

// Calls CreateObject directly because the parent may be null here, while MakeNode needs one.
GameObject& MakeCanvas(Runtime& runtime, const std::string& name, int sortingOrder, GameObject* parent) {
    GameObject& object = runtime.CreateObject(name, parent);
    auto& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    object.AddComponent<CanvasScaler>();
    Place(object, kFull);
    return object;
}

GameObject& MakeNode(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box) {
    GameObject& object = runtime.CreateObject(name, &parent);
    Place(object, box);
    return object;
}

GameObject& MakePanel(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box,
                      const Color& color, bool active) {
    GameObject& object = MakeNode(runtime, parent, name, box);
    object.AddComponent<Image>().color = color;
    // Only this object's own switch is set, so children can still be added to an inactive panel
    // afterwards.
    object.SetActive(active);
    return object;
}

Text& MakeText(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box,
               const std::string& text, int fontSize) {
    GameObject& object = MakeNode(runtime, parent, name, box);
    Text& widget = object.AddComponent<Text>();
    widget.text = text;
    widget.fontSize = fontSize;
    return widget;
}

Button& MakeButton(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box,
                   const std::string& label, Object& target, const std::string& operation, OpArg arg) {
    GameObject& object = MakeNode(runtime, parent, name, box);
    object.AddComponent<Image>().color = kButtonColor;
    Button& button = object.AddComponent<Button>();
    // Without an operation the target goes unused and the button does nothing until the caller
    // adds a listener.
    if (!operation.empty()) button.onClick.AddBinding(target, operation, std::move(arg));
    AddLabel(runtime, object, label);
    return button;
}

Toggle& MakeToggle(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box,
                   const std::string& label, Object& target, const std::string& operation) {
    GameObject& object = MakeNode(runtime, parent, name, box);
    object.AddComponent<Image>().color = kButtonColor;
    Toggle& toggle = object.AddComponent<Toggle>();
    // Bound without the check for an empty name that MakeButton has, so a toggle needs a real
    // operation.
    toggle.onValueChanged.AddBinding(target, operation);
    if (Text* text = AddLabel(runtime, object, label)) {
        auto* rect = text->GetComponent<RectTransform>();
        // Shrinking the full-size label by 46 takes 23 units off each side of its centre. Moving
        // it 23 to the right puts the right edge back where it was and leaves all 46 free on the
        // left for the box.
        rect->sizeDelta = {-kToggleBoxRoom, 0.0f};
        rect->anchoredPosition = {kToggleBoxRoom * 0.5f, 0.0f};
        text->alignment = TextAnchor::MiddleLeft;
    }
    return toggle;
}

Slider& MakeSlider(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box, float min,
                   float max, Object& target, const std::string& operation) {
    GameObject& object = MakeNode(runtime, parent, name, box);
    object.AddComponent<Image>().color = kButtonColor;
    Slider& slider = object.AddComponent<Slider>();
    // The limits are set before the binding is added, so the target hears nothing of the set-up.
    // No starting value is given here.
    slider.minValue = min;
    slider.maxValue = max;
    slider.onValueChanged.AddBinding(target, operation);
    return slider;
}

// Makes two nodes: a dark track named with "Back" at the end, and the coloured fill as its child
// over the full area. The fill's Image is what comes back, so callers can drive fillAmount
// directly; 0.25 fills a quarter of the track.
Image& MakeFillBar(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box,
                   const Color& color, float fill) {
    GameObject& back = MakeNode(runtime, parent, name + "Back", box);
    back.AddComponent<Image>().color = Color{0, 0, 0, 0.5f};
    GameObject& object = MakeNode(runtime, back, name, kFull);
    Image& image = object.AddComponent<Image>();
    image.color = color;
    image.filled = true;
    image.fillMethod = FillMethod::Horizontal;
    image.fillAmount = fill;
    return image;
}

// Widgets placed under the returned holder disappear together, with a single entry in the HUD's
// list.
GameObject& MakeHiddenWhileScoped(Runtime& runtime, game::ScopedHud& hud, GameObject& parent,
                                  const std::string& name) {
    GameObject& holder = MakeNode(runtime, parent, name, kFull);
    hud.hiddenWhileScoped.emplace_back(&holder);
    return holder;
}

// Takes the widget's present anchors as its open-view place, so call it after the widget stands
// where it belongs. Only anchors are recorded, not sizeDelta or anchoredPosition. A widget without
// a RectTransform is left out.
void MoveWhileScoped(game::ScopedHud& hud, GameObject& widget, const Box& scoped) {
    auto* rect = widget.GetComponent<RectTransform>();
    if (!rect) return;
    hud.movedWhileScoped.push_back({Handle<RectTransform>(*rect),
                                    rect->anchorMin,
                                    rect->anchorMax,
                                    {scoped.x0, scoped.y0},
                                    {scoped.x1, scoped.y1}});
}

Text& MakeZoomStepText(Runtime& runtime, GameObject& parent) {
    Text& step = MakeText(runtime, parent, "ZoomStepText", {0.86f, 0.6f, 0.99f, 0.66f}, "", 30);
    step.gameObject().AddComponent<game::ZoomStepText>().text = Handle<Text>(step);
    return step;
}

}  // namespace ws::scenes::ui
