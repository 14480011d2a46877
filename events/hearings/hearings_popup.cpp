// Contents of the yearly announcement popup 20 (placeholder until the feature is built: the popup keeps its title and close button).
#include "core/popup_contents.hpp"

namespace mandate {

void fill_hearings_popup(engine::Engine&, engine::Object&) {}

}  // namespace mandate
