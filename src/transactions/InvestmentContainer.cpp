// The investment transaction form: its controls, the opening, the choosers, the amounts and
// recording.
#include "transactions/InvestmentContainer.h"

#include <QApplication>
#include <QScrollBar>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QGuiApplication>
#include <QStyle>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "platform/listbox/KeyText.h"
#include "platform/prompts/Prompts.h"
#include "transactions/AmountText.h"
#include "transactions/FieldRoom.h"
#include "transactions/InlineForm.h"
#include "transactions/InlineLayout.h"
#include "transactions/RecordInApp.h"
#include "transactions/SecurityChooserRoom.h"
#include "transactions/TransferRate.h"
#include "ui/AmountFormat.h"
#include "ui/ButtonResultWindow.h"
#include "ui/Choosers.h"
#include "ui/ComboSelection.h"
#include "ui/DateTexts.h"
#include "ui/FormTextSize.h"
#include "ui/ScreenFit.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/register/RegisterFill.h"

using Platform::Currency;
using Transactions::EditorArgs;

namespace {
void holdEntryFigures(CustomListBox& list, const QLineEdit& dividend, const QLineEdit& price,
                      const QLineEdit& quantity, const QLineEdit& fee, const QLineEdit& total);
void holdEntryAction(CustomListBox& list, const QComboBox& action, int widestField);

Data::CWDatabase& db() { return *app().MainDatabase; }

template <typename W>
W* place(W* w, int left, int top, int width, int height) {
  w->setGeometry(left, top, width, height);
  return w;
}

constexpr int kHelpPage = 13;

// A chooser's text set while the keys are elsewhere shows its start: in a column narrower than a
// long security or category, the start tells it from the others.
void showsFromStart(QComboBox& combo) {
  if (!combo.hasFocus() && combo.lineEdit()) combo.lineEdit()->setCursorPosition(0);
}


}  // namespace

InvestmentTransactionContainer::InvestmentTransactionContainer(const EditorArgs& args,
                                                               ButtonResultWindow* host)
    : EditorForm(args, host) {
  setFocusPolicy(Qt::NoFocus);
  resize(636, 360);
  createControls();
  ActionCombo_Open();
  InvestmentCombo_Open();
  connectHandlers();
  if (mInline && mList) {
    // A sideways scroll made while the focus moves is the entry's own, to show the field.
    mSidewaysBefore = mList->ScrollPositionX();
    connect(qApp, &QApplication::focusChanged, this, [this] { mFocusMoving = true; });
    Transactions::FollowSidewaysScroll(
        *mList, *this,
        {TransactionDate, ActionCombo, InvestmentCombo, MemoField, DividendField, QuantityField,
         TransferCombo, TotalField, ClearedBox, AccountPopup, PriceField, FeeField, RateField},
        [this] { SizeInlineWindow(); });
    connect(qApp, &QApplication::focusChanged, this, [this] { mFocusMoving = false; });
    connect(mList->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int x) {
      if (mFocusMoving) mSidewaysLeft = x;
    });
  }
  // Another action chosen or typed: the action column holds that one whole.
  if (mInline && mList)
    connect(ActionCombo, &QComboBox::currentTextChanged, this, [this] { holdInlineRoom(); });
  // A figure growing as it is typed or worked out takes its column's room at once.
  if (mInline && mList)
    for (CustomAmountField* f : {DividendField, QuantityField, PriceField, FeeField, TotalField})
      connect(f, &QLineEdit::textChanged, this, [this] { holdInlineRoom(); });
  if (mItemId.trimmed() == QStringLiteral("-1"))
    ReconciledLabel->hide();
  else
    loadReconciledMark();
  styleForHost();
  applyTextSize();
}

InvestmentTransactionContainer::~InvestmentTransactionContainer() { giveBackSidewaysScroll(); }

std::optional<int> Transactions::SidewaysScrollGivenBack(int before, std::optional<int> leftByEntry,
                                                         int now) {
  if (!leftByEntry || *leftByEntry != now || now == before) return std::nullopt;
  return before;
}

void InvestmentTransactionContainer::giveBackSidewaysScroll() {
  if (mSidewaysGivenBack || !mInline || !mList) return;
  mSidewaysGivenBack = true;
  if (const std::optional<int> x = Transactions::SidewaysScrollGivenBack(
          mSidewaysBefore, mSidewaysLeft, mList->ScrollPositionX()))
    mList->ScrollPositionX(*x);
}

void InvestmentTransactionContainer::hideEvent(QHideEvent* event) {
  EditorForm::hideEvent(event);
  // Closed by Escape, Cancel or a record: the host hides it first.
  if (mContainerParent && !mContainerParent->isVisible()) giveBackSidewaysScroll();
}

