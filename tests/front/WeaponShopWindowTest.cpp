// The menu's weapon shop in the window: the armoury's model stage shows a lit model,
// and every rifle and shotgun of the inventory shows a shape of its own there.
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrontFixture.h"
#include "engine/ProgressStore.h"
#include "scenes/Scenes.h"

namespace ws::test {
namespace {

// What the stage shows: the pixels that are not its background, and how bright they are.
struct StageLook {
    std::vector<bool> model;
    std::vector<unsigned char> rgb;
    int modelPixels = 0;
    double meanBrightness = 0.0;
};

class WeaponShopWindowTest : public FrontTest {
  protected:
    void LoadFirstScene() override {
        // Not the first visit: no hints or promotions over the panels.
        runtime->Store().SetInt("tutorial", 1);
        OpenGameScene(scenes::kMainMenuScene);
        // The other games' promotion, which comes up a moment into a run, is not looked at here.
        TestSceneParts::Object("CrossPromotionCanvas")->SetActive(false);
    }
    void ClickOn(const std::string& name) { ClickOnWidget(name, 4); }
    // The armoury stage's part of the picture (y down), less a margin at its edges.
    StageLook LookAtStage(const Picture& picture) {
        const Camera* stage = TestSceneParts::Object("ArmouryStage")->GetComponent<Camera>();
        const auto w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
        const int x0 = static_cast<int>(stage->rect.x * w) + 4;
        const int x1 = static_cast<int>((stage->rect.x + stage->rect.width) * w) - 4;
        const int y0 = static_cast<int>((1.0f - stage->rect.y - stage->rect.height) * h) + 4;
        const int y1 = static_cast<int>((1.0f - stage->rect.y) * h) - 4;
        const Color back = stage->backgroundColor;
        const int background[3] = {static_cast<int>(back.r * 255.0f), static_cast<int>(back.g * 255.0f),
                                   static_cast<int>(back.b * 255.0f)};
        StageLook look;
        double brightness = 0.0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = picture.At(x, y);
                int difference = 0;
                for (int c = 0; c < 3; ++c) difference = std::max(difference, std::abs(p[c] - background[c]));
                const bool model = difference > 24;
                look.model.push_back(model);
                look.rgb.insert(look.rgb.end(), p, p + 3);
                if (!model) continue;
                ++look.modelPixels;
                brightness += (p[0] + p[1] + p[2]) / 3.0;
            }
        if (look.modelPixels > 0) look.meanBrightness = brightness / look.modelPixels;
        return look;
    }
    // The share of the pixels either model covers where the two pictures differ: in
    // shape (only one covers it) or in colour (by more than a shade in some channel).
    static double Apart(const StageLook& a, const StageLook& b) {
        int either = 0, differ = 0;
        for (std::size_t i = 0; i < a.model.size() && i < b.model.size(); ++i) {
            if (!a.model[i] && !b.model[i]) continue;
            ++either;
            int colour = 0;
            for (std::size_t c = 0; c < 3; ++c)
                colour = std::max(colour, std::abs(a.rgb[i * 3 + c] - b.rgb[i * 3 + c]));
            differ += a.model[i] != b.model[i] || colour > 30;
        }
        return either == 0 ? 0.0 : static_cast<double>(differ) / either;
    }
};

TEST_F(WeaponShopWindowTest, TheArmourysFirstRifleStandsLitOnItsStageWhateverTheSceneSunDoes) {
    Frames(3);
    ClickOn("ShopButton");
    Frames(3);
    Keep("shop-armoury-rifle1");
    const StageLook look = LookAtStage(Capture());
    EXPECT_GT(look.modelPixels, 3000);
    EXPECT_GT(look.meanBrightness, 60.0);

    // At dusk the menu's world darkens; the stage keeps its own light.
    const GameObject* stage = TestSceneParts::Object("ArmouryStage");
    for (Light* light : runtime->FindComponents<Light>(true))
        if (light->gameObject().Parent() != stage) light->intensity = 0.0f;
    Frames(2);
    Keep("shop-armoury-rifle1-dusk");
    EXPECT_GT(LookAtStage(Capture()).meanBrightness, 60.0);
}

TEST_F(WeaponShopWindowTest, EveryRifleAndShotgunShowsAShapeOfItsOwn) {
    Frames(3);
    ClickOn("ShopButton");
    std::vector<StageLook> looks;
    std::vector<std::string> names;
    for (int n = 1; n <= 7; ++n) {
        ClickOn("primaryBottomSlot" + std::to_string(n));
        names.push_back("rifle " + std::to_string(n));
        Keep("shop-" + names.back());
        looks.push_back(LookAtStage(Capture()));
    }
    ClickOn("secondaryButton");
    for (int n = 1; n <= 6; ++n) {
        ClickOn("secondaryBottomSlot" + std::to_string(n));
        names.push_back("shotgun " + std::to_string(n));
        Keep("shop-" + names.back());
        looks.push_back(LookAtStage(Capture()));
    }
    for (std::size_t i = 0; i < looks.size(); ++i) {
        EXPECT_GT(looks[i].modelPixels, 2000) << names[i];
        for (std::size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_GT(Apart(looks[i], looks[j]), 0.25) << names[i] << " and " << names[j];
    }
}

}  // namespace
}  // namespace ws::test
