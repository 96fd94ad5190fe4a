#include "game/world/ShotOutcomeFeed.h"

#include <memory>

#include "engine/Runtime.h"

namespace ws::game {

ShotOutcomeFeed& ShotOutcomeFeed::Of(Runtime& runtime) {
    GameContext& context = runtime.Context();
    if (ShotOutcomeFeed* feed = context.Find<ShotOutcomeFeed>()) return *feed;
    return context.Install(std::make_shared<ShotOutcomeFeed>());
}

void ShotOutcomeFeed::Listen(Listener listener) {
    listeners_.push_back(std::move(listener));
}

void ShotOutcomeFeed::Publish(const ShotOutcome& outcome) {
    last_ = outcome;
    ++published_;
    for (const Listener& listener : listeners_) listener(outcome);
}

}  // namespace ws::game
