// The reminder editor's controls, their handlers, and the hand-over to and from the form.
#include "entities/reminders/ReminderWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <algorithm>
#include <climits>
#include <optional>

#include "app/App.h"
#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "datawindows/SmallControls.h"
#include "entities/reminders/LoanPayment.h"
#include "entities/reminders/ReminderWindowRoom.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "scheduling/AutoRecord.h"
#include "ui/AmountFormat.h"
#include "ui/Choosers.h"
#include "ui/ComboSelection.h"
#include "ui/FieldRoom.h"
#include "ui/FormTextSize.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/ElidingPopupMenu.h"
#include "ui/controls/Labels.h"
#include "ui/controls/NotesFieldKeys.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

using Reminders::FormField;
using Reminders::ReminderForm;
using Reminders::ReminderKind;

namespace Reminders {

// Rests on each preset ending in a line end: "A\nB\n" splits into "A", "B" and an empty last
// piece, and that last piece is dropped. Empty presets split into one empty piece, so only the two
// markers remain. Text after the last line end counts as that last piece and is not listed.
QStringList NumberChoices(const QString& presets) {
  QString text = presets;
  // The pair is replaced before the lone carriage return. The other way round, each "\r\n" would
  // become two line ends and put an empty row between the presets.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), '\n');
  QStringList rows = text.split(QLatin1Char('\n'));
  if (!rows.isEmpty()) rows.removeLast();
  rows << Strings::kPrintCheck() << Strings::kNextCheckNumber();
  // The markers are sorted in among the presets, so their position depends on the presets' text;
  // code that needs a marker must look for its text, not its row.
  std::sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  return rows;
}

}  // namespace Reminders

namespace {

// A label that acts as a link: the pointing hand, and a release over it opens its page.
class LinkLabel : public QLabel {
 public:
  LinkLabel(const QString& text, std::function<void()> open, QWidget* parent)
      : QLabel(text, parent), mOpen(std::move(open)) {
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Qt sends the release to the label that was pressed even when the mouse has left it, so the
    // position is tested: dragging off the link before letting go opens nothing. An empty function
    // is passed over.
    if (rect().contains(e->position().toPoint()) && mOpen) mOpen();
  }

 private:
  std::function<void()> mOpen;
};

// The application owns the database; this is a plain pointer that can be null. Code reached from a
// control tests it first, while helpers such as keepAccountListed and WindowHost rely on their
// caller having done so.
Data::CWDatabase* db() { return app().MainDatabase.get(); }

// The view of the content: the Tab key brings the next field into sight, down as far as the
// field needs, across only as far as its start needs, so that the captions left of it stay in
// sight where the content is wider than the view.
class FieldsView : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  // Calls QWidget's version and not QScrollArea's, because the latter scrolls the whole field into
  // view both ways. The focus moves first, then the scroll bars follow. A scroll bar's value is
  // the content coordinate at the view's edge, so the field's place in the content can be compared
  // with it directly.
  bool focusNextPrevChild(bool next) override {
    if (!QWidget::focusNextPrevChild(next)) return false;
    QWidget* field = focusWidget();
    // With no focused field inside the content there is nothing to scroll to, but the focus did
    // move, so the answer is still true.
    if (!field || !widget() || !widget()->isAncestorOf(field)) return true;
    const QRect at(field->mapTo(widget(), QPoint()), field->size());
    QScrollBar* down = verticalScrollBar();
    QScrollBar* across = horizontalScrollBar();
    const int high = viewport()->height(), wide = viewport()->width();
    // In a view 400 high scrolled to 0, a field from 450 to 469 sets the bar to 469 + 1 - 400 + 10
    // = 80, which leaves the field ten pixels above the view's lower edge. A field already in
    // sight moves nothing.
    if (at.top() < down->value())
      down->setValue(at.top() - kSightMargin);
    else if (at.bottom() >= down->value() + high)
      down->setValue(at.bottom() + 1 - high + kSightMargin);
    // At most the first 40 pixels of a field have to show. A field at 850 that is 300 wide gives a
    // start of 890; in a view 840 wide the bar goes to 50, not to the 310 that would show the
    // whole field.
    const int start = at.left() + std::min(at.width(), 4 * kSightMargin);
    if (at.left() < across->value())
      across->setValue(at.left() - kSightMargin);
    else if (start > across->value() + wide)
      across->setValue(start - wide);
    return true;
  }

 private:
  static constexpr int kSightMargin = 10;
};

// Answers -1 when no row is selected. A row that carries no data reads as 0, so callers that need
// a stored id must test for more than 0 and not only for -1.
qint64 tagOf(const QComboBox* c) {
  return c->currentIndex() >= 0 ? c->itemData(c->currentIndex()).toLongLong() : -1;
}

// An id of 0 or below clears the selection instead of leaving the earlier row, so callers that
// want to keep a default must test the id before calling.
void selectTag(QComboBox* c, qint64 id) {
  c->setCurrentIndex(id > 0 ? int(UI::GetPopupRowFromTag(c, id)) : -1);
}

// The field's raw text holds each tag as "</id/>", so "</12/>, </-3/>" gives the list with 12
// alone: the pattern reads negative numbers too, and the test for more than 0 drops them. A number
// too large for 64 bits reads as 0 and is dropped as well. The order is that of the text.
QList<qint64> tokenIds(const TagFieldContainer* c) {
  static const QRegularExpression token(QStringLiteral("</(-?\\d+)/>"));
  QList<qint64> ids;
  auto it = token.globalMatch(c->TagField()->GetRawText());
  while (it.hasNext()) {
    const qint64 id = it.next().captured(1).toLongLong();
    if (id > 0) ids.append(id);
  }
  return ids;
}

// An account the choosers do not list (closed) that a stored reminder names: listed all the
// same, so the reminder opens with its own account.
void keepAccountListed(QComboBox* c, qint64 id) {
  // Does nothing for no account or for one already listed, so no account appears twice. It has to
  // run before ShowForm, which selects the account by the tag given to the row here.
  if (id <= 0 || UI::GetPopupRowFromTag(c, id) >= 0) return;
  UtilModule::AddRow(c, db()->GenerateAccountName(id, false), id);
}

// Takes 1 to 32, where 32 stands for the month's last day, as in the last entry of
// RecurrenceChoice::monthDays. Other values would read outside the table of 31 names.
QString ordinal(int day) {
  using Getter = QString (*)(const QString&);
  static const Getter names[31] = {Strings::k1st,  Strings::k2nd,  Strings::k3rd,  Strings::k4th,
                                   Strings::k5th,  Strings::k6th,  Strings::k7th,  Strings::k8th,
                                   Strings::k9th,  Strings::k10th, Strings::k11th, Strings::k12th,
                                   Strings::k13th, Strings::k14th, Strings::k15th, Strings::k16th,
                                   Strings::k17th, Strings::k18th, Strings::k19th, Strings::k20th,
                                   Strings::k21st, Strings::k22nd, Strings::k23rd, Strings::k24th,
                                   Strings::k25th, Strings::k26th, Strings::k27th, Strings::k28th,
                                   Strings::k29th, Strings::k30th, Strings::k31st};
  return day == 32 ? Strings::kLast() : names[day - 1](QString());
}

}  // namespace

// Lays days 1 to 32 out in four rows of eight, in window coordinates. Day 10 has column 1 and row
// 1 and so stands at 243, 383; day 32 has column 7 and row 3 and stands at 735, 433. The last row
// ends at 453, just inside the frequency pages, which run from 354 to 454.
QRect Reminders::MonthDayBoxPlace(int n) {
  // A taller box is drawn with its mark and caption centred, so it must be no taller than
  // its row to stand level with it.
  const int c = (n - 1) % 8, r = (n - 1) / 8;
  return {161 + 82 * c, 358 + 25 * r, 82, 20};
}

namespace {

// The size the window is laid out for, at the normal text size: the content that scrolls
// where the screen is short of room, and the strip of buttons under it that never does.
const QSize kDesignSize(840, 630);

}  // namespace

// Window coordinates into the parent's, so every control is placed as the layout gives it.
static void place(QWidget* window, QWidget* w, int x, int y, int width, int height) {
  // The parent must already be in its own place, since its position is subtracted here. The Repeat
  // chooser is given as 270, 328; its box stands at 20, 297, so it lands at 250, 31 inside the
  // box. Placing a child before its parent would shift it by the parent's later move.
  QWidget* parent = w->parentWidget();
  const QPoint origin = parent == window ? QPoint() : parent->mapTo(window, QPoint());
  w->setGeometry(x - origin.x(), y - origin.y(), width, height);
}

// Only builds the form; Open fills it. All controls must exist before connectHandlers connects
// them. The split lines are read here because PopulateReminderFields puts them into the loaded
// form. Both ids at -1 mean a blank new reminder; when both are given, PopulateReminderFields
// loads the stored reminder and not the transaction.
ReminderWindow::ReminderWindow(qint64 reminderId, qint64 transactionId, bool hideAddMore,
                               const QString& description, double amount, QWidget* parent)
    : ButtonResultWindow(parent),
      mItemId(reminderId),
      mTransactionId(transactionId),
      mInitialDescription(description),
      mInitialBalance(amount) {
  setObjectName(QStringLiteral("ReminderWindow"));
  setWindowTitle(Strings::kReminder());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kDesignSize);
  mScroll = new FieldsView(this);
  mScroll->setObjectName(QStringLiteral("ReminderScroll"));
  mScroll->setFrameShape(QFrame::NoFrame);
  // The view holds the fields; the keys go to them, never to the view itself.
  mScroll->setFocusPolicy(Qt::NoFocus);
  mContent = new QWidget;
  mContent->setObjectName(QStringLiteral("ReminderContent"));
  mContent->setFixedSize(kContentDesignSize);
  // The view takes ownership of the content, which was made without a parent. It is not told to
  // resize its widget, so the content keeps its fixed size and scrolls where the view is smaller.
  mScroll->setWidget(mContent);
  mScroll->setGeometry(QRect(QPoint(0, 0), kContentDesignSize));
  buildKindSection();
  buildSchedule();
  buildBottomStrip();
  connectHandlers();
  RecordButtonsContainer1->AddMoreButton()->setVisible(!hideAddMore);
  if (db() && (mItemId != -1 || mTransactionId != -1))
    mSplits = Reminders::LoadSplitLines(*db(), mItemId, mTransactionId);
}

