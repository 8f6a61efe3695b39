/*
 * Builds test sounds, measures mixed output and hands out temporary folders. A tone becomes either
 * float samples passed through the Vorbis encoder into an Ogg file, or 16-bit samples placed
 * behind a hand-built WAVE header. The measuring methods turn times in seconds into frame indexes
 * and read the left channel of interleaved stereo, so index 2 * i is frame i.
 */
#include "sound_test_support.h"

#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "core/services.h"
#include "sound/sound_front_end.h"
#include "sound/sound_reset.h"

namespace pelmora::testing {

namespace {

constexpr double kAmplitude = 0.5;

// Time restarts at 0 in each segment, so every tone begins at phase 0, and a frequency of 0 gives
// sin(0), which is silence. A fractional last frame is dropped.
std::vector<float> ToneSamples(uint32_t rate, std::span<const ToneSegment> segments) {
  std::vector<float> samples;
  for (const ToneSegment& segment : segments) {
    const auto frames = static_cast<size_t>(segment.seconds * rate);
    for (size_t i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / rate;
      samples.push_back(
          static_cast<float>(kAmplitude * std::sin(2 * std::numbers::pi * segment.frequency * t)));
    }
  }
  return samples;
}

// With `flush` set, a partly filled page is forced out; without it, libogg holds packets back
// until a page is worth writing.
void WritePages(std::ofstream& out, ogg_stream_state& stream, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
}

// Writes the low `count` bytes of the value, lowest first: 0x1234 with a count of 2 gives 0x34,
// 0x12.
void PutLe(std::vector<uint8_t>& bytes, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

void WriteToneOgg(const std::filesystem::path& path, uint32_t rate, int channels,
                  std::span<const ToneSegment> segments) {
  const std::vector<float> mono = ToneSamples(rate, segments);
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, static_cast<long>(rate), 0.4f) != 0) {
    throw std::runtime_error("vorbis encoder set-up failed");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  std::ofstream out(path, std::ios::binary);
  // Vorbis audio has to begin on a fresh page, so the three header packets are flushed before any
  // audio packet goes in.
  WritePages(out, stream, true);

  constexpr size_t kBlock = 1024;
  // The loop has no end condition because the encoder needs one extra pass with a count of 0. For
  // 22050 samples there are 21 full blocks, one of 546 and then the empty pass.
  for (size_t at = 0;; at += kBlock) {
    const size_t count = at < mono.size() ? std::min(kBlock, mono.size() - at) : 0;
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < channels; ++c) buffer[c][i] = mono[at + i];
      }
    }
    // A count of 0 marks the end of the stream, which lets the encoder release its last blocks and
    // flag the final packet.
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        WritePages(out, stream, false);
      }
    }
    if (count == 0) break;
  }
  WritePages(out, stream, true);
  // The encoder state refers to `info`, so `info` is cleared last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
}

std::vector<uint8_t> MakeToneWave(uint32_t rate, int channels, double seconds, double frequency,
                                  double amplitude) {
  const auto frames = static_cast<uint32_t>(seconds * rate);
  const auto dataBytes = frames * static_cast<uint32_t>(channels) * 2;
  std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36, plus the
  // samples.
  PutLe(bytes, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<uint8_t>(c));
  PutLe(bytes, 16, 4);
  PutLe(bytes, 1, 2);
  PutLe(bytes, static_cast<uint32_t>(channels), 2);
  PutLe(bytes, rate, 4);
  PutLe(bytes, rate * static_cast<uint32_t>(channels) * 2, 4);
  PutLe(bytes, static_cast<uint32_t>(channels) * 2, 2);
  PutLe(bytes, 16, 2);
  for (char c : std::string("data")) bytes.push_back(static_cast<uint8_t>(c));
  PutLe(bytes, dataBytes, 4);
  for (uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    // An amplitude above 1 would overflow 16 bits here.
    const auto value = static_cast<int16_t>(
        std::lround(32767 * amplitude * std::sin(2 * std::numbers::pi * frequency * t)));
    for (int c = 0; c < channels; ++c) PutLe(bytes, static_cast<uint16_t>(value), 2);
  }
  return bytes;
}

// The window is cut to the frames that exist, and an empty one gives 0. Mix as far as `to` before
// asserting silence, since a window past the end also reads 0. A sine of amplitude 0.5 gives about
// 0.354.
double MixedSound::Rms(double from, double to) const {
  const auto first = static_cast<size_t>(from * rate);
  const auto last = std::min(static_cast<size_t>(to * rate), samples.size() / 2);
  if (last <= first) return 0;
  double sum = 0;
  for (size_t i = first; i < last; ++i) {
    const double v = samples[2 * i] / 32768.0;
    sum += v * v;
  }
  return std::sqrt(sum / static_cast<double>(last - first));
}

double MixedSound::ToneShare(double from, double to, double frequency) const {
  // Goertzel filter at the frequency, against the total power of the window.
  const auto first = static_cast<size_t>(from * rate);
  const auto last = std::min(static_cast<size_t>(to * rate), samples.size() / 2);
  if (last <= first) return 0;
  const double w = 2 * std::numbers::pi * frequency / rate;
  const double coefficient = 2 * std::cos(w);
  double s1 = 0, s2 = 0, total = 0;
  for (size_t i = first; i < last; ++i) {
    const double v = samples[2 * i] / 32768.0;
    const double s0 = v + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
    total += v * v;
  }
  const double n = static_cast<double>(last - first);
  // The factor 2 / n makes a pure sine come out at about 1: with amplitude A the filter's squared
  // magnitude is (A * n / 2)^2, which scales to A^2 * n / 2, the same as `total`.
  const double power = (s1 * s1 + s2 * s2 - coefficient * s1 * s2) * 2 / n;
  return total > 0 ? power / total : 0;
}

TempFolder::TempFolder() {
  static std::atomic<int> counter;
  // The process id separates test programs running at once, and the counter separates folders
  // within one program.
  path_ = std::filesystem::temp_directory_path() /
          ("pelmora-sound-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code error;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, error);
}

void StartSound() {
  InitMusicSystem();
  InitSoundSystem();
}

}  // namespace pelmora::testing
