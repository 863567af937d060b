// The splits window: its controls and grid, adding, editing and deleting lines, the rate field,
// Save and Cancel with the close question, and its remembered bounds.
#include "transactions/SplitsWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "ui/WindowFrames.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/prompts/Prompts.h"
#include "transactions/EditSplitWindow.h"
#include "transactions/FieldRoom.h"
#include "transactions/SplitFields.h"
#include "transactions/TransferRate.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/ButtonKeys.h"
#include "ui/ComboSelection.h"
#include "ui/DateTexts.h"
#include "ui/FigureWidths.h"
#include "ui/ListUtilities.h"
#include "ui/NamedQuestions.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

using Platform::AnchorLayout;
using Transactions::SplitEditing;
using Transactions::SplitLine;

namespace {

// The coordinates in createControls are measured in a window of this size, and the anchor layout
// takes it as its reference.
const QSize kDesignSize(635, 532);
const QString kPrefix = QStringLiteral("SplitsWindow");
// The values follow the order in which PopulateSplitFields fills a row. kRate exists in the grid
// only after addRateColumn has widened it to six columns.
enum Column { kCategory = 0, kAmount = 1, kMemo = 2, kTags = 3, kTotal = 4, kRate = 5 };

// Dereferences the application's main database, so the window may be built only while one is open.
Data::CWDatabase& db() { return *app().MainDatabase; }

}  // namespace

// The order matters: the handlers and the filling of the grid use mEditing, the handlers need the
// controls, and the rows need the columns from setUpGrid. The window works on mEditing and assigns
// to the caller's lines only in saveSplits.
SplitsWindow::SplitsWindow(qint64 accountId, Platform::Currency entryAmount,
                           Transactions::SplitLines* lines, bool noRate, QWidget* parent)
    : ButtonResultWindow(parent), mLines(lines) {
  mEditing = std::make_unique<SplitEditing>(db(), accountId, entryAmount, noRate);
  if (lines) mEditing->load(*lines);
  setWindowTitle(Strings::kSplits());
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
  setMinimumSize(635, 400);
  setMaximumSize(32000, 32000);
  resize(kDesignSize);
  createControls();
  connectHandlers();
  setUpGrid();
  // The entry fields start a new line, so there is no category to keep on offer (0) and closed
  // ones are left out.
  Transactions::FillSplitCategoryChooser(db(), SCategoryCombo, false, 0, accountId);
  ShowSplitRateField(false, {}, {});
  PopulateSplitFields();
  UpdateUnassignedLabel();
}

// The child widgets are deleted by the base class, after mEditing is already gone. A LostFocus
// signal at that point would reach a handler that asks mEditing for its decimals.
SplitsWindow::~SplitsWindow() {
  // Fields lose the focus while they are destroyed; their handlers must not run by then.
  for (QWidget* child : findChildren<QWidget*>()) child->blockSignals(true);
}

