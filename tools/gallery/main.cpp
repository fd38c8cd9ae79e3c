#include <QApplication>

#include "platform/vcl/Application.h"
#include "tools/gallery/Gallery.h"

int main(int argc, char** argv) {
  vcl::TApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(true);
  TGalleryWindow gallery;
  gallery.show();
  return QApplication::exec();
}
