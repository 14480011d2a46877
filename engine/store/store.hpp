// The persistent key-value store the game saves into: ints, floats and strings by key.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

// The game's save: every value the game keeps between runs lives here under its key. Keys are
// compared whole and case-sensitively ("money_1" and "money_11" are different keys). A value read
// with another type than it was written reads as missing and returns the fallback; `has` is true for
// a key of any type. The store is used from the main thread only.
class Store {
 public:
  virtual ~Store() = default;
  virtual int get_int(std::string_view key, int fallback = 0) const = 0;
  virtual float get_float(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string get_string(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual bool has(std::string_view key) const = 0;
  virtual void set_int(std::string_view key, int value) = 0;
  virtual void set_float(std::string_view key, float value) = 0;
  virtual void set_string(std::string_view key, std::string_view value) = 0;
  virtual void remove(std::string_view key) = 0;
  virtual void end_of_tick() {}                       // commit anything still pending
  virtual void checkpoint() {}                        // off-frame moment: fold the WAL back
  virtual std::vector<std::string> keys() const = 0;  // for tools and tests

  // Called on the main thread each time changes have reached the save file (a tick's commit, or a
  // checkpoint run on the main thread), so a platform that keeps the save folder somewhere else as
  // well (the browser's storage) knows when there is something new to copy there.
  void set_commit_listener(std::function<void()> listener) { commit_listener_ = std::move(listener); }

 protected:
  void notify_committed() const {
    if (commit_listener_) commit_listener_();
  }

 private:
  std::function<void()> commit_listener_;
};

// One stored value; the alternative held is the type it was written with.
using StoreValue = std::variant<int, float, std::string>;

// Lets the maps below be searched with a string_view without building a std::string.
struct StoreKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};
using StoreMap = std::unordered_map<std::string, StoreValue, StoreKeyHash, std::equal_to<>>;

// A store that lives only as long as the process: for tests, and the fallback when the save folder
// cannot be written. The SQLite store also serves its reads from one of these.
class MemoryStore final : public Store {
 public:
  int get_int(std::string_view key, int fallback = 0) const override;
  float get_float(std::string_view key, float fallback = 0.0f) const override;
  std::string get_string(std::string_view key, std::string_view fallback = {}) const override;
  bool has(std::string_view key) const override;
  void set_int(std::string_view key, int value) override;
  void set_float(std::string_view key, float value) override;
  void set_string(std::string_view key, std::string_view value) override;
  void remove(std::string_view key) override;
  std::vector<std::string> keys() const override;  // sorted

  // The value under `key`, or nullptr when it is missing.
  const StoreValue* find(std::string_view key) const;
  // Stores `value` under `key` as it is, whatever its type.
  void put(std::string_view key, StoreValue value);
  std::size_t size() const { return values_.size(); }

 private:
  StoreMap values_;
};

// The user's data folder: $XDG_DATA_HOME/mandate, else ~/.local/share/mandate. It is created when
// it does not exist yet (a failure is reported later, when the store is opened there).
std::filesystem::path default_data_dir();

// A build without threads (the browser's) cannot fold the WAL back on a thread of its own.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool store_threads_available = false;
#else
inline constexpr bool store_threads_available = true;
#endif

struct StoreOptions {
  // True: checkpoints run on a thread with a second connection. False: they run on the calling thread,
  // and the file is held in exclusive locking mode, so the WAL index lives in memory and no -shm file
  // is made (the save folder then holds only the database and its WAL).
  bool background_checkpoints = store_threads_available;
};

// Opens (or creates) dir/save.db; never throws for a damaged file (moves it aside, logs to `log`,
// starts fresh). When the folder cannot be written it says so on `log` and returns a MemoryStore, so
// the game still starts. `log` must outlive the store: later write failures are reported there too.
std::unique_ptr<Store> open_sqlite_store(const std::filesystem::path& dir, std::ostream& log,
                                         const StoreOptions& options = {});

}  // namespace engine