// Builds the three pages in the order transaction, memo, loan. ShowForm and connectHandlers use
// these page numbers as 0, 1 and 2. The radio buttons stand in another order, transaction, loan,
// memo, so a button's position must not be taken for its page.
void ReminderWindow::buildKindSection() {
  const auto radio = [this](const QString& text, const char* name, int y) {
    auto* r = new QRadioButton(text, mContent);
    r->setObjectName(QLatin1String(name));
    place(mContent, r, 610, y, 204, 20);
    return r;
  };
  RDescriptionText = new ColonLabel(Strings::kDescription(), mContent);
  place(mContent, RDescriptionText, 26, 24, 102, 20);
  RDescriptionText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  DescriptionField = new QLineEdit(mContent);
  DescriptionField->setObjectName(QStringLiteral("DescriptionField"));
  place(mContent, DescriptionField, 139, 24, 415, 22);
  TransactionRadio = radio(Strings::kTransactionReminder(), "TransactionRadio", 8);
  TransactionRadio->setChecked(true);
  LoanRadio = radio(Strings::kLoanReminder(), "LoanRadio", 31);
  GeneralRadio = radio(Strings::kMemoReminder(), "GeneralRadio", 53);

  RGroup = new QGroupBox(mContent);
  place(mContent, RGroup, 20, 74, 808, 218);
  RPanel = new QStackedWidget(RGroup);
  RPanel->setObjectName(QStringLiteral("RPanel"));
  place(mContent, RPanel, 22, 82, 802, 207);
  QWidget* pages[3];
  for (QWidget*& p : pages) {
    p = new QWidget(RPanel);
    RPanel->addWidget(p);
    // Each page gets its geometry before any control is put on it, because place works out a
    // control's position from where its page stands at that moment.
    p->setGeometry(0, 0, 802, 207);
  }
  const auto label = [this](QWidget* parent, const QString& text, int x, int y, int w, int h) {
    auto* l = new ColonLabel(text, parent);
    place(mContent, l, x, y, w, h);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  const auto named = [](QWidget* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
  };
  QWidget* p0 = pages[0];
  SourceAccountLabel = label(p0, Strings::kSourceAccount(), 22, 90, 130, 20);
  // A long account name ends in "…" where the field cuts it.
  SourceAccountPopup = new ElidingPopupMenu(p0);
  named(SourceAccountPopup, "SourceAccountPopup");
  place(mContent, SourceAccountPopup, 159, 89, 274, 20);
  NumberLabel = label(p0, Strings::kNumber(), 429, 90, 113, 20);
  NumberCombo = new CustomComboBox(p0);
  named(NumberCombo, "NumberCombo");
  place(mContent, NumberCombo, 547, 90, 262, 22);
  PayeeLabel = label(p0, Strings::kPayee(), 22, 125, 130, 20);
  PayeeCombo = new CustomComboBox(p0);
  named(PayeeCombo, "PayeeCombo");
  place(mContent, PayeeCombo, 159, 125, 650, 20);
  CategoryLabel = label(p0, Strings::kCategory(), 22, 157, 130, 20);
  CategoryCombo = new CategoryComboBox(p0);
  named(CategoryCombo, "CategoryCombo");
  place(mContent, CategoryCombo, 159, 157, 650, 20);
  TagLabel = label(p0, Strings::kTags(), 22, 188, 130, 20);
  TagFieldContainer1 = new TagFieldContainer(p0);
  named(TagFieldContainer1, "TagFieldContainer1");
  place(mContent, TagFieldContainer1, 159, 186, 650, 25);
  DebitLabel = label(p0, Strings::kWithdrawal(), 22, 219, 130, 20);
  DebitField = new CustomAmountField(p0);
  named(DebitField, "DebitField");
  place(mContent, DebitField, 159, 219, 230, 22);
  CreditLabel = label(p0, Strings::kDeposit(), 397, 219, 80, 20);
  CreditField = new CustomAmountField(p0);
  named(CreditField, "CreditField");
  place(mContent, CreditField, 483, 219, 230, 22);
  SplitButton = new CustomPushButton(Strings::kSplit(), p0);
  named(SplitButton, "SplitButton");
  place(mContent, SplitButton, 729, 219, 80, 22);
  MemoLabel = label(p0, Strings::kMemo(), 22, 253, 130, 20);
  MemoField = new QLineEdit(p0);
  named(MemoField, "MemoField");
  place(mContent, MemoField, 159, 253, 650, 22);
  // Each page tabs through its controls in the order they were made: on the loan page the
  // left-hand column before the right-hand one.

  QWidget* p1 = pages[1];
  MemoLabel2 = label(p1, Strings::kMemo(), 25, 95, 102, 20);
  MemoField2 = new QPlainTextEdit(p1);
  named(MemoField2, "MemoField2");
  place(mContent, MemoField2, 138, 97, 680, 184);
  UI::UseNotesFieldKeys(MemoField2);
  // A QPlainTextEdit wraps its lines at its own width by default, so a bar across would have
  // nothing to scroll.
  MemoField2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  QWidget* p2 = pages[2];
  LoanPayeeLabel = label(p2, Strings::kPayee(), 29, 91, 153, 20);
  LoanPayeeCombo = new CustomComboBox(p2);
  named(LoanPayeeCombo, "LoanPayeeCombo");
  // The left column ends before the right one's captions begin, so they never meet.
  place(mContent, LoanPayeeCombo, 189, 91, 292, 20);
  LoanMemoLabel = label(p2, Strings::kMemo(), 29, 127, 153, 20);
  LoanMemoField = new QLineEdit(p2);
  named(LoanMemoField, "LoanMemoField");
  place(mContent, LoanMemoField, 189, 126, 292, 22);
  LoanSourceAccountLabel = label(p2, Strings::kSourceAccount(), 29, 159, 153, 20);
  LoanSourceAccountPopup = new ElidingPopupMenu(p2);
  named(LoanSourceAccountPopup, "LoanSourceAccountPopup");
  place(mContent, LoanSourceAccountPopup, 189, 159, 292, 20);
  LoanAccountLabel = label(p2, Strings::kLoanAccount(), 29, 192, 153, 20);
  LoanAccountPopup = new SafePopupMenu(p2);
  named(LoanAccountPopup, "LoanAccountPopup");
  place(mContent, LoanAccountPopup, 189, 191, 292, 20);
  LoanInterestCategoryLabel = label(p2, Strings::kInterestCategory(), 29, 225, 153, 22);
  LoanInterestCategoryCombo = new CategoryComboBox(p2);
  named(LoanInterestCategoryCombo, "LoanInterestCategoryCombo");
  place(mContent, LoanInterestCategoryCombo, 189, 229, 292, 18);
  LoanEscrowCategoryLabel = label(p2, Strings::kEscrowCategory(), 29, 261, 153, 20);
  LoanEscrowCategoryCombo = new CategoryComboBox(p2);
  named(LoanEscrowCategoryCombo, "LoanEscrowCategoryCombo");
  place(mContent, LoanEscrowCategoryCombo, 189, 260, 292, 20);
  LoanNumberLabel = label(p2, Strings::kNumber(), 486, 92, 93, 20);
  LoanNumberCombo = new CustomComboBox(p2);
  named(LoanNumberCombo, "LoanNumberCombo");
  place(mContent, LoanNumberCombo, 584, 91, 224, 22);
  TagLabelLoan = label(p2, Strings::kTags(), 486, 127, 93, 20);
  TagFieldContainerLoan = new TagFieldContainer(p2);
  named(TagFieldContainerLoan, "TagFieldContainerLoan");
  place(mContent, TagFieldContainerLoan, 584, 127, 224, 25);
  LoanPaymentLabel = label(p2, Strings::kLoanPayment(), 486, 187, 180, 20);
  LoanPaymentField = new CustomAmountField(p2);
  named(LoanPaymentField, "LoanPaymentField");
  place(mContent, LoanPaymentField, 671, 187, 137, 22);
  LoanEscrowPaymentLabel = label(p2, Strings::kEscrowPayment(), 486, 224, 180, 20);
  LoanEscrowPaymentField = new CustomAmountField(p2);
  named(LoanEscrowPaymentField, "LoanEscrowPaymentField");
  place(mContent, LoanEscrowPaymentField, 671, 223, 137, 22);
  LoanPaymentsPerYearLabel = label(p2, Strings::kPaymentsPerYear(), 486, 257, 180, 20);
  LoanPaymentsPerYearPopup = new SafePopupMenu(p2);
  named(LoanPaymentsPerYearPopup, "LoanPaymentsPerYearPopup");
  place(mContent, LoanPaymentsPerYearPopup, 671, 260, 137, 20);
  for (const char* n : {"1", "2", "3", "4", "6", "12", "24", "26", "52"})
    LoanPaymentsPerYearPopup->AddRow(QLatin1String(n));
  // Row 5 is "12", the same default as ReminderForm::paymentsPerYear. The rows carry text and no
  // tag: Form and CalculateLoanPayment read the text, and ShowForm finds the row by it.
  LoanPaymentsPerYearPopup->setCurrentIndex(5);
  RPanel->setCurrentIndex(0);
}

// Makes five frequency pages that match the rows of the Repeat chooser one to one: once, daily,
// weekly, monthly, annually. Pages 0 and 4 stay blank because those kinds need no further choice.
// RepeatPopup_Change uses the row number as the page number, so rows and pages have to be changed
// together.
void ReminderWindow::buildSchedule() {
  GroupBox1 = new QGroupBox(mContent);
  place(mContent, GroupBox1, 20, 297, 807, 168);
  RepeatUntilDateField = new CustomDateControl(GroupBox1);
  RepeatUntilDateField->setObjectName(QStringLiteral("RepeatUntilDateField"));
  place(mContent, RepeatUntilDateField, 420, 328, 212, 23);
  // Record refuses a date that does not exist, and says so.
  RepeatUntilDateField->setKeepsImpossibleText(true);
  // Stays disabled until the Repeat until box is ticked. That box is itself disabled until
  // RepeatPopup_Change sees a kind that repeats.
  RepeatUntilDateField->setEnabled(false);
  RepeatPopup = new SafePopupMenu(GroupBox1);
  RepeatPopup->setObjectName(QStringLiteral("RepeatPopup"));
  place(mContent, RepeatPopup, 270, 328, 119, 20);
  NextDateField = new CustomDateControl(GroupBox1);
  NextDateField->setObjectName(QStringLiteral("NextDateField"));
  place(mContent, NextDateField, 35, 328, 200, 23);
  NextDateField->setKeepsImpossibleText(true);
  NextDateLabel = new ColonLabel(Strings::kNextDate(), GroupBox1);
  place(mContent, NextDateLabel, 35, 305, 200, 20);
  RepeatUntilCheckBox = new ColonCheckBox(Strings::kRepeatUntil(), GroupBox1);
  RepeatUntilCheckBox->setObjectName(QStringLiteral("RepeatUntilCheckBox"));
  place(mContent, RepeatUntilCheckBox, 420, 305, 241, 20);
  RepeatUntilCheckBox->setEnabled(false);
  Label1 = new ColonLabel(Strings::kFrequency(), GroupBox1);
  place(mContent, Label1, 270, 305, 100, 20);
  FrequencyPagePanel = new QStackedWidget(GroupBox1);
  FrequencyPagePanel->setObjectName(QStringLiteral("FrequencyPagePanel"));
  place(mContent, FrequencyPagePanel, 35, 354, 783, 100);
  QWidget* pages[5];
  for (QWidget*& p : pages) {
    p = new QWidget(FrequencyPagePanel);
    FrequencyPagePanel->addWidget(p);
    p->setGeometry(0, 0, 783, 100);
  }
  WeeklyFrequencyPopup = new SafePopupMenu(pages[2]);
  WeeklyFrequencyPopup->setObjectName(QStringLiteral("WeeklyFrequencyPopup"));
  place(mContent, WeeklyFrequencyPopup, 35, 381, 123, 20);
  MonthlyFrequencyPopup = new SafePopupMenu(pages[3]);
  MonthlyFrequencyPopup->setObjectName(QStringLiteral("MonthlyFrequencyPopup"));
  place(mContent, MonthlyFrequencyPopup, 35, 381, 123, 20);
  for (int n = 1; n <= 32; ++n) {
    auto* box = new QCheckBox(ordinal(n), pages[3]);
    box->setObjectName(QStringLiteral("MonthCheckBox%1").arg(n, 2, 10, QLatin1Char('0')));
    // The place comes from the shared function in window coordinates and goes through place like
    // the rest. Box n is kept at index n - 1, the same index as in RecurrenceChoice::monthDays.
    const QRect at = Reminders::MonthDayBoxPlace(n);
    place(mContent, box, at.x(), at.y(), at.width(), at.height());
    MonthCheckBoxes[size_t(n - 1)] = box;
  }
  using Getter = QString (*)(const QString&);
  // Sunday first, as in RecurrenceChoice::weekdays: Form and ShowForm copy between the boxes and
  // that array by index, so another order here would store the wrong days.
  const Getter days[7] = {Strings::kSunday,    Strings::kMonday,   Strings::kTuesday,
                          Strings::kWednesday, Strings::kThursday, Strings::kFriday,
                          Strings::kSaturday};
  const char* dayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // Each box begins where the one before it ends: 35 + 114 = 149, 149 + 104 = 253, and so on to
  // 704 + 114 = 818, the right edge of the frequency pages. A change to one width therefore moves
  // every later left edge.
  const int lefts[7] = {35, 149, 253, 357, 481, 600, 704};
  const int widths[7] = {114, 104, 104, 124, 119, 104, 114};
  for (int d = 0; d < 7; ++d) {
    auto* box = new QCheckBox(days[d](QString()), pages[2]);
    box->setObjectName(QStringLiteral("WeeklyCheckBox") + QLatin1String(dayNames[d]));
    place(mContent, box, lefts[d], 414, widths[d], 20);
    WeeklyCheckBoxes[size_t(d)] = box;
  }
  DaysTextField = new QLineEdit(QStringLiteral("1"), pages[1]);
  DaysTextField->setObjectName(QStringLiteral("DaysTextField"));
  place(mContent, DaysTextField, 285, 373, 60, 23);
  // Three digit places, as a mask of three digits allows.
  DaysTextField->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), this));
  DaysTextFieldLabel = new QLabel(Strings::kDays2(), pages[1]);
  place(mContent, DaysTextFieldLabel, 362, 374, 50, 20);
  DaysTextFieldUpDownArrows = new DataWindows::UpDownArrows(pages[1]);
  DaysTextFieldUpDownArrows->setObjectName(QStringLiteral("DaysTextFieldUpDownArrows"));
  place(mContent, DaysTextFieldUpDownArrows, 345, 373, 13, 23);
  // The arrows never take the focus, so clicking them does not pull it out of the field whose
  // number they change.
  DaysTextFieldUpDownArrows->setFocusPolicy(Qt::NoFocus);
  FrequencyLabel = new ColonLabel(Strings::kOccurrence(), pages[3]);
  place(mContent, FrequencyLabel, 35, 358, 123, 20);
  FrequencyLabel2 = new ColonLabel(Strings::kOccurrence(), pages[2]);
  place(mContent, FrequencyLabel2, 35, 358, 123, 20);

  // The tag is the kind code of the Repeat text, while the row picks the page. The two differ:
  // daily is row 1 with code 0, and once is row 0 with code 4. Code that wants the kind has to
  // read the tag.
  const QList<QPair<QString, qint64>> kinds{{Strings::kOnce(), 4},
                                            {Strings::kDaily(), 0},
                                            {Strings::kWeekly(), 1},
                                            {Strings::kMonthly(), 2},
                                            {Strings::kAnnually(), 3}};
  for (const auto& [text, tag] : kinds) UtilModule::AddRow(RepeatPopup, text, tag);
  const QStringList weekly{Strings::kEvery(), Strings::kFirst(),  Strings::kSecond(),
                           Strings::kThird(), Strings::kFourth(), Strings::kFifth(),
                           Strings::kLast()};
  // Row number and tag are both the week code, 0 for every week up to 6 for the last. ShowForm
  // selects the row by the code directly, so a row put in between would make stored codes show the
  // wrong choice.
  for (int i = 0; i < weekly.size(); ++i) UtilModule::AddRow(WeeklyFrequencyPopup, weekly[i], i);
  const QStringList monthly{Strings::kEvery(), Strings::kEveryOther(), Strings::kEveryThird(),
                            Strings::kEveryFourth(), Strings::kEverySixth()};
  // Here too the row is the code: 0 to 4 stand for every 1, 2, 3, 4 and 6 months, so row 4 is six
  // months and not five.
  for (int i = 0; i < monthly.size(); ++i) UtilModule::AddRow(MonthlyFrequencyPopup, monthly[i], i);
  // The handlers are not connected yet, so the page is set by hand on the next line. Open later
  // picks a kind; as long as none is picked, Form reads the reminder as once.
  RepeatPopup->setCurrentIndex(-1);
  FrequencyPagePanel->setCurrentIndex(0);
  // By default Tab follows the order in which controls were made, and here the end date was made
  // first. These lines give the order of the row as it is read: next date, kind, Repeat until box,
  // end date.
  QWidget::setTabOrder(NextDateField, RepeatPopup);
  QWidget::setTabOrder(RepeatPopup, RepeatUntilCheckBox);
  QWidget::setTabOrder(RepeatUntilCheckBox, RepeatUntilDateField);
}

