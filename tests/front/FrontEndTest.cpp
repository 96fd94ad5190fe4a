// The window draws the scene and the interface, and a player's click reaches the game.
#include <SDL.h>

#include <cmath>

#include "FrontFixture.h"
#include "engine/Animation.h"
#include "engine/Time.h"

namespace ws::test {
namespace {

TEST_F(FrontTest, TheSceneIsDrawnWithDetailNotAsOneColour) {
    Frames(5);
    const Picture picture = Capture();
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    Keep("scene");
    EXPECT_GT(picture.DistinctColours(0, 0, picture.width, picture.height), 500);
    // Sky above, ground below: the two halves differ.
    const unsigned char* sky = picture.At(640, 40);
    const unsigned char* ground = picture.At(640, 700);
    EXPECT_GT(sky[2], sky[1]);        // blue sky
    EXPECT_GT(ground[1], ground[2]);  // green ground
    EXPECT_GT(frontEnd->LastWorld().objectsDrawn, 10);
    EXPECT_FALSE(frontEnd->LastWorld().scoped);
}

// The shaders and the models' meshes are made by the first frame that draws the
// world, which may follow frames without any camera (the loading splash); a camera
// that clears to one colour and draws no sky still makes them for its models.
TEST_F(FrontTest, AWorldFirstShownAfterFramesWithoutACameraIsDrawn) {
    constexpr int kNothingScene = 78;
    runtime->RegisterScene(kNothingScene, [](Runtime&) {});
    runtime->LoadSceneNow(kNothingScene);
    Frames(3);
    const Picture empty = Capture();
    EXPECT_LE(empty.DistinctColours(0, 0, empty.width, empty.height), 2);
    EXPECT_EQ(frontEnd->LastWorld().objectsDrawn, 0);

    runtime->LoadSceneNow(kTestScene);
    Camera* camera = TestSceneParts::MainCamera();
    ASSERT_NE(camera, nullptr);
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color{1.0f, 0.0f, 1.0f, 1.0f};
    Frames(3);
    const Picture picture = Capture();
    Keep("world-after-splash");
    EXPECT_GT(frontEnd->LastWorld().objectsDrawn, 10);
    EXPECT_GT(picture.DistinctColours(0, 360, picture.width, picture.height), 500);
    const unsigned char* ground = picture.At(640, 700);
    EXPECT_GT(ground[1], ground[2]);  // green ground, not the magenta clear
    EXPECT_GT(picture.CountNear(0, 0, picture.width, 60, 255, 0, 255, 10), 1000);
}

TEST_F(FrontTest, ThroughTheScopeTheCornersAreBlackAndTheMiddleIsColoured) {
    Frames(2);
    TestSceneParts::MainCamera()->fieldOfView = 15.0f;
    TestSceneParts::MainCamera()->scopeMask = true;
    Frames(2);
    const Picture picture = Capture();
    Keep("scope");
    EXPECT_TRUE(frontEnd->LastWorld().scoped);
    for (auto [x, y] : {std::pair{2, 2},
                        {picture.width - 3, 2},
                        {2, picture.height - 3},
                        {picture.width - 3, picture.height - 3}}) {
        EXPECT_TRUE(picture.IsBlack(x, y)) << "corner " << x << "," << y;
    }
    // Inside the glass, away from the reticle: colours, not black.
    const int cx = picture.width / 2, cy = picture.height / 2;
    EXPECT_GT(picture.DistinctColours(cx + 20, cy + 20, cx + 120, cy + 120), 20);
    EXPECT_FALSE(picture.IsBlack(cx + 60, cy - 60));
}

TEST_F(FrontTest, APanelTextIsDrawnWhereItsRectTransformPutsIt) {
    Frames(2);
    const Picture picture = Capture();
    // The panel sits 30 units from the left, 20 below the top, 460 x 90, on a 1280 x 720
    // reference shown at 1280 x 720; its text fills it less a 10-unit margin.
    const int orange = picture.CountNear(40, 30, 480, 100, 0xff, 0xa8, 0x00);
    EXPECT_GT(orange, 150);
    EXPECT_EQ(picture.CountNear(0, 120, picture.width, picture.height, 0xff, 0xa8, 0x00, 20), 0);
    EXPECT_EQ(picture.CountNear(500, 0, picture.width, 120, 0xff, 0xa8, 0x00, 20), 0);
    // The tags themselves are not drawn: the text is one colour, no white markup.
    EXPECT_EQ(picture.CountNear(40, 30, 480, 100, 255, 255, 255, 10), 0);
    const auto rect = frontEnd->Ui().DrawnRect(*TestSceneParts::Object("KillText"));
    ASSERT_TRUE(rect.has_value());
    EXPECT_FLOAT_EQ(rect->x, 40.0f);
    EXPECT_FLOAT_EQ(rect->y, 30.0f);
    EXPECT_FLOAT_EQ(rect->width, 440.0f);
    EXPECT_FLOAT_EQ(rect->height, 70.0f);
}

TEST_F(FrontTest, TheInterfaceFollowsTheWindowSizeThroughTheCanvasScaler) {
    SDL_SetWindowSize(frontEnd->Window().Sdl(), 640, 360);
    Frames(3);
    const auto rect = frontEnd->Ui().DrawnRect(*TestSceneParts::Object("KillText"));
    ASSERT_TRUE(rect.has_value());
    if (frontEnd->Window().Width() != 640) GTEST_SKIP() << "the display did not resize the window";
    EXPECT_FLOAT_EQ(rect->x, 20.0f);
    EXPECT_FLOAT_EQ(rect->width, 220.0f);
}

TEST_F(FrontTest, AClickOnADrawnButtonRunsItsBindingOnce) {
    Frames(2);
    auto* counter = TestSceneParts::Object("Counter")->GetComponent<ClickCounter>();
    // Bottom right corner, 40 units in: the button spans x 1000..1240, y 600..680.
    ClickAt(1120.0f, 640.0f);
    Frames(2);
    EXPECT_EQ(counter->clicks, 1);
    ClickAt(900.0f, 640.0f);  // beside it
    Frames(2);
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(FrontTest, ANonInteractableButtonLooksDisabledAndIgnoresClicks) {
    Frames(2);
    const Picture before = Capture();
    TestSceneParts::Object("NextButton")->GetComponent<Button>()->interactable = false;
    Frames(1);
    const Picture after = Capture();
    ClickAt(1120.0f, 640.0f);
    Frames(2);
    EXPECT_EQ(TestSceneParts::Object("Counter")->GetComponent<ClickCounter>()->clicks, 0);
    // Its green face is drawn greyed and see-through.
    EXPECT_GT(before.CountNear(1010, 610, 1060, 630, 51, 153, 64, 20), 500);
    EXPECT_EQ(after.CountNear(1010, 610, 1060, 630, 51, 153, 64, 20), 0);
    // Its label greys with it, and the light rim (blended over the green) that says
    // "press me" is gone.
    EXPECT_GT(before.CountNear(1080, 620, 1160, 660, 255, 255, 255, 30), 20);
    EXPECT_EQ(after.CountNear(1080, 620, 1160, 660, 255, 255, 255, 30), 0);
    EXPECT_GT(before.CountNear(1010, 599, 1230, 603, 160, 200, 165, 40), 100);
    EXPECT_EQ(after.CountNear(1010, 599, 1230, 603, 160, 200, 165, 40), 0);
}

TEST_F(FrontTest, AToggleFlipsOnAClickAndASliderTakesTheValueUnderThePointer) {
    Frames(2);
    auto* toggle = TestSceneParts::Object("SoundToggle")->GetComponent<Toggle>();
    auto* slider = TestSceneParts::Object("SensitivitySlider")->GetComponent<Slider>();
    // The toggle spans x 40..240, y 470..520 of the window; the slider x 40..440, y 560..600.
    ClickAt(100.0f, 495.0f);
    Frames(2);
    EXPECT_TRUE(toggle->IsOn());
    ClickAt(340.0f, 580.0f);  // three quarters along
    Frames(2);
    EXPECT_NEAR(slider->Value(), 1.5f, 0.02f);
    slider->interactable = false;
    ClickAt(60.0f, 580.0f);
    Frames(2);
    EXPECT_NEAR(slider->Value(), 1.5f, 0.02f);
}

TEST_F(FrontTest, APanelOverAButtonTakesTheClick) {
    GameObject* canvas = TestSceneParts::Object("Canvas");
    GameObject& cover = runtime->CreateObject("Cover", canvas);
    auto& rect = cover.AddComponent<RectTransform>();
    rect.Fill();
    cover.AddComponent<Image>().color = Color{0, 0, 0, 0.5f};
    Frames(2);
    ClickAt(1120.0f, 640.0f);
    Frames(2);
    EXPECT_EQ(TestSceneParts::Object("Counter")->GetComponent<ClickCounter>()->clicks, 0);
}

TEST_F(FrontTest, AnimalsRunWithSwingingLegsAndACorpseFallsOver) {
    Frames(2);
    GameObject* deer = TestSceneParts::Object("deer");
    ASSERT_NE(deer, nullptr);
    TestSceneParts::MainCamera()->transform().localPosition = Vec3(-14.0f, 1.2f, 17.0f);
    Frames(2);
    const Picture running = Capture();
    deer->GetComponent<Animator>()->SetBool("Dead", true);
    Frames(60);
    const Picture fallen = Capture();
    Keep("fallen");
    // The standing deer covered the middle of the view; lying down it covers less above the ground.
    const auto brownAbove = [](const Picture& p) { return p.CountNear(440, 100, 840, 330, 150, 96, 54, 45); };
    EXPECT_GT(brownAbove(running), brownAbove(fallen));
}

}  // namespace
}  // namespace ws::test
