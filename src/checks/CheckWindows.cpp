/*
 * Runs the dialogs of check printing: one gathers the settings and starts the run, one picks
 * single checks out of the queue, and one asks afterwards which checks came out well. Control goes
 * from the settings to the print run and, for the checks it drew, on to the verification, which
 * puts the rejected ones back in the queue. The file is the shared state: the dialogs pass ids
 * along and read the transactions afresh. Settings are loaded from the preferences on opening and
 * stored on closing, so a run in between reads the controls.
 */
#include "checks/CheckWindows.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>
#include <limits>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "checks/CheckCalibration.h"
#include "checks/CheckCalibrationWindow.h"
#include "checks/CheckPrinting.h"
#include "checks/CheckQueue.h"
#include "checks/PrintCheckRoom.h"
#include "core/strings/Strings.h"
#include "core/text/ValueText.h"
#include "data/AccountOrder.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "data/CheckNumbering.h"
#include "data/FileNotice.h"
#include "data/preferences/Preferences.h"
#include "platform/prompts/Prompts.h"
#include "ui/AmountFormat.h"
#include "ui/ButtonKeys.h"
#include "ui/Choosers.h"
#include "ui/DateTexts.h"
#include "ui/FieldRoom.h"
#include "ui/FigureWidths.h"
#include "ui/FormTextSize.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/PushButtonDots.h"
#include "ui/controls/SafePopupMenu.h"

namespace Checks {

// Must run before the first row is added, since it sets the number of columns. Sorting by a
// heading is switched off, so the rows stay in the order they were added, and column 0 carries the
// tick boxes that the other methods read and set.
void CheckList::SetUp(const QStringList& headings) {
  ColumnCount(int(headings.size()));
  for (int c = 0; c < headings.size(); ++c) {
    HeaderType(c, HeaderNotSortable);
    Heading(c, headings[c]);
  }
  ColumnType(0, TypeCheckBox);
}

// Called after the rows are filled, because the widths follow the texts. The columns go to the
// fitting in two groups: with four columns and the payee in column 2, the first group is 0, 1 and
// 3 and the second is 2 alone.
void CheckList::FitColumns(int payeeColumn) {
  QList<int> figures;
  for (int c = 0; c < ColumnCount(); ++c)
    if (c != payeeColumn) figures << c;
  // Builds one star for each column, such as "*,*,*,*" for four, as the even start the fitting
  // works from.
  ColumnWidths(QStringList(ColumnCount(), QStringLiteral("*")).join(QLatin1Char(',')));
  UI::KeepTextsWhole(*this, {figures, {payeeColumn}});
}

void CheckList::TickAll(bool on) {
  for (int r = 0; r < RowCount(); ++r) CellCheck(r, 0, on);
}

bool CheckList::Event_KeyDown(const QString& key) {
  // Space flips the tick of the selected row and is reported as handled; without a selected row it
  // goes to the base class like any other key.
  if (key == QLatin1String(" ") && ListIndex() >= 0) {
    CellCheck(ListIndex(), 0, !CellCheck(ListIndex(), 0));
    return true;
  }
  return CustomListBox::Event_KeyDown(key);
}

namespace {

// Requires an open file. Code that may run after the file was closed, such as the end of
// Print_Action, tests app().MainDatabase itself instead of calling this.
Data::CWDatabase& mainDb() { return *app().MainDatabase; }

QString amountText(Platform::RecordSet& rs) {
  return UI::FormatAmount(
      Platform::Currency::fromDouble(rs.Field(QStringLiteral("Withdrawal")).DoubleValue()), false,
      -1);
}

// An id of 0 or below stands for no payee and gives an empty cell without a lookup.
QString payeeText(Platform::RecordSet& rs) {
  const qint64 payee = rs.Field(QStringLiteral("PayeeID")).IntegerValue();
  return payee > 0 ? mainDb().GetPayeeName(payee) : QString();
}

bool isEscape(QKeyEvent* event) { return event->key() == Qt::Key_Escape; }

// A check drawn upright or lying on its side, for the orientation buttons.
QIcon checkIcon(bool landscape) {
  // Drawn at twice the 24 by 24 size the buttons show it in. The paper is centred either way:
  // lying, it spans 4 to 44 across and 12 to 36 down, and upright the two ranges change places.
  QPixmap picture(48, 48);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF paper = landscape ? QRectF(4, 12, 40, 24) : QRectF(12, 4, 24, 40);
  p.setPen(QPen(QColor(0x55, 0x77, 0x99), 2));
  p.setBrush(QColor(0xE8, 0xF0, 0xF8));
  p.drawRect(paper);
  p.setPen(QPen(QColor(0x55, 0x77, 0x99), 2));
  if (landscape) {
    p.drawLine(QPointF(9, 20), QPointF(30, 20));
    p.drawLine(QPointF(9, 28), QPointF(39, 28));
  } else {
    p.drawLine(QPointF(20, 9), QPointF(20, 30));
    p.drawLine(QPointF(28, 9), QPointF(28, 39));
  }
  return QIcon(picture);
}

// Makes a child control at a fixed place of the design. The constructor is chosen at compile time,
// so a control that takes only a parent and one that wants its text first can be made by the same
// call; the parent owns the result.
template <typename T>
T* place(QWidget* parent, int left, int top, int width, int height) {
  T* w = nullptr;
  if constexpr (std::is_constructible_v<T, QWidget*>)
    w = new T(parent);
  else
    w = new T(QString(), parent);  // the decorated labels and buttons take their text first
  w->setGeometry(left, top, width, height);
  return w;
}

// The label ends at 195 and the controls beside it start at 203, so right-aligned captions of any
// length keep the same gap of 8.
ColonLabel* rightLabel(QWidget* parent, int top, const QString& text) {
  auto* label = place<ColonLabel>(parent, 0, top, 195, 20);
  label->setText(text);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// The font chooser: a family name longer than its room is drawn with "…" at its end and
// shown whole in its tooltip and its list, never cut off at the edge.
class FontChooser : public SafePopupMenu {
 public:
  explicit FontChooser(QWidget* parent) : SafePopupMenu(parent) {
    // Follows the current row, so the tooltip holds the whole name even when the closed chooser
    // shows it shortened.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { setToolTip(currentText()); });
  }
  // The text the closed chooser draws.
  QString shownText() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style is asked for the text field, which leaves out the arrow and the border; a width
    // taken from the whole control would let the name run under the arrow.
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, field.width() - 2);
  }

