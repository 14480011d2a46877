// Log lines for developers: a level on every line, and only warnings and errors unless asked for more.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/log.hpp"

namespace {

using engine::LogLevel;

// Catches what the log writes to standard error, and puts the level back afterwards.
class StandardError : public ::testing::Test {
 protected:
  // A null sink sends the lines to standard error, which is then redirected into caught_. Sink,
  // level and stream buffer are shared by the whole process, so the previous ones are kept for
  // TearDown.
  void SetUp() override {
    previous_sink_ = engine::set_log_sink(nullptr);
    previous_level_ = engine::log_level();
    previous_buf_ = std::cerr.rdbuf(caught_.rdbuf());
  }
  void TearDown() override {
    // Has to happen before caught_ is destroyed with the fixture, or std::cerr would keep pointing
    // at a dead buffer.
    std::cerr.rdbuf(previous_buf_);
    engine::set_log_level(previous_level_);
    engine::set_log_sink(previous_sink_);
  }
  std::string written() const { return caught_.str(); }
  // Each level writes its own letter, so the caught text shows exactly which calls passed the
  // threshold.
  void write_one_of_each() {
    engine::log_debug("d");
    engine::log_info("i");
    engine::log_warning("w");
    engine::log_error("e");
  }

 private:
  std::ostringstream caught_;
  std::streambuf* previous_buf_ = nullptr;
  engine::LogSink previous_sink_;
  LogLevel previous_level_ = LogLevel::warning;
};

TEST_F(StandardError, EachLevelLetsThroughItselfAndWhatIsHeavier) {
  struct Case {
    LogLevel level;
    const char* lines;
  };
  const Case cases[] = {{LogLevel::warning, "warning: w\nerror: e\n"},  // the default
                        {LogLevel::error, "error: e\n"},
                        {LogLevel::info, "info: i\nwarning: w\nerror: e\n"},
                        {LogLevel::debug, "debug: d\ninfo: i\nwarning: w\nerror: e\n"}};
  for (const Case& c : cases) {
    engine::set_log_level(c.level);
    // The buffer still holds the lines of earlier cases, so only what is written beyond this
    // length is compared.
    const std::size_t before = written().size();
    write_one_of_each();
    EXPECT_EQ(written().substr(before), c.lines);
  }
}

TEST(LogLevel, NamesAndTheDefault) {
  EXPECT_EQ(engine::parse_log_level("debug"), LogLevel::debug);
  EXPECT_EQ(engine::parse_log_level("info"), LogLevel::info);
  EXPECT_EQ(engine::parse_log_level("warning"), LogLevel::warning);
  EXPECT_EQ(engine::parse_log_level("error"), LogLevel::error);
  // An unknown name gives no level, and matching is case-sensitive, so upper case counts as
  // unknown too.
  EXPECT_EQ(engine::parse_log_level("verbose"), std::nullopt);
  EXPECT_EQ(engine::parse_log_level("DEBUG"), std::nullopt);
  // The formatted line has no newline, unlike the written ones.
  EXPECT_EQ(engine::log_line(LogLevel::info, "game service: signed in"), "info: game service: signed in");
}

}  // namespace