void InvestmentTransactionContainer::createControls() {
  DateLabel = place(new ColonLabel(Strings::kDate(), this), 21, 17, 181, 20);
  TransactionDate = place(new CustomDateControl(this), 21, 41, 181, 23);
  // Record refuses a date that does not exist, and says so.
  TransactionDate->setKeepsImpossibleText(true);
  ActionLabel = place(new ColonLabel(Strings::kAction(), this), 218, 17, 197, 20);
  ActionCombo = place(new CustomComboBox(this), 217, 41, 198, 22);
  InvestmentLabel = place(new ColonLabel(Strings::kInvestment(), this), 436, 17, 179, 20);
  InvestmentCombo = place(new CustomComboBox(this), 436, 41, 179, 22);
  DividendLabel = place(new ColonLabel(Strings::kDividend(), this), 21, 76, 181, 20);
  DividendField = place(new CustomAmountField(this), 21, 98, 181, 22);
  QuantityLabel = place(new ColonLabel(Strings::kQuantity(), this), 217, 76, 198, 20);
  QuantityField = place(new CustomAmountField(this), 217, 98, 198, 22);
  PriceLabel = place(new ColonLabel(Strings::kPrice(), this), 436, 76, 179, 20);
  PriceField = place(new CustomAmountField(this), 436, 98, 179, 22);
  FeeLabel = place(new ColonLabel(Strings::kFee(), this), 21, 135, 181, 20);
  FeeField = place(new CustomAmountField(this), 19, 155, 181, 22);
  TransferLabel = place(new ColonLabel(Strings::kCategory(), this), 218, 135, 197, 20);
  TransferCombo = place(new CustomComboBox(this), 217, 155, 198, 22);
  TotalLabel = place(new ColonLabel(Strings::kTotal(), this), 436, 135, 85, 20);
  TotalField = place(new CustomAmountField(this), 436, 155, 85, 22);
  RateLabel = place(new ColonLabel(Strings::kRate(), this), 527, 135, 88, 20);
  RateField = place(new QLineEdit(this), 527, 155, 88, 22);
  MemoLabel = place(new ColonLabel(Strings::kMemo(), this), 20, 189, 594, 20);
  MemoField = place(new QLineEdit(this), 21, 210, 594, 22);
  AccountLabel = place(new ColonLabel(Strings::kSourceAccount(), this), 20, 244, 594, 20);
  AccountPopup = place(new SafePopupMenu(this), 20, 265, 594, 22);
  HelpButton = place(new CustomHelpButton(this), 20, 318, 34, 20);
  HelpButton->setToolTip(Strings::kHelp());
  HelpButton->setFocusPolicy(Qt::NoFocus);
  RecordButtonsContainer1 = place(new RecordButtonsContainer(this), 266, 308, 350, 32);
  ClearedBox = place(new QCheckBox(this), 731, 49, 16, 20);
  ReconciledLabel = place(new QLabel(QStringLiteral("R"), this), 731, 81, 100, 20);
  ClrBalanceLabel = place(new QLabel(QStringLiteral("Cleared Balance"), this), 731, 108, 100, 20);
  btnTransparent = place(new QPushButton(QString::fromUtf8("\U0001F441"), this), 695, 538, 30, 20);
  btnTransparent->setFocusPolicy(Qt::NoFocus);
  btnTransparent->setAutoDefault(false);
  btnTransparent->hide();
  InitialFocusTimer = new QTimer(this);
  InitialFocusTimer->setInterval(10);

  for (CustomAmountField* f : {DividendField, QuantityField, PriceField, FeeField, TotalField}) {
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->AllowNegative = false;
  }
  RateField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (CustomComboBox* c : {ActionCombo, InvestmentCombo, TransferCombo}) c->ACListbox_MaxRows = 9;
  for (QWidget* w : {static_cast<QWidget*>(DividendField), static_cast<QWidget*>(QuantityField),
                     static_cast<QWidget*>(PriceField)})
    w->setEnabled(false);
  for (QLabel* label : findChildren<QLabel*>()) label->setFocusPolicy(Qt::NoFocus);

  chainTabOrder({TransactionDate,
                 ActionCombo,
                 InvestmentCombo,
                 DividendField,
                 QuantityField,
                 PriceField,
                 FeeField,
                 TransferCombo,
                 TotalField,
                 RateField,
                 MemoField,
                 AccountPopup,
                 RecordButtonsContainer1->RecordButton(),
                 RecordButtonsContainer1->AddMoreButton(),
                 RecordButtonsContainer1->CancelButton(),
                 ClearedBox});
}

void InvestmentTransactionContainer::connectHandlers() {
  Transactions::ConnectFormSteps(this);
  connect(HelpButton, &CustomHelpButton::Action, this,
          &InvestmentTransactionContainer::HelpButton_Action);

  // A selection set in code is handled as the user's choice.
  connect(ActionCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) ActionCombo_Change();
  });
  connect(InvestmentCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
    showsFromStart(*InvestmentCombo);
    if (index >= 0) InvestmentCombo_Change();
  });
  connect(TransferCombo, &QComboBox::currentIndexChanged, this, [this] {
    showsFromStart(*TransferCombo);
    CheckShowRate();
  });
  connect(ActionCombo, &AutoCompleteTextfield_Class::LostFocus, this,
          &InvestmentTransactionContainer::ActionCombo_LostFocus);
  connect(TransferCombo, &AutoCompleteTextfield_Class::LostFocus, this,
          &InvestmentTransactionContainer::TransferCombo_LostFocus);
  connect(AccountPopup, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) AccountPopup_Change();
  });

  auto changed = [this] { mChanged = true; };
  for (QLineEdit* f : {MemoField, RateField}) connect(f, &QLineEdit::textChanged, this, changed);
  for (CustomAmountField* f : {DividendField, QuantityField, PriceField, FeeField, TotalField})
    connect(f, &QLineEdit::textChanged, this, changed);
  for (CustomComboBox* c : {ActionCombo, InvestmentCombo, TransferCombo})
    connect(c, &AutoCompleteTextfield_Class::TextChanged, this, changed);
  connect(TransactionDate, &QDateTimeEdit::dateTimeChanged, this, changed);
  connect(RateField, &QLineEdit::textEdited, this, [this] { mRateTyped = true; });

  connect(QuantityField, &CustomAmountField::LostFocus, this,
          [this] { amountLostFocus(QuantityField, true); });
  connect(PriceField, &CustomAmountField::LostFocus, this,
          [this] { amountLostFocus(PriceField, true); });
  connect(DividendField, &CustomAmountField::LostFocus, this,
          [this] { amountLostFocus(DividendField, true); });
  connect(FeeField, &CustomAmountField::LostFocus, this,
          [this] { amountLostFocus(FeeField, true); });
  connect(TotalField, &CustomAmountField::LostFocus, this,
          [this] { amountLostFocus(TotalField, false); });

  auto keys = [this](const QString& key, bool* handled) {
    if (formKeyDown(key)) *handled = true;
  };
  for (CustomAmountField* f : {DividendField, QuantityField, PriceField, FeeField, TotalField})
    connect(f, &CustomAmountField::KeyDown, this, keys);
  for (CustomComboBox* c : {ActionCombo, InvestmentCombo, TransferCombo})
    connect(c, &AutoCompleteTextfield_Class::KeyDown, this, keys);
  connect(TransactionDate, &CustomDateControl::KeyDown, this, keys);
  MemoField->installEventFilter(this);
  RateField->installEventFilter(this);
}

