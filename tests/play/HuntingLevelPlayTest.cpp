#include <gtest/gtest.h>

#include "engine/Time.h"
#include "kit/Autoplay.h"
#include "play/HuntingPlayFixture.h"

namespace ws::play {
namespace {

class HuntingLevelPlay : public HuntingPlay {};

TEST_F(HuntingLevelPlay, AutoplayClearsLevelOneAndTheWinPanelPaysAndMarksIt) {
    kit::SetAutoplay(true);
    StartLevel(1);
    ASSERT_TRUE(RunUntil(120.0, [&] { return store().GetInt("Fail", 0) == 3; })) << TextNamed("numberEnemies").text;
    EXPECT_EQ(TextNamed("numberEnemies").text, "Kill 0 Animals ");
    EXPECT_EQ(store().GetInt("gold", 0), 200);  // paid at the clear, before the panel
    EXPECT_EQ(store().GetInt("level1", 0), 0);  // marked only when the panel shows
    ASSERT_TRUE(RunUntil(4.0, [&] { return Shown("winPanel"); }));
    EXPECT_EQ(store().GetInt("gold", 0), 200);
    EXPECT_EQ(store().GetInt("level1", 0), 1);
    EXPECT_TRUE(log.Contains("CASE A Level Number: 1"));
    EXPECT_TRUE(log.Contains("Level1Clear CALLED"));
}

}  // namespace
}  // namespace ws::play
