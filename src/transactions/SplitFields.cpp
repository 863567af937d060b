// The split editor's shared entry fields and the check of one line.
#include "transactions/SplitFields.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "platform/prompts/Prompts.h"
#include "transactions/AmountText.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransferRate.h"
#include "core/text/CaseBlind.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/Choosers.h"
#include "ui/ComboSelection.h"
#include "ui/FormTextSize.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

namespace Transactions {

namespace {

using Data::kCategoryType;

// Empties and unreadable texts share one answer, so callers that must tell a blank field from a
// bad number look at the text first.
std::optional<Platform::Currency> amountOf(const CustomAmountField* field) {
  return TransactionContainer::AmountOfText(field->text());
}

}  // namespace

// textChanged also fires when the program sets a field, so the focus check singles out the user's
// typing. Clearing the other field fires its own handler in turn, but that field has no focus and
// the calls stop there.
void AmountFieldTyped(CustomAmountField* field, CustomAmountField* other) {
  if (field->hasFocus() && !other->text().isEmpty()) other->clear();
}

void AmountFieldLeft(CustomAmountField* field, int decimals) {
  if (field->text().isEmpty()) return;
  const std::optional<Platform::Currency> amount = amountOf(field);
  if (!amount) return;  // left for the check to refuse
  field->setText(UI::FormatAmount(*amount, true, decimals));
}

// Example with depositWins false: withdrawal 20 and deposit 5 give -20, while with true they give
// 5. With the withdrawal blank, deposit 5 gives 5 either way, since a blank side is no rival.
std::optional<Platform::Currency> SignedAmountOf(const CustomAmountField* withdrawal,
                                                 const CustomAmountField* deposit,
                                                 bool depositWins) {
  // A blank deposit is never taken, whatever the preference, so a preferred but empty deposit
  // cannot hide a withdrawal.
  const bool takeDeposit =
      deposit->text().isEmpty() ? false : (depositWins || withdrawal->text().isEmpty());
  if (takeDeposit) return amountOf(deposit);
  const std::optional<Platform::Currency> paid = amountOf(withdrawal);
  if (!paid) return std::nullopt;
  return -*paid;
}

void ShowSignedAmount(CustomAmountField* withdrawal, CustomAmountField* deposit,
                      Platform::Currency amount, int decimals) {
  // Zero falls to the withdrawal side, in step with the storing of a line, which keeps a zero
  // amount as a payment of 0.
  if (amount.count() > 0) {
    deposit->setText(UI::FormatAmount(amount, true, decimals));
    withdrawal->clear();
  } else {
    withdrawal->setText(UI::FormatAmount(-amount, true, decimals));
    deposit->clear();
  }
}

void FillSplitCategoryChooser(Data::CWDatabase& db, CategoryComboBox* combo, bool closedCategories,
                              qint64 keepId, qint64 sourceId) {
  combo->clear();
  UI::PopulateCategoryPopup(combo, true, nullptr, true, true, true, !closedCategories);
  if (sourceId > 0)
    if (const qint64 own = UI::GetPopupRowFromTag(combo, sourceId); own >= 0)
      combo->removeItem(int(own));
  // No row may stay chosen after filling, or a line without a category would seem to have one.
  combo->setCurrentIndex(-1);
  if (keepId <= 0 || UI::GetPopupRowFromTag(combo, keepId) >= 0) return;
  // Reached only when the kept id is not among the rows, as with a closed account or category. The
  // type decides whether the added name carries the transfer prefix.
  Data::RecordSetPtr rs =
      db.SQLSelectSafe(QStringLiteral("SELECT Type FROM Accounts WHERE ID = ?"), {keepId});
  // An id that no longer names an account adds no row.
  if (rs->AfterLastRow()) return;
  const bool category = rs->IdxField(1).IntegerValue() == kCategoryType;
  // The record set is let go before the name is generated from the same database.
  rs.reset();
  const QString name =
      category ? db.GenerateAccountOrCategoryName(keepId)
               : UI::GetTransferCategoryPrefix() + db.GenerateAccountOrCategoryName(keepId);
  UtilModule::AddRow(combo, name, keepId);
  // A combo box that was empty picks its first added row by itself, so the choice is cleared
  // again.
  combo->setCurrentIndex(-1);
}

// Text without a chosen row also answers 0, so a caller that must tell the two apart has to run
// CheckSplitEntry first.
qint64 ChosenCategoryId(const CategoryComboBox* combo) {
  if (combo->Text().trimmed().isEmpty() || combo->currentIndex() < 0) return 0;
  return combo->itemData(combo->currentIndex()).toLongLong();
}

QStringList TagNamesOf(const TokenField* field) {
  QStringList names;
  for (const TokenPtr& t : field->SelectedTokens()) names.append(t->myText);
  return names;
}

void ShowTagNames(Data::CWDatabase& db, TokenField* field, const QStringList& names) {
  field->SetRawText(QString());
  for (const QString& name : names) {
    const qint64 id = db.GetTagID(name);
    if (id >= 0) field->SelectToken(QString::number(id));
  }
}

bool CheckSplitEntry(qint64 accountId, CategoryComboBox* combo, CustomAmountField* withdrawal,
                     CustomAmountField* deposit, TagFieldContainer* tags, QLineEdit* rateField) {
  TokenField* field = tags->TagField();
  field->TriggerEnterKey();
  field->HideAutoCompleteBox(nullptr);
  QWidget* focused = QApplication::focusWidget();
  // Taking the focus away runs AmountFieldLeft through the field's LostFocus signal, so the tests
  // below see the worked-out amount.
  if (focused == withdrawal || focused == deposit) focused->clearFocus();
  UI::EnsureComboSelection(combo);
  const bool hasCategory = !combo->Text().trimmed().isEmpty();
  // Applies only while no row is chosen: the source account is missing from the chooser, so its
  // typed name, with or without the transfer prefix, would otherwise be taken for a new category.
  const auto namesSourceAccount = [&] {
    Data::CWDatabase* db = UI::shell().MainDatabase();
    if (!db || combo->currentIndex() >= 0 || accountId <= 0) return false;
    const QString typed = combo->Text().trimmed();
    const QString own = db->GenerateAccountOrCategoryName(accountId);
    return !own.isEmpty() && (Text::equals(typed, own) ||
                              Text::equals(typed, UI::GetTransferCategoryPrefix() + own));
  };
  const auto ownAccount = [&] {
    Platform::msgBox(Strings::kCategoryCantBeTheSameAsTheSourceAccount());
    combo->setFocus();
    return false;
  };
  if (hasCategory && namesSourceAccount()) return ownAccount();
  if (hasCategory && !UI::ValidateCategoryCombo(combo, true)) return false;
  // Compared again by id, because the validation before it can change which row is chosen.
  if (hasCategory && combo->itemData(combo->currentIndex()).toLongLong() == accountId)
    return ownAccount();
  const auto blankAmount = [&](CustomAmountField* f) {
    Platform::msgBox(
        Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kAmount()));
    f->setFocus();
    return false;
  };
  if (withdrawal->text().isEmpty() && deposit->text().isEmpty()) return blankAmount(withdrawal);
  // A typed amount that does not read is refused for what it is, as the form refuses it.
  for (CustomAmountField* f : {withdrawal, deposit}) {
    if (f->text().isEmpty() || amountOf(f)) continue;
    const QString refusal = MoneyText::RefusalMessage(readAmountText(f->text()), f->text());
    if (refusal.isEmpty()) return blankAmount(f);
    Platform::msgBox(refusal);
    f->setFocus();
    return false;
  }
  // isVisibleTo asks whether the field itself is hidden within its window, whether or not the
  // window is on screen. A null rateField skips the rate altogether.
  if (rateField && rateField->isVisibleTo(rateField->window()) && !ParseRate(rateField->text())) {
    Platform::msgBox(Strings::kTheRateMustBeANumberAboveZero());
    rateField->setFocus();
    return false;
  }
  return true;
}

bool ApplyEntryTextSize(QWidget* window, TagFieldContainer* tags) {
  if (!UI::ApplyFormTextSize(*window)) return false;
  tags->TagField()->TextSize = UI::FormTextPointSize(Preferences::TextSize);
  return true;
}

}  // namespace Transactions