void SplitsWindow::createControls() {
  mLayout = new AnchorLayout(this, kDesignSize);
  // Places a control at its design coordinates and hands it back in its own type, so that it can
  // be stored in its member in one step. Without anchors given, it stays at the left and top.
  const auto put = [this](auto* w, int l, int t, int width, int h,
                          Platform::Anchors a = Platform::AnchorLT) {
    mLayout->Place(w, QRect(l, t, width, h), a);
    return w;
  };
  const auto right = [](QLabel* label) {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
  };
  SCategoryText = put(new ColonLabel(Strings::kCategory(), this), 20, 14, 227, 20);
  SCategoryCombo = put(new CategoryComboBox(this), 20, 35, 247, 20);
  SWithdrawalText = put(new ColonLabel(Strings::kWithdrawal(), this), 277, 14, 110, 20);
  right(SWithdrawalText);
  SWithdrawalField = put(new CustomAmountField(this), 277, 35, 110, 22);
  SWithdrawalField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SDepositText = put(new ColonLabel(Strings::kDeposit(), this), 408, 14, 118, 20);
  right(SDepositText);
  SDepositField = put(new CustomAmountField(this), 408, 35, 118, 22);
  SDepositField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  TagLabel = put(new ColonLabel(Strings::kTags(), this), 20, 59, 367, 20);
  TagFieldContainer1 = put(new TagFieldContainer(this), 20, 81, 367, 25);
  SplitRateText = put(new ColonLabel(Strings::kRate(), this), 408, 59, 118, 20);
  right(SplitRateText);
  SplitRateField = put(new QLineEdit(this), 405, 82, 118, 22);
  SplitRateField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SMemoText = put(new ColonLabel(Strings::kMemo(), this), 20, 108, 260, 20);
  SMemoField = put(new QLineEdit(this), 20, 129, 506, 22);
  SAddButton = put(new PushButtonShortcut(Strings::kAdd(), this), 535, 35, 90, 22);
  SDeleteButton = put(new CustomPushButton(Strings::kDelete(), this), 535, 64, 90, 22);
  SEditButton = put(new CustomPushButton(Strings::kEdit(), this), 535, 96, 90, 22);
  SItemsText = put(new ColonLabel(Strings::kSplits(), this), 20, 154, 594, 20);
  // Anchored on all four sides, so the list takes up the growth of the window while the entry
  // fields above keep their size.
  SplitList = put(new CustomListBox(this), 20, 179, 594, 259, Platform::AnchorAll);
  lblTransferHowTo = put(new QLabel(Strings::kHowDoIAddATransferSplit(), this), 292, 447, 322, 20,
                         Platform::AnchorRight | Platform::AnchorBottom);
  right(lblTransferHowTo);
  UnassignedLabel =
      put(new QLabel(this), 20, 491, 328, 20, Platform::AnchorLeft | Platform::AnchorBottom);
  QFont bold = UnassignedLabel->font();
  bold.setBold(true);
  UnassignedLabel->setFont(bold);
  OKCancelButtonsContainer1 = put(new OKCancelButtonsContainer(this), 393, 482, 221, 32,
                                  Platform::AnchorRight | Platform::AnchorBottom);

  QFont link = lblTransferHowTo->font();
  link.setUnderline(true);
  lblTransferHowTo->setFont(link);
  lblTransferHowTo->setCursor(Qt::PointingHandCursor);
  // A plain label has no click signal; eventFilter watches its mouse events and makes it act as a
  // link.
  lblTransferHowTo->installEventFilter(this);
  for (QLabel* label : findChildren<QLabel*>()) label->setFocusPolicy(Qt::NoFocus);

  // Return in a field adds the line being entered (Save when none is); on a button it presses
  // that button.
  for (CustomPushButton* b : findChildren<CustomPushButton*>()) b->setDefault(false);
  SAddButton->setDefault(true);
  UI::ReturnPressesFocusedButton(this);
  OKCancelButtonsContainer1->CancelButton()->setCancel(true);
  // The filter sees Return before the tag field does, which lets eventFilter decide what the key
  // means.
  TagFieldContainer1->TagField()->installEventFilter(this);

  // The tag field itself stands in the order, not its container. The rate field keeps its place
  // while hidden, since Tab skips hidden widgets.
  QWidget* order[] = {SCategoryCombo,
                      SWithdrawalField,
                      SDepositField,
                      TagFieldContainer1->TagField(),
                      SplitRateField,
                      SMemoField,
                      SAddButton,
                      SDeleteButton,
                      SEditButton,
                      SplitList,
                      OKCancelButtonsContainer1->CancelButton(),
                      OKCancelButtonsContainer1->OKButton()};
  // Links neighbours in pairs: the 12 controls take 11 calls, with i running from 0 to 10.
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void SplitsWindow::connectHandlers() {
  connect(SAddButton, &QPushButton::clicked, this, &SplitsWindow::SAddButton_Action);
  connect(SEditButton, &QPushButton::clicked, this, &SplitsWindow::SEditButton_Action);
  connect(SDeleteButton, &QPushButton::clicked, this, &SplitsWindow::SDeleteButton_Action);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &SplitsWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &SplitsWindow::OKCancelButtonsContainer1_CancelAction);
  // The two fields watch each other; AmountFieldTyped acts only for the one with the focus, so
  // filling or clearing them from code does not make them empty each other in a loop.
  connect(SWithdrawalField, &QLineEdit::textChanged, this,
          [this] { Transactions::AmountFieldTyped(SWithdrawalField, SDepositField); });
  connect(SDepositField, &QLineEdit::textChanged, this,
          [this] { Transactions::AmountFieldTyped(SDepositField, SWithdrawalField); });
  connect(SWithdrawalField, &CustomAmountField::LostFocus, this,
          [this] { Transactions::AmountFieldLeft(SWithdrawalField, mEditing->decimals()); });
  connect(SDepositField, &CustomAmountField::LostFocus, this,
          [this] { Transactions::AmountFieldLeft(SDepositField, mEditing->decimals()); });
  // The rate field depends on the chosen account, so it is decided when the chooser is left and
  // not at every letter typed.
  connect(SCategoryCombo, &AutoCompleteTextfield_Class::LostFocus, this,
          &SplitsWindow::CheckShowSplitRate);
  // Goes through the button, so a double click and the Edit button share one path and its checks.
  SplitList->onDoubleClick = [this] { SEditButton->click(); };
}

