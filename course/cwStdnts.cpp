/*
 * Shows the Students table as a pick list and reports the outcome through the TStudentRecord
 * handed in with SetStudentRecord(). The grid does not read the table directly: its model copies
 * the rows as text with their record numbers, and a sort button switches the table's order, has
 * the copy made afresh and finds the old record again by its number. Select Current goes back to
 * the table by record number to fill the student record. The constructor already reads the table,
 * so StudentsTable has to be open before the form is made.
 */
#include "course/cwStdnts.h"

#include <QAbstractTableModel>
#include <QPainter>
#include <QPixmap>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <vector>

#include "course/cwTables.h"
#include "media/SoundSys.h"
#include "platform/xbase/Apollo.h"
#include "platform/xbase/DBTables.h"

// The data-aware grid's rows: the records of a table in its current order, every field
// as the table gives its text, read again whenever the order changes. Each row keeps
// its record's number, so that a chosen row is read through the table's fields.
class TFormPickStudent::TStudentsGridModel : public QAbstractTableModel {
 public:
  TStudentsGridModel(TTableTriple& table, QObject* parent)
      : QAbstractTableModel(parent), table_(table) {}

  // The reset makes an attached view drop its selection and current index, so a caller with a view
  // has to select a row again, as ClkSortOrder() does. It also leaves the table's cursor behind
  // the last row read.
  void Reload() {
    beginResetModel();
    rows_.clear();
    recNos_.clear();
    xbase::TTable& table = *table_.Table;
    xbase::TApollo& apollo = *table_.Apollo;
    apollo.GoTop();
    const int32_t count = apollo.Count();
    for (int32_t row = 0; row < count && !apollo.Eof(); ++row) {
      std::vector<QString> values;
      for (int field = 0; field < table.FieldCount(); ++field) {
        values.push_back(QString::fromStdString(table.Fields(field).AsString()));
      }
      rows_.push_back(std::move(values));
      // The number has to be taken before Skip() moves on. Both vectors grow together, so one
      // index means the same record in rows_ and recNos_.
      recNos_.push_back(apollo.RecNo());
      apollo.Skip(1);
    }
    endResetModel();
  }

  // 0 for a row that is not there.
  std::uint32_t RecNoAt(int row) const {
    // A view without a current row gives -1 from currentIndex().row(), which ends up as 0 here
    // too.
    return row >= 0 && row < static_cast<int>(recNos_.size()) ? recNos_[static_cast<size_t>(row)] : 0;
  }
  // -1 when the record is not listed.
  int RowOf(std::uint32_t recNo) const {
    const auto found = std::find(recNos_.begin(), recNos_.end(), recNo);
    return found == recNos_.end() ? -1 : static_cast<int>(found - recNos_.begin());
  }

  // headerData() reads the labels live from the fields, so announcing the change is enough to have
  // new titles drawn.
  void RefreshTitles() { emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); }

  // The row indicator's arrow moves with the current row.
  void SetCurrentRow(int row) {
    // Both rows need repainting, the old one to lose the arrow and the new one to gain it. Going
    // from -1 to 0 announces row 0 alone, as the range test drops the -1.
    const int before = currentRow_;
    currentRow_ = row;
    for (int changed : {before, row})
      if (changed >= 0 && changed < rowCount()) emit headerDataChanged(Qt::Vertical, changed, changed);
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : table_.Table->FieldCount();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return rows_[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Vertical && role == Qt::DecorationRole && section == currentRow_) return Indicator();
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return QString();
    return QString::fromStdString(table_.Table->Fields(section).DisplayLabel());
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

 private:
  TTableTriple& table_;
  std::vector<std::vector<QString>> rows_;
  std::vector<std::uint32_t> recNos_;
  int currentRow_ = -1;

  // A small black arrow pointing at the row.
  static QPixmap Indicator() {
    // A new pixmap's content is undefined, hence the transparent fill. The points (0,0), (4,4) and
    // (0,8) put the tip at the right, halfway down the 9 pixel rows.
    QPixmap arrow(5, 9);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({{0, 0}, {4, 4}, {0, 8}}));
    return arrow;
  }
};


