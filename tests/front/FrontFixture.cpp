/*
 * Gives the window tests a small scene to look at and the means to drive and inspect it. For each
 * test SetUp creates a runtime, opens a real window on it and calls LoadFirstScene, which a suite
 * can override to start elsewhere. Clicks and mouse moves are only put in SDL's event queue, so
 * they take effect when Frames next runs. Results are read back as a Picture, whose methods count
 * colours, or through the objects of the running scene, found by name.
 */
#include "FrontFixture.h"

#include <SDL.h>

#include <set>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "scenes/Scenes.h"

namespace ws::test {
namespace {

// The pose is local and is set while the object has no parent; a caller that wants it attached to
// something, like the rifle to the camera, parents it afterwards.
GameObject& Mesh(Runtime& rt, const char* name, const char* mesh, const Vec3& at, float yaw = 0.0f,
                 float scale = 1.0f) {
    GameObject& object = rt.CreateObject(name);
    object.transform.localPosition = at;
    object.transform.SetLocalEulerAngles(Vec3(0.0f, yaw, 0.0f));
    object.transform.localScale = Vec3(scale);
    object.AddComponent<MeshRenderer>().mesh = mesh;
    return object;
}

// Anchors are fractions of the parent, counted from its lower left corner. With equal anchors the
// size is the widget's own; with anchors from (0, 0) to (1, 1) it is added to the parent's. The
// text in the 460 x 90 panel has size (-20, -20) and so comes out 440 x 70.
RectTransform& Rect(GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                    Vec2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

void BuildScene(Runtime& rt) {
    GameObject& cameraObject = rt.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform.localPosition = Vec3(0.0f, 1.7f, 0.0f);
    cameraObject.transform.SetLocalEulerAngles(Vec3(5.0f, 0.0f, 0.0f));
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.farClipPlane = 400.0f;
    Mesh(rt, "Rifle", "rifle", Vec3(0.18f, -0.2f, 0.45f)).SetParent(&cameraObject, false);

    GameObject& sun = rt.CreateObject("Sun");
    sun.transform.SetLocalEulerAngles(Vec3(50.0f, 30.0f, 0.0f));
    sun.AddComponent<Light>();

    Mesh(rt, "Ground", "ground", Vec3(0.0f)).transform.localScale = Vec3(400.0f, 1.0f, 400.0f);
    const char* species[] = {"deer",  "zebra", "lion",         "elephant",
                             "rhino", "boar",  "hippopotamus", "alligator"};
    // The animals stand 4 apart from x -14 to 14, in depths of 22, 25 and 28 by turns. The deer,
    // at (-14, 0, 22), is the one a test moves the camera up to, so moving it here means moving
    // that camera too.
    for (int i = 0; i < 8; ++i) {
        const float x = -14.0f + 4.0f * static_cast<float>(i);
        GameObject& animal =
            Mesh(rt, species[i], species[i], Vec3(x, 0.0f, 22.0f + 3.0f * static_cast<float>(i % 3)),
                 90.0f + 20.0f * static_cast<float>(i));
        // Every second animal runs, beginning with the deer. The pose map ties each pose to an
        // animator parameter, so a test can fell an animal just by setting "Dead".
        animal.AddComponent<Animator>().SetBool("Run", i % 2 == 0);
        animal.AddComponent<PoseMap>()
            .Set(Pose::Run, {.parameter = "Run"})
            .Set(Pose::Dead, {.parameter = "Dead"});
    }
    for (int i = 0; i < 6; ++i) {
        // All six trees share one name, so a lookup by name cannot pick out a particular one.
        Mesh(rt, "Tree", i % 2 ? "tree" : "acacia",
             Vec3(-25.0f + 10.0f * static_cast<float>(i), 0.0f, 45.0f));
    }
    Mesh(rt, "Rock", "rock", Vec3(4.0f, 0.0f, 10.0f));
    Mesh(rt, "Grass", "grassPatch", Vec3(0.0f, 0.0f, 14.0f));

    GameObject& canvasObject = rt.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<CanvasScaler>().referenceResolution = Vec2(1280.0f, 720.0f);
    GameObject& panel = rt.CreateObject("KillPanel", &canvasObject);
    Rect(panel, {0, 1}, {0, 1}, {0, 1}, {30, -20}, {460, 90});
    panel.AddComponent<Image>().color = Color{0.05f, 0.05f, 0.08f, 0.85f};
    GameObject& text = rt.CreateObject("KillText", &panel);
    Rect(text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    auto& label = text.AddComponent<Text>();
    // The tag's colour is 255, 168, 0, the value the tests count to find the text on screen.
    label.text = "<color=#ffa800>KILLS 3/10</color>";
    label.fontSize = 40;
    label.alignment = TextAnchor::MiddleLeft;

    GameObject& counter = rt.CreateObject("Counter");
    auto& clicks = counter.AddComponent<ClickCounter>();
    GameObject& buttonObject = rt.CreateObject("NextButton", &canvasObject);
    Rect(buttonObject, {1, 0}, {1, 0}, {1, 0}, {-40, 40}, {240, 80});
    buttonObject.AddComponent<Image>().color = Color{0.2f, 0.6f, 0.25f, 1.0f};
    // The button calls the counter's method by name, so renaming "Clicked" means changing this
    // string as well. The counter sits outside the canvas and is never drawn.
    buttonObject.AddComponent<Button>().onClick.AddBinding(clicks, "Clicked");
    // A toggle and a slider down the left side.
    GameObject& toggleObject = rt.CreateObject("SoundToggle", &canvasObject);
    // Positions count up from the bottom of the canvas, but clicks count down from the top. The
    // toggle's 200 to 250 becomes 720 - 250 = 470 to 520 in a window 720 high.
    Rect(toggleObject, {0, 0}, {0, 0}, {0, 0}, {40, 200}, {200, 50});
    toggleObject.AddComponent<Toggle>();
    GameObject& sliderObject = rt.CreateObject("SensitivitySlider", &canvasObject);
    Rect(sliderObject, {0, 0}, {0, 0}, {0, 0}, {40, 120}, {400, 40});
    auto& slider = sliderObject.AddComponent<Slider>();
    slider.minValue = 0.0f;
    // With a range of 0 to 2, a click three quarters along the slider gives 1.5.
    slider.maxValue = 2.0f;

    GameObject& buttonText = rt.CreateObject("Label", &buttonObject);
    Rect(buttonText, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    buttonText.AddComponent<Text>().text = "NEXT";
}

}  // namespace

// The box is clipped to the picture and leaves out x1 and y1, so one that lies wholly outside
// counts 0. Each channel must be within the tolerance by itself: for 160 with a tolerance of 40,
// that is 120 to 200.
int Picture::CountNear(int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance) const {
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
            const unsigned char* p = At(x, y);
            if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                std::abs(p[2] - b) <= tolerance)
                ++count;
        }
    }
    return count;
}

int Picture::DistinctColours(int x0, int y0, int x1, int y1) const {
    std::set<int> colours;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
            const unsigned char* p = At(x, y);
            // The three bytes are packed into one number, so 255, 168, 0 becomes 0xffa800 and the
            // set keeps each exact colour once. Shades that differ by a single step count as
            // different.
            colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
        }
    }
    return static_cast<int>(colours.size());
}

