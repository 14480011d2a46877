// The fixed line of the appointment loading screen, in the current language.
#include "core/loading/appoint_loading_text.hpp"

#include "core/global.hpp"
#include "core/loading/loading_texts.hpp"
#include "core/scene_names.hpp"
#include "engine/object.hpp"
#include "engine/render/label.hpp"

namespace mandate {

void appoint_loading_text::awake() {
  if (textmesh == nullptr) textmesh = object().get_component<engine::Label>();
  if (textmesh != nullptr)
    textmesh->text = loading_scene_text(scene::appoint_loading, GlobalMember::Global::language);
}

}  // namespace mandate
