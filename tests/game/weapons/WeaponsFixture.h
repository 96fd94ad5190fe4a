/*
 * Gives weapon tests a whole game runtime whose files go to a scratch directory that is removed
 * afterwards. The constructor installs the game and then points its data directory there, so both
 * are done before a test body starts. Tests drive screens through the buttons' own bindings and
 * step frames by hand. The lookups by name include inactive objects; a name that is not found
 * fails the test and yields a fallback value, so the test runs on.
 */
#pragma once
// A headless runtime running this game with its data directory in a fresh
// temporary directory, and the player's ways into a screen: clicking the active
// button bound to an operation, and reading what is shown.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/hunting/HuntingRules.h"
#include "support/Stepping.h"

namespace ws::game::testing {

class TemporaryDirectory {
  public:
    TemporaryDirectory() {
        char pattern[] = "/tmp/ws-weapons-XXXXXX";
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
        // pointer to a literal.
        path_ = ::mkdtemp(pattern);
    }
    ~TemporaryDirectory() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would name the same directory, and whichever object died first would delete it under
    // the other.
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteAll(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class WeaponsFixture : public ::testing::Test {
  protected:
    WeaponsFixture() {
        InstallGame(runtime);
        runtime.Application().dataDirectory = data.path();
    }

    std::filesystem::path WeaponsFile() const { return data.path() / "Weapons.xml"; }
    ProgressStore& store() { return runtime.Store(); }
    void Frames(int count) { test::StepFrames(runtime, count); }

    // Presses the first active button bound to the operation (and argument), as a click does.
    bool Click(const std::string& operation) {
        for (Button* button : runtime.FindComponents<Button>())
            for (const auto& binding : button->onClick.bindings)
                if (binding.operation == operation && button->gameObject().activeInHierarchy())
                    return button->Press();
        return false;
    }
    bool Shown(const std::string& name) const {
        const GameObject* object = runtime.FindIncludingInactive(name);
        EXPECT_NE(object, nullptr) << name;
        return object && object->activeInHierarchy();
    }
    std::string TextOf(const std::string& name) const {
        const GameObject* object = runtime.FindIncludingInactive(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<Text>()->text : std::string();
    }
    float FillOf(const std::string& name) const {
        const GameObject* object = runtime.FindIncludingInactive(name);
        EXPECT_NE(object, nullptr) << name;
        // -1 keeps a missing object from passing for an empty image at 0.
        return object ? object->GetComponent<Image>()->fillAmount : -1.0f;
    }

    // Members are destroyed in reverse order: the runtime goes first, while the log capture and
    // the directory still exist, and the directory is removed last.
    TemporaryDirectory data;
    LogCapture log;
    Runtime runtime;
};

}  // namespace ws::game::testing
