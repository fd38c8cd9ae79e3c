#include "platform/smacker/SmackDecoder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <span>

#include "platform/smacker/SmackFormat.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace smacker {
namespace {

constexpr int kIoBufferSize = 32768;

std::uint32_t Le32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 |
         std::uint32_t(bytes[offset + 2]) << 16 | std::uint32_t(bytes[offset + 3]) << 24;
}

std::optional<SmackFileHeader> ParseHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < format::HeaderSize) return std::nullopt;
  if (std::memcmp(bytes.data(), "SMK2", 4) != 0 && std::memcmp(bytes.data(), "SMK4", 4) != 0)
    return std::nullopt;
  SmackFileHeader header;
  header.width = Le32(bytes, format::WidthOffset);
  header.height = Le32(bytes, format::HeightOffset);
  header.frames = Le32(bytes, format::FramesOffset);
  header.frameRate = std::int32_t(Le32(bytes, format::FrameRateOffset));
  header.rowsDoubled = (Le32(bytes, format::FlagsOffset) & (format::YInterlaced | format::YDoubled)) != 0;
  // Kept within range before doubling, so that it cannot wrap around.
  if (header.rowsDoubled) header.height = std::min(header.height, SmackLargestSide + 1) * 2;
  for (std::size_t k = 0; k < header.trackRates.size(); ++k)
    header.trackRates[k] = Le32(bytes, format::TracksOffset + 4 * k) & format::TrackRateMask;
  return header;
}

std::vector<std::uint8_t> ReadFile(const std::string& fileName, std::size_t limit) {
  std::ifstream in(fileName, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const auto size = std::size_t(std::max<std::streamoff>(in.tellg(), 0));
  std::vector<std::uint8_t> bytes(std::min(size, limit));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  bytes.resize(std::size_t(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

// The whole file in memory, read by FFmpeg through these callbacks.
struct MemoryInput {
  std::vector<std::uint8_t> bytes;
  std::size_t position = 0;

  static int Read(void* opaque, std::uint8_t* out, int size) {
    auto* self = static_cast<MemoryInput*>(opaque);
    const std::size_t count = std::min(std::size_t(size), self->bytes.size() - self->position);
    if (count == 0) return AVERROR_EOF;
    std::memcpy(out, self->bytes.data() + self->position, count);
    self->position += count;
    return int(count);
  }
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    auto* self = static_cast<MemoryInput*>(opaque);
    const auto size = std::int64_t(self->bytes.size());
    if (whence & AVSEEK_SIZE) return size;
    std::int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET: base = 0; break;
      case SEEK_CUR: base = std::int64_t(self->position); break;
      case SEEK_END: base = size; break;
      default: return AVERROR(EINVAL);
    }
    if (offset > size - base || offset < -base) return AVERROR(EINVAL);
    self->position = std::size_t(base + offset);
    return std::int64_t(self->position);
  }
};

AVCodecContext* OpenCodec(const AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (!context) return nullptr;
  if (avcodec_parameters_to_context(context, stream->codecpar) < 0 ||
      avcodec_open2(context, codec, nullptr) < 0)
    avcodec_free_context(&context);
  return context;
}

void AppendSamples(const AVFrame* frame, std::vector<std::int16_t>& out) {
  const std::size_t count = std::size_t(frame->nb_samples) * std::size_t(frame->ch_layout.nb_channels);
  if (frame->format == AV_SAMPLE_FMT_S16) {
    const auto* samples = reinterpret_cast<const std::int16_t*>(frame->data[0]);
    out.insert(out.end(), samples, samples + count);
  } else if (frame->format == AV_SAMPLE_FMT_U8) {
    for (std::size_t i = 0; i < count; ++i)
      out.push_back(std::int16_t((int(frame->data[0][i]) - 128) * 256));
  }
}

}  // namespace

struct SmackDecoder::Streams {
  std::unique_ptr<MemoryInput> memory;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  int videoIndex = -1, audioIndex = -1;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();

  ~Streams() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&audio);
    avcodec_free_context(&video);
    avformat_close_input(&format);
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }

  bool OpenInput(const std::string& fileName, std::vector<std::uint8_t> bytes) {
    const AVInputFormat* smk = av_find_input_format("smk");
    if (!smk || !packet || !frame) return false;
    if (!bytes.empty()) {
      memory = std::make_unique<MemoryInput>(MemoryInput{std::move(bytes)});
      auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
      io = avio_alloc_context(buffer, kIoBufferSize, 0, memory.get(), &MemoryInput::Read,
                              nullptr, &MemoryInput::Seek);
      if (!io) {
        av_free(buffer);
        return false;
      }
      format = avformat_alloc_context();
      if (!format) return false;
      format->pb = io;
      // On failure FFmpeg frees the context it was given.
      return avformat_open_input(&format, nullptr, smk, nullptr) >= 0;
    }
    // Only ever a file: a name that looks like a URL must not reach the network.
    const std::string url = "file:" + fileName;
    return avformat_open_input(&format, url.c_str(), smk, nullptr) >= 0;
  }

  // The video stream and the first wanted track that the file has.
  bool OpenCodecs(const SmackFileHeader& header, unsigned tracks) {
    int audioStreamsSeen = 0;
    int wantedAudio = -1;
    for (std::size_t k = 0; k < header.trackRates.size(); ++k) {
      if (!header.trackRates[k]) continue;
      if (wantedAudio < 0 && (tracks >> k & 1)) wantedAudio = audioStreamsSeen;
      ++audioStreamsSeen;
    }
    int audioSeen = 0;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
      AVStream* stream = format->streams[i];
      stream->discard = AVDISCARD_ALL;
      if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && videoIndex < 0) {
        video = OpenCodec(stream);
        videoIndex = int(i);
        stream->discard = AVDISCARD_DEFAULT;
      } else if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
        if (audioSeen++ == wantedAudio && (audio = OpenCodec(stream))) {
          audioIndex = int(i);
          stream->discard = AVDISCARD_DEFAULT;
        }
      }
    }
    return video != nullptr;
  }

  void DecodeSound(std::vector<std::int16_t>& out) {
    if (avcodec_send_packet(audio, packet) < 0) return;
    while (avcodec_receive_frame(audio, frame) == 0) AppendSamples(frame, out);
  }

  bool DecodePicture(SmackFrameData& out, bool rowsDoubled) {
    if (avcodec_send_packet(video, packet) < 0 || avcodec_receive_frame(video, frame) < 0)
      return false;
    if (frame->format != AV_PIX_FMT_PAL8 || frame->width != video->width ||
        frame->height != video->height)
      return false;
    const auto width = std::size_t(frame->width);
    const int repeat = rowsDoubled ? 2 : 1;
    out.pixels.resize(width * std::size_t(frame->height * repeat));
    for (int y = 0; y < frame->height * repeat; ++y)
      std::memcpy(out.pixels.data() + std::size_t(y) * width,
                  frame->data[0] + std::ptrdiff_t(y / repeat) * frame->linesize[0], width);
    std::uint32_t argb[256];
    std::memcpy(argb, frame->data[1], sizeof argb);
    for (int i = 0; i < 256; ++i) {
      out.palette[std::size_t(3 * i)] = std::uint8_t(argb[i] >> 16);
      out.palette[std::size_t(3 * i + 1)] = std::uint8_t(argb[i] >> 8);
      out.palette[std::size_t(3 * i + 2)] = std::uint8_t(argb[i]);
    }
    av_frame_unref(frame);
    return true;
  }
};