bool InvestmentTransactionContainer::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == MemoField || watched == RateField) && event->type() == QEvent::KeyPress)
    return formKeyDown(Platform::keyText(static_cast<QKeyEvent*>(event)));
  return QWidget::eventFilter(watched, event);
}

bool InvestmentTransactionContainer::formKeyDown(const QString& key) {
  const bool control = QApplication::keyboardModifiers() & Qt::ControlModifier;
  if (key.isEmpty() || key.at(0).unicode() != 13 || !control) return false;
  // Add more only where the host shows it: hidden, it must not record with "open another".
  CustomPushButton* addMore = RecordButtonsContainer1->AddMoreButton();
  if (!addMore->isVisibleTo(RecordButtonsContainer1) || !addMore->isEnabled()) return false;
  addMore->click();
  return true;
}

void InvestmentTransactionContainer::loadReconciledMark() {
  Data::RecordSetPtr rs = db().SQLSelectSafe(
      QStringLiteral("SELECT Status, Status2, AccountID FROM Transactions WHERE ID = ?"),
      {mItemId.trimmed().toLongLong()});
  qint64 status = 0;
  if (!rs->AfterLastRow())
    status =
        rs->Field(Data::CWDatabase::StatusField(
                      rs->Field(QStringLiteral("AccountID")).IntegerValue(), mViewingAccountID))
            .IntegerValue();
  mReconciled = status == Data::CWDatabase::kStatusReconciled;
  ReconciledLabel->setVisible(mReconciled);
  ClearedBox->setVisible(!mReconciled);
}

void InvestmentTransactionContainer::styleForHost() {
  if (!mInline) {
    for (QWidget* w : std::initializer_list<QWidget*>{ClrBalanceLabel, ReconciledLabel, ClearedBox})
      w->hide();
    return;
  }
  setInlineFonts({ActionCombo, InvestmentCombo, DividendField, QuantityField, PriceField,
                  PriceLabel, FeeField, FeeLabel, TransferCombo, TotalField, RateField, RateLabel,
                  MemoField, AccountPopup, AccountLabel});
  narrowRecordButtons();
  ClrBalanceLabel->clear();
}

void InvestmentTransactionContainer::applyTextSize() {
  // Inline, the fields keep the list's font and take their rows' geometry from the register.
  if (mInline) return;
  if (UI::ApplyFormTextSize(*this)) {
    const int accountRow = RecordButtonsContainer1->y() - AccountLabel->y();
    const int growth = Transactions::GiveFieldsTheirLines(*this);
    mAccountRowGrowth = RecordButtonsContainer1->y() - AccountLabel->y() - accountRow;
    const int wider = Transactions::GiveCaptionsTheirWidth(*this);
    grow(wider, growth);
  }
  giveSecuritiesRoom();
}

void InvestmentTransactionContainer::grow(int wider, int taller) {
  resize(width() + wider, height() + taller);
  if (mContainerParent)
    mContainerParent->setFixedSize(mContainerParent->width() + wider,
                                   mContainerParent->height() + taller);
}

void InvestmentTransactionContainer::giveSecuritiesRoom() {
  std::vector<QWidget*> controls;
  std::vector<QRect> places;
  int chooser = -1;
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isWindow()) continue;
    if (w == InvestmentCombo) chooser = int(controls.size());
    controls.push_back(w);
    places.push_back(w->isVisibleTo(this) ? w->geometry() : QRect());
  }
  // As far right as the screen's free width lets the window's frame reach, its right margin
  // kept.
  int rightEdge = 0;
  for (const QRect& r : places)
    if (!r.isEmpty()) rightEdge = std::max(rightEdge, r.right());
  const QWidget& host = mContainerParent ? *static_cast<QWidget*>(mContainerParent) : *this;
  const QScreen* screen = host.screen() ? host.screen() : QGuiApplication::primaryScreen();
  const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
  const QMargins border = UI::NormalFrameBeside(nullptr);
  const int rightMargin = std::max(0, width() - 1 - rightEdge);
  const int widestRight = free.width() - border.left() - border.right() - rightMargin - 1;
  // Its list shows every name whole wherever the screen holds it, however wide the chooser.
  QAbstractItemView* rows = InvestmentCombo->view();
  const int rowsWidth = rows->sizeHintForColumn(0) + 2 * rows->frameWidth() +
                        rows->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rows);
  rows->setMinimumWidth(std::min(rowsWidth, free.width()));
  const Transactions::SecurityRoom room = Transactions::RoomForSecurities(
      places, chooser, widestFieldWidth(*InvestmentCombo), widestRight);
  if (room.growth <= 0) return;
  for (size_t i = 0; i < controls.size(); ++i)
    if (!places[i].isEmpty() && room.places[i] != places[i]) controls[i]->setGeometry(room.places[i]);
  grow(room.growth, 0);
}

// ---- Opening --------------------------------------------------------------------------------

