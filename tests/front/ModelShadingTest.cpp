// The models are drawn nearest first, the untextured ones by a shader without the
// texture read: each still takes its own colour, its light and the fog of its
// distance, and the textured ground keeps its grain.
#include <cmath>

#include "FrontFixture.h"

namespace ws::test {
namespace {

class ModelShadingTest : public FrontTest {
  protected:
    // A red block straight ahead of the main camera, `distance` metres off.
    void RedBlock(float distance) {
        GameObject& block = runtime->CreateObject("RedBlock");
        block.transform.localPosition = Vec3(0.0f, 1.7f - distance * std::tan(glm::radians(5.0f)), distance);
        block.transform.localScale = Vec3(1.5f, 1.0f, 0.2f);
        auto& mesh = block.AddComponent<MeshRenderer>();
        mesh.mesh = "cube";
        mesh.material->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    }
};

TEST_F(ModelShadingTest, AnUntexturedModelTakesItsColourAndTheFogOfItsDistance) {
    RedBlock(6.0f);
    struct Case {
        float fogStart, fogEnd;
        bool fogged;  // three quarters fog at 6 m of 8
    };
    for (const Case c : {Case{50.0f, 150.0f, false}, Case{0.0f, 8.0f, true}}) {
        runtime->RenderSettings().fogStartDistance = c.fogStart;
        runtime->RenderSettings().fogEndDistance = c.fogEnd;
        Frames(2);
        const Picture picture = Capture();
        const unsigned char* p = picture.At(picture.width / 2, picture.height / 2);
        if (c.fogged) {
            EXPECT_GT(p[1], 120) << "the fog's grey-blue over the red";
            EXPECT_GT(p[2], 120);
        } else {
            EXPECT_GT(p[0], 90);
            EXPECT_LT(p[1] * 3, p[0]) << "a plain, lit red";
            EXPECT_LT(p[2] * 3, p[0]);
        }
    }
    // The ground at the feet is drawn after the block, with its texture's grain.
    runtime->RenderSettings().fogStartDistance = 50.0f;
    runtime->RenderSettings().fogEndDistance = 150.0f;
    Frames(2);
    const Picture picture = Capture();
    // (Without the grain this patch is one colour; with it, a few dozen.)
    EXPECT_GT(picture.DistinctColours(200, picture.height - 60, 500, picture.height - 10), 12);
    // The grain is one channel spread over all three: the ground stays its own green,
    // neither one colour's worth of grain nor grey.
    double sum[3] = {0.0, 0.0, 0.0};
    for (int y = picture.height - 60; y < picture.height - 10; ++y)
        for (int x = 200; x < 500; ++x)
            for (int k = 0; k < 3; ++k) sum[k] += picture.At(x, y)[k];
    EXPECT_GT(sum[1], sum[0] * 1.1) << "green over red";
    EXPECT_GT(sum[1], sum[2] * 1.1) << "green over blue";
    EXPECT_GT(sum[2], sum[1] * 0.2) << "blue still there";
    EXPECT_GT(sum[0], sum[1] * 0.4) << "red still there";
}

}  // namespace
}  // namespace ws::test
