// The appointment loading picture follows the language; the screen leads to the appointment.
#include "core/loading/appoint_loading_image.hpp"

#include "core/global.hpp"
#include "core/scene_names.hpp"

namespace mandate {

int appoint_loading_image::choose_picture() { return GlobalMember::Global::language == 0 ? 0 : 1; }

std::string appoint_loading_image::target_scene() const { return std::string(scene::appoint); }

}  // namespace mandate
