/*
 * A line edit that holds its text to a picture mask, where '9' stands for a digit and any other
 * mask character lets every character pass. Typed text is judged by a validator, while text set by
 * the program is filtered through FitToMask. On leaving the field a long integer is brought into
 * its range before OnExit is called. OnChange hangs on textEdited, which Qt sends for the user's
 * edits and not for setText.
 */
#include "platform/orpheus/OvcPictureField.h"

#include <QFocusEvent>
#include <QTimer>
#include <QValidator>
#include <QApplication>
#include <algorithm>

namespace orpheus {
namespace {

// Accepts a text when each of its characters fits the mask character at its position.
class TPictureValidator : public QValidator {
 public:
  TPictureValidator(const QString& mask, QObject* parent) : QValidator(parent), mask_(mask) {}

  State validate(QString& input, int&) const override {
    // A text shorter than the mask is acceptable, so no mask position has to be filled.
    if (input.size() > mask_.size()) return Invalid;
    for (qsizetype i = 0; i < input.size(); ++i) {
      if (mask_[i] == QLatin1Char('9') && !input[i].isDigit()) return Invalid;
    }
    return Acceptable;
  }

 private:
  QString mask_;
};

QString FitToMask(const QString& text, const QString& mask) {
  QString fitted;
  for (qsizetype i = 0; i < text.size() && fitted.size() < mask.size(); ++i) {
    // A character that does not fit is skipped without using up a mask position: "1a2b34" under
    // "999" becomes "123". An empty mask lets nothing through.
    if (mask[fitted.size()] != QLatin1Char('9') || text[i].isDigit()) fitted += text[i];
  }
  return fitted;
}

}  // namespace

TOvcController::TOvcController(QObject* owner) : QObject(owner) {}

TOvcPictureField::TOvcPictureField(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textEdited, this, [this] {
    if (OnChange) OnChange(this);
  });
}

void TOvcPictureField::SetPictureMask(const QString& mask) {
  mask_ = mask;
  // Text already in the field is refitted, since it was entered under the previous mask.
  setText(FitToMask(text(), mask));
  setMaxLength(static_cast<int>(mask.size()));
  setValidator(new TPictureValidator(mask, this));
}

void TOvcPictureField::SetAsString(const QString& value) { setText(FitToMask(value, mask_)); }

int32_t TOvcPictureField::AsInteger() const {
  bool ok = false;
  const int32_t value = text().trimmed().toInt(&ok);
  // Empty text, text that is no number and numbers beyond 32 bits all read as 0.
  return ok ? value : 0;
}

void TOvcPictureField::SetAsInteger(int32_t value) { SetAsString(QString::number(value)); }

void TOvcPictureField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // QLineEdit places the caret after the focus event; act once it has.
  QTimer::singleShot(0, this, [this] {
    // AutoSelect wins when both options are set.
    if (AutoSelect) {
      selectAll();
    } else if (CaretToEnd) {
      end(false);
    }
  });
}

}  // namespace orpheus

namespace orpheus {

void TOvcPictureField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (dataType_ == TPictureDataType::pftLongInt) {
    bool hasLo = false, hasHi = false;
    // A bound that does not convert to a number is treated as absent.
    const int32_t lo = rangeLo_.toInt(&hasLo);
    const int32_t hi = rangeHi_.toInt(&hasHi);
    int32_t value = AsInteger();
    if (hasLo) value = std::max(value, lo);
    // Applied last, so the upper bound wins if the two contradict each other.
    if (hasHi) value = std::min(value, hi);
    // Empty text reads as 0, which may lie inside the range; the second test still fills it in, so
    // with 0..99 an empty field becomes "0" and with 1..99 "1".
    if (value != AsInteger() || (text().isEmpty() && (hasLo || hasHi))) {
      QApplication::beep();
      SetAsInteger(value);
    }
  }
  // Comes after the correction, so the handler finds the corrected value.
  if (OnExit) OnExit(this);
}

}  // namespace orpheus
