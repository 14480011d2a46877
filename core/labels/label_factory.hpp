// Attaching a localised label or title component by its name, for scene builders.
#pragma once

#include <span>
#include <string_view>

#include "engine/object.hpp"

namespace mandate {

// Adds the component named `component_name` ("trans_ok", "trans_main_title", ...) to `o`. Unknown
// names add nothing, log an error naming the object and return false.
bool add_label_component(engine::Object& o, std::string_view component_name);

// Every name add_label_component knows.
std::span<const std::string_view> label_component_names();

}  // namespace mandate
