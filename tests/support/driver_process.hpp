// Runs the real mandate binary in driver mode with a list of commands and collects its answers.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct DriverRun {
  std::vector<std::string> answers;  // one per answered command
  std::string stderr_text;
  int exit_code = -1;
};

// Starts MANDATE_BINARY with `args` (no shell), writes `commands` one a line, closes the input and
// waits for the exit.
DriverRun run_driver(const std::vector<std::string>& args, const std::vector<std::string>& commands);

}  // namespace testing_support
