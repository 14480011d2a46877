// A game drawn by a real off-screen renderer with a running term.
#include "tests/support/drawn_game.hpp"

#include "app/game.hpp"
#include "core/global.hpp"
#include "minigames/frame/time_bar.hpp"
#include "tests/support/running_term.hpp"

namespace testing_support {

using GlobalMember::Global;

// Refills only once the value has dropped below 300, so 299 becomes 2400 while 300 is left alone.
// A scene without the bar is left unchanged.
void DrawnGame::top_up_time_bar() {
  if (engine::Object* bar = engine->find("MiniGameTimebar")) {
    auto* tb = bar->get_component<mandate::MiniGameTimebar>();
    if (tb != nullptr && tb->timevalue < 300.0f) tb->timevalue = 2400.0f;
  }
}

DrawnGame start_drawn_game(const std::string& scene, int minigame, int leader) {
  DrawnGame p;
  Global::reset();
  engine::Backends b = engine::null_backends();
  auto r = engine::create_offscreen_renderer(engine::RenderOptions{}, p.error);
  if (r == nullptr) return p;
  // Taken before the move below, which leaves r null. On the early return above, engine and
  // renderer both stay null and error is the caller's only clue.
  p.renderer = r.get();
  b.renderer = std::move(r);
  p.engine = std::make_unique<engine::Engine>(std::move(b), 11);
  seed_running_term(p.engine->store(), leader, minigame);
  mandate::install_game(*p.engine);
  p.engine->scenes().wait_for_background_loads = true;
  p.engine->scenes().load(scene);
  p.engine->tick();
  return p;
}

}  // namespace testing_support
