// The hunting level under autoplay, headless: the cost of one frame of game
// logic and physics on the busiest level, and a whole 60-level classic campaign
// played by the bot through the real scene path (win panel, next, loading
// screens).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "game/ads/AdsManager.h"
#include "game/content/HuntingCatalogue.h"
#include "game/hunting/GameplayControl.h"
#include "kit/Autoplay.h"
#include "kit/AutoplayBot.h"
#include "scenes/HuntingLevels.h"
#include "scenes/Scenes.h"
#include "services/ads/AdServiceSimulator.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

// The level with the most animals on the field at once.
int BusiestLevel() {
    int busiest = 1;
    std::size_t most = 0;
    for (int level = 1; level <= ws::game::content::HuntingLevelCount(); ++level) {
        const auto& plan = ws::scenes::HuntingLevel(level);
        std::size_t atOnce = 0;
        if (plan.herd)
            atOnce = static_cast<std::size_t>(plan.herdPlan.runners + plan.herdPlan.extraRunners);
        else
            for (const auto& wave : plan.waves) atOnce = std::max(atOnce, wave.spawns.size());
        if (atOnce > most) most = atOnce, busiest = level;
    }
    return busiest;
}

bool Shown(const ws::Runtime& runtime, const char* name) {
    return runtime.Find(name) != nullptr;
}

// The end panels of one start of a level, looked up once rather than by name each
// frame (a search of every object, which would crowd the profile of the frame).
class EndPanels {
  public:
    void Find(const ws::Runtime& runtime) {
        win_ = runtime.FindIncludingInactive("winPanel");
        lose_ = runtime.FindIncludingInactive("losePanel");
    }
    // As Shown for each, while the panels found are still there; by name otherwise.
    bool AnyShown(const ws::Runtime& runtime) const {
        if (!win_.IsAlive() || !lose_.IsAlive())
            return Shown(runtime, "winPanel") || Shown(runtime, "losePanel");
        return Up(*win_) || Up(*lose_);
    }

  private:
    static bool Up(const ws::GameObject& panel) {
        return panel.activeInHierarchy() && !panel.IsDestroyRequested();
    }
    ws::Handle<ws::GameObject> win_, lose_;
};

bool Press(ws::Runtime& runtime, const std::string& operation) {
    for (ws::Button* button : runtime.FindComponents<ws::Button>())
        for (const auto& binding : button->onClick.bindings)
            if (binding.operation == operation && button->Press()) return true;
    return false;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(fraction * static_cast<double>(values.size())))];
}

void StartLevel(ws::Runtime& runtime, int level) {
    runtime.Store().SetInt("LevelCount", level);
    runtime.LoadSceneNow(ws::scenes::kHuntingScene);
}

// Argument: whether the bot plays (aims, shoots, clears the level) or the field
// is left to run with nobody at the trigger.
void BM_BusiestHuntingLevelFrame(benchmark::State& state) {
    ws::Log::SetStderr(false);
    const int level = BusiestLevel();
    const bool bot = state.range(0) != 0;
    ws::Runtime runtime;
    ws::scenes::RegisterAllScenes(runtime);
    ws::kit::SetAutoplay(bot);
    runtime.Store().SetInt("TimeMode", 0);
    StartLevel(runtime, level);
    EndPanels panels;
    panels.Find(runtime);
    std::vector<double> frameMicros;
    frameMicros.reserve(200000);
    int restarts = 0;
    std::size_t mostColliders = 0;
    long long sightRays = 0;
    const auto wallStart = Clock::now();
    for (auto _ : state) {
        const auto start = Clock::now();
        runtime.Step(kFrame);
        frameMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        mostColliders = std::max(mostColliders, runtime.Physics().Colliders().size());
        // Keep the field busy: a finished level starts again.
        if (panels.AnyShown(runtime)) {
            state.PauseTiming();
            for (const ws::kit::AutoplayBot* aimer : runtime.FindComponents<ws::kit::AutoplayBot>())
                sightRays += aimer->SightRays();
            ws::game::GameplayControl::loadingGameplay = true;
            StartLevel(runtime, level);
            panels.Find(runtime);
            ++restarts;
            state.ResumeTiming();
        }
    }
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    for (const ws::kit::AutoplayBot* aimer : runtime.FindComponents<ws::kit::AutoplayBot>())
        sightRays += aimer->SightRays();
    ws::kit::SetAutoplay(false);
    state.counters["level"] = level;
    state.counters["median_us"] = Median(frameMicros);
    state.counters["p95_us"] = Percentile(frameMicros, 0.95);
    state.counters["sim_fps"] = static_cast<double>(frameMicros.size()) / wallSeconds;
    state.counters["restarts"] = restarts;
    state.counters["colliders"] = static_cast<double>(mostColliders);
    state.counters["sight_rays_per_frame"] =
        frameMicros.empty() ? 0.0 : static_cast<double>(sightRays) / static_cast<double>(frameMicros.size());
}
BENCHMARK(BM_BusiestHuntingLevelFrame)
    ->ArgName("bot")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

