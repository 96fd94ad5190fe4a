// Hints name the keys as they are bound.
#include <gtest/gtest.h>

#include "engine/InputActions.h"
#include "game/presentation/BoundKeysText.h"

namespace ws::game {
namespace {

// Fills hint patterns through BoundKeysText::Fill and compares the whole result, with Reload
// rebound to T so that a default key cannot pass for a lookup. A known name in braces becomes its
// key; an unknown name or an unclosed brace comes back untouched.
TEST(BoundKeysText, NamesEachActionsKeyAndLeavesTheRest) {
    InputBindings bindings;
    bindings.Bind(InputAction::Reload, "T");
    struct Case {
        const char* pattern;
        const char* filled;
    };
    const Case cases[] = {
        {"{Scope}: scope in    {Reload}: reload    {Pause}: pause",
         "Right mouse: scope in    T: reload    Esc: pause"},
        {"{WalkForward}{WalkLeft}{WalkBack}{WalkRight}: move", "WASD: move"},
        {"{Nothing} stays, {Reload", "{Nothing} stays, {Reload"},
        {"", ""},
        {"no keys", "no keys"},
    };
    for (const Case& c : cases) EXPECT_EQ(BoundKeysText::Fill(c.pattern, bindings), c.filled) << c.pattern;
}

}  // namespace
}  // namespace ws::game
