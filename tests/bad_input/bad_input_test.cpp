// Bad input to the real game: a damaged or cut save, values of the wrong type, a missing picture or
// table, a save folder it cannot use, odd leader names. Each gives a clear message naming the file
// and a game that still starts; what was saved is kept.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/scene_names.hpp"
#include "engine/assets.hpp"
#include "engine/store/sqlite_store.hpp"
#include "tests/soak/driver_session.hpp"
#include "tests/support/headless_game.hpp"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A game process on a save folder, with helpers for the start-up.
class Game {
 public:
  explicit Game(const fs::path& data_dir, std::vector<std::string> env = {}, const fs::path& log_dir = {})
      : session_(quality::driver_args(data_dir, 5), (log_dir.empty() ? data_dir.parent_path() : log_dir) / ("stderr_" + std::to_string(++count_) + ".txt"),
                 std::move(env)) {}

  std::string ask(const std::string& command) {
    const auto a = session_.ask(command);
    return a ? *a : "(ended with exit code " + std::to_string(session_.exit_code()) + ")";
  }
  // Runs the start-up and answers the scene it leads to.
  std::string start() {
    ask("step 1");
    for (int i = 0; i < 10 && ask("scene") == "0_startup"; ++i) ask("wait 0.5");
    return ask("scene");
  }
  int quit() {
    ask("quit");
    return session_.finish();
  }
  std::string err() const { return session_.stderr_text(); }
  quality::DriverSession& session() { return session_; }

 private:
  static inline int count_ = 0;
  quality::DriverSession session_;
};

// A save written by the game itself, with a few values in it.
void make_save(const fs::path& dir) {
  Game g(dir);
  ASSERT_EQ(g.ask("set-key key int 3"), "ok");
  ASSERT_EQ(g.ask("set-key prologue int 1"), "ok");
  ASSERT_EQ(g.ask("set-key president_name_4 string 오래된 이름"), "ok");
  // A long value, so the file has several pages to damage.
  ASSERT_EQ(g.ask("set-key soak_long string " + std::string(20000, 'x')), "ok");
  ASSERT_EQ(g.quit(), 0) << g.err();
}

std::vector<fs::path> damaged_copies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("save.db.damaged-", 0) == 0 && n.find("-wal") == std::string::npos && n.find("-shm") == std::string::npos) out.push_back(e.path());
  }
  return out;
}

struct Damage {
  const char* what;
  // Turns the bytes of a good save into a bad one.
  std::string (*spoil)(const std::string& good);
};

const Damage kDamages[] = {
    {"not a database", [](const std::string&) { return std::string("this is not a save\n", 19) + std::string(5000, '\x5a'); }},
    {"cut off in its second page", [](const std::string& good) { return good.substr(0, 4096 + 100); }},
    {"a page overwritten", [](const std::string& good) {
       std::string s = good;
       for (std::size_t i = 4096; i < s.size() && i < 8192; ++i) s[i] = static_cast<char>(0xA5);
       return s;
     }},
    {"the header cut short", [](const std::string& good) { return good.substr(0, 40); }},
};

class BadSave : public ::testing::TestWithParam<Damage> {};

TEST_P(BadSave, IsMovedAsideWithItsBytesAndAFreshGameStartsAndKeepsNewValues) {
  testing_support::TempDir root;
  const fs::path dir = root.path() / "data";
  make_save(dir);
  const fs::path file = dir / "save.db";
  const std::string good = read_file(file);
  ASSERT_GT(good.size(), 8192u) << "the test needs a save of a few pages";
  const std::string bad = GetParam().spoil(good);
  write_file(file, bad);

  Game g(dir);
  const std::string scene = g.start();
  EXPECT_EQ(scene, std::string(mandate::scene::prologue)) << g.err();  // a fresh save starts with the prologue
  const std::string err = g.err();
  // One line names the file, the reason and where it went, whatever the check's own text holds.
  std::string line;
  std::istringstream lines(err);
  for (std::string l; line.empty() && std::getline(lines, l);) {
    if (l.find("is damaged") != std::string::npos) line = l;
  }
  EXPECT_NE(line.find("\"" + file.string() + "\" is damaged"), std::string::npos) << err;
  EXPECT_NE(line.find("moved aside to"), std::string::npos) << err;
  EXPECT_EQ(g.ask("set-key key int 9"), "ok");
  EXPECT_EQ(g.quit(), 0) << g.err();

  const auto aside = damaged_copies(dir);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(read_file(aside[0]), bad) << "the damaged file must be kept as it was";
  EXPECT_NE(err.find(aside[0].string()), std::string::npos) << "the message names where it went: " << err;

  Game again(dir);
  EXPECT_EQ(again.ask("key key"), "9");
  EXPECT_EQ(again.start(), std::string(mandate::scene::prologue));
  EXPECT_EQ(again.quit(), 0) << again.err();
  EXPECT_EQ(damaged_copies(dir).size(), 1u) << "the fresh save must not be found damaged in turn";
}