Camera* TestSceneParts::MainCamera() {
    return Camera::Main();
}

// Inactive objects are found too, so a result that is not null does not mean the object is
// showing; callers check activeInHierarchy themselves.
GameObject* TestSceneParts::Object(const char* name) {
    return Runtime::Current().FindIncludingInactive(name);
}

void FrontTest::SetUp() {
    // After a skip GoogleTest still calls TearDown, which then finds both pointers empty;
    // resetting them does no harm.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    RuntimeOptions options;
    options.headless = false;
    runtime = std::make_unique<Runtime>(std::move(options));
    runtime->RegisterScene(kTestScene, BuildScene);
    frontEnd = std::make_unique<front::FrontEnd>(*runtime);
    front::WindowOptions window;
    // Without vsync the frames do not wait for the display, so tests that run hundreds of them
    // finish sooner.
    window.vsync = false;
    ASSERT_TRUE(frontEnd->Open(window, false));
    LoadFirstScene();
}

void FrontTest::LoadFirstScene() {
    runtime->LoadSceneNow(kTestScene);
}

void FrontTest::TearDown() {
    // The front end was built on a reference to the runtime, so it has to go first.
    frontEnd.reset();
    runtime.reset();
}

void FrontTest::Frames(int count) {
    // Every frame is told that 1/60 s has passed, however long it really took, so 60 frames are
    // one second of game time.
    for (int i = 0; i < count; ++i) frontEnd->Frame(1.0 / 60.0);
}

Picture FrontTest::Capture() {
    Picture picture;
    picture.rgb = frontEnd->Capture(picture.width, picture.height);
    return picture;
}

void FrontTest::Keep(const std::string& name) {
    // Pictures are written only when the variable names a directory. An error in writing is
    // dropped and does not fail the test.
    if (const char* dir = std::getenv("WS_FRONT_SHOTS")) {
        std::string error;
        frontEnd->Screenshot(std::string(dir) + "/" + name + ".png", error);
    }
}

void FrontTest::OpenGameScene(int scene) {
    scenes::RegisterAllScenes(*runtime);
    runtime->LoadSceneNow(scene);
    SDL_RaiseWindow(frontEnd->Window().Sdl());
    SDL_SetWindowInputFocus(frontEnd->Window().Sdl());
}

void FrontTest::ClickOnWidget(const std::string& name, int frames) {
    const GameObject* object = TestSceneParts::Object(name.c_str());
    ASSERT_NE(object, nullptr) << name;
    const auto rect = frontEnd->Ui().DrawnRect(*object);
    ASSERT_TRUE(rect.has_value()) << name;
    // The click goes to the centre of the drawn rectangle, and whatever lies on top there receives
    // it, so a covered widget gets nothing.
    ClickAt(rect->Center().x, rect->Center().y);
    Frames(frames);
}

bool FrontTest::ActiveObject(const char* name) {
    const GameObject* object = TestSceneParts::Object(name);
    // A missing object also gives false, so expecting false does not prove that the object exists.
    return object && object->activeInHierarchy();
}

void FrontTest::MoveMouse(int dx, int dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // The movement is carried by the relative values; the position stays fixed at the middle of a
    // 1280 x 720 window.
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    event.motion.x = 640;
    event.motion.y = 360;
    event.motion.windowID = SDL_GetWindowID(frontEnd->Window().Sdl());
    SDL_PushEvent(&event);
}

void FrontTest::ClickAt(float x, float y, int button) {
    // Press and release are queued together with no frame between them, and fractions of the
    // position are cut off. The caller must run Frames before looking for an effect.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = static_cast<Uint8>(button);
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(x);
        event.button.y = static_cast<Sint32>(y);
        event.button.windowID = SDL_GetWindowID(frontEnd->Window().Sdl());
        SDL_PushEvent(&event);
    }
}

}  // namespace ws::test
