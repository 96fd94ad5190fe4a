// The binding layer between what the player presses and the actions game code asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/InputActions.h"

namespace ws {
namespace {

// One press of a binding as the front-end or a script feeds it.
void Press(InputState& input, const std::string& binding) {
    // Sorts by the prefix of the name: a mouse button, a wheel direction, or else a key under its
    // own name. Nothing is released here, so a pressed key or button stays held in this state
    // afterwards.
    if (binding.starts_with("Mouse")) {
        // The button number is the last character, so "Mouse2" gives '2' - '0' = 2; a number of
        // two digits would not work.
        input.FeedMouseButton(binding.back() - '0', true);
    } else if (binding.starts_with("Wheel")) {
        // The wheel has no button to hold. It is fed as an axis, and a Wheel name other than
        // "WheelUp" counts as one notch down.
        input.FeedAxis("Mouse ScrollWheel", binding == "WheelUp" ? 1.0f : -1.0f);
    } else {
        input.FeedKeyDown(binding);
    }
    // Fed input is read by the queries after a frame begins, so the caller can ask for the action
    // as soon as this returns.
    input.BeginFrame();
}

struct RebindCase {
    InputAction action;
    std::string newBinding;
    std::string oldBinding;
};

class Rebinding : public ::testing::TestWithParam<RebindCase> {};

TEST_P(Rebinding, TheActionFollowsItsNewBindingAndLeavesTheOldOne) {
    const RebindCase& c = GetParam();
    InputState input;
    // Fatal on refusal, because with the default binding still in place the checks below would say
    // nothing about the new one.
    ASSERT_TRUE(input.Bindings().Bind(c.action, c.newBinding));
    Press(input, c.newBinding);
    EXPECT_TRUE(input.GetActionDown(c.action));
    EXPECT_TRUE(input.GetAction(c.action));
    // A second state is needed because the first one still holds the new binding down, which would
    // keep the action active whatever the old binding did.
    InputState before;  // the same press on the default bindings acts on the old one only
    before.Bindings().Bind(c.action, c.newBinding);
    Press(before, c.oldBinding);
    EXPECT_FALSE(before.GetActionDown(c.action));
}

// The pairs cross the kinds of input: key to key, mouse to key, key to mouse, wheel to key and key
// to wheel. Each old binding must be the action's default, or the second half of the test would
// press something unrelated.
INSTANTIATE_TEST_SUITE_P(Bindings, Rebinding,
                         ::testing::Values(RebindCase{InputAction::Reload, "T", "R"},
                                           RebindCase{InputAction::Fire, "F", "Mouse0"},
                                           RebindCase{InputAction::Crouch, "Mouse2", "C"},
                                           RebindCase{InputAction::ZoomIn, "Equals", "WheelUp"},
                                           RebindCase{InputAction::ZoomStep, "WheelDown", "Z"}));

TEST(InputBindings, TheDefaultsAreTheKeysTheGameAlwaysHad) {
    const InputBindings bindings;
    EXPECT_EQ(bindings.Of(InputAction::Fire), "Mouse0");
    EXPECT_EQ(bindings.Of(InputAction::Scope), "Mouse1");
    EXPECT_EQ(bindings.Of(InputAction::Reload), "R");
    EXPECT_EQ(bindings.Of(InputAction::Run), "LeftShift");
    EXPECT_EQ(bindings.Of(InputAction::SteadyBreath), "LeftShift");
    EXPECT_EQ(bindings.Of(InputAction::Car), "E");
    EXPECT_EQ(bindings.Of(InputAction::PrimaryWeapon), "Alpha1");
    EXPECT_EQ(bindings.Of(InputAction::Pause), "Escape");
    EXPECT_EQ(bindings.Of(InputAction::FreeCursor), "Tab");
}

TEST(InputBindings, ANameThatIsNoKeyIsRefusedAndChangesNothing) {
    InputBindings bindings;
    // Names must match exactly: "r" fails on case, while "Alpha" and "Wheel" lack their digit or
    // direction. The binding is read back after each refusal, so a name that was refused but
    // stored anyway would show at once.
    for (const char* bad : {"", "r", "Alpha", "Mouse3", "Wheel", "Shift"}) {
        EXPECT_FALSE(bindings.Bind(InputAction::Reload, bad)) << bad;
        EXPECT_EQ(bindings.Of(InputAction::Reload), "R");
    }
}

TEST(InputBindings, ActionsOnOneKeyConflictExceptRunningAndHoldingTheBreath) {
    InputBindings bindings;
    // Run and SteadyBreath share LeftShift by default, yet neither is reported against the other.
    EXPECT_TRUE(bindings.ConflictsOf(InputAction::Run).empty());
    bindings.Bind(InputAction::Crouch, "R");
    EXPECT_EQ(bindings.ConflictsOf(InputAction::Reload), std::vector<InputAction>{InputAction::Crouch});
    EXPECT_EQ(bindings.ConflictsOf(InputAction::Crouch), std::vector<InputAction>{InputAction::Reload});
    // The exception covers that pair alone: a third action on LeftShift conflicts with both of
    // them. The vectors are compared whole, so the order of the result counts too.
    bindings.Bind(InputAction::Grenade, "LeftShift");
    EXPECT_EQ(bindings.ConflictsOf(InputAction::Grenade),
              (std::vector<InputAction>{InputAction::SteadyBreath, InputAction::Run}));
    bindings.Reset();
    for (const InputActionInfo& info : InputActions())
        EXPECT_TRUE(bindings.ConflictsOf(info.action).empty()) << info.name;
}

TEST(InputBindings, ACapturedKeyGoesToTheSettingsAndNeverReachesTheGame) {
    InputState input;
    // A capture takes one press and then ends. Escape would otherwise act as Pause, so the key has
    // to be withheld from the game in the same frame.
    input.BeginCapture();
    input.FeedKeyDown("Escape");
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown("Escape"));
    EXPECT_FALSE(input.Capturing());
    EXPECT_EQ(input.TakeCaptured(), "Escape");
    // Taking the captured name empties it, so a second call returns nothing.
    EXPECT_EQ(input.TakeCaptured(), std::nullopt);
    // The next key is the game's again.
    Press(input, "Escape");
    EXPECT_TRUE(input.GetActionDown(InputAction::Pause));

