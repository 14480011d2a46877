// Log lines go to standard error, from the chosen level up, unless a sink is set.
#include "engine/log.hpp"

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <utility>

namespace engine {
namespace {
// Filters and delivers log lines. A line goes to the sink if one is set; otherwise the level
// decides whether it reaches standard error. One mutex guards both the level and the sink, and log
// holds it while calling the sink, so a sink must not log or change these settings itself.
std::mutex g_mutex;
LogLevel g_level = LogLevel::warning;
// Built on first use, so a line logged during static initialisation still finds a constructed
// sink.
LogSink& sink() {
  static LogSink s;
  return s;
}
const char* name_of(LogLevel level) {
  switch (level) {
    case LogLevel::debug:
      return "debug";
    case LogLevel::info:
      return "info";
    case LogLevel::warning:
      return "warning";
    case LogLevel::error:
      return "error";
  }
  return "error";
}
}  // namespace

std::string log_line(LogLevel level, std::string_view message) {
  return std::string(name_of(level)) + ": " + std::string(message);
}

void log(LogLevel level, std::string_view message) {
  std::lock_guard lock(g_mutex);
  if (sink()) {
    sink()(level, message);
    return;
  }
  if (level < g_level) return;
  std::cerr << log_line(level, message) << '\n';
}

void set_log_level(LogLevel level) {
  std::lock_guard lock(g_mutex);
  g_level = level;
}

LogLevel log_level() {
  std::lock_guard lock(g_mutex);
  return g_level;
}

// The match is exact and case-sensitive: "info" is found, "Info" gives nullopt.
std::optional<LogLevel> parse_log_level(std::string_view name) {
  for (LogLevel l : {LogLevel::debug, LogLevel::info, LogLevel::warning, LogLevel::error}) {
    if (name == name_of(l)) return l;
  }
  return std::nullopt;
}

// Only returns the level; it takes effect once passed to set_log_level.
LogLevel log_level_from_environment() {
  const char* value = std::getenv("MANDATE_LOG");
  if (value == nullptr || *value == '\0') return LogLevel::warning;
  if (const auto level = parse_log_level(value)) return *level;
  log_warning(std::string("MANDATE_LOG='") + value + "' is not error, warning, info or debug; using warning");
  return LogLevel::warning;
}

LogSink set_log_sink(LogSink s) {
  std::lock_guard lock(g_mutex);
  return std::exchange(sink(), std::move(s));
}

}  // namespace engine