// One campaign from level 1 to 60 (classic, or time mode with argument 1) as a
// player with the bot's aim would play it: win panel, NEXT, the loading screens;
// a failed level is retried.
void BM_CampaignByAutoplay(benchmark::State& state) {
    const int timeMode = static_cast<int>(state.range(0));
    ws::Log::SetStderr(false);
    for (auto _ : state) {
        ws::Runtime runtime;
        ws::scenes::RegisterAllScenes(runtime);
        ws::kit::SetAutoplay(true);
        runtime.Store().SetInt("TimeMode", timeMode);
        StartLevel(runtime, 1);
        long long frames = 0;
        int deaths = 0;
        int timeouts = 0;
        int cleared = 0;
        double levelStart = 0.0;
        double tightest = 0.0;
        int tightestLevel = 0;
        const auto start = Clock::now();
        const long long frameBudget = 60LL * 60 * 60 * 2;  // two simulated hours
        std::uint64_t seenLoads = runtime.SceneLoadCount();
        bool clearTimed = false;
        while (frames < frameBudget && cleared < ws::game::content::HuntingLevelCount()) {
            runtime.Step(kFrame);
            ++frames;
            if (runtime.SceneLoadCount() != seenLoads) {
                seenLoads = runtime.SceneLoadCount();
                levelStart = runtime.Clock().time;
                clearTimed = false;
            }
            if (runtime.ActiveSceneIndex() != ws::scenes::kHuntingScene) continue;
            const ws::game::GameplayControl* control = ws::game::GameplayControl::instance.TryGet();
            if (!clearTimed && control && control->allowUpdate && !control->winOnce) {
                clearTimed = true;
                const int level = control->levelNumber;
                const double used =
                    (runtime.Clock().time - levelStart) / ws::scenes::HuntingLevel(level).timeLimit;
                if (used > tightest) tightest = used, tightestLevel = level;
            }
            if (Shown(runtime, "loadingPanel")) continue;
            if (Shown(runtime, "losePanel")) {
                ++(runtime.Store().GetInt("PlayerKill", 0) == 1 ? deaths : timeouts);
                Press(runtime, "OnRestart");
                continue;
            }
            if (Shown(runtime, "winPanel")) {
                ++cleared;
                if (cleared < ws::game::content::HuntingLevelCount()) Press(runtime, "OnWinNext");
            }
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["cleared"] = cleared;
        state.counters["deaths"] = deaths;
        state.counters["timeouts"] = timeouts;
        state.counters["tightest_use"] = tightest;
        state.counters["tightest_level"] = tightestLevel;
        state.counters["gold"] = runtime.Store().GetInt("gold", 0);
        state.counters["sim_minutes"] = static_cast<double>(frames) * kFrame / 60.0;
        state.counters["wall_s"] = wall;
        ws::kit::SetAutoplay(false);
    }
}
BENCHMARK(BM_CampaignByAutoplay)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
