#pragma once
// The weapon screens are lists of cards: a slot in the armoury's strips, a row of
// the store, a stat of the armoury's detail panel or of the upgrade screen. Each
// card is given as a row of data, its name, place and look and its parts in the
// order they are made, and one builder makes them all, so the screens say what
// they show rather than how each widget is put together.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ui.h"
#include "scenes/UiBuilder.h"

namespace ws {
class GameObject;
class Object;
class Runtime;
class Text;
}  // namespace ws

namespace ws::scenes {

enum class CardPartKind {
    Label,      // a text
    Button,     // a button calling `operation` on the card's target, `text` its label
    Badge,      // a rounded panel of `color` with `text` centred on it
    Lock,       // the lock picture
    Highlight,  // a panel of `color` over the whole card
    Bar,        // a horizontal fill bar of `color`
};

struct CardPart {
    CardPartKind kind = CardPartKind::Label;
    std::string name;
    ui::Box box = ui::kFull;
    std::string text;
    std::string operation;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool shown = true;
    int size = 20;
    TextAnchor alignment = TextAnchor::MiddleLeft;
};

struct CardRow {
    // Empty: the parts stand on the parent itself, with no node of their own.
    std::string name;
    ui::Box box = ui::kFull;
    // Non-empty: the whole card is a button calling it.
    std::string operation;
    Color color{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<CardPart> parts;
};

struct BuiltCard {
    GameObject* card = nullptr;
    // One per part of the row, in its order.
    std::vector<GameObject*> parts;

    Handle<GameObject> Part(std::size_t index) const { return Handle<GameObject>(*parts.at(index)); }
    Handle<Text> TextOf(std::size_t index) const;
    Handle<Image> ImageOf(std::size_t index) const;
};

// One part on a parent, as a card makes it.
GameObject& BuildCardPart(Runtime& runtime, GameObject& parent, const CardPart& part, Object& target);
BuiltCard BuildCard(Runtime& runtime, GameObject& parent, const CardRow& row, Object& target);

}  // namespace ws::scenes
