// The setting variables with their defaults, the table built from the same list, and the load
// and save of all settings through it.
#include <QHash>

#include "data/DataFiles.h"
#include "data/DemoFile.h"
#include "data/preferences/PreferencesFile.h"
#include "data/preferences/SettingsTable.h"
#include "data/preferences/ValueText.h"
#include "platform/services/Clock.h"
#include "platform/services/Host.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace Preferences {

using namespace Types;

namespace {
const QDate NoDate;
}  // namespace

// The list is expanded twice: here it defines the variables, and in allSettings it takes their
// addresses, so one list entry yields both a variable and its table row.
#define CW_SETTING(type, name, key, value) Types::type name = Types::type(value);
#define CW_SETTING_RULE(type, name, key, value, rule) Types::type name = Types::type(value);
// Defines no variable, because this row's value lives in the application's state, where variableOf
// finds it.
#define CW_APP_SETTING(key)
#include "data/preferences/table/Settings.inc"
#undef CW_SETTING
#undef CW_SETTING_RULE
#undef CW_APP_SETTING

// This variable and the next stand outside the list, so loading and saving pass them by and
// ResetAllToDefaults has to reset them by name.
QStringList ConnectReverseAmounts;
bool OnlyDownloadedTransactions = false;

// Built on the first call and constant from then on, so findSetting can keep pointers to its rows.
// Rows point to the variables and thus show their current values.
const std::vector<Setting>& allSettings() {
  static const std::vector<Setting> table = {
#define CW_SETTING(type, name, key, value) \
  {QStringLiteral(key), &name, Value(type(value)), Rule::Plain},
#define CW_SETTING_RULE(type, name, key, value, rule) \
  {QStringLiteral(key), &name, Value(type(value)), Rule::rule},
#define CW_APP_SETTING(key) \
  {QStringLiteral(key), static_cast<Text*>(nullptr), Value(Text()), Rule::AppLastFile},
#include "data/preferences/table/Settings.inc"
#undef CW_SETTING
#undef CW_SETTING_RULE
#undef CW_APP_SETTING
  };
  return table;
}

// Two table keys that differ only in letter case would share one entry here, the later row
// replacing the earlier.
const Setting* findSetting(const QString& key) {
  static const QHash<QString, const Setting*> byKey = [] {
    QHash<QString, const Setting*> map;
    for (const Setting& s : allSettings()) map.insert(s.key.toCaseFolded(), &s);
    return map;
  }();
  return byKey.value(key.toCaseFolded(), nullptr);
}

// Reading and assigning must go through this function instead of setting.variable: an AppLastFile
// row carries a null Text pointer, which the visitors would dereference.
Variable variableOf(const Setting& setting) {
  if (setting.rule == Rule::AppLastFile) return &Platform::host().State().LastFile;
  return setting.variable;
}

std::optional<QString> settingText(const Setting& setting) {
  using namespace ValueText;
  struct Writer {
    std::optional<QString> operator()(Boolean* v) const { return booleanText(*v); }
    std::optional<QString> operator()(Integer* v) const { return integerText(*v); }
    std::optional<QString> operator()(Double* v) const { return doubleText(*v); }
    std::optional<QString> operator()(Color* v) const { return colorText(*v); }
    std::optional<QString> operator()(Date* v) const {
      if (!v->isValid()) return std::nullopt;
      return dateText(*v);
    }
    std::optional<QString> operator()(Text* v) const { return *v; }
  };
  return std::visit(Writer{}, variableOf(setting));
}

namespace {

// The variable is written only on success. T is deduced from both arguments, so a reader of
// another type than the variable's does not compile.
template <typename T>
bool take(T* variable, const std::optional<T>& read) {
  if (!read) return false;
  *variable = *read;
  return true;
}

}  // namespace

bool assignSettingText(const Setting& setting, const QString& text) {
  using namespace ValueText;
  struct Reader {
    QStringView text;
    bool operator()(Boolean* v) const { return take(v, booleanValue(text)); }
    bool operator()(Integer* v) const { return take(v, integerValue(text)); }
    bool operator()(Double* v) const { return take(v, numberValue(text)); }
    bool operator()(Color* v) const { return take(v, colorValue(text)); }
    bool operator()(Date* v) const { return take(v, dateValue(text)); }
    bool operator()(Text* v) const {
      *v = text.toString();
      return true;
    }
  };
  return std::visit(Reader{text}, variableOf(setting));
}

