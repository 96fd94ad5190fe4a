// The draw-distance components on a camera of their own, against walls built for
// each case: how far the far plane goes out and comes in, pass by pass.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "game/presentation/CameraCulling.h"
#include "game/presentation/ImprovisedOcclusionCulling.h"
#include "game/presentation/LightOptimize.h"
#include "support/Stepping.h"

namespace ws::game {
namespace {

class DrawDistance : public ::testing::Test {
  protected:
    // A camera at the origin looking along +Z with the culling on it.
    Camera& MakeCamera(float fieldOfView = 60.0f) {
        GameObject& object = runtime.Instantiate([&](GameObject& root) {
            root.name = "Camera";
            root.tag = "MainCamera";
            auto& camera = root.AddComponent<Camera>();
            camera.fieldOfView = fieldOfView;
            camera.farClipPlane = 1000.0f;
            culling = &root.AddComponent<ImprovisedOcclusionCulling>();
        });
        return *object.GetComponent<Camera>();
    }
    // A box whose near face is at `z`, filling the view.
    GameObject& Wall(float z) {
        return runtime.Instantiate([&](GameObject& root) {
            root.name = "Wall";
            root.transform.SetPosition(Vec3(0.0f, 0.0f, z + 0.5f));
            root.AddComponent<BoxCollider>().size = Vec3(2000.0f, 2000.0f, 1.0f);
        });
    }
    // The far plane at the end of each of the next frames.
    std::vector<float> FarPlanes(const Camera& camera, int frames) {
        std::vector<float> planes;
        for (int i = 0; i < frames; ++i) {
            runtime.Step(test::kTestFrame);
            planes.push_back(camera.farClipPlane);
        }
        return planes;
    }
    // Frame (1-based) and value of every change of the far plane, starting from `from`.
    static std::vector<std::pair<int, float>> Changes(const std::vector<float>& planes, float from) {
        std::vector<std::pair<int, float>> changes;
        float last = from;
        for (std::size_t i = 0; i < planes.size(); ++i) {
            if (planes[i] != last) changes.emplace_back(static_cast<int>(i) + 1, planes[i]);
            last = planes[i];
        }
        return changes;
    }

