// The save database on SQLite: opening with damage recovery, tick commits and background checkpoints.
#include "engine/store/sqlite_store.hpp"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <ostream>
#include <system_error>
#include <utility>

namespace engine {

namespace {

constexpr const char* save_file_name = "save.db";

// WITHOUT ROWID keeps the table as one b-tree ordered by key, so a write touches one tree.
constexpr const char* create_schema_sql =
    "CREATE TABLE kv("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL CHECK (type IN (1, 2, 3)), "
    "value) WITHOUT ROWID";

// The table has no triggers nor foreign keys, so REPLACE is a plain upsert; the ON CONFLICT DO UPDATE
// form costs ten times as much per row in SQLite 3.40.
constexpr const char* upsert_sql = "INSERT OR REPLACE INTO kv(key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* delete_sql = "DELETE FROM kv WHERE key = ?1";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) about "literal" + std::string chains.
std::string quoted(const std::filesystem::path& path) {
  std::string out;
  out.reserve(path.native().size() + 2);
  out.push_back('"');
  out.append(path.native());
  out.push_back('"');
  return out;
}

// A prepared statement, or nullptr with `error` set.
Stmt prepare(sqlite3* db, const char* sql, int* error) {
  sqlite3_stmt* raw = nullptr;
  *error = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  return Stmt(raw);
}

// Why a file could not be used: damage means the file must be moved aside, anything else means the
// folder or the file cannot be used at all (permissions, a full disk, a lock held elsewhere).
enum class Failure { none, damaged, unusable };

struct Problem {
  Failure failure = Failure::none;
  std::string reason;
};

// The check's own text may run over several lines ("*** in database main ***" then the pages); the
// save's messages are one line each, so line breaks become "; ".
std::string one_line(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  bool in_break = false;
  for (char c : s) {
    if (c == '\n' || c == '\r') {
      if (!in_break && !out.empty()) out += "; ";
      in_break = true;
    } else {
      in_break = false;
      out += c;
    }
  }
  while (out.size() >= 2 && out.compare(out.size() - 2, 2, "; ") == 0) out.resize(out.size() - 2);
  return out;
}

Problem from_code(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  std::string reason = one_line(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return {Failure::damaged, reason};
  return {Failure::unusable, reason};
}

// Runs a statement that takes no parameters and returns the first column of its first row, if any.
std::optional<std::string> single_text(sqlite3* db, const char* sql, Problem* problem) {
  int rc = SQLITE_OK;
  Stmt stmt = prepare(db, sql, &rc);
  if (rc != SQLITE_OK) {
    *problem = from_code(db, rc);
    return std::nullopt;
  }
  rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
    return std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "");
  }
  if (rc != SQLITE_DONE) *problem = from_code(db, rc);
  return std::nullopt;
}

bool exec(sqlite3* db, const char* sql, Problem* problem) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    *problem = from_code(db, rc);
    return false;
  }
  return true;
}

// Checks that the file is sound and is our save. `empty` is set when it holds no schema at all (a
// new file, or a zero-length one), which the caller may fill in.
Problem check_contents(sqlite3* db, bool* empty) {
  Problem problem;
  const std::optional<std::string> quick = single_text(db, "PRAGMA quick_check", &problem);
  if (problem.failure != Failure::none) return problem;
  if (!quick || *quick != "ok") {
    return {Failure::damaged, "quick_check: " + one_line(quick.value_or("no answer"))};
  }
  const std::optional<std::string> objects = single_text(db, "SELECT count(*) FROM sqlite_schema", &problem);
  if (problem.failure != Failure::none) return problem;
  const std::optional<std::string> app_id = single_text(db, "PRAGMA application_id", &problem);
  if (problem.failure != Failure::none) return problem;
  const std::optional<std::string> version = single_text(db, "PRAGMA user_version", &problem);
  if (problem.failure != Failure::none) return problem;

  *empty = objects.value_or("0") == "0" && app_id.value_or("0") == "0";
  if (*empty) return {};
  if (app_id.value_or("") != std::to_string(save_application_id)) {
    return {Failure::damaged, "not a save of this game (application id " + app_id.value_or("?") + ")"};
  }
  if (version.value_or("") != std::to_string(save_format_version)) {
    return {Failure::damaged, "unknown save format version " + version.value_or("?")};
  }

  // The kv table must have exactly the columns key (the primary key), type and value, in that order.
  int rc = SQLITE_OK;
  Stmt columns = prepare(db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid", &rc);
  if (rc != SQLITE_OK) return from_code(db, rc);
  std::string layout;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(columns.get(), 0);
    layout += name != nullptr ? reinterpret_cast<const char*>(name) : "";
    layout += sqlite3_column_int(columns.get(), 1) == 1 ? "* " : " ";
  }
  if (rc != SQLITE_DONE) return from_code(db, rc);
  if (layout != "key* type value ")
    return {Failure::damaged, "wrong schema: the kv table is missing or has other columns"};
  return {};
}