// Works with two parents. The automatic record row and the links belong to the content, while the
// help, bill pay and record buttons belong to the window. A control for the strip needs the window
// both as its parent and in place, and fitToTextSize, which goes through the content's children,
// does not arrange it.
void ReminderWindow::buildBottomStrip() {
  AutoRecordCheckBox = new QCheckBox(Strings::kAutomaticallyRecordReminder(), mContent);
  AutoRecordCheckBox->setObjectName(QStringLiteral("AutoRecordCheckBox"));
  place(mContent, AutoRecordCheckBox, 20, 476, 273, 20);
  cbAutoRecordDays = new QComboBox(mContent);
  cbAutoRecordDays->setObjectName(QStringLiteral("cbAutoRecordDays"));
  cbAutoRecordDays->setEditable(true);
  // The list of numbers would otherwise offer completions while the user types, and a typed digit
  // could turn into a longer number.
  cbAutoRecordDays->setCompleter(nullptr);
  place(mContent, cbAutoRecordDays, 299, 476, 55, 22);
  for (int i = 0; i <= Data::kMaxAutoRecordDays; ++i)
    cbAutoRecordDays->addItem(QString::number(i));
  // Digits with a decimal part allowed: "2.9" is read as its whole days when the field is
  // left. Two digits at most; what is above the bound is refused when the reminder is saved.
  cbAutoRecordDays->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("\\d{0,2}([.,]\\d*)?")), cbAutoRecordDays));
  cbAutoRecordDays->setCurrentIndex(0);
  cbAutoRecordDays->setEnabled(false);
  lblAutoRecordDays = new QLabel(Strings::kDaysInAdvance(), mContent);
  place(mContent, lblAutoRecordDays, 358, 477, 135, 19);
  lblAutoRecordDays->setEnabled(false);
  // The row reads as one sentence in any language: the chooser right after the caption.
  const int width =
      AutoRecordCheckBox->fontMetrics().horizontalAdvance(AutoRecordCheckBox->text()) + 24;
  // The caption's width depends on the language, so the three controls are set one after another
  // from the measured text instead of keeping the places given above. fitToTextSize does the same
  // again for a larger font.
  AutoRecordCheckBox->resize(width, AutoRecordCheckBox->height());
  cbAutoRecordDays->move(AutoRecordCheckBox->x() + width + 5, cbAutoRecordDays->y());
  lblAutoRecordDays->move(cbAutoRecordDays->x() + cbAutoRecordDays->width() + 5,
                          lblAutoRecordDays->y());

  lblReminderOptions = new LinkLabel(
      Strings::kCantFindTheReminderFrequencyYo(), [] { app().OpenReminderOptions(); }, mContent);
  lblReminderOptions->setObjectName(QStringLiteral("lblReminderOptions"));
  place(mContent, lblReminderOptions, 362, 528, 458, 20);
  lblTransferHowTo = new LinkLabel(
      Strings::kHowDoIAddATransferReminder(), [] { app().OpenAddingTransfers(); }, mContent);
  lblTransferHowTo->setObjectName(QStringLiteral("lblTransferHowTo"));
  place(mContent, lblTransferHowTo, 385, 551, 435, 20);
  HelpButton = new CustomHelpButton(this);
  place(this, HelpButton, 18, 589, 34, 20);
  ConfigureBillPayButton = new CustomPushButton(Strings::kConfigureOnlineBillPay(), this);
  ConfigureBillPayButton->setObjectName(QStringLiteral("ConfigureBillPayButton"));
  place(this, ConfigureBillPayButton, 61, 588, 195, 22);
  RecordButtonsContainer1 = new RecordButtonsContainer(this);
  RecordButtonsContainer1->setObjectName(QStringLiteral("RecordButtonsContainer1"));
  place(this, RecordButtonsContainer1, 483, 582, 352, 32);

  QWidget::setTabOrder(DescriptionField, TransactionRadio);
  QWidget::setTabOrder(TransactionRadio, LoanRadio);
  QWidget::setTabOrder(LoanRadio, GeneralRadio);
}

