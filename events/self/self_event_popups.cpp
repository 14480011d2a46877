// Contents of the self-initiated event and knowledge popups 6, 9 and 10 (placeholder until the feature is built: the popup keeps its title and close button).
#include "core/popup_contents.hpp"

namespace mandate {

void fill_self_event_popups(engine::Engine&, engine::Object&) {}

}  // namespace mandate
