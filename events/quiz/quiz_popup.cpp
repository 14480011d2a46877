// Contents of the quiz popup 13 (placeholder until the feature is built: the popup keeps its title and close button).
#include "core/popup_contents.hpp"

namespace mandate {

void fill_quiz_popup(engine::Engine&, engine::Object&) {}

}  // namespace mandate
