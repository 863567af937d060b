// The check-number presets as the settings row stores them: one preset per line, every preset
// followed by a line end. Headless, so the text rules are tested without a window.
#pragma once

#include <QString>
#include <QStringList>

namespace NumberItemsList {

// The line end the program writes.
inline constexpr char16_t kLineEnd = u'\n';

// Every CR, LF or CR LF turned into the program's line end.
QString normalizeLineEnds(const QString& stored);
// The pieces between line ends, the one after the last line end included; none for an empty
// text.
QStringList pieces(const QString& stored);
// The presets to show, in the platform's ascending text order. A last preset written
// without its line end still counts.
QStringList presetsToShow(const QString& stored);
// Whether the entry equals a stored preset, blanks at both ends and letter case ignored.
bool containsPreset(const QString& stored, const QString& entry);
// The stored text with the entry appended as a new line; a last line without its line end
// gets one first, so no two presets join.
QString withPresetAdded(const QString& stored, const QString& entry);
// The stored text, its line ends normalized, without the first line equal to the preset.
QString withPresetRemoved(const QString& stored, const QString& preset);

}  // namespace NumberItemsList
