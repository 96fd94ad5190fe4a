// The final shot in the window, played by the bot: the slowed flight fills the window
// with no banner over it.
#include "FrontFixture.h"
#include "engine/ProgressStore.h"
#include "game/world/FinalShotMark.h"
#include "game/world/GunFire.h"
#include "kit/Autoplay.h"
#include "scenes/Scenes.h"
#include "services/ads/AdServiceSimulator.h"

namespace ws::test {
namespace {

class FinalShotWindowTest : public FrontTest {
  protected:
    void LoadFirstScene() override {
        services::AdServiceSimulator::Instance().SetReadiness(services::AdReadiness::Unready);
        scenes::RegisterAllScenes(*runtime);
        ProgressStore& store = runtime->Store();
        store.SetInt("TimeMode", 0);
        store.SetInt("LevelCount", 2);
        store.SetInt("oneshot", 1);
        runtime->LoadSceneNow(scenes::kHuntingScene);
    }
    void TearDown() override {
        kit::SetAutoplay(false);
        services::AdServiceSimulator::Instance().Reset();
        FrontTest::TearDown();
    }
    bool Active(const char* name) const {
        const GameObject* object = TestSceneParts::Object(name);
        return object && object->activeInHierarchy();
    }
};

TEST_F(FinalShotWindowTest, TheFlightIsSeenWithoutTheBannerOverIt) {
    const auto flying = [&] {
        const GameObject* mark = game::GunFire::bulletTarget.TryGet();
        return mark && !mark->GetComponent<game::FinalShotMark>()->struck;
    };
    // The loading screens go on real time; the bot starts once the level is in view.
    int frames = 0;
    for (; frames < 6000 && (Active("OtherCanvas") || Active("StartLoadingPanel")); ++frames) Frames(1);
    ASSERT_FALSE(Active("OtherCanvas") || Active("StartLoadingPanel"));
    kit::SetAutoplay(true);
    for (frames = 0; frames < 9000 && !flying(); ++frames) Frames(1);
    ASSERT_TRUE(flying()) << "no final shot after " << frames << " frames";
    Frames(20);
    Keep("final_shot_flight");
    ASSERT_TRUE(flying());
    EXPECT_FALSE(Active("CongrtulationsPanel")) << "the banner covers the flight";
    // The banner's white letters would sit in the middle of its band.
    const Picture picture = Capture();
    const int x0 = picture.width / 4, x1 = picture.width * 3 / 4;
    const int y0 = picture.height / 5, y1 = picture.height * 2 / 5;
    EXPECT_LT(picture.CountNear(x0, y0, x1, y1, 255, 255, 255, 12), 40);
}

}  // namespace
}  // namespace ws::test
