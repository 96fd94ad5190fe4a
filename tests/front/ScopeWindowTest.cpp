// The scope in the window, in a hunting level and in a mission: through the glass
// only the world shows, the reticle is the one aim mark and the shot goes through
// its middle, and the HUD that stays keeps clear of the glass.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FrontFixture.h"
#include "engine/ProgressStore.h"
#include "engine/Ui.h"
#include "front/Sprites.h"
#include "game/hunting/GameplayControl.h"
#include "kit/DamageReceiver.h"
#include "kit/HeadShotNotice.h"
#include "kit/MouseLook.h"
#include "kit/PlayerController.h"
#include "kit/Weapon.h"
#include "scenes/Scenes.h"

namespace ws::test {
namespace {

// The glass in window points, y down.
struct Glass {
    Vec2 centre{0.0f};
    float radius = 0.0f;
};

bool Meets(const front::ScreenRect& rect, const Glass& glass) {
    const float x = std::clamp(glass.centre.x, rect.x, rect.x + rect.width);
    const float y = std::clamp(glass.centre.y, rect.y, rect.y + rect.height);
    return std::hypot(x - glass.centre.x, y - glass.centre.y) < glass.radius;
}

bool Overlap(const front::ScreenRect& a, const front::ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Pixels near a colour's hue: for a marker lit so bright that it comes out flat.
struct Blob {
    int count = 0;
    Vec2 centre{0.0f};
};

// Within a circle of the window (y down), or the whole window when the radius is 0.
template <typename Test>
Blob Find(const Picture& picture, Test test, const Glass& within = {}) {
    Blob blob;
    double sx = 0.0, sy = 0.0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (within.radius > 0.0f && std::hypot(static_cast<float>(x) - within.centre.x,
                                                   static_cast<float>(y) - within.centre.y) > within.radius)
                continue;
            const unsigned char* p = picture.At(x, y);
            if (!test(p[0], p[1], p[2])) continue;
            ++blob.count;
            sx += x;
            sy += y;
        }
    if (blob.count > 0)
        blob.centre = Vec2(static_cast<float>(sx / blob.count), static_cast<float>(sy / blob.count));
    return blob;
}

bool Magenta(int r, int g, int b) {
    return r > 200 && b > 200 && g < 90;
}
// The reticle's red middle dot.
bool ReticleRed(int r, int g, int b) {
    return r > 170 && g < 70 && b < 70;
}

// The glass takes more of a narrower window: the HUD must keep clear of it there too.
// The last is the window the tests open.
struct Size {
    int width, height;
};
constexpr Size kWindowSizes[] = {{1024, 768}, {1280, 800}, {1920, 1080}, {1280, 720}};

class ScopeTest : public FrontTest {
  protected:
    void ExpectTheShotThroughTheMiddle(const std::string& shot);
    void Open(int scene, int level, bool timeMode = false) {
        scene_ = scene;
        level_ = level;
        timeMode_ = timeMode;
    }
    void LoadFirstScene() override {
        scenes::RegisterAllScenes(*runtime);
        runtime->Store().SetInt("LevelCount", level_);
        runtime->Store().SetInt("TimeMode", timeMode_ ? 1 : 0);
        // The weapon fires only when a test says so.
        runtime->Store().SetInt("Autofire", 0);
        runtime->LoadSceneNow(scene_);
    }
    // Frames until the level plays: "GET READY" gone, or the mission's start tapped.
    bool PlayUntilReady() {
        for (int frames = 0; frames < 900; ++frames) {
            Frames(1);
            if (scene_ == scenes::kMissionScene) {
                const GameObject* tap = TestSceneParts::Object("tapStart");
                if (tap && tap->activeInHierarchy()) {
                    Frames(1);
                    const auto rect = frontEnd->Ui().DrawnRect(*TestSceneParts::Object("TapToStartButton"));
                    if (!rect) return false;
                    ClickAt(rect->Center().x, rect->Center().y);
                    Frames(3);
                    return !tap->activeInHierarchy();
                }
                continue;
            }
            const GameObject* ready = TestSceneParts::Object("StartLoadingPanel");
            if (frames > 30 && ready && !ready->activeInHierarchy() && game::GameplayControl::instance &&
                game::GameplayControl::instance->allowUpdate)
                return true;
        }
        return false;
    }
    kit::PlayerController& Player() { return *kit::PlayerController::instance; }
    kit::MouseLook& Look() { return *Player().look; }
    kit::Weapon& Gun() { return *runtime->FindComponents<kit::Weapon>(true).front(); }
    void Scope(bool scoped) {
        Player().SetScoped(scoped);
        Frames(3);
    }
    Glass TheGlass() const {
        const front::WorldFrameInfo& world = frontEnd->LastWorld();
        const float w = static_cast<float>(frontEnd->Window().PointWidth());
        const float h = static_cast<float>(frontEnd->Window().PointHeight());
        const ViewportRect& r = world.scopeViewport;
        const float width = r.width * w, height = r.height * h;
        return {Vec2(r.x * w + width * 0.5f, (1.0f - r.y - r.height) * h + height * 0.5f),
                front::Sprites::ScopeRadius(width, height)};
    }
    bool Drawn(const char* name) const {
        const GameObject* object = TestSceneParts::Object(name);
        return object && object->activeInHierarchy() && frontEnd->Ui().DrawnRect(*object).has_value();
    }
    // Every widget that put something on screen last frame: a picture, a colour or words.
    struct Widget {
        std::string name;
        front::ScreenRect rect;
        const GameObject* object;
    };
    std::vector<Widget> ShownWidgets() const {
        std::vector<Widget> shown;
        for (const auto& object : runtime->Objects()) {
            if (!object->activeInHierarchy()) continue;
            const auto* image = object->GetComponent<Image>();
            const auto* text = object->GetComponent<Text>();
            const bool paints =
                (image && image->IsEnabled() && (!image->sprite.empty() || image->color.a > 0.02f)) ||
                (text && text->IsEnabled() && !text->text.empty() && text->color.a > 0.02f);
            if (!paints) continue;
            if (const auto rect = frontEnd->Ui().DrawnRect(*object))
                shown.push_back({object->name, *rect, object.get()});
        }
        return shown;
    }
    // What lies on the glass besides the world and the reticle: widgets, and the
    // range labels the front draws over the picture.
    std::string WidgetsOnTheGlass() const {
        const Glass glass = TheGlass();
        std::string names;
        for (const Widget& widget : ShownWidgets())
            if (Meets(widget.rect, glass)) names += widget.name + " ";
        for (const front::MiniMapDrawer::MarkerLabel& label : frontEnd->MiniMap().Labels())
            if (Meets(label.rect, glass)) names += "label " + label.text + " ";
        return names;
    }
    // A small ball lit from inside, on the weapon's aim ray: where the shot would land.
    GameObject& MarkTheAimRay(float distance) {
        const Ray ray = Gun().AimRay();
        GameObject& ball = runtime->CreateObject("AimRayMark");
        ball.transform.localPosition = ray.origin + ray.direction * distance;
        ball.transform.localScale = Vec3(0.25f);
        auto& mesh = ball.AddComponent<MeshRenderer>();
        mesh.mesh = "sphere";
        mesh.castShadows = false;
        mesh.material->color = Color{6.0f, 0.0f, 6.0f, 1.0f};
        return ball;
    }

