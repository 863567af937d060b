// The transaction editor's steps while it is open: the rate field, the input check, the split
// window guard, the first focus, the field events, the inline layout and recording.
#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "platform/sqlite/SqlValues.h"
#include "transactions/AmountText.h"
#include "transactions/InlineForm.h"
#include "transactions/InlineLayout.h"
#include "transactions/KeyboardPath.h"
#include "transactions/RecordAction.h"
#include "transactions/RecordInApp.h"
#include "transactions/SplitsWindow.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransferRate.h"
#include "ui/AmountFormat.h"
#include "ui/ButtonResultWindow.h"
#include "ui/Choosers.h"
#include "ui/ComboSelection.h"
#include "ui/FieldRoom.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"
#include "ui/register/RegisterFill.h"

namespace {

Data::CWDatabase& db() { return *app().MainDatabase; }

// The width a line edit needs to show `text` whole, as its own size hint counts it.
int lineEditNeed(const QLineEdit& edit, const QString& text) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QMargins margins = edit.textMargins() + edit.contentsMargins();
  // 2 on each side the edit keeps around its text, and the cursor's pixel.
  const int inside =
      edit.fontMetrics().horizontalAdvance(text) + 4 + 1 + margins.left() + margins.right();
  return edit.style()
      ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inside, edit.height()), &edit)
      .width();
}

}  // namespace

// ---- Rate field -------------------------------------------------------------------------------

void TransactionContainer::CheckShowRate() {
  const int index = CategoryCombo->currentIndex();
  const bool selected = index >= 0 && CategoryCombo->Text() != Strings::kSplit2();
  const qint64 tag = selected ? CategoryCombo->itemData(index).toLongLong() : -1;
  Transactions::ApplyRateDecision(Transactions::DecideRate(db(), mAccountID, selected, tag),
                                  [this](bool show, const QString& target, const QString& source) {
                                    ShowRateField(show, target, source);
                                  });
}

void TransactionContainer::ShowRateField(bool show, const QString& targetCode,
                                         const QString& sourceCode) {
  if (show) {
    RateField->setVisible(!mSeeThrough.transparent);
    mRateWasVisible = true;
    if (mSeeThrough.transparent) mSeeThrough.hasRate = true;
    Transactions::SetRateCaption(*RateLabel, sourceCode, targetCode, mInline);
    RateLabel->setVisible(!mSeeThrough.transparent);
    if (RateField->text().isEmpty()) {
      if (const std::optional<double> rate =
              Transactions::ProposedRate(db(), targetCode, sourceCode))
        RateField->setText(Transactions::RateText(*rate));
    }
    PlaceRateRow();
    return;
  }
  RateField->hide();
  RateLabel->hide();
  mRateWasVisible = false;
  mSeeThrough.hasRate = false;
  if (!mInline) {
    CreditField->resize(NumberField->width() - TSplitButton->width() - 10, CreditField->height());
    CreditLabel->resize(CreditField->width(), CreditLabel->height());
  }
}

void TransactionContainer::PlaceRateRow() {
  if (mInline || !mRateWasVisible) return;
  // The rate and its caption read whole while the deposit beside them has room to give.
  constexpr int kDesignRate = 64;
  const int creditLeast =
      std::max({UI::TextWidthOf(*CreditLabel), lineEditNeed(*CreditField, CreditField->text()),
                lineEditNeed(*CreditField, QLocale().toString(999999.99, 'f', 2))});
  const QRect split = TSplitButton->geometry();
  const Transactions::RateRowPlaces row = Transactions::PlaceRateRow(
      CreditField->x(), split.left(), split.left() + split.width(), kDesignRate,
      lineEditNeed(*RateField, RateField->text()), UI::TextWidthOf(*RateLabel), creditLeast);
  CreditField->resize(row.creditWidth, CreditField->height());
  CreditLabel->resize(CreditField->width(), CreditLabel->height());
  RateField->setGeometry(row.rateLeft, RateField->y(), row.rateWidth, RateField->height());
  RateLabel->setGeometry(row.rateLeft, RateLabel->y(), row.captionWidth, RateLabel->height());
}

// ---- Input check ------------------------------------------------------------------------------

std::optional<Platform::Currency> TransactionContainer::AmountOfText(const QString& text) {
  const Transactions::AmountReading reading = Transactions::readAmountText(text);
  if (reading.kind != Transactions::AmountReading::Amount) return std::nullopt;
  return reading.amount;
}

