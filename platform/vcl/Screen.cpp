#include "platform/vcl/Screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

namespace vcl {

std::optional<ScreenFacts> ParseScreenFacts(const std::string& text, const ScreenFacts& base) {
  ScreenFacts facts = base;
  int width = 0, height = 0, bits = 0, dpi = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%dx%dx%d@%d%c", &width, &height, &bits, &dpi, &tail) == 4) {
    facts.BitsPerPixel = bits;
    facts.PixelsPerInchY = dpi;
  } else if (std::sscanf(text.c_str(), "%dx%dx%d%c", &width, &height, &bits, &tail) == 3) {
    facts.BitsPerPixel = bits;
  } else if (std::sscanf(text.c_str(), "%dx%d@%d%c", &width, &height, &dpi, &tail) == 3) {
    facts.PixelsPerInchY = dpi;
  } else if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) != 2) {
    return std::nullopt;
  }
  if (width <= 0 || height <= 0 || facts.BitsPerPixel < 0 || facts.PixelsPerInchY <= 0) return std::nullopt;
  facts.Width = width;
  facts.Height = height;
  return facts;
}

namespace {
ScreenFacts DisplayFacts() {
  ScreenFacts facts;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    facts.Width = screen->geometry().width();
    facts.Height = screen->geometry().height();
    facts.BitsPerPixel = screen->depth();
    facts.PixelsPerInchY = static_cast<int>(screen->logicalDotsPerInchY() + 0.5);
  } else {
    facts.HasDeviceContext = false;
  }
  if (const char* given = std::getenv("SCOLAR_SCREEN")) {
    if (auto parsed = ParseScreenFacts(given, facts)) facts = *parsed;
  }
  return facts;
}
}  // namespace

const ScreenFacts& TScreen::Facts() const {
  if (!facts_) facts_ = DisplayFacts();
  return *facts_;
}

void TScreen::SetFacts(const ScreenFacts& facts) { facts_ = facts; }
void TScreen::ResetFacts() { facts_.reset(); }

void TScreen::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  if (cursor_ != crDefault) QGuiApplication::restoreOverrideCursor();
  cursor_ = cursor;
  if (cursor == crHourGlass) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else if (cursor == crArrow) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

}  // namespace vcl
