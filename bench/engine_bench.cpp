// Cost of one logic tick of a scene of 500 objects, each with an updating component and a running
// sequence.
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"

namespace {

// Measures engine ticks over 25 groups of 20 Bobber objects. Each Bobber moves a little in every
// update and runs an endless sequence that waits a quarter second, counts a beat and yields a
// frame, so the number of live sequences stays constant while the timing loop runs.
class Bobber final : public engine::Component {
 public:
  ENGINE_COMPONENT("Bobber")
  void start() override { start_sequence(bob()); }
  void update() override {
    auto p = object().local_position();
    p.y += engine().delta_time() * 0.01f;
    object().set_local_position(p);
  }
  engine::Sequence bob() {
    while (true) {
      co_await engine::seconds(0.25);
      ++beats;
      co_await engine::next_frame();
    }
  }
  int beats = 0;
};

void BM_TickOf500ObjectsWith500Sequences(benchmark::State& state) {
  engine::Engine eng(engine::null_backends(), 1);
  eng.scenes().add("busy", [](engine::Engine&, engine::Object& root) {
    for (int g = 0; g < 25; ++g) {
      auto& group = root.add_child("group_" + std::to_string(g));
      for (int i = 0; i < 20; ++i) {
        auto& o = group.add_child("o" + std::to_string(i));
        o.set_local_position({static_cast<float>(i) * 0.1f, static_cast<float>(g) * 0.1f, 0});
        o.add_component<Bobber>();
      }
    }
  });
  eng.scenes().load("busy");
  // These two ticks bring the scene in and let the sequences start before timing begins.
  eng.tick();
  eng.tick();
  // With a different count the result would not match the benchmark's name, so the run is marked
  // as an error.
  if (eng.sequences().count() != 500) state.SkipWithError("expected 500 running sequences");
  for (auto _ : state) eng.tick();
  state.counters["sequences"] = static_cast<double>(eng.sequences().count());
}
BENCHMARK(BM_TickOf500ObjectsWith500Sequences)->Unit(benchmark::kMicrosecond);

}  // namespace
