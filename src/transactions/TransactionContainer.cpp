// The transaction editor: its controls, construction by mode and host, and the opening.
#include "transactions/TransactionContainer.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "platform/listbox/KeyText.h"
#include "transactions/FieldRoom.h"
#include "transactions/InlineForm.h"
#include "transactions/ReminderDraft.h"
#include "transactions/TransferRate.h"
#include "ui/AmountFormat.h"
#include "ui/FormTextSize.h"
#include "ui/ButtonKeys.h"
#include "ui/ButtonResultWindow.h"
#include "ui/Choosers.h"
#include "ui/ComboSelection.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/OpenableControl.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/controls/HighContrastFriendlyWindow.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

using Transactions::EditorArgs;

namespace {

// Dereferences the application's main database afresh on each call without a null test, so a
// database has to be open before an editor is built: the constructor itself already queries
// through it.
Data::CWDatabase& db() { return *app().MainDatabase; }

// The see-through button's eye, drawn in the button's text colour so that it shows on every
// machine (no emoji font needed) and in light and dark alike.
class EyeButton : public QPushButton {
 public:
  // The button carries no text, only a drawing, so the eye character is set as its accessible name
  // to give screen readers something to announce.
  explicit EyeButton(QWidget* parent) : QPushButton(parent) {
    setAccessibleName(QString::fromUtf8("\U0001F441"));
  }