// While `keep` is set, closing the connection neither checkpoints nor deletes the WAL.
void set_keep_files_on_close(sqlite3* db, bool keep) {
  int persist = keep ? 1 : 0;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
}

struct Opened {
  Db db;
  MemoryStore values;
  Problem problem;
};

// Reads every row into memory. A row that does not hold what its type says is skipped with a message
// (it then reads as missing) and stays in the file until the game writes that key again.
Problem load_values(sqlite3* db, const std::filesystem::path& file, MemoryStore* values, std::ostream& log) {
  int rc = SQLITE_OK;
  Stmt rows = prepare(db, "SELECT key, type, value FROM kv", &rc);
  if (rc != SQLITE_OK) return from_code(db, rc);
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = rows.get();
    const char* key_text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    const std::string key(key_text != nullptr ? key_text : "",
                          static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    const sqlite3_int64 type = sqlite3_column_int64(row, 1);
    const int held = sqlite3_column_type(row, 2);
    if (type == static_cast<int>(StoredType::integer) && held == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        values->put(key, static_cast<int>(value));
        continue;
      }
    } else if (type == static_cast<int>(StoredType::real) &&
               (held == SQLITE_FLOAT || held == SQLITE_INTEGER)) {
      values->put(key, static_cast<float>(sqlite3_column_double(row, 2)));
      continue;
    } else if (type == static_cast<int>(StoredType::real) && held == SQLITE_NULL) {
      // SQLite stores a NaN as NULL.
      values->put(key, std::numeric_limits<float>::quiet_NaN());
      continue;
    } else if (type == static_cast<int>(StoredType::text) && held == SQLITE_TEXT) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      values->put(key, std::string(text != nullptr ? text : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
      continue;
    }
    log << "warning: save: " << quoted(file) << ": ignoring the entry \"" << key << "\" (type " << type
        << " does not match its value); it reads as missing\n";
  }
  if (rc != SQLITE_DONE) return from_code(db, rc);
  return {};
}

Opened try_open(const std::filesystem::path& file, std::ostream& log, const StoreOptions& options) {
  Opened out;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  out.db.reset(raw);
  if (rc != SQLITE_OK) {
    out.problem = from_code(raw, rc);
    return out;
  }
  sqlite3* db = out.db.get();
  sqlite3_extended_result_codes(db, 1);
  // Set before the first read, so that WAL mode keeps its index in this connection's memory and never
  // needs shared memory (which a build without threads or a second process does not have anyway).
  if (!options.background_checkpoints && !exec(db, "PRAGMA locking_mode = EXCLUSIVE", &out.problem))
    return out;
  // Until the file has passed its checks, closing must leave it and its WAL exactly as they were:
  // SQLite would otherwise fold the WAL into a damaged file and delete it on close.
  set_keep_files_on_close(db, true);
  // Waiting for a lock is fine while the game starts; during play a busy lock is retried next tick.
  sqlite3_busy_timeout(db, 2000);

  // The checks come before the switch to WAL, which would rewrite the header of a foreign file.
  bool empty = false;
  out.problem = check_contents(db, &empty);
  if (out.problem.failure != Failure::none) return out;
  const std::optional<std::string> mode = single_text(db, "PRAGMA journal_mode=WAL", &out.problem);
  if (out.problem.failure != Failure::none) return out;
  if (mode.value_or("") != "wal") {
    out.problem = {Failure::unusable,
                   "cannot switch the journal to WAL (got " + mode.value_or("nothing") + ")"};
    return out;
  }
  if (sqlite3_db_readonly(db, "main") == 1) {
    out.problem = {Failure::unusable, "the file is read-only"};
    return out;
  }
  if (empty) {
    const std::string script = std::string("BEGIN IMMEDIATE; ") + create_schema_sql +
                               "; PRAGMA application_id = " + std::to_string(save_application_id) +
                               "; PRAGMA user_version = " + std::to_string(save_format_version) + "; COMMIT;";
    if (!exec(db, script.c_str(), &out.problem)) return out;
  }
  // In WAL mode NORMAL never leaves a damaged file and a commit survives a crash of the process; only
  // a power cut may lose the commits since the last checkpoint (see docs/save-format.md).
  if (!exec(db, "PRAGMA synchronous = NORMAL", &out.problem)) return out;
  sqlite3_wal_autocheckpoint(db, 0);
  out.problem = load_values(db, file, &out.values, log);
  if (out.problem.failure != Failure::none) return out;
  set_keep_files_on_close(db, false);
  sqlite3_busy_timeout(db, 0);
  return out;
}