namespace {

// PickOnCreate() puts these into the buttons' Tag, and ClkSortOrder() turns them into table orders
// 1, 2 and 3.
constexpr int SortFirstLastTag = 401;
constexpr int SortLastFirstTag = 402;
constexpr int SortStudentNumTag = 403;
// The grid's row indicator column, as wide as the class library's.
constexpr int IndicatorWidth = 11;

// The class library's button of the kind, with its caption and hint.
template <class Button>
Button* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint, QRect bounds) {
  auto* button = vcl::PlaceControl<Button>(parent, name, bounds, hint);
  button->SetCaption(caption);
  return button;
}

// Cuts blanks at the end only: "Ann  " has its last other character at 2, so 3 characters stay.
// For text of blanks alone the search gives npos, and npos + 1 wraps to 0, which yields an empty
// string.
std::string Trimmed(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

}  // namespace

TFormPickStudent::TFormPickStudent(QWidget* owner) : TForm(owner) {
  setObjectName("FormPickStudent");
  SetCaption("Choose Your Name");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);

  Label1 = vcl::PlaceControl<vcl::TLabel>(this, "Label1", {16, 10, 494, 50}, {});
  Label1->SetAutoSize(false);
  Label1->SetWordWrap(true);
  Label1->SetCaption(
      "Please choose your entry from the list below .   Select by highlighting or clicking on "
      "your entry, then \"Select Current\"");

  GroupBoxSortOrder = vcl::PlaceControl<vcl::TGroupBox>(this, "GroupBoxSortOrder", {16, 64, 494, 60}, {});
  GroupBoxSortOrder->SetCaption("Sort Order:");
  SpdBtnSortFirstLast = MakeButton<vcl::TSpeedButton>(GroupBoxSortOrder, "SpdBtnSortFirstLast", "First-Last",
                                                      "Show the names in First-Last name order", {12, 22, 140, 28});
  SpdBtnSortLastFirst = MakeButton<vcl::TSpeedButton>(GroupBoxSortOrder, "SpdBtnSortLastFirst", "Last-First",
                                                      "Show the list in Last-First name order", {176, 22, 140, 28});
  SpdBtnSortStudentNum = MakeButton<vcl::TSpeedButton>(GroupBoxSortOrder, "SpdBtnSortStudentNum", "Student Number",
                                                       "Show the list in Student Number order", {340, 22, 140, 28});
  const auto onMouseDown = [this](QObject*, vcl::TMouseButton, int, int) { ButtonOnMouseDown(); };
  for (vcl::TSpeedButton* button : {SpdBtnSortFirstLast, SpdBtnSortLastFirst, SpdBtnSortStudentNum}) {
    button->SetGroupIndex(1);
    button->OnClick = [this](QObject* sender) { ClkSortOrder(sender); };
    button->OnMouseDown = onMouseDown;
  }
  // Agrees with the SetOrder(1) in PickOnCreate().
  SpdBtnSortFirstLast->SetDown(true);

  DBGrid1 = new QTableView(this);
  DBGrid1->setObjectName("DBGrid1");
  DBGrid1->setGeometry(16, 134, 494, 260);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->verticalHeader()->setVisible(true);
  DBGrid1->verticalHeader()->setFixedWidth(IndicatorWidth);
  DBGrid1->horizontalHeader()->setVisible(true);
  connect(DBGrid1, &QTableView::doubleClicked, this, [this] { ClkSelectCurrent(); });

  BtnSelectCurrent = MakeButton<vcl::TButton>(this, "BtnSelectCurrent", "Select Current",
                                              "Selects the currently highlighted information", {16, 410, 150, 40});
  BtnAddNew = MakeButton<vcl::TButton>(this, "BtnAddNew", "Add New Student", "Add new student information",
                                       {188, 410, 150, 40});
  BtnCancel = MakeButton<vcl::TButton>(this, "BtnCancel", "Cancel",
                                       "Click here to use the \"unknown\" student records", {360, 410, 150, 40});
  BtnSelectCurrent->SetDefault(true);
  BtnCancel->SetCancel(true);
  BtnSelectCurrent->OnClick = [this](QObject*) { ClkSelectCurrent(); };
  BtnAddNew->OnClick = [this](QObject*) { ClkAddNew(); };
  BtnCancel->OnClick = [this](QObject*) { ClkCancel(); };
  for (vcl::TButton* button : {BtnSelectCurrent, BtnAddNew, BtnCancel}) button->OnMouseDown = onMouseDown;

  PickOnCreate();
}

TFormPickStudent::~TFormPickStudent() { PickOnDestroy(); }

