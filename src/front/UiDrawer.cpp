/*
 * Draws the screen canvases and turns pointer and pad input into presses and value changes on
 * their widgets. Each Draw rebuilds the lists of click targets, drawn objects and focusable
 * widgets while it walks the object trees; the pointer and focus methods then answer from those
 * lists, that is, from the last frame drawn. Entries are added in drawing order, so a search from
 * the back meets the topmost widget first. Input does not change a widget on the spot: it posts a
 * job holding a handle, which looks the widget up again when it runs.
 */
#include "front/UiDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "front/RichText.h"
#include "front/Sprites.h"

namespace ws::front {
namespace {

// A press, by click or by the pad, runs at the start of the next frame inside its
// guard, like every other input; a widget gone by then is not pressed.
void PressLater(Runtime& runtime, Selectable& pressed) {
    Handle<Selectable> target(&pressed);
    runtime.Posts().Post([target] {
        Selectable* s = target.TryGet();
        if (auto* button = dynamic_cast<Button*>(s))
            button->Press();
        else if (auto* toggle = dynamic_cast<Toggle*>(s))
            toggle->Press();
    });
}

// Laid over the window beneath an open modal panel.
constexpr ImU32 kModalScrim = IM_COL32(0, 0, 0, 120);

// Clamped before packing, as a channel above 255 would spill into its neighbour's bits. The added
// half rounds to nearest: 0.5 becomes 128.
ImU32 ToImColor(const Color& c) {
    auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

// Tints stack by multiplying, alpha included, so opaque white changes nothing.
Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Canvas rects are measured upwards from the bottom, screen rects downwards from the top. At scale
// 2 in a window 720 high, a rect at y 10 and 50 high starts at 720 - 120 = 600 and ends 20 pixels
// above the bottom.
ScreenRect ToScreen(const RectTransform::Rect& r, float scale, float screenHeight) {
    return {r.x * scale, screenHeight - (r.y + r.height) * scale, r.width * scale, r.height * scale};
}

// How a selectable's graphic is tinted: disabled, pressed, under the pointer or normal.
Color StateTint(const Selectable& selectable, bool hovered, bool pressed) {
    // The order decides which state wins: a disabled widget looks disabled even while the pointer
    // is on it.
    if (!selectable.IsInteractable()) return {0.55f, 0.55f, 0.55f, 0.5f};
    if (pressed) return {0.78f, 0.78f, 0.78f, 1.0f};
    if (hovered) return {1.0f, 1.0f, 0.92f, 1.0f};
    return {1, 1, 1, 1};
}

// The unit of wrapping: a word with the space after it, and its width measured at its own size.
struct Piece {
    std::string text;
    Color color;
    float size;
    float width;
};

}  // namespace

// Blends the width and height ratios as logarithms, so doubling and halving weigh the same. With a
// reference of 1280 by 720 and a window of 2560 by 720, match 0 gives 2, match 1 gives 1 and match
// 0.5 gives about 1.41. A size of zero or less has no logarithm to use and yields 1.
float UiDrawer::CanvasScale(const Vec2& reference, float match, float width, float height) {
    if (reference.x <= 0.0f || reference.y <= 0.0f || width <= 0.0f || height <= 0.0f) return 1.0f;
    const float logWidth = std::log2(width / reference.x);
    const float logHeight = std::log2(height / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match, 0.0f, 1.0f));
}

// Stays at 1 up to 1080 lines and then grows with the height: 2160 lines give 2.
float UiDrawer::InterfaceScale(float height) {
    constexpr float kReadableUpTo = 1080.0f;
    return std::max(1.0f, height / kReadableUpTo);
}

void UiDrawer::Draw(Runtime& runtime, ImDrawList& list, ImFont* font, float width, float height) {
    // Only the widget a click would reach lights under the pointer, not those beneath it.
    const Selectable* hovered = SelectableAt(hover_);
    // The hovered widget must be looked up before this, because SelectableAt searches the targets
    // of the previous frame.
    targets_.clear();
    drawnObjects_.clear();
    focusables_.clear();
    screenSize_ = Vec2(width, height);
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : runtime.FindComponents<Canvas>()) {
        if (canvas->renderMode == RenderMode::WorldSpace) continue;
        const GameObject* parent = canvas->gameObject().Parent();
        if (parent && parent->GetComponentInParent<Canvas>()) continue;  // drawn with its root canvas
        canvases.push_back(canvas);
    }
    // Canvases with the same sortingOrder keep the order in which they were found. Later ones are
    // painted over earlier ones and are also hit first.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases) {
        float scale = 1.0f;
        if (const CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>()) {
            scale = CanvasScale(scaler->referenceResolution, scaler->matchWidthOrHeight, width, height);
        }
        // Past 1080 lines the interface scale is the least a canvas gets; below, the scaler decides.
        if (const float least = InterfaceScale(height); least > 1.0f) scale = std::max(scale, least);
        const Context ctx{&list, font, scale, width, height, hovered};
        // The window in canvas units, so that ToScreen scales it back to the full window: 1920
        // pixels at scale 1.5 are 1280 units.
        const RectTransform::Rect root{0.0f, 0.0f, width / scale, height / scale};
        GameObject& object = canvas->gameObject();
        // The canvas's own object covers the whole window and its RectTransform is not consulted;
        // resolving starts with its children.
        DrawWidgets(ctx, object, ToScreen(root, scale, height));
        for (GameObject* child : object.Children()) DrawTree(ctx, *child, root);
    }
    // Waits until every canvas has added its targets, since a later canvas may cover a widget of
    // an earlier one. The ring follows, so it lies on top of everything.
    KeepFocusOnScreen();
    DrawFocusRing(list);
}