void InvestmentTransactionContainer::Event_Open() {
  ShowRateField(false, {}, {});
  PopulateTransactionFields();
  for (QComboBox* combo : {static_cast<QComboBox*>(ActionCombo),
                           static_cast<QComboBox*>(InvestmentCombo),
                           static_cast<QComboBox*>(TransferCombo)})
    showsFromStart(*combo);
  QWidget* host = mContainerParent;
  if (mAccountID == mViewingAccountID) {
    if (!mInline && host) {
      // The form loses the account row: the window is 45 shorter (more where the text size
      // made the row taller) and what hangs on its bottom edge moves up with it.
      const int row = 45 + mAccountRowGrowth;
      host->setFixedSize(host->width(), height() - row);
      resize(width(), height() - row);
      for (QWidget* w : std::initializer_list<QWidget*>{HelpButton, RecordButtonsContainer1})
        w->move(w->x(), w->y() - row);
    }
    AccountPopup->hide();
    AccountLabel->hide();
  }
  const bool edit = mItemId.trimmed() != QStringLiteral("-1");
  if (host)
    host->setWindowTitle(UI::SmartTitleCase(edit ? Strings::kEdit() : Strings::kAdd()) +
                         QLatin1Char(' ') + host->windowTitle());
  CustomPushButton* addMore = RecordButtonsContainer1->AddMoreButton();
  if (edit && !addMore->text().startsWith(QLatin1Char('&')))
    addMore->setText(QLatin1Char('&') + addMore->text());
  mChanged = false;
  RecordButtonsContainer1->CancelButton()->setCancel(true);
  InitialFocusTimer->start();
}

void InvestmentTransactionContainer::ActionCombo_Open() {
  for (int code = 0; code < Transactions::kInvestmentActionCount; ++code)
    UtilModule::AddRow(ActionCombo, Transactions::InvestmentActionCaption(code), qint64(code));
  ActionCombo->setCurrentIndex(-1);
}

void InvestmentTransactionContainer::InvestmentCombo_Open() {
  Data::RecordSetPtr rs =
      db().SQLSelectSafe(QStringLiteral("SELECT ID, Name FROM Investments ORDER BY Name"));
  for (; !rs->AfterLastRow(); rs->MoveNext())
    UtilModule::AddRow(InvestmentCombo, rs->IdxField(2).StringValue(),
                       rs->IdxField(1).IntegerValue());
  InvestmentCombo->setCurrentIndex(-1);
}

void InvestmentTransactionContainer::setAmount(CustomAmountField* field, double value) {
  field->setText(UI::FormatAmount(Currency::fromDouble(value), true, 4));
}

void InvestmentTransactionContainer::PopulateTransactionFields() {
  {
    // Filling is no choice of account: the first row added would otherwise become the entry's.
    const QSignalBlocker quiet(AccountPopup);
    UI::PopulateAccountPopup(AccountPopup, nullptr, false, false, true, false, false, false);
    AccountPopup->setCurrentIndex(int(UI::GetPopupRowFromTag(AccountPopup, mAccountID)));
  }
  const qint64 id = mItemId.trimmed().toLongLong();
  Data::RecordSetPtr row;
  if (id > 0)
    row = db().SQLSelectSafe(QStringLiteral("SELECT * FROM Transactions WHERE ID = ?"), {id});
  if (!row || row->AfterLastRow()) {
    {
      const QSignalBlocker a(ActionCombo), s(InvestmentCombo);
      ActionCombo->setCurrentIndex(0);
      if (InvestmentCombo->count() > 0) InvestmentCombo->setCurrentIndex(0);
    }
    EnableFields();
    // A buy proposes the first security's price.
    InvestmentCombo_Change();
    if (!Preferences::DontRememberLastTransactionDate && app().LastTransactionDate.isValid())
      TransactionDate->setDateValue(QDateTime(app().LastTransactionDate, QTime(0, 0)));
    ClearedBox->setChecked(mCleared);
    return;
  }
  const auto field = [&row](const char* name) { return row->Field(QString::fromLatin1(name)); };
  const auto number = [&](const char* name) {
    return field(name).IsNull() ? std::optional<double>() : field(name).DoubleValue();
  };
  Transactions::StoredInvestmentRow stored;
  stored.date = field("TransactionDate").DateValue();
  stored.action = int(field("InvestmentAction").IntegerValue());
  stored.securityId = field("InvestmentID").IntegerValue();
  stored.dividend = number("InvestmentDividend");
  stored.quantity = number("InvestmentQuantity");
  stored.price = number("InvestmentPrice");
  stored.fee = number("InvestmentFee");
  stored.withdrawal = number("Withdrawal");
  stored.deposit = number("Deposit");
  stored.rate = number("Rate");
  stored.memo = field("Memo").StringValue();
  stored.categoryId = field("CategoryID").IntegerValue();
  applyFill(Transactions::FillFromStoredRow(stored));
  ClearedBox->setChecked(mCleared);
}

void InvestmentTransactionContainer::applyFill(const Transactions::InvestmentFill& f) {
  // Every value is set with the controls' change handling held back, so nothing depends on the
  // order in which handlers would run; the fields' states and the rate follow explicitly.
  {
    const QSignalBlocker a(ActionCombo), s(InvestmentCombo), d(TransactionDate), m(MemoField);
    const QSignalBlocker f1(DividendField), f2(QuantityField), f3(PriceField), f4(FeeField),
        f5(TotalField);
    ActionCombo->setCurrentIndex(int(UI::GetPopupRowFromTag(ActionCombo, qint64(f.action))));
    InvestmentCombo->setCurrentIndex(int(UI::GetPopupRowFromTag(InvestmentCombo, f.securityId)));
    TransactionDate->setDateValue(QDateTime(f.date, QTime(0, 0)));
    DividendField->setText(f.dividend);
    QuantityField->setText(f.quantity);
    PriceField->setText(f.price);
    FeeField->setText(f.fee);
    TotalField->setText(f.total);
    MemoField->setText(f.memo);
    mProposedPrice.clear();  // the row's own price is the user's
  }
  ActionCombo_Change();
  {
    const QSignalBlocker t(TransferCombo);
    if (f.transferId > 0 && UI::GetPopupRowFromTag(TransferCombo, f.transferId) < 0) {
      // A closed account or category the row names stays listed, so the edit keeps it.
      const QString name =
          db().IsAccountId(f.transferId)
              ? UI::GetTransferCategoryPrefix() + db().GenerateAccountName(f.transferId, false)
              : db().GenerateCategoryName(f.transferId);
      if (!name.isEmpty()) UtilModule::AddRow(TransferCombo, name, f.transferId);
    }
    TransferCombo->setCurrentIndex(
        f.transferId > 0 ? int(UI::GetPopupRowFromTag(TransferCombo, f.transferId)) : 0);
  }
  if (f.rateText) {
    // Labelled in the pair's own order, source first, as a new rate is.
    const QString source = db().GetCurrencyCode(db().GetAccountCurrencyId(mAccountID));
    const QString target = db().GetCurrencyCode(db().GetAccountCurrencyId(f.transferId));
    RateField->setText(*f.rateText);
    mRatePair = source + QLatin1Char('/') + target;
    ShowRateField(true, target, source);
  } else {
    CheckShowRate();
  }
  // The row's own action and figures take their columns' room as typed ones do (their change
  // signals were held back).
  holdInlineRoom();
}