 protected:
  // Paints the frame and the arrow as the style has them, then swaps the shortened name into the
  // option before the label is drawn. The current row and its text stay untouched, so
  // currentText() still gives the full family name for printing and storing.
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  }
  void showPopup() override {
    // The list is as wide as its longest name.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) +
                            view()->verticalScrollBar()->sizeHint().width() + 8);
    SafePopupMenu::showPopup();
  }
};

// The first row is chosen at once, so a chooser with rows has a value even before Open puts the
// stored preference in.
SafePopupMenu* popup(QWidget* parent, int top, const QStringList& rows) {
  auto* menu = place<SafePopupMenu>(parent, 203, top, 100, 20);
  for (const QString& row : rows) menu->AddRow(row);
  if (!rows.isEmpty()) menu->setCurrentIndex(0);
  return menu;
}

// A text that is not among the rows leaves the chooser with no row chosen: the lookup then answers
// a negative row, as the font search in Open relies on.
void chooseRowByText(QComboBox* popup, const QString& text) {
  popup->setCurrentIndex(int(UI::GetPopupRowFromText(popup, text)));
}

}  // namespace

// ---- Select Checks --------------------------------------------------------------------------

SelectChecksWindow::SelectChecksWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("SelectChecksWindow"));
  setWindowTitle(Strings::kPrintCheck());
  setFixedSize(505, 411);
  // The two containers are the same control in different roles: the lower one holds OK and Cancel,
  // the upper one is relabelled All and Clear in Open and only sets ticks, without closing the
  // window.
  OKCancelButtonsContainer1 = place<OKCancelButtonsContainer>(this, 264, 369, 221, 32);
  OKCancelButtonsContainer2 = place<OKCancelButtonsContainer>(this, 264, 6, 221, 32);
  List = place<CheckList>(this, 20, 50, 465, 307);
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  setTabOrder(OKCancelButtonsContainer1, OKCancelButtonsContainer2);
  setTabOrder(OKCancelButtonsContainer2, List);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this, [this] {
    // The list is rebuilt from the ticks, so checks unticked since the last choice drop out. The
    // result 0 is what tells SelectButton_Action to take the list over; Cancel closes without
    // setting it.
    TransactionIds.clear();
    for (int r = 0; r < List->RowCount(); ++r)
      if (List->CellCheck(r, 0)) TransactionIds.append(List->IdOf(r));
    ButtonResult = 0;
    close();
  });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { close(); });
  connect(OKCancelButtonsContainer2, &OKCancelButtonsContainer::OKAction, this,
          [this] { List->TickAll(true); });
  connect(OKCancelButtonsContainer2, &OKCancelButtonsContainer::CancelAction, this,
          [this] { List->TickAll(false); });
}

void SelectChecksWindow::Open() {
  OKCancelButtonsContainer2->OKButton()->setText(UI::SmartTitleCase(Strings::kAll()));
  OKCancelButtonsContainer2->CancelButton()->setText(UI::SmartTitleCase(Strings::kClear()));
  // The upper container's OK button must not be the default, or Return would tick all the checks
  // instead of confirming the choice.
  OKCancelButtonsContainer2->OKButton()->setDefault(false);
  OKCancelButtonsContainer2->OKButton()->setAutoDefault(false);
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  List->setFocus();
}

void SelectChecksWindow::keyPressEvent(QKeyEvent* event) {
  // Escape is Cancel: the choice is left as it was.
  if (isEscape(event) && event->modifiers() == Qt::NoModifier) {
    event->accept();
    // The button is clicked instead of closing directly, so the key takes the same path as the
    // mouse.
    OKCancelButtonsContainer1->CancelButton()->click();
    return;
  }
  ButtonResultWindow::keyPressEvent(event);
}

// Lists the account's queued checks and ticks those chosen before. An earlier choice that has left
// the queue gets no row, so it cannot come back through OK.
void SelectChecksWindow::Populate(qint64 accountId, const QList<qint64>& ticked) {
  List->SetUp({QStringLiteral(" "), UI::SmartTitleCase(Strings::kDate()),
               UI::SmartTitleCase(Strings::kPayee()), UI::SmartTitleCase(Strings::kAmount())});
  for (const qint64 id : QueuedCheckIds(mainDb(), accountId)) {
    auto rs =
        mainDb().SQLSelectSafe(QStringLiteral("SELECT * FROM Transactions WHERE ID = ?"), {id});
    // A row that went away between the two queries is passed over.
    if (!rs || rs->AfterLastRow()) continue;
    List->AddRow(QString());
    const int row = List->RowCount() - 1;
    List->Cell(row, 1, UI::SafeShortDate(rs->Field(QStringLiteral("TransactionDate")).DateValue()));
    List->Cell(row, 2, payeeText(*rs));
    List->Cell(row, 3, amountText(*rs));
    // The cells hold only display texts, so the transaction id goes along with the row for the OK
    // action.
    List->RowTag(row, id);
    List->CellCheck(row, 0, ticked.contains(id));
  }
  List->FitColumns(2);
}

// ---- Verify Checks --------------------------------------------------------------------------

