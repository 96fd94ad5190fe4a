/*
 * Passes each shot's outcome to its listeners in the order they were added, after dropping those
 * whose owner is gone or about to go.
 */
#include "game/world/ShotOutcomeFeed.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace ws::game {

ShotOutcomeFeed& ShotOutcomeFeed::Of(Runtime& runtime) {
    GameContext& context = runtime.Context();
    if (ShotOutcomeFeed* feed = context.Find<ShotOutcomeFeed>()) return *feed;
    return context.Install(std::make_shared<ShotOutcomeFeed>());
}

void ShotOutcomeFeed::Listen(GameObject& owner, Listener listener) {
    listeners_.push_back({Handle<GameObject>(owner), std::move(listener)});
}

void ShotOutcomeFeed::Publish(const ShotOutcome& outcome) {
    // Set before the calls, so a listener that asks Last or Published finds this shot included.
    last_ = outcome;
    ++published_;
    std::erase_if(listeners_, [](const Entry& entry) {
        const GameObject* owner = entry.owner.TryGet();
        return !owner || owner->IsDestroyRequested();
    });
    // A copy: a listener may add another.
    const std::vector<Entry> now = listeners_;
    // The owner is checked again, as an earlier listener may have removed it.
    for (const Entry& entry : now)
        if (entry.owner) entry.listener(outcome);
}

}  // namespace ws::game