// Ties the controls together. Handlers that only keep the form consistent, such as enabling a
// field or turning a page, run during loading too; those that mark a change, run a query or
// compute a payment hold back while mLoading is set.
void ReminderWindow::connectHandlers() {
  // Every editable control marks the reminder changed, so no edit is lost without the
  // question; the load itself runs under mLoading and marks nothing.
  const auto changed = [this] {
    if (!mLoading) markChanged();
  };
  for (QLineEdit* e : {DescriptionField, MemoField, LoanMemoField, DaysTextField})
    connect(e, &QLineEdit::textChanged, this, changed);
  for (CustomAmountField* e : {LoanPaymentField, LoanEscrowPaymentField})
    connect(e, &QLineEdit::textChanged, this, changed);
  connect(MemoField2, &QPlainTextEdit::textChanged, this, changed);
  // The list's type is written out because the choosers are of different classes, from which a
  // plain braced list cannot find one. The Repeat, loan account and payments-per-year choosers are
  // absent because their own handlers below mark the change.
  for (QComboBox* c : std::initializer_list<QComboBox*>{
           NumberCombo, PayeeCombo, CategoryCombo, LoanPayeeCombo, LoanNumberCombo,
           LoanInterestCategoryCombo, LoanEscrowCategoryCombo, WeeklyFrequencyPopup,
           MonthlyFrequencyPopup, SourceAccountPopup, LoanSourceAccountPopup, cbAutoRecordDays}) {
    // Both signals are needed: typing in an editable chooser can change its text while the
    // selected row stays the same, and picking a row changes the row.
    connect(c, &QComboBox::currentIndexChanged, this, changed);
    connect(c, &QComboBox::editTextChanged, this, changed);
  }
  for (QCheckBox* b : WeeklyCheckBoxes) connect(b, &QCheckBox::toggled, this, changed);
  for (QCheckBox* b : MonthCheckBoxes) connect(b, &QCheckBox::toggled, this, changed);
  connect(RepeatUntilCheckBox, &QCheckBox::toggled, this, [this, changed](bool on) {
    RepeatUntilDateField->setEnabled(on);
    changed();
  });
  connect(AutoRecordCheckBox, &QCheckBox::toggled, this, [this, changed](bool on) {
    cbAutoRecordDays->setEnabled(on);
    lblAutoRecordDays->setEnabled(on);
    changed();
  });
  for (TagFieldContainer* t : {TagFieldContainer1, TagFieldContainerLoan})
    connect(t->TagField(), &TokenField::SelectedTokensChanged, this, changed);
  for (CustomDateControl* d : {NextDateField, RepeatUntilDateField})
    connect(d, &QDateTimeEdit::dateTimeChanged, this, changed);

  // Makes the handler that shows one page. Switching kinds sends toggled from two buttons, the one
  // going off and the one going on; only the latter acts, so the page is set once and the change
  // marked once.
  const auto page = [this, changed](int index) {
    return [this, changed, index](bool on) {
      if (!on) return;
      RPanel->setCurrentIndex(index);
      changed();
    };
  };
  connect(TransactionRadio, &QRadioButton::toggled, this, page(0));
  connect(GeneralRadio, &QRadioButton::toggled, this, page(1));
  connect(LoanRadio, &QRadioButton::toggled, this, page(2));
  // Connected without a test of mLoading because the page has to follow the kind during loading as
  // well. RepeatPopup_Change itself leaves out the marking then.
  connect(RepeatPopup, &QComboBox::currentIndexChanged, this, [this] { RepeatPopup_Change(); });

  // One amount side: typing into one empties the other; code-set text never does.
  connect(DebitField, &QLineEdit::textEdited, this, [this] { CreditField->clear(); });
  // clear() sends textChanged but not textEdited, so the two handlers cannot set each other off.
  connect(CreditField, &QLineEdit::textEdited, this, [this] { DebitField->clear(); });
  // Amounts typed or pasted with grouping separators are put back without them.
  for (CustomAmountField* e : {DebitField, CreditField, LoanPaymentField, LoanEscrowPaymentField})
    e->CleanGroupingWhenEdited();
  for (CustomAmountField* e : {DebitField, CreditField}) {
    connect(e, &QLineEdit::textChanged, this, changed);
    connect(e, &CustomAmountField::LostFocus, this, [this, e] { formatAmountOnLeave(e); });
  }
  connect(LoanPaymentField, &CustomAmountField::LostFocus, this,
          [this] { formatAmountOnLeave(LoanPaymentField); });
  // The payment follows only for a lent loan. For other loans CalculateLoanPayment returns early
  // and the payment the user typed stays.
  connect(LoanEscrowPaymentField, &CustomAmountField::LostFocus, this, [this] {
    formatAmountOnLeave(LoanEscrowPaymentField);
    CalculateLoanPayment();
  });
  connect(LoanPaymentsPerYearPopup, &QComboBox::currentIndexChanged, this, [this, changed] {
    // ShowForm sets this chooser after it has filled in the stored payment. Without this test the
    // computed payment would replace the stored one as soon as a lent loan is opened.
    if (mLoading) return;
    changed();
    CalculateLoanPayment();
  });
  connect(LoanAccountPopup, &QComboBox::currentIndexChanged, this, [this] {
    if (!mLoading) LoanAccountPopup_Change();
  });
  connect(SourceAccountPopup, &QComboBox::currentIndexChanged, this, [this] {
    if (!mLoading) updateBillPayButton(SourceAccountPopup);
  });
  // A number typed or chosen keeps its room in the source account's row.
  connect(NumberCombo, &QComboBox::editTextChanged, this, [this] { reshareSourceRow(); });
  connect(LoanSourceAccountPopup, &QComboBox::currentIndexChanged, this, [this] {
    if (!mLoading) updateBillPayButton(LoanSourceAccountPopup);
  });
  connect(PayeeCombo, &QComboBox::currentIndexChanged, this, [this] {
    // While Record runs its checks, resolvePayee may select or add a payee row. mSaving keeps that
    // from filling a category in the middle of the checks, when the user did not choose the payee
    // just then.
    if (!mLoading && !mSaving) fillCategoryFromPayee();
  });
  connect(PayeeCombo, &AutoCompleteTextfield_Class::LostFocus, this,
          [this] { fillCategoryFromPayee(); });
  connect(SplitButton, &QPushButton::clicked, this, [this] { SplitButton_Action(); });
  connect(DaysTextFieldUpDownArrows, &DataWindows::UpDownArrows::Up, this, [this] { stepDays(1); });
  connect(DaysTextFieldUpDownArrows, &DataWindows::UpDownArrows::Down, this,
          [this] { stepDays(-1); });
  // Left (or Return pressed), the field holds whole days: a decimal is cut to its whole part,
  // an empty or unreadable entry and one below a day become 1.
  connect(cbAutoRecordDays->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    // "12.5" gives 12 and stays 12. An empty field gives 0, which the next line raises to 1.
    const qint64 days = Reminders::LeadingCount(cbAutoRecordDays->currentText());
    const QString whole = QString::number(std::max<qint64>(1, days));
    if (cbAutoRecordDays->currentText() != whole) cbAutoRecordDays->setEditText(whole);
  });
  connect(HelpButton, &CustomHelpButton::Action, this, [] { app().OpenHelpManual(5); });
  connect(ConfigureBillPayButton, &QPushButton::clicked, this,
          [this] { ConfigureBillPayButton_Action(); });
  connect(RecordButtonsContainer1, &RecordButtonsContainer::RecordAction, this,
          [this] { RecordButtonsContainer1_RecordAction(); });
  connect(RecordButtonsContainer1, &RecordButtonsContainer::CancelAction, this,
          [this] { RecordButtonsContainer1_CancelAction(); });
}

void ReminderWindow::RepeatPopup_Change() {
  const int row = RepeatPopup->currentIndex();
  // The row number is the page number. With nothing selected the row is -1, and the blank page 0
  // is shown.
  FrequencyPagePanel->setCurrentIndex(std::max(row, 0));
  // Disabling the box does not untick it, so switching to once and back to weekly brings the
  // user's choice back. Form counts a disabled box as not ticked, so the tick has no effect in
  // between.
  RepeatUntilCheckBox->setEnabled(row >= 0 && tagOf(RepeatPopup) != 4);
  if (!mLoading) markChanged();
}

// Keeps the days within 1 to 999, the most that three digits hold. An empty field reads as 0: Up
// makes it 1, Down only beeps. At 999, Up beeps and the text stays.
void ReminderWindow::stepDays(int delta) {
  const qint64 v = DaysTextField->text().toLongLong();
  if ((delta < 0 && v <= 1) || (delta > 0 && v >= 999)) {
    QApplication::beep();
    return;
  }
  DaysTextField->setText(QString::number(v + delta));
}

void ReminderWindow::formatAmountOnLeave(CustomAmountField* field) {
  // An empty field stays empty and is not turned into a formatted zero, so an amount that was
  // never entered still looks like none.
  if (field->text().isEmpty()) return;
  // Text that is no amount the money type holds stays as typed, for the save to refuse.
  const MoneyText::AmountReading reading = MoneyText::readAmountText(field->text());
  if (reading.kind != MoneyText::AmountReading::Amount) return;
  // setText does not send textEdited, so tidying one amount here does not empty the other side.
  field->setText(UI::FormatAmount(reading.amount, true, -1));
}

// Suggests the payee's last category, and only into an empty category field, so a category the
// user chose is never replaced. A split reminder is left alone too, as its category field holds
// the split word. It also runs when the payee field is left, since a typed name need not change
// the selected row. An unknown payee changes nothing.
void ReminderWindow::fillCategoryFromPayee() {
  Data::CWDatabase* d = db();
  const QString payee = PayeeCombo->Text().trimmed();
  if (!d || payee.isEmpty() || !CategoryCombo->Text().trimmed().isEmpty()) return;
  const qint64 id = d->GetPayeeID(payee);
  if (id == -1) return;
  CategoryCombo->setCurrentIndex(
      int(UI::GetPopupRowFromTag(CategoryCombo, d->GetLastPayeeCategoryId(id))));
}

void ReminderWindow::ConfigureBillPayButton_Action() {
  const auto choose = UI::FindOrReport<UI::ChooseBillPayPayee>(
      QStringLiteral("OnlineBillPayPaymentWindow"), Strings::kConfigureOnlineBillPay());
  if (!choose) return;
  // The account follows the page in use: the loan's source account on the loan page, the
  // transaction page's account otherwise. It is -1 when that chooser has no selection.
  const qint64 account = tagOf(LoanRadio->isChecked() ? LoanSourceAccountPopup : SourceAccountPopup);
  // A false answer ends the handler before the reminder is marked as changed. The three values
  // have no field on this form; ShowForm keeps them in members and Form hands them back for
  // saving.
  if (!choose(account, mOfxPayeeListId, mOfxPayeeAccountNumber, mOfxPaymentMemo)) return;
  markChanged();
}

