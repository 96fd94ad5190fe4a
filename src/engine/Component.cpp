/*
 * Passes enable changes and timed sequences to the owner's runtime; transform() and the sequence
 * calls dereference owner_ unchecked, so they need an attached component.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace ws {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // With no owner, a wake pending or destruction requested, only the flag changes and the
    // runtime is not told.
    if (owner_ && !wakePending_ && !IsDestroyRequested()) owner_->GetRuntime().ComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

SequenceId Component::StartSequence(Sequence sequence) {
    return owner_->GetRuntime().StartSequence(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) {
    owner_->GetRuntime().StopSequence(id);
}

void Component::StopAllSequences() {
    owner_->GetRuntime().StopSequencesOf(*this);
}

}  // namespace ws
