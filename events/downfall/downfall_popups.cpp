// Contents of the downfall popups 11 and 12 (placeholder until the feature is built: the popup keeps its title and close button).
#include "core/popup_contents.hpp"

namespace mandate {

void fill_downfall_popups(engine::Engine&, engine::Object&) {}

}  // namespace mandate
