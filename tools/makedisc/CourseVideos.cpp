#include "tools/makedisc/CourseVideos.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

#include "course/ChapterTables.h"
#include "tools/makedisc/CourseContent.h"
#include "tools/makedisc/CourseSounds.h"
#include "tools/makedisc/WaveFile.h"

namespace makedisc {

namespace {

// The title card's background, from top to bottom.
const QColor GradientTop(0, 51, 153), GradientBottom(0, 0, 51);

// A 6 x 6 x 6 colour cube and a ramp along the background's gradient, so that it
// shows without bands.
QList<QRgb> VideoColours() {
  QList<QRgb> colours;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) colours << qRgb(r * 51, g * 51, b * 51);
  const int ramp = 256 - static_cast<int>(colours.size());
  for (int i = 0; i < ramp; ++i) {
    const double t = static_cast<double>(i) / (ramp - 1);
    colours << qRgb(0, static_cast<int>(std::lround(GradientTop.green() * (1 - t) + GradientBottom.green() * t)),
                    static_cast<int>(std::lround(GradientTop.blue() * (1 - t) + GradientBottom.blue() * t)));
  }
  return colours;
}

smkwriter::Palette SmackerPalette(const QList<QRgb>& colours) {
  smkwriter::Palette palette;
  for (int i = 0; i < 256; ++i)
    palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(qRed(colours[i])),
                                            static_cast<std::uint8_t>(qGreen(colours[i])),
                                            static_cast<std::uint8_t>(qBlue(colours[i]))};
  return palette;
}

// The card is drawn for the small size and scaled, so both sizes look alike.
constexpr int CardWidth = 160, CardHeight = 120, WireY = 100;

QImage TitleCard(const VideoSize& size, const std::string& heading, const std::string& title) {
  const double scale = static_cast<double>(size.width) / CardWidth;
  QImage card(size.width, size.height, QImage::Format_RGB32);
  QPainter p(&card);
  QLinearGradient gradient(0, 0, 0, size.height);
  gradient.setColorAt(0, GradientTop);
  gradient.setColorAt(1, GradientBottom);
  p.fillRect(card.rect(), gradient);
  p.scale(scale, scale);
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPixelSize(18);
  p.setFont(font);
  p.setPen(QColor(255, 255, 153));
  p.drawText(QRect(0, 10, CardWidth, 24), Qt::AlignCenter, QString::fromStdString(heading));
  font.setPixelSize(13);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(6, 38, CardWidth - 12, 48), Qt::AlignCenter | Qt::TextWordWrap,
             QString::fromStdString(title));
  // The wire along which the spark runs.
  p.setPen(QPen(QColor(153, 153, 153), 2));
  p.drawLine(10, WireY, CardWidth - 10, WireY);
  return card;
}

smkwriter::Frame IndexedFrame(const QImage& picture, const QList<QRgb>& colours) {
  const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, colours,
                                                 Qt::ThresholdDither | Qt::AvoidDither);
  smkwriter::Frame frame;
  frame.palette = SmackerPalette(colours);
  frame.pixels.reserve(static_cast<std::size_t>(picture.width() * picture.height()));
  for (int y = 0; y < picture.height(); ++y)
    frame.pixels.insert(frame.pixels.end(), indexed.constScanLine(y),
                        indexed.constScanLine(y) + picture.width());
  return frame;
}

smkwriter::Movie Animation(const VideoSize& size, const std::string& heading,
                           const std::string& title) {
  const std::vector<std::int16_t> speech = SpokenSamples(heading + ". " + title + ".");
  const double seconds = static_cast<double>(speech.size()) / CourseSampleRate + 0.5;
  const int frameCount = std::max(2, static_cast<int>(std::ceil(seconds * size.framesPerSecond)));
  const double scale = static_cast<double>(size.width) / CardWidth;

  const QImage card = TitleCard(size, heading, title);
  const QList<QRgb> colours = VideoColours();
  smkwriter::Movie movie;
  movie.width = size.width;
  movie.height = size.height;
  movie.frameRate = smkwriter::FrameRateField(size.framesPerSecond);
  for (int f = 0; f < frameCount; ++f) {
    QImage picture = card;
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 0));
    p.scale(scale, scale);
    const double x = 12 + (CardWidth - 24) * f / std::max(1, frameCount - 1);
    p.drawEllipse(QPointF(x, WireY), 5, 5);
    p.end();
    movie.frames.push_back(IndexedFrame(picture, colours));
  }
  smkwriter::Sound sound;
  sound.rate = CourseSampleRate;
  sound.bitsPerSample = 16;
  for (const std::int16_t sample : speech) {
    sound.data.push_back(static_cast<std::uint8_t>(sample & 0xFF));
    sound.data.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xFF));
  }
  movie.sound = std::move(sound);
  return movie;
}

std::string FileName(std::string_view base) { return std::string(base) + ".SMK"; }

}  // namespace

std::string SlowerVideoName(const std::string& name) { return "16" + name.substr(2); }

std::vector<VideoFile> CourseVideos() {
  std::vector<VideoFile> videos;
  ForEachLesson([&](int chapter, int number, const Lesson& lesson) {
    if (number == 1) {
      const std::string heading = "Chapter " + std::to_string(chapter);
      const std::string title(ChapterTitles[chapter - 1]);
      const std::string name = FileName(ChapterVideoNames[chapter - 1]);
      videos.push_back({name, Animation(ChapterVideoSize, heading, title)});
      if (chapter == 1)
        videos.push_back({SlowerVideoName(name), Animation(SlowerVideoSize, heading, title)});
    }
    if (!lesson.video.empty())
      videos.push_back({FileName(lesson.video), Animation(SmallVideoSize, "Lesson " + std::to_string(number),
                                                          lesson.title)});
    for (const Tutorial& tutorial : lesson.tutorials)
      if (!tutorial.video.empty())
        videos.push_back(
            {FileName(tutorial.video), Animation(SmallVideoSize, "Tutorial", tutorial.title)});
  });
  return videos;
}

}  // namespace makedisc