// std::get throws unless the default holds the variable's own type; the list macros build both
// from one type name. On an AppLastFile row this would empty the application's LastFile.
void assignDefault(const Setting& setting) {
  std::visit(
      [&setting](auto* variable) {
        using T = std::remove_pointer_t<decltype(variable)>;
        *variable = std::get<T>(setting.defaultValue);
      },
      variableOf(setting));
}

namespace {

// The nine stored positions of the register's fields; ClearedBalanceColumnIndex4 is no column.
const char* const kColumnOrderKeys[] = {
    "DateColumnIndex4",   "NumberColumnIndex4",   "PayeeColumnIndex4",
    "AmountColumnIndex4", "CategoryColumnIndex4", "TagColumnIndex4",
    "MemoColumnIndex4",   "BalanceColumnIndex4",  "ClearedColumnIndex4"};

}  // namespace

void LoadOptions() {
  PreferencesFile file;
  const QString path = PreferencesFilePath();
  // A missing or unreadable file reads as empty values: every setting keeps what it holds.
  if (!path.isEmpty()) file.read(path);
  for (const Setting& s : allSettings()) {
    const QString text = file.value(s.key);
    // An empty value counts as missing, so a line such as "Key=" does not clear a Text setting.
    if (text.isEmpty()) {
      if (s.rule == Rule::TodayWhenMissing)
        *std::get<Text*>(s.variable) = ValueText::dateText(Platform::Clock::today());
      continue;
    }
    // A text that does not parse, such as "maybe" for a Boolean, leaves the setting's value in
    // place, and the loop goes on.
    assignSettingText(s, text);
  }
  // An edited file may name two fields on one column or one beyond the register; the lists
  // then get the standard order instead.
  if (!RegisterColumnOrderIsValid())
    for (const char* key : kColumnOrderKeys) assignDefault(*findSetting(QString::fromLatin1(key)));
}

void SaveOptions() {
  const QString path = PreferencesFilePath();
  if (path.isEmpty()) return;
  // The existing file is read first and then changed key by key, so lines whose keys are not in
  // the table survive the rewrite.
  PreferencesFile file;
  // Rewriting a file that could not be read would lose its lines.
  if (file.read(path) == PreferencesFile::ReadResult::Failed) return;
  Platform::Host& host = Platform::host();
  const QString& lastFile = host.State().LastFile;
  for (const Setting& s : allSettings()) {
    switch (s.rule) {
      case Rule::AppLastFile: {
        // With no database open, or with the demo open, the line already in the file stays as it
        // is.
        const Platform::SQLiteDatabase* db = host.MainDatabaseHandle();
        if (db && !Data::IsDemoFile(db)) file.set(s.key, lastFile);
        break;
      }
      case Rule::CloudUser: {
        // A user is written and LastFile25 emptied; no user but a LastFile empties the user's
        // line; with neither, this rule changes nothing.
        const QString& user = *std::get<Text*>(s.variable);
        if (!user.isEmpty()) {
          file.set(s.key, user);
          file.set(QStringLiteral("LastFile25"), QString());
        } else if (!lastFile.isEmpty()) {
          file.set(s.key, QString());
        }
        break;
      }
      case Rule::Plain:
      case Rule::TodayWhenMissing:
        if (const auto text = settingText(s)) file.set(s.key, *text);
        break;
    }
  }
  file.write(path);
}

// The empty test must come before the assignment, because a Text would accept an empty string and
// lose its value.
bool LoadSetting(const QString& key) {
  const Setting* s = findSetting(key);
  if (!s) return false;
  const QString text = LoadPref(s->key);
  return !text.isEmpty() && assignSettingText(*s, text);
}

void ResetAllToDefaults() {
  for (const Setting& s : allSettings())
    if (s.rule != Rule::AppLastFile) assignDefault(s);
  ConnectReverseAmounts.clear();
  OnlyDownloadedTransactions = false;
}

// The prefix match is case-sensitive, and the type test leaves StandardCheck settings that are not
// Integers as they are.
void SetFactoryCheckLayout() {
  for (const Setting& s : allSettings())
    if (s.key.startsWith(QLatin1String("StandardCheck")) &&
        std::holds_alternative<Integer*>(s.variable))
      assignDefault(s);
}

}  // namespace Preferences
