// Keeps every running sequence and resumes those whose wait is over, once per tick.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sequence.hpp"

namespace engine {

class Component;

struct SequenceRecord {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Sequence root;                       // owns the outermost coroutine frame
  std::coroutine_handle<> current;     // innermost frame to resume
  SequenceRunner* runner = nullptr;
  WaitKind wait = WaitKind::none;
  std::int64_t wait_tick = 0;          // tick in which the wait began
  std::int64_t wait_frames = 0;
  double wait_scaled_ticks = 0.0;      // game clock (in scaled ticks) when the wait began
  std::int64_t required_scaled_ticks = 0;
  bool finished = false;
};

class SequenceRunner {
 public:
  // The clock the waits read: the tick number and the game time counted in scaled ticks.
  void set_clock(std::int64_t tick, double scaled_ticks) {
    tick_ = tick;
    scaled_ticks_ = scaled_ticks;
  }
  std::int64_t tick() const { return tick_; }
  double scaled_ticks() const { return scaled_ticks_; }

  SequenceHandle start(Component& owner, Sequence seq);
  void stop(SequenceHandle h);
  void stop_all_of(const Component& owner);
  bool running(SequenceHandle h) const;
  std::size_t count() const;
  std::size_t count_of(const Component& owner) const;

  // Resumes every sequence whose wait is over (sequences started during this call wait for the next tick).
  void resume_due();

 private:
  void run(SequenceRecord& rec);
  void compact();
  std::vector<std::unique_ptr<SequenceRecord>> records_;
  std::uint64_t next_id_ = 1;
  std::int64_t tick_ = 0;
  double scaled_ticks_ = 0.0;
  bool resuming_ = false;
  int depth_ = 0;  // sequences executing right now (a frame is never destroyed while it runs)
};

}  // namespace engine
