#pragma once
// Timed sequences: C++20 coroutines owned by a component and stepped by the
// runtime. A sequence may wait on scaled time, real time, the next frame or the
// end of the frame, and may await another sequence to run it to its end.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace ws {

using SequenceId = std::uint64_t;

enum class WaitKind { None, Scaled, Realtime, NextFrame, EndOfFrame };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
};

class Sequence {
  public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Destroy(); }

    Handle RawHandle() const { return handle_; }
    bool Valid() const { return static_cast<bool>(handle_); }

    // `co_await Other()` runs the other sequence inside this one until it ends.
    struct Awaiter {
        Handle inner;
        bool await_ready() const noexcept { return !inner || inner.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> outer) noexcept;
        void await_resume() const {
            if (inner && inner.promise().error) std::rethrow_exception(inner.promise().error);
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }

  private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The awaitables a sequence suspends on.
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> self) const;
    void await_resume() const noexcept {}
};

// Seconds of scaled game time: stops while the time scale is 0.
inline WaitAwaiter Wait(double seconds) {
    return {{WaitKind::Scaled, seconds}};
}
// Seconds of real time: runs on while the game is paused.
inline WaitAwaiter WaitRealtime(double seconds) {
    return {{WaitKind::Realtime, seconds}};
}
inline WaitAwaiter NextFrame() {
    return {{WaitKind::NextFrame, 0.0}};
}
// After the frame's updates and drawing, before destroys and the store commit.
inline WaitAwaiter EndOfFrame() {
    return {{WaitKind::EndOfFrame, 0.0}};
}

}  // namespace ws
