// The date, date-range and two-date-ranges dialogs: fixed layouts, the order check of each
// range, and the chosen dates handed back at 00:00:00.
#include "ui/dialogs/DateWindows.h"

#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomDateControl.h"

namespace {

// A fixed dialog with a title bar but no close, minimise or maximise button: OK and Cancel
// are the ways out.
void makeFixedDialog(QDialog* dialog, int width, int height) {
  // Qt::CustomizeWindowHint drops the default title-bar hints, so the close box is gone simply
  // because it is not named here. The flags are set while the dialog is still being built, as Qt
  // hides a visible window whose flags change.
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  dialog->setFixedSize(width, height);
  dialog->setWindowTitle(QString());
}

// The object name passed in repeats the member name the caller assigns the field to, so the two
// should be renamed together.
CustomDateControl* makeDateField(QWidget* parent, const char* name, int left, int top) {
  auto* field = new CustomDateControl(parent);
  field->setObjectName(QLatin1String(name));
  field->setGeometry(left, top, 140, 23);
  // OK refuses a date that does not exist, and says so.
  field->setKeepsImpossibleText(true);
  return field;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  // Plain text keeps QLabel from guessing that a caption containing angle brackets is rich text.
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(geometry);
  return label;
}

// Only the position is passed; the bar keeps its own size, so a caller's left and top must leave
// room for it.
OKCancelButtonsContainer* makeBar(QWidget* parent, int left, int top) {
  auto* bar = new OKCancelButtonsContainer(parent);
  bar->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  bar->move(left, top);
  return bar;
}

// An end before its start (equal passes) shows the message and puts the focus on the end.
// The dates are compared as they will be handed back, so a start typed 24-05-01 is 2024.
bool rangeRefused(CustomDateControl* start, CustomDateControl* end) {
  // True means refused, and the calling OK handler must then return without storing anything. A
  // start of 10 May with an end of 9 May is refused, while 10 May for both gives false and OK goes
  // on. Both callers confirm that the dates exist before they get here.
  if (end->SafeDateValue() >= start->SafeDateValue()) return false;
  Platform::msgBox(Strings::kEndDateCantBeBeforeStartDate());
  // The focus moves after the message call returns, so the user lands on the date to correct.
  end->SetFocus();
  return true;
}

}  // namespace

// ---- DateWindow ---------------------------------------------------------------------------

DateWindow::DateWindow(const QDateTime& date, QWidget* parent)
    : ButtonResultWindow(parent), SelectedStartDate(date) {
  // The field is 140 wide at left 60, so it ends at 200 and sits in the middle of the 261 pixels.
  // It stays unfilled here; Open puts the date in.
  makeFixedDialog(this, 261, 101);
  StartDate = makeDateField(this, "StartDate", 60, 13);
  OKCancelButtonsContainer1 = makeBar(this, 20, 59);
  setTabOrder(StartDate, OKCancelButtonsContainer1);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &DateWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &DateWindow::OKCancelButtonsContainer1_CancelAction);
}

// The date is read from the public member, not from the constructor's argument, so a value
// assigned to the member before Open runs is the one shown.
void DateWindow::Open() { StartDate->setDateValue(SelectedStartDate); }

void DateWindow::OKCancelButtonsContainer1_OKAction() {
  // A refused date returns before anything is written: the window stays open and SelectedStartDate
  // keeps the date it was given.
  if (!StartDate->ConfirmDateExists()) return;
  // 0 is the accepted result. It is set before close() because close() runs the window's closing
  // steps at once, and they must already see the outcome.
  ButtonResult = 0;
  SelectedStartDate = StartDate->SafeDateValue();
  close();
}

// ---- DateRangeWindow ----------------------------------------------------------------------

DateRangeWindow::DateRangeWindow(const QDateTime& start, const QDateTime& end, QWidget* parent)
    : ButtonResultWindow(parent), SelectedStartDate(start), SelectedEndDate(end) {
  // The row is symmetrical: the start field covers 20 to 160, the dash 167 to 175 and the end
  // field 179 to 319, which leaves 20 pixels on the right as on the left.
  makeFixedDialog(this, 339, 101);
  StartDate = makeDateField(this, "StartDate", 20, 14);
  DateSeparatorText =
      makeLabel(this, "DateSeparatorText", QStringLiteral("-"), QRect(167, 16, 8, 20));
  EndDate = makeDateField(this, "EndDate", 179, 14);
  OKCancelButtonsContainer1 = makeBar(this, 98, 59);
  setTabOrder(StartDate, EndDate);
  setTabOrder(EndDate, OKCancelButtonsContainer1);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &DateRangeWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &DateRangeWindow::OKCancelButtonsContainer1_CancelAction);
}

