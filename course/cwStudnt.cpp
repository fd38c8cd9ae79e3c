#include "course/cwStudnt.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "course/cwTables.h"
#include "media/SoundSys.h"

namespace {

constexpr int SaveTag = 301;
constexpr int CancelTag = 302;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect bounds) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(bounds);
  return label;
}

orpheus::TOvcPictureField* MakeField(QWidget* parent, const char* name,
                                     orpheus::TOvcController* controller, const QString& mask,
                                     const QString& hint, QRect bounds) {
  auto* field = vcl::PlaceControl<orpheus::TOvcPictureField>(parent, name, bounds, hint);
  field->SetController(controller);
  field->SetPictureMask(mask);
  return field;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint, QRect bounds) {
  return vcl::PlaceControl<QPushButton>(parent, name, bounds, hint, caption);
}

}  // namespace

TNewStudentForm::TNewStudentForm(QWidget* owner) : TForm(owner) {
  setObjectName("NewStudentForm");
  SetCaption("New Student Info");
  SetBorderStyle(vcl::bsDialog);
  SetBorderIcons(vcl::biSystemMenu);
  SetPosition(vcl::poScreenCenter);

  Label1 = MakeLabel(this, "Label1",
                     "The information below will be used to help keep track of your progress.  "
                     "The Student Number is optional but is useful in classrooms where more than "
                     "one person uses this program.",
                     {24, 16, 535, 90});
  Label1->setWordWrap(true);

  OvcController1 = new orpheus::TOvcController(this);
  OvcController1->setObjectName("OvcController1");
  OvcController1->SetCommandTable("Default");

  const QString firstHint = "Your first name, 15 characters max";
  const QString lastHint = "Your last name, 25 characters max";
  const QString numberHint = "Numeric digits only, for classroom use (optional)";
  LblFirstName = MakeLabel(this, "LblFirstName", "First Name:", {40, 130, 150, 24});
  LblLastName = MakeLabel(this, "LblLastName", "Last Name:", {40, 180, 150, 24});
  LblStudentNum = MakeLabel(this, "LblStudentNum", "Student Number:", {40, 230, 150, 24});
  LblFirstName->setToolTip(firstHint);
  LblLastName->setToolTip(lastHint);
  LblStudentNum->setToolTip(numberHint);
  OvcPfFirstName = MakeField(this, "OvcPfFirstName", OvcController1, QString(FirstNameLength, 'x'),
                             firstHint, {200, 126, 200, 28});
  OvcPfLastName = MakeField(this, "OvcPfLastName", OvcController1, QString(LastNameLength, 'x'),
                            lastHint, {200, 176, 320, 28});
  OvcPfStudentNum = MakeField(this, "OvcPfStudentNum", OvcController1, "999999999", numberHint,
                              {200, 226, 130, 28});
  OvcPfStudentNum->SetDataType(orpheus::TPictureDataType::pftLongInt);
  // Typing replaces the 0 it starts with, so all nine digits fit.
  OvcPfStudentNum->AutoSelect = true;

  BitBtnSave = MakeButton(this, "BitBtnSave", "Save",
                          "Click here to save your information for future use", {120, 320, 140, 40});
  BitBtnCancel = MakeButton(this, "BitBtnCancel", "Cancel",
                            "Click here to leave the student information as \"unknown\"",
                            {320, 320, 140, 40});
  SetDefaultButton(BitBtnSave);
  SetCancelButton(BitBtnCancel);
  for (QPushButton* button : {BitBtnSave, BitBtnCancel}) {
    connect(button, &QPushButton::clicked, this, [this, button] { ButtonOnClick(button); });
    button->installEventFilter(this);
  }
  for (orpheus::TOvcPictureField* field : {OvcPfFirstName, OvcPfLastName}) {
    field->OnChange = [this](orpheus::TOvcPictureField* changed) { StringFieldChanged(changed); };
  }
  FormOnCreate();
}

void TNewStudentForm::FormOnCreate() {
  Scaled = false;
  SetBounds(Left(), Top(), 583, 425);
  BitBtnSave->setProperty("Tag", SaveTag);
  BitBtnCancel->setProperty("Tag", CancelTag);
  OvcPfFirstName->SetAsString("");
  OvcPfLastName->SetAsString("");
  OvcPfStudentNum->SetAsInteger(0);
}

void TNewStudentForm::ButtonOnClick(QPushButton* sender) {
  if (record_) {
    if (sender->property("Tag").toInt() == SaveTag) {
      record_->FirstName = FirstChars(OvcPfFirstName->AsString().toStdString(), FirstNameLength);
      record_->LastName = FirstChars(OvcPfLastName->AsString().toStdString(), LastNameLength);
      record_->StudentNumber = OvcPfStudentNum->AsInteger();
      record_->State = ssNewSaved;
    } else {
      record_->State = ssCancelled;
    }
  }
  close();
}

void TNewStudentForm::StringFieldChanged(orpheus::TOvcPictureField* field) {
  field->AutoSelect = true;
  field->CaretToEnd = true;
  field->OnChange = nullptr;
}

void TNewStudentForm::ButtonOnMouseDown() {
  if (SoundSystem) SoundSystem->PlayClick();
}

bool TNewStudentForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) ButtonOnMouseDown();
  return TForm::eventFilter(watched, event);
}
