// The shared behaviour of every text label component: pick a row by name and set the text of the language.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/labels/label_texts.hpp"
#include "engine/component.hpp"
#include "engine/render/label.hpp"

namespace mandate {

// When it first becomes active it reads `language` once: 0 Korean, 1 English; any other value leaves
// the label as the scene made it. It then looks up the name its rule says (own or parent's object
// name) and sets the text; later changes of the language are not followed.
class LocalisedLabel : public engine::Component {
 public:
  engine::Label* textmesh = nullptr;  // the Label of its object; taken from the object when left unset

  void start() final;
  ChooseBy choose_by() const { return rule_; }

 protected:
  explicit LocalisedLabel(ChooseBy rule) : rule_(rule) {}
  // The rows to choose from; nullptr when their source could not be read.
  virtual const LabelRows* rows() const = 0;

 private:
  ChooseBy rule_;
};

// A component name as a template argument, so each label type is one line below.
template <std::size_t N>
struct ComponentName {
  char chars[N]{};
  constexpr ComponentName(const char (&s)[N]) { std::copy_n(s, N, chars); }
  constexpr std::string_view view() const { return {chars, N - 1}; }
};

// A label whose rows are those of its component name in the labels table.
template <ComponentName Name, ChooseBy Rule>
class TableLabel final : public LocalisedLabel {
 public:
  TableLabel() : LocalisedLabel(Rule) {}
  std::string_view type_name() const override { return Name.view(); }

 private:
  const LabelRows* rows() const override { return LabelTexts::shared().component(Name.view()); }
};

}  // namespace mandate