// Enables the button only when the account has a bank connection with a bill pay address. The
// inner join gives no row for an account without a connection, and an empty address counts as
// none. When nothing is selected the button keeps its state, though the reminder is still marked
// as changed.
void ReminderWindow::updateBillPayButton(SafePopupMenu* popup) {
  markChanged();
  if (popup->currentIndex() < 0 || !db()) return;
  Data::RecordSetPtr rs = db()->SQLSelectSafe(
      QStringLiteral("SELECT OFXConnections.BillPayURL FROM Accounts INNER JOIN OFXConnections "
                     "ON Accounts.OFXConnectionID = OFXConnections.ID WHERE Accounts.ID = ?"),
      {tagOf(popup)});
  ConfigureBillPayButton->setEnabled(!rs->AfterLastRow() &&
                                     !rs->IdxField(1).StringValue().isEmpty());
}

void ReminderWindow::LoanAccountPopup_Change() {
  markChanged();
  if (LoanAccountPopup->currentIndex() < 0 || !db()) return;
  // The lending state comes before the payment: it makes the payment field read-only and empties
  // the escrow. Going to a loan that is not lent leaves the payment text standing but lets the
  // user edit it again.
  applyLendingState(Reminders::IsLendingLoan(*db(), tagOf(LoanAccountPopup)));
  if (mLending) CalculateLoanPayment();
}

// Shows whether the loan account is lent: its payment is computed and so read-only, and it has no
// escrow. It does not compute the payment itself. Callers do that where it is wanted, and ShowForm
// leaves it out so that the stored payment is shown. Form passes mLending on, so the flag and the
// controls have to change together, here.
void ReminderWindow::applyLendingState(bool lending) {
  mLending = lending;
  LoanPaymentField->setReadOnly(lending);
  for (QWidget* w :
       std::initializer_list<QWidget*>{LoanEscrowCategoryLabel, LoanEscrowPaymentLabel,
                                       LoanEscrowCategoryCombo, LoanEscrowPaymentField})
    w->setEnabled(!lending);
  // Only the escrow amount is emptied. The escrow category keeps its selection while disabled and
  // can be used again when another loan is chosen.
  if (lending) LoanEscrowPaymentField->clear();
}

// Acts for lent loans only and can therefore be called freely; with no account selected, no data
// file or any other loan it returns without touching the payment. It asks the data file about the
// selected account and does not rely on mLending.
void ReminderWindow::CalculateLoanPayment() {
  if (LoanAccountPopup->currentIndex() < 0 || !db()) return;
  const qint64 id = tagOf(LoanAccountPopup);
  if (!Reminders::IsLendingLoan(*db(), id)) return;
  Data::RecordSetPtr rs = db()->SQLSelect(
      QStringLiteral("SELECT InitialBalance, Interest FROM Accounts WHERE ID = ?"), {id});
  if (!rs || rs->AfterLastRow()) return;
  // The chooser's rows carry no tag, so the number of payments is read from the text; "12" gives
  // 12.
  const double n = double(Reminders::LeadingCount(LoanPaymentsPerYearPopup->currentText()));
  const Platform::Currency payment = Reminders::LendingLoanPayment(
      rs->IdxField(1).DoubleValue(), rs->IdxField(2).DoubleValue(), n);
  // The field is read-only for a lent loan, but that stops only the user's typing; text set by
  // code still arrives.
  LoanPaymentField->setText(UI::FormatAmount(payment, false, -1));
}

// Sets defaults first, then loads over them, then locks the fields that split lines control. All
// of it runs with mLoading set, and mChanged is cleared at the end, so closing an untouched window
// asks nothing.
void ReminderWindow::Open() {
  mLoading = true;
  RecordButtonsContainer1->AddMoreButton()->hide();
  // Row 3 is monthly, whose code 2 is also the default of RecurrenceChoice. The number is the row
  // and not the code.
  RepeatPopup->setCurrentIndex(3);
  // Called directly because setCurrentIndex sends no signal when row 3 is already the current one.
  RepeatPopup_Change();
  WeeklyFrequencyPopup->setCurrentIndex(0);
  MonthlyFrequencyPopup->setCurrentIndex(0);
  // An empty QTime beside a valid date makes QDateTime use midnight, so both fields start as today
  // with no time of day.
  NextDateField->setDateValue(QDateTime(Platform::Clock::today(), QTime()));
  RepeatUntilDateField->setDateValue(QDateTime(Platform::Clock::today(), QTime()));
  DescriptionField->setText(mInitialDescription);
  // The sign picks the side: 40 appears as a deposit of 40, and -25 as a withdrawal of 25. Zero
  // leaves both fields empty. The test is made on the converted amount, not on the double.
  const Platform::Currency initial = Platform::Currency::fromDouble(mInitialBalance);
  if (initial.count() > 0) CreditField->setText(UI::FormatAmount(initial, true, -1));
  if (initial.count() < 0) DebitField->setText(UI::FormatAmount(-initial, true, -1));
  try {
    PopulateReminderFields();
  } catch (const Data::CWDatabaseException&) {
    // Already shown; the form keeps what it could fill.
  }
  // Comes after the form is shown, because split lines replace the category and amounts that
  // ShowForm has just filled in.
  PopulateSplitFields();
  // ShowForm has set mItemId by now. A form made from a transaction has the id -1, so it is titled
  // as an addition, like a blank one.
  setWindowTitle((mItemId == -1 ? Strings::kAdd() : Strings::kEdit()) + QLatin1Char(' ') +
                 Strings::kReminder());
  mLoading = false;
  mChanged = false;
  RecordButtonsContainer1->CancelButton()->setCancel(true);
  if (app().ShouldHideDirectConnect()) ConfigureBillPayButton->hide();
  const QString colour =
      app().IsBlackMode() ? QStringLiteral("#ffffff") : QStringLiteral("#0000ff");
  for (QLabel* l : {lblReminderOptions, lblTransferHowTo})
    l->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
  fitToTextSize();
  shareSourceRow(false);
  fitToScreen();
  // Typing at once goes to the first field of the Tab order.
  DescriptionField->setFocus(Qt::OtherFocusReason);
}

