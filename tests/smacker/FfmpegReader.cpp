#include "FfmpegReader.h"

#include <cstring>
#include <memory>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

struct FormatCloser {
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFreer {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;

Codec OpenDecoder(const AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) throw std::runtime_error("no decoder");
  Codec context(avcodec_alloc_context3(codec));
  avcodec_parameters_to_context(context.get(), stream->codecpar);
  if (avcodec_open2(context.get(), codec, nullptr) < 0) throw std::runtime_error("no open");
  return context;
}

void Collect(AVCodecContext* codec, const AVFrame* frame, DecodedMovie& movie) {
  if (codec->codec_type == AVMEDIA_TYPE_VIDEO) {
    DecodedFrame out;
    for (int y = 0; y < frame->height; ++y)
      out.pixels.insert(out.pixels.end(), frame->data[0] + y * frame->linesize[0],
                        frame->data[0] + y * frame->linesize[0] + frame->width);
    std::memcpy(out.palette.data(), frame->data[1], 1024);
    movie.frames.push_back(std::move(out));
  } else {
    const int bytes = av_get_bytes_per_sample(AVSampleFormat(frame->format));
    movie.bytesPerSample = bytes;
    movie.sound.insert(movie.sound.end(), frame->data[0],
                       frame->data[0] + frame->nb_samples * bytes);
  }
}

void Drain(AVCodecContext* codec, AVFrame* frame, DecodedMovie& movie) {
  while (avcodec_receive_frame(codec, frame) == 0) Collect(codec, frame, movie);
}

}  // namespace

DecodedMovie DecodeWithFfmpeg(const std::filesystem::path& file) {
  AVFormatContext* raw = nullptr;
  av_log_set_level(AV_LOG_ERROR);
  if (avformat_open_input(&raw, file.c_str(), nullptr, nullptr) < 0)
    throw std::runtime_error("FFmpeg cannot open " + file.string());
  std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
  avformat_find_stream_info(format.get(), nullptr);

  DecodedMovie movie;
  std::vector<Codec> codecs;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVStream* stream = format->streams[i];
    codecs.push_back(OpenDecoder(stream));
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
      movie.width = stream->codecpar->width;
      movie.height = stream->codecpar->height;
      movie.framesPerSecond = av_q2d(av_inv_q(stream->time_base));
    } else {
      movie.sampleRate = stream->codecpar->sample_rate;
    }
  }
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  while (av_read_frame(format.get(), packet) >= 0) {
    AVCodecContext* codec = codecs[std::size_t(packet->stream_index)].get();
    if (avcodec_send_packet(codec, packet) == 0) Drain(codec, frame, movie);
    av_packet_unref(packet);
  }
  for (auto& codec : codecs) {
    avcodec_send_packet(codec.get(), nullptr);
    Drain(codec.get(), frame, movie);
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  return movie;
}