namespace {
// Half a pixel of slack on each side absorbs the rounding of scaled rects.
bool FillsWindow(const ScreenRect& rect, float width, float height) {
    return rect.x <= 0.5f && rect.y <= 0.5f && rect.x + rect.width >= width - 0.5f &&
           rect.y + rect.height >= height - 0.5f;
}
}  // namespace

// Walks depth first: an object's own widgets, then its children in order, so children lie over
// their parent and later siblings over earlier ones. An inactive object takes its whole subtree
// with it.
void UiDrawer::DrawTree(const Context& ctx, GameObject& object, const RectTransform::Rect& parent) {
    if (!object.activeInHierarchy()) return;
    // An object without a RectTransform passes its parent's rect on unchanged.
    RectTransform::Rect rect = parent;
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) rect = rt->Resolve(parent);
    const ScreenRect screen = ToScreen(rect, ctx.scale, ctx.screenHeight);
    if (const ModalPanel* modal = object.GetComponent<ModalPanel>(); modal && modal->IsEnabled()) {
        // Beneath an open modal panel nothing takes a click, wherever it lands, and
        // it is dimmed so that nothing there looks pressable. A panel that fills the
        // window hides what is beneath already; what shows through its gaps (the
        // armoury's model stage) is meant to be seen, so it is not dimmed.
        targets_.push_back(
            {{0.0f, 0.0f, ctx.screenWidth, ctx.screenHeight}, Handle<GameObject>(object), ctx.scale});
        // Painted before the panel's own widgets, so only what was drawn earlier is dimmed.
        if (!FillsWindow(screen, ctx.screenWidth, ctx.screenHeight))
            ctx.list->AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(ctx.screenWidth, ctx.screenHeight),
                                    kModalScrim);
    }
    // The widgets of a modal panel enter targets_ after its window-wide entry, so the search from
    // the back still finds them first.
    DrawWidgets(ctx, object, screen);
    Context inner = ctx;
    if (const Selectable* selectable = object.GetComponent<Selectable>();
        selectable && selectable->IsEnabled()) {
        // A disabled button's label greys with it, so the whole button reads as unavailable.
        const bool pressed = pointerHeld_ && pressed_.TryGet() == selectable;
        // Only the children get this tint through the context. DrawWidgets works out the object's
        // own tint from the outer context, so the state is not applied twice.
        inner.inherited = Multiply(ctx.inherited, StateTint(*selectable, selectable == ctx.hovered, pressed));
    }
    for (GameObject* child : object.Children()) DrawTree(inner, *child, rect);
    // Runs after the children, so what the hook draws lies over the whole subtree.
    if (objectHook_) objectHook_(*ctx.list, object, screen);
}

