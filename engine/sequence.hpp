// Timed sequences: C++20 coroutines owned by a component, resumed by the engine once their wait is over.
//
//   Sequence drift() { co_await seconds(10); apply(); co_await next_frame(); }
//
// A started sequence runs at once up to its first wait. Waits:
//   next_frame()  resumes in the next tick;
//   frames(n)     resumes n ticks later (frame counts go on while the game is paused);
//   seconds(s)    resumes on the first tick whose game time since the wait began is at least s; game time
//                 stands still at time scale 0, so even a tiny wait costs one tick and overshoot is dropped.
// A sequence may `co_await` another Sequence, which then runs inline until it finishes.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/coroutine.hpp"

namespace engine {

class SequenceRunner;
struct SequenceRecord;

enum class WaitKind : std::uint8_t { none, next_frame, frames, seconds };

class Sequence {
 public:
  struct promise_type {
    SequenceRecord* record = nullptr;          // the running record this frame belongs to
    std::coroutine_handle<> continuation;      // the awaiting parent when run inline
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle handle() const { return handle_; }

  // Awaiting a sequence runs it inline inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
  void await_resume();

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// The awaitable behind next_frame(), frames(n) and seconds(s).
struct WaitAwaiter {
  WaitKind kind;
  std::int64_t frames = 0;
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept;
  void await_resume() const noexcept {}
};

inline WaitAwaiter next_frame() { return {WaitKind::next_frame}; }
inline WaitAwaiter frames(std::int64_t n) { return {WaitKind::frames, n < 1 ? 1 : n, 0.0}; }
inline WaitAwaiter seconds(double s) { return {WaitKind::seconds, 0, s}; }

// Identifies one started sequence so that its owner can stop it.
struct SequenceHandle {
  std::uint64_t id = 0;
  bool valid() const { return id != 0; }
  friend bool operator==(const SequenceHandle&, const SequenceHandle&) = default;
};

}  // namespace engine
