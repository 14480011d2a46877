// Process plumbing for the end-to-end tests: fork, exec, pipes, no shell.
#include "tests/support/driver_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace testing_support {

// Feeds the child's stdin and drains its stdout and stderr in one poll loop, so neither side can
// block forever on a full pipe. Stdout is then split into answers. When a pipe can't be made, the
// result keeps exit code -1.
DriverRun run_driver(const std::vector<std::string>& args, const std::vector<std::string>& commands) {
  DriverRun run;
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // The duplicates on 0, 1 and 2 stay open. A leftover write end of in_pipe here would keep the
    // child from ever seeing end of input.
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
    std::vector<char*> argv;
    std::string bin = MANDATE_BINARY;
    argv.push_back(bin.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(bin.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited
    // from the test process.
    _exit(127);
  }
  // The parent must drop the child's ends: while it held a write end of stdout or stderr, read
  // could never report end of file.
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  std::string input;
  for (const auto& c : commands) input += c + "\n";
  std::size_t written = 0;
  std::string out, err;
  // A write larger than the free pipe space then takes only a part, and written marks where the
  // next one resumes.
  fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);
  bool in_open = true, out_open = true, err_open = true;
  if (input.empty()) {
    close(in_pipe[1]);
    in_open = false;
  }
  while (out_open || err_open) {
    pollfd fds[3];
    int n = 0;
    if (out_open) fds[n++] = {out_pipe[0], POLLIN, 0};
    if (err_open) fds[n++] = {err_pipe[0], POLLIN, 0};
    if (in_open) fds[n++] = {in_pipe[1], POLLOUT, 0};
    if (poll(fds, static_cast<nfds_t>(n), 60000) <= 0) break;
    for (int i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == in_pipe[1]) {
        const ssize_t w = write(in_pipe[1], input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        if (w < 0 || written == input.size()) {
          close(in_pipe[1]);
          in_open = false;
        }
        continue;
      }
      char buf[4096];
      const ssize_t r = read(fds[i].fd, buf, sizeof buf);
      if (r <= 0) {
        close(fds[i].fd);
        (fds[i].fd == out_pipe[0] ? out_open : err_open) = false;
      } else {
        (fds[i].fd == out_pipe[0] ? out : err).append(buf, static_cast<std::size_t>(r));
      }
    }
  }
  if (in_open) close(in_pipe[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal reports 128 plus its number, so signal 9 gives 137.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.stderr_text = err;
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t nl = out.find('\n', start);
    // The last line may lack its newline: "ok\nbye" gives two answers, and so does "ok\nbye\n".
    if (nl == std::string::npos) {
      run.answers.push_back(out.substr(start));
      break;
    }
    run.answers.push_back(out.substr(start, nl - start));
    start = nl + 1;
  }
  return run;
}

}  // namespace testing_support
