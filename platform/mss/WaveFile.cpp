/*
 * Turns a WAV image in memory into PCM samples and their format. ReadWaveImage walks the chunks,
 * ReadFormat checks the "fmt " chunk, and ReadSamples either copies PCM or sends compressed data
 * through a libavcodec decoder. The later steps rely on the checks made in ReadFormat: a known
 * tag, one or two channels and a block size that is not zero where one is needed. Lengths stored
 * in the image are cut to the bytes present before they are used.
 */
#include "platform/mss/WaveFile.h"

#include <algorithm>
#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace mss {

namespace {

constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::size_t FmtMinSize = 16;
constexpr std::size_t FmtSettingsAt = 18;
constexpr int PcmTag = 1;
// Far beyond any real recording; keeps the converter's arithmetic sane.
constexpr std::uint32_t MaxRate = 1'000'000;
// Bytes of a block-less format handed to the decoder at a time.
constexpr int LawPacketBytes = 4096;

// Does no bounds check; callers make sure that the bytes are there. The bytes 0x44 0xAC give
// 0xAC44, which is 44100.
std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
  // The upper half is widened to unsigned before the shift, so a set top bit does not land in a
  // signed number.
  return static_cast<std::uint32_t>(Read16(bytes, at)) | static_cast<std::uint32_t>(Read16(bytes, at + 2)) << 16;
}

// False when fewer than four bytes are left at the offset, so it can be asked about an image of
// any size.
bool HasId(std::span<const std::uint8_t> bytes, std::size_t at, const char* id) {
  return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, id, 4) == 0;
}

// The "fmt " chunk as the file gives it.
struct StoredFormat {
  int Tag = 0;
  int Rate = 0;
  int Channels = 0;
  int Bits = 0;
  int BlockAlign = 0;
  std::span<const std::uint8_t> CodecSettings;
  // From a "fact" chunk: the frames the compressed data holds; the last block is
  // padded past them.
  std::optional<std::uint32_t> Frames{};
};

std::optional<AVCodecID> CodecOf(int tag) {
  switch (tag) {
    case 0x02: return AV_CODEC_ID_ADPCM_MS;
    case 0x06: return AV_CODEC_ID_PCM_ALAW;
    case 0x07: return AV_CODEC_ID_PCM_MULAW;
    case 0x11: return AV_CODEC_ID_ADPCM_IMA_WAV;
    default: return std::nullopt;
  }
}

bool IsAdpcm(int tag) { return tag == 0x02 || tag == 0x11; }

std::optional<StoredFormat> ReadFormat(std::span<const std::uint8_t> chunk) {
  if (chunk.size() < FmtMinSize) return std::nullopt;
  // The rate is capped one above the limit before it becomes an int. A stored 3000000000 turns
  // into 1000001, which the check below refuses, instead of a negative number.
  StoredFormat format{Read16(chunk, 0), static_cast<int>(std::min(Read32(chunk, 4), MaxRate + 1)), Read16(chunk, 2),
                      Read16(chunk, 14), Read16(chunk, 12), {}};
  if (chunk.size() >= FmtSettingsAt) {
    // The settings' own length field may claim more than the chunk holds.
    const std::size_t length = std::min<std::size_t>(Read16(chunk, 16), chunk.size() - FmtSettingsAt);
    format.CodecSettings = chunk.subspan(FmtSettingsAt, length);
  }
  const bool plain = format.Rate > 0 && static_cast<std::uint32_t>(format.Rate) <= MaxRate &&
                     (format.Channels == 1 || format.Channels == 2);
  const bool pcm = format.Tag == PcmTag && (format.Bits == 8 || format.Bits == 16);
  // Decode steps through ADPCM data by the block alignment, so a value of 0 would never get it to
  // the end.
  const bool coded = CodecOf(format.Tag) && (!IsAdpcm(format.Tag) || format.BlockAlign > 0);
  if (!plain || !(pcm || coded)) return std::nullopt;
  return format;
}