    int scene_ = scenes::kHuntingScene;
    int level_ = 3;
    bool timeMode_ = false;
};

class HuntingScopeTest : public ScopeTest {
  protected:
    void LoadFirstScene() override {
        Open(scenes::kHuntingScene, 3);
        ScopeTest::LoadFirstScene();
    }
};

// The same level against the clock: its countdown is on the HUD too.
class TimeModeScopeTest : public ScopeTest {
  protected:
    void LoadFirstScene() override {
        Open(scenes::kHuntingScene, 3, true);
        ScopeTest::LoadFirstScene();
    }
};

// Level 7's alligator turns on a hunter who stands still.
class PredatorScopeTest : public ScopeTest {
  protected:
    void LoadFirstScene() override {
        Open(scenes::kHuntingScene, 7);
        ScopeTest::LoadFirstScene();
    }
};

class MissionScopeTest : public ScopeTest {
  protected:
    void LoadFirstScene() override {
        Open(scenes::kMissionScene, 3);
        runtime->Store().SetInt("gernade", 2);
        ScopeTest::LoadFirstScene();
    }
};

TEST_F(TimeModeScopeTest, ThroughTheScopeOnlyTheNeededWidgetsShowAndNoneOnTheGlass) {
    ASSERT_TRUE(PlayUntilReady());
    ASSERT_TRUE(Drawn("HintText"));  // the opening hint is up for its first seconds
    Scope(true);
    ASSERT_TRUE(frontEnd->LastWorld().scoped);
    Keep("scope-hunting");
    EXPECT_EQ(WidgetsOnTheGlass(), "");
    for (const char* kept : {"numberEnemies", "Timer", "BulletsLeftText", "PauseButton", "ScopeButton"})
        EXPECT_TRUE(Drawn(kept)) << kept;
    for (const char* gone : {"HintText", "Crosshair", "levelNoText", "minimap", "Joystick"})
        EXPECT_FALSE(Drawn(gone)) << gone;

    // On an animal, ON TARGET says so beside the glass, not over the animal.
    kit::DamageReceiver* deer = nullptr;
    for (kit::DamageReceiver* receiver : runtime->FindComponents<kit::DamageReceiver>())
        if (receiver->IsAlive()) deer = receiver;
    ASSERT_NE(deer, nullptr);
    for (int i = 0; i < 120 && !Drawn("TargetLockHint"); ++i) {
        const Vec2 at = Look().AnglesTowards(deer->transform().Position() + Vec3(0.0f, 1.0f, 0.0f));
        Look().SetAngles(at.x, at.y);
        Frames(1);
    }
    ASSERT_TRUE(Drawn("TargetLockHint"));
    Keep("scope-hunting-on-target");
    EXPECT_EQ(WidgetsOnTheGlass(), "");
    EXPECT_EQ(frontEnd->MiniMap().Labels().size(), 1u);  // its range, beside the glass

    for (const Size size : kWindowSizes) {
        SDL_SetWindowSize(frontEnd->Window().Sdl(), size.width, size.height);
        Frames(2);
        ASSERT_EQ(frontEnd->Window().PointWidth(), size.width);
        Keep("scope-hunting-" + std::to_string(size.width) + "x" + std::to_string(size.height));
        EXPECT_EQ(WidgetsOnTheGlass(), "") << size.width << "x" << size.height;
    }

    // With the scope down the open view's lines and hint are back.
    Scope(false);
    for (const char* back : {"HintText", "Crosshair", "levelNoText", "minimap", "Joystick"})
        EXPECT_TRUE(Drawn(back)) << back;
}

TEST_F(HuntingScopeTest, TheCursorHintKeepsOffTheGlass) {
    ASSERT_TRUE(PlayUntilReady());
    SDL_RaiseWindow(frontEnd->Window().Sdl());
    SDL_SetWindowInputFocus(frontEnd->Window().Sdl());
    Frames(2);
    if (!frontEnd->MouseCaptured()) GTEST_SKIP() << "the display gave the window no focus";
    // Tab frees the cursor and takes it back: the hint how to free it shows again.
    for (bool down : {true, false, true, false}) {
        SDL_Event key{};
        key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        key.key.keysym.sym = SDLK_TAB;
        key.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        key.key.windowID = SDL_GetWindowID(frontEnd->Window().Sdl());
        SDL_PushEvent(&key);
        Frames(2);
    }
    ASSERT_TRUE(frontEnd->MouseCaptured());
    // Its pale letters, low in the middle of the window, where the glass reaches too.
    const auto hintLetters = [](const Picture& p) {
        return p.CountNear(440, 540, 840, 600, 217, 220, 203, 12);
    };
    EXPECT_GT(hintLetters(Capture()), 50);
    Scope(true);
    EXPECT_EQ(hintLetters(Capture()), 0);
}

TEST_F(TimeModeScopeTest, TheCountdownIsNotCoveredFromItsFirstSeconds) {
    ASSERT_TRUE(PlayUntilReady());
    ASSERT_TRUE(Drawn("HintText"));
    const GameObject& timer = *TestSceneParts::Object("Timer");
    const front::ScreenRect at = *frontEnd->Ui().DrawnRect(timer);
    std::string covering;
    for (const Widget& widget : ShownWidgets())
        if (widget.object != &timer && Overlap(widget.rect, at)) covering += widget.name + " ";
    EXPECT_EQ(covering, "");
}

TEST_F(PredatorScopeTest, AChargeIsNamedBesideTheGlassWhileScoped) {
    ASSERT_TRUE(PlayUntilReady());
    for (int frames = 0; frames < 1800 && !Drawn("PredatorWarningBanner"); ++frames) Frames(1);
    ASSERT_TRUE(Drawn("PredatorWarningBanner"));
    Scope(true);
    Frames(2);
    Keep("scope-predator-warning");
    EXPECT_TRUE(Drawn("PredatorWarningBanner"));
    EXPECT_EQ(WidgetsOnTheGlass(), "");
}

TEST_F(MissionScopeTest, ThroughTheScopeTheReticleIsTheOneAimMarkAndNoWidgetIsOnTheGlass) {
    ASSERT_TRUE(PlayUntilReady());
    ASSERT_TRUE(Drawn("Crosshair"));
    ASSERT_TRUE(Drawn("gernader"));
    Scope(true);
    ASSERT_TRUE(frontEnd->LastWorld().scoped);
    Keep("scope-mission");
    EXPECT_FALSE(Drawn("Crosshair"));
    EXPECT_FALSE(Drawn("gernader"));
    EXPECT_EQ(WidgetsOnTheGlass(), "");
    // A head shot's notice stands beside the glass.
    kit::HeadShotNotice::Announce(*runtime);
    Frames(2);
    ASSERT_TRUE(Drawn("HeadShotText"));
    EXPECT_EQ(WidgetsOnTheGlass(), "");
    for (const char* kept : {"numberEnemies", "CountDownText", "BulletsLeftText", "PauseButton", "zoom",
                             "reloader", "HealthButton"})
        EXPECT_TRUE(Drawn(kept)) << kept;
    for (const Size size : kWindowSizes) {
        SDL_SetWindowSize(frontEnd->Window().Sdl(), size.width, size.height);
        Frames(2);
        ASSERT_EQ(frontEnd->Window().PointWidth(), size.width);
        Keep("scope-mission-" + std::to_string(size.width) + "x" + std::to_string(size.height));
        EXPECT_EQ(WidgetsOnTheGlass(), "") << size.width << "x" << size.height;
    }
    Scope(false);
    EXPECT_TRUE(Drawn("Crosshair"));
    EXPECT_TRUE(Drawn("gernader"));
}

// Where the weapon's ray goes, the one aim mark on screen is: the reticle's middle
// through the scope, the hip crosshair's without it.
void ExpectTheShotUnderTheAimMark(const Picture& scoped, const Glass& glass, const Picture& open,
                                  const Vec2& crosshair) {
    const Blob markScoped = Find(scoped, Magenta);
    const Blob reticle = Find(scoped, ReticleRed, glass);
    ASSERT_GT(markScoped.count, 30);
    ASSERT_GT(reticle.count, 3);
    EXPECT_NEAR(markScoped.centre.x, reticle.centre.x, 2.0f);
    EXPECT_NEAR(markScoped.centre.y, reticle.centre.y, 2.0f);
    const Blob markOpen = Find(open, Magenta);
    ASSERT_GT(markOpen.count, 3);
    EXPECT_NEAR(markOpen.centre.x, crosshair.x, 2.0f);
    EXPECT_NEAR(markOpen.centre.y, crosshair.y, 2.0f);
}

// A mark on the weapon's aim ray, 12 m out, seen open and then scoped: where the shot goes.
void ScopeTest::ExpectTheShotThroughTheMiddle(const std::string& shot) {
    ASSERT_TRUE(PlayUntilReady());
    Look().SetAngles(Look().Yaw(), -4.0f);  // at the sky: nothing but the mark on the ray
    Frames(2);
    GameObject& mark = MarkTheAimRay(12.0f);
    Frames(2);
    const front::ScreenRect crosshair = *frontEnd->Ui().DrawnRect(*TestSceneParts::Object("Crosshair"));
    const Picture open = Capture();
    Scope(true);
    mark.transform.localPosition = Gun().AimRay().origin + Gun().AimRay().direction * 12.0f;
    Frames(2);
    const Picture scoped = Capture();
    Keep(shot);
    EXPECT_FALSE(Drawn("Crosshair"));
    ExpectTheShotUnderTheAimMark(scoped, TheGlass(), open, crosshair.Center());
}

TEST_F(HuntingScopeTest, TheShotGoesThroughTheReticlesMiddle) {
    ExpectTheShotThroughTheMiddle("scope-hunting-aim");
}

TEST_F(MissionScopeTest, TheShotGoesThroughTheReticlesMiddle) {
    ExpectTheShotThroughTheMiddle("scope-mission-aim");
}

// Points from the reticle's middle to its first dot right of it, along a row just
// above the hair, where only the dots are dark; 0 when none shows.
float FirstDotRight(const Picture& picture, const Glass& glass) {
    const int cx = static_cast<int>(std::lround(glass.centre.x));
    const int row = static_cast<int>(std::lround(glass.centre.y)) - 2;
    int first = -1, last = -1;
    for (int x = cx + 5; x < cx + static_cast<int>(glass.radius * 0.33f); ++x) {
        const unsigned char* p = picture.At(x, row);
        const bool dark = p[0] + p[1] + p[2] < 150;
        if (dark && first < 0) first = x;
        if (dark) last = x;
        if (!dark && first >= 0) break;
    }
    return first < 0 ? 0.0f : 0.5f * static_cast<float>(first + last) - glass.centre.x;
}

void WheelNotch(SDL_Window* window) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = 1;
    event.wheel.preciseY = 1.0f;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    event.wheel.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&event);
}