VerifyChecksWindow::VerifyChecksWindow(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setObjectName(QStringLiteral("VerifyChecksWindow"));
  setWindowTitle(Strings::kVerifyChecks());
  setFixedSize(505, 411);
  // Movable and modal, without a close box: the answer is given with OK or Cancel.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  SelectWhichChecksPrintedLabel = place<ColonLabel>(this, 20, 14, 465, 50);
  SelectWhichChecksPrintedLabel->setText(Strings::kSelectWhichChecksPrinted());
  SelectWhichChecksPrintedLabel->setWordWrap(true);
  List = place<CheckList>(this, 20, 76, 465, 229);
  NoteLabel1 = place<NoteLabel>(this, 20, 317, 465, 40);
  NoteLabel1->setText(Strings::kIfThisWasATestPrint());
  NoteLabel1->setWordWrap(true);
  OKCancelButtonsContainer1 = place<OKCancelButtonsContainer>(this, 264, 359, 221, 32);
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  setTabOrder(OKCancelButtonsContainer1, List);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          [this] { requeueAndClose(false); });
  // Cancel takes all the checks back, whatever is ticked, while OK takes back only the unticked
  // ones.
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { requeueAndClose(true); });
}

// Must run after the print run: the numbers shown are read back from the file, so a check whose
// number could not be written appears with what its row really holds.
void VerifyChecksWindow::Populate(const QList<qint64>& ids) {
  List->SetUp({QStringLiteral(" "), QStringLiteral("#"), UI::SmartTitleCase(Strings::kDate()),
               UI::SmartTitleCase(Strings::kPayee()), UI::SmartTitleCase(Strings::kAmount())});
  for (const qint64 id : ids) {
    auto rs =
        mainDb().SQLSelectSafe(QStringLiteral("SELECT * FROM Transactions WHERE ID = ?"), {id});
    if (!rs || rs->AfterLastRow()) continue;
    List->AddRow(QString());
    const int row = List->RowCount() - 1;
    List->Cell(row, 1, rs->Field(QStringLiteral("Number")).StringValue());
    List->Cell(row, 2, UI::SafeShortDate(rs->Field(QStringLiteral("TransactionDate")).DateValue()));
    List->Cell(row, 3, payeeText(*rs));
    List->Cell(row, 4, amountText(*rs));
    List->RowTag(row, id);
    // Each check starts as printed well, so an unchanged list confirmed with OK requeues nothing.
    List->CellCheck(row, 0, true);
  }
  List->FitColumns(3);
}

// Ticked checks keep their numbers and the others get the marker back; with `all` set, every row
// does. The counts are set only after the write succeeded, since Print_Action reports them to the
// user.
void VerifyChecksWindow::requeueAndClose(bool all) {
  QList<qint64> ids;
  for (int r = 0; r < List->RowCount(); ++r)
    if (all || !List->CellCheck(r, 0)) ids.append(List->IdOf(r));
  try {
    Requeue(mainDb(), ids);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the data layer; nothing was changed and the user may answer again
  }
  // With five rows and two of them unticked, two are requeued and three kept. Rows passed over in
  // Populate count in neither.
  Requeued = int(ids.size());
  Kept = List->RowCount() - Requeued;
  Answered = true;
  // Lets closeEvent through; it has to be set before close(), which would otherwise be ignored.
  mClosing = true;
  close();
}

void VerifyChecksWindow::keyPressEvent(QKeyEvent* event) {
  // Escape is Cancel, as in every other dialog: every listed check waits again.
  if (isEscape(event) && event->modifiers() == Qt::NoModifier) {
    event->accept();
    OKCancelButtonsContainer1->CancelButton()->click();
    return;
  }
  HighContrastFriendlyWindow::keyPressEvent(event);
}

void VerifyChecksWindow::closeEvent(QCloseEvent* event) {
  // Only the two buttons answer; quitting the program may still close it.
  if (!mClosing && isVisible() && !QCoreApplication::closingDown() && app().MainDatabase) {
    event->ignore();
    return;
  }
  HighContrastFriendlyWindow::closeEvent(event);
}

// ---- Print Checks ---------------------------------------------------------------------------

QString VerifiedText(const QString& account, int kept, int requeued) {
  // Zero and one get sentences of their own, so no language has to fit them into the text with a
  // count.
  const QString keep =
      kept == 0 ? QCoreApplication::translate("Checks", "no check keeps a new number")
      : kept == 1
          ? QCoreApplication::translate("Checks", "1 check keeps its new number")
          : QCoreApplication::translate("Checks", "%1 checks keep their new numbers").arg(kept);
  const QString back = requeued == 0
                           ? QCoreApplication::translate("Checks", "none went back to \"%1\"")
                                 .arg(Strings::kPrintCheck())
                           : QCoreApplication::translate("Checks", "%1 went back to \"%2\"")
                                 .arg(requeued)
                                 .arg(Strings::kPrintCheck());
  // The three texts go in with one call, so a "%2" within an account name stays as it is; chained
  // calls would take it for a placeholder.
  return QStringLiteral("%1: %2; %3.").arg(account, keep, back);
}

QString NoChecksToPrintText() {
  return QCoreApplication::translate("Checks", "There are no checks to print in this account.");
}