std::string timestamp_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool path_taken(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path with_suffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path out = path;
  out += suffix;
  return out;
}

// Moves the file with its -wal and -shm companions to a free name save.db.damaged-<time>[-N] (each
// companion keeps its suffix, so SQLite still pairs them). Returns the new name of the file.
std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file, std::string* error,
                                                bool* companions) {
  const std::string stamp = timestamp_now();
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    std::string suffix = ".damaged-";
    suffix.append(stamp);
    if (n > 1) suffix.append("-").append(std::to_string(n));
    aside = with_suffix(file, suffix);
    if (!path_taken(aside) && !path_taken(with_suffix(aside, "-wal")) &&
        !path_taken(with_suffix(aside, "-shm")))
      break;
  }
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    *error = ec.message();
    return std::nullopt;
  }
  *companions = false;
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path companion = with_suffix(file, suffix);
    if (!path_taken(companion)) continue;
    std::filesystem::rename(companion, with_suffix(aside, suffix), ec);
    if (ec) {
      *error = "moved " + quoted(file) + " but not " + quoted(companion) + ": " + ec.message();
      return std::nullopt;
    }
    *companions = true;
  }
  return aside;
}

void log_fallback(std::ostream& log, const std::filesystem::path& dir, const std::string& reason) {
  log << "error: save: cannot use the save folder " << quoted(dir) << " (" << reason
      << "); playing with an in-memory save instead: progress will be lost when the game closes\n";
}

}  // namespace

struct SqliteStore::Statements {
  Stmt begin;
  Stmt commit;
  Stmt rollback;
  Stmt upsert;
  Stmt erase;
};

std::unique_ptr<Store> open_sqlite_store(const std::filesystem::path& dir, std::ostream& log,
                                         const StoreOptions& options) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    log_fallback(log, dir, "cannot create it: " + ec.message());
    return std::make_unique<MemoryStore>();
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    log_fallback(log, dir, "it is not a folder");
    return std::make_unique<MemoryStore>();
  }
  const std::filesystem::path file = dir / save_file_name;
  Opened opened = try_open(file, log, options);
  if (opened.problem.failure == Failure::damaged) {
    opened.db.reset();  // close before renaming, so no connection still holds the old file
    std::string error;
    bool companions = false;
    const std::optional<std::filesystem::path> aside = move_aside(file, &error, &companions);
    if (!aside) {
      log << "error: save: " << quoted(file) << " is damaged (" << opened.problem.reason
          << ") and could not be moved aside: " << error << "\n";
      log_fallback(log, dir, "its save file is damaged");
      return std::make_unique<MemoryStore>();
    }
    log << "warning: save: " << quoted(file) << " is damaged (" << opened.problem.reason
        << "); it was moved aside to " << quoted(*aside)
        << (companions ? " (with its -wal/-shm files)" : "") << " and a fresh save was started\n";
    opened = try_open(file, log, options);
  }
  if (opened.problem.failure != Failure::none) {
    log_fallback(log, dir, quoted(file) + ": " + opened.problem.reason);
    return std::make_unique<MemoryStore>();
  }
  return std::make_unique<SqliteStore>(opened.db.release(), file, std::move(opened.values), log, options);
}

