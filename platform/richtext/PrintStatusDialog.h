#pragma once
// The "Printing status" dialog shown while a document prints: the page being printed
// and a Cancel button that stops the printout after that page.
#include <QDialog>

class QLabel;

namespace richtext {

class TPrintStatusDialog : public QDialog {
  Q_OBJECT
 public:
  TPrintStatusDialog(const QString& title, QWidget* parent);

  void ShowPage(int page, int pages);
  bool Cancelled() const { return cancelled_; }

  // Esc and the close box cancel like the Cancel button; the dialog stays until the
  // page being printed is done.
  void reject() override;

 private:
  QLabel* pageLabel_;
  bool cancelled_ = false;
};

}  // namespace richtext