SmackDecoder::SmackDecoder(SmackFileHeader header, std::unique_ptr<Streams> streams)
    : header_(header), streams_(std::move(streams)) {}

SmackDecoder::~SmackDecoder() = default;

std::unique_ptr<SmackDecoder> SmackDecoder::Open(const std::string& fileName, unsigned tracks,
                                                 bool inMemory) {
  av_log_set_level(AV_LOG_FATAL);
  std::vector<std::uint8_t> bytes =
      ReadFile(fileName, inMemory ? std::size_t(-1) : format::HeaderSize);
  const std::optional<SmackFileHeader> header = ParseHeader(bytes);
  if (!header || header->frames == 0 || header->width == 0 || header->height == 0 ||
      header->width > SmackLargestSide || header->height > SmackLargestSide)
    return nullptr;
  if (!inMemory) bytes.clear();
  auto streams = std::make_unique<Streams>();
  if (!streams->OpenInput(fileName, std::move(bytes)) || !streams->OpenCodecs(*header, tracks))
    return nullptr;
  return std::unique_ptr<SmackDecoder>(new SmackDecoder(*header, std::move(streams)));
}

int SmackDecoder::SoundRate() const {
  return streams_->audio ? streams_->audio->sample_rate : 0;
}

int SmackDecoder::SoundChannels() const {
  return streams_->audio ? streams_->audio->ch_layout.nb_channels : 0;
}

bool SmackDecoder::ReadFrame(SmackFrameData& out) {
  Streams& s = *streams_;
  out.sound.clear();
  while (av_read_frame(s.format, s.packet) >= 0) {
    bool shown = false, failed = false;
    if (s.packet->stream_index == s.audioIndex) {
      s.DecodeSound(out.sound);
    } else if (s.packet->stream_index == s.videoIndex) {
      shown = s.DecodePicture(out, header_.rowsDoubled);
      failed = !shown;
    }
    av_packet_unref(s.packet);
    if (shown || failed) return shown;
  }
  return false;
}

bool SmackDecoder::Rewind() {
  Streams& s = *streams_;
  if (av_seek_frame(s.format, s.videoIndex, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
  avcodec_flush_buffers(s.video);
  if (s.audio) avcodec_flush_buffers(s.audio);
  return true;
}

}  // namespace smacker
