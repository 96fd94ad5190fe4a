// GameplayControl: what the player is told while hunting (hit marker, kill notice,
// damage edge, the cause of death, the magazine).
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "game/hunting/GameplayControl.h"
#include "game/hunting/GameplayControlParts.h"

namespace ws::game {

using namespace gameplay;

namespace {

constexpr float kHitMarkerSeconds = 0.25f;
constexpr float kKillNoticeSeconds = 1.8f;
constexpr float kDamageEdgeSeconds = 0.7f;
constexpr Color kHitColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kKillColor{1.0f, 0.25f, 0.2f, 1.0f};

}  // namespace

// Each hit restarts the countdown rather than adding to it, so rapid fire keeps one marker lit.
// The colour is set back to white because a kill may have left it red.
void GameplayControl::ShowHitMarker() {
    Image* marker = hud_.HitMarker.TryGet();
    if (!marker) return;
    marker->color = kHitColor;
    marker->gameObject().SetActive(true);
    hitMarkerLeft = kHitMarkerSeconds;
}

void GameplayControl::ShowKillNotice(int kills) {
    // The killing shot's marker turns red; it came a moment before the kill.
    if (Image* marker = hud_.HitMarker.TryGet(); marker && hitMarkerLeft > 0.0f) {
        marker->color = kKillColor;
        // A kill holds the marker longer than a plain hit: 0.25 * 1.6 = 0.4 seconds. With no
        // marker still counting down, the kill does not bring one up.
        hitMarkerLeft = kHitMarkerSeconds * 1.6f;
    }
    Text* notice = hud_.KillNotice.TryGet();
    if (!notice) return;
    // Without a known total the count stands alone; with one it reads like "KILL  3 / 12".
    notice->text = totalEnemies > 0 ? "KILL  " + std::to_string(kills) + " / " + std::to_string(totalEnemies)
                                    : "KILL  " + std::to_string(kills);
    // FadeFeedback leaves the text fully transparent, so the alpha must be restored or the next
    // notice would stay invisible.
    notice->color.a = 1.0f;
    notice->gameObject().SetActive(true);
    killNoticeLeft = kKillNoticeSeconds;
}

std::string GameplayControl::KilledByText(const std::string& species) {
    // Also keeps front() below from being called on an empty string, which is undefined.
    if (species.empty()) return "Killed";
    const bool vowel = std::string_view("aeiouAEIOU").find(species.front()) != std::string_view::npos;
    return std::string("Killed by ") + (vowel ? "an " : "a ") + species;
}

void GameplayControl::ShowPlayerHurt(const std::string& species, bool killed) {
    if (Image* edge = hud_.DamageEdge.TryGet()) {
        edge->gameObject().SetActive(true);
        edge->color.a = 1.0f;
        damageEdgeLeft = kDamageEdgeSeconds;
    }
    if (AudioSource* sound = hud_.HurtSound.TryGet(); sound && !hurtClip.empty())
        sound->PlayOneShot(hurtClip);
    if (!killed) return;
    // Never empty after a killing blow, even for an unnamed species; LevelFailed relies on that to
    // tell a death from running out of time.
    deathCause = KilledByText(species);
    if (Text* cause = panels_.DeathCauseText.TryGet()) cause->text = deathCause;
    if (Text* cause = panels_.LoseCauseText.TryGet()) cause->text = deathCause;
    if (GameObject* notice = panels_.DeathNotice.TryGet()) notice->SetActive(true);
}

void GameplayControl::ShowMagazine(int magazineSize, bool reloading) {
    if (Text* magazine = hud_.MagazineText.TryGet()) magazine->text = "/ " + std::to_string(magazineSize);
    if (Text* reload = hud_.ReloadingText.TryGet()) reload->text = reloading ? "RELOADING" : "";
}

// Each timer is handled only while above zero, so its object is hidden once, on the frame the
// timer runs out, and then left alone until the next Show call.
void GameplayControl::FadeFeedback() {
    const float dt = Time::DeltaTime();
    if (hitMarkerLeft > 0.0f) {
        hitMarkerLeft -= dt;
        if (hitMarkerLeft <= 0.0f)
            if (Image* marker = hud_.HitMarker.TryGet()) marker->gameObject().SetActive(false);
    }
    if (killNoticeLeft > 0.0f) {
        killNoticeLeft -= dt;
        if (Text* notice = hud_.KillNotice.TryGet()) {
            // Holds, then fades over its last half second.
            notice->color.a = std::clamp(killNoticeLeft / 0.5f, 0.0f, 1.0f);
            if (killNoticeLeft <= 0.0f) notice->gameObject().SetActive(false);
        }
    }
    // Unlike the kill notice, the edge starts fading at once: with 0.35 of its 0.7 seconds left
    // the alpha is 0.5.
    if (damageEdgeLeft > 0.0f) {
        damageEdgeLeft -= dt;
        if (Image* edge = hud_.DamageEdge.TryGet()) {
            edge->color.a = std::clamp(damageEdgeLeft / kDamageEdgeSeconds, 0.0f, 1.0f);
            if (damageEdgeLeft <= 0.0f) edge->gameObject().SetActive(false);
        }
    }
}

}  // namespace ws::game
