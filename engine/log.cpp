// Log lines go to standard error unless a sink is set.
#include "engine/log.hpp"

#include <iostream>
#include <mutex>
#include <utility>

namespace engine {
namespace {
std::mutex g_mutex;
LogSink& sink() {
  static LogSink s;
  return s;
}
}  // namespace

void log(LogLevel level, std::string_view message) {
  std::lock_guard lock(g_mutex);
  if (sink()) {
    sink()(level, message);
    return;
  }
  const char* tag = level == LogLevel::error ? "error: " : level == LogLevel::warning ? "warning: " : "";
  std::cerr << tag << message << '\n';
}

LogSink set_log_sink(LogSink s) {
  std::lock_guard lock(g_mutex);
  return std::exchange(sink(), std::move(s));
}

}  // namespace engine
