// The tax forms: the form itself, its three picture slots, its approval mark and the countdown.
#pragma once

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace mandate {

// A form. `OX` -1 sends it off to the left (approved), +1 to the right (rejected).
class document_0 final : public engine::Component {
 public:
  ENGINE_COMPONENT("document_0")
  engine::Object* _stamp = nullptr;  // the stamps holder
  int OX = 0;
  float x = -0.15f;

  // Locks the stamps and sends the form away; the other form comes to the front.
  void OXmove();

 private:
  engine::Sequence depart();
  engine::SequenceHandle departing_;
};

// A picture slot: draws a new animal each time it is shown and is grey until stamped.
class stamped final : public engine::Component {
 public:
  ENGINE_COMPONENT("stamped")
  engine::Object* _count = nullptr;  // the countdown indicator
  // The three animal pictures, children "pig", "rabbit", "cat"; only the drawn one is shown.
  engine::Object* _pig = nullptr;
  engine::Object* _rabbit = nullptr;
  engine::Object* _cat = nullptr;
  float R = 0.88f, G = 0.88f, B = 0.88f;  // the drawn animal's ink colour
  int animalsnum = 0;

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  // Takes the ink of the animal, with a little punch.
  void ink();
  bool inked() const { return inked_; }

 private:
  engine::Sequence punch();
  void grey();
  bool inked_ = false;
};

// The approval mark of a form: in front when shown, behind the form when hidden.
class OX_0 final : public engine::Component {
 public:
  ENGINE_COMPONENT("OX_0")
  std::string _O = "taxup/mark_o";
  std::string _X = "taxup/mark_x";
  engine::Object* _count = nullptr;

  void show(bool approved);
  void on_disable() override;

 private:
  engine::Sequence slam();
};

// The countdown of a leader who has finished a term: three steps, each shorter with every form,
// then the form in front is rejected.
class document_count final : public engine::Component {
 public:
  ENGINE_COMPONENT("document_count")
  std::array<std::string, 3> _num = {"taxup/count_0", "taxup/count_1", "taxup/count_2"};
  engine::Object* _stamp = nullptr;  // the stamp whose rejection it calls
  int num = 0;                       // countdowns run in this play
  float speed = 0.0f;                // the last step length in seconds

  void awake() override;
  void on_enable() override;

 private:
  engine::Sequence count();
  bool awake_done_ = false;
};

// Ink colours by animal number; an unstamped slot is grey.
struct Ink {
  float r, g, b;
};
inline constexpr std::array<Ink, 3> kInk = {{{1.0f, 200.0f / 255.0f, 50.0f / 255.0f},
                                             {1.0f, 150.0f / 255.0f, 180.0f / 255.0f},
                                             {130.0f / 255.0f, 215.0f / 255.0f, 1.0f}}};
inline constexpr float kUnstampedGrey = 0.88f;

}  // namespace mandate
