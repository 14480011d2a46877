// Tests of the save store: round trips through the file, types, removal, damage recovery, fallback.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/sqlite_store.hpp"
#include "engine/store/store.hpp"

namespace fs = std::filesystem;

namespace {

// Writes values through one store, closes it and reads them back through another on the same
// folder, so that the checks see the file rather than leftover memory. Each test gets its own
// temporary folder, and the stores it opens report to one shared log, which lets a test demand
// silence or look for a message. Tests that need the state of a file while its store is still open
// copy it into a subfolder and open the copy. The damage tests spoil a save first, then check what
// opening it moves aside, reports and starts afresh. The last tests cover the default folder,
// which depends on the environment, and the store that has no file.
class StoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(testing::TempDir()) / "store_test_XXXXXX").string();
    // mkdtemp replaces the X characters in place and creates the folder, so it needs a writable
    // buffer, and the final name can be taken from the pattern only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Messages of successive opens pile up in the same stream, so a check of log_ covers each open
  // made here since the test began or last cleared it.
  std::unique_ptr<engine::Store> open(const fs::path& dir) { return engine::open_sqlite_store(dir, log_); }
  std::unique_ptr<engine::Store> open() { return open(dir_); }
  fs::path save() const { return dir_ / "save.db"; }

  // The files in the save folder whose name starts with `prefix`.
  std::vector<fs::path> files_starting(const std::string& prefix) const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      // A match at position 0 means the name starts with the prefix. Side files that carry a
      // further suffix, such as "-wal", match as well, and the order is whatever the directory
      // iteration gives.
      if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
    }
    return out;
  }

  fs::path dir_;
  std::ostringstream log_;
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The stream buffer iterators take the bytes as they are, without skipping white space. A file
  // that can't be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Writes a big-endian 32-bit field of the SQLite file header in place.
void patch_header(const fs::path& path, std::streamoff offset, std::uint32_t value) {
  // Opening with both in and out keeps the rest of the file; out alone would truncate it.
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  // The most significant byte goes first whatever the machine's own order: 0x12345678 is written
  // as 12 34 56 78, and 2 as 00 00 00 02.
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 8), static_cast<char>(value)};
  file.seekp(offset);
  file.write(bytes, 4);
}

TEST_F(StoreTest, EachTypeSurvivesReopeningTheFile) {
  const std::vector<std::pair<std::string, int>> ints = {{"zero", 0},
                                                         {"negative", -500},
                                                         {"min", std::numeric_limits<int>::min()},
                                                         {"max", std::numeric_limits<int>::max()}};
  const std::vector<std::pair<std::string, float>> floats = {
      {"tenth", 0.1f},
      {"popularity_3", 30.0f},
      {"tiny", 1e-30f},
      {"negative_f", -2.5f},
      {"infinite", std::numeric_limits<float>::infinity()}};
  // The value with a NUL is built with its length, 3, because a plain C string would end after the
  // "a". The 5000 characters of the last one don't fit in a 4096-byte page.
  const std::vector<std::pair<std::string, std::string>> strings = {{"empty", ""},
                                                                    {"president_name_0", "Kim"},
                                                                    {"korean", "대통령 김철수"},
                                                                    {"with_nul", std::string("a\0b", 3)},
                                                                    {"long", std::string(5000, 'x')}};
  {
    auto store = open();
    for (const auto& [key, value] : ints) store->set_int(key, value);
    for (const auto& [key, value] : floats) store->set_float(key, value);
    for (const auto& [key, value] : strings) store->set_string(key, value);
    store->end_of_tick();
  }
  // The first store was destroyed at the end of its block, so these reads depend on what reached
  // the file.
  auto store = open();
  // The fallback 7 is none of the stored numbers, so a lost key can't pass for a stored zero.
  for (const auto& [key, value] : ints) EXPECT_EQ(store->get_int(key, 7), value) << key;
  for (const auto& [key, value] : floats) {
    // Comparing bit patterns demands the exact float back. A value such as 0.1f would show a
    // rounding step on the way through the file that a tolerant comparison hides.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->get_float(key, 7.0f)), std::bit_cast<std::uint32_t>(value))
        << key;
  }
  for (const auto& [key, value] : strings) EXPECT_EQ(store->get_string(key, "fallback"), value) << key;
  // The count, 4 + 5 + 5 = 14, also catches extra keys that the reads above would not notice.
  EXPECT_EQ(store->keys().size(), ints.size() + floats.size() + strings.size());
  EXPECT_EQ(log_.str(), "");
}

