// One of the twenty tips, drawn when the in-game loading screen appears.
#include "core/loading/ingame_loading_text.hpp"

#include "core/global.hpp"
#include "core/loading/loading_texts.hpp"
#include "engine/engine.hpp"
#include "engine/render/label.hpp"

namespace mandate {

void ingame_loading_text::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  _text = loading_table_texts("loading_tips", GlobalMember::Global::language);
  num = engine().random().range(0, kTips);
  if (textmesh != nullptr) textmesh->text = loading_text_at(_text, num, "loading_tips");
}

}  // namespace mandate
