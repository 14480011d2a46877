// An interactive driver process for the quality gates: one command at a time, its answer read back,
// the last commands kept for a replay, standard error kept in a file (sanitizer reports included).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quality {

// The game binary the gates drive: MANDATE_SOAK_BINARY when set (the sanitizer build), else the one
// built next to the tests.
std::string game_binary();

// The usual flags of a headless driver run on the save folder `data_dir`.
std::vector<std::string> driver_args(const std::filesystem::path& data_dir, std::uint64_t seed);

class DriverSession {
 public:
  // Starts the binary with `args` (no shell); `env` entries ("NAME=value") are added to, or replace,
  // the test's environment. Standard error goes to `stderr_file`.
  DriverSession(std::vector<std::string> args, std::filesystem::path stderr_file,
                std::vector<std::string> env = {});
  ~DriverSession();
  DriverSession(const DriverSession&) = delete;
  DriverSession& operator=(const DriverSession&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Sends one command and waits for its one-line answer; nullopt when the process ended (or gave no
  // answer within `timeout`) first.
  std::optional<std::string> ask(const std::string& command,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(120));
  // Sends a command without waiting for its answer (a kill is meant to land while it runs).
  void send(const std::string& command);

  // SIGKILL now and reap; returns the wait status.
  int kill_now();
  // Closes the input and waits for the exit; returns the exit code (128 + signal when killed).
  int finish(std::chrono::milliseconds timeout = std::chrono::seconds(60));
  // Exit code once the process is known to be gone (after a failed ask), -1 while it runs.
  int exit_code();

  std::string stderr_text() const;
  // The last commands with their answers, oldest first, one a line ("> cmd" then "< answer").
  std::string recent_commands() const;
  // Every command sent since the start, for a replay file.
  const std::vector<std::string>& all_commands() const { return all_; }

  static constexpr std::size_t kKeptCommands = 50;

 private:
  void remember(const std::string& command, const std::string& answer);
  void reap(int status);

  pid_t pid_ = -1;
  int in_fd_ = -1;
  int out_fd_ = -1;
  std::string pending_out_;
  std::filesystem::path stderr_file_;
  std::deque<std::pair<std::string, std::string>> recent_;
  std::vector<std::string> all_;
  bool reaped_ = false;
  int exit_code_ = -1;
};

// Splits a `touchables` / `children` answer at " | ".
std::vector<std::string> split_list(const std::string& answer);

}  // namespace quality
