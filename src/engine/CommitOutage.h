#pragma once
// Reports store commit failures once per outage, and the first success after one,
// wherever commits are attempted (the game thread or the store's writer thread).
#include <string>

namespace ws {

class CommitOutage {
  public:
    void Failed(const std::string& reason);
    void Succeeded();
    bool Active() const { return failing_; }

  private:
    bool failing_ = false;
};

}  // namespace ws