void SplitsWindow::setUpGrid() {
  CustomListBox& list = *SplitList;
  UI::ApplyListPreferences(list);
  // Deleting works on all the selected rows, while editing takes only the one that ListIndex
  // names.
  list.RowSelectionType(Platform::ListBox::SelectionMultiple);
  list.ColumnsResizable(true);
  list.HasHeader(true);
  // The sixth column, for the rate, is added only once it is needed.
  list.ColumnCount(5);
  const QString headings[] = {Strings::kCategory(), Strings::kAmount(), Strings::kMemo(),
                              Strings::kTags(), Strings::kTotal()};
  for (int c = 0; c < 5; ++c) {
    list.Heading(c, UI::SmartTitleCase(headings[c]));
    // The rows keep the window's order (by category); a heading click must not reorder them.
    list.HeaderType(c, Platform::ListBox::HeaderNotSortable);
  }
  list.ColumnAlignment(kAmount, Platform::ListBox::AlignRight);
  list.ColumnAlignment(kTotal, Platform::ListBox::AlignRight);
  // Only sets the colour and draws nothing itself. The other columns keep their own colour.
  list.onCellTextPaint = [this](Platform::CellGraphics& g, int row, int column, int, int) {
    if (column != kAmount && column != kTotal) return false;
    // Asked at every paint, so a change of appearance shows at once.
    const Preferences::AmountColorSet amounts =
        Preferences::AmountColors(UI::shell().IsBlackMode());
    // The sign is read from the text shown: a minus anywhere in the cell makes it a debit, and a
    // zero without one is coloured as a credit. A change to how amounts are written must keep this
    // sign.
    const bool debit = SplitList->Cell(row, column).contains(QLatin1Char('-'));
    g.ForeColor(Preferences::ToQColor(debit ? amounts.debit : amounts.credit));
    return false;
  };
  list.onHeaderContentPaint = [](Platform::CellGraphics& g, int) {
    g.Bold(true);
    return false;
  };
}

void SplitsWindow::addRateColumn() {
  // Safe to call at every refill: with six columns already there it does nothing. The column is
  // not taken away again when the last rate goes, only left blank.
  if (mEditing->noRate() || SplitList->ColumnCount() >= 6) return;
  SplitList->ColumnCount(6);
  SplitList->Heading(kRate, UI::SmartTitleCase(Strings::kRate()));
  SplitList->HeaderType(kRate, Platform::ListBox::HeaderNotSortable);
}