SaveCheck check_save_file(const std::filesystem::path& file) {
  if (!path_taken(file)) return {false, "no file " + quoted(file)};
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return {false, from_code(raw, rc).reason};
  set_keep_files_on_close(raw, true);
  sqlite3_busy_timeout(raw, 2000);
  bool empty = false;
  const Problem problem = check_contents(raw, &empty);
  if (problem.failure != Failure::none) return {false, problem.reason};
  if (empty) return {true, "empty: no value saved yet"};  // what a first start leaves if it is cut short
  return {true, "ok"};
}

SqliteStore::SqliteStore(sqlite3* db, std::filesystem::path file, MemoryStore values, std::ostream& log,
                         const StoreOptions& options)
    : db_(db),
      statements_(std::make_unique<Statements>()),
      file_(std::move(file)),
      values_(std::move(values)),
      log_(log),
      background_checkpoints_(options.background_checkpoints) {
  int rc = SQLITE_OK;
  // The statements were all checked against this schema in the open, so only a full memory fails here;
  // a missing statement then makes every flush fail and report, but reads keep working.
  statements_->begin = prepare(db_, "BEGIN IMMEDIATE", &rc);
  statements_->commit = prepare(db_, "COMMIT", &rc);
  statements_->rollback = prepare(db_, "ROLLBACK", &rc);
  statements_->upsert = prepare(db_, upsert_sql, &rc);
  statements_->erase = prepare(db_, delete_sql, &rc);
  sqlite3_wal_hook(
      db_,
      [](void* self, sqlite3*, const char*, int frames) {
        static_cast<SqliteStore*>(self)->wal_frames_ = frames;
        return SQLITE_OK;
      },
      this);
}

SqliteStore::~SqliteStore() {
  if (!flush()) {
    log_ << "error: save: " << quoted(file_) << ": the last changes could not be written before closing\n";
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  statements_.reset();
  // Fold the WAL back so the file is whole on its own; the last close would do it too.
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_close(db_);
}

int SqliteStore::get_int(std::string_view key, int fallback) const { return values_.get_int(key, fallback); }

float SqliteStore::get_float(std::string_view key, float fallback) const {
  return values_.get_float(key, fallback);
}

std::string SqliteStore::get_string(std::string_view key, std::string_view fallback) const {
  return values_.get_string(key, fallback);
}

bool SqliteStore::has(std::string_view key) const { return values_.has(key); }

std::vector<std::string> SqliteStore::keys() const { return values_.keys(); }

void SqliteStore::write(std::string_view key, StoreValue value) {
  const StoreValue* current = values_.find(key);
  if (current != nullptr && *current == value) return;  // nothing changes on disk either
  values_.put(key, std::move(value));
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void SqliteStore::set_int(std::string_view key, int value) { write(key, value); }

void SqliteStore::set_float(std::string_view key, float value) { write(key, value); }

void SqliteStore::set_string(std::string_view key, std::string_view value) { write(key, std::string(value)); }

void SqliteStore::remove(std::string_view key) {
  if (!values_.has(key)) return;
  values_.remove(key);
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void SqliteStore::end_of_tick() { flush(); }

// Writes every change of the tick in one transaction. On failure the changes stay pending and are
// tried again at the next tick; the failure is reported once, and so is the recovery.
bool SqliteStore::flush() {
  if (dirty_.empty()) return true;
  Statements& s = *statements_;
  int rc = SQLITE_OK;
  const char* failed_at = "begin";
  auto step = [&](sqlite3_stmt* stmt) {
    if (stmt == nullptr) {
      rc = SQLITE_NOMEM;
      return false;
    }
    rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
  };
  bool ok = step(s.begin.get());
  if (ok) {
    failed_at = "write";
    for (const std::string& key : dirty_) {
      const StoreValue* value = values_.find(key);
      sqlite3_stmt* stmt = value != nullptr ? s.upsert.get() : s.erase.get();
      if (stmt == nullptr) {
        rc = SQLITE_NOMEM;
        ok = false;
        break;
      }
      // The key and the value outlive the step, so SQLite may use them without copying.
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (value != nullptr) {
        if (const int* i = std::get_if<int>(value)) {
          sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::integer));
          sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(value)) {
          sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::real));
          sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
        } else {
          const std::string& text = std::get<std::string>(*value);
          sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::text));
          sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
      }
      ok = step(stmt);
      sqlite3_clear_bindings(stmt);
      if (!ok) break;
    }
    if (ok) {
      failed_at = "commit";
      ok = step(s.commit.get());
    }
    if (!ok && sqlite3_get_autocommit(db_) == 0 && s.rollback) {
      sqlite3_step(s.rollback.get());
      sqlite3_reset(s.rollback.get());
    }
  }
  if (!ok) {
    if (!write_failing_) {
      log_ << "error: save: could not write " << quoted(file_) << " (" << failed_at << ": "
           << sqlite3_errstr(rc) << "); " << dirty_.size()
           << " change(s) are kept in memory and tried again every tick\n";
      write_failing_ = true;
    }
    return false;
  }
  // A game that never pauses would let the WAL grow without end; past a size, fold it back anyway,
  // still on the checkpoint thread.
  if (wal_frames_ >= wal_frames_limit) request_checkpoint();
  if (write_failing_) {
    log_ << "warning: save: writing " << quoted(file_) << " works again; the kept changes are saved\n";
    write_failing_ = false;
  }
  dirty_.clear();
  notify_committed();
  return true;
}

