/*
 * Turns engine callbacks into "label.hook" strings in one shared list, so a test can compare a
 * whole run of calls with an expected list. A test adds recorders to objects of the fixture's
 * runtime, advances it in steps of a sixtieth of a second and then reads the list. That list is a
 * static that outlives a single test, so SetUp empties it before the test body runs.
 */
#pragma once
// A headless runtime and a component that writes down every callback it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Sequence.h"

namespace ws::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Component {
  public:
    explicit Recorder(std::string label = "R") : label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counts on each call, but writes to the journal only on request, so lifecycle expectations
    // stay free of per-frame entries.
    void Update() override {
        ++updates;
        if (noteUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (noteUpdates) Note("LateUpdate");
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        fixedDelta = Time::DeltaTime();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what) { Journal().push_back(label_ + "." + what); }

    int updates = 0;
    int fixedUpdates = 0;
    float fixedDelta = 0.0f;
    bool noteUpdates = false;

  private:
    std::string label_;
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { Journal().clear(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Step(1.0 / 60.0);
    }
    // Steps until the predicate holds; the number of frames it took, or -1.
    template <class Predicate>
    int FramesUntil(int limit, Predicate&& holds) {
        // Counting from 1 makes a predicate that holds after the first step return 1. It is not
        // tried before a step, and a limit of 0 gives -1 without stepping.
        for (int i = 1; i <= limit; ++i) {
            runtime.Step(1.0 / 60.0);
            if (holds()) return i;
        }
        return -1;
    }

    Runtime runtime;
    LogCapture log;
};

}  // namespace ws::test
