#pragma once
// Masked entry fields: a one-line edit whose picture mask allows, position by
// position, any character ('x') or a digit ('9'); the text is at most as long as the
// mask. A field holds a string or a 32-bit integer. Fields share a controller that
// names the command table their keys follow. A number field may have a range: leaving
// it with a number outside puts the nearest end of the range in, with a beep.
#include <QLineEdit>
#include <QString>
#include <cstdint>
#include <functional>

namespace orpheus {

class TOvcController : public QObject {
  Q_OBJECT
 public:
  explicit TOvcController(QObject* owner = nullptr);

  QString CommandTable() const { return commandTable_; }
  void SetCommandTable(const QString& name) { commandTable_ = name; }

 private:
  QString commandTable_ = QStringLiteral("Default");
};

enum class TPictureDataType { pftString, pftLongInt };

class TOvcPictureField : public QLineEdit {
  Q_OBJECT
 public:
  explicit TOvcPictureField(QWidget* parent = nullptr);

  void SetController(TOvcController* controller) { controller_ = controller; }
  TOvcController* Controller() const { return controller_; }

  void SetDataType(TPictureDataType type) { dataType_ = type; }
  TPictureDataType DataType() const { return dataType_; }

  // The mask also sets the longest text; text that no longer fits it is cut.
  void SetPictureMask(const QString& mask);
  QString PictureMask() const { return mask_; }

  QString AsString() const { return text(); }
  void SetAsString(const QString& value);
  // The number the field holds; 0 when it holds none.
  int32_t AsInteger() const;
  void SetAsInteger(int32_t value);

  // The range's ends as texts, as the field's properties hold them; empty: no limit.
  QString RangeLo() const { return rangeLo_; }
  void SetRangeLo(const QString& value) { rangeLo_ = value; }
  QString RangeHi() const { return rangeHi_; }
  void SetRangeHi(const QString& value) { rangeHi_ = value; }

  // AutoSelect: the whole text is selected when the field gains the focus.
  // CaretToEnd: otherwise the caret goes to the end of the text then.
  bool AutoSelect = false;
  bool CaretToEnd = false;

  // Called after every change of the text made by the user.
  std::function<void(TOvcPictureField*)> OnChange;
  // Called when the focus leaves the field, after the range was applied.
  std::function<void(TOvcPictureField*)> OnExit;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TOvcController* controller_ = nullptr;
  TPictureDataType dataType_ = TPictureDataType::pftString;
  QString mask_;
  QString rangeLo_;
  QString rangeHi_;
};

}  // namespace orpheus