// Enlarges the layout for a bigger font. It notes the design places, sets the font, then fits from
// the inside out: the pages, the boxes around them, the window's rows, the right-hand controls and
// last the content's size. Each step uses sizes the one before has settled, so the order matters.
// Without a form text size the design layout stays as it is.
void ReminderWindow::fitToTextSize() {
  const int points = UI::FormTextPointSize(Preferences::TextSize);
  if (points <= 0) return;
  // The margin the schedule's box keeps beyond its pages.
  const int scheduleMargin = GroupBox1->width() - 1 - FrequencyPagePanel->geometry().right();
  // rows and design run in parallel: design[i] is the place rows[i] had before the font changed.
  // Taking the places any later would mix grown sizes into the design. Only the content's direct
  // children are listed, because controls inside the pages are fitted page by page.
  std::vector<QWidget*> rows;
  std::vector<QRect> design;
  for (QWidget* w : mContent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    rows.push_back(w);
    design.push_back(w->geometry());
  }
  UI::ApplyFormTextSize(*mContent);
  for (TagFieldContainer* t : {TagFieldContainer1, TagFieldContainerLoan})
    t->TagField()->TextSize = points;
  // With no screen known, a very large area is used, so that nothing is held back for want of
  // room.
  const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
  const QRect free = shown ? shown->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
  // Each page of a stack is a form of its own; the stack takes its largest.
  const auto fitStack = [&](QStackedWidget* stack) {
    // Starts from the stack's present size, so a stack can grow but not shrink. Width and height
    // are taken separately: a stack of 802 by 207 with one page grown to 900 by 207 and another to
    // 802 by 240 becomes 900 by 240.
    QSize need = stack->size();
    for (int i = 0; i < stack->count(); ++i) {
      QWidget* page = stack->widget(i);
      page->resize(stack->size());
      UI::FitFormToTextSize(*page, free);
      need = need.expandedTo(page->size());
    }
    // The place before growing is handed back with the new one, because the box around the stack
    // is grown from the two together.
    const QRect before = stack->geometry();
    stack->resize(need);
    return std::pair{before, stack->geometry()};
  };
  const auto [kindBefore, kindAfter] = fitStack(RPanel);
  RGroup->setGeometry(ReminderWindowRoom::GrownToHold(RGroup->geometry(), kindBefore, kindAfter));
  // The schedule's own row first, which pushes the frequency's pages down as its fields grow.
  UI::FitFormToTextSize(*GroupBox1, free);
  // Has to follow the fitting of the box's own row: that may already have moved the stack, and the
  // place taken as "before" must be the moved one.
  const auto [repeatBefore, repeatAfter] = fitStack(FrequencyPagePanel);
  GroupBox1->setGeometry(
      ReminderWindowRoom::GrownToHold(GroupBox1->geometry(), repeatBefore, repeatAfter));
  // Each page's occurrence chooser shows its widest row whole: the days beside it move over,
  // into the blank the schedule's box leaves beyond its pages first.
  {
    // Beside this right edge, the widening needs the blank the box has gained beyond its design
    // margin. In the design the box is 807 wide and the pages end at 797 inside it, a margin of 9;
    // only what goes beyond that margin may be used up.
    const int rowsRight = pagesRight(FrequencyPagePanel);
    const int boxBlank =
        GroupBox1->width() - 1 - FrequencyPagePanel->geometry().right() - scheduleMargin;
    // The weekly and monthly pages share one stack and one box, so the larger need of the two
    // decides for both.
    int stackGrows = 0, boxGrows = 0;
    for (QComboBox* chooser :
         {static_cast<QComboBox*>(WeeklyFrequencyPopup),
          static_cast<QComboBox*>(MonthlyFrequencyPopup)}) {
      std::vector<QWidget*> controls;
      std::vector<QRect> places;
      // Remembers where the chooser stands in the two parallel lists, so that WidenChooser knows
      // which place to widen. Children that are windows of their own take no room on the page and
      // are left out.
      size_t at = 0;
      for (QWidget* w :
           chooser->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow()) continue;
        if (w == chooser) at = controls.size();
        controls.push_back(w);
        places.push_back(w->geometry());
      }
      const ReminderWindowRoom::WidenedChooser widened = ReminderWindowRoom::WidenChooser(
          places, at, UI::ChooserWidthOf(*chooser), rowsRight, boxBlank);
      for (size_t i = 0; i < controls.size(); ++i) controls[i]->setGeometry(widened.places[i]);
      stackGrows = std::max(stackGrows, widened.stackGrows);
      boxGrows = std::max(boxGrows, widened.boxGrows);
    }
    // The stack grows by its full need, the box by its own and separately worked out amount, since
    // the blank in the box is used first. Every page takes the new size, the hidden ones too.
    if (stackGrows > 0) {
      FrequencyPagePanel->resize(FrequencyPagePanel->width() + stackGrows,
                                 FrequencyPagePanel->height());
      for (int k = 0; k < FrequencyPagePanel->count(); ++k)
        FrequencyPagePanel->widget(k)->setGeometry(FrequencyPagePanel->rect());
      GroupBox1->resize(GroupBox1->width() + boxGrows, GroupBox1->height());
    }
  }

  // The window's rows: each box as tall as it grew, each line as tall as its font; what stands
  // below moves down.
  const auto boxed = [this](const QWidget* w) { return w == RGroup || w == GroupBox1; };
  // Starts from the design places and gives each row the height it needs now: a box its grown
  // height, any other row the height of a line in the new font. Places and rows keep the same
  // order, so the results can be put back by index.
  std::vector<UI::FieldPlace> places;
  for (size_t i = 0; i < rows.size(); ++i)
    places.push_back(
        {design[i], boxed(rows[i]) ? rows[i]->height() : UI::LineHeightOf(*rows[i]), false});
  const UI::FieldRoom lines = UI::RoomForLines(places, 4);
  for (size_t i = 0; i < rows.size(); ++i) {
    QRect at = lines.places[i];
    // Only the top and the height come from the line layout. Left edge and width stay as they are
    // now, because the boxes have already grown wider than their design places.
    at.setLeft(rows[i]->x());
    at.setWidth(rows[i]->width());
    rows[i]->setGeometry(at);
  }
  // The automatic record's row reads as one sentence: the chooser right after its caption.
  AutoRecordCheckBox->resize(AutoRecordCheckBox->sizeHint().width(), AutoRecordCheckBox->height());
  // right() is the last pixel inside, so adding 6 leaves a gap of 5, the same as x plus width plus
  // 5 in buildBottomStrip.
  cbAutoRecordDays->move(AutoRecordCheckBox->geometry().right() + 6, cbAutoRecordDays->y());
  lblAutoRecordDays->setGeometry(cbAutoRecordDays->geometry().right() + 6, lblAutoRecordDays->y(),
                                 UI::TextWidthOf(*lblAutoRecordDays), lblAutoRecordDays->height());

  // The content as wide as its boxes with the design's margins; what hangs on its right edge
  // moves with it, and a link's text grows to its left.
  const auto designOf = [&](const QWidget* w) {
    // The widget must be a direct child of the content. Any other is not found in rows, and the
    // index would then lie past the end of design.
    return design[size_t(std::distance(rows.begin(), std::find(rows.begin(), rows.end(), w)))];
  };
  const int rightMargin = kContentDesignSize.width() - 1 - designOf(RGroup).right();
  // Never narrower than the design, so the shift worked out from it is zero or to the right.
  const int width = std::max({kContentDesignSize.width(),
                              RGroup->geometry().right() + 1 + rightMargin,
                              GroupBox1->geometry().right() + 1 + rightMargin});
  const int moved = width - kContentDesignSize.width();
  for (QWidget* w : std::initializer_list<QWidget*>{TransactionRadio, LoanRadio, GeneralRadio,
                                                    lblReminderOptions, lblTransferHowTo})
    w->move(w->x() + moved, w->y());
  // A link grows to its left, into the blank beside it; the kinds as one column, as wide as
  // the widest of them.
  for (QLabel* link : {lblReminderOptions, lblTransferHowTo}) {
    QRect at = link->geometry();
    // The right edge stays and the left one gives way. A link from 362 to 819 whose text needs 500
    // pixels begins at 819 + 1 - 500 = 320; a shorter text keeps the left edge it had.
    at.setLeft(std::min(at.left(), at.right() + 1 - UI::TextWidthOf(*link)));
    link->setGeometry(at);
  }
  // Finds the left edge the longest caption needs before any button is moved, so that all three
  // get the same one and their marks stay in line.
  int kindsLeft = TransactionRadio->x();
  for (QRadioButton* r : {TransactionRadio, LoanRadio, GeneralRadio})
    kindsLeft = std::min(kindsLeft, r->geometry().right() + 1 - UI::TextWidthOf(*r));
  for (QRadioButton* r : {TransactionRadio, LoanRadio, GeneralRadio}) {
    QRect at = r->geometry();
    at.setLeft(kindsLeft);
    r->setGeometry(at);
  }
  // The description's caption takes the margin on its left, then its field gives up its left.
  {
    QRect caption = RDescriptionText->geometry();
    // With the design's caption at 26, 102 wide, and the box's left edge at 20, a caption lacking
    // 30 pixels takes 6 from the margin and grows 24 to the right. A caption with room to spare
    // has a negative lack, which both steps below turn into no change.
    const int lack = UI::TextWidthOf(*RDescriptionText) - caption.width();
    const int margin = designOf(RGroup).left();
    const int fromMargin = std::clamp(lack, 0, std::max(0, caption.left() - margin));
    caption.setLeft(caption.left() - fromMargin);
    caption.setRight(caption.right() + std::max(0, lack - fromMargin));
    RDescriptionText->setGeometry(caption);
    QRect field = DescriptionField->geometry();
    // Keeps the design's gap of 11 pixels, from the caption's end at 127 to the field at 139. If
    // the caption now ends at 151, the field begins at 163. Its right edge stays, so the field
    // gets narrower and does not run into the radio buttons.
    field.setLeft(std::max(field.left(), caption.right() + 1 + (designOf(DescriptionField).left() -
                                                              designOf(RDescriptionText).right() - 1)));
    DescriptionField->setGeometry(field);
  }
  int bottom = 0;
  for (const QWidget* w : rows) bottom = std::max(bottom, w->geometry().bottom());
  // The design's margin below the lowest link is kept under whatever now stands lowest, and the
  // content never gets shorter than its design.
  const int bottomMargin = kContentDesignSize.height() - 1 - designOf(lblTransferHowTo).bottom();
  mContent->setFixedSize(width, std::max(kContentDesignSize.height(), bottom + 1 + bottomMargin));
}

// The choosers have to be filled before ShowForm, which selects their rows by id. The payee
// choosers come later than the others because their filling takes the loaded form's payee. An
// error while reading leaves this method at once and is caught in Open, with the lists filled so
// far kept.
void ReminderWindow::PopulateReminderFields() {
  Data::CWDatabase* d = db();
  if (!d) return;
  UI::PopulateCategoryPopup(CategoryCombo, true, nullptr, true, true, true, true);
  UI::PopulateCategoryPopup(LoanInterestCategoryCombo, true, nullptr, true, true, true, true);
  UI::PopulateCategoryPopup(LoanEscrowCategoryCombo, true, nullptr, true, true, true, true);
  UI::PopulateAccountPopup(SourceAccountPopup, nullptr, false, false, true, false, true, false);
  UI::PopulateAccountPopup(LoanSourceAccountPopup, nullptr, false, false, false, false, true,
                           false);
  UI::PopulateAccountPopup(LoanAccountPopup, nullptr, false, false, false, false, true, false);
  {
    Data::RecordSetPtr rs =
        d->SQLSelectSafe(QStringLiteral("SELECT NumberItems FROM Hollenmark WHERE ID = '1'"));
    // Without the row, NumberChoices gets no presets and the choosers list only the two markers.
    const QStringList numbers =
        Reminders::NumberChoices(rs->AfterLastRow() ? QString() : rs->IdxField(1).StringValue());
    for (CustomComboBox* c : {NumberCombo, LoanNumberCombo})
      for (const QString& n : numbers) c->AddRow(n);
    // Adding the first row to an empty QComboBox makes it the current one, so the text is cleared
    // afterwards; otherwise a new reminder would start with a number nobody chose.
    for (CustomComboBox* c : {NumberCombo, LoanNumberCombo}) c->SetText(QString());
  }
  const qint64 last = app().LastReminderAccountID;
  // Both source choosers start on the account used for the last reminder, which SaveReminder
  // reports through the same application field, or on the first listed account when there is none
  // yet. ShowForm replaces this where the form names an account.
  for (SafePopupMenu* p : {SourceAccountPopup, LoanSourceAccountPopup}) {
    if (last != -1)
      selectTag(p, last);
    else
      p->setCurrentIndex(UI::FirstListedAccountRow(p));
  }
  // The sidebar's order puts bank accounts first, which pay the bills; a loan's own account is
  // the first of the debts, so it is never the account that pays it.
  LoanAccountPopup->setCurrentIndex(
      UI::FirstListedAccountRow(LoanAccountPopup, {Data::kLoan, Data::kOtherLiability}));

  // Stays empty for a blank new reminder and also when the reminder or transaction no longer
  // exists; the defaults set above then remain.
  std::optional<ReminderForm> form;
  if (mItemId != -1)
    form = Reminders::LoadStoredReminder(*d, mItemId);
  else if (mTransactionId != -1)
    form = Reminders::LoadFromTransaction(*d, mTransactionId);
  const qint64 payee = !form                              ? -1
                       : form->kind == ReminderKind::Loan ? form->loanPayeeId
                                                          : form->payeeId;
  UI::PopulatePayeePopup(PayeeCombo, nullptr, true, payee);
  UI::PopulatePayeePopup(LoanPayeeCombo, nullptr, true, payee);
  if (!form) {
    // A new reminder: the loan page follows the lending state of its first loan account.
    if (LoanAccountPopup->currentIndex() >= 0) {
      applyLendingState(Reminders::IsLendingLoan(*d, tagOf(LoanAccountPopup)));
      if (mLending) CalculateLoanPayment();
    }
    return;
  }
  if (mItemId != -1) {
    // A stored reminder keeps its kind, since SaveReminder updates the columns of that one kind.
    // One made from a transaction is still new and may be switched.
    for (QRadioButton* r : {TransactionRadio, LoanRadio, GeneralRadio}) r->setEnabled(false);
    keepAccountListed(SourceAccountPopup, form->accountId);
    keepAccountListed(LoanSourceAccountPopup, form->loanSourceAccountId);
    keepAccountListed(LoanAccountPopup, form->loanAccountId);
  }
  // The constructor's lines stay the window's: the split editor's hand-over owns them.
  form->splits = mSplits;
  ShowForm(*form);
}