bool TransactionContainer::ValidateTransactionInput() {
  // 1. Pending tag text becomes tags.
  if (TagFieldContainer1->isEnabled()) TagFieldContainer1->TagField()->TriggerEnterKey();
  // 2. Leaving an amount field evaluates its expression before the amounts are read.
  QWidget* focused = QApplication::focusWidget();
  if (focused == CreditField || focused == DebitField) focused->clearFocus();
  // A typed date that does not exist stays as typed and is refused, before anything is added.
  if (!TransactionDate->ConfirmDateExists()) return false;
  // 3 and 4. The payee, created when new (committed at once).
  UI::EnsureComboSelection(PayeeCombo);
  const QString payee = PayeeCombo->Text().trimmed();
  if (PayeeCombo->currentIndex() < 0 && !payee.isEmpty()) {
    const qint64 id = db().AddPayeeToDB(payee, true);
    if (id == -1) return false;
    PayeeCombo->AddRow(payee);
    PayeeCombo->setItemData(PayeeCombo->count() - 1, id);
    UI::EnsureComboSelection(PayeeCombo);
  }
  // 5 and 6. The category, and never the entry's own account.
  const bool split = CategoryCombo->Text() == Strings::kSplit2();
  if (!split) {
    UI::EnsureComboSelection(CategoryCombo);
    const auto refuseOwnAccount = [this] {
      Platform::msgBox(Strings::kCategoryCantBeTheSameAsTheSourceAccount());
      CategoryCombo->setFocus();
      return false;
    };
    // The chooser leaves the own account out, so typed it matches no row.
    if (CategoryCombo->currentIndex() < 0 && !mOwnTransferText.isEmpty() &&
        CategoryCombo->Text().trimmed().compare(mOwnTransferText, Qt::CaseInsensitive) == 0)
      return refuseOwnAccount();
    if (!CategoryCombo->Text().trimmed().isEmpty()) {
      if (!UI::ValidateCategoryCombo(CategoryCombo, true)) return false;
      CheckShowRate();
      if (CategoryCombo->itemData(CategoryCombo->currentIndex()).toLongLong() == mAccountID)
        return refuseOwnAccount();
    }
  }
  // 7. An amount, and only one side of it: both would be stored and counted.
  if (DebitField->text().isEmpty() && CreditField->text().isEmpty()) {
    Platform::msgBox(
        Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kAmount()));
    DebitField->setFocus();
    return false;
  }
  if (!DebitField->text().isEmpty() && !CreditField->text().isEmpty()) {
    Platform::msgBox(Strings::kEnterEitherAWithdrawalOrADeposit());
    DebitField->setFocus();
    return false;
  }
  // An amount that is no number, or more than the money type holds, is refused as typed.
  for (CustomAmountField* f : {DebitField, CreditField}) {
    const Transactions::AmountReading reading = Transactions::readAmountText(f->text());
    if (reading.kind == Transactions::AmountReading::NotANumber) {
      Platform::msgBox(Strings::kTheAmountMustBeANumber());
      f->setFocus();
      return false;
    }
    if (reading.kind == Transactions::AmountReading::TooLarge) {
      Platform::msgBox(MoneyText::TooLargeMessage(f->text()));
      f->setFocus();
      return false;
    }
  }
  // A visible rate is what the other account receives per unit: it must be a usable number.
  if (RateField->isVisibleTo(this) || (mSeeThrough.transparent && mRateWasVisible)) {
    if (!Transactions::ParseRate(RateField->text())) {
      Platform::msgBox(Strings::kTheRateMustBeANumberAboveZero());
      RateField->setFocus();
      return false;
    }
  }
  return true;
}

// ---- Split window -----------------------------------------------------------------------------

bool TransactionContainer::CheckSplitOpen() {
  if (!mSplitOpen) return false;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->inherits("SplitsWindow") || !w->isVisible()) continue;
    Platform::msgBox(Strings::kYouHaveTheSplitsWindowOpen());
    w->raise();
    w->activateWindow();
    return true;
  }
  return false;
}

void TransactionContainer::SplitTimer_Action() {
  if (!isVisible()) return;
  SplitTimer->stop();
  TSplitButton->click();
}

