// The front-end names each key it feeds with a name the engine's input knows, and
// every name the input knows can come from some key, so a script can press
// exactly the keys a player can.
#include <SDL_keycode.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Input.h"
#include "front/KeyNames.h"

namespace ws::test {
namespace {

TEST(KeyNamesTest, TheFrontEndAndTheInputKnowTheSameKeys) {
    std::set<std::string> fed;
    auto name = [&](SDL_Keycode key) {
        const std::string text = front::KeyName(key);
        if (text.empty()) return;
        EXPECT_TRUE(IsKeyName(text)) << text;
        fed.insert(text);
    };
    for (SDL_Keycode key = 0; key < 128; ++key) name(key);
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
        name(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(scancode)));
    for (std::string_view known : KeyNames()) EXPECT_TRUE(fed.contains(std::string(known))) << known;
    EXPECT_FALSE(IsKeyName("maybe"));
    EXPECT_FALSE(IsKeyName(""));
}

}  // namespace
}  // namespace ws::test