void UiDrawer::DrawWidgets(const Context& ctx, GameObject& object, const ScreenRect& rect) {
    Image* image = object.GetComponent<Image>();
    Text* text = object.GetComponent<Text>();
    Selectable* selectable = object.GetComponent<Selectable>();
    // A disabled component counts as absent from here on; an object left with none is neither
    // drawn nor recorded.
    if (image && !image->IsEnabled()) image = nullptr;
    if (text && !text->IsEnabled()) text = nullptr;
    if (selectable && !selectable->IsEnabled()) selectable = nullptr;
    if (!image && !text && !selectable) return;
    // Recorded whether or not it takes clicks, so DrawnRect and ScaleOf also find plain labels and
    // pictures.
    drawnObjects_.push_back({rect, Handle<GameObject>(object), ctx.scale});

    const bool hovered = selectable && selectable == ctx.hovered;
    // Stays true while the button is held, even after the pointer has slid off the widget.
    const bool pressed = pointerHeld_ && selectable && pressed_.TryGet() == selectable;
    const Color tint =
        selectable ? Multiply(ctx.inherited, StateTint(*selectable, hovered, pressed)) : ctx.inherited;
    ImDrawList& list = *ctx.list;
    const ImVec2 min(rect.x, rect.y), max(rect.x + rect.width, rect.y + rect.height);

    if (image) {
        DrawImage(ctx, *image, rect, tint);
        // When there is an image, its raycastTarget alone decides whether this object takes
        // clicks; without the flag they pass to what lies beneath.
        if (image->raycastTarget) targets_.push_back({rect, Handle<GameObject>(object), ctx.scale});
        if (selectable && selectable->IsInteractable() && dynamic_cast<Button*>(selectable)) {
            // A rim says "press me"; it brightens under the pointer. Disabled buttons have none.
            const float rounding = std::min(std::min(rect.width, rect.height) * 0.25f, 10.0f * ctx.scale);
            const ImU32 rim = hovered ? IM_COL32(255, 236, 170, 235) : IM_COL32(235, 235, 225, 150);
            list.AddRect(min, max, rim, rounding, 0, std::max(1.5f, 2.0f * ctx.scale));
        }
    } else if (auto* button = dynamic_cast<Button*>(selectable)) {
        // A button without a graphic of its own still shows where it is.
        (void)button;
        const Color face = Multiply({0.16f, 0.18f, 0.2f, 0.9f}, tint);
        list.AddRectFilled(min, max, ToImColor(face), 8.0f * ctx.scale);
        list.AddRect(min, max, ToImColor(Multiply({0.9f, 0.9f, 0.85f, 0.8f}, tint)), 8.0f * ctx.scale, 0,
                     2.0f);
    }
    if (selectable) {
        // Without an image there is no raycastTarget to ask, so the selectable's rect is the
        // target.
        if (!image) targets_.push_back({rect, Handle<GameObject>(object), ctx.scale});
        // Scrollbars can be dragged but are not stops for the pad's focus. KeepFocusOnScreen later
        // removes the entries that turn out to be covered.
        if (selectable->CanBePressed() && !dynamic_cast<Scrollbar*>(selectable) && rect.width > 0.0f &&
            rect.height > 0.0f)
            focusables_.push_back({rect, Handle<GameObject>(object), ctx.scale});
        const ImU32 ink = ToImColor(Multiply({0.95f, 0.95f, 0.9f, 1.0f}, tint));
        if (auto* toggle = dynamic_cast<Toggle*>(selectable)) {
            // The box is 80 % of the row's height, counting at most 40 units of it: a row 60 high
            // at scale 1 gets a box of 32.
            const float box = std::min(rect.height, 40.0f * ctx.scale) * 0.8f;
            const ImVec2 b0(rect.x + box * 0.15f, rect.y + (rect.height - box) * 0.5f),
                b1(b0.x + box, b0.y + box);
            list.AddRectFilled(b0, b1, ToImColor(Multiply({0.1f, 0.1f, 0.12f, 0.85f}, tint)), box * 0.15f);
            list.AddRect(b0, b1, ink, box * 0.15f, 0, std::max(1.5f, box * 0.08f));
            if (toggle->IsOn()) {
                const float t = std::max(2.0f, box * 0.14f);
                // Two strokes make the tick, meeting at 0.42 across and 0.78 down the box.
                list.AddLine(ImVec2(b0.x + box * 0.2f, b0.y + box * 0.55f),
                             ImVec2(b0.x + box * 0.42f, b0.y + box * 0.78f), IM_COL32(120, 230, 90, 255), t);
                list.AddLine(ImVec2(b0.x + box * 0.42f, b0.y + box * 0.78f),
                             ImVec2(b0.x + box * 0.82f, b0.y + box * 0.24f), IM_COL32(120, 230, 90, 255), t);
            }
        } else if (auto* slider = dynamic_cast<Slider*>(selectable)) {
            // Equal ends would divide by zero, so the bar then shows empty. Reversed ends still
            // work: from 10 to 0, a value of 10 gives 0 and a value of 0 gives 1.
            const float range = slider->maxValue - slider->minValue;
            const float f =
                range != 0.0f ? std::clamp((slider->Value() - slider->minValue) / range, 0.0f, 1.0f) : 0.0f;
            const float cy = rect.y + rect.height * 0.5f, half = std::max(2.0f, rect.height * 0.14f);
            list.AddRectFilled(ImVec2(min.x, cy - half), ImVec2(max.x, cy + half), IM_COL32(30, 30, 34, 200),
                               half);
            list.AddRectFilled(ImVec2(min.x, cy - half), ImVec2(min.x + rect.width * f, cy + half),
                               ToImColor(Multiply({0.95f, 0.66f, 0.0f, 1.0f}, tint)), half);
            // The knob is centred on the end of the filled part, so at either end half of it
            // stands outside the rect.
            list.AddCircleFilled(ImVec2(min.x + rect.width * f, cy), std::max(5.0f, rect.height * 0.42f), ink,
                                 20);
        } else if (auto* scrollbar = dynamic_cast<Scrollbar*>(selectable)) {
            const bool vertical = rect.height > rect.width;
            // The thumb never gets shorter than a twentieth of the track, so there is always
            // something to see.
            const float size = std::clamp(scrollbar->size, 0.05f, 1.0f),
                        value = std::clamp(scrollbar->value, 0.0f, 1.0f);
            list.AddRectFilled(min, max, IM_COL32(30, 30, 34, 160), 4.0f);
            if (vertical) {
                // A vertical bar has value 1 at the top. On a track 200 high with size 0.25 the
                // thumb is 50 high and starts at the top for 1 and 150 lower for 0.
                const float h = rect.height * size, y = rect.y + (rect.height - h) * (1.0f - value);
                list.AddRectFilled(ImVec2(min.x + 2, y), ImVec2(max.x - 2, y + h), ink, 4.0f);
            } else {
                const float w = rect.width * size, x = rect.x + (rect.width - w) * value;
                list.AddRectFilled(ImVec2(x, min.y + 2), ImVec2(x + w, max.y - 2), ink, 4.0f);
            }
        }
    }
    // Drawn last, over the image or control of the same object. It gets the inherited tint only: a
    // label greys with a button above it in the tree, not with a selectable on its own object.
    if (text) DrawText(ctx, *text, rect);
}

