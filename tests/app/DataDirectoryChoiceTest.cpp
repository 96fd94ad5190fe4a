// Where progress goes when no --data-dir is given: the desktop's base-directory rules.
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/ProgramOptions.h"

namespace ws::app {
namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for one test and puts it back.
class ScopedVariable {
  public:
    // An empty optional unsets the variable, while an empty string sets it to "", and the cases
    // below need both states. The old value is copied before the change, since setenv may
    // invalidate the pointer getenv returned.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // A variable that was unset before is unset again, not left as an empty string.
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, at the end of its own life.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectoryChoice, FollowsTheBaseDirectoryRulesAndSaysWhenItIsNotTheUsualPlace) {
    const fs::path home = fs::temp_directory_path() / ("ws-home-" + std::to_string(::getpid()));
    fs::create_directories(home);
    // With HOME unset the expected directory comes from the password database, so the test asks it
    // too.
    const std::string account = ::getpwuid(::getuid())->pw_dir;
    struct Case {
        const char* name;
        std::optional<std::string> xdg, home;
        std::string directory, note, error;
    };
    // An empty XDG_DATA_HOME counts as unset and earns no note, while a relative one is ignored
    // with a note.
    const Case cases[] = {
        {"absolute XDG_DATA_HOME", "/srv/data", home.string(), "/srv/data/wildscope", "", ""},
        {"relative XDG_DATA_HOME", "rel/data", home.string(), home.string() + "/.local/share/wildscope",
         "XDG_DATA_HOME (rel/data) is not an absolute path and is ignored; progress is kept in " +
             home.string() + "/.local/share/wildscope",
         ""},
        {"empty XDG_DATA_HOME", "", home.string(), home.string() + "/.local/share/wildscope", "", ""},
        {"neither set", std::nullopt, std::nullopt, account + "/.local/share/wildscope",
         "HOME is not set; progress is kept in " + account + "/.local/share/wildscope", ""},
        {"a HOME that does not exist", std::nullopt, home.string() + "/gone", "", "",
         "the home directory " + home.string() +
             "/gone does not exist or is no directory; give one with --data-dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both guards end with the loop body, so the next case starts from the environment the
        // test was given.
        const ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        const ScopedVariable homeVariable("HOME", c.home);
        const DataDirectoryChoice choice = DefaultDataDirectory();
        EXPECT_EQ(choice.directory.string(), c.directory);
        EXPECT_EQ(choice.note, c.note);
        EXPECT_EQ(choice.error, c.error);
        // Parsing without --data-dir must pass on the same note, and must fail exactly when the
        // choice itself failed.
        const ParseResult parsed = ParseProgramOptions({"--headless"});
        EXPECT_EQ(parsed.error.empty(), c.error.empty()) << parsed.error;
        EXPECT_EQ(parsed.note, c.note);
    }
    // Refusing a missing home must not create it as a side effect.
    EXPECT_FALSE(fs::exists(home / "gone"));
    fs::remove_all(home);
}

}  // namespace
}  // namespace ws::app
