// The office tutorial overlay (placeholder until the feature is built: the popup keeps its title and close button).
#include "core/popup_contents.hpp"

namespace mandate {

void build_tutorial(engine::Engine&, engine::Object&, engine::Object&) {}

}  // namespace mandate