void DateRangeWindow::Open() {
  StartDate->setDateValue(SelectedStartDate);
  EndDate->setDateValue(SelectedEndDate);
}

void DateRangeWindow::OKCancelButtonsContainer1_OKAction() {
  // Existence is settled before order, so rangeRefused compares only dates that have passed this
  // check.
  if (!CustomDateControl::DatesExist({StartDate, EndDate})) return;
  if (rangeRefused(StartDate, EndDate)) return;
  ButtonResult = 0;
  // Both members are written only once both checks have passed, so a refused OK never leaves a new
  // start beside an old end.
  SelectedStartDate = StartDate->SafeDateValue();
  SelectedEndDate = EndDate->SafeDateValue();
  close();
}

// ---- TwoDateRangesWindow ------------------------------------------------------------------

TwoDateRangesWindow::TwoDateRangesWindow(const QDateTime& start, const QDateTime& end,
                                         const QDateTime& start2, const QDateTime& end2,
                                         QWidget* parent)
    : ButtonResultWindow(parent),
      SelectedStartDate(start),
      SelectedEndDate(end),
      SelectedStartDate2(start2),
      SelectedEndDate2(end2) {
  // The second row of fields and its dash lie 56 pixels below the first (38 to 94, 40 to 96), and
  // each dash sits 2 pixels below the top of its fields. A row that moves must take its dash
  // along.
  makeFixedDialog(this, 339, 185);
  Labels[3] = makeLabel(this, "Labels3", Strings::kDateRange(), QRect(20, 8, 191, 20));
  StartDate = makeDateField(this, "StartDate", 20, 38);
  Labels[0] = makeLabel(this, "Labels0", QStringLiteral("-"), QRect(167, 40, 8, 20));
  EndDate = makeDateField(this, "EndDate", 179, 38);
  Labels[2] = makeLabel(this, "Labels2", Strings::kDateRange(), QRect(20, 73, 191, 20));
  StartDate2 = makeDateField(this, "StartDate2", 20, 94);
  Labels[1] = makeLabel(this, "Labels1", QStringLiteral("-"), QRect(167, 96, 8, 20));
  EndDate2 = makeDateField(this, "EndDate2", 179, 94);
  OKCancelButtonsContainer1 = makeBar(this, 98, 143);
  setTabOrder(StartDate, EndDate);
  setTabOrder(EndDate, StartDate2);
  setTabOrder(StartDate2, EndDate2);
  setTabOrder(EndDate2, OKCancelButtonsContainer1);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &TwoDateRangesWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &TwoDateRangesWindow::OKCancelButtonsContainer1_CancelAction);
}

void TwoDateRangesWindow::Open() {
  StartDate->setDateValue(SelectedStartDate);
  EndDate->setDateValue(SelectedEndDate);
  StartDate2->setDateValue(SelectedStartDate2);
  EndDate2->setDateValue(SelectedEndDate2);
  // The number is appended to the text the constructor set, so both captions start out the same
  // and end in " 1:" and " 2:". This counts on Open running once per window, since another run
  // would append again.
  Labels[3]->setText(Labels[3]->text() + QStringLiteral(" 1:"));
  Labels[2]->setText(Labels[2]->text() + QStringLiteral(" 2:"));
}

void TwoDateRangesWindow::OKCancelButtonsContainer1_OKAction() {
  // All four dates must exist before either range is compared.
  if (!CustomDateControl::DatesExist({StartDate, EndDate, StartDate2, EndDate2})) return;
  // Only the first range that fails is reported.
  if (rangeRefused(StartDate, EndDate)) return;
  // Each range is checked only against itself: the two may overlap, and the second may lie before
  // the first.
  if (rangeRefused(StartDate2, EndDate2)) return;
  ButtonResult = 0;
  // Nothing is stored until both ranges have passed, so a fault in the second range also leaves
  // the first pair as it was given.
  SelectedStartDate = StartDate->SafeDateValue();
  SelectedEndDate = EndDate->SafeDateValue();
  SelectedStartDate2 = StartDate2->SafeDateValue();
  SelectedEndDate2 = EndDate2->SafeDateValue();
  close();
}