// Rebuilds the grid from mEditing, row i showing line i. Editing and deleting pass grid rows
// straight to mEditing as line numbers, so call this after every change to the lines. A selectRow
// outside the lines selects none.
void SplitsWindow::PopulateSplitFields(int selectRow) {
  if (mEditing->hasRateColumn()) addRateColumn();
  SplitList->DeleteAllRows();
  const SplitEditing& e = *mEditing;
  for (int i = 0; i < e.count(); ++i) {
    SplitList->AddRow(QStringList{e.categoryText(i), e.amountText(i), e.line(i).memo, e.tagsText(i),
                                  e.totalText(i)});
    SplitList->RowTag(i, e.line(i).id);
    // The names joined by the separator are kept beside the shown text, so the cell's tags can be
    // told apart whatever tagsText makes of them.
    SplitList->CellTag(i, kTags, Transactions::SplitTagText(e.line(i).tagNames));
    // kRate is 5, so the cell exists only from a count of 6 columns on.
    if (SplitList->ColumnCount() > kRate) SplitList->Cell(i, kRate, e.rateText(i));
  }
  if (selectRow >= 0 && selectRow < e.count()) SplitList->ListIndex(selectRow);
  // The amounts, totals and rates whole; the categories, memos and tags share the rest by what
  // they hold, an empty column its heading alone, so a category reads in full beside them. The
  // categories are read first: the memos and tags give way before them.
  QList<int> figures{kAmount, kTotal};
  if (SplitList->ColumnCount() > kRate) figures << kRate;
  UI::KeepTextsWhole(*SplitList, {figures, {kCategory, kMemo, kTags}, {kCategory}});
}

void SplitsWindow::UpdateUnassignedLabel() { UnassignedLabel->setText(mEditing->unassignedText()); }

// The rows come in ascending order, and the list is empty when nothing is selected.
QList<int> SplitsWindow::selectedRows() const {
  QList<int> rows;
  for (int i = 0; i < SplitList->RowCount(); ++i)
    if (SplitList->Selected(i)) rows.append(i);
  return rows;
}

// ---- Lines ----------------------------------------------------------------------------------

void SplitsWindow::SAddButton_Action() {
  // Return in the chooser adds without leaving it: the rate is decided here then.
  if (!SplitRateField->isVisibleTo(this)) CheckShowSplitRate();
  // A window without rates passes no rate field, so the check asks for none. A refusal has already
  // been told to the user and leaves the entry as typed.
  if (!Transactions::CheckSplitEntry(mEditing->accountId(), SCategoryCombo, SWithdrawalField,
                                     SDepositField, TagFieldContainer1,
                                     mEditing->noRate() ? nullptr : SplitRateField))
    return;
  // Typing keeps one of the two fields empty; should both hold text, the deposit is taken.
  const std::optional<Platform::Currency> amount =
      Transactions::SignedAmountOf(SWithdrawalField, SDepositField, true);
  if (!amount) return;
  SplitLine line;
  line.categoryId = Transactions::ChosenCategoryId(SCategoryCombo);
  line.amount = *amount;
  line.memo = SMemoField->text();
  line.tagNames = Transactions::TagNamesOf(TagFieldContainer1->TagField());
  // A hidden rate field leaves the line's rate as it was created. Where the field is shown, the
  // check has already required a rate that reads.
  if (!mEditing->noRate() && SplitRateField->isVisibleTo(this))
    line.rate = Transactions::ParseRate(SplitRateField->text()).value_or(0.0);
  // add answers the row where the line landed, which need not be the last, and PopulateSplitFields
  // selects it below.
  const int row = mEditing->add(line);

  // The row is dropped first and the text emptied after it, so neither the old id nor the old name
  // goes into the next line.
  SCategoryCombo->setCurrentIndex(-1);
  SCategoryCombo->SetText(QString());
  TagFieldContainer1->TagField()->SetRawText(QString());
  SWithdrawalField->clear();
  SDepositField->clear();
  SMemoField->clear();
  SCategoryCombo->setFocus();
  // With the chooser blank again there is no other account, so the rate goes too.
  ShowSplitRateField(false, {}, {});
  PopulateSplitFields(row);
  UpdateUnassignedLabel();
  // From here on, closing without Save asks first.
  mChanged = true;
}