TEST_F(StoreTest, MissingKeysReadAsTheFallback) {
  auto store = open();
  EXPECT_FALSE(store->has("key"));
  // Without a fallback argument a missing number reads as zero, so has() is what tells a missing
  // key from a stored 0.
  EXPECT_EQ(store->get_int("key"), 0);
  EXPECT_EQ(store->get_int("key", 3), 3);
  EXPECT_EQ(store->get_float("key"), 0.0f);
  EXPECT_EQ(store->get_string("key", "none"), "none");
}

TEST_F(StoreTest, ValueReadWithAnotherTypeReadsAsMissing) {
  {
    auto store = open();
    store->set_int("money_2", 150);
    store->set_float("stamina_2", 5.0f);
    store->set_string("president_name_2", "12");
    // One key set with two types in the same tick: the later set replaces the type along with the
    // value, so the int must be gone after reopening.
    store->set_int("changed", 1);
    store->set_string("changed", "now a text");
    store->end_of_tick();
  }
  auto store = open();
  // There is no conversion between types, even where one would be exact: the int 150 is not
  // offered as 150.0f, and the text "12" is not parsed as a number.
  EXPECT_EQ(store->get_float("money_2", -1.0f), -1.0f);
  EXPECT_EQ(store->get_string("money_2", "x"), "x");
  EXPECT_EQ(store->get_int("stamina_2", -1), -1);
  EXPECT_EQ(store->get_int("president_name_2", -1), -1);
  EXPECT_EQ(store->get_int("changed", -1), -1);
  EXPECT_EQ(store->get_string("changed"), "now a text");
  // A type mismatch affects just the typed getters; has() still finds the key.
  for (const char* key : {"money_2", "stamina_2", "president_name_2", "changed"})
    EXPECT_TRUE(store->has(key)) << key;
}

TEST_F(StoreTest, RemoveDeletesOnlyThatKeyAndLastChangeOfATickWins) {
  {
    auto store = open();
    store->set_int("election_3", 2);
    store->set_int("month_3", 14);
    store->set_int("set_then_removed", 1);
    store->set_int("removed_then_set", 1);
    // Ending the tick here puts the four keys in the file, so the removals that follow must delete
    // saved values and not merely cancel pending ones.
    store->end_of_tick();
    store->remove("election_3");
    store->remove("never_written");
    // The two keys get the same kinds of change in opposite order. Within the tick the last call
    // decides: the first key ends up absent, the second holds 3.
    store->set_int("set_then_removed", 2);
    store->remove("set_then_removed");
    store->remove("removed_then_set");
    store->set_int("removed_then_set", 3);
    store->end_of_tick();
    EXPECT_FALSE(store->has("election_3"));
  }
  auto store = open();
  EXPECT_FALSE(store->has("election_3"));
  EXPECT_FALSE(store->has("set_then_removed"));
  EXPECT_FALSE(store->has("never_written"));
  EXPECT_EQ(store->get_int("month_3"), 14);
  EXPECT_EQ(store->get_int("removed_then_set"), 3);
  // Comparing the whole list shows that the removed keys and the one never written left no entry
  // behind.
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"month_3", "removed_then_set"}));
}

TEST_F(StoreTest, KeysOfLeaderOneAndElevenAreDistinct) {
  {
    auto store = open();
    store->set_int("money_1", 10);
    store->set_int("money_11", 1100);
    store->end_of_tick();
    // "money_1" is a prefix of "money_11", so a removal that matched by prefix would take both.
    // Setting the key again in the same tick must bring back just this one.
    store->remove("money_1");
    store->set_int("money_1", 20);
    store->end_of_tick();
  }
  auto store = open();
  EXPECT_EQ(store->get_int("money_1"), 20);
  EXPECT_EQ(store->get_int("money_11"), 1100);
  store->remove("money_1");
  EXPECT_FALSE(store->has("money_1"));
  EXPECT_EQ(store->get_int("money_11"), 1100);
  EXPECT_FALSE(store->has("Money_11"));  // keys are case-sensitive
}

// A change is in the file once its tick has ended, without waiting for the store to close: a copy of
// the database and its WAL taken at that moment already holds it.
TEST_F(StoreTest, ChangeIsCommittedAtTheEndOfItsTick) {
  auto store = open();
  store->set_int("key", 1);
  store->set_float("month_Achievement", 2.0f);
  store->end_of_tick();
  store->set_int("late", 5);  // the tick of this one has not ended

  const fs::path copy = dir_ / "copy";
  fs::create_directory(copy);
  fs::copy_file(save(), copy / "save.db");
  // Recent commits may still sit in the WAL alone, so the copy needs it beside the database under
  // the matching name. The original store stays open, so nothing found in the copy can come from
  // its closing.
  if (fs::exists(dir_ / "save.db-wal")) fs::copy_file(dir_ / "save.db-wal", copy / "save.db-wal");
  auto copied = open(copy);
  EXPECT_EQ(copied->get_int("key"), 1);
  EXPECT_EQ(copied->get_float("month_Achievement"), 2.0f);
  EXPECT_FALSE(copied->has("late"));
}

