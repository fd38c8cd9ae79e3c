#pragma once
// The media folders of the course disc: IMAGES with the splash pictures and the theme
// tune, VIDEO with the Smacker videos.

#include <QList>
#include <QRgb>
#include <filesystem>

namespace makedisc {

// colourTable: the 256 entries of the program palette. Both throw std::runtime_error
// naming the file that cannot be written.
void WriteImagesFolder(const std::filesystem::path& discRoot, const QList<QRgb>& colourTable);
void WriteVideoFolder(const std::filesystem::path& discRoot);

}  // namespace makedisc
