#include "TestMovies.h"

#include <QTemporaryDir>
#include <cmath>

smkwriter::Movie PatternMovie(int width, int height, int frames, std::int32_t frameRate) {
  smkwriter::Movie movie;
  movie.width = width;
  movie.height = height;
  movie.frameRate = frameRate;
  std::uint32_t noise = 12345;
  std::vector<std::uint8_t> patch(16 * 16);
  for (auto& p : patch) {
    noise = noise * 1103515245u + 12345u;
    p = std::uint8_t(noise >> 16);
  }
  for (int f = 0; f < frames; ++f) {
    smkwriter::Frame frame;
    frame.pixels.assign(std::size_t(width * height), 1);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        std::uint8_t& p = frame.pixels[std::size_t(y * width + x)];
        if (y >= 4 && y < 8) p = (x / 2) % 2 ? 7 : 9;
        if (y >= 8 && y < 24 && x < 16) p = patch[std::size_t((y - 8) * 16 + x)];
        const int squareX = width > 8 ? (f * 4) % (width - 8) : 0;
        if (y >= height - 8 && x >= squareX && x < squareX + 8) p = 200;
      }
    for (int i = 0; i < 256; ++i)
      frame.palette[i] = {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 4)};
    // From the third frame on, two colours change.
    if (f >= 2) frame.palette[1] = frame.palette[200] = {252, 0, 0};
    movie.frames.push_back(std::move(frame));
  }
  return movie;
}

smkwriter::Sound TestSound(int samples, int bitsPerSample) {
  smkwriter::Sound sound;
  sound.bitsPerSample = bitsPerSample;
  for (int i = 0; i < samples; ++i) {
    if (bitsPerSample == 8) {
      sound.data.push_back(std::uint8_t(i * 7));
    } else {
      const auto v = std::int16_t(500 + 12000 * std::sin(i * (0.01 + i * 1e-6)));
      sound.data.push_back(std::uint8_t(v & 0xFF));
      sound.data.push_back(std::uint8_t((v >> 8) & 0xFF));
    }
  }
  return sound;
}

std::uint32_t Argb(const smkwriter::Frame& frame, int index) {
  const smkwriter::Colour c = frame.palette[std::size_t(index)];
  return 0xFF000000u | std::uint32_t(smkwriter::StoredLevel(c.r)) << 16 |
         std::uint32_t(smkwriter::StoredLevel(c.g)) << 8 | smkwriter::StoredLevel(c.b);
}

const std::filesystem::path& TestFolder() {
  static const QTemporaryDir folder;
  static const std::filesystem::path path = folder.path().toStdString();
  return path;
}

std::filesystem::path WriteTestMovie(const std::string& name, const smkwriter::Movie& movie) {
  const std::filesystem::path file = TestFolder() / name;
  smkwriter::WriteSmacker(file, movie);
  return file;
}