// After a checkpoint the database file alone holds every committed value.
TEST_F(StoreTest, CheckpointFoldsTheWalIntoTheDatabase) {
  auto store = open();
  auto* sqlite = dynamic_cast<engine::SqliteStore*>(store.get());
  ASSERT_NE(sqlite, nullptr);
  for (int i = 0; i < 50; ++i) {
    // The 50 ticks go round 33 keys, so keys 0 to 16 are written twice. Key 16 gets 16 and later
    // 49 (49 % 33 = 16), and the copy must show the later value.
    store->set_int("document_3_" + std::to_string(i % 33), i);
    store->end_of_tick();
  }
  store->set_string("president_name_4", "Lee");  // pending: the checkpoint commits it first
  store->checkpoint();
  // The folding may still be running when checkpoint() returns. Copying the file before it has
  // finished could miss values.
  sqlite->wait_for_checkpoint();
  EXPECT_EQ(sqlite->pending(), 0u);

  const fs::path copy = dir_ / "copy";
  fs::create_directory(copy);
  // The WAL is left out on purpose: whatever the copied store finds must have been in the database
  // file itself.
  fs::copy_file(save(), copy / "save.db");
  auto copied = open(copy);
  EXPECT_EQ(copied->get_int("document_3_16"), 49);
  EXPECT_EQ(copied->get_string("president_name_4"), "Lee");
  EXPECT_EQ(log_.str(), "");

  // Writing goes on after the checkpoint.
  store->set_int("after", 1);
  store->end_of_tick();
  store.reset();
  // This opens a new store after the old one was reset, so the value comes from the file.
  EXPECT_EQ(open()->get_int("after"), 1);
}

// The browser copies the save folder to its own storage when told that a commit happened: once per
// tick that changed something, never for a tick that changed nothing.
TEST_F(StoreTest, CommitListenerHearsEachTickThatWroteAndNoOther) {
  auto store = open();
  int commits = 0;
  store->set_commit_listener([&] { ++commits; });
  store->end_of_tick();
  EXPECT_EQ(commits, 0);
  store->set_int("money_3", 10);
  store->set_int("power_3", 20);
  store->end_of_tick();
  EXPECT_EQ(commits, 1);
  // The value is compared with what the store already holds, so setting it again leaves the tick
  // without a change and the listener is not called.
  store->set_int("money_3", 10);  // the same value: nothing to write
  store->end_of_tick();
  EXPECT_EQ(commits, 1);
  store->remove("power_3");
  store->end_of_tick();
  EXPECT_EQ(commits, 2);
}

// Without threads (the browser) the WAL is folded back on the calling thread, and the exclusive lock
// keeps the WAL index in memory: the folder holds only the database and its WAL.
TEST_F(StoreTest, WithoutThreadsCheckpointRunsInPlaceAndNoShmFileIsMade) {
  engine::StoreOptions options;
  options.background_checkpoints = false;
  auto store = engine::open_sqlite_store(dir_, log_, options);
  ASSERT_NE(dynamic_cast<engine::SqliteStore*>(store.get()), nullptr);
  int commits = 0;
  store->set_commit_listener([&] { ++commits; });
  for (int i = 0; i < 20; ++i) {
    store->set_int("month_" + std::to_string(i % 12), i);
    store->end_of_tick();
  }
  EXPECT_FALSE(fs::exists(dir_ / "save.db-shm"));
  store->set_string("president_name_2", "김하");  // pending: the checkpoint commits it first
  // Counting from here separates the commit made by the checkpoint from the 20 made by the loop;
  // the listener must hear of that one too.
  const int before = commits;
  store->checkpoint();
  EXPECT_GT(commits, before);
  // Either outcome leaves no frames outside the database: the WAL is gone, or it is cut to length
  // zero. No wait is needed before this check, since the work ran inside checkpoint().
  EXPECT_TRUE(!fs::exists(dir_ / "save.db-wal") || fs::file_size(dir_ / "save.db-wal") == 0);

  const fs::path copy = dir_ / "copy";
  fs::create_directory(copy);
  fs::copy_file(save(), copy / "save.db");
  auto copied = open(copy);
  // The loop stops at i = 19, and 19 % 12 = 7, so month_7 was first 7 and then 19. Month_11 was
  // written once, with 11, as its next turn would have been i = 23.
  EXPECT_EQ(copied->get_int("month_7"), 19);
  EXPECT_EQ(copied->get_string("president_name_2"), "김하");

  store->set_int("after", 1);
  store->end_of_tick();
  store.reset();
  EXPECT_FALSE(fs::exists(dir_ / "save.db-shm"));
  auto reopened = engine::open_sqlite_store(dir_, log_, options);
  EXPECT_EQ(reopened->get_int("after"), 1);
  EXPECT_EQ(reopened->get_int("month_11"), 11);
  EXPECT_EQ(log_.str(), "");
}