void SplitsWindow::SEditButton_Action() {
  const int row = SplitList->ListIndex();
  // ListIndex is below 0 when no row is selected; the upper bound keeps a row without a line from
  // being read.
  if (row < 0 || row >= mEditing->count()) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    return;
  }
  const SplitLine& line = mEditing->line(row);
  EditSplitWindow dialog;
  dialog.AccountID = mEditing->accountId();
  dialog.CategoryID = line.categoryId;
  dialog.Amount = line.amount;
  dialog.Memo = line.memo;
  // Without rates the dialog starts from 0 and is told to ignore the field; the line's own rate is
  // then left alone on the way back as well.
  dialog.Rate = mEditing->noRate() ? 0.0 : line.rate;
  dialog.Tags = line.tagNames;
  dialog.IgnoreRate = mEditing->noRate();
  // Called after the fields above are set, because the dialog starts from them.
  dialog.Initialize();
  // A result other than 0 means the dialog was not saved, and the line stays untouched.
  if (UI::OpenWindow(&dialog, true, true, nullptr) != 0) return;
  // Starts from a copy of the whole line, so that what the dialog does not show, such as the
  // line's id, is kept. SaveSplitToDB needs that id to update the row instead of adding one.
  SplitLine edited = line;
  edited.categoryId = dialog.CategoryID;
  edited.amount = dialog.Amount;
  edited.memo = dialog.Memo;
  edited.tagNames = dialog.Tags;
  if (!mEditing->noRate()) edited.rate = dialog.Rate;
  // A new category can move the line, so the row to select comes from replace. The reference taken
  // above must not be used after this call.
  const int moved = mEditing->replace(row, edited);
  // The dialog may have created a category; what is typed for the next line stays.
  const QString typed = SCategoryCombo->Text();
  Transactions::FillSplitCategoryChooser(db(), SCategoryCombo, false, 0, mEditing->accountId());
  SCategoryCombo->SetText(typed);
  PopulateSplitFields(moved);
  UpdateUnassignedLabel();
  mChanged = true;
}

void SplitsWindow::SDeleteButton_Action() {
  const QList<int> rows = selectedRows();
  if (rows.isEmpty()) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    return;
  }
  // The lines named, so that a selection scrolled out of sight is not deleted unseen.
  QStringList named;
  for (int row : rows) {
    const QString category = mEditing->categoryText(row);
    const QString amount = mEditing->amountText(row);
    // A line without a category is named by its amount alone.
    named << (category.isEmpty() ? amount : category + QStringLiteral("  ") + amount);
  }
  // The lines are removed from mEditing only; the database is not touched here.
  if (UI::YesNoAbout(Strings::kAreYouSureYouWantToDelete(), named.join(u'\n'), true)) {
    mEditing->remove(rows);
    // Takes over the whole list from mEditing, not just this deletion. EditSplitLines hands it on
    // only when the window is saved.
    DeletedItemIDs = mEditing->deletedIds();
    PopulateSplitFields();
  }
  UpdateUnassignedLabel();
  mChanged = true;
}

// ---- Rate -----------------------------------------------------------------------------------

void SplitsWindow::CheckShowSplitRate() {
  if (mEditing->noRate()) return;
  // Leaving the chooser decides on what was typed, also when no list row was picked.
  UI::EnsureComboSelection(SCategoryCombo);
  const int index = SCategoryCombo->currentIndex();
  // Without a chosen row the tag is -1, and DecideRate is told separately whether there is a row
  // at all.
  const qint64 tag = index >= 0 ? SCategoryCombo->itemData(index).toLongLong() : -1;
  const Transactions::RateDecision d =
      Transactions::DecideRate(db(), mEditing->accountId(), index >= 0, tag);
  // Keep returns before the field is touched, so a rate the user has typed survives leaving the
  // chooser again.
  if (d.action == Transactions::RateDecision::Action::Keep) return;
  ShowSplitRateField(d.action == Transactions::RateDecision::Action::Show, d.targetCode,
                     d.sourceCode);
}