// ---- Choosers ---------------------------------------------------------------------------------

int InvestmentTransactionContainer::ActionCode() const {
  const int index = ActionCombo->currentIndex();
  return index >= 0 ? int(ActionCombo->itemData(index).toLongLong()) : Transactions::Buy;
}

void InvestmentTransactionContainer::EnableFields() {
  const Transactions::InvestmentFieldStates s = Transactions::EnabledInvestmentFields(ActionCode());
  const std::pair<CustomAmountField*, std::pair<QLabel*, bool>> fields[] = {
      {DividendField, {DividendLabel, s.dividend}},
      {QuantityField, {QuantityLabel, s.quantity}},
      {PriceField, {PriceLabel, s.price}},
      {FeeField, {FeeLabel, s.fee}}};
  for (const auto& [field, state] : fields) {
    field->setEnabled(state.second);
    if (!mInline) state.first->setEnabled(state.second);
    // A value the action does not use stays, only disabled: the draft leaves it out.
  }
  InvestmentCombo->setEnabled(s.security);
  if (!mInline) InvestmentLabel->setEnabled(s.security);
  // A reinvested dividend moves no cash: its category is only what the dividend counts as.
  if (!mInline) TransferLabel->setEnabled(ActionCode() != Transactions::ReinvestDividend);

  const bool accounts = s.transferOffersAccounts;
  TransferCombo->blockSignals(true);
  TransferCombo->DeleteAllRows();
  TransferCombo->blockSignals(false);
  UtilModule::AddRow(TransferCombo, QString(), qint64(0));
  UI::PopulateCategoryPopup(TransferCombo, accounts, nullptr, accounts, true, accounts, false);
  TransferCombo->setCurrentIndex(-1);
  TransferCombo->SetText(QString());
}

void InvestmentTransactionContainer::ActionCombo_Change() {
  // A caption wider than a narrow register column shows its start, not its end.
  if (!ActionCombo->hasFocus() && ActionCombo->lineEdit())
    ActionCombo->lineEdit()->setCursorPosition(0);
  EnableFields();
}

void InvestmentTransactionContainer::ActionCombo_LostFocus() {
  if (ActionCombo->currentIndex() < 0) ActionCombo->setCurrentIndex(0);
}

void InvestmentTransactionContainer::InvestmentCombo_Change() {
  // Only a price field that is used and reads 0 (or nothing) takes the security's price, or
  // one still holding the price proposed for the security chosen before: that one is the
  // program's, and kept it would be recorded as another security's price.
  if (!PriceField->isEnabled()) return;
  const std::optional<Currency> typed = TransactionContainer::AmountOfText(PriceField->text());
  if (typed && typed->count() != 0 &&
      (mProposedPrice.isEmpty() || PriceField->text() != mProposedPrice))
    return;
  const int index = InvestmentCombo->currentIndex();
  if (index < 0) return;
  Data::RecordSetPtr rs =
      db().SQLSelectSafe(QStringLiteral("SELECT Price FROM Investments WHERE ID = ?"),
                         {InvestmentCombo->itemData(index)});
  if (rs->AfterLastRow()) return;
  setAmount(PriceField, rs->IdxField(1).DoubleValue());
  mProposedPrice = PriceField->text();
}

void InvestmentTransactionContainer::TransferCombo_LostFocus() {
  CheckShowRate();
  if (TransferCombo->currentIndex() < 0) TransferCombo->setCurrentIndex(0);
}

void InvestmentTransactionContainer::AccountPopup_Change() {
  mAccountID = AccountPopup->currentData().toLongLong();
  mChanged = true;
  // The source account decides the pair too: a rate shown for the old account would be wrong.
  CheckShowRate();
}

// ---- Rate field -------------------------------------------------------------------------------

void InvestmentTransactionContainer::CheckShowRate() {
  const int index = TransferCombo->currentIndex();
  const qint64 tag = index > 0 ? TransferCombo->itemData(index).toLongLong() : -1;
  if (index > 0 && tag <= 0) return;
  Transactions::ApplyRateDecision(Transactions::DecideRate(db(), mAccountID, index > 0, tag),
                                  [this](bool show, const QString& target, const QString& source) {
                                    ShowRateField(show, target, source);
                                  });
}

