#include <QApplication>

#include "platform/vcl/Application.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/StandardGallery.h"

int main(int argc, char** argv) {
  vcl::TApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(true);
  TGalleryWindow gallery;
  gallery.show();
  TStandardGallery standard;
  standard.move(gallery.x() + 60, gallery.y() + 60);
  standard.show();
  return QApplication::exec();
}
