// The game's log lines for developers: error, warning, info and debug, in English, to standard error
// (or a sink that tests set). Only warnings and errors are written by default, so a normal run is
// quiet; MANDATE_LOG=info or MANDATE_LOG=debug shows more.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// In order of weight: a level lets through itself and everything heavier.
enum class LogLevel { debug, info, warning, error };

void log(LogLevel level, std::string_view message);
inline void log_debug(std::string_view m) { log(LogLevel::debug, m); }
inline void log_info(std::string_view m) { log(LogLevel::info, m); }
inline void log_warning(std::string_view m) { log(LogLevel::warning, m); }
inline void log_error(std::string_view m) { log(LogLevel::error, m); }

// The lightest level written to standard error (warning unless set); a sink sees every line.
void set_log_level(LogLevel level);
LogLevel log_level();
// "error", "warning", "info" or "debug"; nothing for any other text.
std::optional<LogLevel> parse_log_level(std::string_view name);
// The level named by MANDATE_LOG, warning when it is unset; an unknown name is reported and ignored.
LogLevel log_level_from_environment();
// How a line is written: "warning: the message".
std::string log_line(LogLevel level, std::string_view message);

// Replaces the sink (nullptr restores standard error); returns the previous one.
using LogSink = std::function<void(LogLevel, std::string_view)>;
LogSink set_log_sink(LogSink sink);

}  // namespace engine