void InvestmentTransactionContainer::ShowRateField(bool show, const QString& targetCode,
                                                   const QString& sourceCode) {
  if (!show) {
    RateField->hide();
    RateLabel->hide();
    mRateWasVisible = false;
    if (!mInline) {
      TotalField->resize(178, TotalField->height());
      TotalLabel->resize(TotalField->width(), TotalLabel->height());
    }
    return;
  }
  // Opened first, so its own opening does not decorate the caption a second time.
  RateLabel->runOpen();
  const QString caption = Transactions::RateCaption(sourceCode, targetCode);
  Transactions::SetRateCaption(*RateLabel, sourceCode, targetCode, mInline);
  if (mInline) {
    RateField->setToolTip(caption);
  } else {
    // The caption names the pair; it reaches left over the Total caption's free room.
    const int needed = RateLabel->fontMetrics().horizontalAdvance(RateLabel->text()) + 4;
    const int right = RateField->x() + RateField->width();
    const int left = std::max(TotalLabel->x() + 48, std::min(RateField->x(), right - needed));
    RateLabel->setGeometry(left, RateLabel->y(), right - left, RateLabel->height());
  }
  RateField->setVisible(!mSeeThrough.transparent);
  RateLabel->setVisible(!mSeeThrough.transparent);
  mRateWasVisible = true;
  if (mSeeThrough.transparent) mSeeThrough.hasRate = true;
  // A proposal follows the pair; a rate the user typed stays.
  const QString pair = sourceCode + QLatin1Char('/') + targetCode;
  if (RateField->text().isEmpty() || (!mRateTyped && pair != mRatePair)) {
    const std::optional<double> rate = Transactions::ProposedRate(db(), targetCode, sourceCode);
    RateField->setText(rate ? Transactions::RateText(*rate) : QString());
    mRateTyped = false;
  }
  mRatePair = pair;
  if (!mInline) {
    TotalField->resize(178 - RateField->width(), TotalField->height());
    const int gap = RateField->x() - (TotalField->x() + TotalField->width());
    TotalField->resize(TotalField->width() - 2 * std::abs(gap), TotalField->height());
    TotalLabel->resize(TotalField->width(), TotalLabel->height());
  }
}

// ---- Amounts ------------------------------------------------------------------------------------

void InvestmentTransactionContainer::amountLostFocus(CustomAmountField* field, bool recalculate) {
  if (!field->text().isEmpty()) {
    // Text that reads as no number, or as one the money type holds only as 0, stays for the
    // check to refuse.
    if (const std::optional<Currency> amount = TransactionContainer::AmountOfText(field->text());
        amount && !(amount->count() == 0 && Transactions::NamesAmountBelowSmallest(field->text())))
      field->setText(UI::FormatAmount(*amount, true, 4));
  }
  if (recalculate) CalculateTotal();
}

void InvestmentTransactionContainer::CalculateTotal() {
  const auto amount = [](CustomAmountField* f) {
    return TransactionContainer::AmountOfText(f->text().trimmed()).value_or(Currency());
  };
  const Currency dividend = amount(DividendField), price = amount(PriceField),
                 quantity = amount(QuantityField), fee = amount(FeeField);
  if (const std::optional<Currency> total =
          Transactions::InvestmentTotal(ActionCode(), dividend, price, quantity, fee)) {
    TotalField->setText(UI::FormatAmount(*total, true, 4));
    return;
  }
  // Shown as it is, for the check to refuse as too large.
  TotalField->setText(Transactions::ExactAmountText(
      Transactions::InvestmentTotalCount(ActionCode(), dividend, price, quantity, fee)));
}

// ---- Check and draft --------------------------------------------------------------------------

Transactions::InvestmentDraft InvestmentTransactionContainer::Draft() const {
  Transactions::InvestmentDraft d;
  d.itemId = mItemId;
  d.accountId = mAccountID;
  d.viewingAccountId = mViewingAccountID;
  d.action = ActionCode();
  const int security = InvestmentCombo->currentIndex();
  d.securityId = security >= 0 ? InvestmentCombo->itemData(security).toLongLong() : -1;
  d.securityText = InvestmentCombo->Text().trimmed();
  d.date = TransactionDate->SafeDateValue().date();
  const auto entry = [](CustomAmountField* f) {
    Transactions::AmountEntry e;
    if (f->text().trimmed().isEmpty()) return e;
    const Transactions::AmountReading reading = Transactions::readAmountText(f->text());
    if (reading.kind == Transactions::AmountReading::Amount) e.value = reading.amount;
    e.unreadable = !e.value;
    e.tooLarge = reading.kind == Transactions::AmountReading::TooLarge;
    e.text = f->text().trimmed();
    return e;
  };
  d.dividend = entry(DividendField);
  d.quantity = entry(QuantityField);
  d.price = entry(PriceField);
  d.fee = entry(FeeField);
  d.total = entry(TotalField);
  const int transfer = TransferCombo->currentIndex();
  d.transferId = transfer > 0 ? TransferCombo->itemData(transfer).toLongLong() : 0;
  d.rateVisible = RateField->isVisibleTo(this) || (mSeeThrough.transparent && mRateWasVisible);
  if (d.rateVisible) d.rate = Transactions::ParseRate(RateField->text());
  d.memo = MemoField->text();
  d.cleared = ClearedBox->isChecked();
  // Also in the window host, which never shows the mark: a reconciled row keeps its status.
  d.reconciledShown = mReconciled;
  return d;
}

bool InvestmentTransactionContainer::ValidateTransactionInput() {
  // Leaving an amount field reformats it and proposes the total before the amounts are read.
  QWidget* focused = QApplication::focusWidget();
  for (CustomAmountField* f : {DividendField, QuantityField, PriceField, FeeField, TotalField})
    if (focused == f) f->clearFocus();
  if (!TransactionDate->ConfirmDateExists()) return false;
  UI::EnsureComboSelection(InvestmentCombo);
  UI::EnsureComboSelection(TransferCombo);
  CheckShowRate();
  const std::optional<Transactions::InvestmentProblem> problem =
      Transactions::ValidateInvestmentDraft(Draft());
  if (!problem) return true;
  Platform::msgBox(problem->message);
  using F = Transactions::InvestmentProblem::Field;
  QWidget* target = nullptr;
  switch (problem->field) {
    case F::Security:
      target = InvestmentCombo;
      break;
    case F::Quantity:
      target = QuantityField;
      break;
    case F::Price:
      target = PriceField;
      break;
    case F::Fee:
      target = FeeField;
      break;
    case F::Dividend:
      target = DividendField;
      break;
    case F::Total:
      target = TotalField;
      break;
    case F::Rate:
      target = RateField;
      break;
  }
  if (target && target->isVisible()) target->setFocus(Qt::OtherFocusReason);
  return false;
}

