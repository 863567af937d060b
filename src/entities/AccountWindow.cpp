// The account editor: layout, type switch, filling, field events and the Record.
#include "entities/AccountWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <limits>

#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "core/text/WebAddress.h"
#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "data/preferences/Preferences.h"
#include "entities/AccountRecord.h"
#include "entities/AmountText.h"
#include "entities/InterestRate.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/animation/AnimationKit.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "ui/AppShell.h"
#include "ui/Choosers.h"
#include "ui/FormTextSize.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/Labels.h"
#include "ui/controls/NotesFieldKeys.h"
#include "ui/controls/SafePopupMenu.h"

namespace Entities {

namespace {

// Builds the account editor from fixed design coordinates, fills it from a row, follows the user's
// changes and saves the form. The fill remembers the text each amount field shows beside the value
// behind it, and the Record compares against that text, so an untouched field goes back unrounded.
// A type switch changes captions, height and the list of possible parents, which is why the fill
// sets the type before the parent. The height is kept as three parts that must stay in step: the
// type's target, the growth for larger text and the blank closed above the buttons.
constexpr int kWidth = 545;
// Equals the tallest type layout, 447 plus two rows of 34, so the coordinates below are those of a
// credit card with both optional rows showing.
constexpr int kCreatedHeight = 515;

// Can be null when no data file is there; the callers test for it before use.
Data::CWDatabase* database() { return UI::shell().MainDatabase(); }

ColonLabel* label(QWidget* parent, const QString& name, const QString& text) {
  auto* l = new ColonLabel(text, parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// The gap kept between the last field and the buttons' row once the blank closes.
constexpr int kGapAboveButtons = 12;

}  // namespace

// Gives up blank space to fit the owner and the screen, but no more than there is. For a height of
// 700 in a room of 600, a blank of 60 gives 640, still too tall but with no field covered, and a
// blank of 150 gives 600, closing just what is needed. An owner or free height of 0 sets no limit,
// and a negative blank counts as 0.
int AccountHeightInRoom(int height, int blankUnderFields, int ownerHeight, int freeHeight) {
  int room = std::numeric_limits<int>::max();
  if (ownerHeight > 0) room = ownerHeight;
  if (freeHeight > 0) room = std::min(room, freeHeight);
  if (height <= room) return height;
  return std::max(height - std::max(blankUnderFields, 0), room);
}

AccountWindow::AccountWindow(qint64 accountId, const QString& initialName, qint64 initialType,
                             Platform::Currency initialBalance, QWidget* parent)
    : ItemEditorWindow(accountId, parent),
      mInitialName(initialName),
      mInitialType(initialType),
      mInitialBalance(initialBalance) {
  setWindowTitle(Strings::kAccount());
  setFixedSize(kWidth, kCreatedHeight);
  auto* layout = new Platform::AnchorLayout(this, QSize(kWidth, kCreatedHeight));
  using namespace Platform;
  const Anchors top = AnchorLT;
  // Rows from the parent downwards hang on the foot, so a shorter window pulls them up over the
  // hidden optional rows. At height 447 the parent popup moves from 256 to 188, just below the
  // balance field, which ends at 168.
  const Anchors bottom = AnchorLeft | AnchorBottom;
  auto place = [layout](QWidget* w, int l, int t, int wd, int h, Anchors a) {
    layout->Place(w, QRect(l, t, wd, h), a);
  };

  NameLabel = label(this, QStringLiteral("NameLabel"), Strings::kAccountName());
  NameField = new QLineEdit(this);
  NumberLabel = label(this, QStringLiteral("NumberLabel"), Strings::kAccountNumber());
  NumberField = new QLineEdit(this);
  RoutingNumberLabel = label(this, QStringLiteral("RoutingNumberLabel"), Strings::kRoutingNumber());
  RoutingNumberField = new QLineEdit(this);
  AccountTypeLabel = label(this, QStringLiteral("AccountTypeLabel"), Strings::kAccountType());
  TypePopup = new SafePopupMenu(this);
  CurrencyLabel = label(this, QStringLiteral("CurrencyLabel"), Strings::kCurrency());
  CurrencyPopup = new SafePopupMenu(this);
  InitialBalanceLabel =
      label(this, QStringLiteral("InitialBalanceLabel"), Strings::kInitialBalance());
  InitialBalanceField = new CustomAmountField(this);
  InitialBalanceField->AllowNegative = true;
  InterestLabel = label(this, QStringLiteral("InterestLabel"), Strings::kInterestRate());
  InterestField = new CustomAmountField(this);
  // A minus stays as typed so that the Record refuses the rate, instead of the field dropping
  // the sign and storing another rate.
  InterestField->AllowNegative = true;
  lblCreditLimit = label(this, QStringLiteral("lblCreditLimit"), Strings::kCreditLimit());
  txtCreditLimit = new CustomAmountField(this);
  txtCreditLimit->AllowNegative = true;
  lblParent = label(this, QStringLiteral("lblParent"), Strings::kParentAccount());
  puParent = new SafePopupMenu(this);
  WebsiteLabel = label(this, QStringLiteral("WebsiteLabel"), Strings::kWebsite());
  WebsiteField = new QLineEdit(this);
  NotesLabel = label(this, QStringLiteral("NotesLabel"), Strings::kNotes());
  NotesField = new QPlainTextEdit(this);
  UI::UseNotesFieldKeys(NotesField);
  AccountClosedCheck = new QCheckBox(Strings::kAccountClosed(), this);
  chkLendingLoan = new QCheckBox(Strings::kImTheLenderForThisLoan(), this);
  chkLendingLoan->hide();
  // Kept out of sight, yet filled from the row and read by the Record, so a stored routing number
  // survives an edit.
  RoutingNumberLabel->hide();
  RoutingNumberField->hide();

  const QList<std::pair<QWidget*, QString>> names = {
      {NameField, QStringLiteral("NameField")},
      {NumberField, QStringLiteral("NumberField")},
      {RoutingNumberField, QStringLiteral("RoutingNumberField")},
      {TypePopup, QStringLiteral("TypePopup")},
      {CurrencyPopup, QStringLiteral("CurrencyPopup")},
      {InitialBalanceField, QStringLiteral("InitialBalanceField")},
      {InterestField, QStringLiteral("InterestField")},
      {txtCreditLimit, QStringLiteral("txtCreditLimit")},
      {puParent, QStringLiteral("puParent")},
      {WebsiteField, QStringLiteral("WebsiteField")},
      {NotesField, QStringLiteral("NotesField")},
      {AccountClosedCheck, QStringLiteral("AccountClosedCheck")},
      {chkLendingLoan, QStringLiteral("chkLendingLoan")},
  };
  for (const auto& [w, n] : names) w->setObjectName(n);

  place(NameLabel, 20, 16, 153, 20, top);
  place(NameField, 185, 16, 340, 22, top);
  place(NumberLabel, 20, 48, 153, 20, top);
  place(NumberField, 185, 48, 340, 22, top);
  place(RoutingNumberLabel, -213, 623, 153, 20, top);
  place(RoutingNumberField, -48, 623, 340, 22, top);
  place(AccountTypeLabel, 20, 82, 153, 20, top);
  place(TypePopup, 185, 82, 340, 20, top);
  place(CurrencyLabel, 20, 114, 153, 20, top);
  place(CurrencyPopup, 185, 114, 340, 20, top);
  place(InitialBalanceLabel, 0, 146, 173, 20, top);
  place(InitialBalanceField, 185, 146, 340, 22, top);
  place(InterestLabel, 20, 178, 153, 20, top);
  place(InterestField, 185, 180, 340, 22, top);
  place(lblCreditLimit, 20, 214, 153, 20, top);
  place(txtCreditLimit, 185, 214, 340, 22, top);
  place(lblParent, 0, 258, 173, 20, bottom);
  place(puParent, 185, 256, 340, 20, bottom);
  place(WebsiteLabel, 13, 295, 160, 20, bottom);
  place(WebsiteField, 185, 297, 340, 22, bottom);
  place(NotesLabel, 20, 335, 153, 20, bottom);
  place(NotesField, 185, 335, 340, 70, bottom);
  place(AccountClosedCheck, 20, 416, 198, 20, bottom);
  place(chkLendingLoan, 335, 416, 190, 20, bottom);
  place(HelpButton, 20, 478, 34, 20, bottom);
  place(RecordButtonsContainer1, 179, 473, 350, 32, AnchorRight | AnchorBottom);
  RecordButtonsContainer1->RecordButton()->setText(Strings::kSave());

  QWidget* order[] = {NameField,
                      NumberField,
                      RoutingNumberField,
                      TypePopup,
                      CurrencyPopup,
                      InitialBalanceField,
                      InterestField,
                      txtCreditLimit,
                      puParent,
                      WebsiteField,
                      NotesField,
                      AccountClosedCheck,
                      chkLendingLoan,
                      RecordButtonsContainer1->RecordButton(),
                      RecordButtonsContainer1->AddMoreButton(),
                      RecordButtonsContainer1->CancelButton()};
  // Qt builds the tab chain from pairs, so they have to be linked in this sequence, each control
  // after the one just placed.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // Changes made in code count as well; the opening clears the flag after the fill. The
  // website, routing number and lender box have no handler, as their edits alone ask nothing.
  auto changed = [this] { MarkChanged(); };
  connect(NameField, &QLineEdit::textChanged, this, changed);
  connect(NumberField, &QLineEdit::textChanged, this, changed);
  connect(NotesField, &QPlainTextEdit::textChanged, this, changed);
  connect(CurrencyPopup, &QComboBox::currentIndexChanged, this, changed);
  connect(puParent, &QComboBox::currentIndexChanged, this, changed);
  connect(AccountClosedCheck, &QCheckBox::toggled, this, changed);
  for (CustomAmountField* f : {InitialBalanceField, InterestField, txtCreditLimit}) {
    connect(f, &QLineEdit::textChanged, this, changed);
    // A filter sees an event before the field does, which gives eventFilter the text as typed,
    // ahead of the field's own arithmetic.
    f->installEventFilter(this);
  }
  // The signal also comes for changes made in code; fillFields relies on it to lay out the window
  // and refill the parents for the stored type.
  connect(TypePopup, &QComboBox::currentIndexChanged, this, [this] { TypePopup_Change(); });
  connect(InitialBalanceField, &CustomAmountField::LostFocus, this,
          [this] { amountLostFocus(InitialBalanceField, true); });
  connect(txtCreditLimit, &CustomAmountField::LostFocus, this,
          [this] { amountLostFocus(txtCreditLimit, true); });
  connect(InterestField, &CustomAmountField::LostFocus, this, [this] {
    // A credit card's rate is not reformatted here; for it plainRateText alone rewrites texts that
    // the field's arithmetic would misread.
    if (selectedType() != kLoan || InterestField->text().isEmpty()) return;
    if (const auto n = ReadRateText(InterestField->text()))
      InterestField->setText(FormatRateForEditing(*n));
  });
}

AccountWindow::~AccountWindow() = default;

// With no row selected the stored type answers, so an account whose type code is not in the popup
// keeps that code through a save.
qint64 AccountWindow::selectedType() const {
  const int row = TypePopup->currentIndex();
  return row < 0 ? mStoredType : TypePopup->itemData(row).toLongLong();
}

// Falls back on the stored currency when the popup does not offer it. Without a data file or a
// currency the answer is -1 instead of a number of places.
qint64 AccountWindow::selectedDecimals() const {
  Data::CWDatabase* db = database();
  const QVariant id =
      CurrencyPopup->currentIndex() < 0 ? mStoredCurrencyId : CurrencyPopup->currentData();
  if (!db || id.isNull()) return -1;
  return db->GetCurrencyDecimalPlaces(id.toLongLong());
}

// Watches the three amount fields without consuming anything: the events go on to the base class
// and the field.
bool AccountWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool returnKey = event->type() == QEvent::KeyPress &&
                         (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
  // Return is handled as well because it leaves the focus in the field, so no FocusOut would come
  // to bring the rate into plain form.
  if (watched == InterestField && (event->type() == QEvent::FocusOut || returnKey)) plainRateText();
  if (event->type() == QEvent::FocusOut) {
    if (auto* field = qobject_cast<CustomAmountField*>(watched))
      mPlusBeforeEvaluation = field->text().trimmed().startsWith(QLatin1Char('+'));
  }
  return ItemEditorWindow::eventFilter(watched, event);
}

void AccountWindow::plainRateText() {
  // The field's arithmetic would take "18.9%" or a foreign decimal point for no number and cut
  // its sign; it gets the rate as a plain figure first.
  const QString text = InterestField->text();
  const std::optional<double> rate = ReadRateText(text);
  // Rewrites the text just where the two readings differ. "18.9%" reads as a rate but not as that
  // amount, so it becomes a plain figure; "18.9" reads alike both ways and stays. A text that is
  // no rate is left for rateAccepted to refuse.
  if (rate && ReadAmountText(text) != rate) InterestField->setText(FormatRateForEditing(*rate));
}

bool AccountWindow::amountsAccepted() {
  const qint64 t = selectedType();
  // The balance is named by the caption of the current type, so the message uses the words the
  // user sees beside the field.
  const struct {
    CustomAmountField* field;
    QString shown;
    QString caption;
  } fields[] = {{InitialBalanceField, mShownBalance, AccountTypeLayoutFor(t).balanceCaption},
                {txtCreditLimit, mShownCreditLimit, Strings::kCreditLimit()}};
  // Stops at the first refused field, leaving it focused and selected so that typing replaces the
  // text. A hidden credit limit is passed over, as DeriveAccountAmounts stores 0 for the types
  // that hide it.
  for (const auto& f : fields) {
    // A field left as the fill showed it is written back as stored.
    if (f.field->isHidden() || f.field->text() == f.shown) continue;
    const QString typed = f.field->text();
    const QString refusal =
        MoneyText::RefusalMessage(MoneyText::readAmountText(typed), typed);
    if (refusal.isEmpty()) continue;
    Platform::msgBox(tr("%1: %2").arg(f.caption, refusal));
    f.field->setFocus(Qt::OtherFocusReason);
    f.field->selectAll();
    return false;
  }
  return true;
}

bool AccountWindow::rateAccepted() {
  const qint64 t = selectedType();
  // Other types hide the rate and store 0 for it, so a leftover text in the field must not block
  // their save.
  if (t != kCreditCard && t != kLoan) return true;
  // A stored rate shown unchanged is held to the range as well: it would be written back.
  const bool untouched = mStoredInterest && InterestField->text() == mShownInterest;
  const bool ok = untouched ? *mStoredInterest >= kLowestInterestRate &&
                                  *mStoredInterest <= kHighestInterestRate
                            : CheckRateText(InterestField->text()) == RateCheck::Ok;
  if (ok) return true;
  Platform::msgBox(RateRefusal());
  InterestField->setFocus(Qt::OtherFocusReason);
  InterestField->selectAll();
  return false;
}

void AccountWindow::amountLostFocus(CustomAmountField* field, bool keepPlus) {
  const QString text = field->text();
  // Either source will do: the plus seen before the field's arithmetic or one still in the text.
  // Formatting works on the number and would drop it, and without it a card's credit of 50 would
  // be stored as a debt of 50.
  const bool plus = mPlusBeforeEvaluation || text.startsWith(QLatin1Char('+'));
  if (text.isEmpty()) return;
  const auto n = ReadAmountText(text);
  if (!n) return;  // not a number: left for the user to correct
  QString formatted =
      FormatAmountForEditing(Platform::Currency::fromDouble(*n), selectedDecimals());
  if (keepPlus && plus) formatted.prepend(QLatin1Char('+'));
  if (formatted != text) field->setText(formatted);
}

// Takes the height the window would have with no blank closed, shifts the rows and answers the
// height to use. The caller must then set that height, or the rows stand too low.
int AccountWindow::closeBlankForRoom(int natural) {
  auto* layout = qobject_cast<Platform::AnchorLayout*>(this->layout());
  if (!layout) return natural;
  QWidget* rows[] = {lblParent,   puParent,           WebsiteLabel,  WebsiteField,
                     NotesLabel,  NotesField,         AccountClosedCheck, chkLendingLoan};
  int fieldsFoot = 0;
  for (QWidget* w : {static_cast<QWidget*>(NotesField), static_cast<QWidget*>(AccountClosedCheck),
                     static_cast<QWidget*>(chkLendingLoan)})
    if (!w->isHidden()) fieldsFoot = std::max(fieldsFoot, w->geometry().bottom() + 1);
  const int buttonsTop = std::min(HelpButton->y(), RecordButtonsContainer1->y());
  // Field rows and buttons both keep to the foot, so their distance is the design's less what
  // is closed already.
  const int blank = buttonsTop - fieldsFoot + mClosedBlank - kGapAboveButtons;
  const QWidget* owner = UI::OwnerToOpenOver(this);
  const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
  int freeHeight = 0;
  if (shownOn) {
    const QMargins border = UI::NormalFrameBeside(nullptr);
    // The frame's top and bottom are taken off because the heights compared here are those of the
    // content without the title bar.
    freeHeight = shownOn->availableGeometry().height() - border.top() - border.bottom();
  }
  const int closed =
      natural - AccountHeightInRoom(natural, blank, owner ? owner->height() : 0, freeHeight);
  // Rows move by the difference to what is closed already, not by the whole: going from 20 to 56
  // shifts them 36 down, and a smaller value brings them back up. As the window then gets shorter
  // by the same amount, the fields end where they were and the buttons come closer.
  if (closed != mClosedBlank) {
    for (QWidget* w : rows)
      layout->SetCurrentGeometry(w, w->geometry().translated(0, closed - mClosedBlank));
    mClosedBlank = closed;
  }
  return natural - closed;
}

// The argument is the type's plain layout height; growth for larger text and closed blank are
// worked in here, so callers must not add them.
void AccountWindow::resizeTo(int content) {
  if (mInitialized && !mTextGrowth)
    mTextGrowth = std::max(0, this->height() + mClosedBlank - mTargetHeight);
  mTargetHeight = content;
  const int natural = content + mTextGrowth.value_or(0);
  const int height = mInitialized ? closeBlankForRoom(natural) : natural;
  if (!mInitialized) {
    setFixedHeight(height);
    // Opening, it was placed by its first height: placed again by the one its type gives it.
    if (isVisible()) UI::PlaceOverOwner(*this, UI::OwnerToOpenOver(this));
    return;
  }
  // The window is of fixed size; it lets its height go between where it is and where it goes
  // for as long as it moves there. A switch during a move heads for the new target from
  // wherever the window is.
  setMinimumHeight(std::min(this->height(), height));
  setMaximumHeight(std::max(this->height(), height));
  // It grows down from where it stands, moved up as far as its frame would pass the foot of the
  // screen's free area (a small screen at the larger text).
  const QRect target = liftedOntoFreeArea(QRect(geometry().topLeft(), QSize(width(), height)));
  Platform::AnimationKit::Animate(this, target, 0.3);
  if (QPropertyAnimation* move = Platform::AnimationKit::CurrentAnimation(this)) {
    connect(move, &QAbstractAnimation::finished, this, [this] {
      // The height it ends at may have taken the text's growth since the move began: lifted
      // again by what that adds.
      setFixedHeight(mTargetHeight + mTextGrowth.value_or(0) - mClosedBlank);
      const QRect lifted = liftedOntoFreeArea(geometry());
      if (lifted != geometry()) setGeometry(lifted);
    });
  } else {
    // No animation is running for the window, so the end state is set at once.
    setFixedHeight(height);
    setGeometry(target);
  }
}

// With a target bottom of 1000, a frame foot of 8 and a free area ending at 980, the window is 28
// too low and its top goes from 500 to 472. The lower bound keeps the title bar inside the area
// even when the window is taller than the screen.
QRect AccountWindow::liftedOntoFreeArea(QRect target) const {
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    const int frameTop = geometry().top() - frameGeometry().top();
    const int frameFoot = frameGeometry().bottom() - geometry().bottom();
    const int past = target.bottom() + frameFoot - area.bottom();
    if (past > 0) target.moveTop(std::max(area.top() + frameTop, target.top() - past));
  }
  return target;
}

// Lays the window out for the selected type. No selection counts as -1 here, which gets the
// default layout, whereas selectedType would answer the stored type.
void AccountWindow::TypePopup_Change() {
  const qint64 t = TypePopup->currentIndex() < 0 ? -1 : TypePopup->currentData().toLongLong();
  const AccountTypeLayout layout = AccountTypeLayoutFor(t);
  chkLendingLoan->setHidden(!layout.lenderShown);
  InitialBalanceLabel->SetText(layout.balanceCaption);
  RoutingNumberField->setEnabled(layout.routingEnabled);
  RoutingNumberLabel->setEnabled(layout.routingEnabled);
  InterestField->setHidden(!layout.interestShown);
  InterestLabel->setHidden(!layout.interestShown);
  txtCreditLimit->setHidden(!layout.creditLimitShown);
  lblCreditLimit->setHidden(!layout.creditLimitShown);
  // The target comes from the rows shown, never from the height of a running animation.
  if (layout.height != mTargetHeight || layout.height != height()) resizeTo(layout.height);

  // Row 0 is the "none" entry. This has to come before the selection is read below, so that an
  // investment account drops its parent and gets its list refilled.
  if (t == kInvestment) puParent->setCurrentIndex(0);
  lblParent->setEnabled(layout.parentEnabled);
  puParent->setEnabled(layout.parentEnabled);

  Data::CWDatabase* db = database();
  const int selected = puParent->currentIndex();
  // A parent of the same type stays chosen and the list is left alone. Otherwise the list is
  // rebuilt and the choice falls back to none, since parent and sub-account are offered by equal
  // type.
  const bool keep =
      selected > 0 && db && db->GetAccountType(puParent->itemData(selected).toLongLong()) == t;
  if (!keep) refillParents(t);
  MarkChanged();
}

void AccountWindow::refillParents(qint64 type) {
  Data::CWDatabase* db = database();
  puParent->clear();
  puParent->AddRow(Strings::kNone());
  if (db) UI::PopulateAccountPopup(puParent, nullptr, false, false, false, false, true, true);
  puParent->setCurrentIndex(0);
  if (!db) return;
  Platform::Yielder yielder;
  // Runs from the end so that removing a row does not shift those still to be visited, and stops
  // at 1 to spare the "none" entry.
  for (int row = puParent->count() - 1; row >= 1; --row) {
    const qint64 id = puParent->itemData(row).toLongLong();
    // The account itself is left out, which keeps it from being chosen as its own parent.
    if (db->GetAccountType(id) != type || id == mItemId) puParent->removeItem(row);
    yielder.step();
  }
}

void AccountWindow::PopulateFields() {
  fillFields();
  // The larger text's room is given by the captions as they stand now: the balance's is the
  // widest one a type can show, so that a type switch later cuts none.
  const int points = UI::FormTextPointSize(Preferences::TextSize);
  if (points <= 0) return;
  // The captions are compared at the size they will be shown in, as the widest one may differ
  // between font sizes. The right caption returns in showEvent.
  QFont font = InitialBalanceLabel->font();
  font.setPointSize(points);
  const QFontMetrics metrics(font);
  QString widest;
  for (int row = 0; row < TypePopup->count(); ++row) {
    const QString caption =
        AccountTypeLayoutFor(TypePopup->itemData(row).toLongLong()).balanceCaption;
    if (metrics.horizontalAdvance(caption) > metrics.horizontalAdvance(widest)) widest = caption;
  }
  if (!widest.isEmpty()) InitialBalanceLabel->SetText(widest);
}

void AccountWindow::showEvent(QShowEvent* event) {
  // Read before the base class handles the event, since mInitialized may change in there.
  const bool opening = !mInitialized;
  ItemEditorWindow::showEvent(event);
  // Replaces the widest caption that PopulateFields put in for measuring with the one that belongs
  // to the type.
  if (opening) InitialBalanceLabel->SetText(AccountTypeLayoutFor(selectedType()).balanceCaption);
  if (mFittedToRoom) return;
  mFittedToRoom = true;
  // Grown to the text size, it may stand taller than its owner with room to spare under its
  // fields.
  const int fitted = closeBlankForRoom(height() + mClosedBlank);
  if (fitted != height()) {
    setFixedHeight(fitted);
    UI::PlaceOverOwner(*this, UI::OwnerToOpenOver(this));
  }
}

void AccountWindow::fillFields() {
  const QList<std::pair<QString, qint64>> types = {{Strings::kBank(), kBank},
                                                   {Strings::kCreditCard(), kCreditCard},
                                                   {Strings::kCash(), kCash},
                                                   {Strings::kLoan(), kLoan},
                                                   {Strings::kOtherAsset(), kOtherAsset},
                                                   {Strings::kOtherLiability(), kOtherLiability},
                                                   {Strings::kInvestment(), kInvestment}};
  for (const auto& [caption, code] : types) UtilModule::AddRow(TypePopup, caption, code);
  // The first row came in selected, which ran the switch for a bank account.
  TypePopup->setCurrentIndex(0);

  Data::CWDatabase* db = database();
  if (!db) return;
  UI::PopulateCurrencyPopup(CurrencyPopup);
  Data::RecordSetPtr base =
      db->SQLSelectSafe(QStringLiteral("SELECT * FROM Currencies WHERE BaseCurrency = '1'"));
  // Starts on the base currency, or on no row when none is marked as base. An existing account's
  // own currency replaces it further down.
  CurrencyPopup->setCurrentIndex(
      base->AfterLastRow()
          ? -1
          : int(UI::GetPopupRowFromTag(CurrencyPopup, base->Field(QStringLiteral("ID")).Value())));

  if (mItemId == -1) {
    AccountClosedCheck->hide();
    NameField->setText(mInitialName);
    NumberField->setText(mInitialNumber);
    // An initial type of -1 expresses no wish, and the bank row stays selected.
    if (mInitialType != -1)
      TypePopup->setCurrentIndex(int(UI::GetPopupRowFromTag(TypePopup, mInitialType)));
    const double shown = DisplayedOpeningBalance(mInitialType, mInitialBalance.toDouble(), false);
    InitialBalanceField->setText(DisplayOpeningBalanceText(mInitialType, mInitialBalance.toDouble(),
                                                           false, selectedDecimals()));
    mShownBalance = InitialBalanceField->text();
    mStoredBalance = shown;
    return;
  }

  Data::RecordSetPtr rs =
      db->SQLSelectSafe(QStringLiteral("SELECT * FROM Accounts WHERE ID = ?"), {mItemId});
  if (rs->AfterLastRow()) return;
  auto f = [&rs](const char* name) { return rs->Field(QString::fromLatin1(name)); };
  NameField->setText(f("Name").StringValue());
  const qint64 type = f("Type").IntegerValue();
  // Set before the popup, because selectedType falls back on it when the popup has no row for this
  // code.
  mStoredType = type;
  // Runs TypePopup_Change if the row differs from the bank row already selected, which rebuilds
  // the parent list. The parent is therefore filled in last; set earlier, it would be lost again.
  TypePopup->setCurrentIndex(int(UI::GetPopupRowFromTag(TypePopup, type)));
  NumberField->setText(f("LastFourDigits").StringValue());
  RoutingNumberField->setText(f("RoutingNumber").StringValue());
  // Has to precede the amounts: selectedDecimals takes its places from the currency selected next,
  // or from this value if the popup lacks it.
  mStoredCurrencyId = f("CurrencyID").Value();
  CurrencyPopup->setCurrentIndex(int(UI::GetPopupRowFromTag(CurrencyPopup, mStoredCurrencyId)));
  const qint64 decimals = selectedDecimals();
  const bool lending = type == kLoan && f("LendingLoan").BooleanValue();
  const double balance = f("InitialBalance").DoubleValue();
  InitialBalanceField->setText(DisplayOpeningBalanceText(type, balance, lending, decimals));
  // Taken back from the field, so it is the text really shown that the Record compares with. A
  // stored -1234.567 in a currency of two places shows rounded; left untouched, it is kept as
  // 1234.567 and gets its minus again from DeriveAccountAmounts.
  mShownBalance = InitialBalanceField->text();
  mStoredBalance = DisplayedOpeningBalance(type, balance, lending);
  // For other types mStoredInterest stays unset, which makes the Record read the field's text
  // after a switch to a type with a rate.
  if (type == kLoan || type == kCreditCard) {
    mStoredInterest = f("Interest").DoubleValue();
    InterestField->setText(FormatRateForEditing(*mStoredInterest));
    mShownInterest = InterestField->text();
  }
  if (type == kCreditCard) {
    mStoredCreditLimit = f("CreditLimit").DoubleValue();
    txtCreditLimit->setText(
        FormatAmountForEditing(Platform::Currency::fromDouble(*mStoredCreditLimit), decimals));
    mShownCreditLimit = txtCreditLimit->text();
  }
  WebsiteField->setText(f("Website").StringValue());
  if (type == kLoan) {
    chkLendingLoan->show();
    chkLendingLoan->setChecked(lending);
  }
  QString notes = f("Notes").StringValue();
  // Pairs go first; replacing single carriage returns before them would turn one line break into
  // two.
  notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  NotesField->setPlainText(notes);
  AccountClosedCheck->setChecked(f("Closed").BooleanValue());
  const QVariant parent = f("ParentCategoryID").Value();
  if (!parent.isNull()) {
    int row = int(UI::GetPopupRowFromTag(puParent, parent));
    if (row < 0) {
      // A parent that is no longer offered (closed since, or of another kind) stays the
      // account's parent until the user chooses another.
      UtilModule::AddRow(puParent, db->GenerateAccountName(parent.toLongLong(), false), parent);
      row = puParent->count() - 1;
    }
    puParent->setCurrentIndex(row);
  }
}

AccountDraft AccountWindow::draftFromForm(const AccountAmounts& amounts) const {
  AccountDraft d;
  d.id = mItemId;
  d.name = NameField->text();
  d.number = NumberField->text();
  d.routingNumber = RoutingNumberField->text();
  d.website = WebsiteField->text();
  d.notes = NotesField->toPlainText();
  d.type = selectedType();
  d.currencyId =
      CurrencyPopup->currentIndex() < 0 ? mStoredCurrencyId : CurrencyPopup->currentData();
  d.initialBalance = amounts.initialBalance;
  d.interest = amounts.interest;
  d.creditLimit = amounts.creditLimit;
  // A box ticked and then hidden by a switch to another type does not count.
  d.lendingLoan = !chkLendingLoan->isHidden() && chkLendingLoan->isChecked();
  d.closed = AccountClosedCheck->isChecked();
  // Both row 0, the "none" entry, and no selection leave the draft without a parent.
  if (puParent->currentIndex() > 0) d.parentId = puParent->currentData().toLongLong();
  return d;
}

bool AccountWindow::ValidateAccountInput() {
  Data::CWDatabase* db = database();
  if (!db) return false;
  // Written back into the field, not just into the draft, because RecordAction builds its own
  // draft from the form after this check.
  WebsiteField->setText(WebAddress::WithScheme(WebsiteField->text()));
  if (puParent->currentIndex() < 0) puParent->setCurrentIndex(0);
  // Empty amounts will do here, as CheckAccountDraft looks at the name, number, id and parent
  // alone.
  const AccountCheck check = CheckAccountDraft(*db, draftFromForm({}));
  if (check == AccountCheck::Ok) return true;
  Platform::msgBox(AccountCheckMessage(check));
  NameField->setFocus(Qt::OtherFocusReason);
  return false;
}

void AccountWindow::RecordAction() {
  Data::CWDatabase* db = database();
  if (!db) return;
  const qint64 t = selectedType();
  const QString balanceText = InitialBalanceField->text();
  // Figures are read ahead of the checks. A rate that cannot be read becomes 0 for the moment, but
  // where the type has a rate, rateAccepted refuses that text before anything is saved.
  const double balance = AmountKeptOrRead(balanceText, mShownBalance, mStoredBalance);
  const double interest = mStoredInterest && InterestField->text() == mShownInterest
                              ? *mStoredInterest
                              : ReadRateText(InterestField->text()).value_or(0.0);
  const double credit =
      AmountKeptOrRead(txtCreditLimit->text(), mShownCreditLimit, mStoredCreditLimit);
  const bool lending = !chkLendingLoan->isHidden() && chkLendingLoan->isChecked();
  // The plus is looked for in the text because the number has lost it: on a credit card "+50" is
  // stored as 50 and "50" as -50.
  const AccountAmounts amounts = DeriveAccountAmounts(
      t, balance, balanceText.trimmed().startsWith(QLatin1Char('+')), interest, credit, lending);
  try {
    // The checks stop at the first failure, so one attempt brings up one message. The draft is
    // built after them and thus includes the website as ValidateAccountInput completed it.
    if (!ValidateAccountInput() || !amountsAccepted() || !rateAccepted()) return;
    SaveAccount(*db, draftFromForm(amounts));
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the failing wrapper; the form stays as the user left it
  }
  // Reached after the commit alone; a refusal or a failed write returns earlier and keeps the
  // window open with its contents.
  FinishRecorded();
}

// Opens one editor after another for as long as the window answers 2. The first edits the given
// id, the following ones start new accounts. An answer of 1 means nothing was recorded in that
// round.
bool EditAccountsInTurn(qint64 firstId) {
  qint64 id = firstId;
  qint64 result = 2;
  bool recorded = false;
  for (bool first = true; result == 2; first = false) {
    if (!first) Platform::yieldToBackground();
    auto* editor = new AccountWindow(id, QString(), -1, Platform::Currency());
    // The editor may already be gone when OpenWindow returns. The guarded pointer is null then,
    // and deleting null does nothing.
    const QPointer<AccountWindow> owned(editor);
    result = UI::OpenWindow(editor, true, true, nullptr);
    delete owned.data();
    if (result != 1) recorded = true;
    id = -1;
  }
  // Told once after the loop and not per account. The flag keeps earlier rounds: answers of 2, 2
  // and 1 still lead to the notice for the two accounts recorded.
  if (recorded)
    if (Data::CWDatabase* db = database()) Data::tellWholeFileChanged(*db, true);
  return recorded;
}

}  // namespace Entities