// Puts a form onto the controls. Only the page of its kind is filled, and the schedule only for a
// stored reminder, so a form made from a transaction keeps the defaults set by Open. mLoading is
// set for the duration and then put back to its earlier value, because Open calls this in the
// middle of its own loading.
void ReminderWindow::ShowForm(const ReminderForm& f) {
  const bool wasLoading = mLoading;
  mLoading = true;
  // Form reads this id back, and it decides whether the reminder counts as new when it is
  // recorded.
  mItemId = f.id;
  // An invalid date leaves the field at today, as Open set it.
  if (f.nextDate.isValid()) NextDateField->setDateValue(QDateTime(f.nextDate, QTime()));
  // An empty description from a transaction does not erase the one given to the constructor, while
  // a stored reminder shows its own even when that is empty.
  if (!f.description.isEmpty() || f.id != -1) DescriptionField->setText(f.description);
  mOfxPayeeListId = f.ofxPayeeListId;
  mOfxPayeeAccountNumber = f.ofxPayeeAccountNumber;
  mOfxPaymentMemo = f.ofxPaymentMemo;
  AutoRecordCheckBox->setChecked(f.autoRecord);
  // Set here as well as in the toggled handler, because setChecked sends no signal when the box
  // already has that state.
  cbAutoRecordDays->setEnabled(f.autoRecord);
  lblAutoRecordDays->setEnabled(f.autoRecord);
  // Text set by code does not send editingFinished, so a stored "0" is shown as 0 and not raised
  // to 1.
  cbAutoRecordDays->setEditText(f.autoRecordDays);
  switch (f.kind) {
    case ReminderKind::Transaction:
      TransactionRadio->setChecked(true);
      RPanel->setCurrentIndex(0);
      // A form with no account keeps the default chosen before. Without this test selectTag would
      // clear it.
      if (f.accountId > 0) selectTag(SourceAccountPopup, f.accountId);
      if (f.payeeId > 0) selectTag(PayeeCombo, f.payeeId);
      if (f.categoryId > 0) selectTag(CategoryCombo, f.categoryId);
      for (const qint64 t : f.tagIds)
        TagFieldContainer1->TagField()->SelectToken(QString::number(t));
      NumberCombo->SetText(f.number);
      // Empty amounts are passed over so that the amount given to the constructor stays in its
      // field.
      if (!f.debitText.isEmpty()) DebitField->setText(f.debitText);
      if (!f.creditText.isEmpty()) CreditField->setText(f.creditText);
      MemoField->setText(f.memo);
      break;
    case ReminderKind::Memo:
      GeneralRadio->setChecked(true);
      RPanel->setCurrentIndex(1);
      MemoField2->setPlainText(f.memoText);
      break;
    case ReminderKind::Loan:
      LoanRadio->setChecked(true);
      RPanel->setCurrentIndex(2);
      // No test of the ids here, unlike on the transaction page: a stored loan without an account
      // or category shows an empty chooser and not the default picked for a new one.
      selectTag(LoanSourceAccountPopup, f.loanSourceAccountId);
      selectTag(LoanAccountPopup, f.loanAccountId);
      selectTag(LoanPayeeCombo, f.loanPayeeId);
      selectTag(LoanInterestCategoryCombo, f.loanInterestCategoryId);
      selectTag(LoanEscrowCategoryCombo, f.loanEscrowCategoryId);
      LoanNumberCombo->SetText(f.loanNumber);
      // The stored amounts as stored: the lending state is shown without computing anew.
      applyLendingState(f.lending);
      // Comes after applyLendingState, which empties the escrow field of a lent loan. The escrow
      // text is then set for other loans only, so that field stays empty for a lent one.
      LoanPaymentField->setText(f.loanPaymentText);
      if (!f.lending) LoanEscrowPaymentField->setText(f.loanEscrowText);
      LoanMemoField->setText(f.loanMemo);
      LoanPaymentsPerYearPopup->setCurrentIndex(
          int(UI::GetPopupRowFromText(LoanPaymentsPerYearPopup, f.paymentsPerYear)));
      for (const qint64 t : f.loanTagIds)
        TagFieldContainerLoan->TagField()->SelectToken(QString::number(t));
      break;
  }
  mSplits = f.splits;
  mDeletedItemIDs = f.deletedSplitIds;
  if (f.id != -1) {
    const Reminders::RecurrenceChoice& r = f.recurrence;
    RepeatPopup->setCurrentIndex(int(UI::GetPopupRowFromTag(RepeatPopup, r.kindCode)));
    // Called directly in case the row did not change. It also enables the Repeat until box for a
    // kind that repeats, and Form counts that box only while it is enabled.
    RepeatPopup_Change();
    DaysTextField->setText(r.daysText);
    WeeklyFrequencyPopup->setCurrentIndex(int(r.weekCode));
    MonthlyFrequencyPopup->setCurrentIndex(int(r.monthCode));
    for (int i = 0; i < 7; ++i) WeeklyCheckBoxes[size_t(i)]->setChecked(r.weekdays[size_t(i)]);
    for (int i = 0; i < 32; ++i) MonthCheckBoxes[size_t(i)]->setChecked(r.monthDays[size_t(i)]);
    RepeatUntilCheckBox->setChecked(r.repeatUntil);
    // The toggled handler does this only when the tick changes, so it is set here for a box that
    // already had the stored state.
    RepeatUntilDateField->setEnabled(r.repeatUntil);
    if (r.endDate.isValid()) RepeatUntilDateField->setDateValue(QDateTime(r.endDate, QTime()));
  }
  mLoading = wasLoading;
}

// Moves the transaction page between two states. With split lines, category, tags and amounts are
// locked and the amount is the lines' total; without them, they are unlocked. Open calls it after
// loading and SplitButton_Action after each saved visit to the split editor.
void ReminderWindow::PopulateSplitFields() {
  Platform::Currency total;
  for (const Transactions::SplitLine& l : mSplits)
    total = Platform::Currency::saturatingAdd(total, l.amount);
  TokenField* tags = TagFieldContainer1->TagField();
  if (mSplits.empty()) {
    // The split word in the category field tells that the page was locked before. Without it there
    // is nothing to undo, and the user's own category and tags must not be cleared. The amounts
    // are left standing when the lock is lifted.
    if (CategoryCombo->Text().compare(Strings::kSplit2(), Qt::CaseInsensitive) != 0) return;
    DebitField->setEnabled(true);
    CreditField->setEnabled(true);
    CategoryCombo->setEnabled(true);
    CategoryCombo->setCurrentIndex(-1);
    CategoryCombo->SetText(QString());
    // A disabled tag field is the sign that its text is the split word and not tags, so it is
    // emptied only then.
    if (!TagFieldContainer1->isEnabled()) {
      TagFieldContainer1->setEnabled(true);
      tags->SetRawText(QString());
      tags->TextColor = QColor(0, 0, 0);
    }
    return;
  }
  DebitField->setEnabled(false);
  CreditField->setEnabled(false);
  CategoryCombo->setEnabled(false);
  // The row is cleared before the text is set, because clearing the row of an editable chooser
  // also empties its text. Afterwards the category has the id -1 and the split word as its text.
  CategoryCombo->setCurrentIndex(-1);
  CategoryCombo->SetText(Strings::kSplit2());
  // Done only on the way into the locked state. The field's tokens are replaced by the split word,
  // so if the lines are removed later the field comes back empty.
  if (TagFieldContainer1->isEnabled()) {
    TagFieldContainer1->setEnabled(false);
    tags->TextColor = palette().color(QPalette::Disabled, QPalette::Text);
    tags->SetRawText(Strings::kSplit2());
    tags->HideAutoCompleteBox(nullptr);
  }
  // Lines of -30 and 10 add up to -20 and show as a withdrawal of 20 with the deposit empty. A
  // total of zero also goes to the withdrawal side.
  if (total.count() <= 0) {
    DebitField->setText(UI::FormatAmount(-total, true, -1));
    CreditField->clear();
  } else {
    CreditField->setText(UI::FormatAmount(total, true, -1));
    DebitField->clear();
  }
}

// Reads all three pages whatever the kind is, so the choice of what to check and store is left to
// the code that takes the form. Amounts come as the texts shown; the members for stored amounts
// keep their defaults here. Nothing selected reads as -1, except where the schedule needs a usable
// code.
ReminderForm ReminderWindow::Form() const {
  ReminderForm f;
  f.id = mItemId;
  f.kind = TransactionRadio->isChecked() ? ReminderKind::Transaction
           : LoanRadio->isChecked()      ? ReminderKind::Loan
                                         : ReminderKind::Memo;
  f.description = DescriptionField->text();
  f.nextDate = NextDateField->SafeDateValue().date();
  Reminders::RecurrenceChoice& r = f.recurrence;
  // No kind selected counts as once, the kind that asks for no further choice.
  r.kindCode = RepeatPopup->currentIndex() >= 0 ? tagOf(RepeatPopup) : 4;
  r.daysText = DaysTextField->text();
  // tagOf gives -1 without a selection; that becomes 0, which is every week here and every month
  // on the next line.
  r.weekCode = std::max<qint64>(tagOf(WeeklyFrequencyPopup), 0);
  r.monthCode = std::max<qint64>(tagOf(MonthlyFrequencyPopup), 0);
  for (int i = 0; i < 7; ++i) r.weekdays[size_t(i)] = WeeklyCheckBoxes[size_t(i)]->isChecked();
  for (int i = 0; i < 32; ++i) r.monthDays[size_t(i)] = MonthCheckBoxes[size_t(i)]->isChecked();
  // The box keeps its tick while disabled for once, so being enabled is part of the condition.
  r.repeatUntil = RepeatUntilCheckBox->isEnabled() && RepeatUntilCheckBox->isChecked();
  r.endDate = RepeatUntilDateField->SafeDateValue().date();
  f.autoRecord = AutoRecordCheckBox->isChecked();
  f.autoRecordDays = cbAutoRecordDays->currentText();
  f.accountId = tagOf(SourceAccountPopup);
  f.payeeText = PayeeCombo->Text();
  f.payeeId = tagOf(PayeeCombo);
  f.categoryText = CategoryCombo->Text();
  f.categoryId = tagOf(CategoryCombo);
  f.number = NumberCombo->Text();
  f.debitText = DebitField->text();
  f.creditText = CreditField->text();
  f.memo = MemoField->text();
  // While there are split lines, this field shows the split word and the reminder has no tags of
  // its own.
  if (TagFieldContainer1->isEnabled()) f.tagIds = tokenIds(TagFieldContainer1);
  f.splits = mSplits;
  f.deletedSplitIds = mDeletedItemIDs;
  f.memoText = MemoField2->toPlainText();
  f.loanSourceAccountId = tagOf(LoanSourceAccountPopup);
  f.loanAccountId = tagOf(LoanAccountPopup);
  f.loanPayeeText = LoanPayeeCombo->Text();
  f.loanPayeeId = tagOf(LoanPayeeCombo);
  f.loanInterestText = LoanInterestCategoryCombo->Text();
  f.loanInterestCategoryId = tagOf(LoanInterestCategoryCombo);
  f.loanEscrowCategoryText = LoanEscrowCategoryCombo->Text();
  f.loanEscrowCategoryId = tagOf(LoanEscrowCategoryCombo);
  f.loanNumber = LoanNumberCombo->Text();
  f.loanPaymentText = LoanPaymentField->text();
  f.loanEscrowText = LoanEscrowPaymentField->text();
  f.paymentsPerYear = LoanPaymentsPerYearPopup->currentText();
  f.loanMemo = LoanMemoField->text();
  f.loanTagIds = tokenIds(TagFieldContainerLoan);
  f.lending = mLending;
  f.ofxPayeeListId = mOfxPayeeListId;
  f.ofxPayeeAccountNumber = mOfxPayeeAccountNumber;
  f.ofxPaymentMemo = mOfxPaymentMemo;
  return f;
}

