// Each biome's landscape in the window, open and through the scope, as a player
// sees it when the level starts: a picture of many colours, not one swallowed by
// the fog. Set WS_FRONT_SHOTS to a directory to keep the pictures and look at them.
#include <algorithm>
#include <string>

#include "FrontFixture.h"
#include "engine/Sky.h"
#include "game/hunting/GameplayControl.h"
#include "kit/PlayerController.h"
#include "scenes/Scenes.h"

namespace ws::test {
namespace {

class LandscapeWindowTest : public FrontTest, public ::testing::WithParamInterface<int> {
  protected:
    void LoadFirstScene() override {
        scenes::RegisterAllScenes(*runtime);
        runtime->Store().SetInt("LevelCount", GetParam());
        runtime->LoadSceneNow(scenes::kHuntingScene);
    }
    // Until the loading bar and "GET READY" are gone and the level plays.
    bool PlayUntilReady() {
        for (int frames = 0; frames < 900; ++frames) {
            Frames(1);
            const GameObject* ready = TestSceneParts::Object("StartLoadingPanel");
            const GameObject* loading = TestSceneParts::Object("loadingPanel");
            const GameObject* other = TestSceneParts::Object("OtherCanvas");
            if (frames > 30 && ready && !ready->activeInHierarchy() && loading &&
                !loading->activeInHierarchy() && (!other || !other->activeInHierarchy()) &&
                game::GameplayControl::instance->allowUpdate)
                return true;
        }
        return false;
    }
    // The colour the fog turns to under this sky.
    void FogColour(int& r, int& g, int& b) const {
        const Color fog = runtime->RenderSettings().fogColor;
        const auto skies = runtime->FindComponents<Sky>();
        const Color haze = skies.empty() ? Color{} : skies.front()->haze;
        r = static_cast<int>(fog.r * haze.r * 255.0f);
        g = static_cast<int>(fog.g * haze.g * 255.0f);
        b = static_cast<int>(fog.b * haze.b * 255.0f);
    }
    // Of the square round the middle of the view: how many colours, and what share is fog.
    void Look(const std::string& name, int half, int minColours) {
        Frames(3);
        Keep(name);
        const Picture picture = Capture();
        const int cx = picture.width / 2, cy = picture.height / 2;
        const int x0 = cx - half, y0 = cy - half, x1 = cx + half, y1 = cy + half;
        int r = 0, g = 0, b = 0;
        FogColour(r, g, b);
        const int fog = picture.CountNear(x0, y0, x1, y1, r, g, b, 12);
        const int all = (x1 - x0) * (y1 - y0);
        EXPECT_GT(picture.DistinctColours(x0, y0, x1, y1), minColours) << name;
        EXPECT_LT(fog, all / 3) << name << ": mostly fog";
    }
};

TEST_P(LandscapeWindowTest, TheLandscapeIsSeenOpenAndThroughTheScope) {
    ASSERT_TRUE(PlayUntilReady());
    Look("landscape_" + std::to_string(GetParam()) + "_open", 300, 400);
    kit::PlayerController::instance->SetScoped(true);
    Look("landscape_" + std::to_string(GetParam()) + "_scoped", 180, 150);
}

// Grassland, savanna, wetland, autumn evening; and a herd level's run.
INSTANTIATE_TEST_SUITE_P(Biomes, LandscapeWindowTest, ::testing::Values(2, 11, 16, 31, 60));

}  // namespace
}  // namespace ws::test