PrintChecksWindow::PrintChecksWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("PrintChecksWindow"));
  setWindowTitle(Strings::kPrintCheck());
  setFixedSize(337, 650);
  // Unlike the verification window this one has a close box: closing it is the ordinary way out,
  // and the settings are stored then.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  AccountLabel = place<ColonLabel>(this, 21, 14, 306, 20);
  AccountLabel->setText(Strings::kAccount());
  AccountPopup = place<SafePopupMenu>(this, 21, 37, 306, 20);
  AllRadio = place<QRadioButton>(this, 21, 69, 206, 20);
  AllRadio->setText(Strings::kPrintAll());
  AllRadio->setChecked(true);
  SelectedRadio = place<QRadioButton>(this, 21, 93, 206, 20);
  SelectedRadio->setText(Strings::kPrintSelected());
  SelectButton = place<PushButtonDots>(this, 226, 92, 101, 22);
  SelectButton->setText(Strings::kSelect());
  // Matches the radio button for all checks, which is chosen at the start; selectionRule keeps the
  // two in step from then on.
  SelectButton->setEnabled(false);
  SelectButton->setAutoDefault(false);
  auto* separator = place<QFrame>(this, 21, 185, 306, 4);
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  FirstCheckNumberField = place<QLineEdit>(this, 203, 200, 100, 22);
  FirstPagePopup = popup(this, 235, {"1", "2", "3", "4"});
  NoteLabel1 = place<NoteLabel>(this, 20, 482, 306, 103);
  NoteLabel1->setText(Strings::kPrintATestCheckOnRegularPaper());
  NoteLabel1->setWordWrap(true);
  NoteLabel1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PageOrientationLabel = rightLabel(this, 314, Strings::kPageOrientation());
  ChecksOnFirstPageLabel = rightLabel(this, 235, Strings::kChecksOnFirstPage());
  FirstCheckNumberLabel = rightLabel(this, 200, Strings::kFirstCheckNumber());
  const auto orientationButton = [this](int left, bool landscape, const QString& tip) {
    auto* b = place<QToolButton>(this, left, 312, 30, 30);
    b->setIcon(checkIcon(landscape));
    b->setIconSize(QSize(24, 24));
    b->setCheckable(true);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    return b;
  };
  PortraitButton = orientationButton(203, false, Strings::kPortrait());
  LandscapeButton = orientationButton(236, true, Strings::kLandscape());
  // Tool buttons do not exclude each other by themselves as radio buttons of one parent do, so the
  // group keeps just one orientation pressed.
  auto* orientation = new QButtonGroup(this);
  orientation->setExclusive(true);
  orientation->addButton(PortraitButton);
  orientation->addButton(LandscapeButton);
  AddressCheck = place<QCheckBox>(this, 21, 126, 302, 20);
  AddressCheck->setText(Strings::kPrintPayeeAddress());
  HelpButton = place<CustomHelpButton>(this, 20, 602, 34, 20);
  HelpButton->setToolTip(Strings::kHelp());
  OKCancelButtonsContainer1 = place<OKCancelButtonsContainer>(this, 105, 598, 221, 32);
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  VouchersPopup = popup(this, 270, {"0", "1", "2", "3"});
  VouchersLabel = rightLabel(this, 270, Strings::kVouchersBelowCheck());
  FontSizeLabel = rightLabel(this, 354, Strings::kTextSize());
  PrintFontSizeCombo = place<QComboBox>(this, 203, 354, 100, 20);
  PrintFontSizeCombo->setEditable(true);
  // Without a completer a typed "1" stays 1 instead of being filled up to "10", and with NoInsert
  // a size outside the list is used without becoming a row of it.
  PrintFontSizeCombo->setCompleter(nullptr);
  PrintFontSizeCombo->setMaxVisibleItems(9);
  PrintFontSizeCombo->setInsertPolicy(QComboBox::NoInsert);
  for (const char* size :
       {"6", "7", "8", "9", "10", "11", "12", "13", "14", "16", "18", "20", "24", "30", "36", "72"})
    PrintFontSizeCombo->addItem(QString::fromLatin1(size));
  PrintFontSizeCombo->setCurrentIndex(0);
  FontNameLabel = rightLabel(this, 386, Strings::kFontName());
  // As wide as the form's right edge (the account chooser's): the family names are longer
  // than the other choosers' texts.
  FontNamePopup = place<FontChooser>(this, 203, 386, 124, 20);
  lblPreset = rightLabel(this, 418, Strings::kCalibrationPreset());
  pmPreset = popup(this, 418, {Strings::kPresetA(), Strings::kPresetB()});
  chkPrintStubs = place<QCheckBox>(this, 21, 152, 292, 20);
  chkPrintStubs->setText(Strings::kPrintStubs());

  // The keyboard order of the design.
  const QList<QWidget*> order = {AccountPopup,          AllRadio,        SelectedRadio,
                                 AddressCheck,          chkPrintStubs,   SelectButton,
                                 FirstCheckNumberField, FirstPagePopup,  VouchersPopup,
                                 PortraitButton,        LandscapeButton, PrintFontSizeCombo,
                                 FontNamePopup,         pmPreset,        OKCancelButtonsContainer1};
  // Qt chains the tab order in pairs, so each pair starts with the control the one before ended
  // on; a control inserted into the list needs no other change.
  for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  // Connected to both radio buttons, so the state is right after either signal, whichever of the
  // two comes first.
  const auto selectionRule = [this] { SelectButton->setEnabled(SelectedRadio->isChecked()); };
  connect(AllRadio, &QRadioButton::toggled, this, selectionRule);
  connect(SelectedRadio, &QRadioButton::toggled, this, selectionRule);
  connect(SelectButton, &QPushButton::clicked, this, [this] { SelectButton_Action(); });
  connect(VouchersPopup, &QComboBox::currentIndexChanged, this, [this] { VouchersPopup_Change(); });
  connect(chkPrintStubs, &QCheckBox::toggled, this, [this] { chkPrintStubs_Action(); });
  connect(HelpButton, &CustomHelpButton::Action, this, [] { app().OpenHelpManual(20); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          [this] { Print_Action(); });
  // The container's Cancel button is the Calibrate button here, so its action opens the
  // calibration and does not close the window.
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { Calibrate_Action(); });
  // The families must be in the chooser before Open looks up the stored font among them.
  FontNamePopup_Open();
}

void PrintChecksWindow::FontNamePopup_Open() {
  for (const QString& family : QFontDatabase::families()) FontNamePopup->AddRow(family);
}

// Answers -1 when no row is chosen, which the callers test before they touch the file.
qint64 PrintChecksWindow::chosenAccount() const {
  return AccountPopup->currentIndex() < 0 ? -1 : AccountPopup->currentData().toLongLong();
}

