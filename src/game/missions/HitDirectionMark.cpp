/*
 * Polls the player's body each frame for a new hit, turns the shooter's position into one of the
 * ring's marks, and keeps that mark active until its time runs out.
 */
#include "game/missions/HitDirectionMark.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "kit/MissionPlayer.h"
#include "kit/PlayerBody.h"

namespace ws::game {

int HitDirectionMark::MarkFor(const Vec3& player, const Vec3& forward, const Vec3& attacker) {
    const Vec3 to(attacker.x - player.x, 0.0f, attacker.z - player.z);
    const Vec3 ahead(forward.x, 0.0f, forward.z);
    if (glm::length(to) < 1e-4f || glm::length(ahead) < 1e-4f) return 0;
    // Clockwise seen from above: the view's right is a quarter turn on.
    const float angle = std::atan2(to.x, to.z) - std::atan2(ahead.x, ahead.z);
    const float turns = angle / 6.2831853f;
    // Rounding gives each mark the 45 degrees centred on it, and the last remainder folds the top
    // of the range back to the front: 350 degrees clockwise is 0.972 turns, times eight is 7.78,
    // rounds to 8, gives mark 0.
    const int mark = static_cast<int>(std::lround((turns - std::floor(turns)) * kMarks)) % kMarks;
    return mark;
}

void HitDirectionMark::Update() {
    const kit::MissionPlayer* player = kit::MissionPlayer::instance.TryGet();
    const kit::PlayerBody* body = player ? player->body.TryGet() : nullptr;
    // A changed damage time is what tells a new hit from the one already shown. A hit while a mark
    // is lit restarts its time.
    if (body && body->lastDamageTime >= 0.0f && body->lastDamageTime != seenHitTime_) {
        seenHitTime_ = body->lastDamageTime;
        const Camera* view = player->camera.TryGet();
        const Vec3 forward = view ? view->transform().Forward() : player->transform().Forward();
        lit = MarkFor(player->transform().Position(), forward, body->lastAttackerPosition);
        shownFor_ = 0.0f;
    }
    if (lit >= 0 && (shownFor_ += Time::DeltaTime()) > kShowSeconds) lit = -1;
    for (int i = 0; i < static_cast<int>(marks.size()); ++i)
        if (GameObject* mark = marks[static_cast<std::size_t>(i)].TryGet();
            mark && mark->activeSelf() != (i == lit))
            mark->SetActive(i == lit);
}

}  // namespace ws::game