INSTANTIATE_TEST_SUITE_P(Damages, BadSave, ::testing::ValuesIn(kDamages), [](const auto& info) {
  std::string n = info.param.what;
  for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
});

// A term of leader 0 in progress, as the selection screen would continue it.
std::vector<std::string> term_of_leader_0() {
  return {"set-key prologue int 1",        "set-key tutorial int 1",         "set-key presidentnum int 0",
          "set-key president_lock_0 int 1", "set-key die_0 int 1",            "set-key month_0 int 7",
          "set-key popularity_0 float 40",  "set-key power_0 float 35",       "set-key diplomacy_0 float 30",
          "set-key stamina_0 float 5",      "set-key economic_power_0 int 9", "set-key trans_0 int 0"};
}

// Visits the scenes that read a leader's keys: the selection (every card tapped) and the office.
void visit_leader_scenes(Game& g) {
  EXPECT_EQ(g.ask("load " + std::string(mandate::scene::select)), "ok");
  EXPECT_EQ(g.ask("wait 2"), "ok");
  for (const auto& path : quality::split_list(g.ask("touchables"))) {
    if (path.find("character/0_") != std::string::npos) g.ask("tap " + path);
  }
  EXPECT_EQ(g.ask("wait 2"), "ok");
  EXPECT_EQ(g.ask("set-global presidentnum 0"), "ok");
  EXPECT_EQ(g.ask("load " + std::string(mandate::scene::ingame)), "ok");
  EXPECT_EQ(g.ask("wait 15"), "ok");
  EXPECT_EQ(g.ask("scene"), std::string(mandate::scene::ingame));
}

TEST(BadInput, AValueOfTheWrongTypeReadsAsMissingAndTheTermStillPlays) {
  testing_support::TempDir root;
  const fs::path dir = root.path() / "data";
  {
    Game g(dir);
    for (const auto& c : term_of_leader_0()) ASSERT_EQ(g.ask(c), "ok");
    ASSERT_EQ(g.ask("set-key money_0 string lots of money"), "ok");
    ASSERT_EQ(g.ask("set-key key string three"), "ok");
    ASSERT_EQ(g.quit(), 0);
  }
  Game g(dir);
  EXPECT_EQ(g.start(), std::string(mandate::scene::main_menu));
  visit_leader_scenes(g);
  const auto money = g.ask("global money");
  EXPECT_NE(money.find_first_of("0123456789"), std::string::npos) << money;
  EXPECT_EQ(money.find_first_not_of("-0123456789"), std::string::npos) << money;
  EXPECT_EQ(g.quit(), 0) << g.err();
  EXPECT_TRUE(damaged_copies(dir).empty());
}

TEST(BadInput, ARowEditedByHandIsNamedOnStartAndKeptUntilTheGameWritesIt) {
  testing_support::TempDir root;
  const fs::path dir = root.path() / "data";
  make_save(dir);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "save.db").c_str(), &db), SQLITE_OK);
    // An integer row holding text, a float row holding a blob.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT OR REPLACE INTO kv(key, type, value) VALUES ('money_1', 1, 'abc');"
                           "INSERT OR REPLACE INTO kv(key, type, value) VALUES ('popularity_1', 2, x'00ff');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  Game g(dir);
  EXPECT_EQ(g.start(), std::string(mandate::scene::main_menu));
  const std::string err = g.err();
  EXPECT_NE(err.find("\"money_1\""), std::string::npos) << err;
  EXPECT_NE(err.find("\"popularity_1\""), std::string::npos) << err;
  EXPECT_NE(err.find((dir / "save.db").string()), std::string::npos) << err;
  EXPECT_EQ(g.ask("key key"), "3") << "the other values are kept";
  EXPECT_EQ(g.ask("key president_name_4"), "오래된 이름");
  EXPECT_EQ(g.quit(), 0) << g.err();
  EXPECT_TRUE(damaged_copies(dir).empty());
}

