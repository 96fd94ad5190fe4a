/*
 * Registers the scenes, applies the stored settings and sets up the ad simulator and autoplay for
 * one session, then fills the session's hooks so that the same things can be changed during the
 * run. The simulator is one instance shared by the whole process, so it is reset before the
 * session's options are applied to it.
 */
#include "app/GameServices.h"

#include "app/GameSession.h"
#include "game/menus/DesktopSettings.h"
#include "kit/Autoplay.h"
#include "scenes/Scenes.h"
#include "services/ads/AdServiceSimulator.h"

namespace ws::app {

void InstallGameServices(GameSession& session) {
    scenes::RegisterAllScenes(session.GetRuntime());
    game::DesktopSettings::ApplyStored(session.GetRuntime());

    using services::AdServiceSimulator;
    AdServiceSimulator& ads = AdServiceSimulator::Instance();
    ads.Reset();
    ads.SetReadiness(
        services::ParseAdReadiness(session.Options().ads).value_or(services::AdReadiness::Ready));
    // Headless, nobody looks: the simulated viewer watches to the end unless a script says otherwise.
    ads.SetViewer(session.Options().headless ? services::AdViewer::Watch : services::AdViewer::OnScreen);

    ScenarioHooks& hooks = session.Hooks();
    // A word that does not parse leaves the current readiness alone, whereas the start option
    // above falls back to Ready.
    hooks.ads = [](const std::string& readiness) {
        if (auto parsed = services::ParseAdReadiness(readiness))
            AdServiceSimulator::Instance().SetReadiness(*parsed);
    };
    hooks.viewer = [](const std::string& behaviour) {
        if (auto parsed = services::ParseAdViewer(behaviour))
            AdServiceSimulator::Instance().SetViewer(*parsed);
    };
    hooks.autoplay = [](bool on) { kit::SetAutoplay(on); };
    hooks.adCovering = [] { return AdServiceSimulator::Instance().CurrentShowing().active; };
    kit::SetAutoplay(session.Options().autoplay);
}

}  // namespace ws::app