// Fills the field from the account's next free number. Without an account, or when the read fails,
// the field keeps what it has, so callers that switch accounts clear it first.
void PrintChecksWindow::proposeFirstNumber() {
  const qint64 account = chosenAccount();
  if (account < 0) return;
  try {
    FirstCheckNumberField->setText(QString::number(NextPrintNumber(mainDb(), account)));
  } catch (...) {
    // The field is left as it was; the window opens normally.
  }
}

// Fills the form in a fixed order: account names, then the layout that must make room for them,
// then the account to start on, then the stored settings. Signals are connected or repeated by
// hand where a chooser set to the value it already has would send none.
void PrintChecksWindow::Open() {
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kPrint()));
  OKCancelButtonsContainer1->CancelButton()->setText(UI::SmartTitleCase(Strings::kCalibrate()));
  // Filled before the form takes its room: the names it must show are known only then.
  UI::PopulateAccountPopup(AccountPopup, nullptr, false, false, true, false, true, false);
  // The text size the user chose, as the entry windows take it, with the room it needs; at the
  // normal size only the names of the account chooser may want more than the design. The
  // window was placed at its design size before it grew: it is centred over its owner again,
  // by the frame it will get, as at any opening.
  const QWidget* owner = UI::OwnerToOpenOver(this);
  if (owner && !owner->isVisible()) owner = nullptr;
  // Worked out only when no room was given beforehand. With no screen at all the free area is
  // taken as 1048576 points each way, so nothing has to give way.
  if (!OpensWithin) {
    const QScreen* shownOn = owner && owner->screen() ? owner->screen()
                             : screen()               ? screen()
                                                      : QGuiApplication::primaryScreen();
    Room room{shownOn ? shownOn->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20), std::nullopt,
              UI::NormalFrameBeside(owner)};
    // The owner's frame as the window manager drew it: the widget's may still be its bare
    // window.
    if (owner && !(owner->windowState() & Qt::WindowMinimized))
      room.ownerFrame = owner->windowHandle() ? owner->windowHandle()->frameGeometry().size()
                                              : owner->frameGeometry().size();
    OpensWithin = room;
  }
  // Placed anew only when the layout changed the window; otherwise the place it was given before
  // still fits.
  if (layOutWithin(*OpensWithin)) UI::PlaceOverOwner(*this, owner);
  // Return on Calibrate or Select calibrates or selects; elsewhere it prints.
  UI::ReturnPressesFocusedButton(this);
  UI::GiveMnemonics({OKCancelButtonsContainer1->OKButton(),
                     OKCancelButtonsContainer1->CancelButton(), AllRadio, SelectedRadio,
                     SelectButton, AddressCheck, chkPrintStubs});

  const qint64 current = app().MainWindowPointer ? app().MainWindowPointer->CurrentAccountID() : -1;
  // One entry is made for each chooser row in row order, so the row that ProposedAccountRow
  // answers can be used as the chooser's index.
  QList<ListedAccount> listed;
  for (int r = 0; r < AccountPopup->count(); ++r) {
    const qint64 id = AccountPopup->itemData(r).toLongLong();
    const qint64 type = mainDb().GetAccountType(id);
    listed.append({id, type, !QueuedCheckIds(mainDb(), id).isEmpty(),
                   Data::AccountListKey(type, mainDb().GenerateAccountName(id, true))});
  }
  // The row is set before the change signal is connected, so opening the window does not run
  // AccountPopup_Change; the number is therefore proposed by the next line.
  AccountPopup->setCurrentIndex(ProposedAccountRow(listed, current));
  proposeFirstNumber();
  // Another account has its own check numbers and its own queued checks.
  connect(AccountPopup, &QComboBox::currentIndexChanged, this, [this] { AccountPopup_Change(); });

  chooseRowByText(FirstPagePopup, QString::number(Preferences::ChecksFirstPage));
  chooseRowByText(VouchersPopup, QString::number(Preferences::CheckVouchers));
  // Called by hand because a stored 0 is the row already chosen, which sends no signal, and the
  // first-page chooser would keep whatever state it had.
  VouchersPopup_Change();
  (Preferences::CheckLandscape ? LandscapeButton : PortraitButton)->setChecked(true);
  AddressCheck->setChecked(Preferences::CheckAddress);
  chkPrintStubs->setChecked(Preferences::CheckStubs);
  // For the same reason: an unticked box that is set to unticked sends no signal.
  chkPrintStubs_Action();
  PrintFontSizeCombo->setEditText(QString::number(Preferences::PrintFontSize));
  // The stored name is searched as it stands, and only a miss is tried again under the family the
  // system resolves it to. If that misses too, the row stays negative and Print_Action asks for a
  // font.
  int font = int(UI::GetPopupRowFromText(FontNamePopup, Preferences::CheckFont));
  if (font < 0)  // a name the system resolves to an installed family (an alias)
    font = int(
        UI::GetPopupRowFromText(FontNamePopup, QFontInfo(QFont(Preferences::CheckFont)).family()));
  FontNamePopup->setCurrentIndex(font);
  // Event_Close compares the row with this one to tell a font the user picked from one that was
  // only looked up here.
  mStoredFontRow = font;
  // Row 1 stands for any preset other than 0, the same rule by which CheckLayout::Preset reads the
  // row.
  pmPreset->setCurrentIndex(app().LastCheckPreset == 0 ? 0 : 1);
}

