// Calls every feature that fills in-game popups, in popup order.
#include "core/popup_contents.hpp"

#include "frontend/options/options_popups.hpp"

namespace mandate {

void build_feature_popups(engine::Engine& e, engine::Object& popups) {
  fill_random_event_popups(e, popups);
  fill_document_popups(e, popups);
  fill_self_event_popups(e, popups);
  fill_quiz_popup(e, popups);
  fill_downfall_popups(e, popups);
  fill_bonus_popups(e, popups);
  fill_hearings_popup(e, popups);
  fill_options_popups(e, popups);
}

}  // namespace mandate
