// Bad content is reported with its file and line or entry, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets.hpp"
#include "engine/text/text_resource.hpp"
#include "engine/text/text_table.hpp"
#include "events/hearings_table.hpp"

namespace {

// Runs the action and turns an AssetError into its message, so callers can search the text
// directly. When nothing is thrown the result is "(no error)", which matches no expected part and
// shows up in the failure output. Other exception types are not caught here and fail the test.
std::string error_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const engine::AssetError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(ContentTextTableErrors, NameTheFileAndTheLineOrEntry) {
  struct Case {
    const char* json;
    const char* expected;  // a part of the message
  };
  const Case cases[] = {
      {"{\n  \"rows\": [\n    {\"text\": {\"ko\": \"가\", \"en\": \"a\"}}\n    {\"text\": {}}\n  ]\n}", "bad.json: line 4"},
      {"{\n  \"rows\": [\n    {\"text\": {\"ko\": \"가\", \"en\": \"a\"},\n", "bad.json: line 4"},
      {"{\"rows\": [{\"text\": {\"ko\": \"가\", \"en\": \"a\"}}, {\"text\": {\"ko\": \"나\"}}]}",
       "bad.json: entry 1: field \"text\" has no \"en\" text"},
      {"{\"rows\": [{\"title\": {\"en\": \"a\", \"ko\": 3}}]}", "bad.json: entry 0: field \"title\" has no \"ko\" text"},
      {"{\"rows\": [7]}", "bad.json: entry 0: expected an object"},
      {"[1, 2]", "bad.json: expected an object with an array \"rows\""},
  };
  for (const Case& c : cases) {
    // The JSON is passed in directly, and the second argument is the name that messages begin
    // with.
    const std::string message = error_of([&] { engine::TextTable::parse(c.json, "bad.json"); });
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

TEST(ContentTextTableErrors, AbsentRowOrFieldIsAnAssetError) {
  const engine::TextTable table =
      engine::TextTable::parse("{\"rows\": [{\"text\": {\"ko\": \"가\", \"en\": \"a\"}, \"answer\": 1}]}", "t.json");
  // Index 1 selects English; with no field given, text() reads "text".
  EXPECT_EQ(table.text(0).in(1), "a");
  EXPECT_EQ(table.row(0).at("answer"), 1);
  EXPECT_NE(error_of([&] { table.text(0, "title"); }).find("t.json: entry 0: no text field \"title\""), std::string::npos);
  // The table has one row, so index 1 is the first one past the end.
  EXPECT_NE(error_of([&] { table.text(1); }).find("t.json: entry 1: out of range"), std::string::npos);
  EXPECT_NE(error_of([&] { table.row(5); }).find("out of range"), std::string::npos);
}

// Gives each test an empty asset root of its own, which write() fills with just the files that
// test needs.
class ContentTempAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name is part of the path, so different tests of this fixture do not share files.
    root_ = std::filesystem::temp_directory_path() /
            ("mandate_content_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // An output stream does not create directories, so without these two the writes would fail
    // silently.
    std::filesystem::create_directories(root_ / "text");
    std::filesystem::create_directories(root_ / "Csv");
    engine::set_asset_root(root_);
  }
  void TearDown() override {
    // The root outlives the fixture, so it is put back before the directory goes; later tests in
    // the same process would otherwise look in a deleted place.
    engine::set_asset_root(MANDATE_ASSET_DIR);
    std::filesystem::remove_all(root_);
  }
  void write(const std::string& relative, const std::string& content) const {
    // Binary mode keeps line ends exactly as given. The temporary stream closes at the end of the
    // statement, so the content is on disk before a loader opens it.
    std::ofstream(root_ / relative, std::ios::binary) << content;
  }
  std::filesystem::path root_;
};

TEST_F(ContentTempAssets, MissingFilesAreNamed) {
  EXPECT_NE(error_of([] { engine::TextTable::load("nothing"); }).find("nothing.json: text table not found"), std::string::npos);
  EXPECT_NE(error_of([] { engine::load_text_resource("Csv/nothing"); }).find("Csv/nothing"), std::string::npos);
  EXPECT_NE(error_of([] { engine::load_text_resource("../secret"); }).find("\"..\" is not allowed"), std::string::npos);
  EXPECT_NE(error_of([] { engine::load_text_resource("/etc/passwd"); }).find("not a path inside"), std::string::npos);
}

TEST_F(ContentTempAssets, ResourceFindsTheCsvAndATableLoadsByName) {
  write("Csv/hearings.csv", "0,1\n");
  write("text/tips.json", "{\"rows\": [{\"text\": {\"ko\": \"팁\", \"en\": \"tip\"}}]}");
  // The resource is named without its extension and comes back as raw text, whereas a table is
  // named without folder or extension and found in text/.
  EXPECT_EQ(engine::load_text_resource("Csv/hearings"), "0,1\n");
  const engine::TextTable tips = engine::TextTable::load("tips");
  EXPECT_EQ(tips.name(), "tips");
  EXPECT_EQ(tips.text(0).ko, "팁");
}

TEST_F(ContentTempAssets, MissingHearingsFileAnswersCantRemember) {
  std::ostringstream log;
  const events::HearingsTable table = events::HearingsTable::load(log);
  EXPECT_NE(log.str().find("hearings"), std::string::npos);
  // A missing file counts as one problem, not one per row, and load() still returns a usable
  // table. The two cells checked next are the first and the last of the 36 by 40 grid.
  EXPECT_EQ(table.problems().size(), 1u);
  EXPECT_EQ(table.answer(0, 0), events::kAnswerUnknown);
  EXPECT_EQ(table.answer(35, 39), events::kAnswerUnknown);
}

// Builds one row of 40 equal fields with no line end, so callers can append extra fields or their
// own ending.
std::string full_line(int value) {
  std::string line;
  for (int j = 0; j < events::kHearingQuestions; ++j) line += (j ? "," : "") + std::to_string(value);
  return line;
}

TEST(ContentHearingsParse, ShortOrMalformedLinesFallBackToCantRemember) {
  // Line 1 is full (with a carriage return and extra fields), line 2 short, line 3 has a bad field,
  // line 4 is empty, and the file stops after line 4.
  std::string text = full_line(1) + ",9,9\r\n" + "0, 1 ,0\n" + full_line(0) + "\n\n";
  text.replace(text.find('\n', text.find("0, 1 ,0")) + 1 + 2 * 5, 1, "x");  // field 5 of line 3
  std::ostringstream log;
  const events::HearingsTable table = events::HearingsTable::parse(text, "Csv/hearings.csv", log);

  EXPECT_EQ(table.answer(0, 0), 1);
  // Column 39 is the last one; the two 9s after it are dropped without a message.
  EXPECT_EQ(table.answer(0, 39), 1);
  EXPECT_EQ(table.answer(1, 0), 0);
  // The blanks around this 1 are ignored. A short line keeps the fields it has, and only columns
  // from 3 on become unknown.
  EXPECT_EQ(table.answer(1, 1), 1);
  EXPECT_EQ(table.answer(1, 2), 0);
  EXPECT_EQ(table.answer(1, 3), events::kAnswerUnknown);
  EXPECT_EQ(table.answer(2, 4), 0);
  // A bad field spoils only itself: its neighbour 4 keeps its 0.
  EXPECT_EQ(table.answer(2, 5), events::kAnswerUnknown);
  EXPECT_EQ(table.answer(3, 0), events::kAnswerUnknown);
  EXPECT_EQ(table.answer(35, 20), events::kAnswerUnknown);

  const std::string report = log.str();
  for (const char* expected : {"Csv/hearings.csv:2: only 3 of 40 fields", "Csv/hearings.csv:3: field(s) 5 not an integer",
                               "Csv/hearings.csv:4: empty line", "Csv/hearings.csv:5: empty line",
                               "Csv/hearings.csv:6: missing line", "Csv/hearings.csv:36: missing line"}) {
    EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
  }
  EXPECT_EQ(report.find("Csv/hearings.csv:1:"), std::string::npos) << report;
}

TEST(ContentHearingsParse, KeepsOutOfRangeIntegersAndAcceptsSigns) {
  std::string text;
  for (int k = 0; k < events::kHearingObjects; ++k) text += full_line(2) + "\n";
  // The first 2 becomes "+7", so the first comma now sits at position 2 and the next replacement
  // turns field 1 into "-3". parse() accepts both without a message; the range of shipped answers
  // is checked by a separate test.
  text.replace(0, 1, "+7");
  text.replace(text.find(',') + 1, 1, "-3");
  std::ostringstream log;
  const events::HearingsTable table = events::HearingsTable::parse(text, "h.csv", log);
  EXPECT_EQ(log.str(), "");
  EXPECT_EQ(table.answer(0, 0), 7);
  EXPECT_EQ(table.answer(0, 1), -3);
  EXPECT_EQ(table.answer(0, 2), 2);
}

}  // namespace