// A copy of the assets with one file taken out.
class AssetsWithout {
 public:
  explicit AssetsWithout(const std::string& relative) {
    fs::copy(engine_assets(), dir_.path() / "assets", fs::copy_options::recursive);
    missing_ = dir_.path() / "assets" / relative;
    EXPECT_TRUE(fs::remove(missing_)) << missing_;
  }
  std::string root() const { return (dir_.path() / "assets").string(); }
  const fs::path& missing() const { return missing_; }
  const fs::path& dir() const { return dir_.path(); }

 private:
  static fs::path engine_assets() { return engine::asset_root(); }
  testing_support::TempDir dir_;
  fs::path missing_;
};

// Runs a game on a copy of the assets without `file`, strict or not, and goes as far as `steps` say;
// the first step runs right after the first tick, while the start-up scene is up.
struct MissingAssetRun {
  std::string scene;  // where the game is at the end
  int exit_code = -1;
  std::string err;
  std::string missing;  // the full path of the removed file
};

MissingAssetRun run_without(const std::string& file, bool strict, const std::vector<std::string>& steps) {
  AssetsWithout assets(file);
  Game g(assets.dir() / "data", {"MANDATE_ASSETS=" + assets.root(), std::string("MANDATE_STRICT_ASSETS=") + (strict ? "1" : "0")});
  g.ask("step 1");
  for (const auto& step : steps) {
    if (step == "screenshot") {
      g.ask("screenshot " + (assets.dir() / "shot.png").string());
    } else if (step == "let it load") {  // a background load takes wall time
      for (int i = 0; i < 400 && g.ask("scene").find("_loading") != std::string::npos; ++i) {
        g.ask("wait 0.2");
        usleep(5000);
      }
    } else {
      g.ask(step);
    }
  }
  MissingAssetRun r;
  r.scene = g.ask("scene");
  r.exit_code = g.quit();
  r.err = g.err();
  r.missing = assets.missing().string();
  return r;
}

TEST(BadInputAssets, AMissingPictureIsNamedAndTheGameStillStarts) {
  const auto r = run_without("art/logo/studio_logo.svg", false, {"screenshot", "wait 70"});
  EXPECT_EQ(r.scene, std::string(mandate::scene::main_menu)) << r.err;
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find(r.missing + " is missing"), std::string::npos) << r.err;
}

TEST(BadInputAssets, AMissingLoadingTableIsNamedAndTheGameStillGetsThrough) {
  const auto r = run_without("text/loading_tips.json", false,
                             {"set-key prologue int 1", "set-key tutorial int 1", "load S_ingame_loading", "step 2",
                              "let it load", "wait 2"});
  EXPECT_EQ(r.scene, std::string(mandate::scene::ingame)) << r.err;
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find(r.missing), std::string::npos) << r.err;
}

// Without the prologue's texts the story cannot be told: the table is named and a first start goes on
// to the main menu instead of waiting for covers that never come.
TEST(BadInputAssets, AMissingPrologueTableIsNamedAndTheFirstStartStillReachesTheMenu) {
  const auto r = run_without("text/prologue.json", false, {"wait 400"});
  EXPECT_NE(r.err.find(r.missing), std::string::npos) << r.err;
  EXPECT_EQ(r.scene, std::string(mandate::scene::main_menu)) << r.err;
}

// With strict checking (the test build's setting) a missing file stops the game at once, named.
TEST(BadInputAssets, StrictAMissingPictureStopsTheGameNamingTheFile) {
  const auto r = run_without("art/logo/studio_logo.svg", true, {"screenshot", "wait 5"});
  EXPECT_NE(r.exit_code, 0) << "the game went on without the picture";
  EXPECT_NE(r.err.find(r.missing), std::string::npos) << r.err;
}

