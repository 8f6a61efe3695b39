/*
 * Stores interleaved stereo floats as 16-bit WAV or as Ogg Vorbis. The WAV path works out its
 * sizes from the sample count first, so the header needs no patching afterwards. The Vorbis path
 * passes chunks through analysis into blocks, packets and finally pages, which WritePages puts in
 * the file. The File handle closes itself on every return.
 */
#include "audio_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace synth {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A failed open gives an empty File, for which unique_ptr does not call fclose.
File OpenForWriting(const std::string& path) {
  return File(std::fopen(path.c_str(), "wb"), &std::fclose);
}

// The clamp comes before the conversion because 1.2 would become 39320, which does not fit 16
// bits. Full scale is symmetric: -1 gives -32767.
int16_t ToPcm(float sample) {
  const float clamped = std::clamp(sample, -1.0f, 1.0f);
  return static_cast<int16_t>(std::lrint(clamped * 32767.0f));
}

// Shifting makes the byte order independent of the machine: 44100 (0xAC44) in 4 bytes is 44 AC 00
// 00.
void PutLittleEndian(std::FILE* file, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), file);
}

// Without flush, libogg hands out a page only once enough data has gathered; with flush it also
// gives up a part-filled one. A short write returns false.
bool WritePages(std::FILE* file, ogg_stream_state& stream, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) !=
            static_cast<size_t>(page.header_len) ||
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) !=
            static_cast<size_t>(page.body_len))
      return false;
  }
  return true;
}

}  // namespace

bool WriteWav(const std::string& path, const StereoBuffer& samples) {
  File file = OpenForWriting(path);
  if (!file) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::fputs("RIFF", file.get());
  // The RIFF size leaves out its own 8 bytes of tag and size, so 36 remain of the 44-byte header.
  PutLittleEndian(file.get(), 36 + dataBytes, 4);
  std::fputs("WAVEfmt ", file.get());
  PutLittleEndian(file.get(), 16, 4);  // format chunk size
  PutLittleEndian(file.get(), 1, 2);   // PCM
  PutLittleEndian(file.get(), 2, 2);   // channels
  PutLittleEndian(file.get(), kSampleRate, 4);
  PutLittleEndian(file.get(), kSampleRate * 4, 4);  // bytes per second
  PutLittleEndian(file.get(), 4, 2);                // bytes per frame
  PutLittleEndian(file.get(), 16, 2);               // bits per sample
  std::fputs("data", file.get());
  PutLittleEndian(file.get(), dataBytes, 4);
  for (float sample : samples) PutLittleEndian(file.get(), static_cast<uint16_t>(ToPcm(sample)), 2);
  return std::ferror(file.get()) == 0;
}

bool WriteOggVorbis(const std::string& path, const StereoBuffer& samples, float quality) {
  File file = OpenForWriting(path);
  if (!file) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, kSampleRate, quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "pelmora-synth");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x50454C4D);  // a fixed serial keeps builds identical
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  // The three headers are flushed so that the audio packets begin on a fresh page, as Ogg Vorbis
  // requires.
  bool ok = WritePages(file.get(), stream, true);

  const size_t frames = samples.size() / 2;
  constexpr size_t kChunk = 4096;
  bool ended = false;
  // The loop makes one pass more than there are chunks: 10000 frames go in as 4096, 4096 and 1808,
  // then a count of 0 tells the encoder the stream has ended, so it releases its last blocks.
  for (size_t done = 0; ok && !ended;) {
    const size_t count = std::min(kChunk, frames - done);
    if (count == 0) {
      vorbis_analysis_wrote(&dsp, 0);
      ended = true;
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (size_t i = 0; i < count; ++i) {
        buffer[0][i] = samples[2 * (done + i)];
        buffer[1][i] = samples[2 * (done + i) + 1];
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      done += count;
    }
    while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
      // No packet is asked for here, because the bitrate manager hands the packets out below.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        ok = WritePages(file.get(), stream, false);
      }
    }
  }
  ok = ok && WritePages(file.get(), stream, true);
  // A write failure leaves the loops through ok rather than a return, so this cleanup runs then
  // too. It goes in reverse order of the setup.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return ok && std::ferror(file.get()) == 0;
}

}  // namespace synth