// One way to spoil a save. The function gets the path of save.db in an emptied folder and must
// leave the spoilt file there; the lambdas capture nothing, so they convert to plain function
// pointers.
struct DamageCase {
  const char* name;
  void (*damage)(const fs::path& save);
  const char* reason;  // part of the message
};

// A save of a few hundred keys, enough to span many pages.
void write_full_save(const fs::path& dir) {
  // A stream of its own keeps messages from this setup out of the log that the damage test
  // examines.
  std::ostringstream ignored;
  auto store = engine::open_sqlite_store(dir, ignored);
  for (int i = 0; i < 400; ++i)
    store->set_string("name_" + std::to_string(i), std::string(100, 'a' + i % 26));
  store->end_of_tick();
}

// The first case writes junk directly. The others build a good save, which is closed when
// write_full_save returns, and then change that file on disk.
const DamageCase damage_cases[] = {
    {"garbage",
     [](const fs::path& save) {
       write_file(save, std::string(8192, '\x5a'));
       // += appends to the file name without a separator, giving "save.db-wal"; / would make a
       // path below the file.
       write_file(fs::path(save) += "-wal", "not a wal either");
     },
     "not a database"},
    {"truncated",
     [](const fs::path& save) {
       write_full_save(save.parent_path());
       fs::resize_file(save, fs::file_size(save) / 2);
     },
     ""},
    {"header_cut",
     [](const fs::path& save) {
       write_full_save(save.parent_path());
       // 60 bytes is less than the 100-byte header of an SQLite database, so even the header is
       // incomplete.
       fs::resize_file(save, 60);
     },
     ""},
    {"other_application",
     [](const fs::path& save) {
       write_full_save(save.parent_path());
       // Offset 68 holds the application id in the SQLite header. The file remains a readable
       // database, so the refusal has to come from the store's own check.
       patch_header(save, 68, 0x12345678);
     },
     "not a save of this game"},
    {"newer_format",
     [](const fs::path& save) {
       write_full_save(save.parent_path());
       // Offset 60 holds the user version, which the store reads as its save format version, as
       // the expected message shows.
       patch_header(save, 60, 2);
     },
     "unknown save format version 2"},
};

