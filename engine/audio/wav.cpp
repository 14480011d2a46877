// RIFF/WAVE reading and writing: walks the chunks, accepts 16-bit PCM, reports bad files by name.
#include "engine/audio/wav.hpp"

#include <fstream>
#include <sstream>

#include "engine/assets.hpp"

namespace engine {
namespace {

// Parsing takes the sample layout from the format chunk, copies the first data chunk after it into
// a WavClip and stops there; any failed check throws an AssetError. Numbers pass through helpers
// that handle one byte at a time, lowest first, so neither reading nor writing depends on the
// host's byte order. The read helpers do no bounds checks, so callers must first make sure that
// the bytes exist.
std::uint32_t read_u32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t read_u16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void put_u16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

// Being noreturn, this lets parse_wav end on a failure without returning a clip.
[[noreturn]] void fail(const std::string& name, const std::string& why) { throw AssetError(name + ": " + why); }

}  // namespace

WavClip parse_wav(std::string_view b, const std::string& name) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") fail(name, "not a RIFF/WAVE file");
  bool have_format = false;
  WavClip clip;
  std::size_t at = 12;
  // A chunk header takes 8 bytes; a shorter remainder ends the walk and counts as no chunk.
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const std::size_t size = read_u32(b, at + 4);
    const std::size_t body = at + 8;
    // Compared by subtraction, which cannot wrap because the loop condition guarantees body <=
    // b.size(); a huge declared size could wrap body + size where size_t is 32 bits.
    if (size > b.size() - body) fail(name, "chunk '" + std::string(id) + "' runs past the end of the file (truncated)");
    if (id == "fmt ") {
      if (size < 16) fail(name, "format chunk is too short");
      const int format = read_u16(b, body);
      clip.channels = read_u16(b, body + 2);
      clip.rate = static_cast<int>(read_u32(b, body + 4));
      const int bits = read_u16(b, body + 14);
      if (format != 1) fail(name, "unsupported encoding " + std::to_string(format) + " (only PCM is read)");
      if (bits != 16) fail(name, "unsupported sample size of " + std::to_string(bits) + " bits (only 16)");
      if (clip.channels != 1 && clip.channels != 2) fail(name, std::to_string(clip.channels) + " channels (only 1 or 2)");
      if (clip.rate < 1000 || clip.rate > 192000) fail(name, "sample rate " + std::to_string(clip.rate) + " is out of range");
      have_format = true;
    } else if (id == "data") {
      // The frame size below depends on the channel count, which is known only once a format chunk
      // has been read.
      if (!have_format) fail(name, "data chunk comes before the format chunk");
      const std::size_t frame = 2 * static_cast<std::size_t>(clip.channels);
      // Rounds down to whole frames: 10 bytes of stereo give 10 / 4 = 2 frames, so 4 samples, and
      // the last 2 bytes are dropped.
      const std::size_t count = size / frame * static_cast<std::size_t>(clip.channels);
      clip.samples.resize(count);
      for (std::size_t i = 0; i < count; ++i) clip.samples[i] = static_cast<std::int16_t>(read_u16(b, body + 2 * i));
      return clip;
    }
    // A 5-byte body at 20 puts the next header at 26. If the final pad byte is absent, this lands
    // one past the end and the loop condition stops the walk.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  fail(name, have_format ? "no data chunk" : "no format chunk");
}

WavClip load_wav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetError(path.string() + ": cannot be opened");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return parse_wav(bytes.str(), path.string());
}

void write_wav(const std::filesystem::path& path, const WavClip& clip) {
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  const auto channels = static_cast<std::uint16_t>(clip.channels);
  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  put_u32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  put_u32(out, 16);
  put_u16(out, 1);
  put_u16(out, channels);
  put_u32(out, static_cast<std::uint32_t>(clip.rate));
  // Bytes a second, then bytes a frame: 44100 Hz stereo gives 176400 and 4.
  put_u32(out, static_cast<std::uint32_t>(clip.rate) * channels * 2);
  put_u16(out, static_cast<std::uint16_t>(channels * 2));
  put_u16(out, 16);
  out += "data";
  put_u32(out, data_bytes);
  for (std::int16_t s : clip.samples) put_u16(out, static_cast<std::uint16_t>(s));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw AssetError(path.string() + ": cannot be written");
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) throw AssetError(path.string() + ": writing failed");
}

}  // namespace engine
