#pragma once
// Interface widgets as state. The front-end draws them; the scenario runner and
// the front-end press them through the same calls a player's click makes.
//
// Who gets a press: the interface stacks up as it is drawn (canvases by sorting
// order, each object over its parent and over the siblings before it). A click
// goes to the topmost raycast target under the pointer, so a panel takes the
// clicks on itself; an open ModalPanel also takes those that would land beneath
// it anywhere in the window. Selectable::CanBePressed applies that rule where no
// pointer is (a scripted click); the front-end's hit test applies it under one.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Operations.h"

namespace ws {

// A named operation on another object, with its argument: what a button calls.
struct CallBinding {
    Handle<Object> target;
    std::string operation;
    OpArg arg;
};

// Bindings plus code listeners, run in order inside the guard.
class UiEvent {
  public:
    void AddBinding(Object& target, std::string operation, OpArg arg = {}) {
        bindings.push_back({Handle<Object>(target), std::move(operation), std::move(arg)});
    }
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    void Invoke(std::string_view source) const;

    std::vector<CallBinding> bindings;
    std::vector<std::function<void()>> listeners;
};

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};

    // Stretches to fill the parent.
    void Fill() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
    struct Rect {
        float x, y, width, height;  // y grows upwards, in canvas units
    };
    // The rectangle inside a parent rectangle.
    Rect Resolve(const Rect& parent) const;
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
};

class CanvasScaler : public Component {
  public:
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Component {
  public:
    std::string text;
    std::string font = "default";
    int fontSize = 24;
    Color color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
  public:
    Color color{1, 1, 1, 1};
    std::string sprite;    // a named picture the front-end knows, or empty for a plain panel
    std::string material;  // a named material, or empty
    bool filled = false;   // drawn partly, by fillAmount
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool raycastTarget = true;
};

class Selectable : public Component {
  public:
    bool interactable = true;
    // Set here and free to do its work now: greyed otherwise.
    virtual bool IsInteractable() const { return interactable; }
    // What a player could press: shown, interactable and not under an open modal panel.
    bool CanBePressed() const;
};

// A popup or panel that, while shown, keeps every press from what is drawn beneath it,
// across the whole window; what it holds and what is drawn over it stay pressable.
class ModalPanel : public Component {
  public:
    // True while a shown modal panel is drawn over the object without holding it.
    static bool Covers(const GameObject& object);
};

// Whether `over` is drawn after `under` (so lies over it where they overlap).
bool IsDrawnOver(const GameObject& over, const GameObject& under);

class Button : public Selectable {
  public:
    UiEvent onClick;
    // Greyed also while an operation it is bound to cannot run (see Operations::Require).
    bool IsInteractable() const override;
    // What a player's click does: nothing unless the button is active, enabled and interactable.
    bool Press();
};

class Toggle : public Selectable {
  public:
    bool IsOn() const { return isOn_; }
    // Changing the value notifies the listeners, as a player's click would.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    bool Press();

    UiEvent onValueChanged;

  private:
    bool isOn_ = false;
};

class Slider : public Selectable {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    UiEvent onValueChanged;

  private:
    float value_ = 0.0f;
};

class Scrollbar : public Selectable {
  public:
    float value = 0.0f;  // 0 to 1
    float size = 0.2f;
    UiEvent onValueChanged;
    void SetValue(float v);
};

}  // namespace ws
