/*
 * Turns presses and value changes into handler calls, lays rectangles out inside their parents and
 * decides which objects a press can reach. A press first asks CanBePressed, which combines the
 * widget's own state with ModalPanel::Covers, and that in turn rests on the draw order worked out
 * by IsDrawnOver. A widget that passes stores its new state, if it has one, and then fires its
 * UiEvent.
 */
#include "engine/Ui.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace ws {

// Bindings run before listeners, each inside its own guard labelled with the source, so the label
// names the widget and operation at work.
void UiEvent::Invoke(std::string_view source) const {
    // Copies: a handler may rewire the very event it is run from.
    const std::vector<CallBinding> boundCalls = bindings;
    const std::vector<std::function<void()>> calls = listeners;
    for (const CallBinding& binding : boundCalls) {
        Runtime::Guard(std::string(source) + " -> " + binding.operation, [&] {
            Object& target = binding.target.Get();
            if (!target.GetOperations().Invoke(binding.operation, binding.arg))
                Log::Warning("No operation " + binding.operation + " on " + target.name);
        });
    }
    for (const auto& call : calls) Runtime::Guard(source, call);
}

// Adds sizeDelta to the span between the anchors, then places the rectangle by its pivot. In a
// parent 200 wide, the default anchors at 0.5 have no span, so width is 100, the reference point
// 100 and x 50. Stretched anchors with a sizeDelta of -20 give width 180 and x 10, a margin of 10
// on both sides.
RectTransform::Rect RectTransform::Resolve(const Rect& parent) const {
    const float minX = parent.x + parent.width * anchorMin.x;
    const float minY = parent.y + parent.height * anchorMin.y;
    const float maxX = parent.x + parent.width * anchorMax.x;
    const float maxY = parent.y + parent.height * anchorMax.y;
    const float width = (maxX - minX) + sizeDelta.x;
    const float height = (maxY - minY) + sizeDelta.y;
    // The pivot sits at the anchors' reference point moved by the anchored position.
    const float refX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    const float refY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    return {refX - width * pivot.x, refY - height * pivot.y, width, height};
}

namespace {

// The canvas an object is drawn with: its outermost one (inner canvases are drawn with it).
const Canvas* DrawingCanvas(const GameObject& object) {
    const Canvas* found = nullptr;
    // Climbs to the root without stopping at the first canvas, so the last one found is the
    // outermost; null means no canvas above.
    for (const GameObject* at = &object; at; at = at->Parent())
        if (const Canvas* canvas = at->GetComponent<Canvas>()) found = canvas;
    return found;
}

std::vector<const GameObject*> PathFromRoot(const GameObject& object) {
    std::vector<const GameObject*> path;
    for (const GameObject* at = &object; at; at = at->Parent()) path.push_back(at);
    std::reverse(path.begin(), path.end());
    return path;
}

// Position among the parent's children, which is also the draw order; a root counts as 0.
std::size_t SiblingIndex(const GameObject& object) {
    const GameObject* parent = object.Parent();
    if (!parent) return 0;
    const auto& siblings = parent->Children();
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), &object) - siblings.begin());
}

// Canvases of one sorting order are drawn in the order they were made.
bool CanvasDrawnAfter(const Canvas& over, const Canvas& under) {
    if (over.sortingOrder != under.sortingOrder) return over.sortingOrder > under.sortingOrder;
    // On equal sorting orders the list order decides: whichever canvas turns up first was drawn
    // first.
    for (const Canvas* canvas : Runtime::Current().FindComponents<Canvas>(true)) {
        if (canvas == &under) return true;
        if (canvas == &over) return false;
    }
    return false;
}

}  // namespace

// False also when the order can't be told: an object without a canvas, or a canvas in world space.
// An object is not over itself.
bool IsDrawnOver(const GameObject& over, const GameObject& under) {
    const Canvas* overCanvas = DrawingCanvas(over);
    const Canvas* underCanvas = DrawingCanvas(under);
    if (!overCanvas || !underCanvas || overCanvas->renderMode == RenderMode::WorldSpace ||
        underCanvas->renderMode == RenderMode::WorldSpace)
        return false;
    if (overCanvas != underCanvas) return CanvasDrawnAfter(*overCanvas, *underCanvas);
    // One tree: a child is drawn after its parent, a later sibling's branch after an earlier one's.
    const auto overPath = PathFromRoot(over), underPath = PathFromRoot(under);
    // Counts the ancestors both paths share from the root. For root-A-B over root-A the count is
    // 2, the whole of the second path, so B lies inside A and is drawn later.
    std::size_t common = 0;
    while (common < overPath.size() && common < underPath.size() && overPath[common] == underPath[common])
        ++common;
    if (common == underPath.size()) return common < overPath.size();  // over lies inside under
    if (common == overPath.size()) return false;                      // under lies inside over
    // The paths part here, so these two entries are siblings and their order settles it for
    // everything below them.
    return SiblingIndex(*overPath[common]) > SiblingIndex(*underPath[common]);
}

bool ModalPanel::Covers(const GameObject& object) {
    for (const ModalPanel* modal : Runtime::Current().FindComponents<ModalPanel>()) {
        const GameObject& panel = modal->gameObject();
        bool holds = false;
        // The walk starts at the object itself, so a panel never covers itself or its own
        // contents.
        for (const GameObject* at = &object; at && !holds; at = at->Parent()) holds = at == &panel;
        if (!holds && IsDrawnOver(panel, object)) return true;
    }
    return false;
}

bool Selectable::CanBePressed() const {
    return IsActiveAndEnabled() && IsInteractable() && !ModalPanel::Covers(gameObject());
}

bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const CallBinding& binding : onClick.bindings) {
        Object* target = binding.target.TryGet();
        // A binding whose target is gone is passed over and does not grey the button; one
        // unavailable operation is enough to do so.
        if (target && !target->GetOperations().IsAvailable(binding.operation)) return false;
    }
    return true;
}

// True means the click was delivered, not that the bound operations succeeded.
bool Button::Press() {
    if (!CanBePressed()) return false;
    onClick.Invoke(gameObject().name);
    return true;
}

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    // Stored before the event, so listeners read the new state, and one that sets the same state
    // again returns early instead of recursing.
    isOn_ = on;
    onValueChanged.Invoke(gameObject().name);
}

bool Toggle::Press() {
    if (!CanBePressed()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Slider::SetValue(float value) {
    const float clamped = std::clamp(value, minValue, maxValue);
    // Compared after clamping: pushing a slider at its maximum of 1 to 1.5 notifies nobody.
    // minValue must not exceed maxValue, as std::clamp requires.
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.Invoke(gameObject().name);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = std::clamp(value, minValue, maxValue);
}

void Scrollbar::SetValue(float v) {
    // The range is fixed at 0 to 1, and as with the slider an unchanged result stays silent.
    const float clamped = std::clamp(v, 0.0f, 1.0f);
    if (clamped == value) return;
    value = clamped;
    onValueChanged.Invoke(gameObject().name);
}

}  // namespace ws
