// Tests of the synthesiser: note names, the score format (lengths, chords, patterns, repeats, holds),
// errors that name the file and line, and rendering (length, sound, seamless loops, repeatability).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/synth.hpp"

namespace synth = engine::synth;

namespace {

// Ticks in a quarter note. Expected times are written as multiples of it so that they hold
// whatever tick resolution the synthesiser uses. At tempo 120 one quarter lasts half a second.
constexpr int kQuarter = synth::kTicksPerWhole / 4;

// Root mean square loudness of the samples from `from` up to but not including `to`, scaled so
// that a constant 32767 gives 1.0. The caller must keep `to` above `from` and within the vector:
// an empty range divides zero by zero, and the indexing is unchecked.
double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from)) / 32767.0;
}

// Numbers follow 12 * (octave + 1) + semitone, so F#5 is 12 * 6 + 6 = 78. An accidental may cross
// the octave, as Cb4 = 59 shows. Anything refused gives -1: lower case, a missing octave, extra
// digits, or an octave above 8.
TEST(AudioSynth, NoteNamesFollowScientificPitch) {
  const struct {
    const char* name;
    int number;
  } cases[] = {{"C4", 60}, {"A4", 69}, {"F#5", 78}, {"Bb3", 58}, {"C0", 12}, {"B8", 119}, {"Cb4", 59},
               {"H4", -1}, {"c4", -1}, {"C9", -1}, {"C#", -1},  {"C44", -1}, {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(synth::note_number(c.name), c.number) << c.name;
}

// The score fills five bars of four quarters: a dotted note with a chord, a rest with a held note,
// the repeated bar twice, and a closing bar with a joined length. Start times below are counted
// from the beginning of the track.
TEST(AudioSynth, ParsesLengthsChordsHoldsPatternsAndRepeats) {
  const synth::Score s = synth::parse_score(R"(
tempo 120
bar 4
instrument lead square duty=0.25 adsr=0.01,0.1,0.5,0.2 vibrato=5,0.2
pattern up   # a comment after a directive
  C4:8 E4
end
track lead
  | C4:4. D4:8 [C4 E4 G4]:2 |   # F#4 in a comment is no note
  | r:4 E4:4 ~:2 |
  repeat 2
    | play up x2 +12 r:2 |
  end
  | v0.5 Bb3:8+16 r:16 r:2. |
end
)",
                                              "inline.score");
  ASSERT_EQ(s.tracks.size(), 1u);
  const auto& n = s.tracks[0].notes;
  // Three notes from the first bar, one held note, eight from the pattern (2 notes, 2 plays, 2
  // repeats) and the closing one. Rests and '~' add no entries. The check is fatal because the
  // indices up to 12 depend on it.
  ASSERT_EQ(n.size(), 3u + 1u + 8u + 1u);
  EXPECT_EQ(n[0].length, kQuarter * 3 / 2);
  EXPECT_EQ(n[1].start, kQuarter * 3 / 2);
  EXPECT_EQ(n[2].pitches, (std::vector<float>{60, 64, 67}));
  EXPECT_EQ(n[2].start, 2 * kQuarter);
  EXPECT_EQ(n[3].start, 5 * kQuarter);  // after the rest
  EXPECT_EQ(n[3].length, 3 * kQuarter);  // held on by '~'
  // The pattern, played twice an octave up in each of the two repeats; the default length carries on.
  EXPECT_EQ(n[4].pitches[0], 72);
  EXPECT_EQ(n[5].pitches[0], 76);
  EXPECT_EQ(n[5].length, kQuarter / 2);
  // The repeated bar starts at quarter 8 and one play of the pattern takes two eighths, so the
  // second play begins at quarter 9.
  EXPECT_EQ(n[6].start, 8 * kQuarter + kQuarter);
  EXPECT_EQ(n[8].start, 12 * kQuarter);
  EXPECT_EQ(n[12].velocity, 0.5f);
  // Lengths joined by '+' add up: an eighth and a sixteenth make three quarters of a beat.
  EXPECT_EQ(n[12].length, kQuarter / 2 + kQuarter / 4);
  // The closing rest counts towards the track's length, which is why it reaches the full five
  // bars: 20 quarters of 0.5 s give the 10 seconds below.
  EXPECT_EQ(s.tracks[0].length, 20 * kQuarter);
  EXPECT_DOUBLE_EQ(s.length_seconds(), 10.0);
  EXPECT_FLOAT_EQ(s.instruments[0].vibrato_depth, 0.2f);
}

TEST(AudioSynth, BadScoresNameTheFileAndLine) {
  const std::string head = "tempo 120\ninstrument lead square\n";  // lines 1 and 2
  const struct {
    std::string body;
    std::string where;
    std::string why;
  } cases[] = {
      {"track lead\n  C4 H4\nend\n", "bad.score:4:", "'H4' is not a note"},
      {"track lead\n  | C4:4 D4:4 E4:4 |\nend\n", "bad.score:4:", "bar line 3 beats into a bar"},
      {"track bass\n  C4\nend\n", "bad.score:3:", "unknown instrument 'bass'"},
      {"track lead\n  C4\n", "bad.score:3:", "never closed"},
      {"track lead\n  C4:7\nend\n", "bad.score:4:", "not supported"},
      {"track lead\n  play nothing\nend\n", "bad.score:4:", "unknown pattern 'nothing'"},
      {"tempo fast\n", "bad.score:3:", "'fast' is not a number"},
      {"instrument pad organ\n", "bad.score:3:", "unknown wave 'organ'"},
      {"instrument pad sine warmth=2\n", "bad.score:3:", "unknown instrument setting 'warmth'"},
      {"track lead\n  ~ C4\nend\n", "bad.score:4:", "no note ends here"},
      {"track lead\n\nend\n", "bad.score:3:", "has no notes"},
      {"end\n", "bad.score:3:", "'end' without"},
      {"volume 3\n", "bad.score:3:", "unknown directive 'volume'"},
      {"", "bad.score:", "no track"},
  };
  for (const auto& c : cases) {
    try {
      synth::parse_score(head + c.body, "bad.score");
      // Reached only when the parser accepts a bad score; without it such a case would pass
      // silently. An exception of another type is not caught here and fails the test too.
      ADD_FAILURE() << "accepted: " << c.body;
    } catch (const synth::ScoreError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind(c.where, 0), 0u) << what;
      EXPECT_NE(what.find(c.why), std::string::npos) << what;
    }
  }
}