TEST_F(HuntingScopeTest, TheWheelStepsTheGlassItsStepShowsBesideItAndTheDotsKeepTheirAngle) {
    ASSERT_TRUE(PlayUntilReady());
    Look().SetAngles(Look().Yaw(), -25.0f);  // the sky, where the reticle's dots stand out
    Scope(true);
    ASSERT_EQ(Player().ZoomStepCount(), 2);  // the level's rifle: 400 m
    struct Step {
        float fieldOfView;
        const char* shown;
    };
    for (const Step step : {Step{15.0f, "4x"}, Step{7.5f, "9x"}}) {
        SCOPED_TRACE(step.shown);
        if (step.fieldOfView < 15.0f) {
            WheelNotch(frontEnd->Window().Sdl());
            Frames(3);
        }
        EXPECT_FLOAT_EQ(Player().playerCamera->fieldOfView, step.fieldOfView);
        EXPECT_NEAR(Look().zoomScale,
                    std::tan(glm::radians(step.fieldOfView) * 0.5f) / std::tan(glm::radians(30.0f)), 1e-4f);
        ASSERT_TRUE(Drawn("ZoomStepText"));
        EXPECT_EQ(TestSceneParts::Object("ZoomStepText")->GetComponent<Text>()->text, step.shown);
        EXPECT_EQ(WidgetsOnTheGlass(), "");
        const Picture picture = Capture();
        Keep(std::string("scope-step-") + step.shown);
        // Half a degree from the middle, whatever the step: tan(0.25) / tan(fov / 2) of the half height.
        const Glass glass = TheGlass();
        const float halfHeight = frontEnd->LastWorld().scopeViewport.height *
                                 static_cast<float>(frontEnd->Window().PointHeight()) * 0.5f;
        const float expected =
            halfHeight * std::tan(glm::radians(0.5f)) / std::tan(glm::radians(step.fieldOfView) * 0.5f);
        EXPECT_NEAR(FirstDotRight(picture, glass), expected, 1.5f);
    }
    Scope(false);
    EXPECT_EQ(TestSceneParts::Object("ZoomStepText")->GetComponent<Text>()->text, "");
}

