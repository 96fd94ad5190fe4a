// Each biome's landscape in the window, open and through the scope, as a player
// sees it when the level starts: a picture of many colours, not one swallowed by
// the fog. Set WS_FRONT_SHOTS to a directory to keep the pictures and look at them.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "FrontFixture.h"
#include "engine/Resources.h"
#include "engine/Sky.h"
#include "game/content/AnimalCatalogue.h"
#include "game/content/BiomeCatalogue.h"
#include "game/content/HuntingCatalogue.h"
#include "game/hunting/GameplayControl.h"
#include "kit/PlayerController.h"
#include "scenes/HuntingLevels.h"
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

// A biome added by data alone, with a look of its own: pale ground under a grey sky.
constexpr const char* kTundra = R"({"name": "tundra", "lookLike": "grassland", "species": ["deer"],
    "look": {"sky": {"zenith": [150, 156, 164], "horizon": [206, 208, 210], "haze": [208, 210, 212],
                     "cloudColor": [226, 228, 230], "cloudCover": 0.85, "sunPitch": 22, "horizonKind": "hills",
                     "horizonColor": [150, 154, 160]},
             "light": {"color": [230, 232, 236], "intensity": 0.85},
             "ground": {"flat": [200, 200, 188], "flatVariant": [184, 182, 166], "slope": [150, 146, 136],
                        "high": [224, 226, 228], "shore": [176, 170, 156], "river": false, "pools": 3},
             "plants": {"trees": [["conifer", 1]], "forestTrees": 40, "bushes": 20, "grassPatches": 4,
                        "grassModel": "dryGrassPatch"}}})";

constexpr const char* kLevel61 = R"({"number": 61, "animal": "deer", "biome": "tundra", "timeLimit": 90,
    "toughness": 1, "speed": 1, "player": {"position": [6, 0, -4], "yaw": 25},
    "waves": [[{"species": "deer", "position": [4, 0, 38], "yaw": 120},
               {"species": "deer", "position": [-6, 0, 41], "yaw": -60}]]})";

class TundraWindowTest : public LandscapeWindowTest {
  protected:
    void LoadFirstScene() override {
        using Json = nlohmann::json;
        Json biomes = Json::parse(Resources::LoadText("biomes").value_or("{}"));
        biomes["biomes"].push_back(Json::parse(kTundra));
        game::content::BiomeCatalogue::Use(
            game::content::BiomeCatalogue::Parse(biomes.dump(), game::content::AnimalCatalogue::Current()));
        Json levels = Json::parse(Resources::LoadText("hunting_levels").value_or("{}"));
        levels["levels"].push_back(Json::parse(kLevel61));
        scenes::UseHuntingLevels(levels.dump());
        scenes::RegisterAllScenes(*runtime);
        runtime->Store().SetInt("LevelCount", 61);
        runtime->LoadSceneNow(scenes::kHuntingScene);
    }
    void TearDown() override {
        LandscapeWindowTest::TearDown();
        game::content::HuntingCatalogue::UseBuiltIn();
        game::content::BiomeCatalogue::UseBuiltIn();
    }
    // The mean colour of a band left of the rifle, from `top` to `bottom` (shares of the height).
    static void Mean(const Picture& picture, float top, float bottom, int& r, int& g, int& b) {
        long sum[3] = {0, 0, 0}, count = 0;
        const int x0 = picture.width / 4, x1 = picture.width * 11 / 20;
        for (int y = static_cast<int>(picture.height * top); y < static_cast<int>(picture.height * bottom);
             ++y)
            for (int x = x0; x < x1; ++x, ++count)
                for (int c = 0; c < 3; ++c) sum[c] += picture.At(x, y)[c];
        r = static_cast<int>(sum[0] / count);
        g = static_cast<int>(sum[1] / count);
        b = static_cast<int>(sum[2] / count);
    }
};

TEST_F(TundraWindowTest, ANewBiomeIsDrawnWithTheLookItsRowGives) {
    ASSERT_TRUE(PlayUntilReady());
    Frames(3);
    Keep("landscape_tundra");
    const Picture picture = Capture();
    int r = 0, g = 0, b = 0;
    Mean(picture, 0.36f, 0.44f, r, g, b);
    EXPECT_LT(std::max({r, g, b}) - std::min({r, g, b}), 24) << "a grey sky: " << r << " " << g << " " << b;
    EXPECT_GT(std::min({r, g, b}), 120) << "a grey sky: " << r << " " << g << " " << b;
    Mean(picture, 0.62f, 0.72f, r, g, b);
    EXPECT_GT(std::min({r, g, b}), 115) << "pale ground: " << r << " " << g << " " << b;
    EXPECT_LT(g - b, 40) << "pale ground, not grass: " << r << " " << g << " " << b;
}

}  // namespace
}  // namespace ws::test
