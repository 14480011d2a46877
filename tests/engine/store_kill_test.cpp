// Durability of the save: a writer killed with SIGKILL at random moments never loses an ended tick.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "engine/store/sqlite_store.hpp"
#include "engine/store/store.hpp"

namespace fs = std::filesystem;

namespace {

// Shared between the test and its writer: the last tick whose end_of_tick has returned.
struct Shared {
  std::atomic<int> ended_tick;
};

// The string written at tick t; its length varies so that values spill over pages now and then.
std::string text_for(int tick) {
  return "tick " + std::to_string(tick) + " " + std::string(static_cast<std::size_t>(tick % 7) * 700, 'x');
}

// The writer: carries on from the saved tick, writing every key each tick, deleting one key on even
// ticks, asking for a checkpoint now and then and reopening the store (a clean close) now and then.
[[noreturn]] void run_writer(const fs::path& dir, Shared* shared) {
  std::ostringstream log;
  auto store = engine::open_sqlite_store(dir, log);
  int tick = store->get_int("tick");
  for (int n = 1;; ++n) {
    ++tick;
    store->set_int("tick", tick);
    store->set_int("money_1", tick);
    store->set_int("money_11", -tick);
    store->set_float("popularity_1", static_cast<float>(tick) * 0.5f);
    store->set_string("president_name_1", text_for(tick));
    if (tick % 2 == 1) {
      store->set_int("odd", tick);
    } else {
      store->remove("odd");
    }
    store->end_of_tick();
    shared->ended_tick.store(tick);
    if (n % 40 == 0) store->checkpoint();
    if (n % 150 == 0) {
      store.reset();
      store = engine::open_sqlite_store(dir, log);
    }
  }
}

TEST(StoreKillTest, SigkillAtRandomMomentsNeverLosesAnEndedTickNorDamagesTheFile) {
  std::string pattern = (fs::path(testing::TempDir()) / "store_kill_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;

  void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  auto* shared = new (memory) Shared{};
  shared->ended_tick.store(0);

  std::mt19937 random(20240611);
  // Mostly short lives, so kills land in the open and the first commits too; some long ones, so they
  // land in checkpoints and reopenings.
  std::uniform_int_distribution<int> life_us(0, 12000);
  constexpr int kills = 220;
  int last_tick = 0;
  int progressed = 0;
  for (int round = 0; round < kills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int before = shared->ended_tick.load();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) run_writer(dir, shared);
    const bool long_life = round % 10 == 9;
    if (long_life) {
      // A long life first sees the writer end a tick of its own, however loaded the machine is, so
      // these kills land in running commits and checkpoints rather than in a slow start.
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (shared->ended_tick.load() <= before && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(long_life ? 40000 : life_us(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
    const int ended = shared->ended_tick.load();

    if (fs::exists(dir / "save.db")) {
      const engine::SaveCheck check = engine::check_save_file(dir / "save.db");
      ASSERT_TRUE(check.ok) << check.message;
    } else {
      ASSERT_EQ(ended, 0) << "ticks ended but no save file exists";
    }
    std::ostringstream log;
    auto store = engine::open_sqlite_store(dir, log);
    ASSERT_EQ(log.str(), "");
    ASSERT_NE(dynamic_cast<engine::SqliteStore*>(store.get()), nullptr);

    // Every tick up to `ended` was committed; the tick after it may have been too, never more, and a
    // tick is all there or not at all.
    const int tick = store->get_int("tick");
    ASSERT_GE(tick, ended);
    ASSERT_LE(tick, ended + 1);
    ASSERT_GE(tick, last_tick);
    ASSERT_EQ(store->get_int("money_1"), tick);
    ASSERT_EQ(store->get_int("money_11"), -tick);
    ASSERT_EQ(store->get_float("popularity_1"), static_cast<float>(tick) * 0.5f);
    ASSERT_EQ(store->get_string("president_name_1"), tick == 0 ? "" : text_for(tick));
    ASSERT_EQ(store->has("odd"), tick % 2 == 1);
    if (tick > before) ++progressed;
    last_tick = tick;
    shared->ended_tick.store(tick);
  }
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  }
  // Guard against a writer that never got going: at least every long life ended some ticks (short
  // ones may not, on a busy machine).
  EXPECT_GE(progressed, kills / 10);
  EXPECT_GT(last_tick, 100);
  munmap(memory, sizeof(Shared));
  fs::remove_all(dir);
}

}  // namespace
