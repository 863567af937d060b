// The advanced preferences, the register column properties, the backup-days entry and the
// light and dark colour sets.
#include "data/preferences/Preferences.h"

#include "core/text/ValueText.h"
#include "data/preferences/ValueText.h"

namespace Preferences {

// ---- Advanced preferences ---------------------------------------------------------------------

QStringList ParseConnectReverseAmounts(const QString& value) {
  QString text = value;
  // Takes out the one blank after a separating comma. The value "Visa", "Savings" is then split at
  // each quote followed by a comma into "Visa and "Savings", with the opening quotes still on. A
  // comma inside a name does not split it, as no quote stands before it.
  text.replace(QStringLiteral("\", \""), QStringLiteral("\",\""));
  if (text.isEmpty()) return {};
  const QStringList elements = text.split(QStringLiteral("\","));
  QStringList names;
  for (qsizetype i = 0; i < elements.size(); ++i) {
    const QString& element = elements[i];
    // Every element opens with a quote; the last also closes with one. A hand-written value
    // may be too short for that: it then gives no name.
    const QString name = i + 1 < elements.size() ? element.mid(1)
                         : element.size() >= 2   ? element.mid(1, element.size() - 2)
                                                 : QString();
    // An empty pair of quotes gives an empty name, which is left out.
    if (!name.isEmpty()) names.append(name);
  }
  return names;
}

void LoadAdvancedOptions() {
  // Replaces the whole list, so a missing key or file empties it rather than keeping names from an
  // earlier load.
  ConnectReverseAmounts =
      ParseConnectReverseAmounts(LoadAdvancedPref(QStringLiteral("ConnectReverseAmounts")));
}

bool GetConnectReverseAmounts(const QString& accountName) {
  for (const QString& name : ConnectReverseAmounts)
    if (name.compare(accountName, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// ---- Register column order ----------------------------------------------------------------------

namespace {

// A field's column: its position, moved one right when the two amount columns stand before it.
qint64 columnOf(qint64 position) { return mAmountColumnIndex < position ? position + 1 : position; }

}  // namespace

// With the amount at position 3, its pair fills columns 3 and 4: a payee at position 2 stays in
// column 2, a category at position 4 moves to column 5.
qint64 DateColumnIndex() { return columnOf(mDateColumnIndex); }
qint64 NumberColumnIndex() { return columnOf(mNumberColumnIndex); }
qint64 PayeeColumnIndex() { return columnOf(mPayeeColumnIndex); }
// The first column of the pair; the amount's own position needs no shift.
qint64 AmountColumnIndex() { return mAmountColumnIndex; }
qint64 CategoryColumnIndex() { return columnOf(mCategoryColumnIndex); }
qint64 MemoColumnIndex() { return columnOf(mMemoColumnIndex); }
qint64 TagColumnIndex() { return columnOf(mTagColumnIndex); }
qint64 BalanceColumnIndex() { return columnOf(mBalanceColumnIndex); }
qint64 ClearedColumnIndex() { return columnOf(mClearedColumnIndex); }

// The setters take positions 0 to 8, not the column numbers the readers return. Writing back a
// read column 5 for a category stored at 4 would change the order. They check nothing, and moving
// fields one at a time passes through duplicates, so RegisterColumnOrderIsValid makes sense only
// after the last of them.
void SetDateColumnIndex(qint64 position) { mDateColumnIndex = position; }
void SetNumberColumnIndex(qint64 position) { mNumberColumnIndex = position; }
void SetPayeeColumnIndex(qint64 position) { mPayeeColumnIndex = position; }
void SetAmountColumnIndex(qint64 position) { mAmountColumnIndex = position; }
void SetCategoryColumnIndex(qint64 position) { mCategoryColumnIndex = position; }
void SetMemoColumnIndex(qint64 position) { mMemoColumnIndex = position; }
void SetTagColumnIndex(qint64 position) { mTagColumnIndex = position; }
void SetBalanceColumnIndex(qint64 position) { mBalanceColumnIndex = position; }
void SetClearedColumnIndex(qint64 position) { mClearedColumnIndex = position; }

bool RegisterColumnOrderIsValid() {
  const qint64 positions[] = {mDateColumnIndex,   mNumberColumnIndex,   mPayeeColumnIndex,
                              mAmountColumnIndex, mCategoryColumnIndex, mTagColumnIndex,
                              mMemoColumnIndex,   mBalanceColumnIndex,  mClearedColumnIndex};
  bool seen[9] = {};
  for (qint64 p : positions) {
    // The range is tested first because p then indexes seen. Nine values within 0 to 8 without a
    // repeat must fill every position, so no separate search for a gap is needed.
    if (p < 0 || p > 8 || seen[p]) return false;
    seen[p] = true;
  }
  return true;
}

// ---- Backups --------------------------------------------------------------------------------

bool SetBackupDaysFromText(const QString& text) {
  const auto days = ValueText::integerValue(text);
  // Tests whether a number was found, not its value: a text giving 0 is stored as 0.
  if (!days) return false;
  BackupDays = *days;
  return true;
}

// ---- Colours ------------------------------------------------------------------------------------

ListColorSet ListColors(bool darkAppearance) {
  // The values fill ListColorSet by position (text, back, back2). All three have the same type, so
  // a changed order here or in the struct would compile and swap colours silently.
  if (darkAppearance) return {TextColorDark, BackColorDark, BackColorDark2};
  return {TextColor_, BackColor, BackColor2};
}

AmountColorSet AmountColors(bool darkAppearance) {
  // Filled by position too: debit first, then credit.
  if (darkAppearance) return {DebitColorDark, CreditColorDark};
  return {DebitColor, CreditColor};
}

QColor ToQColor(Color color) { return Text::colorFromValue(color); }

Color FromQColor(const QColor& color) { return Text::colorValue(color); }

}  // namespace Preferences
