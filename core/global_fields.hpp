// The record's fields by name, for the driver's `global` and `set-global`.
#pragma once

#include "engine/driver/driver.hpp"

namespace mandate {

class GlobalFields final : public engine::FieldAccess {
 public:
  std::optional<std::string> get(std::string_view field) const override;
  bool set(std::string_view field, std::string_view value) override;
};

}  // namespace mandate