// ---- Commands -----------------------------------------------------------------------------------

void InvestmentTransactionContainer::HelpButton_Action() { app().OpenHelpManual(kHelpPage); }

namespace {

// The investment form as the Record action sees it: the action's order of steps, with the
// investment saver in place of the transaction one.
class InvestmentRecordForm : public Transactions::RecordForm {
 public:
  explicit InvestmentRecordForm(InvestmentTransactionContainer& e) : e(e) {}
  bool checkSplitOpen() override { return false; }
  bool skipReminder() const override { return false; }
  bool validateInput() override { return e.ValidateTransactionInput(); }
  Transactions::TransactionDraft draft() const override { return {}; }
  Transactions::SaveResult save(Data::CWDatabase& db, QDate& day, qint64& accountId) override {
    const Transactions::InvestmentDraft d = e.Draft();
    day = d.date;
    accountId = d.accountId;
    return Transactions::SaveInvestmentTransaction(db, d);
  }
  void finish(qint64 result) override {
    if (!e.mContainerParent) return;
    e.mContainerParent->ButtonResult = result;
    e.mContainerParent->close();
  }
  bool hostVisible() const override {
    return e.mContainerParent && e.mContainerParent->isVisible();
  }

 private:
  InvestmentTransactionContainer& e;
};

}  // namespace

void InvestmentTransactionContainer::record(bool another) {
  InvestmentRecordForm form(*this);
  const Transactions::RecordOutcome outcome = Transactions::recordEntryInApp(form, another);
  // On failure (shown) the editor stays open with the user's entries.
  if (outcome.kind == Transactions::RecordOutcome::Recorded && outcome.save.added)
    mNewItemID = outcome.save.transactionId;
}

void InvestmentTransactionContainer::RecordButtonsContainer1_RecordAction() {
  CustomPushButton* addMore = RecordButtonsContainer1->AddMoreButton();
  const bool control = QApplication::keyboardModifiers() & Qt::ControlModifier;
  record(control && addMore->isVisibleTo(RecordButtonsContainer1));
}

void InvestmentTransactionContainer::RecordButtonsContainer1_AddMoreAction() {
  // Another blank entry only after this one was recorded.
  record(true);
}

void InvestmentTransactionContainer::RecordButtonsContainer1_CancelAction() {
  if (!mContainerParent) return;
  mContainerParent->ButtonResult = Transactions::kResultCancelled;
  mContainerParent->close();
}

// ---- First focus ------------------------------------------------------------------------------

QWidget* InvestmentTransactionContainer::inlineFieldWithTab(qint64 k) const {
  const Transactions::InlineColumnMap m = Transactions::InlineColumnMapFromPreferences();
  // The seven candidates in the order the rule tests them.
  const std::pair<int, QWidget*> fields[] = {
      {m.date, TransactionDate},  {m.number, ActionCombo},
      {m.payee, InvestmentCombo}, {m.withdrawal, DividendField},
      {m.balance, TotalField},    {m.category, TransferCombo},
      {m.memo, MemoField}};
  for (const auto& [column, field] : fields)
    if (column == k) return field;
  return nullptr;
}

void InvestmentTransactionContainer::InitialFocusTimer_Action() {
  if (!isVisible()) return;
  InitialFocusTimer->stop();
  if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
  QWidget* target = nullptr;
  if (mInline) target = inlineFieldWithTab(mColumn == -1 ? 0 : mColumn);
  if (!target) target = TransactionDate;
  target->setFocus(Qt::TabFocusReason);
  if (mInline && mColumn != -1 && target != TransactionDate) {
    if (auto* line = qobject_cast<QLineEdit*>(target)) line->selectAll();
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
      combo->lineEdit()->selectAll();
  }
  mChanged = false;
}

// ---- See-through ------------------------------------------------------------------------------

void InvestmentTransactionContainer::btnTransparent_Action() {
  toggleSeeThrough({TransactionDate,
                    ActionCombo,
                    InvestmentCombo,
                    MemoField,
                    DividendField,
                    QuantityField,
                    PriceField,
                    PriceLabel,
                    FeeField,
                    FeeLabel,
                    TransferCombo,
                    TotalField,
                    RecordButtonsContainer1,
                    HelpButton});
}

// ---- Inline layout ----------------------------------------------------------------------------

namespace {

// A figure field's width for the text it shows (0: none), its frame included and 2 points for
// its column's edges: right-aligned, a field narrower than that cuts the figure's first digits.
int figureFieldWidth(const QLineEdit& field) {
  if (field.text().isEmpty()) return 0;
  const QFontMetrics metrics(field.font());
  QStyleOptionFrame option;
  option.initFrom(&field);
  option.lineWidth =
      field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                       : 0;
  const QMargins margins = field.textMargins();
  // The line edit's own: 2 points each side of its text, its text margins, and the cursor.
  const QSize text(metrics.horizontalAdvance(field.text()) + 2 * 2 + margins.left() +
                       margins.right() + 1,
                   metrics.height());
  return field.style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, &field).width() + 2;
}

// The figure columns hold the entry's figure fields over them whole: the dividend and the price
// over the withdrawals, the quantity and the fee over the deposits, the total over the balances.
void holdEntryFigures(CustomListBox& list, const QLineEdit& dividend, const QLineEdit& price,
                      const QLineEdit& quantity, const QLineEdit& fee, const QLineEdit& total) {
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const auto shown = [](const QLineEdit& f) { return f.isHidden() ? 0 : figureFieldWidth(f); };
  UI::HoldEntryFigure(list, c.withdrawal, std::max(shown(dividend), shown(price)));
  UI::HoldEntryFigure(list, c.deposit, std::max(shown(quantity), shown(fee)));
  UI::HoldEntryFigure(list, c.balance, shown(total));
}

