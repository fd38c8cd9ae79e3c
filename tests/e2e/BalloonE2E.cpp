#include <gtest/gtest.h>

#include <QColor>

#include "tests/xserver/XServer.h"

namespace {

// The balloon on an X desktop without a compositing window manager: what lies around
// the cloud, inside its window, still shows the desktop, not a black box.
TEST(BalloonE2E, ShowsTheDesktopAroundTheCloudWithoutACompositor) {
  TXServer server;
  ASSERT_TRUE(server.Ready());
  TSampleDisc disc;
  ASSERT_TRUE(disc.Made());
  TProgramRun gallery(server, disc, "tools/gallery/gallery");
  ASSERT_TRUE(gallery.Started());
  const auto window = server.WaitForWindow("^Display controls$");
  ASSERT_TRUE(window) << gallery.Output().toStdString();
  const QRect client = server.ClientGeometry(*window);
  const QImage before = server.Screenshot();

  // Over the shaped button, whose hint shows after the hint pause. The live balloon
  // is the yellow left of the gallery's pictures of balloons; its body the rows of it
  // wider than the bubbles that lead to the cursor.
  const QPoint button = client.topLeft() + QPoint(44, 254);
  server.MoveMouse(button.x() - 1, button.y());
  server.MoveMouse(button.x(), button.y());
  const QRect left(client.left(), client.top(), 290, client.height());
  QRect body;
  QImage shown;
  const bool appeared = WaitUntil([&] {
    shown = server.Screenshot();
    body = {};
    for (int y = left.top(); y <= left.bottom(); ++y) {
      QRect row;
      for (int x = left.left(); x <= left.right(); ++x)
        if (shown.pixelColor(x, y) == QColor(255, 255, 0)) row |= QRect(x, y, 1, 1);
      if (row.width() > 60) body |= row;
    }
    return body.width() > 100;
  }, 5s);
  ASSERT_TRUE(appeared) << gallery.Output().toStdString();
  // The body's rounded corners leave the corners of its square to the desktop; the
  // balloon is above and right of the cursor, so its bubbles join the fourth.
  for (const QPoint corner : {body.topLeft(), body.topRight(), body.bottomRight()}) {
    const QPoint outside = corner + QPoint(corner.x() == body.left() ? -1 : 1, corner.y() == body.top() ? -1 : 1);
    EXPECT_EQ(shown.pixelColor(outside), before.pixelColor(outside))
        << "at " << outside.x() << "," << outside.y() << " beside the cloud";
    EXPECT_EQ(shown.pixelColor(corner), before.pixelColor(corner)) << "at the corner " << corner.x() << "," << corner.y();
  }
  if (HasFailure()) server.SaveScreenshot("/tmp/scolar-balloon-e2e.png");
}

}  // namespace