void UiDrawer::DrawImage(const Context& ctx, const Image& image, const ScreenRect& rect,
                         const Color& tint) const {
    const Color color = Multiply(image.color, tint);
    // Only the drawing is skipped; DrawWidgets still adds the target, so a fully transparent image
    // can catch clicks.
    if (color.a <= 0.0f) return;
    // The number of fillMethod goes straight to Sprites, so the enumeration has to keep the order
    // 0 horizontal, 1 vertical, 2 radial. An image that is not filled is drawn whole.
    Sprites::Draw(*ctx.list, image.sprite, rect.x, rect.y, rect.width, rect.height, ToImColor(color),
                  image.filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f,
                  image.filled ? static_cast<int>(image.fillMethod) : 0, ctx.scale);
}

namespace {

// Words in their colours, wrapped at the rect's width.
struct TextLayout {
    // The three vectors run in step, one entry a line. The first line exists from the start; its
    // height is added by LayOutText, which knows the base size.
    std::vector<std::vector<Piece>> lines{1};
    std::vector<float> widths{0.0f};
    std::vector<float> heights;
    float total = 0.0f;
    bool wrapped = false;     // a line broke at the rect's edge
    float widestWord = 0.0f;  // what no wrapping can make narrower
};

// Places the words one after another, starting a new line when the next would not fit. Explicit
// line breaks are obeyed too, but only a break made for lack of room sets wrapped.
TextLayout LayOutText(const std::vector<TextRun>& runs, ImFont* font, const Color& inherited, float baseSize,
                      float width) {
    TextLayout layout;
    layout.heights.push_back(baseSize);
    for (const TextRun& run : runs) {
        const Color runColor = Multiply(run.color, inherited);
        const float size = baseSize * run.sizeScale;
        std::size_t start = 0;
        while (start < run.text.size()) {
            // A new line starts at the base height, so an empty one still takes up room.
            if (run.text[start] == '\n') {
                layout.lines.emplace_back();
                layout.widths.push_back(0.0f);
                layout.heights.push_back(baseSize);
                ++start;
                continue;
            }
            // A piece ends after its space, before a line break or at the end of the run: "go
            // to\nbed" gives "go ", "to", a break and "bed". A run's end also ends a piece, so a
            // line may break where the colour changes inside a word.
            std::size_t end = run.text.find_first_of(" \n", start);
            if (end == std::string::npos)
                end = run.text.size();
            else if (run.text[end] == ' ')
                ++end;
            Piece piece{run.text.substr(start, end - start), runColor, size, 0.0f};
            piece.width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, piece.text.c_str()).x;
            // A piece that is only a space does not count as a word.
            layout.widestWord = std::max(layout.widestWord, piece.text == " " ? 0.0f : piece.width);
            // The first piece of a line is placed even if it is too wide; otherwise an overlong
            // word would start new lines without end. A lone space never opens a line, and one
            // pixel of slack absorbs rounding.
            if (!layout.lines.back().empty() && layout.widths.back() + piece.width > width + 1.0f &&
                piece.text != " ") {
                layout.lines.emplace_back();
                layout.widths.push_back(0.0f);
                layout.heights.push_back(baseSize);
                layout.wrapped = true;
            }
            layout.widths.back() += piece.width;
            layout.heights.back() = std::max(layout.heights.back(), size);
            layout.lines.back().push_back(std::move(piece));
            start = end;
        }
    }
    // The factor has to match the step between lines in DrawText, or vertical alignment would be
    // off.
    for (float h : layout.heights) layout.total += h * 1.1f;
    return layout;
}

}  // namespace