 protected:
  // The base class draws the button's frame and state first and the eye goes on top; the other way
  // round the frame would cover it. The sizes follow the button: at 30 by 20, half is min(15 - 4,
  // 9) = 9 and lid is 5.58.
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    const QPointF c = QRectF(rect()).center();
    const qreal half = qMin(width() * 0.5 - 4.0, 9.0);  // half the eye's width
    const qreal lid = half * 0.62;                      // how far the lids bow out
    QPainterPath eye(QPointF(c.x() - half, c.y()));
    // A quadratic curve reaches only half way to its control point, so the control point sits at
    // twice the lid height. With lid 5.58 it lies 11.16 above the centre and the upper lid peaks
    // at 5.58; the next curve mirrors it below and closes the outline.
    eye.quadTo(QPointF(c.x(), c.y() - lid * 2), QPointF(c.x() + half, c.y()));
    eye.quadTo(QPointF(c.x(), c.y() + lid * 2), QPointF(c.x() - half, c.y()));
    p.setPen(QPen(ink, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(eye);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(c, lid * 0.75, lid * 0.75);
    // The small glint is painted in the button's own background colour, so it reads as a hole in
    // the dark iris whatever the palette.
    p.setBrush(palette().color(QPalette::Button));
    p.drawEllipse(c + QPointF(-lid * 0.22, -lid * 0.22), lid * 0.2, lid * 0.2);
  }
};

// Sets the geometry and hands the same pointer back in its concrete type, so a control can be
// created, placed and stored in one expression. Ownership is untouched: the widgets passed in
// already have the form as their Qt parent.
template <typename W>
W* place(W* w, int left, int top, int width, int height) {
  w->setGeometry(left, top, width, height);
  return w;
}

}  // namespace

// The order of the steps matters. The handlers and the scroll following use the controls, so
// createControls comes first. Split lines are only loaded into mSplits here; Event_Open shows them
// later. Hosting style and text size come last because they hide, move and measure what the
// earlier steps set up.
TransactionContainer::TransactionContainer(const EditorArgs& args, ButtonResultWindow* host)
    : EditorForm(args, host) {
  // 1. The arguments.
  mReminderID = args.reminderId;
  // Later code tests for -1 alone to mean "no account" (Event_Open asks for decimals only when the
  // id is not -1), so a zero id is folded into that value here.
  if (mAccountID == 0) mAccountID = -1;
  mInvoiceID = args.invoiceId;
  mForceAccountPopup = args.forceAccountPopup;

  setAttribute(Qt::WA_TranslucentBackground, false);
  setFocusPolicy(Qt::NoFocus);
  resize(651, 445);
  createControls();
  connectHandlers();
  if (mInline && mList)
    Transactions::FollowSidewaysScroll(
        *mList, *this,
        {TransactionDate, NumberField, PayeeCombo, MemoField, TagFieldContainer1, DebitField,
         CreditField, CategoryCombo, ClearedBox, TSplitButton, AccountPopup, RateField},
        [this] { SizeInlineWindow(); });
  // The row's tags are read, and the user's typed, after the entry first lays out: the tags
  // field offers its tokens' width again as they change.
  if (mInline && mList)
    connect(TagFieldContainer1->TagField(), &TokenField::SelectedTokensChanged, this,
            [this] { SizeInlineWindow(); });
  // The payee or category typed takes room as it grows (and as a suggestion is taken).
  if (mInline && mList)
    for (AutoCompleteTextfield_Class* field :
         std::initializer_list<AutoCompleteTextfield_Class*>{PayeeCombo, CategoryCombo}) {
      connect(field, &AutoCompleteTextfield_Class::TextChanged, this, [this] { SizeInlineWindow(); });
      connect(field, &AutoCompleteTextfield_Class::LostFocus, this, [this] { SizeInlineWindow(); });
    }

  // 2 to 6. The split lines and the reconciled mark.
  if (mReminderID != -1) {
    // Whether the reminder belongs to a loan has to be known before the lines are loaded below,
    // since it picks their source. A failed query or a missing row counts as an ordinary reminder,
    // whose lines come from the Splits table. IdxField counts columns from 1.
    try {
      Data::RecordSetPtr rs = db().SQLSelectSafe(
          QStringLiteral("SELECT LoanReminder FROM Reminders WHERE ID = ?"), {mReminderID});
      mLoanReminder = !rs->AfterLastRow() && rs->IdxField(1).BooleanValue();
    } catch (const Data::CWDatabaseException&) {
      mLoanReminder = false;
    }
  }
  // An item id is either a transaction id or "transaction;split". For "812;37" the first section
  // gives 812, for a new entry "-1" gives -1. A reminder's id takes precedence over both.
  const qint64 owner = mReminderID != -1 ? mReminderID : mItemId.section(';', 0, 0).toLongLong();
  // A new entry has no stored lines and no status to read, so only the reconciled mark is hidden
  // and the loading is skipped.
  if (owner == -1 || owner == 0) {
    ReconciledLabel->hide();
  } else {
    // A loan reminder's lines are obtained from LoanPaymentLines, the others are read as stored.
    // Either way they end up in mSplits, which the rest of the form reads without caring where
    // they came from.
    if (mLoanReminder)
      loadLoanLines();
    else
      loadSplitLines();
    loadReconciledMark();
  }
  styleForHost();
  applyTextSize();
}

TransactionContainer::~TransactionContainer() = default;

// Places the controls at fixed positions for the 651 by 445 form set in the constructor.
// styleForHost, applyTextSize and decideAccountPopup then shift or resize relative to these
// positions, so a change to a coordinate here carries through to them. The form is the Qt parent
// of the controls and deletes them with itself.
void TransactionContainer::createControls() {
  HelpButton = place(new CustomHelpButton(this), 16, 398, 34, 20);
  HelpButton->setToolTip(Strings::kHelp());
  HelpButton->setFocusPolicy(Qt::NoFocus);
  MemoField = place(new QLineEdit(this), 16, 295, 614, 22);
  // A line edit cuts a paste at 32,767 characters without a word; the file stores any memo a
  // SQLite text can hold (a billion bytes, three per character at most).
  MemoField->setMaxLength(333'333'333);
  RateField = place(new QLineEdit(this), 492, 242, 64, 22);
  RateField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  CreditField = place(new CustomAmountField(this), 308, 242, 177, 22);
  CreditField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  DebitField = place(new CustomAmountField(this), 16, 242, 280, 22);
  DebitField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  CategoryCombo = place(new CategoryComboBox(this), 16, 138, 614, 22);
  PayeeCombo = place(new CustomComboBox(this), 16, 86, 614, 22);
  NumberField = place(new CustomComboBox(this), 308, 35, 322, 22);
  AccountPopup = place(new SafePopupMenu(this), 16, 348, 614, 22);
  BalanceLabel = place(new QLabel(QStringLiteral("Balance"), this), 731, 111, 100, 20);
  ClrBalanceLabel = place(new QLabel(QStringLiteral("Cleared Balance"), this), 731, 143, 100, 20);
  ClearedBox = place(new QCheckBox(this), 731, 49, 16, 20);
  TSplitButton = place(new PushButtonShortcut(Strings::kSplit(), this), 560, 241, 70, 22);
  TSplitButton->setText(Strings::kSplit());
  TSplitButton->setAutoDefault(false);
  // Only prepared here; Event_Open starts it as its last step, when the fields are filled.
  InitialFocusTimer = new QTimer(this);
  InitialFocusTimer->setInterval(100);
  AccountLabel = place(new ColonLabel(Strings::kSourceAccount(), this), 16, 327, 614, 20);
  RateLabel = place(new ColonLabel(Strings::kRate(), this), 492, 221, 138, 20);
  ReconciledLabel = place(new QLabel(QStringLiteral("R"), this), 731, 81, 100, 20);
  MemoLabel = place(new ColonLabel(Strings::kMemo(), this), 16, 274, 614, 20);
  CreditLabel = place(new ColonLabel(Strings::kDeposit(), this), 308, 221, 177, 20);
  CreditLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  DebitLabel = place(new ColonLabel(Strings::kWithdrawal(), this), 16, 221, 280, 20);
  DebitLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  CategoryLabel = place(new ColonLabel(Strings::kCategory(), this), 16, 117, 280, 20);
  PayeeLabel = place(new ColonLabel(Strings::kPayee(), this), 16, 66, 614, 20);
  NumberLabel = place(new ColonLabel(Strings::kNumber(), this), 308, 14, 322, 20);
  DateLabel = place(new ColonLabel(Strings::kDate(), this), 16, 14, 280, 20);
  PayOnlineButton =
      place(new CustomPushButton(Strings::kPayOnlineAndRecord(), this), 56, 397, 180, 22);
  PayOnlineButton->setText(Strings::kPayOnlineAndRecord());
  PayOnlineButton->setEnabled(false);
  PayOnlineButton->setAutoDefault(false);
  RecordButtonsContainer1 = place(new RecordButtonsContainer(this), 288, 393, 350, 32);
  ProgressWheel1 = place(new QWidget(this), 241, 400, 16, 16);
  ProgressWheel1->hide();
  // The short interval lets Event_Open return before SplitTimer_Action runs, so the split lines
  // are opened over a form that is already filled. It is started only when the application asked
  // for a split.
  SplitTimer = new QTimer(this);
  SplitTimer->setInterval(10);
  TagLabel = place(new ColonLabel(Strings::kTags(), this), 16, 169, 322, 20);
  TagFieldContainer1 = place(new TagFieldContainer(this), 16, 191, 614, 25);
  lblTransferHowTo =
      place(new QLabel(Strings::kHowDoIAddATransferTransaction(), this), 210, 268, 421, 20);
  lblTransferHowTo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblTransferHowTo->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so the link's mouse press and release are caught in
  // eventFilter.
  lblTransferHowTo->installEventFilter(this);
  QFont hint = lblTransferHowTo->font();
  hint.setUnderline(true);
  lblTransferHowTo->setFont(hint);
  lblTransferHowTo->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));
  TransactionDate = place(new CustomDateControl(this), 16, 35, 280, 23);
  // Recording refuses a date that does not exist and says so.
  TransactionDate->setKeepsImpossibleText(true);
  lblReportNotice =
      place(new NoteLabel(Strings::kYouWillNeedToRegenerateYourRep(), this), 16, 373, 612, 20);
  lblReportNotice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblReportNotice->hide();
  btnTransparent = place(new EyeButton(this), 675, 518, 30, 20);
  btnTransparent->setFocusPolicy(Qt::NoFocus);
  btnTransparent->setAutoDefault(false);
  btnTransparent->hide();
  // findChildren searches the whole tree under the form, so this also reaches labels inside the
  // composite controls. It must stay after the last label is created, or a later one would keep
  // its own focus policy.
  for (QLabel* label : findChildren<QLabel*>()) label->setFocusPolicy(Qt::NoFocus);
  ClearedBox->setFocusPolicy(Qt::StrongFocus);

  // The designed Tab order: date, number, payee, category, tags, withdrawal, deposit, rate,
  // split, memo, account, pay online, the record bar, the cleared box.
  chainTabOrder({TransactionDate,
                 NumberField,
                 PayeeCombo,
                 CategoryCombo,
                 TagFieldContainer1->TagField(),
                 DebitField,
                 CreditField,
                 RateField,
                 TSplitButton,
                 MemoField,
                 AccountPopup,
                 PayOnlineButton,
                 RecordButtonsContainer1->AddMoreButton(),
                 RecordButtonsContainer1->CancelButton(),
                 RecordButtonsContainer1->RecordButton(),
                 ClearedBox});
}

