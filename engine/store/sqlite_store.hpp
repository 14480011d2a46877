// The save database: the game's key-value store kept in an SQLite file (format in docs/save-format.md).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/store/store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Type codes of the `type` column of the kv table.
enum class StoredType : int { integer = 1, real = 2, text = 3 };

// Stamps that mark a file as our save: the SQLite header's application id and user version.
inline constexpr std::int32_t save_application_id = 0x4D4E4454;  // "MNDT"
inline constexpr int save_format_version = 1;

// Result of looking a save file over without changing its contents.
struct SaveCheck {
  bool ok = false;
  std::string message;  // "ok", the note that it is still empty, or what is wrong with the file
};

// Runs `PRAGMA quick_check` and the schema check on an existing save file (for tests and tools).
SaveCheck check_save_file(const std::filesystem::path& file);

// Reads are served from memory; writes are collected during a tick and committed together in one
// transaction by `end_of_tick` (WAL journal, automatic checkpoints off). `checkpoint` hands the
// folding of the WAL into the database to a background thread with its own connection, so a write on
// the main thread never waits for it. Create it with open_sqlite_store.
class SqliteStore final : public Store {
 public:
  struct Statements;

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int get_int(std::string_view key, int fallback = 0) const override;
  float get_float(std::string_view key, float fallback = 0.0f) const override;
  std::string get_string(std::string_view key, std::string_view fallback = {}) const override;
  bool has(std::string_view key) const override;
  void set_int(std::string_view key, int value) override;
  void set_float(std::string_view key, float value) override;
  void set_string(std::string_view key, std::string_view value) override;
  void remove(std::string_view key) override;
  void end_of_tick() override;
  void checkpoint() override;
  std::vector<std::string> keys() const override;

  // Blocks until the checkpoint last asked for has run (tests and tools; never on a frame).
  void wait_for_checkpoint();
  const std::filesystem::path& file() const { return file_; }
  // Changes waiting for the end of the tick.
  std::size_t pending() const { return dirty_.size(); }

  // Takes over an open connection whose file has passed the checks (see open_sqlite_store).
  SqliteStore(sqlite3* db, std::filesystem::path file, MemoryStore values, std::ostream& log,
              const StoreOptions& options = {});

 private:
  void write(std::string_view key, StoreValue value);
  bool flush();
  void request_checkpoint();
  void checkpoint_worker();
  void checkpoint_on_this_thread();

  // WAL length (in pages) past which a commit asks for a background checkpoint by itself.
  static constexpr int wal_frames_limit = 4096;

  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  std::filesystem::path file_;
  MemoryStore values_;
  std::unordered_set<std::string, StoreKeyHash, std::equal_to<>> dirty_;
  std::ostream& log_;
  bool background_checkpoints_ = true;
  bool write_failing_ = false;
  int wal_frames_ = 0;  // pages in the WAL after the last commit  // a failure has been reported and no write
                        // has succeeded since

  // The checkpoint thread, started by the first checkpoint.
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool checkpoint_requested_ = false;
  bool checkpoint_running_ = false;
  bool stopping_ = false;
  std::string checkpoint_error_;  // set by the worker, reported by the main thread
};

}  // namespace engine
