// The components of the document popup "5_event_document" (policy, explanation, cost, sign and reject)
// and of its result "8_event_document_result" (header, result text, the gain with the raised policy
// level, close). Each reads the policy drawn when popup 5 opened from the `balloonstate` of
// "5_event_document" and does its work each time its popup opens (on_enable).
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/text/text_table.hpp"

namespace engine {
class Object;
}

namespace mandate {

class ingame_stat_bar;

inline constexpr int kDocumentPolicies = 33;

struct DocumentInfo {
  engine::LocalText title, body, result;
  std::string stat;  // "popularity", "diplomacy" or "money"
};
// The 33 policies from assets/text/documents.json; empty (logged once, naming the file) when unreadable.
const std::vector<DocumentInfo>& document_policies();

// The object "5_event_document" seen from anywhere in the scene's popups, or nullptr.
engine::Object* find_event_document(engine::Object& from);
// Its drawn policy (0 when the popup is missing).
int current_document(engine::Object& from);

// The gain of a signed policy from its draw: 120..320 money for the money policies, else 0.1 x 5..15.
float document_gain(bool money_policy, int draw);

// Popup 5, on the "title" label.
class event_document_title final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_document_title")
  std::array<std::string, 33> _title;
  void awake() override;
  void on_enable() override;
};

// Popup 5, on a label: the explanation.
class event_document_explan final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_document_explan")
  std::array<std::string, 33> _explan;
  void awake() override;
  void on_enable() override;
};

// Popup 5, on a label: draws the cost 50..150 and shows "Cost : 120".
class event_document_cost final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_document_cost")
  int cost = 0;
  std::string costname;
  void on_enable() override;
};

// Popup 5, the buttons "3_yes" (sign: pay and open the result) and "4_no" (reject).
class event_document_ox final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_document_ox")
  event_document_cost* _cost = nullptr;
  engine::Object* _touch = nullptr;  // the tutorial's touch layer (found under "tutorial" when unset)
  engine::Object* _hand = nullptr;   // the tutorial's pointing hand
  bool yesbool = false;
  int tempnum = 0;
  void awake() override;
  void on_touch_up() override;
};

// Popup 8, on a label: "Paperwork results".
class event_ingame_document_result final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_ingame_document_result")
  void on_enable() override;
};

// Popup 8, on a label: what the policy achieves.
class event_document_result_text final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_document_result_text")
  engine::Object* _document = nullptr;
  int event_num = 0;
  void awake() override;
  void on_enable() override;
};

// Popup 8, on a label: "popularity 1.2 up", applied through the bar at once; the level goes up by one.
class event_document_result_num final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_document_result_num")
  engine::Object* _document = nullptr;
  ingame_stat_bar* _popularity = nullptr;
  ingame_stat_bar* _power = nullptr;
  ingame_stat_bar* _diplomacy = nullptr;
  ingame_stat_bar* _money = nullptr;
  int event_num = 0;
  int num = 0;
  float rannum = 0.0f;
  std::string stat;
  std::string up;
  void awake() override;
  void on_enable() override;
};

// Popup 8, the close button.
class event_document_ok final : public engine::Component {
 public:
  ENGINE_COMPONENT("event_document_ok")
  engine::Object* _touch = nullptr;
  void on_touch_up() override;
};

}  // namespace mandate
