// The level start screen and the testers' level buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/world/GeneralScript.h"
#include "game/world/LevelTest.h"
#include "support/Stepping.h"

namespace ws::game {
namespace {

class GeneralScriptTest : public ::testing::Test {
  protected:
    GameObject& Inactive(GameObject& root, const std::string& name) {
        GameObject& object = runtime.CreateObject(name, &root);
        object.SetActive(false);
        return object;
    }
    GameObject& Active(GameObject& root, const std::string& name) {
        return runtime.CreateObject(name, &root);
    }

    GeneralScript& Script() {
        runtime.Instantiate([&](GameObject& root) {
            root.name = "Level";
            script = &root.AddComponent<GeneralScript>();
            // The order of the list matters: element 0 is the environment that the first level
            // shows.
            script->envs = {Handle<GameObject>(Inactive(root, "env1")),
                            Handle<GameObject>(Inactive(root, "env2"))};
            script->playerMain = {Handle<GameObject>(Inactive(root, "player"))};
            script->gamePlayStart = {Handle<GameObject>(Inactive(root, "levelStart"))};
            // The start canvas, its camera and the objective begin active while the play objects
            // begin hidden, so a hand-over shows up as a change on both sides.
            script->canvasStart = &Active(root, "canvasStart");
            script->gameplayCanvas = &Inactive(root, "gameplayCanvas");
            script->canvasCam = &Active(root, "canvasCam");
            script->objective = &Active(root, "objective").AddComponent<Text>();
            // A text that the script does not write itself, so finding it unchanged proves that
            // the objective was left alone.
            script->objective->text = "as built";
        });
        return *script;
    }
    // Looks at the object's own flag, not at its parents. A name that is not found reads as not
    // shown, so a mistyped name would satisfy an EXPECT_FALSE.
    bool Shown(const std::string& name) const {
        const GameObject* object = runtime.FindIncludingInactive(name);
        return object && object->activeSelf();
    }

    Runtime runtime;
    GeneralScript* script = nullptr;
};

struct StartCase {
    const char* name;
    int level;  // -1: "LevelCount" never stored
    bool firstLevel;
};

class FirstFrame : public GeneralScriptTest, public ::testing::WithParamInterface<StartCase> {};

// The first frame acts on a stored level of exactly 1. Level 0, level 2 and a missing key all
// leave the objects as they were built, and in each case the player waits for the start click.
TEST_P(FirstFrame, OnlyTheFirstLevelShowsItsStartObjectEnvironmentAndObjective) {
    const StartCase& c = GetParam();
    // The level has to be in the store before the first frame, which is when the script reads it.
    if (c.level >= 0) runtime.Store().SetInt("LevelCount", c.level);
    Script();
    test::StepFrames(runtime, 1);
    EXPECT_EQ(Shown("levelStart"), c.firstLevel);
    EXPECT_EQ(Shown("env1"), c.firstLevel);
    EXPECT_EQ(script->objective->text, c.firstLevel ? "Kill 1 Deer" : "as built");
    EXPECT_FALSE(Shown("env2"));
    EXPECT_FALSE(Shown("player"));
    EXPECT_TRUE(Shown("canvasStart"));
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstFrame,
                         ::testing::Values(StartCase{"Level1", 1, true}, StartCase{"Level2", 2, false},
                                           StartCase{"Level0", 0, false}, StartCase{"Missing", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeneralScriptTest, StartClickHandsOverToPlayAndRunsTime) {
    runtime.Store().SetInt("LevelCount", 1);
    Script();
    test::StepFrames(runtime, 1);
    runtime.Clock().timeScale = 0.0;
    // The first frame has already shown env1. Hiding it here means that only the click can bring
    // it back.
    runtime.FindIncludingInactive("env1")->SetActive(false);
    // Invoked by operation name, so the check also covers the name being registered.
    EXPECT_TRUE(script->GetOperations().Invoke("OnStartClick"));
    EXPECT_TRUE(Shown("player"));
    EXPECT_DOUBLE_EQ(runtime.Clock().timeScale, 1.0);
    EXPECT_TRUE(Shown("gameplayCanvas"));
    EXPECT_FALSE(Shown("canvasStart"));
    EXPECT_FALSE(Shown("canvasCam"));
    EXPECT_TRUE(Shown("env1"));  // StartGame again
}

// The click hands over to the player on a later level too, but the first level's setup stays tied
// to level 1.
TEST_F(GeneralScriptTest, StartClickOnALaterLevelLeavesTheFirstEnvironment) {
    runtime.Store().SetInt("LevelCount", 3);
    Script();
    test::StepFrames(runtime, 1);
    script->OnStartClick();
    EXPECT_TRUE(Shown("player"));
    EXPECT_FALSE(Shown("env1"));
}

TEST_F(GeneralScriptTest, AnEmptyListIsNamedInTheLogAndEndsTheStep) {
    LogCapture log;
    runtime.Store().SetInt("LevelCount", 1);
    Script();
    // The list is emptied after the build and before the first frame, so the script meets it when
    // it starts.
    script->envs.clear();
    test::StepFrames(runtime, 1);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "GeneralScript.envs has no element 0"));
    // The missing environment ends just that step; the objective is still written.
    EXPECT_EQ(script->objective->text, "Kill 1 Deer");
    script->playerMain.clear();
    // The message counts as taken although the operation stops at the empty player list. Hiding
    // the start canvas comes after that point, so the canvas stays up.
    EXPECT_TRUE(runtime.FindIncludingInactive("Level")->SendMessage("OnStartClick"));
    EXPECT_TRUE(log.Contains("GeneralScript.playerMain has no element 0"));
    EXPECT_TRUE(Shown("canvasStart"));  // nothing after the failed step ran
}

class LevelButtons : public ::testing::TestWithParam<int> {};

TEST_P(LevelButtons, StoreTheLevelAndLoadTheMainMenu) {
    const int level = GetParam();
    Runtime runtime;
    // A scene has to be registered under index 1, so that the load asked for by the button has
    // something to build.
    runtime.RegisterScene(1, [](Runtime& r) { r.CreateObject("MainMenu"); });
    // 17 is none of the tested levels, so the value read back can only come from the button.
    runtime.Store().SetInt("LevelCount", 17);
    GameObject& buttons = runtime.Instantiate([&](GameObject& root) { root.AddComponent<LevelTest>(); });
    test::StepFrames(runtime, 1);
    EXPECT_TRUE(buttons.SendMessage("Level" + std::to_string(level)));
    EXPECT_EQ(runtime.Store().GetInt("LevelCount", 0), level);
    // The operation just requests the load. The scene changes in the next frame, which is why the
    // active index is checked after another step.
    EXPECT_EQ(runtime.PendingSceneLoad(), std::optional<int>(1));
    test::StepFrames(runtime, 1);
    EXPECT_EQ(runtime.ActiveSceneIndex(), 1);
    EXPECT_NE(runtime.Find("MainMenu"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(OneToFour, LevelButtons, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace ws::game