TEST_F(StoreTest, DamagedDatabaseIsMovedAsideAndAFreshOneStarts) {
  for (const DamageCase& c : damage_cases) {
    SCOPED_TRACE(c.name);
    // Starting each case with an empty folder and log keeps files moved aside by one case from
    // being counted in the next.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    log_.str("");
    c.damage(save());
    // The bytes must be read before the store opens, because opening moves this file away and puts
    // a new one under its name.
    const std::string damaged_bytes = read_file(save());
    const bool had_wal = fs::exists(dir_ / "save.db-wal");

    {
      auto store = open();
      // Recovery must end in a store that writes to a file; falling back to memory would also look
      // empty but would lose the key set below.
      EXPECT_NE(dynamic_cast<engine::SqliteStore*>(store.get()), nullptr) << log_.str();
      EXPECT_TRUE(store->keys().empty());
      store->set_int("key", 4);
      store->end_of_tick();
    }
    fs::path moved;
    for (const fs::path& path : files_starting("save.db.damaged-")) {
      // The WAL and its index may be moved along under the same prefix. They are passed over here
      // so that just the database counts, and a second one fails the test.
      if (!path.string().ends_with("-wal") && !path.string().ends_with("-shm")) {
        EXPECT_TRUE(moved.empty()) << "moved aside twice: " << log_.str();
        moved = path;
      }
    }
    ASSERT_FALSE(moved.empty()) << log_.str();
    EXPECT_EQ(read_file(moved), damaged_bytes);  // nothing is lost or rewritten
    if (had_wal) {
      EXPECT_EQ(read_file(fs::path(moved) += "-wal"), "not a wal either");
    }
    const std::string message = log_.str();
    EXPECT_NE(message.find("damaged"), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    // The closing quote matters: the new name begins with the old path, so without it the name of
    // the moved file alone would satisfy this search.
    EXPECT_NE(message.find(save().string() + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(moved.string()), std::string::npos) << message;
    // One newline means that the whole recovery is reported as a single line.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_TRUE(engine::check_save_file(save()).ok);
    EXPECT_EQ(open()->get_int("key"), 4);
  }
}

TEST_F(StoreTest, SecondDamageInTheSameFolderDoesNotOverwriteTheFirst) {
  for (int round = 0; round < 2; ++round) {
    // The round number makes the two files differ, so the comparison at the end can tell whether
    // the first one survived.
    write_file(save(), "garbage " + std::to_string(round) + std::string(600, '!'));
    // The store is destroyed at once; opening it is enough to move the damaged file aside and free
    // the name for the next round.
    open();
  }
  const std::vector<fs::path> aside = files_starting("save.db.damaged-");
  ASSERT_EQ(aside.size(), 2u) << log_.str();
  EXPECT_NE(read_file(aside[0]), read_file(aside[1]));
}

TEST_F(StoreTest, UnwritableFolderFallsBackToMemoryWithAMessage) {
  write_file(dir_ / "a_file", "x");
  // The first path is a regular file where a folder is needed, the second lies below a regular
  // file. Neither can become a folder, whatever rights the user has.
  for (const fs::path& bad : {dir_ / "a_file", dir_ / "a_file" / "mandate"}) {
    SCOPED_TRACE(bad.string());
    log_.str("");
    auto store = open(bad);
    EXPECT_NE(dynamic_cast<engine::MemoryStore*>(store.get()), nullptr);
    store->set_int("key", 2);
    store->end_of_tick();
    store->checkpoint();
    EXPECT_EQ(store->get_int("key"), 2);
    const std::string message = log_.str();
    EXPECT_NE(message.find("\"" + bad.string() + "\""), std::string::npos) << message;
    EXPECT_NE(message.find("in-memory"), std::string::npos) << message;
  }
  EXPECT_EQ(read_file(dir_ / "a_file"), "x");
}

TEST_F(StoreTest, CheckSaveFileReportsDamage) {
  // The temporary store closes at the end of this statement, so the file is no longer in use when
  // it is checked and then overwritten.
  open()->set_int("key", 1);
  EXPECT_TRUE(engine::check_save_file(save()).ok);
  write_file(save(), std::string(4096, '\x01'));
  const engine::SaveCheck check = engine::check_save_file(save());
  EXPECT_FALSE(check.ok);
  EXPECT_NE(check.message.find("not a database"), std::string::npos) << check.message;
  // A file that doesn't exist counts as a failed check, not as an empty save.
  EXPECT_FALSE(engine::check_save_file(dir_ / "missing.db").ok);
}

// Restores one environment variable when the test ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied, since the pointer from getenv may not stay valid once setenv
    // changes the variable. No value is kept if the variable was unset, so the destructor can
    // unset it again.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Just the pointer is kept, so the name must outlive this object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(StoreTest, DefaultDataDirFollowsXdgDataHomeElseHome) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", (dir_ / "xdg").c_str());
    EXPECT_EQ(engine::default_data_dir(), dir_ / "xdg" / "mandate");
    EXPECT_TRUE(fs::is_directory(dir_ / "xdg" / "mandate"));
  }
  ScopedEnv home("HOME", dir_.c_str());
  // Unset or not an absolute path: in these cases the folder must come from HOME, which stays
  // redirected to the test folder throughout the loop.
  for (const char* xdg_value : {static_cast<const char*>(nullptr), "", "relative/path"}) {
    ScopedEnv xdg("XDG_DATA_HOME", xdg_value);
    EXPECT_EQ(engine::default_data_dir(), dir_ / ".local" / "share" / "mandate");
  }
  EXPECT_TRUE(fs::is_directory(dir_ / ".local" / "share" / "mandate"));
}

TEST(MemoryStoreTest, BehavesLikeTheSaveWithoutAFile) {
  engine::MemoryStore store;
  store.set_int("money_1", 10);
  store.set_int("money_11", 11);
  store.set_float("power_1", 30.5f);
  EXPECT_EQ(store.get_int("money_1"), 10);
  EXPECT_EQ(store.get_int("money_11"), 11);
  // The memory store is as strict about types as the file: an int read as text, or a float read as
  // an int, gives the fallback.
  EXPECT_EQ(store.get_string("money_1", "x"), "x");
  EXPECT_EQ(store.get_int("power_1", -1), -1);
  EXPECT_TRUE(store.has("power_1"));
  store.remove("money_1");
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"money_11", "power_1"}));
}

}  // namespace
