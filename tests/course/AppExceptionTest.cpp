#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "course/cwTables.h"
#include "platform/abc/AppException.h"
#include "platform/vcl/Application.h"
#include "platform/xbase/EApolloError.h"

namespace {

struct ShownBox {
  QString caption;
  QString text;
};

// Records the next message box and closes it.
ShownBox* WatchBoxes(QObject* context) {
  auto* shown = new ShownBox;
  QObject::connect(vcl::Application, &vcl::TApplication::messageBoxShown, context,
                   [shown](const QString& caption, const QString& text) {
                     shown->caption = caption;
                     shown->text = text;
                     QTimer::singleShot(0, [] {
                       for (QWidget* window : QApplication::topLevelWidgets()) {
                         if (auto* box = qobject_cast<QMessageBox*>(window)) box->accept();
                       }
                     });
                   });
  return shown;
}

TEST(AppException, ReportsAnEscapedErrorWithItsLinesMessageAndDetails) {
  QObject context;
  std::unique_ptr<ShownBox> shown(WatchBoxes(&context));
  int beeps = 0;
  QObject::connect(vcl::Application, &vcl::TApplication::beeped, &context, [&beeps] { ++beeps; });
  abc::TAppException reporter;
  reporter.Title = "Voltaine, Ferrovane";
  reporter.Lines << "Error Reporting System";
  bool before = false;
  reporter.OnException = [&] { before = shown->text.isEmpty(); };

  QTimer::singleShot(0, [] {
    try {
      throw xbase::EApolloError("LESSONS.DBF: no such file");
    } catch (const std::exception& caught) {
      throw EDbfOpenError("Unable to open LESSONS.DBF.  Usually caused by a dirty CD-ROM disc or drive.", caught);
    }
  });
  QApplication::processEvents();
  QApplication::processEvents();

  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(before);
  EXPECT_EQ(shown->caption, "Voltaine, Ferrovane");
  const QStringList parts = shown->text.split("\n\n");
  ASSERT_EQ(parts.size(), 3) << shown->text.toStdString();
  EXPECT_EQ(parts[0], "Error Reporting System");
  EXPECT_EQ(parts[1], "Unable to open LESSONS.DBF.  Usually caused by a dirty CD-ROM disc or drive.");
  EXPECT_TRUE(parts[2].startsWith("Exception class: xbase::EApolloError\nMessage: LESSONS.DBF: no such file\nAddress: "))
      << parts[2].toStdString();
  EXPECT_FALSE(vcl::Application->Terminated());
}

TEST(AppException, GivesTheApplicationItsHandlerBackWhenFreed) {
  bool reached = false;
  vcl::Application->OnException = [&reached](const std::exception&) { reached = true; };
  { abc::TAppException reporter; }
  vcl::Application->HandleException(std::runtime_error("x"));
  EXPECT_TRUE(reached);
  vcl::Application->OnException = nullptr;
}

}  // namespace