    Runtime runtime;
    ImprovisedOcclusionCulling* culling = nullptr;
};

using ChangeList = std::vector<std::pair<int, float>>;

TEST_F(DrawDistance, EveryRayHittingAtFiveUnitsPullsThePlaneInToTwentyAndKeepsItThere) {
    // A narrow view, so that every sample ray meets the wall at 5 units.
    const Camera& camera = MakeCamera(1.0f);
    Wall(5.0f);
    const std::vector<float> planes = FarPlanes(camera, 23 * 7);
    EXPECT_EQ(culling->CastOcclusionRay(0.0f, 0.0f), 15);
    EXPECT_EQ(culling->CastOcclusionRay(1.0f, 1.0f), 15);
    // Each pass is 23 frames, one row a frame; it ends in the frame after its last row.
    EXPECT_EQ(planes.front(), 100.0f);
    EXPECT_EQ(Changes(planes, 100.0f),
              (ChangeList{{24, 84.0f}, {47, 68.0f}, {70, 52.0f}, {93, 36.0f}, {116, 20.0f}}));
}

TEST_F(DrawDistance, OpenSkyPushesThePlaneToTheMaximumInTheFirstFrame) {
    const Camera& camera = MakeCamera();
    const std::vector<float> planes = FarPlanes(camera, 23 * 3);
    EXPECT_EQ(culling->CastOcclusionRay(0.5f, 0.5f), 200);
    // It recedes to 184 after each quiet pass and the next pass's first ray pushes it back
    // in the same frame, so at the end of every frame it reads 200.
    for (float plane : planes) EXPECT_EQ(plane, 200.0f);
}

TEST_F(DrawDistance, APlaneOfTwoHundredRecedesAfterAQuietPassAndIsPushedBackByTheNext) {
    const Camera& camera = MakeCamera();
    // A ceiling that only the top row of rays meets; below it the view is open.
    runtime.Instantiate([&](GameObject& root) {
        root.name = "Ceiling";
        root.transform.SetPosition(Vec3(0.0f, 3.5f, 11.0f));
        root.AddComponent<BoxCollider>().size = Vec3(400.0f, 1.0f, 18.0f);
    });
    const std::vector<float> planes = FarPlanes(camera, 2 + 23 * 2 + 2);
    // Frame 1: the top row sees the ceiling; frame 2: the next row sees the sky, past
    // 100 + 10. Against 200 + 10 a pass sees nothing beyond, so it ends at 184 (frame
    // 25), and the next pass's second row sees past 184 + 10 (frame 26).
    EXPECT_EQ(Changes(planes, 100.0f),
              (ChangeList{{2, 200.0f}, {25, 184.0f}, {26, 200.0f}, {49, 184.0f}, {50, 200.0f}}));
}

struct SampleCase {
    const char* name;
    float wall;  // near face; 0: no wall
    int sample;
};

class OcclusionSample : public DrawDistance, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(OcclusionSample, TheSampleIsTheBufferedHitDistanceOrTheMaximum) {
    MakeCamera(1.0f);
    if (GetParam().wall > 0.0f) Wall(GetParam().wall);
    runtime.Step(test::kTestFrame);
    EXPECT_EQ(culling->CastOcclusionRay(0.5f, 0.5f), GetParam().sample);
}

INSTANTIATE_TEST_SUITE_P(Walls, OcclusionSample,
                         ::testing::Values(SampleCase{"Near", 5.0f, 15}, SampleCase{"Truncated", 37.9f, 47},
                                           SampleCase{"JustShortOfTheMaximum", 199.5f, 209},
                                           SampleCase{"AtTheMaximum", 200.0f, 200},
                                           SampleCase{"Beyond", 250.0f, 200},
                                           SampleCase{"Nothing", 0.0f, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

// Moves its object back and forth between two places and turns it about the
// vertical, as a herd comes and goes in front of a camera that looks round.
class BackAndForth : public Component {
  public:
    Vec3 from{0.0f}, to{0.0f};
    float period = 1.0f;
    float turnDegreesPerSecond = 0.0f;
    void Update() override {
        const float t = Time::TimeSinceStart();
        const float along = 0.5f - 0.5f * std::cos(6.2831853f * t / period);
        transform().SetPosition(glm::mix(from, to, along));
        transform().SetEulerAngles(Vec3(0.0f, turnDegreesPerSecond * t, 0.0f));
    }
};

struct PlaneSettings {
    const char* name;
    int maxDistance;
    int farPlaneBuffer;
    int defaultFarPlane;
};

class BoundedCasts : public DrawDistance, public ::testing::WithParamInterface<PlaneSettings> {
  protected:
    ImprovisedOcclusionCulling& CameraOnRig(GameObject& rig, bool everyRayInFull) {
        GameObject& object = runtime.Instantiate(
            [&](GameObject& root) {
                root.AddComponent<Camera>().fieldOfView = 60.0f;
                auto& sampler = root.AddComponent<ImprovisedOcclusionCulling>();
                sampler.maxDistance = GetParam().maxDistance;
                sampler.farPlaneBuffer = GetParam().farPlaneBuffer;
                sampler.defaultFarPlane = GetParam().defaultFarPlane;
                // The debug view casts every ray in full, as the plain algorithm does.
                sampler.makeRaysVisible = everyRayInFull;
            },
            &rig);
        return *object.GetComponent<ImprovisedOcclusionCulling>();
    }
    void Moving(const Vec3& size, const Vec3& from, const Vec3& to, float period, float turn = 0.0f,
                bool trigger = false) {
        runtime.Instantiate([&](GameObject& root) {
            auto& box = root.AddComponent<BoxCollider>();
            box.size = size;
            box.isTrigger = trigger;
            auto& mover = root.AddComponent<BackAndForth>();
            mover.from = from, mover.to = to, mover.period = period, mover.turnDegreesPerSecond = turn;
        });
    }
};

TEST_P(BoundedCasts, ThePlaneMovesFrameForFrameAsWhenEveryRayIsCastInFull) {
    GameObject& rig = runtime.Instantiate([&](GameObject& root) {
        auto& look = root.AddComponent<BackAndForth>();
        look.from = look.to = Vec3(0.0f, 1.7f, 0.0f);
        look.turnDegreesPerSecond = 9.0f;
    });
    const Camera& full = *CameraOnRig(rig, true).GetComponent<Camera>();
    const Camera& bounded = *CameraOnRig(rig, false).GetComponent<Camera>();
    // A wall that comes close and goes out past the maximum, a block that crosses the
    // view, a ceiling that rises and falls, and a trigger zone that hides nothing.
    Moving(Vec3(30.0f, 30.0f, 1.0f), Vec3(0.0f, 0.0f, 4.0f), Vec3(0.0f, 0.0f, 260.0f), 23.0f, 5.0f);
    Moving(Vec3(6.0f, 4.0f, 3.0f), Vec3(-90.0f, 1.0f, 120.0f), Vec3(90.0f, 2.0f, 60.0f), 7.0f, 40.0f);
    Moving(Vec3(300.0f, 1.0f, 300.0f), Vec3(0.0f, 3.0f, 0.0f), Vec3(0.0f, 80.0f, 0.0f), 31.0f);
    Moving(Vec3(40.0f, 40.0f, 40.0f), Vec3(0.0f, 0.0f, 30.0f), Vec3(0.0f, 0.0f, 50.0f), 5.0f, 0.0f, true);
    std::set<float> seen;
    for (int frame = 1; frame <= 23 * 80; ++frame) {
        runtime.Step(test::kTestFrame);
        ASSERT_EQ(bounded.farClipPlane, full.farClipPlane) << "frame " << frame;
        seen.insert(full.farClipPlane);
    }
    // The scene moved the plane out and in, through many values.
    EXPECT_GE(seen.size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Settings, BoundedCasts,
                         ::testing::Values(PlaneSettings{"Initial", 200, 10, 100},
                                           PlaneSettings{"ThinBuffer", 150, 1, 100},
                                           PlaneSettings{"StartingBeyondTheReach", 120, 7, 300},
                                           PlaneSettings{"BufferWiderThanTheReach", 40, 60, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawDistance, ThePassDistanceNeverRecedesBelowTheMinimum) {
    const Camera& camera = MakeCamera(1.0f);
    Wall(5.0f);
    culling->minDistance = 30;
    culling->rateOfReceding = 50;
    const std::vector<float> planes = FarPlanes(camera, 23 * 3);
    EXPECT_EQ(Changes(planes, 100.0f), (ChangeList{{24, 50.0f}, {47, 30.0f}}));
}

TEST_F(DrawDistance, ADeactivatedCameraKeepsTheLastPlaneAndSamplesNoMore) {
    Camera& camera = MakeCamera(1.0f);
    Wall(5.0f);
    FarPlanes(camera, 30);
    ASSERT_EQ(camera.farClipPlane, 84.0f);
    camera.gameObject().SetActive(false);
    FarPlanes(camera, 23 * 3);
    EXPECT_EQ(camera.farClipPlane, 84.0f);
    EXPECT_EQ(runtime.RunningSequenceCount(), 0u);
}

TEST(CameraCulling, OnlyTheSmallPropsLayerGetsADistanceOfItsOwn) {
    Runtime runtime;
    Camera* camera = nullptr;
    runtime.Instantiate([&](GameObject& root) {
        camera = &root.AddComponent<Camera>();
        camera->layerCullDistances.fill(55.0f);  // whatever was there before goes
        root.AddComponent<CameraCulling>();
    });
    runtime.Step(test::kTestFrame);
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_EQ(camera->layerCullDistances[static_cast<std::size_t>(layer)], layer == 26 ? 30.0f : 0.0f)
            << "layer " << layer;
}

struct LightCase {
    const char* name;
    float distance;
    bool onBefore;
    bool onAfter;
};

class LightDistance : public ::testing::TestWithParam<LightCase> {};

TEST_P(LightDistance, TheLightIsOnWithinTheDistanceOffBeyondAndUnchangedAtIt) {
    const LightCase& c = GetParam();
    Runtime runtime;
    Light* light = nullptr;
    LightOptimize* optimize = nullptr;
    runtime.Instantiate([&](GameObject& root) {
        GameObject& player = runtime.CreateObject("Player", &root);
        player.tag = "Player";
        player.transform.SetPosition(Vec3(0.0f, 0.0f, c.distance));
        GameObject& lamp = runtime.CreateObject("Lamp", &root);
        light = &lamp.AddComponent<Light>();
        light->SetEnabled(c.onBefore);
        optimize = &lamp.AddComponent<LightOptimize>();
        optimize->availableDistance = 30.0f;
    });
    runtime.Step(test::kTestFrame);
    EXPECT_FLOAT_EQ(optimize->Distance, c.distance);
    EXPECT_EQ(light->IsEnabled(), c.onAfter);
}

INSTANTIATE_TEST_SUITE_P(Distances, LightDistance,
                         ::testing::Values(LightCase{"InsideTurnsOn", 29.9f, false, true},
                                           LightCase{"BeyondTurnsOff", 30.1f, true, false},
                                           LightCase{"AtItStaysOn", 30.0f, true, true},
                                           LightCase{"AtItStaysOff", 30.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LightOptimize, APlayerWhoAppearsLaterIsFoundAndTheLightFollowsHim) {
    Runtime runtime;
    Light* light = nullptr;
    GameObject* player = nullptr;
    runtime.Instantiate([&](GameObject& root) {
        player = &runtime.CreateObject("Player", &root);
        player->tag = "Player";
        player->transform.SetPosition(Vec3(0.0f, 0.0f, 50.0f));
        player->SetActive(false);  // as under an opening cut-scene
        GameObject& lamp = runtime.CreateObject("Lamp", &root);
        light = &lamp.AddComponent<Light>();
        lamp.AddComponent<LightOptimize>().availableDistance = 30.0f;
    });
    test::StepFrames(runtime, 3);
    EXPECT_TRUE(light->IsEnabled());
    player->SetActive(true);
    runtime.Step(test::kTestFrame);
    EXPECT_FALSE(light->IsEnabled());
    player->transform.SetPosition(Vec3(0.0f, 0.0f, 10.0f));
    runtime.Step(test::kTestFrame);
    EXPECT_TRUE(light->IsEnabled());
}

}  // namespace
}  // namespace ws::game
