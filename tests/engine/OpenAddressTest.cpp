// Opening a web address with the desktop's opener: only web addresses, the address as
// the opener's one argument without a shell, and a notice when there is no opener or
// it fails.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "engine/Application.h"

namespace ws::test {
namespace {

struct AddressCase {
    const char* address;
    bool web;
};

class WebAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddress, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
    EXPECT_EQ(ApplicationState::IsWebAddress(GetParam().address), GetParam().web) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddress,
    ::testing::Values(AddressCase{"https://example.invalid/details?id=a", true},
                      AddressCase{"http://example.invalid", true},
                      AddressCase{"HTTPS://EXAMPLE.INVALID/", true},
                      AddressCase{"https://example.invalid/a b;rm -rf x", true},
                      AddressCase{"file:///etc/passwd", false}, AddressCase{"javascript:alert(1)", false},
                      AddressCase{"ftp://example.invalid", false}, AddressCase{"https://", false},
                      AddressCase{"https:///etc/passwd", false}, AddressCase{"--help", false},
                      AddressCase{"https://example.invalid/\nrm", false}, AddressCase{"", false}));

// A window's run, with a search path that holds only the opener the test puts there.
class OpenAddress : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        const char* path = std::getenv("PATH");
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null.
        savedPath_ = path ? path : "";
        // The process id keeps test processes running side by side out of each other's
        // directories.
        dir_ = std::filesystem::temp_directory_path() / ("ws_opener_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // With this directory as the whole search path, the desktop's own opener cannot be found,
        // and an empty directory means no opener at all. The script below must therefore name its
        // programs by full path.
        setenv("PATH", dir_.c_str(), 1);
        runtime.Application().headless = false;
    }
    void TearDown() override {
        // The environment belongs to the whole process, so later tests would inherit the reduced
        // path.
        setenv("PATH", savedPath_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }
    // An opener that writes how many arguments it got and the first, then exits so.
    void InstallOpener(int exitStatus) {
        const std::filesystem::path opener = dir_ / "xdg-open";
        // The script writes to a temporary name and then renames it, so a reader that sees "got"
        // finds it complete. The stream is a temporary that closes at the end of this statement; a
        // script still open for writing could not be executed.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \""
                              << (dir_ / "got").string() << ".tmp\"\n/bin/mv \"" << (dir_ / "got").string()
                              << ".tmp\" \"" << (dir_ / "got").string() << "\"\nexit " << exitStatus << "\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }
    std::string Received() {
        // Waits at most 500 times 10 ms, about five seconds. If the file never comes, the result
        // is an empty string and the caller's comparison fails instead of hanging.
        for (int i = 0; i < 500 && !std::filesystem::exists(dir_ / "got"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir_ / "got");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Until the opener has ended and been collected.
    void Reap() {
        // Runs its full two seconds (200 times 10 ms) without stopping early, as nothing here
        // tells when the opener was collected.
        for (int i = 0; i < 200; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            runtime.Application().ReapOpeners();
        }
    }

    std::string savedPath_;
    std::filesystem::path dir_;
};

TEST_F(OpenAddress, TheOpenerGetsTheAddressAsItsOnlyArgumentAndAShellNeverSeesIt) {
    InstallOpener(0);
    // A shell would split this at the space and the semicolon and run both touch commands, leaving
    // files in the working directory.
    const std::string address = "https://example.invalid/a b;touch pwned $(touch pwned2)";
    Application::OpenURL(address);
    // The leading 1 is the script's argument count, which proves the address was not split.
    EXPECT_EQ(Received(), "1\n" + address + "\n");
    // A failing exit is known once the opener is collected, so the empty notice means something
    // only after this.
    Reap();
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
    EXPECT_EQ(runtime.Application().LinkNotice(), "");
}

TEST_F(OpenAddress, AnAddressThatIsNotAWebAddressIsRefusedAndNeverReachesTheOpener) {
    InstallOpener(0);
    Application::OpenURL("file:///etc/passwd");
    // Nothing signals that an opener was not started, so a wrongly started one gets time to write
    // its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "got"));
    EXPECT_NE(runtime.Application().LinkNotice().find("not a web address"), std::string::npos);
    // The request is recorded even though it was refused.
    EXPECT_EQ(runtime.Application().openedAddresses.size(), 1u);
}

TEST_F(OpenAddress, NoOpenerOrAFailingOneLeavesANoticeForThePlayer) {
    // No opener is installed yet, so the search path is empty of programs and the notice is there
    // without any reaping.
    Application::OpenURL("https://example.invalid/none");
    EXPECT_NE(runtime.Application().LinkNotice().find("no program to open web addresses"), std::string::npos);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "Could not open https://example.invalid/none"));

    InstallOpener(4);
    Application::OpenURL("https://example.invalid/fails");
    // This opener did start and got its address; its exit status of 4 is what makes the notice,
    // and that takes the reaping below.
    EXPECT_EQ(Received(), "1\nhttps://example.invalid/fails\n");
    Reap();
    EXPECT_NE(runtime.Application().LinkNotice().find("https://example.invalid/fails"), std::string::npos);
    EXPECT_NE(runtime.Application().LinkNotice().find("found no program"), std::string::npos);
}

}  // namespace
}  // namespace ws::test
