// The build-time synthesiser: parses a text score (instruments, patterns, tracks of notes) and renders
// it into 16-bit mono samples. The tool tools/synth runs it over assets/audio/; tests call it directly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/wav.hpp"

namespace engine::synth {

// Lengths are counted in ticks; 3840 to a whole note divides evenly by every note value a score can
// write (1 to 64, triplets, fives, dotted).
constexpr int kTicksPerWhole = 3840;
constexpr int kSampleRate = 44100;

enum class Wave { square, triangle, saw, sine, noise };

struct Instrument {
  std::string name;
  Wave wave = Wave::square;
  float duty = 0.5f;      // share of the period a square spends high
  float attack = 0.005f;  // seconds
  float decay = 0.05f;    // seconds
  float sustain = 0.8f;   // level 0..1 held while the note sounds
  float release = 0.05f;  // seconds after the note ends
  float volume = 0.5f;
  float gate = 1.0f;      // share of a note's written length that it sounds (staccato below 1)
  float vibrato_rate = 0.0f, vibrato_depth = 0.0f, vibrato_delay = 0.0f;  // Hz, semitones, seconds
  float slide = 0.0f, slide_time = 0.0f;  // semitones reached after slide_time seconds (0: the note)
  float echo_delay = 0.0f, echo_feedback = 0.0f;  // seconds, 0..0.9
  float lowpass = 0.0f;  // Hz where a soft two-pole filter starts to cut highs (0: off)
};

struct Note {
  int start = 0;   // ticks from the start of the clip
  int length = 0;  // ticks
  std::vector<float> pitches;  // note numbers (C4 = 60, A4 = 69 at 440 Hz); more than one is a chord
  float slide_to = 0.0f;       // semitones gained by the end of the note (`C5>G5`)
  float velocity = 1.0f;
  int line = 0;
};

struct Track {
  int instrument = 0;  // index into Score::instruments
  std::vector<Note> notes;
  int length = 0;  // ticks, rests included
  int line = 0;
};

struct Score {
  std::string file;
  float tempo = 120.0f;  // quarter notes a minute
  int bar_ticks = kTicksPerWhole;
  bool loop = false;
  float gain = 1.0f;
  std::vector<Instrument> instruments;
  std::vector<Track> tracks;

  int length_ticks() const;
  double seconds(long long ticks) const { return static_cast<double>(ticks) * 240.0 / (tempo * kTicksPerWhole); }
  double length_seconds() const { return seconds(length_ticks()); }
};

// A score that cannot be read; the message starts with "file:line: ".
class ScoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "C4" is 60, "F#5" 78, "Bb3" 58; -1 when the text is no note name.
int note_number(std::string_view name);

Score parse_score(std::string_view text, const std::string& file);
Score load_score(const std::filesystem::path& path);

// Mixes every track; a looping score is exactly its written length, with the tails of its last notes
// folded onto its start so that the loop is seamless. A mix louder than full scale is turned down as a
// whole; `peak`, when given, receives the loudest sample before that (1 is full scale).
WavClip render(const Score& score, int rate = kSampleRate, float* peak = nullptr);

}  // namespace engine::synth