// The share of the glass that came out black: the world shows there, whatever the view.
double BlackOnTheGlass(const Picture& picture, const Glass& glass) {
    int total = 0, black = 0;
    const int cx = static_cast<int>(glass.centre.x), cy = static_cast<int>(glass.centre.y);
    const int r = static_cast<int>(glass.radius) - 8;
    for (int y = cy - r; y < cy + r; y += 3)
        for (int x = cx - r; x < cx + r; x += 3) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) >= r * r) continue;
            if (std::abs(x - cx) < 6 || std::abs(y - cy) < 6) continue;  // the reticle's hairs and posts
            ++total;
            if (picture.IsBlack(x, y, 12)) ++black;
        }
    return total > 0 ? static_cast<double>(black) / total : 1.0;
}

TEST_F(HuntingScopeTest, ScopedFramesAroundKillsShowTheFieldInEveryDirection) {
    ASSERT_TRUE(PlayUntilReady());
    std::string blackViews;
    auto look = [&](const std::string& what, int frames) {
        Frames(frames);
        const double black = BlackOnTheGlass(Capture(), TheGlass());
        if (black > 0.02) {
            blackViews += what + " (" + std::to_string(black) + ") ";
            Keep("scope-black-" + std::to_string(static_cast<int>(black * 1000.0)));
        }
    };
    // Round the stand through the scope: at the parked car long enough for the far
    // plane to come all the way in, then along it, where the field shows beyond.
    auto lookRound = [&] {
        const Vec3 car = TestSceneParts::Object("ParkedCar")->transform.Position();
        Look().SetAngles(Look().AnglesTowards(car + Vec3(0.0f, 1.0f, 0.0f)).x, 0.0f);
        look("at the parked car", 270);
        const float yaw = Look().Yaw();
        for (float beside = -20.0f; beside <= 20.0f; beside += 5.0f) {
            Look().SetAngles(yaw + beside, 0.0f);
            look(std::to_string(static_cast<int>(beside)) + " beside the car", 30);
        }
        for (float turn = 45.0f; turn < 360.0f; turn += 45.0f) {
            Look().SetAngles(yaw + turn, 0.0f);
            look("turned " + std::to_string(static_cast<int>(turn)) + " from the car", 30);
        }
    };
    // The nearest deer, shot through the scope; then the hunter looks round, scopes
    // out and in, and looks again.
    kit::DamageReceiver* nearest = nullptr;
    const Vec3 stand = Gun().AimRay().origin;
    for (kit::DamageReceiver* receiver : runtime->FindComponents<kit::DamageReceiver>())
        if (receiver->IsAlive() && (!nearest || glm::distance(receiver->transform().Position(), stand) <
                                                    glm::distance(nearest->transform().Position(), stand)))
            nearest = receiver;
    ASSERT_NE(nearest, nullptr);
    const Handle<kit::DamageReceiver> deer(*nearest);
    Scope(true);
    for (int shot = 0; shot < 10 && deer && deer->IsAlive(); ++shot) {
        const Vec2 at = Look().AnglesTowards(deer->transform().Position() + Vec3(0.0f, 0.9f, 0.0f));
        Look().SetAngles(at.x, at.y);
        Gun().Fire();
        Frames(40);
    }
    ASSERT_TRUE(!deer || !deer->IsAlive());
    ASSERT_TRUE(Drawn("KillNotice"));
    Keep("scope-hunting-kill");
    EXPECT_EQ(WidgetsOnTheGlass(), "");  // the kill's notice stands beside the glass
    // A pass of the far plane's rays (23 frames), then the frame.
    look("after the kill", 30);
    lookRound();
    Scope(false);
    Frames(10);
    Scope(true);
    look("scoped again", 30);
    EXPECT_EQ(blackViews, "");
}

}  // namespace
}  // namespace ws::test
