// Registration of the game's scenes and the start of a run.
#include "app/game.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/global.hpp"
#include "core/scene_names.hpp"
#include "core/scenes.hpp"
#include "core/ui/service_style.hpp"
#include "core/startup/startup_scene.hpp"
#include "core/text_catalogue.hpp"
#include "engine/engine.hpp"
#include "events/hearings_table.hpp"

namespace mandate {
namespace {

// Pictures a loading screen prepares in the background for the scene it leads to: everything its first
// frame shows (rasterising a picture when first drawn freezes the switch for a few frames), including
// the whole of a family the scene picks from at random. The tests check the first frames need nothing
// more.
std::vector<std::string> family(const std::string& base, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(base + std::to_string(i));
  return out;
}

void append(std::vector<std::string>& to, std::vector<std::string> more) {
  for (std::string& m : more) to.push_back(std::move(m));
}

std::vector<std::string> ingame_pictures() {
  std::vector<std::string> p = {"scenery/office",      "scenery/sky",         "scenery/park_spring",
                                "scenery/park_summer", "scenery/park_autumn", "scenery/park_winter",
                                "scenery/park_shadow", "ingame/menu_cover",   "ingame/category_0",
                                "ingame/category_1",   "ingame/category_2",   "ui/panel"};
  append(p, {"ingame/menu_pointer",
             "ingame/month_plaque",
             "ingame/term_plaque",
             "ingame/button_options",
             "ingame/button_achievements",
             "ingame/button_status",
             "ingame/extra_document",
             "ingame/extra_guard",
             "ingame/extra_secretary",
             "ingame/extra_quiz",
             "ingame/extra_invest",
             "ingame/point_marker",
             "ingame/stamina",
             "ingame/stat_money",
             "ingame/stat_popularity",
             "ingame/stat_power",
             "ingame/stat_diplomacy",
             "ui/bar_back",
             "ui/bar_fill",
             "fx/sparkle"});
  append(p, family("scenery/cloud_", 5));
  append(p, family("portraits/portrait_", 12));
  append(p, family("medals/medal_", 9));
  return p;
}

// The minigame frame every minigame scene shows, and what the appointment's closing banner needs.
std::vector<std::string> frame_pictures() {
  return {"minigame/intro_balloon", "minigame/ready",        "minigame/go",
          "minigame/timebar_back",  "minigame/timebar_fill", "minigame/closing_banner",
          "minigame/perfect",       "minigame/miss",         "minigame/pause_button"};
}

std::vector<std::string> minigame_pictures(int index) {
  std::vector<std::string> p = frame_pictures();
  switch (index) {
    case 0:
      append(p, {"taxup/desk", "taxup/form", "taxup/stamp_0", "taxup/stamp_1", "taxup/stamp_2",
                 "taxup/mark_o", "taxup/mark_x"});
      append(p, family("taxup/animal_", 6));
      break;
    case 1:
      append(p, {"taxdown/mark_o", "taxdown/office", "taxdown/arrow", "taxdown/document",
                 "taxdown/color_patch", "taxdown/document_lines"});
      break;
    case 2:
      append(p, {"welfare/mark_o", "welfare/street", "welfare/button_0", "welfare/button_1"});
      break;
    case 3:
      append(p,
             {"public_work/site", "public_work/layer_0_0", "public_work/layer_1_0", "public_work/layer_2_0",
              "public_work/layer_3_0", "public_work/layer_4_0", "public_work/layer_5_0",
              "public_work/foreman", "public_work/stone_0", "public_work/drill", "public_work/button"});
      break;
    case 4:
      append(p, {"welfare/mark_o", "media/newsroom", "media/small_o", "media/quest_plate"});
      append(p, family("media/photo_", 36));
      break;
    case 5:
      append(p, {"news_conference/mark_o", "news_conference/room", "news_conference/lectern",
                 "news_conference/reporters_back", "news_conference/reporters_front",
                 "news_conference/shield_button", "news_conference/mic"});
      break;
    case 6:
      append(p, {"tv/studio", "tv/lane", "tv/host", "tv/target", "tv/button_tears", "tv/button_laugh"});
      break;
    case 7:
      append(p, {"foreign_visit/sea", "foreign_visit/point", "foreign_visit/go_button",
                 "foreign_visit/gauge_frame", "foreign_visit/gauge_bar", "foreign_visit/gauge_zone",
                 "foreign_visit/airplane"});
      append(p, family("foreign_visit/map_", 3));
      break;
    case 8:
      append(p, {"protest/square", "protest/center_line_0", "protest/center_line_1", "protest/crowd_back",
                 "protest/banner", "protest/crowd_front", "protest/marker", "protest/button_down",
                 "protest/button_up"});
      break;
    case 9:
      append(p, {"purge/courtroom", "purge/dock"});
      break;
    case 10:
      append(p, {"welfare/mark_o", "lobby/corridor", "lobby/cctv_away", "lobby/peeper_peek",
                 "lobby/partition", "lobby/agent_0_idle", "lobby/agent_1_idle", "lobby/button"});
      break;
    case 11:
      append(p, {"dinner/hall", "dinner/table", "dinner/hands", "dinner/button_o", "dinner/button_x"});
      append(p, family("dinner/food_", 16));
      break;
    default:
      break;
  }
  return p;
}

// What the selection's first frame shows: both pages of leader cards and their medals.
std::vector<std::string> select_pictures() {
  std::vector<std::string> p = {"scenery/park_summer", "ui/arrow_up", "ui/select_card", "ui/lock"};
  append(p, family("portraits/portrait_", 12));
  append(p, family("medals/medal_", 9));
  return p;
}

// The leader's own picture, for the scenes that show the leader.
std::vector<std::string> leader_picture() {
  return {"leaders/leader_" + std::to_string(GlobalMember::Global::presidentnum)};
}

// A pause left over from one scene must not freeze the next: every scene starts with the game running.
// This is done before the new scene's own hooks run, so a scene that starts paused (a minigame's
// intro) still does; a callback after the switch would come too late for that.
engine::SceneBuilder running(engine::SceneBuilder build) {
  return [build = std::move(build)](engine::Engine& e, engine::Object& root) {
    e.set_time_scale(1.0f);
    build(e, root);
  };
}

}  // namespace

void install_game(engine::Engine& engine, const GameOptions& options) {
  auto& s = engine.scenes();
  auto add = [&](std::string_view name, engine::SceneBuilder build, std::vector<std::string> pictures = {},
                 std::function<std::vector<std::string>()> state_pictures = {}) {
    s.add(std::string(name), running(std::move(build)), std::move(pictures), std::move(state_pictures));
  };
  StartupOptions startup;
  startup.language_override = options.language_override;
  startup.fullscreen = options.fullscreen;
  add(kStartupScene,
      [startup](engine::Engine& e, engine::Object& root) { build_startup_scene(e, root, startup); });
  add(scene::prologue, build_prologue_scene);
  add(scene::main_menu, [](engine::Engine& e, engine::Object& root) {
    build_main_scene(e, root);
    // The selection follows the menu without a loading screen: its pictures are prepared in the
    // background while the menu waits for the player (never activated; the menu's own load of the
    // selection takes it over).
    e.scenes().load_async(std::string(scene::select))->allow_activation = false;
  });
  add(scene::select, build_select_scene, select_pictures());
  add(scene::ingame_loading, build_ingame_loading_scene);
  add(scene::ingame, build_ingame_scene, ingame_pictures());
  add(scene::minigame_loading, build_minigame_loading_scene);
  for (int i = 0; i < static_cast<int>(scene::minigames.size()); ++i) {
    add(
        scene::minigames[static_cast<std::size_t>(i)],
        [i](engine::Engine& e, engine::Object& root) { build_minigame_scene(e, root, i); },
        minigame_pictures(i), i == 5 || i == 6 || i == 11 ? leader_picture : nullptr);
  }
  add(scene::hearings_loading, build_hearings_loading_scene);
  std::vector<std::string> hearings = {
      "ui/panel",         "minigame/closing_banner", "hearings/room",
      "hearings/rostrum", "hearings/witness_desk",   "hearings/balloon_leader",
      "ui/button"};
  for (int i = 1; i <= 9; ++i) hearings.push_back("hearings/witness_" + std::to_string(i));
  add(scene::hearings, build_hearings_scene, hearings, leader_picture);
  add(scene::appoint_loading, build_appoint_loading_scene);
  add(scene::appoint, build_appoint_scene,
      {"ui/select_card", "minigame/closing_banner", "appoint/mark_o", "appoint/green_frame",
       "appoint/stamped", "appoint/cabinet_room", "appoint/candidate_0", "appoint/card_front",
       "appoint/card_back", "appoint/blackbar"});
  add(scene::ending, build_ending_scene);
  install_service_style(engine);
}

std::vector<std::string> check_game_texts() {
  std::vector<std::string> problems = core::check_text_tables();
  for (std::string& p : events::check_hearings_table()) problems.push_back(std::move(p));
  return problems;
}

void start_game(engine::Engine& engine) { engine.scenes().load(kStartupScene); }

}  // namespace mandate
