// The interface renderer in a real window: shapes land where ImGui put them,
// clip rects cut them, lists past 64K vertices draw whole, an empty frame costs
// no draw, and the pass leaves blending and the scissor off for the 3D view.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <vector>

#include "front/Gl.h"
#include "front/GlWindow.h"

namespace ws::test {
namespace {

class UiGlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
        front::WindowOptions options;
        options.vsync = false;
        options.hidden = true;
        options.width = 320;
        options.height = 200;
        ASSERT_TRUE(window.Open(options));
        width = window.Width();
        height = window.Height();
    }

    // Clears the back buffer to a dark grey and starts an interface frame on it.
    ImDrawList& Begin() {
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, width, height);
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        window.BeginImGuiFrame();
        return *ImGui::GetBackgroundDrawList();
    }
    // Draws the frame and reads it back; y runs down like ImGui's.
    void End() {
        window.RenderImGui();
        pixels = window.ReadPixels(width, height);
    }
    const unsigned char* At(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                       3];
    }
    bool Near(int x, int y, int r, int g, int b) const {
        const unsigned char* p = At(x, y);
        return std::abs(p[0] - r) <= 6 && std::abs(p[1] - g) <= 6 && std::abs(p[2] - b) <= 6;
    }
    bool Background(int x, int y) const { return Near(x, y, 26, 26, 26); }

    front::GlWindow window;
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
};

TEST_F(UiGlRendererTest, ShapesAndTextLandWhereTheyWereDrawnAndClipRectsCutThem) {
    ImDrawList& list = Begin();
    list.AddRectFilled(ImVec2(10, 10), ImVec2(60, 50), IM_COL32(255, 0, 0, 255));
    // Half of this square is outside its clip rect.
    list.PushClipRect(ImVec2(100, 0), ImVec2(125, 200));
    list.AddRectFilled(ImVec2(100, 10), ImVec2(150, 50), IM_COL32(0, 255, 0, 255));
    list.PopClipRect();
    // Half-transparent white over the grey background blends.
    list.AddRectFilled(ImVec2(200, 10), ImVec2(240, 50), IM_COL32(255, 255, 255, 128));
    list.AddText(window.Font(), 40.0f, ImVec2(10, 100), IM_COL32(255, 255, 0, 255), "WWW");
    End();

    EXPECT_TRUE(Near(30, 30, 255, 0, 0));
    EXPECT_TRUE(Background(65, 30));
    EXPECT_TRUE(Near(110, 30, 0, 255, 0));
    EXPECT_TRUE(Background(135, 30)) << "the clip rect did not cut the square";
    EXPECT_TRUE(Near(220, 30, 141, 141, 141));
    int yellow = 0;
    for (int y = 100; y < 145; ++y) {
        for (int x = 10; x < 130; ++x) yellow += Near(x, y, 255, 255, 0) ? 1 : 0;
    }
    EXPECT_GT(yellow, 300) << "the text's glyphs are missing";
    EXPECT_GE(window.UiRenderer().DrawCallsLastFrame(), 2);
    // The 3D view's clears and the screenshot blit must not be clipped or blended next frame.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(UiGlRendererTest, AListPastSixtyFourThousandVerticesDrawsWhole) {
    ImDrawList& list = Begin();
    // 20000 small quads, 80000 vertices: the list splits at 64K and the last quads
    // come from a later base vertex.
    for (int i = 0; i < 20000; ++i) {
        const float x = static_cast<float>(i % 160) * 2.0f, y = static_cast<float>(i / 160);
        const ImU32 colour = i >= 19840 ? IM_COL32(0, 0, 255, 255) : IM_COL32(255, 0, 0, 255);
        list.AddRectFilled(ImVec2(x, y), ImVec2(x + 2.0f, y + 1.0f), colour);
    }
    End();
    ASSERT_GT(ImGui::GetDrawData()->TotalVtxCount, 65536);
    EXPECT_TRUE(Near(1, 10, 255, 0, 0));
    EXPECT_TRUE(Near(101, 124, 0, 0, 255)) << "the quads past the first 64K vertices are missing";
    EXPECT_TRUE(Background(101, 130));
}

TEST_F(UiGlRendererTest, AnEmptyFrameDrawsNothingAndSteadyFramesKeepTheirBuffers) {
    Begin();
    End();
    EXPECT_EQ(window.UiRenderer().DrawCallsLastFrame(), 0);
    EXPECT_TRUE(Background(width / 2, height / 2));

    for (int frame = 0; frame < 3; ++frame) {
        Begin().AddRectFilled(ImVec2(0, 0), ImVec2(50, 50), IM_COL32(255, 0, 0, 255));
        End();
    }
    const int growths = window.UiRenderer().BufferGrowths();
    for (int frame = 0; frame < 30; ++frame) {
        Begin().AddRectFilled(ImVec2(0, 0), ImVec2(50, 50), IM_COL32(255, 0, 0, 255));
        End();
    }
    EXPECT_EQ(window.UiRenderer().BufferGrowths(), growths);
    EXPECT_TRUE(Near(25, 25, 255, 0, 0));
}

}  // namespace
}  // namespace ws::test
