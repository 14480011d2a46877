// Contents of the random event popups 4 and 7 (placeholder until the feature is built: the popup keeps its title and close button).
#include "core/popup_contents.hpp"

namespace mandate {

void fill_random_event_popups(engine::Engine&, engine::Object&) {}

}  // namespace mandate
