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
    EXPECT_GT(picture.DistinctColours(200, picture.height - 60, 500, picture.height - 10), 40);
}

}  // namespace
}  // namespace ws::test