bool PrintChecksWindow::widenForAccountNames(int roomWidth) {
  // A chooser 306 wide whose longest name needs 360 lacks 54; if the room is 370 wide and the
  // window 337, it grows by only 33.
  const int lack = UI::ChooserWidthOf(*AccountPopup) - AccountPopup->width();
  if (lack <= 0) return false;
  // As the larger text sizes widen a form for a chooser at its right edge: within the room's
  // width, the right margin kept; what reaches the edge widens or moves with it.
  const int grow = std::min(lack, roomWidth - width());
  if (grow <= 0) return false;
  QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  // Popup lists and other windows can be direct children too, but they have no place in the form.
  controls.removeIf([](const QWidget* w) { return w->isWindow(); });
  std::vector<QRect> places;
  std::vector<UI::AtRightEdge> how;
  for (const QWidget* w : controls) {
    places.push_back(w->geometry());
    const auto* label = qobject_cast<const QLabel*>(w);
    // Decides how each control behaves at the new edge: one with a fixed width can only move, a
    // wrapping label or a chooser short of room gains width, and for the rest the helper judges by
    // their place.
    how.push_back(w->minimumWidth() == w->maximumWidth() ? UI::AtRightEdge::Moves
                  : (label && label->wordWrap()) || UI::ChooserWidthOf(*w) > w->width()
                      ? UI::AtRightEdge::Widens
                      : UI::AtRightEdge::ByPlace);
  }
  const int rightEdge = AccountPopup->geometry().right();
  // All the new places are worked out from the old ones before the first is set, so no control is
  // measured against one that has already moved.
  places = UI::KeepReachingRightEdge(places, how, rightEdge, rightEdge + grow, AccountPopup->x());
  for (qsizetype i = 0; i < controls.size(); ++i) controls[i]->setGeometry(places[size_t(i)]);
  setFixedSize(width() + grow, height());
  return true;
}

// Fits the form to its text size or its account names, then moves the note and the bottom strip if
// the height is short. Answers whether anything changed, which tells Open to centre the window
// again.
bool PrintChecksWindow::layOutWithin(const Room& given) {
  // The window's own room: the screen's free area inside its frame, no higher than its owner
  // where that is lower, no narrower than the window for an owner narrower than it.
  const QMargins& frame = given.frame;
  QSize room = given.screenFree.size().shrunkBy(frame);
  // Only a known owner frame narrows the room; a hidden or minimized owner leaves it to the
  // screen.
  if (given.ownerFrame) {
    const QSize beside = given.ownerFrame->shrunkBy(frame);
    room = QSize(std::min(room.width(), std::max(beside.width(), width())),
                 std::min(room.height(), beside.height()));
  }
  // The frame is added back, because this area is measured like the screen's, outside the window
  // frame, while the room is measured inside it.
  const QRect freeArea(given.screenFree.topLeft(), room.grownBy(frame));
  const bool sized = UI::FitFormToTextSize(*this, freeArea);
  // The account names get their own widening only when the text size changed nothing, since the
  // two steps would both move the right edge. It must come before the measuring below, which reads
  // the final widths.
  const bool changed = sized || widenForAccountNames(room.width());
  if (sized) {
    // The font chooser reaches the form's edge from beside its caption, as the design has it.
    const QRect font = ChooserBesideItsCaption(FontNamePopup->geometry(), PrintFontSizeCombo->x());
    if (font != FontNamePopup->geometry()) FontNamePopup->setGeometry(font);
  }

  // What gives way as the room is short: the note and the strip under it, below the rows.
  PrintCheckPlaces laid;
  laid.window = size();
  laid.note = NoteLabel1->geometry();
  // The height the wrapped text needs at its present width, which can be more or less than the
  // label's own height.
  laid.noteText = NoteLabel1->heightForWidth(NoteLabel1->width());
  laid.formTop = std::min(FirstCheckNumberLabel->y(), FirstCheckNumberField->y());
  laid.help = HelpButton->geometry();
  laid.buttons = OKCancelButtonsContainer1->geometry();
  // Measures the rows above the note: how far down they reach, and how far right those of the form
  // go. The note, the help button and the button strip are left out because they are what gets
  // moved.
  for (const QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isWindow() || w == NoteLabel1 || w == HelpButton || w == OKCancelButtonsContainer1 ||
        w->y() >= laid.note.top())
      continue;
    // QRect counts its bottom as the last point inside, hence the 1: a row at 418 with a height of
    // 20 has its bottom at 437 and ends at 438.
    laid.rowsBottom = std::max(laid.rowsBottom, w->geometry().bottom() + 1);
    if (w->y() >= laid.formTop)
      laid.formRight = std::max(laid.formRight, w->geometry().right() + 1);
  }
  // The form's own spacing, taken from its last two rows. In the design that is 418 - 405 - 1 =
  // 12, and it never goes below 4.
  const int rowGap = std::max(4, pmPreset->y() - FontNamePopup->geometry().bottom() - 1);
  const PrintCheckLayout layout = PrintCheckLayoutIn(laid, room, rowGap);

  if (layout.fit == PrintCheckFit::Laid) return changed;
  NoteLabel1->setGeometry(layout.places.note);
  HelpButton->setGeometry(layout.places.help);
  OKCancelButtonsContainer1->setGeometry(layout.places.buttons);
  // The size is fixed last, from the same result as the places, so the moved strip lies inside the
  // window.
  setFixedSize(layout.places.window);
  return true;
}

// The field is cleared before a new number is proposed: if that read fails, it stays empty instead
// of offering the number of the previous account. The chosen ids belong to that account too, so
// they go as well.
void PrintChecksWindow::AccountPopup_Change() {
  FirstCheckNumberField->clear();
  proposeFirstNumber();
  TransactionIds.clear();
}