void TransactionContainer::TSplitButton_Action() {
  if (mSplitOpen) {
    // A stand-in without lines brings the open splits window to the front.
    SplitsWindow standIn(mAccountID, {}, nullptr, false);
    UI::OpenWindow(&standIn, true, true, nullptr);
    return;
  }
  const Platform::Currency entry =
      AmountOfText(CreditField->text()).value_or(Platform::Currency()) -
      AmountOfText(DebitField->text()).value_or(Platform::Currency());
  QList<qint64> deleted;
  mSplitOpen = true;
  bool saved = false;
  try {
    saved = Transactions::EditSplitLines(mAccountID, entry, mSplits, false, deleted);
  } catch (...) {
    mSplitOpen = false;
    throw;
  }
  mSplitOpen = false;
  if (!saved) return;
  // Ids collected by earlier openings stay: each opening's deleted lines are removed on record.
  mDeletedItemIDs.append(deleted);
  mChanged = true;
  PopulateSplitFields();
  // The keys go on from the lines just saved (Return in the next field saves the entry).
  Transactions::FocusAfterSplits(!mSplits.empty(), CategoryCombo, TSplitButton, this,
                                 RecordButtonsContainer1->RecordButton())
      ->setFocus(Qt::TabFocusReason);
}

// ---- First focus ------------------------------------------------------------------------------

QWidget* TransactionContainer::inlineFieldWithTab(qint64 k) const {
  const Transactions::InlineColumnMap m = Transactions::InlineColumnMapFromPreferences();
  const std::pair<int, QWidget*> fields[] = {
      {m.date, TransactionDate}, {m.number, NumberField},      {m.payee, PayeeCombo},
      {m.memo, MemoField},       {m.tags, TagFieldContainer1}, {m.withdrawal, DebitField},
      {m.deposit, CreditField},  {m.category, CategoryCombo}};
  for (const auto& [column, field] : fields)
    if (column == k) return field;
  return nullptr;
}

void TransactionContainer::InitialFocusTimer_Action() {
  if (!isVisible()) return;
  InitialFocusTimer->stop();
  if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
  QWidget* field = mInline && mColumn == -1 ? inlineFieldWithTab(0)
                   : mColumn != -1          ? inlineFieldWithTab(mColumn)
                                            : nullptr;
  const bool selectText = !(mInline && mColumn == -1);
  if (!field) {
    TransactionDate->SetFocus();
  } else if (field == TagFieldContainer1) {
    TagFieldContainer1->TagField()->setFocus(Qt::TabFocusReason);
    if (!TagFieldContainer1->isEnabled()) SplitTimer->start();
  } else if (field == CategoryCombo && !CategoryCombo->isEnabled()) {
    CategoryCombo->setFocus(Qt::TabFocusReason);
    SplitTimer->start();
  } else {
    field->setFocus(Qt::TabFocusReason);
    if (selectText) {
      if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
      if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    }
  }
  mChanged = false;
}

// ---- Field events -----------------------------------------------------------------------------

void TransactionContainer::amountTextChange(CustomAmountField* field, CustomAmountField* other) {
  if (field->hasFocus() && !other->text().isEmpty()) other->clear();
  mChanged = true;
}

void TransactionContainer::amountLostFocus(CustomAmountField* field) {
  if (field->text().isEmpty()) return;
  const std::optional<Platform::Currency> amount = AmountOfText(field->text());
  if (!amount) return;  // text that reads as no number stays for the check to refuse
  field->setText(UI::FormatAmount(*amount, true, mDecimals));
}

void TransactionContainer::btnTransparent_Action() {
  toggleSeeThrough({TransactionDate,
                    NumberField,
                    PayeeCombo,
                    MemoField,
                    TagFieldContainer1,
                    DebitField,
                    CreditField,
                    CategoryCombo,
                    BalanceLabel,
                    TSplitButton,
                    RecordButtonsContainer1,
                    HelpButton});
}

// ---- Inline layout ----------------------------------------------------------------------------

