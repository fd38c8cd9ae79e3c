/*
 * Takes a new student's names and number and writes them into the TStudentRecord handed in with
 * SetStudentRecord(), which must happen before the form is shown modally if the input is to be
 * kept. The constructor builds the controls, and FormOnCreate() then tags the buttons and empties
 * the fields. Save and Cancel share one handler that tells them apart by Tag. The internal number
 * is left alone; TStudentInfo::ChooseStudent() assigns it once the form has closed with
 * ssNewSaved.
 */
#include "course/cwStudnt.h"

#include "course/cwTables.h"
#include "media/SoundSys.h"

namespace {

constexpr int SaveTag = 301;
constexpr int CancelTag = 302;

vcl::TLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect bounds,
                       const QString& hint = {}) {
  auto* label = vcl::PlaceControl<vcl::TLabel>(parent, name, bounds, hint);
  // Auto-size goes off before the caption comes in, so the label keeps the bounds it was given.
  label->SetAutoSize(false);
  label->SetCaption(text);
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

vcl::TBitBtn* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                         QRect bounds) {
  auto* button = vcl::PlaceControl<vcl::TBitBtn>(parent, name, bounds, hint);
  button->SetCaption(caption);
  return button;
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
  Label1->SetWordWrap(true);

  // Made before the fields, since MakeField() hands it to them.
  OvcController1 = new orpheus::TOvcController(this);
  OvcController1->setObjectName("OvcController1");
  OvcController1->SetCommandTable("Default");

  const QString firstHint = "Your first name, 15 characters max";
  const QString lastHint = "Your last name, 25 characters max";
  const QString numberHint = "Numeric digits only, for classroom use (optional)";
  LblFirstName = MakeLabel(this, "LblFirstName", "First Name:", {40, 130, 150, 24}, firstHint);
  LblLastName = MakeLabel(this, "LblLastName", "Last Name:", {40, 180, 150, 24}, lastHint);
  LblStudentNum = MakeLabel(this, "LblStudentNum", "Student Number:", {40, 230, 150, 24}, numberHint);
  // One mask character per allowed character: the same constant limits the typing here and the cut
  // in ButtonOnClick().
  OvcPfFirstName = MakeField(this, "OvcPfFirstName", OvcController1, QString(FirstNameLength, 'x'),
                             firstHint, {200, 126, 200, 28});
  OvcPfLastName = MakeField(this, "OvcPfLastName", OvcController1, QString(LastNameLength, 'x'),
                            lastHint, {200, 176, 320, 28});
  // Nine digits give 999999999 at most, which fits a 32-bit integer with its limit of 2147483647.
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
  BitBtnSave->SetDefault(true);
  BitBtnCancel->SetCancel(true);
  for (vcl::TBitBtn* button : {BitBtnSave, BitBtnCancel}) {
    button->OnClick = [this](QObject* sender) { ButtonOnClick(sender); };
    button->OnMouseDown = [this](QObject*, vcl::TMouseButton, int, int) { ButtonOnMouseDown(); };
  }
  // The number field has AutoSelect from the start; the names get it on their first change.
  for (orpheus::TOvcPictureField* field : {OvcPfFirstName, OvcPfLastName}) {
    field->OnChange = [this](orpheus::TOvcPictureField* changed) { StringFieldChanged(changed); };
  }
  FormOnCreate();
}

void TNewStudentForm::FormOnCreate() {
  Scaled = false;
  SetBounds(Left(), Top(), 583, 425);
  BitBtnSave->Tag = SaveTag;
  BitBtnCancel->Tag = CancelTag;
  OvcPfFirstName->SetAsString("");
  OvcPfLastName->SetAsString("");
  // The built-in student has the number 0 as well; left untouched, it is what gets saved.
  OvcPfStudentNum->SetAsInteger(0);
}

// Without a record the form just closes. State tells the caller which way it went, and on anything
// but SaveTag the names and number in the record stay as they were.
void TNewStudentForm::ButtonOnClick(QObject* sender) {
  if (record_) {
    if (static_cast<vcl::TControl*>(sender)->Tag == SaveTag) {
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

// Runs once per field: the first change turns on AutoSelect and CaretToEnd, and the handler then
// unhooks itself. Each name field has its own hook, so typing a first name leaves the last name's
// in place.
void TNewStudentForm::StringFieldChanged(orpheus::TOvcPictureField* field) {
  field->AutoSelect = true;
  field->CaretToEnd = true;
  field->OnChange = nullptr;
}

void TNewStudentForm::ButtonOnMouseDown() {
  if (SoundSystem) SoundSystem->PlayClick();
}
