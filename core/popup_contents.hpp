// The features that fill in-game popups: each owns the contents of its popups and is called once
// while "3_ingame" is built, after every popup object (with its panel, title and buttons) exists.
#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace mandate {

// `popups` is the "popup" parent holding the 21 popup objects by name ("4_event_ran", ...).
void build_feature_popups(engine::Engine& e, engine::Object& popups);

// One per feature; each lives in the feature's own folder.
void fill_random_event_popups(engine::Engine& e, engine::Object& popups);   // 4, 7
void fill_document_popups(engine::Engine& e, engine::Object& popups);       // 5, 8
void fill_self_event_popups(engine::Engine& e, engine::Object& popups);     // 6, 9, 10
void fill_quiz_popup(engine::Engine& e, engine::Object& popups);            // 13
void fill_downfall_popups(engine::Engine& e, engine::Object& popups);       // 11, 12
void fill_bonus_popups(engine::Engine& e, engine::Object& popups);          // 2's ads, 17, 18
void fill_hearings_popup(engine::Engine& e, engine::Object& popups);        // 20
// The tutorial overlay of the office (the object "tutorial" under the scene root).
void build_tutorial(engine::Engine& e, engine::Object& scene_root, engine::Object& overlay);

}  // namespace mandate