void SqliteStore::checkpoint() {
  flush();
  request_checkpoint();
}

void SqliteStore::request_checkpoint() {
  // Without threads (the browser build, see StoreOptions) the WAL is folded back right here.
  if (!background_checkpoints_) {
    checkpoint_on_this_thread();
    return;
  }
  std::string error;
  {
    std::lock_guard lock(mutex_);
    error = std::exchange(checkpoint_error_, {});
    if (!worker_.joinable()) worker_ = std::thread([this] { checkpoint_worker(); });
    checkpoint_requested_ = true;
  }
  wake_.notify_all();
  if (!error.empty())
    log_ << "warning: save: checkpoint of " << quoted(file_) << " failed (" << error << ")\n";
}

// Without a thread the WAL is folded back in one go: nothing else writes meanwhile, and the WAL of a
// few scenes' play is small. Truncating it keeps the file (and the copy kept elsewhere) small too.
void SqliteStore::checkpoint_on_this_thread() {
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    log_ << "save: checkpoint of " << quoted(file_) << " failed (" << sqlite3_errmsg(db_) << ")\n";
    return;
  }
  wal_frames_ = 0;
  notify_committed();
}

void SqliteStore::wait_for_checkpoint() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return !checkpoint_requested_ && !checkpoint_running_; });
}

namespace {

// Copies the WAL back into the database; returns an error text, empty when it went well. The main
// thread starts the WAL over only once a write begins after a complete copy, so the copy is run again
// while the main thread appended frames during the last one; those last rounds are tiny.
std::string fold_wal(sqlite3* db) {
  // A connection learns that the file is in WAL mode only when it first reads it; before that a
  // checkpoint does nothing.
  sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  int previous_frames = -1;
  for (int round = 0; round < 20; ++round) {
    int frames = 0;
    int copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
    if ((rc & 0xff) == SQLITE_BUSY) {
      // A commit was updating the WAL index at that instant; try again in a moment.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    if (rc != SQLITE_OK) return sqlite3_errmsg(db);
    if (copied == frames && frames == previous_frames) return {};
    previous_frames = frames;
    if (copied == frames) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return {};
}

}  // namespace

// Runs on its own thread with its own connection. A passive checkpoint takes no lock that a writer
// needs, so the main thread keeps committing while the WAL is copied back; the next commit after a
// complete checkpoint starts the WAL over from its beginning.
void SqliteStore::checkpoint_worker() {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  Db db(raw);
  const std::string open_error = rc == SQLITE_OK ? "" : from_code(raw, rc).reason;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return checkpoint_requested_ || stopping_; });
    if (!checkpoint_requested_) break;
    checkpoint_requested_ = false;
    checkpoint_running_ = true;
    lock.unlock();
    const std::string error = open_error.empty() ? fold_wal(db.get()) : open_error;
    lock.lock();
    checkpoint_running_ = false;
    if (!error.empty()) checkpoint_error_ = error;
    wake_.notify_all();
  }
}

}  // namespace engine
