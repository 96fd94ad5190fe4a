#include "engine/CommitOutage.h"

#include "engine/Log.h"

namespace ws {

void CommitOutage::Failed(const std::string& reason) {
    // Commits are retried often; one line per outage keeps the log readable.
    if (!failing_) {
        Log::Error("Progress store commit failed: " +
                   (reason.empty() ? std::string("unknown error") : reason) + "; will retry");
    }
    failing_ = true;
}

void CommitOutage::Succeeded() {
    if (!failing_) return;
    Log::Info("Progress store commit succeeded again; pending progress saved");
    failing_ = false;
}

}  // namespace ws