// Wires the controls once, before any of them is filled. Filling a field from code emits the same
// signals as typing, so mChanged becomes true while the form loads; Event_Open resets it
// afterwards.
void TransactionContainer::connectHandlers() {
  Transactions::ConnectFormSteps(this);
  connect(SplitTimer, &QTimer::timeout, this, &TransactionContainer::SplitTimer_Action);
  connect(TSplitButton, &QPushButton::clicked, this, &TransactionContainer::TSplitButton_Action);
  // An event filter sees the release before the button does, so mRecordModifiers is already set
  // when the button's action runs.
  RecordButtonsContainer1->RecordButton()->installEventFilter(this);
  connect(HelpButton, &CustomHelpButton::Action, this,
          [this] { app().OpenHelpManual(mReminderID == -1 ? 4 : 5); });

  auto changed = [this] { mChanged = true; };
  connect(MemoField, &QLineEdit::textChanged, this, changed);
  connect(RateField, &QLineEdit::textChanged, this, changed);
  connect(RateField, &QLineEdit::textChanged, this, [this] { PlaceRateRow(); });
  connect(TransactionDate, &QDateTimeEdit::dateTimeChanged, this, changed);
  connect(NumberField, &AutoCompleteTextfield_Class::TextChanged, this,
          &TransactionContainer::NumberField_TextChanged);
  connect(NumberField, &AutoCompleteTextfield_Class::Change, this,
          &TransactionContainer::NumberField_Change);
  connect(NumberField, &AutoCompleteTextfield_Class::LostFocus, this,
          &TransactionContainer::NumberField_LostFocus);
  connect(PayeeCombo, &AutoCompleteTextfield_Class::LostFocus, this,
          &TransactionContainer::PayeeCombo_LostFocus);
  connect(PayOnlineButton, &QPushButton::clicked, this,
          &TransactionContainer::PayOnlineButton_Action);
  connect(PayeeCombo, &AutoCompleteTextfield_Class::TextChanged, this, changed);
  connect(CategoryCombo, &AutoCompleteTextfield_Class::TextChanged, this, changed);
  connect(DebitField, &QLineEdit::textChanged, this,
          [this] { amountTextChange(DebitField, CreditField); });
  connect(CreditField, &QLineEdit::textChanged, this,
          [this] { amountTextChange(CreditField, DebitField); });
  connect(DebitField, &CustomAmountField::LostFocus, this, [this] { amountLostFocus(DebitField); });
  connect(CreditField, &CustomAmountField::LostFocus, this,
          [this] { amountLostFocus(CreditField); });
  // Picking a category from the list changes the index, while typing one need not, so the rate is
  // checked again when the field loses the focus.
  connect(CategoryCombo, &QComboBox::currentIndexChanged, this, [this] { CheckShowRate(); });
  connect(CategoryCombo, &AutoCompleteTextfield_Class::LostFocus, this,
          [this] { CheckShowRate(); });
  // The source account decides the pair too: a rate shown for the old account would be wrong.
  connect(AccountPopup, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Index -1 means that no account is selected. Reading its data would give account 0, so the
    // previous account and its decimals are kept instead.
    if (index < 0) return;
    mAccountID = AccountPopup->itemData(index).toLongLong();
    // The decimals belong to the account, so they are refreshed together with it; amounts written
    // by setAmountText and PopulateSplitFields are formatted with this value.
    mDecimals = db().GetAccountDecimalPlaces(mAccountID);
    mChanged = true;
    CheckShowRate();
  });
  connect(PayeeCombo, &AutoCompleteTextfield_Class::Change, this,
          &TransactionContainer::PayeeCombo_Change);

  // Only ever raises the flag: a key the form does not take leaves handled as it was, and the
  // field goes on to process it.
  auto keys = [this](const QString& key, bool* handled) {
    if (formKeyDown(key)) *handled = true;
  };
  connect(DebitField, &CustomAmountField::KeyDown, this, keys);
  connect(CreditField, &CustomAmountField::KeyDown, this, keys);
  connect(PayeeCombo, &AutoCompleteTextfield_Class::KeyDown, this, keys);
  connect(CategoryCombo, &AutoCompleteTextfield_Class::KeyDown, this, keys);
  connect(NumberField, &AutoCompleteTextfield_Class::KeyDown, this, keys);
  connect(TransactionDate, &CustomDateControl::KeyDown, this, keys);
  // The memo and the rate are plain line edits without the KeyDown signal used above, and the tag
  // field needs its own treatment of Return, so these three go through eventFilter.
  MemoField->installEventFilter(this);
  RateField->installEventFilter(this);
  TagFieldContainer1->TagField()->installEventFilter(this);
  // An amount typed or pasted with grouping is refused as it stands and cleaned: the field
  // itself takes any text, so the user's own edits are where the refusal is decided.
  for (CustomAmountField* f : {DebitField, CreditField}) f->CleanGroupingWhenEdited();
}

