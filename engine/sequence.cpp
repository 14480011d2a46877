// Coroutine plumbing of timed sequences and the runner that resumes them.
#include <algorithm>
#include <cmath>

#include "engine/component.hpp"
#include "engine/sequence_runner.hpp"

namespace engine {

// Runs nested coroutines as one sequence per record and resumes them as their waits fall due. The
// record's `current` names the innermost coroutine: awaiting a child moves it down, finishing the
// child moves it back to the parent, both by direct transfer within the same resume. WaitAwaiter
// notes what is awaited, resume_due compares that with the runner's clocks, and run resumes
// `current` until the next wait. Finished records are only marked; compact removes them later.
std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.record != nullptr) p.record->current = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  auto& child = handle_.promise();
  child.record = parent.promise().record;
  child.continuation = parent;
  if (child.record != nullptr) child.record->current = handle_;
  return handle_;
}

// An error kept in the child's promise resurfaces in the parent at its co_await; one that reaches
// the root's promise is thrown on by run.
void Sequence::await_resume() {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept {
  SequenceRecord* rec = h.promise().record;
  if (rec == nullptr) return;
  rec->current = h;
  rec->wait = kind;
  rec->wait_tick = rec->runner->tick();
  rec->wait_frames = frames;
  rec->wait_scaled_ticks = rec->runner->scaled_ticks();
  // Seconds become whole ticks of game time; the small allowance keeps 0.1 s at six ticks although
  // 0.1f * 60 is a hair above 6.
  rec->required_scaled_ticks = static_cast<std::int64_t>(std::ceil(seconds * 60.0 - 1e-3));
  if (rec->required_scaled_ticks < 0) rec->required_scaled_ticks = 0;
}

SequenceHandle SequenceRunner::start(Component& owner, Sequence seq) {
  if (!seq.valid()) return {};
  auto rec = std::make_unique<SequenceRecord>();
  rec->id = next_id_++;
  rec->owner = &owner;
  rec->runner = this;
  seq.handle().promise().record = rec.get();
  rec->current = seq.handle();
  rec->root = std::move(seq);
  SequenceRecord& r = *rec;
  // Stored before the first run, since the body may itself start or stop sequences; the record is
  // on the heap, so `r` holds when the vector grows.
  records_.push_back(std::move(rec));
  run(r);
  // The id is copied first because compact may free a record that finished at once. Compaction is
  // put off while another sequence is running, as it would shift the indices resume_due walks.
  const SequenceHandle handle{r.id};
  if (!resuming_ && depth_ == 0) compact();
  return handle;
}

void SequenceRunner::run(SequenceRecord& rec) {
  rec.wait = WaitKind::none;
  ++depth_;
  rec.current.resume();
  --depth_;
  if (rec.root.handle().done()) {
    rec.finished = true;
    if (auto err = rec.root.handle().promise().error) {
      rec.root.handle().promise().error = nullptr;
      std::rethrow_exception(err);
    }
  }
}

void SequenceRunner::stop(SequenceHandle h) {
  // Marking instead of erasing lets a sequence stop itself: its frame stays alive, and it runs on
  // to its next suspension.
  for (auto& r : records_) {
    if (r->id == h.id) r->finished = true;
  }
}

void SequenceRunner::stop_all_of(const Component& owner) {
  for (auto& r : records_) {
    if (r->owner == &owner) r->finished = true;
  }
}

bool SequenceRunner::running(SequenceHandle h) const {
  return std::any_of(records_.begin(), records_.end(),
                     [&](const auto& r) { return r->id == h.id && !r->finished; });
}

std::size_t SequenceRunner::count() const {
  return static_cast<std::size_t>(
      std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->finished; }));
}

std::size_t SequenceRunner::count_of(const Component& owner) const {
  return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [&](const auto& r) {
    return !r->finished && r->owner == &owner;
  }));
}

void SequenceRunner::resume_due() {
  resuming_ = true;
  // Fixed up front: sequences started during the pass have already run to their first wait and are
  // looked at in the next pass.
  const std::size_t n = records_.size();
  for (std::size_t i = 0; i < n; ++i) {
    SequenceRecord& r = *records_[i];
    if (r.finished) continue;
    bool due = false;
    switch (r.wait) {
      case WaitKind::none:
        break;
      case WaitKind::next_frame:
        due = tick_ > r.wait_tick;
        break;
      case WaitKind::frames:
        due = tick_ >= r.wait_tick + r.wait_frames;
        break;
      case WaitKind::seconds:
        // A wait of 0 s still lasts until the next tick. 0.1 s needs 6 scaled ticks, so it falls
        // due after 12 ticks if each adds half a scaled one.
        due = tick_ > r.wait_tick &&
              scaled_ticks_ - r.wait_scaled_ticks + 1e-9 >= static_cast<double>(r.required_scaled_ticks);
        break;
    }
    if (due) run(r);
  }
  resuming_ = false;
  compact();
}

void SequenceRunner::compact() {
  std::erase_if(records_, [](const auto& r) { return r->finished; });
}

}  // namespace engine
