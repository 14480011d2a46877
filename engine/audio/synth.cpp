// Score parsing (line by line, with file:line errors) and rendering (band-limited oscillators, ADSR,
// vibrato, slides, echo) for the build-time synthesiser.
#include "engine/audio/synth.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>

namespace engine::synth {

int Score::length_ticks() const {
  int n = 0;
  // The longest track decides; shorter ones are silent to the end. Without tracks the result is 0.
  for (const Track& t : tracks) n = std::max(n, t.length);
  return n;
}

int note_number(std::string_view s) {
  // Semitones above C, indexed from the letter A, because octaves are counted from C.
  static constexpr int kClass[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') return -1;
  int n = kClass[s[0] - 'A'];
  std::size_t at = 1;
  if (s[at] == '#') {
    ++n;
    ++at;
  } else if (s[at] == 'b') {
    --n;
    ++at;
  }
  // The octave digit must be the last character. Comparing the size first keeps `s[at]` inside the
  // text for input such as "C#".
  if (at + 1 != s.size() || s[at] < '0' || s[at] > '8') return -1;
  // C4 gives (4 + 1) * 12 + 0 = 60 and A4 gives 69, the number note_hz tunes to 440 Hz. The lowest
  // result is 11 (Cb0), so -1 is free to mean "not a note".
  return (s[at] - '0' + 1) * 12 + n;
}

namespace {

// A pattern, track or repeat that is still open. Its notes start at ticks counted from the block's
// own beginning, so they can be copied to another place by adding an offset. `line` is where it
// was opened, for error messages.
struct Block {
  enum Kind { pattern, track, repeat } kind = track;
  int line = 0;
  std::string name;
  int count = 1;
  int instrument = 0;
  std::vector<Note> notes;
  // The write position in ticks. Rests move it too, so it can lie beyond the end of the last note.
  int pos = 0;
};

std::vector<std::string> split_words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) {
    if (w[0] == '#') break;  // a comment runs to the end of the line (sharps never start a word)
    words.push_back(w);
  }
  return words;
}

// Reads a score in one pass, with `blocks_` as a stack: while it is empty a line is a header
// directive, otherwise its music goes to the innermost block. Closing a block turns it into a
// pattern or track, or copies it into its parent. Good for one run, since run() moves the score
// out.
class Parser {
 public:
  explicit Parser(std::string file) { score_.file = std::move(file); }

  Score run(std::string_view text) {
    std::size_t begin = 0;
    // `<=` also lets the empty text after a final newline count as a line; `end + 1` then passes
    // the size and ends the loop.
    while (begin <= text.size()) {
      std::size_t end = text.find('\n', begin);
      if (end == std::string_view::npos) end = text.size();
      ++line_;
      std::string line(text.substr(begin, end - begin));
      if (!line.empty() && line.back() == '\r') line.pop_back();
      parse_line(split_words(line));
      begin = end + 1;
    }
    if (!blocks_.empty()) {
      const Block& b = blocks_.back();
      // Points the error at the line that opened the block instead of the end of the text.
      line_ = b.line;
      fail(std::string(kind_name(b.kind)) + " opened here is never closed with 'end'");
    }
    if (score_.tracks.empty()) {
      throw ScoreError(score_.file + ":" + std::to_string(line_) + ": the score has no track");
    }
    return std::move(score_);
  }

 private:
  [[noreturn]] void fail(const std::string& why) const {
    throw ScoreError(score_.file + ":" + std::to_string(line_) + ": " + why);
  }

  static const char* kind_name(Block::Kind k) {
    return k == Block::pattern ? "pattern" : k == Block::track ? "track" : "repeat";
  }