// Returning true swallows the event and false lets the watched control have it. The branches are
// told apart by the watched object, so a control newly given this filter falls through to the base
// class until it gets a branch of its own.
bool TransactionContainer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RecordButtonsContainer1->RecordButton()) {
    // The button's action runs inside the release that presses it; a release elsewhere presses
    // nothing, so it leaves no modifier for a later press from the keyboard.
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const bool inside =
          RecordButtonsContainer1->RecordButton()->rect().contains(mouse->position().toPoint());
      mRecordModifiers = inside ? mouse->modifiers() : Qt::KeyboardModifiers();
    } else if (event->type() == QEvent::KeyRelease) {
      mRecordModifiers = static_cast<QKeyEvent*>(event)->modifiers();
    }
    // The modifiers are only noted; the button must still receive its events, or it would never be
    // pressed.
    return false;
  }
  // The press is taken so that the release comes back here wherever it happens.
  if (watched == lblTransferHowTo && event->type() == QEvent::MouseButtonPress) return true;
  if (watched == lblTransferHowTo && event->type() == QEvent::MouseButtonRelease) {
    app().OpenAddingTransfers();
    return true;
  }
  if ((watched == MemoField || watched == RateField) && event->type() == QEvent::KeyPress) {
    // The same rule as the shared controls' fields: Return (not Enter) with Control.
    return formKeyDown(Platform::keyText(static_cast<QKeyEvent*>(event)));
  }
  if (watched == TagFieldContainer1->TagField() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // The tag field would take Return for its typed text alone; the text becomes a tag and
    // Return then does what it does in every other field, unless it took a suggestion.
    if (!TagFieldContainer1->TakeReturn()) return true;
    if (formKeyDown(Platform::keyText(key))) return true;
    // Climbs to the nearest enclosing window of this class and gives it a copy of the key press.
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    // The loop stops at the first match so that one key press acts once.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
      if (!qobject_cast<HighContrastFriendlyWindow*>(w)) continue;
      QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
      QCoreApplication::sendEvent(w, &again);
      break;
    }
    // The original press is swallowed in any case: the tag field has already dealt with its text
    // through TakeReturn and must not see the key a second time.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Turns Control with Return (character 13) into a press of Add More and returns true only when it
// did so. mCtrlHeld is refreshed on each call, before the key is examined, so it also follows keys
// that are then declined.
bool TransactionContainer::formKeyDown(const QString& key) {
  const bool control = QApplication::keyboardModifiers() & Qt::ControlModifier;
  mCtrlHeld = control;
  if (key.isEmpty() || key.at(0).unicode() != 13 || !control) return false;
  // Add More only where the host shows it: hidden, it must not record with "open another".
  CustomPushButton* addMore = RecordButtonsContainer1->AddMoreButton();
  // isVisibleTo asks whether the button itself has been hidden within its container, not whether
  // it is on the screen at this moment. Declining here returns false, so the key stays available
  // to the field.
  if (!addMore->isVisibleTo(RecordButtonsContainer1) || !addMore->isEnabled()) return false;
  // click() goes through the button's normal signal, so the keyboard takes the same path as the
  // mouse.
  addMore->click();
  return true;
}

// ---- Loading --------------------------------------------------------------------------------

QString TransactionContainer::tagTextOf(const QString& sql, const QVariantList& params) {
  // The query must return a TagID column; the names are then looked up one by one and joined in
  // the order of the rows. The separator goes in only between names, so no rows give an empty text
  // and a single tag gives just its name.
  QString text;
  Data::RecordSetPtr rs = db().SQLSelectSafe(sql, params);
  while (!rs->AfterLastRow()) {
    if (!text.isEmpty()) text += Transactions::kSplitTagSeparator;
    text += db().GetTagName(rs->Field(QStringLiteral("TagID")).IntegerValue());
    rs->MoveNext();
  }
  return text;
}

// Appends to mSplits without clearing it, so it counts on the list being empty; the constructor
// calls it once. No order is requested, so the lines stand as the database returns them.
void TransactionContainer::loadSplitLines() {
  const bool reminder = mReminderID != -1;
  const qint64 owner = reminder ? mReminderID : mItemId.section(';', 0, 0).toLongLong();
  Data::RecordSetPtr rs =
      db().SQLSelectSafe(reminder ? QStringLiteral("SELECT * FROM Splits WHERE ReminderID = ?")
                                  : QStringLiteral("SELECT * FROM Splits WHERE TransactionID = ?"),
                         {owner});
  while (!rs->AfterLastRow()) {
    Transactions::SplitLine line;
    line.id = rs->Field(QStringLiteral("ID")).IntegerValue();
    line.categoryId = rs->Field(QStringLiteral("CategoryID")).IntegerValue();
    // The line's amount is signed: a withdrawal of 25.00 becomes -25.00 and a deposit of 40.00
    // stays 40.00. The choice rests on Withdrawal being NULL, not on its value, so a stored
    // withdrawal of zero is still read as a withdrawal.
    const bool noWithdrawal = rs->Field(QStringLiteral("Withdrawal")).IsNull();
    line.amount =
        noWithdrawal
            ? Platform::Currency::fromDouble(rs->Field(QStringLiteral("Deposit")).DoubleValue())
            : -Platform::Currency::fromDouble(
                  rs->Field(QStringLiteral("Withdrawal")).DoubleValue());
    line.memo = rs->Field(QStringLiteral("Memo")).StringValue();
    line.rate = rs->Field(QStringLiteral("Rate")).DoubleValue();
    // The tags hang on the split's own id, so line.id has to be set before this query. The joined
    // text is taken apart again by SplitTagNames, which is why both sides must agree on
    // kSplitTagSeparator.
    line.tagNames = Transactions::SplitTagNames(
        tagTextOf(QStringLiteral("SELECT * FROM TransactionTags WHERE SplitID = ?"), {line.id}));
    mSplits.push_back(line);
    rs->MoveNext();
  }
}

