// Cost of the save store on the main thread: a write committed at the end of its tick, and a read.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/store.hpp"

namespace fs = std::filesystem;

namespace {

// A save folder of its own under $TMPDIR (or /tmp), removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = (fs::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") / "store_bench_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The keys of a save that has played all twelve leaders: the per-leader keys and document counters.
std::vector<std::string> full_catalogue() {
  static const char* const per_leader[] = {
      "president_lock_", "president_name_", "die_", "trans_", "month_", "election_", "clear_",
      "money_", "popularity_", "power_", "diplomacy_", "economic_power_", "charm_", "charisma_",
      "diplomatic_power_", "stamina_", "luck_", "using_stamina_", "point_"};
  std::vector<std::string> keys;
  for (int leader = 0; leader < 12; ++leader) {
    for (const char* base : per_leader) keys.push_back(base + std::to_string(leader));
    for (int document = 0; document < 33; ++document) {
      keys.push_back("document_" + std::to_string(leader) + "_" + std::to_string(document));
    }
  }
  return keys;
}

std::unique_ptr<engine::Store> open_full_store(const fs::path& dir) {
  auto store = engine::open_sqlite_store(dir, std::cerr);
  for (const std::string& key : full_catalogue()) store->set_int(key, 1);
  store->end_of_tick();
  store->checkpoint();
  return store;
}

// Median, 99th percentile and maximum of the samples, in microseconds, as counters.
void report(benchmark::State& state, std::vector<double>& samples_us, const std::string& prefix = "") {
  if (samples_us.empty()) return;
  std::sort(samples_us.begin(), samples_us.end());
  auto at = [&](double q) { return samples_us[static_cast<std::size_t>(q * static_cast<double>(samples_us.size() - 1))]; };
  state.counters[prefix + "p50_us"] = at(0.50);
  state.counters[prefix + "p99_us"] = at(0.99);
  state.counters[prefix + "max_us"] = samples_us.back();
}

double elapsed_us(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since).count();
}

// One changed value committed at the end of its tick: what the game pays when money changes.
void BM_StoreWrite(benchmark::State& state) {
  BenchFolder folder;
  auto store = open_full_store(folder.path());
  std::vector<double> samples;
  samples.reserve(1 << 20);
  int value = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    store->set_int("money_7", ++value);
    store->end_of_tick();
    samples.push_back(elapsed_us(start));
  }
  report(state, samples);
}
BENCHMARK(BM_StoreWrite)->MinTime(2.0);

// The same write while the checkpoint thread folds the WAL back, asked for every 500 ticks: the
// main thread must not wait for it.
void BM_StoreWriteDuringCheckpoint(benchmark::State& state) {
  BenchFolder folder;
  auto store = open_full_store(folder.path());
  std::vector<double> samples;
  std::vector<double> requests;
  samples.reserve(1 << 20);
  int value = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    store->set_int("money_7", ++value);
    store->end_of_tick();
    samples.push_back(elapsed_us(start));
    if (value % 500 == 0) {
      const auto asked = std::chrono::steady_clock::now();
      store->checkpoint();
      requests.push_back(elapsed_us(asked));
    }
  }
  report(state, samples);
  report(state, requests, "checkpoint_call_");
}
BENCHMARK(BM_StoreWriteDuringCheckpoint)->MinTime(2.0);

// The busiest tick of the game: a term set-up writes every key of a leader and its 33 counters.
void BM_StoreTermSetUpTick(benchmark::State& state) {
  BenchFolder folder;
  auto store = open_full_store(folder.path());
  std::vector<std::string> keys;
  for (const std::string& key : full_catalogue()) {
    if (key.ends_with("_3") || key.starts_with("document_3_")) keys.push_back(key);
  }
  std::vector<double> samples;
  int value = 0;
  for (auto _ : state) {
    ++value;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& key : keys) store->set_int(key, value);
    store->end_of_tick();
    samples.push_back(elapsed_us(start));
  }
  state.counters["keys"] = static_cast<double>(keys.size());
  report(state, samples);
}
BENCHMARK(BM_StoreTermSetUpTick)->MinTime(1.0);

// A read served from memory, as the keys read every tick are. The percentiles include the ~20 ns the
// clock itself costs; the time per iteration does not.
void BM_StoreRead(benchmark::State& state) {
  BenchFolder folder;
  auto store = open_full_store(folder.path());
  const std::vector<std::string> keys = full_catalogue();
  std::vector<double> samples;
  samples.reserve(1 << 22);
  std::size_t i = 0;
  const bool timed = state.range(0) == 1;
  for (auto _ : state) {
    const std::string& key = keys[i++ % keys.size()];
    if (timed) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(store->get_int(key));
      samples.push_back(elapsed_us(start));
    } else {
      benchmark::DoNotOptimize(store->get_int(key));
    }
  }
  report(state, samples);
}
BENCHMARK(BM_StoreRead)->Arg(0)->Arg(1)->ArgName("percentiles");

}  // namespace
