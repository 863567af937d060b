// The settings as one table: key, variable, default and rule of every setting, in save order.
// Loading, saving, resetting and the tests all walk this table.
#pragma once

#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "data/preferences/Preferences.h"

namespace Preferences {

// The variable of a setting; the alternative says its type.
using Variable = std::variant<Types::Boolean*, Types::Integer*, Types::Double*, Types::Color*,
                              Types::Date*, Types::Text*>;
using Value = std::variant<Types::Boolean, Types::Integer, Types::Double, Types::Color, Types::Date,
                           Types::Text>;

enum class Rule {
  Plain,
  // The application's LastFile, written only while a data file other than the demo is open.
  AppLastFile,
  // Written by the cloud user rule, which may also empty LastFile25.
  CloudUser,
  // Becomes today's date (year-month-day) when the file holds no value.
  TodayWhenMissing,
};

struct Setting {
  QString key;
  Variable variable;
  Value defaultValue;
  Rule rule = Rule::Plain;
};

const std::vector<Setting>& allSettings();
// The setting stored under key (case-blind), or nullptr.
const Setting* findSetting(const QString& key);

// The variable that holds a setting now (AppLastFile: the application's LastFile).
Variable variableOf(const Setting& setting);
// The current value as the file writes it; nullopt for a Date that holds no date.
std::optional<QString> settingText(const Setting& setting);
// Assigns the value a non-empty text names; false, and the setting unchanged, when the text
// does not read as the setting's type.
bool assignSettingText(const Setting& setting, const QString& text);
void assignDefault(const Setting& setting);

}  // namespace Preferences
