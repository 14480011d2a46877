// Contents of the document event popups 5 and 8 (placeholder until the feature is built: the popup keeps its title and close button).
#include "core/popup_contents.hpp"

namespace mandate {

void fill_document_popups(engine::Engine&, engine::Object&) {}

}  // namespace mandate
