/*
 * Turns rows of card data into widgets. BuildCard makes the card's own node, or uses the parent in
 * its place, then runs each part through BuildCardPart and keeps the results in the row's order.
 * Callers fetch parts by that index, so reordering a row changes what they get.
 */
#include "scenes/WeaponCards.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace ws::scenes {

namespace {
constexpr Color kLockColor{0.85f, 0.3f, 0.25f, 1.0f};
}  // namespace

// An index past the last part throws. Only the part's own object is searched, which suits a Label;
// the text of a Button or Badge sits on a child.
Handle<Text> BuiltCard::TextOf(std::size_t index) const {
    return Handle<Text>(parts.at(index)->GetComponent<Text>());
}

Handle<Image> BuiltCard::ImageOf(std::size_t index) const {
    return Handle<Image>(parts.at(index)->GetComponent<Image>());
}

GameObject& BuildCardPart(Runtime& runtime, GameObject& parent, const CardPart& part, Object& target) {
    GameObject* made = nullptr;
    switch (part.kind) {
        case CardPartKind::Label: {
            Text& label = ui::MakeText(runtime, parent, part.name, part.box, part.text, part.size);
            label.alignment = part.alignment;
            label.color = part.color;
            made = &label.gameObject();
            break;
        }
        case CardPartKind::Button:
            made = &ui::MakeButton(runtime, parent, part.name, part.box, part.text, target, part.operation)
                        .gameObject();
            break;
        case CardPartKind::Badge: {
            made = &ui::MakePanel(runtime, parent, part.name, part.box, part.color);
            made->GetComponent<Image>()->sprite = "panel";
            // The badge's text goes through this function again as a Label, which makes no further
            // parts, so the recursion ends there.
            CardPart label{CardPartKind::Label, "Text", ui::kFull, part.text};
            label.size = 16;
            label.alignment = TextAnchor::MiddleCenter;
            BuildCardPart(runtime, *made, label, target);
            break;
        }
        case CardPartKind::Lock:
            made = &ui::MakePanel(runtime, parent, part.name, part.box, kLockColor);
            made->GetComponent<Image>()->sprite = "lock";
            break;
        // Ignores the part's box and covers the whole parent.
        case CardPartKind::Highlight:
            made = &ui::MakePanel(runtime, parent, part.name, ui::kFull, part.color);
            break;
        case CardPartKind::Bar:
            made = &ui::MakeFillBar(runtime, parent, part.name, part.box, part.color).gameObject();
            break;
    }
    if (!part.shown) made->SetActive(false);
    return *made;
}

BuiltCard BuildCard(Runtime& runtime, GameObject& parent, const CardRow& row, Object& target) {
    BuiltCard built;
    // An empty name wins over the rest: the row's box, operation and colour go unused.
    if (row.name.empty()) {
        built.card = &parent;
    } else if (!row.operation.empty()) {
        Button& button = ui::MakeButton(runtime, parent, row.name, row.box, "", target, row.operation);
        // MakeButton paints its own colour, so the row's has to be written afterwards.
        button.GetComponent<Image>()->color = row.color;
        built.card = &button.gameObject();
    } else {
        built.card = &ui::MakePanel(runtime, parent, row.name, row.box, row.color);
    }
    for (const CardPart& part : row.parts)
        built.parts.push_back(&BuildCardPart(runtime, *built.card, part, target));
    return built;
}

}  // namespace ws::scenes
