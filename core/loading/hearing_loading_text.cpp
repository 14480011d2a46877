// The fixed line of the hearings loading screen, in the current language.
#include "core/loading/hearing_loading_text.hpp"

#include "core/global.hpp"
#include "core/loading/loading_texts.hpp"
#include "core/scene_names.hpp"
#include "engine/object.hpp"
#include "engine/render/label.hpp"

namespace mandate {

void hearing_loading_text::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  if (textmesh != nullptr)
    textmesh->text = loading_scene_text(scene::hearings_loading, GlobalMember::Global::language);
}

}  // namespace mandate
