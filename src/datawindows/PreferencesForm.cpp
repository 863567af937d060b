// The preferences dialog's values and the rules of OK, Reset and the arrows.
#include "datawindows/PreferencesForm.h"

#include <algorithm>

#include "data/preferences/SettingsTable.h"
#include "data/preferences/ValueText.h"

namespace PreferencesDialog {

namespace P = Preferences;

namespace {

// The factory colours are the settings' own defaults.
P::Color defaultColor(const char* key) {
  // The key must name an existing setting whose default is a colour: the lookup result is
  // dereferenced unchecked, and std::get throws when the value has another type.
  return std::get<P::Types::Color>(P::findSetting(QString::fromLatin1(key))->defaultValue);
}

}  // namespace

// Changes only the five colours of this form. The settings keep their values until StoreForm
// writes them.
void Form::resetColors(bool dark) {
  textColor = defaultColor(dark ? "TextColorDark" : "TextColor");
  backColor = defaultColor(dark ? "BackColorDark" : "BackColor");
  backColor2 = defaultColor(dark ? "BackColorDark2" : "BackColor2");
  debitColor = defaultColor(dark ? "DebitColorDark" : "DebitColor");
  creditColor = defaultColor(dark ? "CreditColorDark" : "CreditColor");
}

Form LoadForm(bool dark) {
  Form f;
  const P::ListColorSet list = P::ListColors(dark);
  const P::AmountColorSet amounts = P::AmountColors(dark);
  f.textColor = list.text;
  f.backColor = list.back;
  f.backColor2 = list.back2;
  f.creditColor = amounts.credit;
  f.debitColor = amounts.debit;
  // Anything other than 0 or 1 counts as Larger, so a stored 7 becomes 2. StoreForm applies the
  // same rule on the way back.
  f.textSize = P::TextSize == 0 ? 0 : P::TextSize == 1 ? 1 : 2;
  f.boldText = P::TextBold;
  // One radio group: setting the buttons in this order leaves the last true one chosen.
  const bool starts[] = {P::OverviewStart, P::AccountsStart, P::RemindersStart, P::BudgetStart,
                         P::LastAccountStart};
  // The index is also the StartPage value, so the array must keep the order of that enum. With
  // Accounts and Budget both true, i = 1 is overwritten by i = 3; with none true, startPage stays
  // -1.
  for (int i = 0; i < 5; ++i)
    if (starts[i]) f.startPage = i;
  f.useTransactionForm = P::UseTransactionForm;
  f.dontRememberLastTransactionDate = P::DontRememberLastTransactionDate;
  f.clearNewTransaction = P::ClearNewTransaction;
  f.dontClearImportedTransaction = P::DontClearImportedTransaction;
  f.dontCategorizeImportedTransactions = P::DontCategorizeImportedTransactions;
  f.playSounds = P::PlaySounds;
  f.autoFillTransaction = P::AutoFillTransaction;
  f.autoInsertDecimalPoint = P::AutoInsertDecimalPoint;
  f.forceLightAppearance = P::ForceLightAppearance;
  f.backupDays = QString::number(P::BackupDays);
  f.backupFolder = P::BackupFolder;
  f.dataFolder = P::DataFolder;
  return f;
}

// Pass the same dark value that LoadForm got, or the edited colours land in the other appearance's
// set.
bool StoreForm(const Form& f, bool dark) {
  if (dark) {
    P::TextColorDark = f.textColor;
    P::BackColorDark = f.backColor;
    P::BackColorDark2 = f.backColor2;
    P::CreditColorDark = f.creditColor;
    P::DebitColorDark = f.debitColor;
  } else {
    P::TextColor_ = f.textColor;
    P::BackColor = f.backColor;
    P::BackColor2 = f.backColor2;
    P::CreditColor = f.creditColor;
    P::DebitColor = f.debitColor;
  }
  P::TextSize = f.textSize == 0 ? 0 : f.textSize == 1 ? 1 : 2;
  P::TextBold = f.boldText;
  // At most one of the five flags ends up true, which clears up settings that had several set; a
  // startPage of -1 turns all of them off.
  P::OverviewStart = f.startPage == OverviewStart;
  P::AccountsStart = f.startPage == AccountsStart;
  P::RemindersStart = f.startPage == RemindersStart;
  P::BudgetStart = f.startPage == BudgetStart;
  P::LastAccountStart = f.startPage == LastAccountStart;
  P::UseTransactionForm = f.useTransactionForm;
  P::DontRememberLastTransactionDate = f.dontRememberLastTransactionDate;
  P::ClearNewTransaction = f.clearNewTransaction;
  P::DontClearImportedTransaction = f.dontClearImportedTransaction;
  P::DontCategorizeImportedTransactions = f.dontCategorizeImportedTransactions;
  // An empty or non-numeric field would store 0, which makes the next backup delete every
  // backup file: it keeps the stored number instead.
  P::SetBackupDaysFromText(f.backupDays);
  P::PlaySounds = f.playSounds;
  P::AutoFillTransaction = f.autoFillTransaction;
  P::AutoInsertDecimalPoint = f.autoInsertDecimalPoint;
  // Read before the next line overwrites it, as the return value compares old with new.
  const bool wasForcedLight = P::ForceLightAppearance;
  P::ForceLightAppearance = f.forceLightAppearance;
  P::BackupFolder = f.backupFolder;
  P::DataFolder = f.dataFolder;
  // Has to follow all the assignments above, so that the saved file holds the new values.
  P::SaveOptions();
  return P::ForceLightAppearance != wasForcedLight;
}

// A text without a number counts as 0, so Up on an empty field gives 1, and 30 becomes 31.
QString BackupDaysUp(const QString& text) {
  const double value = P::ValueText::numberValue(text).value_or(0.0);
  return P::ValueText::doubleText(value + 1);
}

QString BackupDaysDown(const QString& text) {
  const double value = P::ValueText::numberValue(text).value_or(0.0);
  // Hands the text back as it is instead of formatting a number: 1 goes down to 0, a further press
  // leaves 0, and an empty field does not turn into a 0.
  if (value <= 0) return text;
  return P::ValueText::doubleText(value - 1);
}

FolderRow FolderRowPlaces(int windowWidth, int top) {
  constexpr int kLeft = 47, kGap = 12, kButton = 107, kLeast = 326, kHeight = 22;
  // The field takes what two margins, the gap and the button leave over. Width 680 gives 680 - 94
  // - 12 - 107 = 467; width 500 would give 287 and is raised to 326. Below 539 the minimum applies
  // and the button's right margin shrinks.
  const int field = std::max(kLeast, windowWidth - 2 * kLeft - kGap - kButton);
  return {QRect(kLeft, top, field, kHeight),
          QRect(kLeft + field + kGap, top - 1, kButton, kHeight)};
}

}  // namespace PreferencesDialog