namespace {

// The checks' questions answered on the window's choosers.
class WindowHost : public Reminders::ValidationHost {
 public:
  explicit WindowHost(ReminderWindow& w) : w(w) {}
  // Writes the result both to the form and to the chooser. Name and id go together: a selected row
  // gives its tag, an empty text gives 0 and passes, and a new name is stored first and gets the
  // id from the data file. An id of -1 means it could not be stored, and the checks stop there.
  bool resolvePayee(ReminderForm& form, bool loan) override {
    CustomComboBox* combo = loan ? w.LoanPayeeCombo : w.PayeeCombo;
    UI::EnsureComboSelection(combo);
    const QString text = combo->Text().trimmed();
    qint64& id = loan ? form.loanPayeeId : form.payeeId;
    (loan ? form.loanPayeeText : form.payeeText) = text;
    if (combo->currentIndex() >= 0) {
      id = tagOf(combo);
      return true;
    }
    // No payee typed is no payee: nothing is added.
    if (text.isEmpty()) {
      id = 0;
      return true;
    }
    id = db()->AddPayeeToDB(text, true);
    if (id == -1) return false;
    // The new payee also gets a row with its id, and the row is selected. Record reads the form
    // from the controls again after the checks; without the row the new id would be lost there.
    combo->AddRow(text);
    combo->setItemData(combo->count() - 1, id);
    UI::EnsureComboSelection(combo);
    return true;
  }
  bool resolveCategory(ReminderForm& form, Category role) override {
    CategoryComboBox* combo = role == Category::Transaction    ? w.CategoryCombo
                              : role == Category::LoanInterest ? w.LoanInterestCategoryCombo
                                                               : w.LoanEscrowCategoryCombo;
    UI::EnsureComboSelection(combo);
    // A transaction may go without a category, so an empty text passes at once for that role. The
    // two loan categories go through the chooser's own check even when empty.
    const bool ok = combo->Text().isEmpty() && role == Category::Transaction
                        ? true
                        : UI::ValidateCategoryCombo(combo, true);
    (role == Category::Transaction    ? form.categoryText
     : role == Category::LoanInterest ? form.loanInterestText
                                      : form.loanEscrowCategoryText) = combo->Text();
    (role == Category::Transaction    ? form.categoryId
     : role == Category::LoanInterest ? form.loanInterestCategoryId
                                      : form.loanEscrowCategoryId) = tagOf(combo);
    return ok;
  }

 private:
  ReminderWindow& w;
};

}  // namespace

// Lets the checks name a control without knowing the window. Each FormField value has its own case
// and there is no default, so compilers that warn about unhandled enum values point here when one
// is added. Null means that the focus stays where it is.
QWidget* ReminderWindow::fieldWidget(FormField field) const {
  switch (field) {
    case FormField::Description:
      return DescriptionField;
    case FormField::EndDate:
      return RepeatUntilDateField;
    case FormField::Category:
      return CategoryCombo;
    case FormField::Debit:
      return DebitField;
    case FormField::SourceAccount:
      return SourceAccountPopup;
    case FormField::LoanSourceAccount:
      return LoanSourceAccountPopup;
    case FormField::LoanAccount:
      return LoanAccountPopup;
    case FormField::LoanInterestCategory:
      return LoanInterestCategoryCombo;
    case FormField::LoanEscrowCategory:
      return LoanEscrowCategoryCombo;
    case FormField::Credit:
      return CreditField;
    case FormField::Days:
      return DaysTextField;
    case FormField::LoanPayment:
      return LoanPaymentField;
    case FormField::LoanEscrow:
      return LoanEscrowPaymentField;
    case FormField::AutoRecordDays:
      return cbAutoRecordDays;
    case FormField::None:
      return nullptr;
  }
  return nullptr;
}

// Finishes pending entries first, then checks the dates, and only then reads the form, so that the
// checks see what the user sees. The form used here is thrown away afterwards: whatever the checks
// settle has to reach the controls, because Record reads them again. The caller has already made
// sure that a data file is open.
bool ReminderWindow::ValidateReminderInput() {
  for (TagFieldContainer* t : {TagFieldContainer1, TagFieldContainerLoan})
    if (t->isEnabled()) t->TagField()->TriggerEnterKey();
  // An amount still being typed finishes its entry first.
  if (QWidget* focus = QApplication::focusWidget(); focus == DebitField || focus == CreditField) {
    focus->clearFocus();
    formatAmountOnLeave(static_cast<CustomAmountField*>(focus));
  }
  // An end date that is disabled is passed as null, because it plays no part in the reminder.
  if (!CustomDateControl::DatesExist(
          {NextDateField, RepeatUntilDateField->isEnabled() ? RepeatUntilDateField : nullptr}))
    return false;
  ReminderForm form = Form();
  WindowHost host(*this);
  const std::optional<Reminders::Refusal> refusal =
      Reminders::ValidateReminderToRecord(*db(), form, host);
  // For example, a weekly reminder with no day ticked and a Next date on a Wednesday comes back
  // with entry 3 set, and the Wednesday box gets its tick here.
  if (!refusal) {
    // A reminder recorded with no day ticked repeats on its Next date's day: the user sees it
    // ticked, and the row is written from the boxes.
    for (int i = 0; i < 7; ++i)
      WeeklyCheckBoxes[size_t(i)]->setChecked(form.recurrence.weekdays[size_t(i)]);
    for (int i = 0; i < 32; ++i)
      MonthCheckBoxes[size_t(i)]->setChecked(form.recurrence.monthDays[size_t(i)]);
    return true;
  }
  // An empty message means the user has been told already, so no second dialog appears, but the
  // focus still goes to the field concerned.
  if (!refusal->message.isEmpty()) Platform::msgBox(refusal->message);
  if (QWidget* w = fieldWidget(refusal->focus)) w->setFocus(Qt::OtherFocusReason);
  return false;
}

// Answers true when a split editor opened from here is still on screen, after telling the user and
// bringing it to the front. Split, Record, Cancel and closing all ask it first. The flag alone is
// not enough: without a visible window of that class the answer is false, so the reminder cannot
// stay blocked by an editor that is gone.
bool ReminderWindow::CheckSplitOpen() {
  if (!mSplitOpen) return false;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // qstrcmp answers 0 for equal names, so any other class is passed over. The name is used
    // because the editor's class is not known to this code.
    if (!w->isVisible() || qstrcmp(w->metaObject()->className(), Reminders::kSplitEditorClass))
      continue;
    Platform::msgBox(Strings::kYouHaveTheSplitsWindowOpen());
    w->raise();
    w->activateWindow();
    return true;
  }
  return false;
}

void ReminderWindow::SplitButton_Action() {
  if (CheckSplitOpen()) return;
  const auto editor = UI::FindOrReport<Reminders::SplitEditorOpener>(
      QLatin1String(Reminders::kSplitEditorClass), Strings::kSplit());
  if (!editor) return;
  // Deposits count as positive and withdrawals as negative: a withdrawal of 20 is handed over as
  // -20. This is the sign PopulateSplitFields expects of the lines' total.
  const double amount = Reminders::AmountFieldValue(CreditField->text()) -
                        Reminders::AmountFieldValue(DebitField->text());
  // The editor works on a copy and on an empty list of removals, so leaving it without saving
  // changes nothing here.
  Transactions::SplitLines lines = mSplits;
  QList<qint64> deleted;
  mSplitOpen = true;
  const bool saved =
      editor(tagOf(SourceAccountPopup), Platform::Currency::fromDouble(amount), lines, deleted);
  mSplitOpen = false;
  if (!saved) return;
  mSplits = std::move(lines);
  // Appended and not replaced: lines removed on an earlier visit are still in the data file until
  // SaveReminder runs, and their ids have to last until then.
  mDeletedItemIDs.append(deleted);
  PopulateSplitFields();
  markChanged();
}

void ReminderWindow::RecordButtonsContainer1_RecordAction() {
  if (CheckSplitOpen() || !db()) return;
  // Set only around the checks, so that payee rows selected by them do not fill in a category.
  mSaving = true;
  const bool ok = ValidateReminderInput();
  mSaving = false;
  if (!ok) return;
  for (TagFieldContainer* t : {TagFieldContainer1, TagFieldContainerLoan})
    t->TagField()->HideAutoCompleteBox(nullptr);
  // Read again after the checks, which may have added a payee, settled a category or ticked a day
  // on the controls.
  ReminderForm form = Form();
  // A lent loan has no escrow: the form shows none once recorded.
  if (form.kind == ReminderKind::Loan && form.isNew() &&
      Reminders::IsLendingLoan(*db(), form.loanAccountId))
    LoanEscrowPaymentField->clear();
  try {
    // The last argument is filled by the save, and the next new reminder starts on that account.
    const qint64 id = Reminders::SaveReminder(*db(), form, app().LastReminderAccountID);
    if (form.isNew()) {
      mNewItemID = id;
      app().LastAddedReminderID = id;
    }
  } catch (const Data::CWDatabaseException&) {
    // Shown and rolled back; the form stays as the user left it.
    return;
  }
  // Zero marks the window as recorded, so Event_CancelClose does not ask about unsaved changes. It
  // must be set before close(), and only after a save that did not fail.
  ButtonResult = 0;
  close();
}

// Leaves ButtonResult as it is, so close() leads to the question in Event_CancelClose if anything
// was changed.
void ReminderWindow::RecordButtonsContainer1_CancelAction() {
  if (CheckSplitOpen()) return;
  close();
}

// True keeps the window open. That happens while the split editor is open, or when the user
// declines to give up changes. The order of the tests matters: a recorded or unchanged reminder
// never reaches the question.
bool ReminderWindow::Event_CancelClose() {
  if (CheckSplitOpen()) return true;
  if (ButtonResult != 0 && mChanged &&
      !Platform::yesNo(Strings::kAreYouSureYouWantToCancel(), {}, true,
                       Platform::MessageIcon::Information))
    return true;
  for (TagFieldContainer* t : {TagFieldContainer1, TagFieldContainerLoan})
    t->TagField()->HideAutoCompleteBox(nullptr);
  return false;
}
