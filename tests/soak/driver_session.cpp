// Process plumbing of the quality gates: fork, exec, a pipe each way, standard error to a file.
#include "tests/soak/driver_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

// Runs a child process with its standard input and output on pipes and talks to it in lines. The
// constructor forks and execs; ask() writes through send(), then polls the output pipe until
// pending_out_ holds a whole line. The child's status can be collected only once, so kill_now(),
// finish() and exit_code() pass it to reap(), and reaped_ keeps them from waiting again. A
// descriptor of -1 marks an end that is closed or was never opened.
extern char** environ;

namespace quality {

std::string game_binary() {
  if (const char* b = std::getenv("MANDATE_SOAK_BINARY"); b != nullptr && *b != '\0') return b;
  return MANDATE_BINARY;
}

std::vector<std::string> driver_args(const std::filesystem::path& data_dir, std::uint64_t seed) {
  return {"--headless", "--driver", "--seed", std::to_string(seed), "--data-dir", data_dir.string()};
}

DriverSession::DriverSession(std::vector<std::string> args, std::filesystem::path stderr_file,
                             std::vector<std::string> env)
    : stderr_file_(std::move(stderr_file)) {
  signal(SIGPIPE, SIG_IGN);  // a write to a process that just died must not end the test
  int in_pipe[2], out_pipe[2];
  // Close-on-exec leaves the child only the copies dup2 makes. If it kept the write end of its own
  // input, closing in_fd_ in finish() would never show it end of file.
  if (pipe2(in_pipe, O_CLOEXEC) != 0) return;
  if (pipe2(out_pipe, O_CLOEXEC) != 0) {
    close(in_pipe[0]);
    close(in_pipe[1]);
    return;
  }
  // Truncation means a path used again holds only the newest process's output. If the open fails,
  // the child shares the test's standard error.
  const int err_fd = open(stderr_file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);

  // Everything exec needs is built before the fork.
  std::string bin = game_binary();
  std::vector<std::string> argv_text;
  argv_text.push_back(bin);
  for (auto& a : args) argv_text.push_back(std::move(a));
  // These pointers reach into argv_text, so every string must be in place before the first is
  // taken.
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    // Names are compared whole, up to the '=': an `env` entry "A=2" drops an inherited "A=1" but
    // keeps "AB=1".
    for (const auto& o : env) replaced = replaced || o.substr(0, o.find('=')) == name;
    if (!replaced) env_text.push_back(entry);
  }
  for (const auto& o : env) env_text.push_back(o);
  std::vector<char*> envp;
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_ = fork();
  // Until exec the child makes only async-signal-safe calls, since another thread may have held a
  // lock at the fork.
  if (pid_ == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    if (err_fd >= 0) dup2(err_fd, 2);
    execve(bin.c_str(), argv.data(), envp.data());
    // Reached only when exec fails. started() is still true then; the failure shows as end of
    // output and exit code 127.
    _exit(127);
  }
  close(in_pipe[0]);
  // While a write end stayed open here, read() would never report that the child had ended.
  close(out_pipe[1]);
  if (err_fd >= 0) close(err_fd);
  in_fd_ = in_pipe[1];
  out_fd_ = out_pipe[0];
  if (pid_ < 0) {
    close(in_fd_);
    close(out_fd_);
    in_fd_ = out_fd_ = -1;
  }
}

DriverSession::~DriverSession() {
  if (pid_ > 0 && !reaped_) kill_now();
  if (in_fd_ >= 0) close(in_fd_);
  if (out_fd_ >= 0) close(out_fd_);
}

void DriverSession::send(const std::string& command) {
  // Recorded before the write, so the replay list also has a command the process never received.
  all_.push_back(command);
  remember(command, "(not waited for)");
  if (in_fd_ < 0) return;
  const std::string line = command + "\n";
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t w = write(in_fd_, line.data() + done, line.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    done += static_cast<std::size_t>(w);
  }
}

std::optional<std::string> DriverSession::ask(const std::string& command, std::chrono::milliseconds timeout) {
  send(command);
  recent_.pop_back();  // replaced below by the command with its answer
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // One read can bring more than a line: "ok\n5" returns "ok" and leaves "5" for the next call.
    // Looking here before the deadline also returns an answer already buffered.
    const std::size_t nl = pending_out_.find('\n');
    if (nl != std::string::npos) {
      std::string answer = pending_out_.substr(0, nl);
      pending_out_.erase(0, nl + 1);
      remember(command, answer);
      return answer;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (out_fd_ < 0 || left.count() <= 0) break;
    pollfd fd{out_fd_, POLLIN, 0};
    const int p = poll(&fd, 1, static_cast<int>(left.count()));
    if (p < 0 && errno == EINTR) continue;
    if (p <= 0) break;
    char buf[8192];
    const ssize_t r = read(out_fd_, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      close(out_fd_);
      // Tells an ended process from a late one below, and makes later calls give up without
      // polling.
      out_fd_ = -1;
      break;
    }
    pending_out_.append(buf, static_cast<std::size_t>(r));
  }
  remember(command, out_fd_ < 0 ? "(the process ended)" : "(no answer in time)");
  return std::nullopt;
}

void DriverSession::remember(const std::string& command, const std::string& answer) {
  recent_.emplace_back(command, answer);
  while (recent_.size() > kKeptCommands) recent_.pop_front();
}

void DriverSession::reap(int status) {
  reaped_ = true;
  // An exit with 3 gives 3; death by SIGKILL (9) gives 128 + 9 = 137.
  exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int DriverSession::kill_now() {
  if (pid_ <= 0 || reaped_) return exit_code_;
  ::kill(pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  reap(status);
  return exit_code_;
}

int DriverSession::finish(std::chrono::milliseconds timeout) {
  if (pid_ <= 0 || reaped_) return exit_code_;
  if (in_fd_ >= 0) {
    // End of file on its input is the child's cue to leave.
    close(in_fd_);
    in_fd_ = -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      reap(status);
      return exit_code_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return kill_now();
}

int DriverSession::exit_code() {
  if (pid_ <= 0) return 127;
  if (!reaped_) {
    int status = 0;
    // The output closed, so the process is ending; give it a moment to finish its report.
    for (int i = 0; i < 5000 && !reaped_; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reap(status);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  return reaped_ ? exit_code_ : -1;
}

std::string DriverSession::stderr_text() const {
  std::ifstream in(stderr_file_, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string DriverSession::recent_commands() const {
  std::string out;
  for (const auto& [command, answer] : recent_) out += "> " + command + "\n< " + answer + "\n";
  return out;
}

std::vector<std::string> split_list(const std::string& answer) {
  std::vector<std::string> out;
  // An empty answer gives no items; the loop would have made one empty item.
  if (answer.empty()) return out;
  std::size_t start = 0;
  while (true) {
    const std::size_t sep = answer.find(" | ", start);
    out.push_back(answer.substr(start, sep == std::string::npos ? std::string::npos : sep - start));
    if (sep == std::string::npos) break;
    start = sep + 3;
  }
  return out;
}

}  // namespace quality
