// Tweens and delayed calls.
#include "EngineFixture.h"
#include "engine/Tween.h"
#include "engine/Ui.h"

namespace ws::test {
namespace {

// Drives tweens, delayed calls, sequences and named invocations by stepping frames, then checks
// the values they wrote and how often their callbacks ran. The expected numbers follow from 60
// frames a second and from one frame that passes before something made outside a frame starts
// counting. Some tests stop the scaled clock, to tell scaled work from unscaled. The later ones
// end things early, by destroying an object, loading a scene or killing a tween, and expect what
// was tied to them to end without its callbacks.
TEST_F(EngineTest, AValueTweenEasesOutQuadByDefaultAndCompletesOnce) {
    float value = -1.0f;
    int completions = 0;
    runtime.Tweens().Value(0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).OnComplete([&] { ++completions; });
    Frames(1);  // a tween made outside a frame starts with the next one
    Frames(30);
    // Half way the curve gives 1 - 0.5 * 0.5 = 0.75 of the range. It climbs about 0.17 a frame
    // there, so the tolerance forgives one frame of drift.
    EXPECT_NEAR(value, 7.5f, 0.2f);  // out-quad at half time
    // Seventy frames run past the one-second end, so a second completion would show in the count.
    Frames(40);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(EngineTest, BackOutOvershootsBeforeSettling) {
    float peak = 0.0f, last = 0.0f;
    // The inner assignment keeps the newest value in last, while peak holds the highest one seen.
    runtime.Tweens()
        .Value(0.0f, 1.0f, 1.0f, [&](float v) { peak = std::max(peak, last = v); })
        .SetEase(Ease::OutBack);
    Frames(80);
    // A curve that only approaches its end from below could never pass 1, so this needs a real
    // overshoot.
    EXPECT_GT(peak, 1.05f);
    EXPECT_FLOAT_EQ(last, 1.0f);
}

struct DelayCase {
    const char* name;
    bool unscaled;
    double timeScale;
    bool fires;
};

class DelayedCallTest : public EngineTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedCallTest, FiresOnItsOwnClock) {
    const DelayCase& c = GetParam();
    // The scale is set before the call is made, so the whole delay runs under it.
    runtime.Clock().timeScale = c.timeScale;
    int calls = 0;
    runtime.Tweens().DelayedCall(
        3.5f, [&] { ++calls; }, c.unscaled);
    // The limit of 400 frames is about 6.7 s, well past the delay, so a call that has not come by
    // then counts as never firing.
    const int frames = FramesUntil(400, [&] { return calls > 0; });
    if (c.fires) {
        // 3.5 s at 60 frames a second is 210 frames, and the starting frame makes 211.
        EXPECT_NEAR(frames, 211, 1);  // 3.5 s after the frame it was made in
    } else {
        EXPECT_EQ(frames, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, DelayedCallTest,
                         ::testing::Values(DelayCase{"scaled", false, 1.0, true},
                                           DelayCase{"scaledWhilePaused", false, 0.0, false},
                                           DelayCase{"realWhilePaused", true, 0.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, SequencesAppendAndJoin) {
    GameObject& a = runtime.CreateObject("A");
    GameObject& b = runtime.CreateObject("B");
    bool called = false;
    TweenSequence sequence = runtime.Tweens().NewSequence();
    // Append places a part after the end so far, and Join starts one together with the part
    // appended last. Here A moves to 1 during the first second while B finishes in half of it, A
    // moves on to 2 during the next second, and the callback runs at the end.
    sequence.Append(runtime.Tweens().LocalMove(a.transform, Vec3(1, 0, 0), 1.0f).SetEase(Ease::Linear))
        .Join(runtime.Tweens().LocalMove(b.transform, Vec3(0, 1, 0), 0.5f).SetEase(Ease::Linear))
        .Append(runtime.Tweens().LocalMove(a.transform, Vec3(2, 0, 0), 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { called = true; });
    Frames(31);  // half a second in
    EXPECT_NEAR(a.transform.localPosition.x, 0.5f, 0.03f);
    EXPECT_NEAR(b.transform.localPosition.y, 1.0f, 0.03f);
    Frames(60);
    // At 1.5 s the second move is half done. It gives 1.5 only if it starts from the place A has
    // reached; starting from the 0 that A had when the tween was made would give 1.
    EXPECT_NEAR(a.transform.localPosition.x, 1.5f, 0.03f);
    EXPECT_FALSE(called);
    // This brings the total to 131 frames, about 2.17 s, past the two-second end.
    Frames(40);
    EXPECT_FLOAT_EQ(a.transform.localPosition.x, 2.0f);
    EXPECT_TRUE(called);
}

TEST_F(EngineTest, FillAndAnchorTweensMoveWidgets) {
    GameObject& bar = runtime.CreateObject("Bar");
    auto& image = bar.AddComponent<Image>();
    auto& rect = bar.AddComponent<RectTransform>();
    image.fillAmount = 0.0f;
    runtime.Tweens().Fill(image, 1.0f, 0.5f);
    runtime.Tweens().AnchorPos(rect, Vec2(100, 50), 0.5f).SetUnscaled();
    // Both tweens are already made when the clock stops, but no frame has run yet, so the scaled
    // one has made no progress.
    runtime.Clock().timeScale = 0.0;
    // Forty frames are about 0.67 s, enough for a half-second tween whose clock runs.
    Frames(40);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.0f) << "scaled: waits while paused";
    EXPECT_EQ(rect.anchoredPosition, Vec2(100, 50)) << "unscaled: runs on";
    runtime.Clock().timeScale = 1.0;
    // The waiting tween gets its full duration now, since the paused frames did not count towards
    // it.
    Frames(40);
    EXPECT_FLOAT_EQ(image.fillAmount, 1.0f);
}

TEST_F(EngineTest, InvokeCallsANamedOperationAfterADelayAndWarnsForAnUnknownName) {
    struct Target : Component {
        int fired = 0;
        // Binding ties the text name to the method, which is how an invocation by name finds it.
        Target() { Bind("Fire", &Target::Fire); }
        void Fire() { ++fired; }
    };
    auto& target = runtime.CreateObject("T").AddComponent<Target>();
    runtime.Invoke(target, "Fire", 1.0);
    runtime.Invoke(target, "Missing", 0.5);
    // Seventy frames are about 1.17 s, so both delays are over before the checks.
    Frames(70);
    EXPECT_EQ(target.fired, 1);
    EXPECT_TRUE(
        log.ContainsAt(LogLevel::Warning, "Trying to Invoke method: Target.Missing couldn't be called."));
}

}  // namespace
}  // namespace ws::test

namespace ws::test {
namespace {

// Makes a delayed call and a tween from its first Update, counting what fires.
class MakesTweens : public Component {
  public:
    int* fired = nullptr;
    bool made = false;
    // Making them inside this callback is what ties them to the component's object; made by a test
    // body they would have no such tie.
    void Update() override {
        // Update comes again on later frames, and the flag keeps it to one pair.
        if (made) return;
        made = true;
        // The callbacks copy this pointer rather than capture the component, so they never reach
        // into a destroyed one. The counter it points to must outlive them.
        int* count = fired;
        Tweens().DelayedCall(0.5f, [count] { ++*count; });
        Tweens().Value(0.0f, 1.0f, 0.5f, [](float) {}).OnComplete([count] { ++*count; });
    }
};

TEST_F(EngineTest, TweensAndDelayedCallsMadeByAComponentEndWithItsObject) {
    int fired = 0;
    auto& maker = runtime.CreateObject("Maker").AddComponent<MakesTweens>();
    // Must be set before the first frame, because the first Update copies the pointer into the
    // callbacks.
    maker.fired = &fired;
    // Three frames let Update run but cover only 0.05 s, far short of the half-second delays.
    Frames(3);
    ASSERT_TRUE(maker.made);
    runtime.Destroy(maker.gameObject());
    Frames(60);
    EXPECT_EQ(fired, 0);
    // The count shows that the tweens were removed, not merely kept from calling back.
    EXPECT_EQ(runtime.Tweens().ActiveCount(), 0u);
}

struct LoadCase {
    const char* name;
    bool madeByComponent;  // else made by the test, outside any callback
    bool makerSurvives;
    // Read only when the test itself makes the tweens; it ties the value tween alone, not the
    // delayed call.
    bool boundToSurvivor;
    bool fires;
};

class SceneLoadTweenTest : public EngineTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SceneLoadTweenTest, ASceneLoadEndsEveryTweenNotTiedToASurvivingObject) {
    const LoadCase& c = GetParam();
    // The new scene creates one object, and finding it later proves that the load really happened.
    runtime.RegisterScene(93, [](Runtime& rt) { rt.CreateObject("Fresh"); });
    GameObject& survivor = runtime.CreateObject("Survivor");
    runtime.DontDestroyOnLoad(survivor);
    GameObject& makerObject = runtime.CreateObject("Maker");
    if (c.makerSurvives) runtime.DontDestroyOnLoad(makerObject);
    int fired = 0;
    if (c.madeByComponent) {
        auto& maker = makerObject.AddComponent<MakesTweens>();
        maker.fired = &fired;
        // One frame lets the maker's Update create its pair before the scene changes.
        Frames(1);
    } else {
        runtime.Tweens().DelayedCall(0.5f, [&] { ++fired; });
        Tween tween = runtime.Tweens().Value(0.0f, 1.0f, 0.5f, [](float) {}).OnComplete([&] { ++fired; });
        if (c.boundToSurvivor) tween.BindTo(survivor);
        Frames(1);
    }
    runtime.LoadScene(93);
    Frames(60);
    ASSERT_NE(runtime.Find("Fresh"), nullptr);
    // A surviving maker keeps both of its callbacks, giving 2. Binding to the survivor saves only
    // the value tween, since the untied delayed call ends with the load, giving 1.
    EXPECT_EQ(fired, c.fires ? (c.boundToSurvivor ? 1 : 2) : 0);
}

INSTANTIATE_TEST_SUITE_P(Ties, SceneLoadTweenTest,
                         ::testing::Values(LoadCase{"madeByASurvivor", true, true, false, true},
                                           LoadCase{"madeByTheOldScene", true, false, false, false},
                                           LoadCase{"madeByNoOne", false, false, false, false},
                                           LoadCase{"boundToASurvivor", false, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KillCase {
    const char* name;
    int victim;    // 0 the appended tween, 1 the joined one
    bool destroy;  // destroy the victim's object rather than kill the tween
};

class SequenceKillTest : public EngineTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(SequenceKillTest, APartEndedEarlyEndsItsSequenceWithoutCompletions) {
    const KillCase& c = GetParam();
    GameObject& a = runtime.CreateObject("A");
    GameObject& b = runtime.CreateObject("B");
    std::vector<std::string> completed;
    Tween parts[] = {
        runtime.Tweens().LocalMove(a.transform, Vec3(1, 0, 0), 1.0f).OnComplete([&] {
            completed.push_back("A");
        }),
        runtime.Tweens().LocalMove(b.transform, Vec3(1, 0, 0), 1.0f).OnComplete([&] {
            completed.push_back("B");
        }),
    };
    TweenSequence sequence = runtime.Tweens().NewSequence();
    sequence.Append(parts[0]).Join(parts[1]).OnComplete([&] { completed.push_back("sequence"); });
    // A third of a second in, both one-second moves are still under way.
    Frames(20);
    if (c.destroy)
        runtime.Destroy(c.victim == 0 ? a : b);
    else
        parts[c.victim].Kill();
    GameObject& other = c.victim == 0 ? b : a;
    // Gives the kill or destruction a frame to reach the whole sequence before the other object's
    // place is sampled.
    Frames(1);
    const float otherX = other.transform.localPosition.x;
    // Without the early end both moves would be finished by now, so an unchanged place means the
    // other move stopped too.
    Frames(80);
    EXPECT_EQ(completed, std::vector<std::string>{});
    EXPECT_FLOAT_EQ(other.transform.localPosition.x, otherX) << "the rest of the sequence ended too";
    EXPECT_FALSE(sequence.AsTween().IsActive());
    EXPECT_EQ(runtime.Tweens().ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Parts, SequenceKillTest,
                         ::testing::Values(KillCase{"killAppended", 0, false},
                                           KillCase{"killJoined", 1, false},
                                           KillCase{"destroyAppended", 0, true},
                                           KillCase{"destroyJoined", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws::test