  float number(const std::string& text, float lo, float hi, const std::string& what) const {
    float v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
#ifdef __EMSCRIPTEN__
    // The web build's libc++ has no floating-point from_chars; strtof in the C locale (the game never
    // changes it) reads the same numbers. A leading '+' or space, which strtof would take, is refused.
    char* end = nullptr;
    // Refused text leaves `end` null, which cannot equal `last`, so the check below rejects it.
    if (!text.empty() && text.front() != '+' && text.front() != ' ') v = std::strtof(first, &end);
    const bool ok = end == last;
#else
    auto [ptr, ec] = std::from_chars(first, last, v);
    const bool ok = ec == std::errc() && ptr == last;
#endif
    // The whole word must be a number, so "3x" fails, and so do infinity and NaN, which would slip
    // through or confuse the range test.
    if (!ok || !std::isfinite(v)) fail(what + " '" + text + "' is not a number");
    if (v < lo || v > hi) {
      std::ostringstream m;
      m << what << ' ' << text << " is out of range (" << lo << " to " << hi << ")";
      fail(m.str());
    }
    return v;
  }

  int integer(const std::string& text, int lo, int hi, const std::string& what) const {
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars takes a leading '-' but no '+'. A value too large for an int is reported here as
    // well, before the range test.
    if (ec != std::errc() || ptr != text.data() + text.size()) fail(what + " '" + text + "' is not a whole number");
    if (v < lo || v > hi) fail(what + " " + text + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
    return v;
  }

  void expect_args(const std::vector<std::string>& w, std::size_t n, const char* usage) const {
    // The directive itself is `w[0]`, hence one word more than its arguments.
    if (w.size() != n + 1) fail(std::string("expected: ") + usage);
  }

  void parse_line(const std::vector<std::string>& w) {
    if (w.empty()) return;
    const std::string& k = w[0];
    // Tested before the header case so that a stray 'end' gets its own message from close_block.
    if (k == "end") return close_block(w);
    if (blocks_.empty()) return parse_header(w);
    if (k == "repeat") {
      expect_args(w, 1, "repeat COUNT");
      Block b;
      b.kind = Block::repeat;
      b.line = line_;
      b.count = integer(w[1], 1, 64, "repeat count");
      b.instrument = blocks_.back().instrument;
      // Unlike open(), this leaves the current note length and velocity alone: they carry into the
      // repeat and out of it again.
      blocks_.push_back(std::move(b));
      return;
    }
    if (k == "track" || k == "pattern" || k == "instrument" || k == "tempo" || k == "bar" || k == "loop" ||
        k == "gain") {
      // Only repeats may nest. Stopping these words here gives a clearer message than reading them
      // as notes would.
      fail("'" + k + "' inside a " + kind_name(blocks_.back().kind) + " (close it with 'end' first)");
    }
    parse_music(w);
  }

  void parse_header(const std::vector<std::string>& w) {
    const std::string& k = w[0];
    if (k == "tempo") {
      expect_args(w, 1, "tempo BEATS_PER_MINUTE");
      score_.tempo = number(w[1], 20, 400, "tempo");
    } else if (k == "bar") {
      expect_args(w, 1, "bar BEATS or bar BEATS/NOTE (3/4, 6/8)");
      const std::size_t slash = w[1].find('/');
      // Without a slash, substr gets npos and takes the whole word, and the beat is a quarter
      // note.
      const int beats = integer(w[1].substr(0, slash), 1, 32, "beats in a bar");
      const int unit = slash == std::string::npos ? 4 : integer(w[1].substr(slash + 1), 1, 64, "beat note");
      if (kTicksPerWhole % unit != 0) fail("beat note 1/" + std::to_string(unit) + " is not supported");
      // 3/4 is three quarters of a whole note and 6/8 is six eighths, so both give the same number
      // of ticks. The test above makes sure the division leaves no remainder.
      score_.bar_ticks = beats * (kTicksPerWhole / unit);
    } else if (k == "loop") {
      expect_args(w, 1, "loop on|off");
      if (w[1] != "on" && w[1] != "off") fail("loop takes 'on' or 'off', not '" + w[1] + "'");
      score_.loop = w[1] == "on";
    } else if (k == "gain") {
      expect_args(w, 1, "gain LEVEL");
      score_.gain = number(w[1], 0, 4, "gain");
    } else if (k == "instrument") {
      parse_instrument(w);
    } else if (k == "pattern") {
      expect_args(w, 1, "pattern NAME");
      if (patterns_.count(w[1]) != 0) fail("pattern '" + w[1] + "' is defined twice");
      // The 0 is not used: insert() copies notes only, so a pattern sounds with the instrument of
      // the track that plays it.
      open(Block::pattern, w[1], 0);
    } else if (k == "track") {
      expect_args(w, 1, "track INSTRUMENT");
      auto it = std::find_if(score_.instruments.begin(), score_.instruments.end(),
                             [&](const Instrument& i) { return i.name == w[1]; });
      if (it == score_.instruments.end()) fail("unknown instrument '" + w[1] + "' (define it with 'instrument' first)");
      // The track keeps an index, which stays valid because instruments are only ever appended.
      open(Block::track, w[1], static_cast<int>(it - score_.instruments.begin()));
    } else {
      fail("unknown directive '" + k + "' (expected tempo, bar, loop, gain, instrument, pattern or track)");
    }
  }

  void open(Block::Kind kind, const std::string& name, int instrument) {
    Block b;
    b.kind = kind;
    b.line = line_;
    b.name = name;
    b.instrument = instrument;
    blocks_.push_back(std::move(b));
    // Each track and pattern begins with quarter notes at full velocity, whatever the block before
    // it had set.
    default_length_ = kTicksPerWhole / 4;
    velocity_ = 1.0f;
  }

  void parse_instrument(const std::vector<std::string>& w) {
    if (w.size() < 3) fail("expected: instrument NAME WAVE [key=value ...]");
    Instrument in;
    in.name = w[1];
    if (std::any_of(score_.instruments.begin(), score_.instruments.end(),
                    [&](const Instrument& i) { return i.name == in.name; })) {
      fail("instrument '" + in.name + "' is defined twice");
    }
    static const std::map<std::string, Wave> kWaves = {{"square", Wave::square}, {"triangle", Wave::triangle},
                                                       {"saw", Wave::saw},       {"sine", Wave::sine},
                                                       {"noise", Wave::noise}};
    auto wave = kWaves.find(w[2]);
    if (wave == kWaves.end()) fail("unknown wave '" + w[2] + "' (square, triangle, saw, sine or noise)");
    in.wave = wave->second;
    // Settings apply from left to right, so `attack` after `adsr` replaces the attack given there.
    for (std::size_t i = 3; i < w.size(); ++i) {
      const std::size_t eq = w[i].find('=');
      if (eq == std::string::npos) fail("expected key=value, not '" + w[i] + "'");
      const std::string key = w[i].substr(0, eq);
      const std::string value = w[i].substr(eq + 1);
      std::vector<std::string> parts;
      std::size_t from = 0;
      for (;;) {
        const std::size_t comma = value.find(',', from);
        // Empty pieces are kept: "0.2," gives "0.2" and "", and number() then refuses the empty
        // one.
        parts.push_back(value.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
      }
      // Has to run before `parts` is indexed, as it is what guarantees that those entries exist.
      auto want = [&](std::size_t lo, std::size_t hi) {
        if (parts.size() < lo || parts.size() > hi) fail("'" + key + "' takes " + std::to_string(lo) + (lo == hi ? "" : " to " + std::to_string(hi)) + " value(s)");
      };
      if (key == "duty") {
        want(1, 1);
        in.duty = number(parts[0], 0.01f, 0.99f, "duty");
      } else if (key == "attack" || key == "decay" || key == "release") {
        want(1, 1);
        (key == "attack" ? in.attack : key == "decay" ? in.decay : in.release) = number(parts[0], 0, 10, key);
      } else if (key == "sustain") {
        want(1, 1);
        in.sustain = number(parts[0], 0, 1, "sustain");
      } else if (key == "adsr") {
        want(4, 4);
        in.attack = number(parts[0], 0, 10, "attack");
        in.decay = number(parts[1], 0, 10, "decay");
        in.sustain = number(parts[2], 0, 1, "sustain");
        in.release = number(parts[3], 0, 10, "release");
      } else if (key == "volume") {
        want(1, 1);
        in.volume = number(parts[0], 0, 2, "volume");
      } else if (key == "gate") {
        want(1, 1);
        // The share of the written length for which a note is held. The lower limit keeps the gate
        // above zero, since render_note divides by it.
        in.gate = number(parts[0], 0.05f, 1, "gate");
      } else if (key == "vibrato") {
        want(2, 3);
        in.vibrato_rate = number(parts[0], 0, 30, "vibrato rate");
        in.vibrato_depth = number(parts[1], 0, 12, "vibrato depth");
        if (parts.size() == 3) in.vibrato_delay = number(parts[2], 0, 10, "vibrato delay");
      } else if (key == "slide") {
        want(1, 2);
        in.slide = number(parts[0], -96, 96, "slide");
        if (parts.size() == 2) in.slide_time = number(parts[1], 0, 10, "slide time");
      } else if (key == "echo") {
        want(2, 2);
        in.echo_delay = number(parts[0], 0.01f, 2, "echo delay");
        // Must stay below 1, or the echo would never fade and render() would divide by log(1) = 0
        // when it counts the repeats.
        in.echo_feedback = number(parts[1], 0, 0.9f, "echo feedback");
      } else if (key == "lowpass") {
        want(1, 1);
        in.lowpass = number(parts[0], 50, 20000, "lowpass");
      } else {
        fail("unknown instrument setting '" + key +
             "' (duty, attack, decay, sustain, release, adsr, volume, gate, vibrato, slide, echo, lowpass)");
      }
    }
    score_.instruments.push_back(std::move(in));
  }

  void close_block(const std::vector<std::string>& w) {
    if (w.size() != 1) fail("'end' takes nothing after it");
    if (blocks_.empty()) fail("'end' without a pattern, track or repeat to close");
    Block b = std::move(blocks_.back());
    // Moved out first, because popping destroys the entry; from here on back() is the parent.
    blocks_.pop_back();
    // A repeat may hold nothing but rests, which still take time in its parent. A track or pattern
    // needs at least one note.
    if (b.kind != Block::repeat && b.notes.empty()) {
      line_ = b.line;
      fail(std::string(kind_name(b.kind)) + " '" + b.name + "' has no notes");
    }
    if (b.kind == Block::pattern) {
      // A pattern is known only once it is closed, so it cannot play itself.
      patterns_[b.name] = Pattern{std::move(b.notes), b.pos};
    } else if (b.kind == Block::track) {
      Track t;
      t.instrument = b.instrument;
      t.notes = std::move(b.notes);
      t.length = b.pos;
      t.line = b.line;
      score_.tracks.push_back(std::move(t));
    } else {
      Block& parent = blocks_.back();
      // The body was parsed once and is copied `count` times, so a velocity set at its end does
      // not change the first notes of the next round. A parent exists, as a repeat only opens
      // inside another block.
      for (int i = 0; i < b.count; ++i) insert(parent, b.notes, b.pos, 0, 1.0f);
    }
  }

  void insert(Block& into, const std::vector<Note>& notes, int length, float transpose, float velocity) {
    for (Note n : notes) {
      // All notes shift by the same origin; `into.pos` moves only after the loop. `slide_to` is a
      // distance in semitones and needs no transposing.
      n.start += into.pos;
      for (float& p : n.pitches) p += transpose;
      n.velocity *= velocity;
      into.notes.push_back(std::move(n));
    }
    // Adds the full length and not the end of the last note, so rests at the end of a pattern are
    // kept.
    into.pos += length;
    check_length(into.pos);
  }

  // `play NAME [xCOUNT] [+SEMITONES|-SEMITONES]` inside a line; returns the index of its last word.
  std::size_t parse_play(const std::vector<std::string>& w, std::size_t at) {
    if (at + 1 >= w.size()) fail("expected: play PATTERN [xCOUNT] [+SEMITONES|-SEMITONES]");
    auto it = patterns_.find(w[at + 1]);
    if (it == patterns_.end()) fail("unknown pattern '" + w[at + 1] + "' (patterns are defined before they are played)");
    int count = 1;
    float transpose = 0;
    std::size_t i = at + 2;
    // Count and transposition may come in either order, and a repeated one replaces the earlier.
    // The first word of another form ends the options and is read as music.
    for (; i < w.size(); ++i) {
      if (w[i].size() > 1 && w[i][0] == 'x') {
        count = integer(w[i].substr(1), 1, 64, "play count");
      } else if (w[i].size() > 1 && (w[i][0] == '+' || w[i][0] == '-')) {
        // The '+' is cut off because integer() refuses it, while '-' stays as the sign: "+12"
        // gives 12 and "-5" gives -5.
        transpose = static_cast<float>(integer(w[i].substr(w[i][0] == '+' ? 1 : 0), -48, 48, "transposition"));
      } else {
        break;
      }
    }
    // Velocities multiply: a note of 0.5 in the pattern, played after `v0.5`, sounds at 0.25.
    for (int n = 0; n < count; ++n) insert(blocks_.back(), it->second.notes, it->second.length, transpose, velocity_);
    // The caller's loop adds one. In "play A x2 C4" the scan stops at index 3, 2 is returned, and
    // reading goes on at C4.
    return i - 1;
  }

  void check_length(int pos) const {
    // Checked after each addition, so nested repeats are stopped early instead of multiplying the
    // notes without limit.
    if (score_.seconds(pos) > 120.0) fail("the music runs past 2 minutes; clips are kept short");
  }

  int parse_length(const std::string& text) const {
    int total = 0;
    std::size_t from = 0;
    for (;;) {
      const std::size_t plus = text.find('+', from);
      std::string term = text.substr(from, plus - from);
      bool dotted = !term.empty() && term.back() == '.';
      if (dotted) term.pop_back();
      const int d = integer(term, 1, 64, "note length");
      int ticks = kTicksPerWhole / d;
      // Only lengths that come out in whole ticks are accepted, as rounding would let the tracks
      // drift apart. A dot adds half, so it needs an even number.
      if (kTicksPerWhole % d != 0 || (dotted && ticks % 2 != 0)) fail("note length '" + text + "' is not supported");
      if (dotted) ticks += ticks / 2;
      // Terms joined by '+' are summed: "4+8" is a quarter and an eighth, the same length as the
      // dotted "4.".
      total += ticks;
      if (plus == std::string::npos) break;
      from = plus + 1;
    }
    return total;
  }

  // One note name, `C5`, or a slide between two, `C5>G5`; returns the pitch and the slide in semitones.
  std::pair<float, float> parse_pitch(const std::string& text) const {
    const std::size_t arrow = text.find('>');
    const int from = note_number(text.substr(0, arrow));
    if (from < 0) fail("'" + text.substr(0, arrow) + "' is not a note (C4, F#5, Bb3; octaves 0 to 8)");
    if (arrow == std::string::npos) return {static_cast<float>(from), 0.0f};
    const int to = note_number(text.substr(arrow + 1));
    if (to < 0) fail("'" + text.substr(arrow + 1) + "' is not a note to slide to");
    // "C5>G5" gives 72 and 79 - 72 = 7: the pitch to start from and the distance to glide.
    return {static_cast<float>(from), static_cast<float>(to - from)};
  }

  void parse_music(const std::vector<std::string>& words) {
    // The reference stays valid through the loop, because nothing in it opens or closes a block.
    Block& b = blocks_.back();
    for (std::size_t i = 0; i < words.size(); ++i) {
      std::string w = words[i];
      if (w == "play") {
        i = parse_play(words, i);
        continue;
      }
      if (w == "|") {
        // A bar line takes no time; it only checks the count so far. Bars are counted from the
        // start of this block, so a pattern or repeat is checked on its own.
        const int into_bar = b.pos % score_.bar_ticks;
        if (into_bar != 0) {
          std::ostringstream m;
          m << "bar line " << static_cast<double>(into_bar) * 4 / kTicksPerWhole
            << " beats into a bar (bar " << b.pos / score_.bar_ticks + 1 << " of this " << kind_name(b.kind)
            << " does not add up to " << static_cast<double>(score_.bar_ticks) * 4 / kTicksPerWhole << " beats)";
          fail(m.str());
        }
        continue;
      }
      if (w[0] == 'v' && w.size() > 1) {
        velocity_ = number(w.substr(1), 0, 1, "velocity");
        continue;
      }
      if (w[0] == '[') {  // a chord may be written with blanks: [C4 E4 G4]:2
        while (w.find(']') == std::string::npos && i + 1 < words.size()) w += " " + words[++i];
        if (w.find(']') == std::string::npos) fail("chord '" + w + "' is not closed with ']'");
      }
      std::string head = w;
      int length = default_length_;
      const std::size_t colon = w.rfind(':');
      // In a chord only a colon behind the bracket sets a length: "[C4 E4]:2" splits into the
      // chord and a half note.
      if (colon != std::string::npos && (w[0] != '[' || colon > w.find(']'))) {
        head = w.substr(0, colon);
        length = parse_length(w.substr(colon + 1));
        // The length stays in force for the following notes, rests and holds until another is
        // written.
        default_length_ = length;
      }
      if (head == "r") {
        b.pos += length;
      } else if (head == "~") {
        // After a rest the last note ends before the current position, so there is nothing to
        // hold.
        if (b.notes.empty() || b.notes.back().start + b.notes.back().length != b.pos) {
          fail("'~' holds the note before it, but no note ends here");
        }
        // Lengthens the note already written, so it sounds on without a new attack.
        b.notes.back().length += length;
        b.pos += length;
      } else {
        Note n;
        n.start = b.pos;
        n.length = length;
        n.velocity = velocity_;
        n.line = line_;
        if (head[0] == '[') {
          const std::size_t close = head.find(']');
          if (close != head.size() - 1) fail("unexpected text after the chord '" + head + "'");
          std::istringstream in(head.substr(1, close - 1));
          std::string p;
          while (in >> p) {
            auto [pitch, slide] = parse_pitch(p);
            // A note has a single `slide_to`, which render() would apply to every pitch of the
            // chord.
            if (slide != 0) fail("a slide cannot be written inside a chord");
            n.pitches.push_back(pitch);
          }
          if (n.pitches.empty()) fail("empty chord");
        } else {
          auto [pitch, slide] = parse_pitch(head);
          n.pitches.push_back(pitch);
          n.slide_to = slide;
        }
        b.notes.push_back(std::move(n));
        b.pos += length;
      }
      check_length(b.pos);
    }
  }

  struct Pattern {
    std::vector<Note> notes;
    int length = 0;
  };

  Score score_;
  int line_ = 0;
  // The last entry is the innermost open block.
  std::vector<Block> blocks_;
  std::map<std::string, Pattern> patterns_;
  int default_length_ = kTicksPerWhole / 4;
  float velocity_ = 1.0f;
};

// PolyBLEP: smooths the jump of a square or saw over one sample so that high notes do not alias.
float blep(float t, float dt) {
  // `t` is the phase since the jump, from 0 to 1, and `dt` the phase step of one sample. The
  // correction is nonzero only within one step of the jump: with dt = 0.1 it is 0.25 at t = 0.95
  // and -0.25 at t = 0.05.
  if (t < dt) {
    const float x = t / dt;
    return x + x - x * x - 1.0f;
  }
  if (t > 1.0f - dt) {
    const float x = (t - 1.0f) / dt;
    return x * x + x + x + 1.0f;
  }
  return 0.0f;
}

float envelope(const Instrument& in, float t, float gate) {
  // The minimum of 1 ms avoids a division by zero and the click of an instant start.
  const float attack = std::max(in.attack, 0.001f);
  auto held = [&](float u) {
    if (u < attack) return u / attack;
    // With a decay of 0 this range is empty, so the division is not reached.
    if (u < attack + in.decay) return 1.0f - (1.0f - in.sustain) * (u - attack) / in.decay;
    return in.sustain;
  };
  if (t < gate) return held(t);
  const float release = std::max(in.release, 0.003f);
  const float r = (t - gate) / release;
  // The release falls from the level reached at the gate, not from the sustain level. With an
  // attack of 0.1 s and a gate of 0.05 s it starts at 0.5, so a short note does not jump.
  return r >= 1.0f ? 0.0f : held(gate) * (1.0f - r);
}

// Twelve semitones double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
float note_hz(float n) { return 440.0f * std::exp2((n - 69.0f) / 12.0f); }

// Adds one pitch to `out` and leaves what is there, so chords and overlapping notes sum up. The
// buffer grows where a release reaches past its end.
void render_note(const Instrument& in, const Note& note, float pitch, double start_s, double gate_s, int rate,
                 std::uint32_t seed, std::vector<float>& out) {
  const float gate = static_cast<float>(gate_s);
  const float release = std::max(in.release, 0.003f);
  const std::size_t first = static_cast<std::size_t>(std::llround(start_s * rate));
  const std::size_t count = static_cast<std::size_t>(std::ceil((gate + release) * static_cast<float>(rate)));
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  // A steady pitch keeps one phase step and skips the costly exp2 for each sample.
  const bool bent = in.vibrato_depth > 0 || in.slide != 0 || note.slide_to != 0;
  // Without a slide time the instrument's slide takes the whole gate, as a slide written in the
  // score does.
  const float slide_time = in.slide_time > 0 ? in.slide_time : gate;
  const float amp = in.volume * note.velocity;
  const float inv_rate = 1.0f / static_cast<float>(rate);
  float dt = note_hz(pitch) * inv_rate;
  float phase = 0.0f, noise_phase = 0.0f, noise = 0.0f;
  // The noise generator would stay at 0 forever if it started there, so one bit is set.
  std::uint32_t state = seed | 1u;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * inv_rate;
    const float level = envelope(in, t, gate);
    if (bent) {
      float n = pitch + in.slide * std::min(1.0f, t / slide_time) + note.slide_to * std::min(1.0f, t / gate);
      if (in.vibrato_depth > 0 && t > in.vibrato_delay) {
        const float v = t - in.vibrato_delay;
        // The depth grows over 0.15 s and the sine starts at 0, so vibrato sets in without a jump
        // in pitch.
        n += in.vibrato_depth * std::min(1.0f, v / 0.15f) *
             std::sin(2.0f * std::numbers::pi_v<float> * in.vibrato_rate * v);
      }
      // Kept under half a cycle per sample, the highest frequency a sampled signal can hold.
      dt = std::min(note_hz(n) * inv_rate, 0.45f);
    }
    float y = 0.0f;
    switch (in.wave) {
      case Wave::square: {
        // A square jumps twice, up at phase 0 and down at `duty`. This is the phase since the
        // second jump, wrapped into 0 to 1.
        float down = phase - in.duty;
        if (down < 0.0f) down += 1.0f;
        // The last term removes the constant offset of an uneven duty: at 0.25 the plain wave
        // averages -0.5, which is cancelled here.
        y = (phase < in.duty ? 1.0f : -1.0f) + blep(phase, dt) - blep(down, dt) - (2.0f * in.duty - 1.0f);
        break;
      }
      case Wave::saw:
        y = 2.0f * phase - 1.0f - blep(phase, dt);
        break;
      case Wave::triangle:
        // A triangle has corners but no jumps, so it needs no blep.
        y = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        break;
      case Wave::sine:
        y = std::sin(2.0f * std::numbers::pi_v<float> * phase);
        break;
      case Wave::noise:
        // Held random values, renewed eight times a period: a higher note is a brighter hiss.
        noise_phase += dt * 8.0f;
        // The first sample always draws a value; otherwise the note would begin with silence.
        if (i == 0 || noise_phase >= 1.0f) {
          noise_phase -= std::floor(noise_phase);
          state ^= state << 13;
          state ^= state >> 17;
          state ^= state << 5;
          noise = static_cast<float>(state) / 2147483648.0f - 1.0f;
        }
        y = noise;
        break;
    }
    out[first + i] += y * level * amp;
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
  }
}

}  // namespace

Score parse_score(std::string_view text, const std::string& file) { return Parser(file).run(text); }

Score load_score(const std::filesystem::path& path) {
  // Opened as binary, so the bytes arrive unchanged; run() drops a '\r' at the end of a line
  // itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScoreError(path.string() + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  return parse_score(text.str(), path.string());
}

// Each track is rendered into its own buffer, filtered, given its echo and added to the mix. Only
// then is the end folded or trimmed, and gain and peak are applied last, since they depend on the
// whole mix.
WavClip render(const Score& score, int rate, float* peak_out) {
  const std::size_t length = static_cast<std::size_t>(std::llround(score.length_seconds() * rate));
  std::vector<float> mix(length, 0.0f);
  // A fixed start makes noise repeatable: the same score at the same rate takes the same random
  // steps.
  std::uint32_t seed = 0x9e3779b9u;
  for (const Track& track : score.tracks) {
    const Instrument& in = score.instruments[static_cast<std::size_t>(track.instrument)];
    std::vector<float> buf(length, 0.0f);
    for (const Note& note : track.notes) {
      const double gate = score.seconds(note.length) * in.gate;
      for (float pitch : note.pitches) {
        // Stepped for each pitch so that noise notes differ from one another; the unsigned
        // overflow is well defined.
        seed = seed * 1664525u + 1013904223u;
        render_note(in, note, pitch, score.seconds(note.start), gate, rate, seed, buf);
      }
    }
    if (in.lowpass > 0) {
      const float a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * in.lowpass / static_cast<float>(rate));
      float y1 = 0.0f, y2 = 0.0f;
      for (float& x : buf) {
        // Two simple low-pass steps in a row cut the highs more steeply than one. Their memory
        // starts at zero for each track.
        y1 += a * (x - y1);
        y2 += a * (y1 - y2);
        x = y2;
      }
    }
    if (in.echo_delay > 0 && in.echo_feedback > 0) {
      const std::size_t d = static_cast<std::size_t>(std::llround(in.echo_delay * rate));
      // The number of repeats until the echo is below a thousandth: a feedback of 0.5 needs 10.
      // With a delay of 0.5 s that would be 5 s, which the next line cuts to 4 s.
      const double repeats = std::ceil(std::log(0.001) / std::log(static_cast<double>(in.echo_feedback)));
      const std::size_t tail = std::min(static_cast<std::size_t>(repeats) * d, static_cast<std::size_t>(4 * rate));
      buf.resize(buf.size() + tail, 0.0f);
      // Runs forward in place, so `buf[n - d]` already contains earlier echoes and one pass gives
      // 0.5, 0.25, 0.125 and so on.
      for (std::size_t n = d; n < buf.size(); ++n) buf[n] += in.echo_feedback * buf[n - d];
    }
    if (mix.size() < buf.size()) mix.resize(buf.size(), 0.0f);
    for (std::size_t n = 0; n < buf.size(); ++n) mix[n] += buf[n];
  }
  // A length of 0 must not get in here, as the folding takes a remainder by it.
  if (score.loop && length > 0) {
    // What rings on past the loop point is heard again at the start of the next pass.
    for (std::size_t n = length; n < mix.size(); ++n) mix[n % length] += mix[n];
    // A loop is exactly as long as written, so that its passes join in time.
    mix.resize(length);
  } else {
    // Trims the fading tail where it is below 1e-4, but never into the written length, so rests at
    // the end of the score remain.
    std::size_t end = mix.size();
    while (end > length && std::fabs(mix[end - 1]) < 1e-4f) --end;
    mix.resize(end);
  }
  float peak = 0.0f;
  for (float& s : mix) {
    s *= score.gain;
    peak = std::max(peak, std::fabs(s));
  }
  // Reports the peak after the gain but before the turning down, so a caller can tell that a score
  // was too loud.
  if (peak_out != nullptr) *peak_out = peak;
  // Never clip: a score that is too loud is turned down as a whole.
  const float scale = peak > 0.98f ? 0.98f / peak : 1.0f;
  WavClip clip;
  clip.rate = rate;
  clip.channels = 1;
  clip.samples.resize(mix.size());
  for (std::size_t n = 0; n < mix.size(); ++n) {
    // A peak of 1.96 gives a scale of 0.5, and the loudest sample becomes 0.98 * 32767, rounded to
    // 32112.
    clip.samples[n] = static_cast<std::int16_t>(std::lrint(std::clamp(mix[n] * scale, -1.0f, 1.0f) * 32767.0f));
  }
  return clip;
}

}  // namespace engine::synth