void TransactionContainer::SizeInlineWindow() {
  // The payee and category columns take their fields' widest values where the list has room
  // that shows nothing (its window gives it back as it closes); else the fields scroll.
  if (mInline && mList) {
    // The text typed in a field (or the row's own) is one the entry shows, not a value it may
    // offer: where its column cuts it, the row's room beyond its figures is lent to it.
    const auto typed = [](const QComboBox& combo) {
      if (combo.currentText().isEmpty()) return 0;
      return fieldChrome(combo) + QFontMetrics(combo.font()).horizontalAdvance(combo.currentText()) +
             2;
    };
    const int payee = typed(*PayeeCombo), category = typed(*CategoryCombo);
    UI::OfferEntryPayee(*mList, std::max(widestFieldWidth(*PayeeCombo) + 2, payee), payee);
    UI::OfferEntryCategory(*mList, std::max(widestFieldWidth(*CategoryCombo) + 2, category),
                           category);
    // Its tokens are wider than the row's text: the field's frame and button beside them.
    TokenField* tags = TagFieldContainer1->TagField();
    UI::OfferEntryTags(*mList, tags->ContentWidth() + TagFieldContainer1->width() - tags->width() + 2);
    // The # field reads its number whole (the widest the rows show, or its own), as the date.
    const int own = QFontMetrics(NumberField->font()).horizontalAdvance(NumberField->currentText());
    UI::HoldEntryNumber(*mList, UI::EntryNumberWidth(*mList, fieldChrome(*NumberField) + 2, own));
  }
  const std::optional<Transactions::InlineLayoutResult> laid = layOverRow();
  if (!laid) return;
  const Transactions::InlineLayoutResult& r = *laid;

  for (QWidget* label : std::initializer_list<QWidget*>{DateLabel, NumberLabel, PayeeLabel,
                                                        CategoryLabel, DebitLabel, CreditLabel,
                                                        MemoLabel, TagLabel, lblTransferHowTo})
    label->hide();
  RateLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Transactions::RemoveCaptionColon(*AccountLabel);
  AccountLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  using F = Transactions::InlineField;
  auto put = [&](QWidget* w, F f) {
    const Transactions::InlineControlPlace& p = r.at(f);
    w->setGeometry(p.left, p.top, std::max(0, p.width), w->height());
  };
  put(TransactionDate, F::Date);
  put(NumberField, F::Number);
  put(PayeeCombo, F::Payee);
  put(MemoField, F::Memo);
  put(TagFieldContainer1, F::Tags);
  put(DebitField, F::Withdrawal);
  put(CreditField, F::Deposit);
  put(CategoryCombo, F::Category);
  put(BalanceLabel, F::Balance);
  put(ClearedBox, F::Cleared);
  put(ClrBalanceLabel, F::ClrBalance);
  put(TSplitButton, F::SplitButton);
  put(AccountPopup, F::Account);
  put(AccountLabel, F::AccountLabel);
  put(RateField, F::Rate);
  put(RateLabel, F::RateLabel);
  put(ReconciledLabel, F::Reconciled);
  TagFieldContainer1->TagField()->AutoCompleteBoxHeight = r.tagSuggestionHeight;
  for (CustomComboBox* combo :
       {NumberField, PayeeCombo, static_cast<CustomComboBox*>(CategoryCombo)}) {
    combo->ACListbox_MaxRows = r.popupMaxRows;
    if (r.popupSmallFont) combo->SmallSystemFont = true;
  }

  // Tab order follows the register's columns, then the second line, then the buttons.
  QList<std::pair<int, QWidget*>> tabs;
  const std::pair<F, QWidget*> tabbed[] = {{F::Date, TransactionDate},
                                           {F::Number, NumberField},
                                           {F::Payee, PayeeCombo},
                                           {F::Memo, MemoField},
                                           {F::Tags, TagFieldContainer1->TagField()},
                                           {F::Withdrawal, DebitField},
                                           {F::Deposit, CreditField},
                                           {F::Category, CategoryCombo},
                                           {F::SplitButton, TSplitButton},
                                           {F::Account, AccountPopup},
                                           {F::Rate, RateField},
                                           {F::Cleared, ClearedBox}};
  for (const auto& [f, w] : tabbed)
    if (r.at(f).tabIndex >= 0)
      tabs.append({r.at(f).tabIndex * 2 + (f == F::SplitButton ? 1 : 0), w});
  std::stable_sort(tabs.begin(), tabs.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  tabs.append({0, RecordButtonsContainer1->RecordButton()});
  tabs.append({0, RecordButtonsContainer1->AddMoreButton()});
  tabs.append({0, RecordButtonsContainer1->CancelButton()});
  for (int i = 0; i + 1 < tabs.size(); ++i)
    QWidget::setTabOrder(tabs[i].second, tabs[i + 1].second);

  Transactions::PlaceInlineButtons(r.frame, *RecordButtonsContainer1, *HelpButton, *btnTransparent);
  mContainerParent->update();
  update();
}

// ---- Recording --------------------------------------------------------------------------------

namespace {

// The editor as the Record action sees it.
class EditorRecordForm : public Transactions::RecordForm {
 public:
  explicit EditorRecordForm(TransactionContainer& editor) : e(editor) {}
  bool checkSplitOpen() override { return e.CheckSplitOpen(); }
  void hideTagSuggestions() override {
    e.TagFieldContainer1->TagField()->HideAutoCompleteBox(nullptr);
  }
  bool skipReminder() const override { return e.mSkipReminder; }
  bool validateInput() override {
    e.mSaving = true;
    const bool ok = e.ValidateTransactionInput();
    e.mSaving = false;
    return ok;
  }
  Transactions::TransactionDraft draft() const override { return e.Draft(); }
  void finish(qint64 result) override { e.finishHost(result); }
  bool hostVisible() const override {
    return e.mContainerParent && e.mContainerParent->isVisible();
  }

 private:
  TransactionContainer& e;
};

}  // namespace

std::unique_ptr<Transactions::RecordForm> TransactionContainer::NewRecordForm() {
  return std::make_unique<EditorRecordForm>(*this);
}

Transactions::TransactionDraft TransactionContainer::Draft() const {
  Transactions::TransactionDraft d;
  d.itemId = mItemId;
  d.reminderId = mReminderID;
  d.accountId = mAccountID;
  d.viewingAccountId = mViewingAccountID;
  d.inlineEditor = mInline;
  d.date = TransactionDate->SafeDateValue().date();
  d.number = NumberField->Text();
  d.payeeText = PayeeCombo->Text().trimmed();
  d.payeeId = PayeeCombo->currentIndex() >= 0
                  ? PayeeCombo->itemData(PayeeCombo->currentIndex()).toLongLong()
                  : -1;
  d.split = CategoryCombo->Text() == Strings::kSplit2();
  d.categoryText = CategoryCombo->Text().trimmed();
  d.categoryId = CategoryCombo->currentIndex() >= 0
                     ? CategoryCombo->itemData(CategoryCombo->currentIndex()).toLongLong()
                     : -1;
  d.withdrawal = AmountOfText(DebitField->text());
  d.deposit = AmountOfText(CreditField->text());
  d.memo = MemoField->text();
  d.cleared = ClearedBox->isChecked();
  d.reconciledShown = ReconciledLabel->isVisibleTo(this);
  d.rateVisible = RateField->isVisibleTo(this) || (mSeeThrough.transparent && mRateWasVisible);
  if (d.rateVisible) {
    const auto rate = Transactions::ParseRate(RateField->text());
    d.rateText = rate ? QString::number(*rate, 'g', 15) : RateField->text();
  }
  if (!d.split) {
    static const QRegularExpression token(QStringLiteral("</(-?\\d+)/>"));
    auto it = token.globalMatch(TagFieldContainer1->TagField()->GetRawText());
    while (it.hasNext()) {
      const qint64 tagId = it.next().captured(1).toLongLong();
      if (tagId > 0) d.tagIds.append(tagId);
    }
  }
  d.splits = mSplits;
  d.deletedSplitIds = mDeletedItemIDs;
  return d;
}

void TransactionContainer::finishHost(qint64 result) {
  if (!mContainerParent) return;
  mContainerParent->ButtonResult = result;
  mContainerParent->close();
}

void TransactionContainer::record(bool addAnother) {
  EditorRecordForm form(*this);
  // The application's path: its last-entry memory, the sound and every main window's refresh.
  const Transactions::RecordOutcome outcome = Transactions::recordEntryInApp(form, addAnother);
  if (outcome.kind != Transactions::RecordOutcome::Recorded) return;
  if (outcome.save.added) mNewItemID = outcome.save.transactionId;
}

void TransactionContainer::RecordButtonsContainer1_RecordAction() {
  // Control held on Record asks for the next blank entry, as Control+Return does, where Add
  // More is there to press (for a due reminder it is Skip).
  CustomPushButton* addMore = RecordButtonsContainer1->AddMoreButton();
  const bool control = mRecordModifiers & Qt::ControlModifier;
  mRecordModifiers = {};
  const bool another = control && mReminderID == -1 &&
                       addMore->isVisibleTo(RecordButtonsContainer1) && addMore->isEnabled();
  record(another);
}

void TransactionContainer::RecordButtonsContainer1_CancelAction() {
  if (CheckSplitOpen()) return;
  TagFieldContainer1->TagField()->HideAutoCompleteBox(nullptr);
  finishHost(1);
}

void TransactionContainer::RecordButtonsContainer1_AddMoreAction() {
  if (CheckSplitOpen()) return;
  // For a due reminder the button is Skip.
  if (mReminderID != -1) mSkipReminder = true;
  record(mReminderID == -1);
}