void TFormPickStudent::PickOnCreate() {
  Scaled = false;
  SetBounds(Left(), Top(), 526, 475);
  SpdBtnSortFirstLast->Tag = SortFirstLastTag;
  SpdBtnSortLastFirst->Tag = SortLastFirstTag;
  SpdBtnSortStudentNum->Tag = SortStudentNumTag;
  // The order has to be set before Reload() copies the rows; TStudentInfo leaves the table in
  // order 4 after looking for the highest number.
  StudentsTable.Apollo->SetOrder(1);
  gridModel_ = new TStudentsGridModel(StudentsTable, this);
  gridModel_->Reload();
  DBGrid1->setModel(gridModel_);
  DBGrid1->selectRow(0);
  // setModel() gives the view a new selection model, so the connection cannot be made earlier. The
  // selection of row 0 went by before it, which is why the arrow is then placed by hand.
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, gridModel_,
          [this](const QModelIndex& current) { gridModel_->SetCurrentRow(current.row()); });
  gridModel_->SetCurrentRow(DBGrid1->currentIndex().row());
}

void TFormPickStudent::PickOnDestroy() { record_ = nullptr; }

void TFormPickStudent::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  FormOnActivate();
}

// Column numbers equal field numbers, so a field's visibility goes straight to the column of the
// same index. I_INTERNAL is hidden here but can still be read through FieldByName() in
// ClkSelectCurrent().
void TFormPickStudent::FormOnActivate() {
  xbase::TTable& table = *StudentsTable.Table;
  for (int i = 0; i < table.FieldCount(); ++i) {
    xbase::TField& field = table.Fields(i);
    const std::string& name = field.FieldName();
    if (name == "C_FRSTNAME") {
      field.SetDisplayLabel("First Name");
    } else if (name == "C_LASTNAME") {
      field.SetDisplayLabel("Last Name");
    } else if (name == "I_STDNTNUM") {
      field.SetDisplayLabel("Student #");
    } else {
      field.SetVisible(false);
    }
    DBGrid1->setColumnHidden(i, !field.Visible());
  }
  gridModel_->RefreshTitles();
  DBGrid1->setFocus();
}

void TFormPickStudent::ClkSortOrder(QObject* sender) {
  // As in a grid on the table, the current student stays current in the new order.
  const std::uint32_t current = gridModel_->RecNoAt(DBGrid1->currentIndex().row());
  switch (static_cast<vcl::TControl*>(sender)->Tag) {
    case SortFirstLastTag: StudentsTable.Apollo->SetOrder(1); break;
    case SortLastFirstTag: StudentsTable.Apollo->SetOrder(2); break;
    case SortStudentNumTag: StudentsTable.Apollo->SetOrder(3); break;
    default: return;
  }
  gridModel_->Reload();
  // A record in row 2 of the old order may be in row 5 of the new one, and row 5 is then selected.
  // If it is not found, RowOf() gives -1 and max() turns that into the first row.
  DBGrid1->selectRow(std::max(gridModel_->RowOf(current), 0));
}

void TFormPickStudent::ClkSelectCurrent() {
  const std::uint32_t recNo = gridModel_->RecNoAt(DBGrid1->currentIndex().row());
  if (record_) {
    if (recNo != 0) {
      xbase::TTable& table = *StudentsTable.Table;
      // Reload() left the cursor past the rows, so the table is moved to the chosen record before
      // its fields are read.
      table.SetRecNo(recNo);
      // Character fields come padded with blanks to the field width, so they are trimmed before
      // the cut to length.
      record_->FirstName = FirstChars(Trimmed(table.FieldByName("C_FRSTNAME").AsString()), FirstNameLength);
      record_->LastName = FirstChars(Trimmed(table.FieldByName("C_LASTNAME").AsString()), LastNameLength);
      record_->StudentNumber = table.FieldByName("I_STDNTNUM").AsInteger();
      record_->InternalNumber = table.FieldByName("I_INTERNAL").AsInteger();
    }
    record_->State = ssChosenFromList;
  }
  close();
}

void TFormPickStudent::ClkAddNew() {
  if (record_) record_->State = ssAddNew;
  close();
}

void TFormPickStudent::ClkCancel() {
  // ChooseStudent() replaces the whole record with BuiltInStudent() on this state.
  if (record_) record_->State = ssCancelled;
  close();
}

void TFormPickStudent::ButtonOnMouseDown() {
  if (SoundSystem) SoundSystem->PlayClick();
}
