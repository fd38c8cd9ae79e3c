#include "tools/makedisc/DiscMedia.h"

#include <fstream>
#include <stdexcept>

#include "tools/makedisc/CoursePictures.h"
#include "tools/makedisc/CourseSounds.h"
#include "tools/makedisc/CourseVideos.h"

namespace makedisc {

namespace {

void WriteFile(const std::filesystem::path& file, const QByteArray& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.constData(), bytes.size());
  out.close();
  if (!out) throw std::runtime_error("Cannot write " + file.string());
}

std::filesystem::path Folder(const std::filesystem::path& discRoot, const char* name) {
  std::filesystem::path folder = discRoot / name;
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

void WriteImagesFolder(const std::filesystem::path& discRoot, const QList<QRgb>& colourTable) {
  const std::filesystem::path folder = Folder(discRoot, "IMAGES");
  for (const PictureFile& picture : SplashPictures(colourTable))
    WriteFile(folder / picture.name, picture.bmp);
  WriteFile(folder / "Splash.WAV", ThemeTune());
}

void WriteVideoFolder(const std::filesystem::path& discRoot) {
  const std::filesystem::path folder = Folder(discRoot, "VIDEO");
  for (const VideoFile& video : CourseVideos())
    smkwriter::WriteSmacker(folder / video.name, video.movie);
}

}  // namespace makedisc