// Answers the number to start from, or nothing after telling the user why it was refused. A
// database exception is left to Print_Action.
std::optional<qint64> PrintChecksWindow::acceptedFirstNumber(qint64 account) {
  Data::CWDatabase& db = mainDb();
  // Read afresh at each print, since the file may have gained numbers after the field was filled.
  const Data::CheckNumbering numbering = Data::ReadCheckNumbering(db, account);
  const FirstNumber first = ReadFirstNumber(FirstCheckNumberField->text(), numbering);
  switch (first.verdict) {
    case FirstNumber::Verdict::Fine:
      return first.number;
    case FirstNumber::Verdict::NotAWholeNumber:
      // Checks numbered 0 or below would carry numbers no check stock has.
      Platform::msgBox(Strings::kTheFirstCheckNumberMustBeAWholeNumber());
      return std::nullopt;
    case FirstNumber::Verdict::PastTheEnd:
      Platform::msgBox(tr("The first check number cannot be above %1: check numbers end there.")
                           .arg(Data::CheckNumbering::LastNumber()));
      return std::nullopt;
    // A held number leaves the switch, because its message needs the transaction that holds it.
    case FirstNumber::Verdict::Held:
      break;
  }
  QString row;
  const qint64 holder = Data::RowHoldingNumber(db, account, first.number);
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT TransactionDate, PayeeID, Withdrawal, Deposit FROM Transactions "
                     "WHERE ID = ?"),
      {holder});
  // If the holder cannot be read, the text stays empty and the message names just the number.
  if (rs && !rs->AfterLastRow()) {
    const qint64 payee = rs->Field(QStringLiteral("PayeeID")).IntegerValue();
    // Deposit less withdrawal gives the sign seen from the account: a check of 50 reads as -50.
    const double amount = rs->Field(QStringLiteral("Deposit")).DoubleValue() -
                          rs->Field(QStringLiteral("Withdrawal")).DoubleValue();
    row = tr(" by the transaction of %1%2, amount %3")
              .arg(UI::SafeShortDate(rs->Field(QStringLiteral("TransactionDate")).DateValue()),
                   payee > 0 ? tr(" to %1").arg(db.GetPayeeName(payee)) : QString(),
                   UI::FormatAmount(Platform::Currency::fromDouble(amount), false,
                                    db.GetAccountDecimalPlaces(account)));
  }
  // The number goes in first and the transaction's text last, so a "%1" within a payee name is not
  // taken for a placeholder.
  QString message =
      tr("Check number %1 is already used in this account%2.").arg(first.number).arg(row);
  if (const auto free = numbering.After(first.number))
    message += tr(" Type another first check number: %1 is the next one free.").arg(*free);
  Platform::msgBox(message);
  return std::nullopt;
}

// With vouchers each check fills a sheet of its own, so the number of checks per page is open to
// choice only at 0.
void PrintChecksWindow::VouchersPopup_Change() {
  const bool none = VouchersPopup->currentText() == QLatin1String("0");
  ChecksOnFirstPageLabel->setEnabled(none);
  FirstPagePopup->setEnabled(none);
}

// Only the chooser is disabled; its text stays, so Print_Action and Event_Close each take the
// vouchers as 0 while stubs are on.
void PrintChecksWindow::chkPrintStubs_Action() {
  const bool off = !chkPrintStubs->isChecked();
  VouchersLabel->setEnabled(off);
  VouchersPopup->setEnabled(off);
}

void PrintChecksWindow::SelectButton_Action() {
  const qint64 account = chosenAccount();
  if (account < 0) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    AccountPopup->setFocus();
    return;
  }
  // The dialog starts from the earlier choice and works on its own list, so Cancel leaves the ids
  // here as they were.
  SelectChecksWindow select;
  select.Populate(account, TransactionIds);
  if (UI::OpenWindow(&select, true, false, this) == 0) TransactionIds = select.TransactionIds;
}

// Checks the font, the account, the queue, the first number and the selection in that order, then
// prints, lets the user verify and brings the window up to date. Each refusal returns before
// anything is printed or numbered. The window stays open after a run, ready for another one.
void PrintChecksWindow::Print_Action() {
  if (FontNamePopup->currentIndex() < 0 || FontNamePopup->currentText().isEmpty()) {
    Platform::msgBox(Strings::kPleaseChooseAFontName());
    FontNamePopup->setFocus();
    return;
  }
  const qint64 account = chosenAccount();
  if (account < 0) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    AccountPopup->setFocus();
    return;
  }
  // Read at the moment of printing, not taken from an earlier list, so checks queued since the
  // window opened are included.
  QList<qint64> ids = QueuedCheckIds(mainDb(), account);
  // Said before any other setting is checked: with nothing queued there is nothing to set.
  if (AllRadio->isChecked() && ids.isEmpty()) {
    Platform::msgBox(NoChecksToPrintText());
    AccountPopup->setFocus();
    return;
  }
  std::optional<qint64> first;
  try {
    first = acceptedFirstNumber(account);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the data layer; nothing printed
  }
  if (!first) {
    FirstCheckNumberField->setFocus();
    // The refused text is selected, so typing replaces it at once.
    FirstCheckNumberField->selectAll();
    return;
  }
  const qint64 preset = pmPreset->currentIndex();
  PrintRequest request;
  request.Layout = CheckLayout::Preset(preset);
  if (SelectedRadio->isChecked()) {
    if (TransactionIds.isEmpty()) {
      Platform::msgBox(Strings::kNoItemIsSelected());
      return;
    }
    // Filters the queue by the choice and not the other way round: that keeps the date order and
    // drops checks no longer queued. A queue of 4, 7, 9 with 9, 4 and 12 chosen prints 4, then 9.
    ids.removeIf([this](qint64 id) { return !TransactionIds.contains(id); });
  }
  // Remembered by the program, not by the window, so the next window opens on the same preset. A
  // run refused by one of the checks above does not change it.
  app().LastCheckPreset = preset;
  request.TransactionIds = ids;
  request.FirstNumber = *first;
  request.ChecksOnFirstPage = Text::ValInteger(FirstPagePopup->currentText());
  // Stubs take the place of vouchers, whatever the disabled vouchers chooser still shows.
  request.Stubs = chkPrintStubs->isChecked();
  request.Vouchers = request.Stubs ? 0 : Text::ValInteger(VouchersPopup->currentText());
  request.Landscape = LandscapeButton->isChecked();
  request.PayeeAddress = AddressCheck->isChecked();
  request.FontName = FontNamePopup->currentText();
  request.FontSize = Text::ValInteger(PrintFontSizeCombo->currentText());
  RunReport report;
  const RunResult result = Print(request, app().MainDatabase.get(), &report);
  // Nothing was drawn or numbered, so the selection and the first number are kept for another try.
  if (result == RunResult::Cancelled) return;
  // A failed run goes on to the verification, because its numbers are already in the file; there
  // the user can put those checks back in the queue.
  if (result == RunResult::Failed) Platform::msgBox(Strings::kTheChecksCouldNotBePrinted());
  if (report.LeftUnnumbered > 0)
    Platform::msgBox(tr("No check number is left for %1 check(s): check numbers end at %2. They "
                        "were not printed and stay in the queue.")
                         .arg(report.LeftUnnumbered)
                         .arg(std::numeric_limits<qint64>::max() - 1));
  // Stays empty when no check was drawn or the verification ended without an answer, and then no
  // note is shown at the end.
  QString done;
  if (!report.Printed.isEmpty()) {
    VerifyChecksWindow verify;
    verify.Populate(report.Printed);
    // The file may be closed while this window is open, so the lines after it test the database
    // again before they use it.
    UI::OpenWindow(&verify, true, false, nullptr);
    if (verify.Answered && app().MainDatabase)
      done = VerifiedText(app().MainDatabase->GenerateAccountName(account, false), verify.Kept,
                          verify.Requeued);
  }
  // The chosen checks have been dealt with; kept ids would stand as ticks in the next selection if
  // they were requeued.
  if (SelectedRadio->isChecked()) TransactionIds.clear();
  ButtonResult = 0;
  // The numbers just used are taken: a further run starts after them.
  FirstCheckNumberField->clear();
  proposeFirstNumber();
  // The new check numbers show in every window on the file.
  if (Data::CWDatabase* db = app().MainDatabase.get()) Data::tellWholeFileChanged(*db, false);
  // The refreshes after it keep the note while the user stays on the same rows.
  if (!done.isEmpty() && app().MainWindowPointer) app().MainWindowPointer->SayDone(done);
}