void UiDrawer::DrawText(const Context& ctx, const Text& text, const ScreenRect& rect) const {
    // Used only to leave early when nothing would show; the pieces get their colours from the
    // parsed runs.
    const Color color = Multiply(text.color, ctx.inherited);
    if (text.text.empty() || color.a <= 0.0f) return;
    ImFont* font = ctx.font ? ctx.font : ImGui::GetFont();
    const float baseSize = std::max(1.0f, static_cast<float>(text.fontSize) * ctx.scale);
    const std::vector<TextRun> runs =
        RichText::Parse(text.text, text.color, static_cast<float>(text.fontSize));
    TextLayout layout = LayOutText(runs, font, ctx.inherited, baseSize, rect.width);
    // On a narrow window a label that wraps past its box, or has a word wider than it,
    // is set smaller (down to 60 %) rather than spill over its neighbours.
    auto spills = [&rect](const TextLayout& l) {
        // Lines that come only from explicit breaks do not count as a spill, however tall the text
        // is.
        return l.widestWord > rect.width + 1.0f || (l.wrapped && l.total > rect.height + 1.0f);
    };
    // Each try starts from the full size: 20 gives 18, 16, 14 and 12, ending at the first that
    // fits. If none does, the last is drawn as it is.
    for (int tenthsSmaller = 1; tenthsSmaller <= 4 && spills(layout); ++tenthsSmaller)
        layout = LayOutText(runs, font, ctx.inherited,
                            baseSize * (1.0f - 0.1f * static_cast<float>(tenthsSmaller)), rect.width);
    const auto& lines = layout.lines;
    const auto& widths = layout.widths;
    const auto& heights = layout.heights;
    const float total = layout.total;
    // The alignment counts row by row, three columns to a row: 5 is column 2 and row 1, right and
    // middle.
    const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(text.alignment) / 3;     // upper, middle, lower
    float y = rect.y;
    // Text taller than its box gives a negative offset here and sticks out equally above and
    // below.
    if (row == 1) y = rect.y + (rect.height - total) * 0.5f;
    if (row == 2) y = rect.y + rect.height - total;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float x = rect.x;
        if (column == 1) x = rect.x + (rect.width - widths[i]) * 0.5f;
        if (column == 2) x = rect.x + rect.width - widths[i];
        for (const Piece& piece : lines[i]) {
            const float baseline = y + (heights[i] - piece.size);
            ctx.list->AddText(font, piece.size, ImVec2(x, baseline), ToImColor(piece.color),
                              piece.text.c_str());
            x += piece.width;
        }
        y += heights[i] * 1.1f;
    }
}