struct CodecContextFree {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketFree {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFree {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextFree>;

CodecContext OpenDecoder(const StoredFormat& format) {
  // CodecOf is dereferenced unchecked: ReadFormat lets only PCM and the tags CodecOf knows
  // through, and ReadSamples keeps PCM away from here.
  const AVCodec* codec = avcodec_find_decoder(*CodecOf(format.Tag));
  if (!codec) return nullptr;
  CodecContext context(avcodec_alloc_context3(codec));
  if (!context) return nullptr;
  // These fields have to be in place before avcodec_open2, where the decoder sets itself up from
  // them.
  context->sample_rate = format.Rate;
  av_channel_layout_default(&context->ch_layout, format.Channels);
  context->block_align = format.BlockAlign;
  context->bits_per_coded_sample = format.Bits;
  if (!format.CodecSettings.empty()) {
    const auto size = format.CodecSettings.size();
    // The context takes ownership and frees this with itself, so it must come from libavutil's
    // allocator. The zeroed padding is required because the library's readers may run past the
    // end.
    context->extradata = static_cast<std::uint8_t*>(av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!context->extradata) return nullptr;
    std::copy(format.CodecSettings.begin(), format.CodecSettings.end(), context->extradata);
    context->extradata_size = static_cast<int>(size);
  }
  if (avcodec_open2(context.get(), codec, nullptr) < 0) return nullptr;
  return context;
}

void PutSample(std::vector<std::uint8_t>& out, std::int16_t sample) {
  // Low byte first whatever the machine's own order: -2 is stored as FE FF.
  out.push_back(static_cast<std::uint8_t>(sample & 0xFF));
  out.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(sample) >> 8));
}

// Appends the frame's samples, channels interleaved.
void AppendFrame(const AVFrame& frame, int channels, std::vector<std::uint8_t>& out) {
  const auto format = static_cast<AVSampleFormat>(frame.format);
  if (format != AV_SAMPLE_FMT_S16 && format != AV_SAMPLE_FMT_S16P) return;
  const bool planar = format == AV_SAMPLE_FMT_S16P;
  for (int i = 0; i < frame.nb_samples; ++i) {
    for (int c = 0; c < channels; ++c) {
      const auto* plane = reinterpret_cast<const std::int16_t*>(frame.extended_data[planar ? c : 0]);
      // Planar frames keep each channel in a plane of its own; otherwise plane 0 holds them all in
      // turn, so the right channel of stereo frame 3 is at index 7.
      PutSample(out, plane[planar ? i : i * channels + c]);
    }
  }
}

void ReceiveFrames(AVCodecContext& context, AVFrame& frame, int channels, std::vector<std::uint8_t>& out) {
  // Ends on any non-zero result, be it that the decoder wants more input, has finished or has
  // failed.
  while (avcodec_receive_frame(&context, &frame) == 0) {
    AppendFrame(frame, channels, out);
    av_frame_unref(&frame);
  }
}

// A damaged block is left out; what decodes of the rest is kept.
std::optional<WaveImage> Decode(const StoredFormat& format, std::span<const std::uint8_t> data) {
  const CodecContext context = OpenDecoder(format);
  const std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  const std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
  if (!context || !packet || !frame) return std::nullopt;
  // An ADPCM block carries its own starting state, so each packet must be exactly one block. A-law
  // and mu-law have no blocks; their packet size is rounded to whole frames.
  const std::size_t block = IsAdpcm(format.Tag)
                                ? static_cast<std::size_t>(format.BlockAlign)
                                : static_cast<std::size_t>(LawPacketBytes / format.Channels * format.Channels);
  WaveImage wave{{format.Rate, format.Channels, 16}, {}};
  for (std::size_t at = 0; at < data.size(); at += block) {
    // The last packet may be shorter than a block.
    const auto part = data.subspan(at, std::min(block, data.size() - at));
    if (av_new_packet(packet.get(), static_cast<int>(part.size())) < 0) return std::nullopt;
    std::copy(part.begin(), part.end(), packet->data);
    const int sent = avcodec_send_packet(context.get(), packet.get());
    av_packet_unref(packet.get());
    // Taking the frames out after each packet leaves the decoder free to accept the next one. A
    // packet it refuses is passed over, and the loop goes on.
    if (sent == 0) ReceiveFrames(*context, *frame, format.Channels, wave.Samples);
  }
  // An empty packet tells the decoder that the input is over, which releases frames it still
  // holds.
  avcodec_send_packet(context.get(), nullptr);
  ReceiveFrames(*context, *frame, format.Channels, wave.Samples);
  if (format.Frames) {
    const std::size_t frameSize = static_cast<std::size_t>(format.Channels) * 2;
    // Only ever shortens: 1000 stereo frames allow 4000 bytes, and a count larger than what was
    // decoded adds nothing.
    wave.Samples.resize(std::min<std::size_t>(wave.Samples.size(), *format.Frames * frameSize));
  }
  if (wave.Samples.empty()) return std::nullopt;
  return wave;
}

std::optional<WaveImage> ReadSamples(const StoredFormat& format, std::span<const std::uint8_t> data) {
  if (format.Tag != PcmTag) return Decode(format, data);
  const std::size_t frameSize = static_cast<std::size_t>(format.Channels * format.Bits / 8);
  // Drops an incomplete last frame: 10 bytes of 16-bit stereo are cut to 8. Unlike Decode, PCM
  // data without a single frame still gives an image, with no samples in it.
  const auto whole = data.first(data.size() / frameSize * frameSize);
  return WaveImage{{format.Rate, format.Channels, format.Bits}, {whole.begin(), whole.end()}};
}

}  // namespace

std::optional<WaveImage> ReadWaveImage(std::span<const std::uint8_t> image) {
  if (!HasId(image, 0, "RIFF") || !HasId(image, 8, "WAVE")) return std::nullopt;
  // The stored length leaves out the first 8 bytes. The test for "WAVE" has already shown that 12
  // bytes exist, so reading the length stays inside the image.
  const std::size_t end = std::min<std::size_t>(image.size(), std::size_t{Read32(image, 4)} + 8);
  const auto riff = image.first(end);
  std::optional<StoredFormat> format;
  for (std::size_t at = 12; at + ChunkHeaderSize <= riff.size();) {
    // The loop's condition guarantees a full chunk header, so the subtraction cannot wrap.
    const std::size_t length = std::min<std::size_t>(Read32(riff, at + 4), riff.size() - at - ChunkHeaderSize);
    const auto chunk = riff.subspan(at + ChunkHeaderSize, length);
    if (HasId(riff, at, "fmt ")) {
      // A further "fmt " chunk replaces the earlier one, together with any frame count taken from
      // a "fact" chunk. A "fact" chunk ahead of the first "fmt " is ignored.
      format = ReadFormat(chunk);
      if (!format) return std::nullopt;
    } else if (HasId(riff, at, "fact") && format && chunk.size() >= 4) {
      format->Frames = Read32(chunk, 0);
    } else if (HasId(riff, at, "data")) {
      if (!format) return std::nullopt;
      // The first "data" chunk ends the walk, so chunks behind it have no effect.
      return ReadSamples(*format, chunk);
    }
    // Chunks start at even offsets: one with 5 bytes of data takes 8 + 5 + 1 = 14.
    at += ChunkHeaderSize + length + (length & 1);
  }
  return std::nullopt;
}

}  // namespace mss
