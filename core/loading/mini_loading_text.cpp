// The instruction of the minigame about to start.
#include "core/loading/mini_loading_text.hpp"

#include "core/global.hpp"
#include "core/loading/loading_texts.hpp"
#include "engine/object.hpp"
#include "engine/render/label.hpp"

namespace mandate {

// Loads the whole instruction table in the current language and puts the row picked by the global
// minigame index on the label, so that index must be set before this component wakes.
void mini_loading_text::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  _text = loading_table_texts("minigame_instructions", GlobalMember::Global::language);
  if (textmesh != nullptr) {
    textmesh->text = loading_text_at(_text, GlobalMember::Global::minigamenum, "minigame_instructions");
  }
}

}  // namespace mandate
