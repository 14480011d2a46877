// The selection's own texts from assets/text/select_labels.json (default name, warning, balloon words).
#pragma once

#include <string>
#include <string_view>

namespace mandate {

// The text of row `key` ("name_default", "name_warning", "balloon_term", "balloon_month") in
// `language`. A table that cannot be read, or lacks the row, is reported in the log and the game's
// own copy of the text is used.
std::string select_label(std::string_view key, int language);

}  // namespace mandate
