// The desktop's mouse and keys press the combat buttons' operations, and a tapped
// fire button lets go again.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Time.h"
#include "game/missions/FireButtonTap.h"
#include "game/missions/MissionFixture.h"

namespace ws::game {
namespace {

// Feeds key and mouse events to a running mission and checks the controller's flags and the counts
// in the store. Press holds a key for one frame and releases it for another, so that the next
// press of the same key is a new one. The fire tests step frames by hand instead, because there
// the length of the hold is what matters.
class CombatKeysTest : public testing::MissionFixture {
  protected:
    void Press(const std::string& key) {
        runtime.Input().FeedKeyDown(key);
        Frames(1);
        runtime.Input().FeedKeyUp(key);
        Frames(1);
    }
};

TEST_F(CombatKeysTest, KeysRaiseTheFlagsTheButtonsRaise) {
    struct Case {
        const char* key;
        bool GameController::*flag;
    };
    const Case cases[] = {{"R", &GameController::reload},
                          {"C", &GameController::crouch},
                          {"Q", &GameController::next},
                          {"V", &GameController::view}};
    StartMission(2);
    for (const Case& c : cases) {
        // The flag is cleared first, so that only this key press can raise it.
        control().*c.flag = false;
        Press(c.key);
        EXPECT_TRUE(control().*c.flag) << c.key;
    }
    // Crouching by key hides what the crouch button hides.
    EXPECT_FALSE(Shown("reloader"));
}

TEST_F(CombatKeysTest, GrenadeAndHealthKeysSpendThroughTheButtonsCountAndCoolDown) {
    store().SetInt("gernade", 3);
    store().SetInt("health", 3);
    StartMission(2);
    Press("G");
    // The second G falls within the grenades' cool-down and spends nothing: 3 goes to 2, not to 1.
    // H works straight afterwards because health cools down by itself.
    Press("G");
    Press("H");
    EXPECT_EQ(store().GetInt("gernade", 0), 2);
    EXPECT_EQ(store().GetInt("health", 0), 2);
    EXPECT_TRUE(control().gernade);
    EXPECT_TRUE(control().healthInc);
}

TEST_F(CombatKeysTest, TheMouseButtonHoldsFireAndAFrozenGameTakesNoKeys) {
    StartMission(2);
    runtime.Input().FeedMouseButton(0, true);
    Frames(30);
    EXPECT_TRUE(control().fire) << "held past the tap's moment";
    runtime.Input().FeedMouseButton(0, false);
    Frames(1);
    EXPECT_FALSE(control().fire);

    // Frozen, the combat keys wait.
    control().OnPause();
    // Clearing the flag after the pause means that a raised flag could only come from the key
    // pressed while frozen.
    control().reload = false;
    Press("R");
    EXPECT_FALSE(control().reload);
    control().OnPauseResume();
    Press("R");
    EXPECT_TRUE(control().reload);
}

TEST_F(CombatKeysTest, ATappedFireButtonLetsGoAfterAShortBurst) {
    StartMission(2);
    control().OnFire();
    // The check comes two frames before the hold runs out, and three more frames then pass its end
    // by one. The margin absorbs the rounding of seconds to frames.
    Frames(static_cast<int>(FireButtonTap::kHoldSeconds * 60.0f) - 2);
    EXPECT_TRUE(control().fire);
    Frames(3);
    EXPECT_FALSE(control().fire);
}

}  // namespace
}  // namespace ws::game