// When no lines come back, mSplits is left as it was, which at this point is empty, and the form
// opens as an unsplit entry.
void TransactionContainer::loadLoanLines() {
  if (std::optional<Transactions::SplitLines> lines =
          Transactions::LoanPaymentLines(db(), mReminderID))
    mSplits = std::move(*lines);
}

// A status of 2 shows the reconciled mark in place of the cleared box. A reminder is not looked up
// and keeps 0, and so does an entry whose row is not found; both therefore show the box.
void TransactionContainer::loadReconciledMark() {
  qint64 status = 0;
  if (mReminderID == -1) {
    // An id such as "812;37" stands for one line of a split, so the status comes from split 37 and
    // not from transaction 812.
    if (mItemId.contains(';')) {
      Data::RecordSetPtr rs =
          db().SQLSelectSafe(QStringLiteral("SELECT Status FROM Splits WHERE ID = ?"),
                             {mItemId.section(';', 1).toLongLong()});
      if (!rs->AfterLastRow()) status = rs->IdxField(1).IntegerValue();
    } else {
      Data::RecordSetPtr rs = db().SQLSelectSafe(
          QStringLiteral("SELECT Status, Status2, AccountID FROM Transactions WHERE ID = ?"),
          {mItemId.toLongLong()});
      // A transaction row carries two status columns. StatusField picks between them from the
      // entry's account and the account being viewed.
      if (!rs->AfterLastRow())
        status =
            rs->Field(Data::CWDatabase::StatusField(mAccountID, mViewingAccountID)).IntegerValue();
    }
  }
  // Exactly one of the two is made visible. styleForHost must run after this, because in a window
  // it hides both, and these calls would bring one of them back.
  ReconciledLabel->setVisible(status == 2);
  ClearedBox->setVisible(status != 2);
}

// In a window of its own the form drops the balance, reconciled and cleared controls. Inside the
// register it keeps them, takes over the register's fonts and makes room in the button row.
void TransactionContainer::styleForHost() {
  if (!mInline) {
    for (QWidget* w : std::initializer_list<QWidget*>{BalanceLabel, ClrBalanceLabel,
                                                      ReconciledLabel, ClearedBox})
      w->hide();
    return;
  }
  setInlineFonts({NumberField, PayeeCombo, CategoryCombo, TSplitButton, DebitField, CreditField,
                  RateField, RateLabel, AccountPopup, AccountLabel, MemoField});
  TagFieldContainer1->TagField()->TextSize = TransactionDate->font().pointSize();
  // The record bar moves first because the help button is then aligned to its new position: the
  // bar goes from 393 to 407 and the button to 411.
  RecordButtonsContainer1->move(RecordButtonsContainer1->x(), RecordButtonsContainer1->y() + 14);
  HelpButton->move(HelpButton->x(), RecordButtonsContainer1->y() + 4);
  narrowRecordButtons();
  // The labels were created with sample captions; inline they stay in place but must not show that
  // text.
  BalanceLabel->clear();
  ClrBalanceLabel->clear();
}

// Runs after styleForHost. When ApplyFormTextSize returns false, the designed geometry is kept and
// mAccountRowGrowth is not touched.
void TransactionContainer::applyTextSize() {
  if (!UI::ApplyFormTextSize(*this)) return;
  TagFieldContainer1->TagField()->TextSize = UI::FormTextPointSize(Preferences::TextSize);
  // Inline, the fields keep the list's font at its rows' size and take their rows' geometry
  // from the register; the window grows instead.
  if (mInline) {
    fitInlineFields();
    // Replaces the form-sized value set above: inline, the tags must match the date field, whose
    // font follows the register.
    TagFieldContainer1->TagField()->TextSize = TransactionDate->font().pointSize();
    return;
  }
  // The account row's height is taken as the distance between its caption and the notice below it,
  // and must be read before the fields are moved. As designed it is 373 - 327 = 46; if it is 58
  // afterwards, mAccountRowGrowth is 12, and decideAccountPopup later removes 45 + 12 = 57.
  const int accountRow = lblReportNotice->y() - AccountLabel->y();
  const int growth = Transactions::GiveFieldsTheirLines(*this);
  mAccountRowGrowth = lblReportNotice->y() - AccountLabel->y() - accountRow;
  const int wider = Transactions::GiveCaptionsTheirWidth(*this);
  resize(width() + wider, height() + growth);
  // A hosting window has a fixed size, so it has to grow by the same amounts as the form or the
  // lower and right edges would be cut off.
  if (mContainerParent)
    mContainerParent->setFixedSize(mContainerParent->width() + wider,
                                   mContainerParent->height() + growth);
}

// ---- Opening --------------------------------------------------------------------------------

