#pragma once
// Work handed to the main thread by other threads (the advertising service's
// callbacks). The runtime drains it at the start of every frame, inside the guard.
#include <functional>
#include <mutex>
#include <vector>

namespace ws {

class PostQueue {
  public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
    }
    std::vector<std::function<void()>> TakeAll() {
        std::lock_guard lock(mutex_);
        std::vector<std::function<void()>> out;
        out.swap(pending_);
        return out;
    }
    bool Empty() const {
        std::lock_guard lock(mutex_);
        return pending_.empty();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace ws