    for (const char* binding : {"Mouse1", "WheelDown"}) {
        input.BeginCapture();
        Press(input, binding);
        EXPECT_EQ(input.TakeCaptured(), binding);
        // Mouse1 is the default for Scope; the held state is checked, as a captured button must
        // not leave the action on.
        EXPECT_FALSE(input.GetAction(InputAction::Scope));
        EXPECT_FALSE(input.GetActionDown(InputAction::ZoomOut));
    }
}

TEST(InputBindings, ADeviceWithoutKeysHoldsActionsDirectly) {
    InputState input;
    input.FeedAction(InputAction::Run, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetActionDown(InputAction::Run));
    // A frame with no new feed: the down edge lasts one frame, while the action stays held until
    // false is fed.
    input.BeginFrame();
    EXPECT_FALSE(input.GetActionDown(InputAction::Run));
    EXPECT_TRUE(input.GetAction(InputAction::Run));
    input.FeedAction(InputAction::Run, false);
    input.BeginFrame();
    EXPECT_FALSE(input.GetAction(InputAction::Run));
}

TEST(InputBindings, HintsNameTheBindingAsThePlayerReadsIt) {
    EXPECT_EQ(BindingLabel("Mouse0"), "Left mouse");
    EXPECT_EQ(BindingLabel("LeftShift"), "Left Shift");
    EXPECT_EQ(BindingLabel("Alpha2"), "2");
    EXPECT_EQ(BindingLabel("T"), "T");
    EXPECT_EQ(BindingLabel("Escape"), "Esc");
}

}  // namespace
}  // namespace ws
