// The minigame scene "4_5_News_conference" (placeholder until it is built).
#include "core/scenes.hpp"
#include "minigames/minigame_builders.hpp"

namespace mandate {

void build_news_conference_scene(engine::Engine& e, engine::Object& root) { build_under_construction(e, root, "4_5_News_conference"); }

}  // namespace mandate
