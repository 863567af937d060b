// The user's settings, one variable per setting with its default, and their preferences file:
// single keys (LoadPref, SavePref), all settings at once (LoadOptions, SaveOptions), the
// hand-written advanced preferences and the register column order.
#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

namespace Preferences {

// A colour setting: &hAARRGGBB bits, alpha 0 meaning opaque.
using Color = quint32;

// The six kinds of setting, named as the table names them.
namespace Types {
using Boolean = bool;
using Integer = qint64;
using Double = double;
using Color = Preferences::Color;
using Date = QDate;  // an invalid date: no date
using Text = QString;
}  // namespace Types

// The settings, declared from the one table that also drives loading and saving.
#define CW_SETTING(type, name, key, value) extern Types::type name;
#define CW_SETTING_RULE(type, name, key, value, rule) extern Types::type name;
#define CW_APP_SETTING(key)
#include "data/preferences/table/Settings.inc"
#undef CW_SETTING
#undef CW_SETTING_RULE
#undef CW_APP_SETTING

// Names of the two files in the edition's application-data folder.
inline constexpr char kPreferencesFileName[] = "Coinwick Prefs";
inline constexpr char kAdvancedPreferencesFileName[] = "Advanced Prefs";

// The value stored under a key of the preferences file (keys compare case-blind, the first
// matching line counts). Empty when the key, the file or the folder is missing, or anything
// fails; never reports.
QString LoadPref(const QString& key);
// Sets the key to the value in the preferences file, creating the file when needed; the whole
// file is rewritten atomically. A CR or LF in the value is written as a blank. Never reports.
void SavePref(const QString& key, const QString& value);

// Reads every setting with a non-empty value; the others keep what they hold. The last data
// file goes into the application's LastFile. A value that does not read as its type leaves the
// setting as it was.
void LoadOptions();
// Writes every setting to the preferences file in one atomic write.
void SaveOptions();
// Reads one setting of the table by its rules (the start-up reads ForceLightAppearance this way
// before the full load). False when the key is no setting or holds no usable value.
bool LoadSetting(const QString& key);

// Every setting back to its default (module start), the run-only ones included.
void ResetAllToDefaults();
// The factory positions of both check-layout presets, which the start-up sets before the load.
void SetFactoryCheckLayout();

// ---- Advanced preferences ---------------------------------------------------------------------
// Account names whose downloaded amounts are reversed, read from "Advanced Prefs" at start.
extern QStringList ConnectReverseAmounts;
// A value of "Advanced Prefs", read like LoadPref.
QString LoadAdvancedPref(const QString& key);
void LoadAdvancedOptions();
// True when the account name is in ConnectReverseAmounts (whole name, case-blind).
bool GetConnectReverseAmounts(const QString& accountName);
// The names of a ConnectReverseAmounts value: "Visa", "Savings" gives Visa and Savings.
QStringList ParseConnectReverseAmounts(const QString& value);

// ---- Run-only state -----------------------------------------------------------------------------
// The register shows only downloaded transactions not yet accepted; never saved.
extern bool OnlyDownloadedTransactions;

// ---- Register column order ----------------------------------------------------------------------
// Reads give the register column number of a field (the withdrawal/deposit pair takes two
// columns from AmountColumnIndex on); the setters store a position among the nine columns.
qint64 DateColumnIndex();
qint64 NumberColumnIndex();
qint64 PayeeColumnIndex();
qint64 AmountColumnIndex();
qint64 CategoryColumnIndex();
qint64 MemoColumnIndex();
qint64 TagColumnIndex();
qint64 BalanceColumnIndex();
qint64 ClearedColumnIndex();
void SetDateColumnIndex(qint64 position);
void SetNumberColumnIndex(qint64 position);
void SetPayeeColumnIndex(qint64 position);
void SetAmountColumnIndex(qint64 position);
void SetCategoryColumnIndex(qint64 position);
void SetMemoColumnIndex(qint64 position);
void SetTagColumnIndex(qint64 position);
void SetBalanceColumnIndex(qint64 position);
void SetClearedColumnIndex(qint64 position);
// True when the nine stored positions are 0 to 8, each once.
bool RegisterColumnOrderIsValid();

// ---- Backups --------------------------------------------------------------------------------
// Takes the number at the start of the "keep backups for" text, truncated; an empty or
// non-numeric text keeps the stored value. True when the value was taken.
bool SetBackupDaysFromText(const QString& text);

// ---- Colours ------------------------------------------------------------------------------------
// The list colours of an appearance: the dark set when dark is true.
struct ListColorSet {
  Color text;
  Color back;
  Color back2;
};
ListColorSet ListColors(bool darkAppearance);
// The amount colours of an appearance.
struct AmountColorSet {
  Color debit;
  Color credit;
};
AmountColorSet AmountColors(bool darkAppearance);
// A setting's colour as Qt's (alpha 0 in the setting is opaque) and back.
QColor ToQColor(Color color);
Color FromQColor(const QColor& color);

}  // namespace Preferences
