// The rewarded bonuses: the result's advertisement button, the investment popup 17, the review prompt 18 (placeholder until the feature is built: the popup keeps its title and close button).
#include "core/popup_contents.hpp"

namespace mandate {

void fill_bonus_popups(engine::Engine&, engine::Object&) {}

}  // namespace mandate
