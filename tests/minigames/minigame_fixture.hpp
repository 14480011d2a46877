// A headless game with the tax increase scene loaded, and helpers to reach the frame's pieces.
#pragma once

#include <stdexcept>
#include <string>

#include "core/global.hpp"
#include "engine/engine.hpp"
#include "minigames/frame/ending.hpp"
#include "minigames/frame/intro.hpp"
#include "minigames/frame/judgement.hpp"
#include "minigames/frame/pause.hpp"
#include "minigames/frame/report.hpp"
#include "minigames/frame/time_bar.hpp"
#include "minigames/tax_up/document.hpp"
#include "minigames/tax_up/stamp.hpp"
#include "tests/support/headless_game.hpp"

namespace minigame_testing {

using GlobalMember::Global;

class TaxUpScene : public testing_support::HeadlessEngine {
 protected:
  static constexpr int kLeader = 4;

  void SetUp() override {
    HeadlessEngine::SetUp();
    install_game();
    Global::minigamenum = 0;
    Global::presidentnum = kLeader;
  }

  // Loads "4_0_TaxUp" (queue random draws or keys before calling it).
  void load() {
    engine().scenes().load("4_0_TaxUp");
    step(1);
  }
  // Runs the intro until the play begins; returns the ticks it took.
  int until_play() {
    int n = 0;
    while (engine().time_scale() != 1.0f && n < 1000) {
      step(1);
      ++n;
    }
    return n;
  }

  template <class T>
  T& part(const std::string& path) {
    engine::Object* o = engine().find(path);
    T* c = o != nullptr ? o->get_component<T>() : nullptr;
    // GoogleTest reports the exception as a failure of the test and goes on with the next one.
    if (c == nullptr) throw std::runtime_error("no component on '" + path + "'");
    return *c;
  }

  mandate::FrameLinks links() {
    return {&obj("Combo"), &obj("Combo_shadow"), &obj("Decision"), &obj("MiniGameTimebar")};
  }
  mandate::MiniGameTimebar& bar() { return part<mandate::MiniGameTimebar>("MiniGameTimebar"); }
  // The minigame root (the intro balloon holds a namesake for the quest line).
  engine::Object& root() { return *obj("stamps").parent(); }

  // The animal drawn in slot `slot` of the form in front.
  int front_animal(int slot) {
    const std::string form = Global::documentnum == 0 ? "document_0" : "document_1";
    return part<mandate::stamped>(form + "/stamp_" + std::to_string(slot)).animalsnum;
  }
  std::string stamp_name(int animal) {
    static const char* names[] = {"stamp_pig", "stamp_rabbit", "stamp_cat"};
    return names[animal];
  }
  // Taps the stamp of `animal` (press and release at its centre).
  void stamp(int animal) { ASSERT_EQ(tap(stamp_name(animal)), "ok"); }
};

}  // namespace minigame_testing