// The action column holds the action field whole for the action it shows (`widestField`: the
// field's width for its widest action), 2 points for the column's edges.
void holdEntryAction(CustomListBox& list, const QComboBox& action, int widestField) {
  const QFontMetrics metrics(action.font());
  int widest = 0;
  for (int i = 0; i < action.count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(action.itemText(i)));
  UI::HoldEntryAction(list, UI::EntryActionWidth(widestField, widest,
                                                 metrics.horizontalAdvance(action.currentText())) +
                                2);
}

// The chooser's list drops down wide enough for every choice, however narrow its field: its
// widest choice, the list's frame and a scroll bar beside it.
void dropsDownWhole(QComboBox& combo) {
  QAbstractItemView& view = *combo.view();
  const int scrollBar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
  view.setMinimumWidth(view.sizeHintForColumn(0) + 2 * view.frameWidth() + scrollBar);
}

}  // namespace

void InvestmentTransactionContainer::holdInlineRoom() {
  if (!mInline || !mList || mHoldingRoom) return;
  const QScopedValueRollback holding(mHoldingRoom, true);
  holdEntryAction(*mList, *ActionCombo, widestFieldWidth(*ActionCombo));
  dropsDownWhole(*ActionCombo);
  UI::OfferEntrySecurity(*mList, widestFieldWidth(*InvestmentCombo) + 2);
  UI::OfferEntryTransfer(*mList, widestFieldWidth(*TransferCombo) + 2);
  holdEntryFigures(*mList, *DividendField, *PriceField, *QuantityField, *FeeField, *TotalField);
}

void InvestmentTransactionContainer::SizeInlineWindow() {
  // The action column holds its field whole for the action it shows while the entry is open
  // (its window gives it back as it closes; its list drops down as wide as every action), as
  // the date column holds the date field; the securities and categories columns take their
  // fields' widest values where the list has room that shows nothing, else the fields scroll.
  // The field within its column, 2 points for the column's edges.
  holdInlineRoom();
  const std::optional<Transactions::InlineLayoutResult> laid = layOverRow();
  if (!laid) return;
  const Transactions::InlineLayoutResult& r = *laid;

  for (QWidget* label :
       std::initializer_list<QWidget*>{DateLabel, ActionLabel, InvestmentLabel, DividendLabel,
                                       QuantityLabel, TransferLabel, TotalLabel, MemoLabel})
    label->hide();
  for (ColonLabel* label : {AccountLabel, PriceLabel, FeeLabel}) {
    // Opened first, so its own opening does not put the colon back when it shows.
    label->runOpen();
    Transactions::RemoveCaptionColon(*label);
  }
  for (QLabel* label : {static_cast<QLabel*>(AccountLabel), static_cast<QLabel*>(PriceLabel),
                        static_cast<QLabel*>(FeeLabel), static_cast<QLabel*>(RateLabel)})
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

  using F = Transactions::InlineField;
  auto put = [&](QWidget* w, const Transactions::InlineControlPlace& p) {
    w->setGeometry(p.left, p.top, std::max(0, p.width), w->height());
  };
  put(TransactionDate, r.at(F::Date));
  put(ActionCombo, r.at(F::Number));
  put(InvestmentCombo, r.at(F::Payee));
  put(MemoField, r.at(F::Memo));
  put(DividendField, r.at(F::Withdrawal));
  put(QuantityField, r.at(F::Deposit));
  put(TransferCombo, r.at(F::Category));
  put(TotalField, r.at(F::Balance));
  put(ClearedBox, r.at(F::Cleared));
  put(ReconciledLabel, r.at(F::Reconciled));
  put(ClrBalanceLabel, r.at(F::ClrBalance));
  put(AccountPopup, r.at(F::Account));
  put(AccountLabel, r.at(F::AccountLabel));
  // The second line: each field under the first-line field it belongs with, its label below.
  const int second = r.at(F::Account).top;
  const int labelTop = r.at(F::AccountLabel).top;
  const auto under = [&](QWidget* field, QWidget* label, F column) {
    const Transactions::InlineControlPlace& above = r.at(column);
    field->setGeometry(above.left, second, std::max(0, above.width), field->height());
    label->setGeometry(above.left, labelTop, std::max(0, above.width), label->height());
  };
  under(PriceField, PriceLabel, F::Withdrawal);
  under(FeeField, FeeLabel, F::Deposit);
  under(RateField, RateLabel, F::Category);
  for (CustomComboBox* combo : {ActionCombo, InvestmentCombo, TransferCombo}) {
    combo->ACListbox_MaxRows = r.popupMaxRows;
    if (r.popupSmallFont) combo->SmallSystemFont = true;
    showsFromStart(*combo);
  }

  // Tab order follows the register's columns, then the second line, then the buttons.
  QList<std::pair<int, QWidget*>> tabs;
  const std::pair<F, QWidget*> tabbed[] = {
      {F::Date, TransactionDate},   {F::Number, ActionCombo},       {F::Payee, InvestmentCombo},
      {F::Memo, MemoField},         {F::Withdrawal, DividendField}, {F::Deposit, QuantityField},
      {F::Category, TransferCombo}, {F::Balance, TotalField},       {F::Cleared, ClearedBox}};
  for (const auto& [f, w] : tabbed)
    if (r.at(f).tabIndex >= 0) tabs.append({r.at(f).tabIndex, w});
  std::stable_sort(tabs.begin(), tabs.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (QWidget* w : std::initializer_list<QWidget*>{
           AccountPopup, PriceField, FeeField, RateField, RecordButtonsContainer1->RecordButton(),
           RecordButtonsContainer1->AddMoreButton(), RecordButtonsContainer1->CancelButton()})
    tabs.append({0, w});
  for (int i = 0; i + 1 < tabs.size(); ++i)
    QWidget::setTabOrder(tabs[i].second, tabs[i + 1].second);

  Transactions::PlaceInlineButtons(r.frame, *RecordButtonsContainer1, *HelpButton, *btnTransparent);
  mContainerParent->update();
  update();
}
