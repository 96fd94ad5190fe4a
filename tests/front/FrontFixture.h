#pragma once
// A window on the X display (tests skip without one), a small outdoor scene with
// animals, and an interface canvas with a panel text and a button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "front/FrontEnd.h"

namespace ws::test {

class ClickCounter : public Component {
  public:
    ClickCounter() { Bind("Clicked", &ClickCounter::Clicked); }
    void Clicked() { ++clicks; }
    int clicks = 0;
};

// An RGB picture read back from the window.
struct Picture {
    std::vector<unsigned char> rgb;
    int width = 0;
    int height = 0;

    const unsigned char* At(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
    bool IsBlack(int x, int y, int tolerance = 8) const {
        const unsigned char* p = At(x, y);
        return p[0] <= tolerance && p[1] <= tolerance && p[2] <= tolerance;
    }
    // Pixels close to a colour inside a rectangle (window pixels, y down).
    int CountNear(int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance = 40) const;
    int DistinctColours(int x0, int y0, int x1, int y1) const;
};

class FrontTest : public ::testing::Test {
  protected:
    // Scene index kept for these tests.
    static constexpr int kTestScene = 77;

    void SetUp() override;
    void TearDown() override;
    // The scene the test starts in: the small test scene unless a fixture says otherwise.
    virtual void LoadFirstScene();
    void Frames(int count);
    Picture Capture();
    // Puts a left click on the window through SDL's event queue, as a player's would arrive.
    void ClickAt(float x, float y, int button = 1);
    // Writes the picture for a person to look at when WS_FRONT_SHOTS names a directory.
    void Keep(const std::string& name);
    // Mouse travel as SDL reports it in relative mode.
    void MoveMouse(int dx, int dy);
    // Loads one of the game's scenes now, with the window raised and holding the input
    // focus so that the clicks and keys a test sends reach it.
    void OpenGameScene(int scene);
    // A real click on the middle of the widget named so, then `frames` frames.
    void ClickOnWidget(const std::string& name, int frames = 3);
    // Whether an object of that name is active in the hierarchy.
    static bool ActiveObject(const char* name);

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<front::FrontEnd> frontEnd;
    LogCapture log;
};

// Objects of the test scene, found after it is built.
struct TestSceneParts {
    static Camera* MainCamera();
    static GameObject* Object(const char* name);
};

}  // namespace ws::test
