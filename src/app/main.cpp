// The `wildscope` program: the game in a window, or headless for tests and automation.
#include <iostream>
#include <string>
#include <vector>

#include "app/BuildVersion.h"
#include "app/GameSession.h"
#include "app/ProgramOptions.h"
#include "app/StopSignals.h"
#include "engine/Log.h"
#include "engine/PlayerNotices.h"
#include "engine/Runtime.h"
#include "game/content/HuntingCatalogue.h"
#include "scenes/HuntingLevels.h"
#include "scenes/MissionLevels.h"
#include "scenes/Scenes.h"
#include "scenes/animals/AnimalTemplates.h"
#include "scenes/landscape/Biomes.h"

#ifdef WS_HAVE_FRONT
#include "app/WindowRun.h"
#endif

namespace {

// How long the window says where progress goes when it is not the usual place.
constexpr double kDataDirectoryNoticeSeconds = 20.0;

int Run(const ws::app::ProgramOptions& options, const std::string& note) {
    ws::app::GameSession session(options);
    if (!note.empty()) {
        ws::Log::Warning(note);
        ws::PlayerNotices::Of(session.GetRuntime()).Post("data-directory", note, kDataDirectoryNoticeSeconds);
    }
    if (!session.StartRefusal().empty()) {
#ifdef WS_HAVE_FRONT
        if (!options.headless) ws::app::ShowStartRefusal(session.StartRefusal());
#endif
        return ws::app::GameSession::kRefusedStatus;
    }
    if (!session.PrepareScript()) return 1;
    if (options.headless) {
        session.Start();
        return session.RunHeadless();
    }
#ifdef WS_HAVE_FRONT
    return ws::app::RunInWindow(session);
#else
    ws::Log::Error("This build has no window; run with --headless");
    return 2;
#endif
}

// The built-in catalogues, checked before anything is opened: a broken row is a
// message naming its file, row and field, not a failure in the middle of play.
bool ContentLoads() {
    try {
        ws::scenes::animals::CheckSpecies();
        ws::scenes::landscape::CheckBiomes();
        ws::scenes::CheckHuntingLevels();
        ws::scenes::CheckBuiltInMissions();
    } catch (const ws::game::content::CatalogueError& error) {
        std::cerr << "wildscope: " << error.what() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ws::app::ParseResult parsed = ws::app::ParseProgramOptions(args, ws::scenes::IsSceneIndex);
    if (!parsed.error.empty()) {
        std::cerr << "wildscope: " << parsed.error << "\n" << ws::app::UsageText();
        return 2;
    }
    const ws::app::ProgramOptions& options = parsed.options;
    if (options.help) {
        std::cout << ws::app::UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "wildscope " << ws::app::BuildVersion() << std::endl;
        return 0;
    }
    if (const std::string refused = ws::app::CheckLogFile(options.dataDirectory); !refused.empty()) {
        std::cerr << "wildscope: " << refused << "\n";
        return 2;
    }
    if (!ContentLoads()) return 2;
    ws::app::StopSignals::Install();
    const int status = Run(options, parsed.note);
    // The session is closed and its store saved: a stop asked for by a signal ends by it.
    ws::app::StopSignals::EndByReceivedSignal();
    return status;
}