// Shows or hides the rate field and divides the row between it and the tags. Showing also
// overwrites the field with the proposed rate, so a caller that wants to keep a typed rate must
// not call this.
void SplitsWindow::ShowSplitRateField(bool show, const QString& otherCode, const QString& ownCode) {
  // Changes the width alone, and does so through mLayout, which looks after the placing of these
  // controls.
  const auto width = [this](QWidget* w, int wide) {
    QRect r = w->geometry();
    r.setWidth(wide);
    mLayout->SetCurrentGeometry(w, r);
  };
  if (show) {
    SplitRateText->SetText(Transactions::RateCaption(ownCode, otherCode));
    SplitRateText->show();
    SplitRateField->show();
    const std::optional<double> proposed = Transactions::ProposedRate(db(), otherCode, ownCode);
    // With no rate to propose the field is left empty for the user to fill.
    SplitRateField->setText(proposed ? Transactions::RateText(*proposed) : QString());
    // From left 20 the tags then end at 387, clear of the rate field, which begins at 405.
    width(TagLabel, 367);
    width(TagFieldContainer1, TagLabel->width());
    return;
  }
  SplitRateText->hide();
  SplitRateField->hide();
  // Emptied as well as hidden, so no rate from an earlier account waits in it.
  SplitRateField->clear();
  width(TagLabel, SMemoText->width());
  // The tags reach as far as the memo field, by the design from 20 to 526, over the room the rate
  // field leaves.
  width(TagFieldContainer1, SMemoField->width());
}

// ---- Save and Cancel --------------------------------------------------------------------------

bool SplitsWindow::saveSplits() {
  // Filled in by checkSave with the row that lacks a rate, which is then selected so the user sees
  // which line is meant.
  int failing = -1;
  switch (mEditing->checkSave(&failing)) {
    case SplitEditing::SaveCheck::OneLine:
      Platform::msgBox(Strings::kYouNeedToAddMoreThanOneSplit());
      SCategoryCombo->setFocus();
      return false;
    case SplitEditing::SaveCheck::MissingRate:
      // The other account would receive the amount unconverted.
      SplitList->ListIndex(failing);
      Platform::msgBox(Strings::kTheRateMustBeANumberAboveZero());
      SplitList->setFocus();
      return false;
    case SplitEditing::SaveCheck::Ok:
      break;
  }
  // The only place where the caller's lines are replaced, so a cancelled window leaves them alone.
  if (mLines) *mLines = mEditing->lines();
  return true;
}

bool SplitsWindow::entryPending() const {
  // Text in any entry field is a line the user began: Save takes it or says what it lacks
  // rather than dropping it. Entry fields left blank are no line at all.
  return !SCategoryCombo->Text().trimmed().isEmpty() || !SWithdrawalField->text().isEmpty() ||
         !SDepositField->text().isEmpty() || !SMemoField->text().isEmpty() ||
         !TagFieldContainer1->TagField()->GetRawText().trimmed().isEmpty();
}

void SplitsWindow::OKCancelButtonsContainer1_OKAction() {
  TagFieldContainer1->TagField()->HideAutoCompleteBox(nullptr);
  if (entryPending()) {
    // click() gives no answer, so the number of lines tells whether the entry was taken. If it
    // stayed the same, the entry was refused with its message and the window remains open.
    const int before = mEditing->count();
    SAddButton->click();
    if (mEditing->count() == before) return;
  }
  if (!saveSplits()) return;
  // Set before close(), because closeEvent takes 0 as saved and then asks no question.
  ButtonResult = 0;
  close();
}

void SplitsWindow::OKCancelButtonsContainer1_CancelAction() {
  TagFieldContainer1->TagField()->HideAutoCompleteBox(nullptr);
  // ButtonResult is left alone, so closeEvent asks before changes are dropped.
  close();
}

// Escape reaches a dialog as reject, which by itself would hide the window without a close event.
// Pressing Cancel instead leads through closeEvent and its question.
void SplitsWindow::reject() { OKCancelButtonsContainer1->CancelButton()->click(); }