// The topmost living target under the point decides alone. Its ancestors are searched as well, so
// a click on a picture inside a button reaches the button.
Selectable* UiDrawer::SelectableAt(const Vec2& point) const {
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (!it->rect.Contains(point)) continue;
        GameObject* object = it->object.TryGet();
        // An object destroyed or hidden since the last frame is passed over, and what lies beneath
        // it may answer.
        if (!object || !object->activeInHierarchy()) continue;
        for (GameObject* at = object; at; at = at->Parent()) {
            if (Selectable* s = at->GetComponent<Selectable>(); s && s->IsActiveAndEnabled()) return s;
        }
        return nullptr;  // a panel on top takes the click
    }
    return nullptr;
}

// Counts plain panels as well as widgets. An open modal panel has a target as large as the window,
// so it blocks every point there.
bool UiDrawer::BlocksPointer(const Vec2& point) const {
    return std::any_of(targets_.begin(), targets_.end(),
                       [&](const Target& t) { return t.rect.Contains(point); });
}

// Empty for an object that was not drawn in the last frame, for example one that is inactive or
// has no enabled widget.
std::optional<ScreenRect> UiDrawer::DrawnRect(const GameObject& object) const {
    for (const Target& t : drawnObjects_) {
        if (t.object.TryGet() == &object) return t.rect;
    }
    return std::nullopt;
}

// The list has already been thinned by KeepFocusOnScreen. The pointers in the result do not keep
// their objects alive, so they should be used at once.
std::vector<UiDrawer::DrawnWidget> UiDrawer::Pressables() const {
    std::vector<DrawnWidget> widgets;
    for (const Target& t : focusables_)
        if (const GameObject* object = t.object.TryGet()) widgets.push_back({object, t.rect});
    return widgets;
}

float UiDrawer::ScaleOf(const GameObject& object) const {
    for (const Target& t : drawnObjects_) {
        if (t.object.TryGet() == &object) return t.scale;
    }
    return 1.0f;
}

// The pressed widget is stored before DragTo, which reads it, so a slider or scrollbar jumps to
// the pointer on the press itself.
void UiDrawer::PointerDown(Runtime& runtime, const Vec2& point) {
    hover_ = point;
    pointerHeld_ = true;
    Selectable* s = SelectableAt(point);
    pressed_ = (s && s->CanBePressed()) ? Handle<Selectable>(s) : Handle<Selectable>();
    DragTo(runtime, point);
}

// Moves the pointer outside the window and forgets the press, so a release that comes later clicks
// nothing.
void UiDrawer::PointerGone() {
    hover_ = Vec2(-1.0f, -1.0f);
    pointerHeld_ = false;
    pressed_.Reset();
}

void UiDrawer::PointerMove(Runtime& runtime, const Vec2& point) {
    hover_ = point;
    if (pointerHeld_) DragTo(runtime, point);
}

// A click counts only when the release reaches the same widget as the press; sliding off first
// cancels it.
void UiDrawer::PointerUp(Runtime& runtime, const Vec2& point) {
    hover_ = point;
    pointerHeld_ = false;
    Selectable* pressed = pressed_.TryGet();
    // Cleared before the early return, so no way out leaves a widget pressed.
    pressed_.Reset();
    if (!pressed || SelectableAt(point) != pressed) return;
    // Clicks run at the start of the next frame, inside its guard, like every other input.
    PressLater(runtime, *pressed);
}