void TransactionContainer::Event_Open() {
  // Each control's own open step first, so the fill below is what the form shows.
  openControlsUnder(this);
  // The rate starts hidden; the fill below shows it again where a stored rate or the chosen
  // accounts call for it.
  ShowRateField(false, {}, {});
  NumberField_Open();
  // Has to precede the fill, which formats amounts with mDecimals. A reminder or an invoice sets
  // its own account during the fill and reads the decimals again there.
  if (mAccountID != -1) mDecimals = db().GetAccountDecimalPlaces(mAccountID);
  PopulateTransactionFields();
  // Comes second on purpose: for a split entry it replaces the category and amounts just filled in
  // with the split caption and the total of the lines.
  PopulateSplitFields();
  auto titled = [](const QString& s) { return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1); };
  QWidget* host = mContainerParent;
  CustomPushButton* addMore = RecordButtonsContainer1->AddMoreButton();
  CustomPushButton* record = RecordButtonsContainer1->RecordButton();
  if (mReminderID != -1) {
    // mPayOnline is set by PopulateTransactionFields when the reminder carries an online payee, so
    // this test is only meaningful after the fill.
    if (mPayOnline) PayOnlineButton->setEnabled(true);
    if (host)
      host->setWindowTitle(titled(Strings::kRecord()) + QLatin1Char(' ') +
                           titled(Strings::kReminder()));
    // For a reminder the Add More button serves as Skip.
    addMore->setText(titled(Strings::kSkip()));
    record->setText(titled(Strings::kRecord()));
    if (Preferences::ClearNewTransaction) ClearedBox->setChecked(true);
    if (app().ShouldHideDirectConnect()) PayOnlineButton->hide();
  } else if (mInvoiceID != -1) {
    AccountLabel->SetText(Strings::kAccount());
    if (host) host->setWindowTitle(titled(Strings::kRecordInvoicePayment()));
    addMore->hide();
    record->setText(titled(Strings::kRecord()));
    if (Preferences::ClearNewTransaction) ClearedBox->setChecked(true);
    PayOnlineButton->hide();
  } else {
    PayOnlineButton->hide();
    // Needs the account list already filled and selected, because it either hides the list or
    // removes rows from it.
    decideAccountPopup();
    const bool edit = mItemId != QStringLiteral("-1");
    if (host) {
      const QString current = host->windowTitle();
      // The host's title is used as the noun: "Transaction" becomes "Add Transaction" for item id
      // "-1" and "Edit Transaction" otherwise. An empty title stays empty instead of showing a
      // lone verb.
      host->setWindowTitle(current.isEmpty() ? QString()
                                             : titled(edit ? Strings::kEdit() : Strings::kAdd()) +
                                                   QLatin1Char(' ') + current);
    }
    if (!edit && Preferences::ClearNewTransaction) ClearedBox->setChecked(true);
    // The test keeps a caption that already starts with a mnemonic mark from getting a second one,
    // since two ampersands show as a literal one.
    if (!addMore->text().startsWith(QLatin1Char('&')))
      addMore->setText(QLatin1Char('&') + addMore->text());
  }
  // The fill above set this flag through the text and index signals. Clearing it any earlier would
  // make an untouched entry look edited.
  mChanged = false;
  RecordButtonsContainer1->CancelButton()->setCancel(true);
  // Return on a button presses it (Split opens the lines, it does not record); Alt with a
  // letter of its own reaches each button, the row's Split keeping its S.
  UI::ReturnPressesFocusedButton(this);
  UI::GiveMnemonics({TSplitButton, addMore, record, RecordButtonsContainer1->CancelButton(),
                     PayOnlineButton});
  // The request is a one-time flag on the application. It is cleared before the timer starts, so
  // the next editor to open does not show its split lines as well.
  if (app().SplitTransaction) {
    app().SplitTransaction = false;
    SplitTimer->start();
  }
  InitialFocusTimer->start();
}

// There are three outcomes. Viewing the entry's own account without being forced hides the list;
// viewing another account leaves the full list; forcing it keeps only the accounts related to the
// entry's own.
void TransactionContainer::decideAccountPopup() {
  if (mViewingAccountID == mAccountID && !mForceAccountPopup) {
    AccountPopup->hide();
    AccountLabel->hide();
    if (!mInline && mContainerParent) {
      // The form loses the account row: the window is 45 shorter (more where the text size
      // made the row taller) and what hangs on its bottom edge moves up with it.
      const int row = 45 + mAccountRowGrowth;
      mContainerParent->setFixedSize(mContainerParent->width(), height() - row);
      resize(width(), height() - row);
      // These are the controls below the account row; the help button, for one, goes from 398 to
      // 353. A control added down there has to join this list or it will sit too low or be cut
      // off.
      for (QWidget* w : std::initializer_list<QWidget*>{HelpButton, PayOnlineButton, ProgressWheel1,
                                                        RecordButtonsContainer1, lblReportNotice})
        w->move(w->x(), w->y() - row);
    }
    return;
  }
  if (!mForceAccountPopup) return;
  qint64 parent = -1;
  {
    Data::RecordSetPtr rs = db().SQLSelectSafe(
        QStringLiteral("SELECT ParentCategoryID FROM Accounts WHERE ID = ?"), {mAccountID});
    // Zero or a missing row leaves parent at -1. Keeping the zero would make the comparison p ==
    // parent below match the accounts whose parent is also 0, and unrelated ones would stay in the
    // list.
    if (!rs->AfterLastRow() && rs->IdxField(1).IntegerValue() != 0)
      parent = rs->IdxField(1).IntegerValue();
  }
  // The selected account is remembered by its id, because the row numbers shift as rows are
  // removed.
  const QVariant selected = AccountPopup->currentData();
  // Goes from the last row to the first, so removing a row does not renumber those still to be
  // visited.
  for (int i = AccountPopup->count() - 1; i >= 0; --i) {
    Data::RecordSetPtr rs =
        db().SQLSelectSafe(QStringLiteral("SELECT ID, ParentCategoryID FROM Accounts WHERE ID = ?"),
                           {AccountPopup->itemData(i)});
    // A row whose data matches no account is left in the list.
    if (rs->AfterLastRow()) continue;
    const qint64 id = rs->IdxField(1).IntegerValue();
    const qint64 p = rs->IdxField(2).IntegerValue();
    // Keeps the account, its parent, its children and its siblings. For account 12 under parent 5
    // that means 12, 5 and the accounts whose parent is 12 or 5.
    if (id == mAccountID || id == parent || p == mAccountID || p == parent) continue;
    AccountPopup->removeItem(i);
  }
  // Finds the remembered account at its new position; if its row was removed, the lookup finds
  // none and nothing is selected.
  AccountPopup->setCurrentIndex(int(UI::GetPopupRowFromTag(AccountPopup, selected)));
}

// Rounds the stored number into a currency value before formatting it, using mDecimals, so the
// account must be settled before this is called.
void TransactionContainer::setAmountText(CustomAmountField* field, double value) {
  field->setText(UI::FormatAmount(Platform::Currency::fromDouble(value), true, mDecimals));
}

