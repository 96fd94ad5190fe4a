// The time mode's hint: shown until classic level 1 is done, with a log line saying which.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/menus/ModeHandler.h"
#include "support/Stepping.h"

namespace ws::game {
namespace {

// Each case builds a runtime with a stored level 1 flag and a root holding the handler and its
// hint, then steps one frame and checks the hint together with the log.
TEST(ModeHandler, ShowsTheHintUntilLevelOneIsDoneAndLogsWhich) {
    struct Case {
        int levelOneDone;
        bool hintShown;
        const char* line;
    };
    const Case cases[] = {{0, true, "mode2"}, {1, false, "mode1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture log;
        Runtime runtime;
        runtime.Store().SetInt("level1", c.levelOneDone);
        GameObject* hint = nullptr;
        runtime.Instantiate([&](GameObject& root) {
            hint = &runtime.CreateObject("mode2", &root);
            // The hint starts in the opposite state, so the handler has to act in both cases.
            hint->SetActive(!c.hintShown);
            root.AddComponent<ModeHandler>().mode2 = Handle<GameObject>(*hint);
        });
        test::StepFrames(runtime, 1);
        EXPECT_EQ(hint->activeSelf(), c.hintShown);
        // An assertion, because the lines below index the first entry.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.line);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    }
}

}  // namespace
}  // namespace ws::game
