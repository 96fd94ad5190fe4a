#pragma once
// Small helpers for building interface widgets in scene builders: every widget
// gets a RectTransform whose anchors are fractions of its parent (0,0 lower
// left, 1,1 upper right), so the front-end can lay it out at any resolution.
#include <string>

#include "engine/Math.h"
#include "engine/Operations.h"

namespace ws {
class Button;
class Canvas;
class GameObject;
class Image;
class Object;
class Runtime;
class Slider;
class Text;
class Toggle;
}  // namespace ws

namespace ws::game {
class ScopedHud;
}

namespace ws::scenes::ui {

struct Box {
    float x0, y0, x1, y1;  // anchor fractions of the parent
};
inline constexpr Box kFull{0, 0, 1, 1};

// A screen-space canvas with a 1280x720 reference scaler.
GameObject& MakeCanvas(Runtime& runtime, const std::string& name, int sortingOrder,
                       GameObject* parent = nullptr);
GameObject& MakeNode(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box);
// A plain coloured panel (an Image without sprite).
GameObject& MakePanel(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box,
                      const Color& color, bool active = true);
Text& MakeText(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box,
               const std::string& text, int fontSize = 24);
// A button whose click runs `operation` on `target` (with an optional argument).
Button& MakeButton(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box,
                   const std::string& label, Object& target, const std::string& operation, OpArg arg = {});
Toggle& MakeToggle(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box,
                   const std::string& label, Object& target, const std::string& operation);
Slider& MakeSlider(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box, float min,
                   float max, Object& target, const std::string& operation);
// A horizontally filled bar.
Image& MakeFillBar(Runtime& runtime, GameObject& parent, const std::string& name, const Box& box,
                   const Color& color, float fill = 0.0f);

// A full-size node for what the open view shows and the scope does without.
GameObject& MakeHiddenWhileScoped(Runtime& runtime, game::ScopedHud& hud, GameObject& parent,
                                  const std::string& name);
// Through the scope the widget stands at `scoped` instead of where it was built.
void MoveWhileScoped(game::ScopedHud& hud, GameObject& widget, const Box& scoped);
// The scope's magnification ("4x") right of the glass, above the range readout; empty unscoped.
Text& MakeZoomStepText(Runtime& runtime, GameObject& parent);

}  // namespace ws::scenes::ui