// Looks for one source row in a fixed order: a stored transaction, then a reminder, then an
// invoice. The lists are filled next, and only then are their rows selected. When nothing was
// asked for or the row no longer exists, haveRow is false and the last branch sets up a blank
// entry.
void TransactionContainer::PopulateTransactionFields() {
  const qint64 transactionId = mItemId.section(';', 0, 0).toLongLong();
  // The row's own category and payee are listed even when closed, so an edit keeps them.
  qint64 keepCategory = -1;
  qint64 keepPayee = -1;
  Data::RecordSetPtr row;
  if (transactionId != -1 && transactionId != 0) {
    row = db().SQLSelectSafe(QStringLiteral("SELECT * FROM Transactions WHERE ID = ?"),
                             {transactionId});
  } else if (mReminderID != -1) {
    row = db().SQLSelectSafe(QStringLiteral("SELECT * FROM Reminders WHERE ID = ?"), {mReminderID});
  } else if (mInvoiceID != -1) {
    row = db().SQLSelectSafe(QStringLiteral("SELECT * FROM Invoices WHERE ID = ?"), {mInvoiceID});
  }
  const bool haveRow = row && !row->AfterLastRow();
  if (haveRow) {
    keepPayee = row->Field(QStringLiteral("PayeeID")).IntegerValue();
    // An invoice gives no category to the entry, so keepCategory stays -1 in that case.
    if (mInvoiceID == -1 || transactionId > 0)
      keepCategory = row->Field(QStringLiteral("CategoryID")).IntegerValue();
  }
  UI::PopulateCategoryPopup(CategoryCombo, true, nullptr, true, false, true, true);
  // A transfer goes to another account: the register's own account is no target (a stored row
  // that names it keeps it, so an edit shows what is stored).
  if (mAccountID > 0 && keepCategory != mAccountID) {
    const qsizetype own = UI::GetPopupRowFromTag(CategoryCombo, mAccountID);
    if (own >= 0) {
      // The caption is saved before the row goes, as it can no longer be read from the list
      // afterwards.
      mOwnTransferText = CategoryCombo->itemText(int(own));
      CategoryCombo->DeleteRow(int(own));
    }
  }
  // Adds the entry's category back when the list does not offer it. Without this row the selection
  // below would find nothing and the edit would lose the category.
  if (keepCategory > 0 && UI::GetPopupRowFromTag(CategoryCombo, keepCategory) < 0) {
    Data::RecordSetPtr c = db().SQLSelectSafe(
        QStringLiteral("SELECT Name, Type FROM Accounts WHERE ID = ?"), {keepCategory});
    if (!c->AfterLastRow()) {
      QString name = c->IdxField(1).StringValue();
      // Accounts and categories share one table, told apart by Type. An account used as a category
      // is a transfer and gets the prefix, for example "Transfer:Savings".
      if (c->IdxField(2).IntegerValue() != Data::kCategoryType)
        name = Strings::kTransfer() + QStringLiteral(":") + name;
      CategoryCombo->AddRow(name);
      CategoryCombo->setItemData(CategoryCombo->count() - 1, keepCategory);
    }
  }
  UI::PopulateAccountPopup(AccountPopup, nullptr, false, false, false, false, false, false);
  // Checks the rate explicitly because setting a combo box to the index it already has emits no
  // signal, so the connected handler cannot be relied on here.
  auto selectCategory = [this](qint64 id) {
    CategoryCombo->setCurrentIndex(int(UI::GetPopupRowFromTag(CategoryCombo, id)));
    CheckShowRate();
  };
  auto selectAccount = [this](qint64 id) {
    AccountPopup->setCurrentIndex(int(UI::GetPopupRowFromTag(AccountPopup, id)));
  };
  auto addTags = [this](const QString& sql, qint64 id) {
    Data::RecordSetPtr t = db().SQLSelectSafe(sql, {id});
    while (!t->AfterLastRow()) {
      TagFieldContainer1->TagField()->SelectToken(t->Field(QStringLiteral("TagID")).StringValue());
      t->MoveNext();
    }
  };

  if (transactionId != -1 && transactionId != 0 && haveRow) {
    UI::PopulatePayeePopup(PayeeCombo, nullptr, true, keepPayee);
    selectAccount(mAccountID);
    TransactionDate->setDateValue(
        QDateTime(row->Field(QStringLiteral("TransactionDate")).DateValue(), QTime(0, 0)));
    NumberField->SetText(row->Field(QStringLiteral("Number")).StringValue());
    PayeeCombo->setCurrentIndex(int(UI::GetPopupRowFromTag(PayeeCombo, keepPayee)));
    selectCategory(keepCategory);
    addTags(QStringLiteral("SELECT * FROM TransactionTags WHERE TransactionID = ?"), transactionId);
    // NULL, not zero, marks the unused side, so that field stays blank and only the side that was
    // stored gets an amount.
    if (!row->Field(QStringLiteral("Withdrawal")).IsNull())
      setAmountText(DebitField, row->Field(QStringLiteral("Withdrawal")).DoubleValue());
    if (!row->Field(QStringLiteral("Deposit")).IsNull())
      setAmountText(CreditField, row->Field(QStringLiteral("Deposit")).DoubleValue());
    MemoField->setText(row->Field(QStringLiteral("Memo")).StringValue());
    // Must follow selectCategory, whose CheckShowRate also decides about the rate field. The
    // stored rate is then written last, so the edit starts from what was recorded.
    if (!row->Field(QStringLiteral("Rate")).IsNull()) {
      const QString source = db().GetCurrencyCode(db().GetAccountCurrencyId(mAccountID));
      const QString target = db().GetCurrencyCode(db().GetAccountCurrencyId(keepCategory));
      ShowRateField(true, target, source);
      RateField->setText(Transactions::RateText(row->Field(QStringLiteral("Rate")).DoubleValue()));
    }
    ClearedBox->setChecked(mCleared);
  } else if (mReminderID != -1 && haveRow) {
    UI::PopulatePayeePopup(PayeeCombo, nullptr, true, keepPayee);
    // A payee list id marks the reminder as payable online. The three values are kept for the
    // payment, and mPayOnline makes Event_Open enable the button.
    if (!row->Field(QStringLiteral("OfxPayeeListId")).StringValue().isEmpty()) {
      mOfxPayeeListId = row->Field(QStringLiteral("OfxPayeeListId")).StringValue();
      mOfxPayeeAccountNumber = row->Field(QStringLiteral("OfxPayeeAccountNumber")).StringValue();
      mOfxPaymentMemo = row->Field(QStringLiteral("OfxPaymentMemo")).StringValue();
      mPayOnline = true;
    }
    // The reminder's own account replaces the one from the arguments. It is set with its decimals
    // before the amounts are formatted and before the next check number is looked up.
    mAccountID = row->Field(QStringLiteral("AccountID")).IntegerValue();
    mDecimals = db().GetAccountDecimalPlaces(mAccountID);
    selectAccount(mAccountID);
    TransactionDate->setDateValue(
        QDateTime(row->Field(QStringLiteral("ReminderDate")).DateValue(), QTime(0, 0)));
    PayeeCombo->setCurrentIndex(int(UI::GetPopupRowFromTag(PayeeCombo, keepPayee)));
    selectCategory(keepCategory);
    addTags(QStringLiteral("SELECT * FROM TransactionTags WHERE ReminderID = ?"), mReminderID);
    NumberField->SetText(row->Field(QStringLiteral("Number")).StringValue());
    // A reminder may hold the phrase for "next check number" instead of a number. It is resolved
    // when the form opens, so the field shows an actual number such as 1041.
    if (NumberField->Text() == Strings::kNextCheckNumber())
      NumberField->SetText(QString::number(db().GetNextCheckNum(mAccountID)));
    if (!row->Field(QStringLiteral("Withdrawal")).IsNull())
      setAmountText(DebitField, row->Field(QStringLiteral("Withdrawal")).DoubleValue());
    if (!row->Field(QStringLiteral("Deposit")).IsNull())
      setAmountText(CreditField, row->Field(QStringLiteral("Deposit")).DoubleValue());
    MemoField->setText(row->Field(QStringLiteral("Memo")).StringValue());
  } else if (mInvoiceID != -1 && haveRow) {
    UI::PopulatePayeePopup(PayeeCombo, nullptr, true, keepPayee);
    mAccountID = app().LastAccountID;
    selectAccount(mAccountID);
    // The last used account may not be in the list. Moving from no row to the first listed one
    // fires the account handler, which updates mAccountID, so the decimals read next belong to the
    // account shown.
    if (AccountPopup->currentIndex() < 0)
      AccountPopup->setCurrentIndex(UI::FirstListedAccountRow(AccountPopup));
    if (mAccountID > 0) mDecimals = db().GetAccountDecimalPlaces(mAccountID);
    TransactionDate->setDateValue(
        QDateTime(row->Field(QStringLiteral("DueDate")).DateValue(), QTime(0, 0)));
    PayeeCombo->setCurrentIndex(int(UI::GetPopupRowFromTag(PayeeCombo, keepPayee)));
    // The invoice's amount is entered as a deposit, as money coming in.
    setAmountText(CreditField, row->Field(QStringLiteral("Amount")).DoubleValue());
    const QString invoice = Strings::kInvoice();
    // Invoice number 204 gives the memo "Invoice # 204".
    MemoField->setText(invoice.left(1).toUpper() + invoice.mid(1) + QStringLiteral(" # ") +
                       row->Field(QStringLiteral("Number")).StringValue());
  } else {
    UI::PopulatePayeePopup(PayeeCombo, nullptr, true, -1);
    // When the preference turns this off, or no date has been used yet, the date control keeps the
    // date it already shows.
    if (!Preferences::DontRememberLastTransactionDate && app().LastTransactionDate.isValid())
      TransactionDate->setDateValue(QDateTime(app().LastTransactionDate, QTime(0, 0)));
    ClearedBox->setChecked(mCleared);
    selectAccount(mAccountID);
  }
}

