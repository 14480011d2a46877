// The hearings loading picture follows the language; the screen leads to the hearings.
#include "core/loading/hearing_loading_image.hpp"

#include "core/global.hpp"
#include "core/scene_names.hpp"

namespace mandate {

int hearing_loading_image::choose_picture() { return GlobalMember::Global::language == 0 ? 0 : 1; }

std::string hearing_loading_image::target_scene() const { return std::string(scene::hearings); }

}  // namespace mandate