// With strict checking a missing table stops the game at start-up, named, as a missing picture does.
TEST(BadInputAssets, StrictAMissingTableStopsTheGameNamingTheFile) {
  const auto r = run_without("text/loading_tips.json", true, {"load S_ingame_loading", "step 2", "let it load", "wait 2"});
  EXPECT_NE(r.exit_code, 0) << "the game went on without the table";
  EXPECT_NE(r.err.find(r.missing), std::string::npos) << r.err;
}

// Folders the save cannot live in: the game says so and plays on with a save in memory.
TEST(BadInput, AnUnusableSaveFolderIsNamedAndTheGamePlaysOnInMemory) {
  testing_support::TempDir root;
  write_file(root.path() / "a_file", "not a folder");
  fs::create_directories(root.path() / "db_is_folder" / "save.db");
  std::vector<fs::path> dirs = {root.path() / "a_file" / "data", root.path() / "a_file", root.path() / "db_is_folder"};
  if (geteuid() != 0) {  // permissions bind everyone but the superuser
    fs::create_directories(root.path() / "read_only");
    fs::permissions(root.path() / "read_only", fs::perms::owner_read | fs::perms::owner_exec);
    dirs.push_back(root.path() / "read_only" / "data");
  }
  for (const auto& dir : dirs) {
    SCOPED_TRACE(dir.string());
    Game g(dir, {}, root.path());
    EXPECT_EQ(g.start(), std::string(mandate::scene::prologue));
    EXPECT_EQ(g.ask("set-key key int 4"), "ok");
    EXPECT_EQ(g.ask("key key"), "4");
    EXPECT_EQ(g.ask("wait 70"), "ok");
    EXPECT_EQ(g.ask("scene"), std::string(mandate::scene::main_menu));
    EXPECT_EQ(g.quit(), 0) << g.err();
    const std::string err = g.err();
    EXPECT_NE(err.find("save: cannot use the save folder \"" + dir.string() + "\""), std::string::npos) << err;
    EXPECT_NE(err.find("in-memory save"), std::string::npos) << err;
  }
  EXPECT_EQ(read_file(root.path() / "a_file"), "not a folder");
  EXPECT_TRUE(fs::is_directory(root.path() / "db_is_folder" / "save.db"));
  if (geteuid() != 0) fs::permissions(root.path() / "read_only", fs::perms::owner_all);
}

// Names the text entry could never produce, stored as a leader's name: read back byte for byte and
// shown by the scenes that show it, drawn too.
TEST(BadInput, OddLeaderNamesAreKeptAndShownWithoutHarm) {
  const std::vector<std::string> names = {
      "🦊👑🇰🇷👨‍👩‍👧",                   // emoji, a flag, a joined family
      "مرحبا بالعالم",                    // right to left
      "\xE2\x80\xAE" "abc\xE2\x80\xAC",  // a right-to-left override around Latin letters
      "a\tb\x01\x1b[31mc\x7f",            // control characters
      "가나다라마바사아자",                // nine Korean syllables, the longest name
      "가나다라마바사아자차카타파하",      // longer than the entry allows
      "e\xCC\x81\xCC\x81\xCC\x81",        // combining marks
  };
  testing_support::TempDir root;
  const fs::path dir = root.path() / "data";
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    {
      Game g(dir, {}, root.path());
      for (const auto& c : term_of_leader_0()) ASSERT_EQ(g.ask(c), "ok");
      ASSERT_EQ(g.ask("set-key money_0 int 150"), "ok");
      ASSERT_EQ(g.ask("set-key president_name_0 string " + name), "ok");
      EXPECT_EQ(g.start(), std::string(mandate::scene::main_menu));
      visit_leader_scenes(g);
      EXPECT_EQ(g.ask("screenshot " + (root.path() / "shot.png").string()), "ok");
      EXPECT_EQ(g.ask("key president_name_0"), name);
      EXPECT_EQ(g.quit(), 0) << g.err();
    }
    Game again(dir, {}, root.path());
    EXPECT_EQ(again.ask("key president_name_0"), name);
    EXPECT_EQ(again.quit(), 0);
  }
}

}  // namespace
