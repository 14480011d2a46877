// The knowledge card of popup 10 ("10_knowledge"): the bodyguard's political terms (with the term as
// the title) and the secretary's facts (no title). The explanation reads the card drawn by the title
// on the THIRD child (index 2) of its own parent, which is enabled before it.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"

namespace mandate {

inline constexpr int kGuardCards = 49;
inline constexpr int kSecretaryCards = 85;

class knowledge_title final : public engine::Component {
 public:
  ENGINE_COMPONENT("knowledge_title")
  std::array<std::string, 50> _text;  // the bodyguard's terms (49 used)
  int knowledge_ran = 0;
  void awake() override;
  void on_enable() override;
};

class knowledge_explan final : public engine::Component {
 public:
  ENGINE_COMPONENT("knowledge_explan")
  std::array<std::string, 50> guard_text;       // 49 used
  std::array<std::string, 100> secretary_text;  // 85 used
  void awake() override;
  void on_enable() override;
};

// The card picture: entry 0 for the bodyguard, 1 for the secretary, by language.
class knowledge_image final : public engine::Component {
 public:
  ENGINE_COMPONENT("knowledge_image")
  std::array<std::string, 2> _image = {"aides/guard_chief", "aides/chief_secretary"};
  std::array<std::string, 2> _image_en = {"aides/guard_chief", "aides/chief_secretary"};
  void on_enable() override;
};

}  // namespace mandate