// Switches the form between a split and an unsplit entry according to mSplits. In the split state
// the category, tags and amounts are locked, because they stand for the lines as a whole.
void TransactionContainer::PopulateSplitFields() {
  const QString caption = Strings::kSplit2();
  TokenField* tags = TagFieldContainer1->TagField();
  if (mSplits.empty()) {
    // The split caption in the category field is the sign that the form was in the split state.
    // Without it there is nothing to undo, and an ordinary entry's fields must not be cleared.
    if (CategoryCombo->Text() != caption) return;
    DebitField->setEnabled(true);
    CreditField->setEnabled(true);
    CategoryCombo->setEnabled(true);
    CategoryCombo->setCurrentIndex(-1);
    CategoryCombo->SetText(QString());
    // The tag text is cleared only if the field was locked, since it then holds the caption and
    // not tags of the user's. The amounts are left standing, so the former total stays as the
    // entry's amount.
    if (!TagFieldContainer1->isEnabled()) {
      TagFieldContainer1->setEnabled(true);
      tags->SetRawText(QString());
    }
    tags->TextColor = QColor(0, 0, 0);
    return;
  }
  const Platform::Currency total = Transactions::SplitTotal(mSplits);
  DebitField->setEnabled(false);
  CreditField->setEnabled(false);
  CategoryCombo->setEnabled(false);
  // Deselecting a combo box row also resets its text, so the caption has to be written after it.
  CategoryCombo->setCurrentIndex(-1);
  CategoryCombo->SetText(caption);
  // Done only on the change into the split state; a later call with the lines still present leaves
  // the locked field alone.
  if (TagFieldContainer1->isEnabled()) {
    TagFieldContainer1->setEnabled(false);
    tags->TextColor = palette().color(QPalette::Disabled, QPalette::Text);
    tags->SetRawText(caption);
    tags->HideAutoCompleteBox(nullptr);
  }
  // Amounts in the account's decimals, so an untouched split total saves unchanged.
  if (total.count() <= 0) {
    DebitField->setText(UI::FormatAmount(-total, true, mDecimals));
    CreditField->setText(QString());
  } else {
    CreditField->setText(UI::FormatAmount(total, true, mDecimals));
    DebitField->setText(QString());
  }
  CheckShowRate();
}
