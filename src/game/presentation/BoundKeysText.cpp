/*
 * Fills a hint pattern with the labels of the bound keys and rewrites the line when the bindings'
 * version changes.
 */
#include "game/presentation/BoundKeysText.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace ws::game {

std::string BoundKeysText::Fill(const std::string& pattern, const InputBindings& bindings) {
    std::string filled;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        // A missing opening brace makes `close` npos too, so one test ends the loop for both cases
        // and the tail is kept as written.
        const std::size_t close = open == std::string::npos ? open : pattern.find('}', open);
        if (close == std::string::npos) break;
        filled += pattern.substr(at, open - at);
        const std::optional<InputAction> action =
            InputActionNamed(pattern.substr(open + 1, close - open - 1));
        // An unknown name goes back in with its braces.
        filled += action ? BindingLabel(bindings.Of(*action)) : pattern.substr(open, close - open + 1);
        at = close + 1;
    }
    return filled + pattern.substr(std::min(at, pattern.size()));
}

void BoundKeysText::LateUpdate() {
    const InputBindings& bindings = gameObject().GetRuntime().Input().Bindings();
    // shownVersion_ starts at 0, so shown_ forces the first fill whatever the version.
    if (shown_ && bindings.Version() == shownVersion_) return;
    Text* line = text.TryGet();
    if (!line) return;
    line->text = Fill(pattern, bindings);
    shownVersion_ = bindings.Version();
    shown_ = true;
}

}  // namespace ws::game