// Every way out passes here: Save, Cancel, Escape and the title bar. The question comes first,
// since an ignored event must leave the window as it was.
void SplitsWindow::closeEvent(QCloseEvent* event) {
  if (ButtonResult != 0 && mChanged &&
      !Platform::yesNo(Strings::kAreYouSureYouWantToCancel(), {}, true,
                       Platform::MessageIcon::Information)) {
    event->ignore();
    return;
  }
  TagFieldContainer1->TagField()->HideAutoCompleteBox(nullptr);
  // mClosing lets the bounds be stored once, even if a further close event arrives, and a window
  // that was never opened stores none.
  if (!mClosing && hasOpened()) {
    Preferences::StoreFrameOf(*this, kPrefix, mState);
  }
  mClosing = true;
  event->accept();
  // Ends the dialog with the result that EditSplitLines compares with 0.
  done(int(ButtonResult));
}

// ---- Keys, link, bounds -----------------------------------------------------------------------

bool SplitsWindow::eventFilter(QObject* watched, QEvent* event) {
  // The press is swallowed, and the link acts when the button is released.
  if (watched == lblTransferHowTo && event->type() == QEvent::MouseButtonPress) return true;
  if (watched == lblTransferHowTo && event->type() == QEvent::MouseButtonRelease) {
    app().OpenAddingTransfers();
    return true;
  }
  if (watched == TagFieldContainer1->TagField() && event->type() == QEvent::KeyPress) {
    // The tag field would take Return to finish a tag; here Return turns pending tag text into
    // tags and adds the line, or saves when nothing is entered. A suggestion shown is taken
    // alone.
    auto* key = static_cast<QKeyEvent*>(event);
    // Shift and the keypad flag are let through, so keypad Enter counts too. With Ctrl, Alt or
    // Meta held the key goes on to the field.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      // TakeReturn answers false when Return only took a suggestion; nothing is added then. The
      // key is used up in both cases, so the field does not handle it a second time.
      if (TagFieldContainer1->TakeReturn()) pressReturn(false);
      return true;
    }
  }
  return ButtonResultWindow::eventFilter(watched, event);
}