// Hands over what the controls show now, not the preferences, which are written only when this
// window closes; a test print from the calibration can thus use settings not stored yet.
void PrintChecksWindow::Calibrate_Action() {
  CalibrationHandOver handOver;
  handOver.Preset = pmPreset->currentIndex() == 0 ? 0 : 1;
  handOver.Layout = CheckLayout::Preset(pmPreset->currentIndex());
  handOver.BottomMarginText = BottomMarginCentimetres(handOver.Layout.BottomMargin);
  handOver.ChecksFirstPage = Text::ValInteger(FirstPagePopup->currentText());
  handOver.Vouchers = Text::ValInteger(VouchersPopup->currentText());
  handOver.PayeeAddress = AddressCheck->isChecked();
  handOver.Stub = chkPrintStubs->isChecked();
  handOver.Landscape = LandscapeButton->isChecked();
  handOver.FontName = FontNamePopup->currentText();
  handOver.FontSize = Text::ValInteger(PrintFontSizeCombo->currentText());
  // The calibration is found by name at run time. If no opener is found, the lookup reports it and
  // nothing is opened.
  if (const auto open = UI::FindOrReport<OpenCalibration>(QStringLiteral("winReportDesigner"),
                                                          Strings::kCalibrateCheckPrinting()))
    open(handOver);
}

// Stores the form's settings for the next opening. The account, the first number and the selection
// are left out, since they are worked out anew each time.
void PrintChecksWindow::Event_Close() {
  Preferences::ChecksFirstPage = Text::ValInteger(FirstPagePopup->currentText());
  Preferences::CheckLandscape = LandscapeButton->isChecked();
  Preferences::CheckAddress = AddressCheck->isChecked();
  Preferences::CheckVouchers = Text::ValInteger(VouchersPopup->currentText());
  Preferences::CheckStubs = chkPrintStubs->isChecked();
  // Overrides the value stored just above: the disabled chooser may still show vouchers while
  // stubs are on.
  if (Preferences::CheckStubs) Preferences::CheckVouchers = 0;
  // A size that reads as 0 or less is stored as 1.
  Preferences::PrintFontSize =
      std::max<qint64>(1, Text::ValInteger(PrintFontSizeCombo->currentText()));
  // The stored name stays until the user picks another font: a name the system resolves to
  // an installed family (an alias) is not replaced by that family's name, and with no font
  // chosen the stored one is kept.
  const int font = FontNamePopup->currentIndex();
  if (font >= 0 && font != mStoredFontRow) Preferences::CheckFont = FontNamePopup->currentText();
  Preferences::SaveOptions();
}

void PrintChecksWindow::closeEvent(QCloseEvent* event) {
  // A window closed before Open ran still shows the rows its constructor set, and storing those
  // would overwrite the user's preferences.
  if (hasOpened()) Event_Close();
  ButtonResultWindow::closeEvent(event);
}

void PrintChecksWindow::keyPressEvent(QKeyEvent* event) {
  // Neither Print nor Calibrate is a cancel button: Escape is the close box, as it is in every
  // window that has one.
  if (isEscape(event) && event->modifiers() == Qt::NoModifier) {
    event->accept();
    // Goes through closeEvent, so leaving with the key stores the settings just as the close box
    // does.
    close();
    return;
  }
  ButtonResultWindow::keyPressEvent(event);
}

void InstallCheckWindows() {
  // Must run before the window is first asked for by this name. Each call makes a new window
  // without a parent and hands it out; nothing here keeps it.
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("PrintChecksWindow"), [] {
    return static_cast<QWidget*>(new PrintChecksWindow);
  });
  InstallCheckCalibration();
}

}  // namespace Checks
