// The soft patch under an animal in the window: the ground round its feet is darker
// than the open ground beside it, and the patch goes with the animal: hidden, left
// out by the camera's culling mask or beyond its layer's distance, the ground under
// it is as bright as beside it. The patch is deep under a bright sun and faint in a
// dim light. Set WS_FRONT_SHOTS to a directory to keep the pictures.
#include <functional>
#include <string>

#include "FrontFixture.h"
#include "engine/BlobShadow.h"
#include "front/WorldDrawer.h"

namespace ws::test {
namespace {

constexpr int kShadowScene = 78;
constexpr int kAnimalLayer = 9;

void BuildOpenGround(Runtime& rt) {
    GameObject& cameraObject = rt.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform.localPosition = Vec3(0.0f, 4.0f, 0.0f);
    cameraObject.transform.SetLocalEulerAngles(Vec3(25.0f, 0.0f, 0.0f));
    cameraObject.AddComponent<Camera>().farClipPlane = 400.0f;
    GameObject& sun = rt.CreateObject("Sun");
    sun.transform.SetLocalEulerAngles(Vec3(60.0f, 30.0f, 0.0f));
    sun.AddComponent<Light>().intensity = 1.2f;
    GameObject& ground = rt.CreateObject("Ground");
    ground.transform.localScale = Vec3(400.0f, 1.0f, 400.0f);
    ground.AddComponent<MeshRenderer>().mesh = "ground";
    GameObject& deer = rt.CreateObject("Deer");
    deer.layer = kAnimalLayer;
    deer.transform.localPosition = Vec3(0.0f, 0.0f, 9.0f);
    deer.transform.SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    deer.AddComponent<MeshRenderer>().mesh = "deer";
    // Wider than the body, so that its ground shows round the legs.
    BlobShadow::Add(deer, 0.42f, 1.3f).radius = 1.6f;
}

class BlobShadowWindowTest : public FrontTest {
  protected:
    void LoadFirstScene() override {
        runtime->RegisterScene(kShadowScene, BuildOpenGround);
        runtime->LoadSceneNow(kShadowScene);
    }
    // Where a world point is in the picture (y down).
    glm::ivec2 OnScreen(const Picture& picture, const Vec3& world) const {
        const Camera& camera = *TestSceneParts::MainCamera();
        const float aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
        const Vec4 clip = front::WorldDrawer::ProjectionMatrix(camera, aspect, camera.farClipPlane) *
                          front::WorldDrawer::ViewMatrix(camera) * Vec4(world, 1.0f);
        const Vec2 ndc = Vec2(clip) / clip.w;
        return glm::ivec2(static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(picture.width)),
                          static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(picture.height)));
    }
    // Mean brightness of the 15 x 15 pixels round a point of the ground, over the grain.
    float Brightness(const Picture& picture, const Vec3& world) const {
        const glm::ivec2 at = OnScreen(picture, world);
        float sum = 0.0f;
        int count = 0;
        for (int y = at.y - 7; y <= at.y + 7; ++y)
            for (int x = at.x - 7; x <= at.x + 7; ++x) {
                if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
                const unsigned char* p = picture.At(x, y);
                sum += static_cast<float>(p[0] + p[1] + p[2]) / 3.0f;
                ++count;
            }
        return count ? sum / static_cast<float>(count) : 0.0f;
    }
    // The ground in the patch, clear of the body (in front of it as the camera sees it),
    // and beside it, 5 m to the side.
    float Under(const std::string& name) {
        Frames(3);
        Keep(name);
        return Brightness(Capture(), Vec3(0.0f, 0.0f, 8.0f));
    }
    float Beside() {
        Frames(1);
        return Brightness(Capture(), Vec3(5.0f, 0.0f, 8.0f));
    }
    // The same ground with the patch switched off: what it looks like bare.
    float Bare() {
        BlobShadow& shadow = *TestSceneParts::Object("Deer")->GetComponent<BlobShadow>();
        shadow.SetEnabled(false);
        const float bare = Under("blob_shadow_bare");
        shadow.SetEnabled(true);
        return bare;
    }
};

TEST_F(BlobShadowWindowTest, TheGroundUnderAnAnimalIsDarkerAndThePatchGoesWithTheAnimal) {
    GameObject& deer = *TestSceneParts::Object("Deer");
    Camera& camera = *TestSceneParts::MainCamera();
    const float bare = Bare();
    EXPECT_GT(bare, 40.0f) << "the open ground is lit";
    EXPECT_NEAR(Beside(), bare, bare * 0.25f) << "the same grass beside it";
    EXPECT_LT(Under("blob_shadow_shown"), bare * 0.8f) << "no patch under the deer";

    // The patch is the shade the sun leaves: deep under a bright one, faint in a dim light.
    Light& sun = *TestSceneParts::Object("Sun")->GetComponent<Light>();
    sun.intensity = 0.15f;
    const float dimBare = Bare();
    const float dimRatio = Under("blob_shadow_dim") / dimBare;
    sun.intensity = 1.2f;
    const float brightRatio = Under("blob_shadow_bright") / bare;
    EXPECT_LT(dimRatio, 0.97f) << "no patch in a dim light";
    EXPECT_GT(dimRatio, brightRatio + 0.15f) << "as deep in a dim light as under a bright sun";

    struct Case {
        const char* name;
        std::function<void()> hide, show;
    };
    const Case cases[] = {
        {"hidden", [&] { deer.SetActive(false); }, [&] { deer.SetActive(true); }},
        {"model off", [&] { deer.GetComponent<MeshRenderer>()->SetEnabled(false); },
         [&] { deer.GetComponent<MeshRenderer>()->SetEnabled(true); }},
        {"culling mask", [&] { camera.cullingMask &= ~(1u << kAnimalLayer); },
         [&] { camera.cullingMask |= 1u << kAnimalLayer; }},
        {"layer distance", [&] { camera.layerCullDistances[kAnimalLayer] = 5.0f; },
         [&] { camera.layerCullDistances[kAnimalLayer] = 0.0f; }},
        {"beyond the fog",
         [&] {
             runtime->RenderSettings().fogStartDistance = 0.5f;
             runtime->RenderSettings().fogEndDistance = 6.0f;
         },
         [&] {
             runtime->RenderSettings().fogStartDistance = 0.0f;
             runtime->RenderSettings().fogEndDistance = 300.0f;
         }},
    };
    for (const Case& c : cases) {
        c.hide();
        const float gone = Under(std::string("blob_shadow_") + c.name);
        const float bareThen = Bare();
        EXPECT_NEAR(gone, bareThen, 1.0f) << c.name << ": the patch stayed";
        c.show();
        EXPECT_LT(Under("blob_shadow_back"), bare * 0.8f) << c.name << ": the patch did not come back";
    }
}

}  // namespace
}  // namespace ws::test