namespace {
// Unlike any tab or selection highlight of the game's own screens.
constexpr ImU32 kFocusRing = IM_COL32(80, 200, 255, 255);

Selectable* SelectableOf(const Handle<GameObject>& object) {
    GameObject* at = object.TryGet();
    return at ? at->GetComponent<Selectable>() : nullptr;
}

float DistanceSquared(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}
}  // namespace

void UiDrawer::KeepFocusOnScreen() {
    // Only what a click could reach takes the focus: not what lies beneath a panel on top.
    std::erase_if(focusables_, [this](const Target& t) {
        // Tested at the widget's centre only: one whose middle is covered cannot be focused, even
        // if its edges still show.
        const Selectable* own = SelectableOf(t.object);
        return !own || SelectableAt(t.rect.Center()) != own;
    });
    if (const Target* target = FocusTarget()) {
        // Remembered each frame, so that if the widget disappears the search for a substitute
        // starts from where it last stood.
        focusPoint_ = target->rect.Center();
        return;
    }
    if (!focusShown_) return;
    // The focused widget went away (its panel closed): the nearest one takes its place.
    focused_.Reset();
    MoveFocus(Vec2(0.0f));
}

// Compares the widgets themselves, since focusables_ is rebuilt each frame and positions in it
// mean nothing later. Gives null for a widget that still exists but cannot be reached; the result
// points into focusables_ and lasts only until that changes.
const UiDrawer::Target* UiDrawer::FocusTarget() const {
    const Selectable* focused = focused_.TryGet();
    if (!focused) return nullptr;
    for (const Target& t : focusables_)
        if (SelectableOf(t.object) == focused) return &t;
    return nullptr;
}

// Screen directions, with y downwards: (0, 1) moves down. Without a reachable focus it takes the
// widget nearest the remembered point, whatever the direction; a zero direction never moves an
// existing focus.
void UiDrawer::MoveFocus(Vec2 direction) {
    const bool wasShown = focusShown_;
    focusShown_ = true;
    if (focusables_.empty()) return;
    const Target* from = FocusTarget();
    // The first step shows the ring where the focus is, without moving it.
    if (from && (!wasShown || (direction.x == 0.0f && direction.y == 0.0f))) return;
    if (!from) {
        // A negative x means that no place is remembered, so the middle of the window serves
        // instead.
        const Vec2 origin = focusPoint_.x >= 0.0f ? focusPoint_ : screenSize_ * 0.5f;
        const Target* nearest = &focusables_.front();
        for (const Target& t : focusables_)
            if (DistanceSquared(t.rect.Center(), origin) < DistanceSquared(nearest->rect.Center(), origin))
                nearest = &t;
        focused_ = Handle<Selectable>(SelectableOf(nearest->object));
        focusPoint_ = nearest->rect.Center();
        return;
    }
    // The nearest widget ahead, with those off to the side counting as farther.
    const Vec2 start = from->rect.Center();
    const Target* best = nullptr;
    float bestScore = 0.0f;
    for (const Target& t : focusables_) {
        if (&t == from) continue;
        const Vec2 d = t.rect.Center() - start;
        const float ahead = d.x * direction.x + d.y * direction.y;
        // Ahead means past the widget's own edge: one beside it in a column is not to its right.
        const float halfFrom = std::abs(direction.x) * from->rect.width * 0.5f +
                               std::abs(direction.y) * from->rect.height * 0.5f;
        const float halfTo =
            std::abs(direction.x) * t.rect.width * 0.5f + std::abs(direction.y) * t.rect.height * 0.5f;
        // The near edge must lie past the widget's own far edge, less a quarter of the smaller
        // half. Two widgets 100 wide need centres at least 87.5 apart to count as side by side;
        // one straight below is 0 ahead and is skipped for a move to the right.
        if (ahead - halfTo < halfFrom - 0.25f * std::min(halfFrom, halfTo)) continue;
        // The cross product gives the distance off the line of travel.
        const float aside = std::abs(d.x * direction.y - d.y * direction.x);
        // A widget 200 straight ahead scores 200 and beats one 100 ahead but 60 to the side, which
        // scores 220.
        const float score = ahead + 2.0f * aside;
        if (!best || score < bestScore) {
            best = &t;
            bestScore = score;
        }
    }
    if (!best) return;  // the edge: the focus stays
    focused_ = Handle<Selectable>(SelectableOf(best->object));
    focusPoint_ = best->rect.Center();
}

