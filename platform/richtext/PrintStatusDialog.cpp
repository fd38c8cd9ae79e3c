#include "platform/richtext/PrintStatusDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace richtext {

TPrintStatusDialog::TPrintStatusDialog(const QString& title, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PrintStatusDialog"));
  setWindowTitle(QStringLiteral("Printing status"));
  setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(this);
  auto* document = new QLabel(title.isEmpty() ? tr("Printing") : tr("Printing %1").arg(title), this);
  pageLabel_ = new QLabel(this);
  pageLabel_->setObjectName(QStringLiteral("PageLabel"));
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  layout->addWidget(document);
  layout->addWidget(pageLabel_);
  layout->addWidget(cancel, 0, Qt::AlignHCenter);
  connect(cancel, &QPushButton::clicked, this, &TPrintStatusDialog::reject);
}

void TPrintStatusDialog::reject() {
  cancelled_ = true;
  pageLabel_->setText(tr("Cancelling after this page..."));
}

void TPrintStatusDialog::ShowPage(int page, int pages) {
  if (!cancelled_) pageLabel_->setText(tr("Page %1 of %2").arg(page).arg(pages));
}

}  // namespace richtext