// A loop must be exactly as long as written, or it would drift from the beat at every pass. One
// bar gives 4 * 0.5 s = 88200 samples, so the notes fill the second half and the first half is
// written as silence.
TEST(AudioSynth, RenderedLoopHasItsWrittenLengthAndFoldsItsTailOntoTheStart) {
  const synth::Score s = synth::parse_score(R"(
tempo 120
loop on
instrument lead square adsr=0.01,0.1,0.6,0.5 echo=0.25,0.5
track lead
  | r:2 C4:4 G4:4 |
end
)",
                                              "loop.score");
  const engine::WavClip clip = synth::render(s);
  EXPECT_EQ(clip.rate, 44100);
  EXPECT_EQ(clip.channels, 1);
  ASSERT_EQ(clip.samples.size(), 2u * 44100u);  // one bar of 4 beats at 120
  EXPECT_GT(rms(clip.samples, 44100, 88200), 0.05);
  // The written start is a rest; what is heard there is the release and echo of the last note.
  EXPECT_GT(rms(clip.samples, 0, 4410), 0.005);
}

// With no "loop on", the release is kept after the written end instead of being folded back. The
// bounds are 0.5 s * 44100 = 22050 samples for the note and 0.3 s * 44100 = 13230 for the release,
// plus one for rounding.
TEST(AudioSynth, RenderedEffectKeepsItsReleaseAndIsRepeatable) {
  const synth::Score s = synth::parse_score(R"(
tempo 120
instrument hiss noise adsr=0.001,0.05,0.5,0.3
track hiss
  C6:4
end
)",
                                              "sfx.score");
  const engine::WavClip a = synth::render(s);
  const engine::WavClip b = synth::render(s);
  EXPECT_GT(a.samples.size(), 22050u);           // the quarter note...
  EXPECT_LE(a.samples.size(), 22050u + 13231u);  // ...and at most its 0.3 s release
  EXPECT_GT(rms(a.samples, 0, 22050), 0.05);
  EXPECT_EQ(a.samples, b.samples);  // the noise is seeded: builds give the same clips
}

// The peak handed back is the level before the mix is turned down, where 1.0 is full scale. It
// must exceed 4 to prove that this score really would have overloaded.
TEST(AudioSynth, LoudScoresAreTurnedDownNotClipped) {
  const synth::Score s = synth::parse_score(
      "gain 4\ninstrument a square volume=2\ninstrument b square volume=2\ntrack a\n  C4:1\nend\ntrack b\n  C4:1\nend\n",
      "loud.score");
  float peak = 0;
  const engine::WavClip clip = synth::render(s, synth::kSampleRate, &peak);
  EXPECT_GT(peak, 4.0f);
  int top = 0;
  for (std::int16_t v : clip.samples) top = std::max(top, std::abs(static_cast<int>(v)));
  EXPECT_LE(top, 32112);  // 0.98 of full scale
  // The lower bound matters as well: the mix is brought down to just under the limit, not made
  // needlessly quiet.
  EXPECT_GT(top, 30000);
}

}  // namespace
