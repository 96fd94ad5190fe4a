#pragma once
// Draws every active screen-space canvas with ImGui draw lists: panels, texts
// (rich-text colours), buttons, toggles, sliders, scrollbars and filled images,
// laid out by their rect transforms and scaled from the canvas scaler's
// reference resolution to the window. It also answers which widget is under
// the pointer, from what it drew last, so clicks land on what the player saw.
#include <functional>
#include <optional>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Ui.h"

struct ImDrawList;
struct ImFont;

namespace ws {
class Runtime;
class GameObject;
}  // namespace ws

namespace ws::front {

// Window pixels, y down.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(const Vec2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class UiDrawer {
  public:
    void Draw(Runtime& runtime, ImDrawList& list, ImFont* font, float width, float height);
    // Called after each interface object and its children are drawn, for what
    // the front-end draws in an object's place (the mini-map's radar).
    using ObjectHook = std::function<void(ImDrawList&, GameObject&, const ScreenRect&)>;
    void SetObjectHook(ObjectHook hook) { objectHook_ = std::move(hook); }

    // The selectable a click at this window point reaches: the topmost raycast
    // target drawn there, or its nearest selectable parent. Null when none, and
    // outside an open modal panel (which covers the whole window beneath it).
    Selectable* SelectableAt(const Vec2& point) const;
    // True when the last frame drew any raycast target under the point.
    bool BlocksPointer(const Vec2& point) const;
    // Where an object's widget was drawn in the last frame.
    std::optional<ScreenRect> DrawnRect(const GameObject& object) const;
    // The pressable widgets a click could reach in the last frame (those the pad's focus visits).
    struct DrawnWidget {
        const GameObject* object;
        ScreenRect rect;
    };
    std::vector<DrawnWidget> Pressables() const;
    // Canvas units to window pixels of the canvas holding the object, last frame.
    float ScaleOf(const GameObject& object) const;

    // The player's pointer: a button runs its bindings when released over the
    // same widget it was pressed on; sliders and scrollbars follow a drag.
    void PointerDown(Runtime& runtime, const Vec2& point);
    void PointerMove(Runtime& runtime, const Vec2& point);
    void PointerUp(Runtime& runtime, const Vec2& point);
    // The pointer is no longer over the window's interface (the mouse went to looking).
    void PointerGone();

    // The focus a gamepad moves: a ring around one pressable widget, shown once the pad
    // steps or presses and hidden again when the mouse moves. A step goes to the nearest
    // widget that way; the first one, or one after its widget went away, lands on the
    // widget nearest where the focus was (the window's middle at first).
    void MoveFocus(Vec2 direction);  // window directions, y down
    // Presses the focused button or toggle as a click would; false with nothing focused.
    bool PressFocus(Runtime& runtime);
    // Moves a focused slider a tenth of its range; false when the focus is on no slider.
    bool NudgeFocus(Runtime& runtime, float steps);
    void HideFocus() { focusShown_ = false; }
    // The focused widget while the ring shows (null otherwise).
    const Selectable* Focused() const { return focusShown_ ? focused_.TryGet() : nullptr; }

    // The interface scale of a window this many pixels high: 1 up to 1080 lines, then
    // growing with the height. Past 1080 lines no canvas is scaled by less, so one laid
    // out for the screen's own size (a unit a pixel) stays readable on a large screen.
    static float InterfaceScale(float height);
    // Canvas scaler rule: scale with the screen size, matching width or height.
    static float CanvasScale(const Vec2& referenceResolution, float match, float width, float height);

  private:
    struct Target {
        ScreenRect rect;
        Handle<GameObject> object;
        float scale = 1.0f;
    };
    struct Context {
        ImDrawList* list;
        ImFont* font;
        float scale;
        float screenWidth;
        float screenHeight;
        const Selectable* hovered;  // what a click at the pointer would reach
        // A selectable's state tint, passed down to its label and icon.
        Color inherited{1, 1, 1, 1};
    };

    void DrawTree(const Context& ctx, GameObject& object, const RectTransform::Rect& parent);
    void DrawWidgets(const Context& ctx, GameObject& object, const ScreenRect& rect);
    void DrawImage(const Context& ctx, const Image& image, const ScreenRect& rect, const Color& tint) const;
    void DrawText(const Context& ctx, const Text& text, const ScreenRect& rect) const;
    void DragTo(Runtime& runtime, const Vec2& point);
    void KeepFocusOnScreen();
    void DrawFocusRing(ImDrawList& list) const;
    const Target* FocusTarget() const;

    ObjectHook objectHook_;
    std::vector<Target> targets_;       // draw order: later is on top
    std::vector<Target> drawnObjects_;  // every widget drawn, for DrawnRect
    std::vector<Target> focusables_;    // pressable widgets a click could reach, last frame
    Handle<Selectable> focused_;
    Vec2 focusPoint_{-1.0f, -1.0f};  // the focused widget's middle when it was last drawn
    bool focusShown_ = false;
    Vec2 screenSize_{0.0f};
    Handle<Selectable> pressed_;
    Vec2 hover_{-1.0f, -1.0f};
    bool pointerHeld_ = false;
};

}  // namespace ws::front