// Keypad Enter arrives with the keypad flag set, so that flag is masked out before testing for no
// modifiers. Any other combination goes to the base class.
void SplitsWindow::keyPressEvent(QKeyEvent* event) {
  const bool returnKey =
      (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) ||
      (event->key() == Qt::Key_Enter &&
       (event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier);
  // With the focus on a button pressReturn answers false, and the base class gets the key.
  if (returnKey && pressReturn(qobject_cast<QPushButton*>(focusWidget()) != nullptr)) {
    event->accept();
    return;
  }
  ButtonResultWindow::keyPressEvent(event);
}

// Answers whether the key was used. The clicks run the same actions as the mouse, including their
// messages.
bool SplitsWindow::pressReturn(bool focusOnButton) {
  switch (Transactions::SplitsReturnAction(focusOnButton, entryPending())) {
    case Transactions::SplitsReturn::Add:
      SAddButton->click();
      return true;
    case Transactions::SplitsReturn::Save:
      OKCancelButtonsContainer1->OKButton()->click();
      return true;
    case Transactions::SplitsReturn::FocusedButton:
      break;
  }
  return false;
}

// The order counts: text size and growth first, then the captions and mnemonics, and the stored
// bounds last.
void SplitsWindow::Open() {
  if (Transactions::ApplyEntryTextSize(this, TagFieldContainer1)) {
    // The list of lines gives up room first; the window grows by what it cannot give, and
    // what hangs on its bottom edge is placed where that growth then brings it.
    const int growth = Transactions::GiveFieldsTheirLines(
        *this, SplitList, [this](QWidget* w, const QRect& r, int grow) {
          // The geometry is given for the window before it grows. With a growth of 30, a label
          // meant for top 491 is placed at 461, and the taller window brings it back to 491. A
          // control anchored at top and bottom has its lower edge pulled up instead and is
          // stretched back.
          QRect at = r;
          if (mLayout->AnchorsOf(w) & Platform::AnchorBottom) {
            if (mLayout->AnchorsOf(w) & Platform::AnchorTop)
              at.setBottom(at.bottom() - grow);
            else
              at.translate(0, -grow);
          }
          mLayout->SetCurrentGeometry(w, at);
        });
    if (growth > 0) {
      // The minimum rises with the height, so the user cannot shrink the window below what the
      // larger text needs.
      setMinimumHeight(minimumHeight() + growth);
      resize(width(), height() + growth);
    }
    // A caption wider than its text widens into its row's blank room; what hangs on the right
    // edge is placed where the window's growth then brings it.
    const int wider = Transactions::GiveCaptionsTheirWidth(
        *this, [this](QWidget* w, const QRect& r, int grow) {
          // The same reckoning sideways: with a growth of 20, buttons meant for left 393 are
          // placed at 373 and moved back by the wider window.
          QRect at = r;
          if (mLayout->AnchorsOf(w) & Platform::AnchorRight) {
            if (mLayout->AnchorsOf(w) & Platform::AnchorLeft)
              at.setRight(at.right() - grow);
            else
              at.translate(-grow, 0);
          }
          mLayout->SetCurrentGeometry(w, at);
        });
    if (wider > 0) {
      setMinimumWidth(minimumWidth() + wider);
      resize(width() + wider, height());
    }
  }
  CustomPushButton* save = OKCancelButtonsContainer1->OKButton();
  save->setText(UI::SmartTitleCase(Strings::kSave()));
  save->setDefault(false);
  SAddButton->setDefault(true);
  UI::ReturnPressesFocusedButton(this);
  // Comes after the Save caption is set, since the letters are picked from the captions.
  UI::GiveMnemonics({SAddButton, save, SEditButton, SDeleteButton,
                     OKCancelButtonsContainer1->CancelButton()});
  const bool dark = UI::shell().IsBlackMode();
  lblTransferHowTo->setStyleSheet(dark ? QStringLiteral("color: rgb(255,255,255);")
                                       : QStringLiteral("color: rgb(0,0,255);"));
  // Last, so that stored bounds replace the size worked out above and meet the raised minimums.
  // mState is filled here and handed back when closeEvent stores the bounds.
  Preferences::RestoreStoredFrame(*this, kPrefix, &mState);
}

void SplitsWindow::changeEvent(QEvent* event) {
  // mState follows the window's state and size changes, because closeEvent stores the bounds with
  // its help.
  if (event->type() == QEvent::WindowStateChange) mState.StateChanged(windowState());
  ButtonResultWindow::changeEvent(event);
}

void SplitsWindow::resizeEvent(QResizeEvent* event) {
  mState.Resized(windowState());
  ButtonResultWindow::resizeEvent(event);
}

namespace Transactions {

// A focused button comes before all else, so Return on Delete does not add a half-typed line. In a
// field, pending text means Add and blank fields mean Save.
SplitsReturn SplitsReturnAction(bool focusOnButton, bool entryPending) {
  if (focusOnButton) return SplitsReturn::FocusedButton;
  // Blank entry fields are no line to refuse: the lines are done, as a finished window's
  // Return says.
  return entryPending ? SplitsReturn::Add : SplitsReturn::Save;
}

// Runs the window to its end and answers true only after Save. By then saveSplits has replaced
// lines; otherwise lines and deleted are not written here.
bool EditSplitLines(qint64 accountId, Platform::Currency entryAmount, SplitLines& lines,
                    bool noRate, QList<qint64>& deleted) {
  SplitsWindow window(accountId, entryAmount, &lines, noRate);
  if (UI::OpenWindow(&window, true, true, nullptr) != 0) return false;
  // Added to what the list already holds, so ids from an earlier visit to the window are kept.
  deleted.append(window.DeletedItemIDs);
  return true;
}

}  // namespace Transactions
