/*
 * Checks the cross-promotion buttons and the promotion panel that a manager may show when its
 * scene starts. The address tests read what the application recorded as opened, so no browser is
 * involved. The panel tests build a manager with its panel, run one frame and look at whether the
 * panel is active. Whether a panel was already shown is kept in a static flag of the manager, so a
 * second scene start in the same test depends on the first.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "game/ads/AdsTestSupport.h"
#include "game/ads/UTMCrossPromotionManager.h"
#include "game/ads/UTMManager.h"

namespace ws::game {
namespace {

using testing::kFrame;

class CrossPromotionTest : public testing::AdsFixture {
  protected:
    // One scene start: a manager with its panel, started on the next frame.
    bool StartSceneShowsPanel(bool isShowOnce) {
        // Declared outside the builder so that the panel can still be inspected after the frame
        // has run.
        Handle<GameObject> panel;
        runtime.Instantiate([&](GameObject& root) {
            GameObject& object = runtime.CreateObject("CrossPromotionPanel", &root);
            panel = Handle<GameObject>(object);
            auto& manager = root.AddComponent<UTMManager>();
            manager.isShowOnce = isShowOnce;
            // Assigned inside the builder, so the panel is in place before the manager starts in
            // the next frame.
            manager.CrossPromotionPanel = panel;
        });
        runtime.Step(kFrame);
        return panel->activeSelf();
    }
    const std::vector<std::string>& Opened() { return runtime.Application().openedAddresses; }
};

constexpr const char* kPromoted = "com.example.fishing";
// The %3D is an encoded equals sign, which keeps utm_source and its value inside the single
// referrer parameter.
constexpr const char* kExpected =
    "https://play.example.com/store/apps/details?id=com.example.fishing&referrer=utm_source%3D"
    "com.wildscope.hunting";

TEST_F(CrossPromotionTest, PromotionButtonsOpenTheDetailsPageWithTheReferrer) {
    GameObject& object = runtime.CreateObject("Promotion");
    object.AddComponent<UTMManager>().UTM(kPromoted);
    object.AddComponent<UTMCrossPromotionManager>();
    // No frame has run since the component was added, so adding it must be enough to set the
    // instance.
    UTMCrossPromotionManager::instance->OpenLinkUTM(kPromoted);
    ASSERT_EQ(Opened().size(), 2u);
    EXPECT_EQ(Opened()[0], kExpected);
    EXPECT_EQ(Opened()[1], kExpected);
}

// The expected panel state after the first and the second scene start, for one setting of
// isShowOnce.
struct OnceCase {
    bool isShowOnce;
    bool first;
    bool second;
};

class CrossPromotionPanelTest : public CrossPromotionTest, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(CrossPromotionPanelTest, PanelShowsOnTheFirstSceneStartOfARunOnlyWhenAskedTo) {
    EXPECT_EQ(StartSceneShowsPanel(GetParam().isShowOnce), GetParam().first);
    EXPECT_EQ(StartSceneShowsPanel(GetParam().isShowOnce), GetParam().second);
}

// With isShowOnce the panel appears at the first start and stays hidden at the second; without it,
// it appears at both.
INSTANTIATE_TEST_SUITE_P(Runs, CrossPromotionPanelTest,
                         ::testing::Values(OnceCase{true, true, false}, OnceCase{false, true, true}));

TEST_F(CrossPromotionTest, ManagerWithoutAPanelDoesNothing) {
    GameObject& object = runtime.CreateObject("Promotion");
    UTMManager& manager = object.AddComponent<UTMManager>();
    runtime.Step(kFrame);
    manager.CloseUTMCrossPromotion();
    EXPECT_FALSE(log.Contains("Exception"));
    // The flag is set even though there was no panel to show.
    EXPECT_TRUE(UTMManager::hasShown);
}

TEST_F(CrossPromotionTest, CloseHidesThePanel) {
    ASSERT_TRUE(StartSceneShowsPanel(true));
    // The helper does not hand out its manager, so it is looked up; exactly one may exist.
    auto managers = runtime.FindComponents<UTMManager>();
    ASSERT_EQ(managers.size(), 1u);
    managers[0]->CloseUTMCrossPromotion();
    EXPECT_FALSE(managers[0]->CrossPromotionPanel->activeSelf());
}

}  // namespace
}  // namespace ws::game