// Returns true only when a press was queued. If the focused widget is gone or covered, the call
// finds a new focus instead of pressing.
bool UiDrawer::PressFocus(Runtime& runtime) {
    Selectable* focused = focusShown_ ? focused_.TryGet() : nullptr;
    if (!focused || !FocusTarget()) {
        MoveFocus(Vec2(0.0f));  // a press with no ring shows it first
        return false;
    }
    PressLater(runtime, *focused);
    return true;
}

// Returns false, with nothing queued, when the ring is hidden or the focus is not on a slider.
bool UiDrawer::NudgeFocus(Runtime& runtime, float steps) {
    auto* slider = dynamic_cast<Slider*>(focusShown_ ? focused_.TryGet() : nullptr);
    if (!slider) return false;
    Handle<Selectable> target(slider);
    runtime.Posts().Post([target, steps] {
        // One step is a tenth of the range: on a slider from 0 to 50 it adds 5. The value is read
        // when the job runs, so several nudges posted in one frame add up.
        if (auto* s = dynamic_cast<Slider*>(target.TryGet()); s && s->CanBePressed())
            s->SetValue(s->Value() + (s->maxValue - s->minValue) * 0.1f * steps);
    });
    return true;
}

void UiDrawer::DrawFocusRing(ImDrawList& list) const {
    const Target* target = focusShown_ ? FocusTarget() : nullptr;
    if (!target) return;
    const ScreenRect& r = target->rect;
    const float gap = std::max(3.0f, 4.0f * target->scale);
    const float thickness = std::max(3.0f, 5.0f * target->scale);
    const float rounding = std::min(12.0f * target->scale, std::min(r.width, r.height) * 0.3f);
    // A dark edge outside the ring keeps it seen on a light panel as on the sky.
    const float outer = gap + thickness * 0.5f + 1.0f;
    // Corners further out need a larger radius to stay parallel to the ring's, hence the added
    // outer - gap.
    list.AddRect(ImVec2(r.x - outer, r.y - outer), ImVec2(r.x + r.width + outer, r.y + r.height + outer),
                 IM_COL32(0, 0, 0, 160), rounding + outer - gap, 0, 2.0f);
    list.AddRect(ImVec2(r.x - gap, r.y - gap), ImVec2(r.x + r.width + gap, r.y + r.height + gap), kFocusRing,
                 rounding, 0, thickness);
}

// Called on the press and on each move while held; it does nothing unless the pressed widget is a
// slider or scrollbar.
void UiDrawer::DragTo(Runtime& runtime, const Vec2& point) {
    Selectable* s = pressed_.TryGet();
    if (!s || (!dynamic_cast<Slider*>(s) && !dynamic_cast<Scrollbar*>(s))) return;
    // The rect is the one last drawn, the same the player sees under the pointer.
    const std::optional<ScreenRect> rect = DrawnRect(s->gameObject());
    if (!rect || rect->width <= 0.0f || rect->height <= 0.0f) return;
    // The same test for an upright bar as in the scrollbar's drawing, with 1 at the top: in a rect
    // from 100 to 300, a pointer at 150 gives 0.75.
    const bool vertical = rect->height > rect->width;
    const float f = vertical ? std::clamp(1.0f - (point.y - rect->y) / rect->height, 0.0f, 1.0f)
                             : std::clamp((point.x - rect->x) / rect->width, 0.0f, 1.0f);
    Handle<Selectable> target(s);
    // The fraction is fixed now, but the slider's ends are read and the widget checked again when
    // the job runs.
    runtime.Posts().Post([target, f] {
        Selectable* at = target.TryGet();
        if (auto* slider = dynamic_cast<Slider*>(at)) {
            if (slider->CanBePressed())
                slider->SetValue(slider->minValue + (slider->maxValue - slider->minValue) * f);
        } else if (auto* scrollbar = dynamic_cast<Scrollbar*>(at)) {
            if (scrollbar->CanBePressed()) scrollbar->SetValue(f);
        }
    });
}

}  // namespace ws::front
