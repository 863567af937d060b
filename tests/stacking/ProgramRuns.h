// A run of the program as the window-manager tests end it and start it again: the settings a
// run leaves, as its preferences file carries them to the next start, and the program's end.
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

#include "data/preferences/Preferences.h"
#include "data/preferences/SettingsTable.h"

namespace ProgramRuns {

using SettingsLeft = QList<std::pair<const Preferences::Setting*, std::optional<QString>>>;

// Every setting's text as the run leaves it.
SettingsLeft settingsLeft();
// What a run left, put over the settings in force (a next start's, after its defaults).
void takeSettingsLeft(const SettingsLeft& left);
// The program's windows gone and its file closed, as when it ends (its files stay on disk).
void endProgram();

}  // namespace ProgramRuns
