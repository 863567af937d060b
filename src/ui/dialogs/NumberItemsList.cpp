// The text rules of the stored check-number presets.
#include "ui/dialogs/NumberItemsList.h"

#include <algorithm>

#include "core/text/CaseBlind.h"

namespace NumberItemsList {

QString normalizeLineEnds(const QString& stored) {
  QString text = stored;
  // The pairs go first; otherwise the CR and the LF of one pair would each become a line end and
  // leave an empty line between presets.
  text.replace(QLatin1String("\r\n"), QString(QChar(kLineEnd)));
  text.replace(u'\r', kLineEnd);
  return text;
}

QStringList pieces(const QString& stored) {
  // Splitting an empty text would give one empty piece, not none.
  if (stored.isEmpty()) return {};
  return normalizeLineEnds(stored).split(kLineEnd);
}

QStringList presetsToShow(const QString& stored) {
  QStringList shown = pieces(stored);
  // "ATM\nEFT\n" splits into ATM, EFT and an empty piece, which is dropped here. This must precede
  // the sort, which could move it from the end.
  if (!shown.isEmpty() && shown.last().isEmpty()) shown.removeLast();
  Text::sortTexts(shown);
  return shown;
}

bool containsPreset(const QString& stored, const QString& entry) {
  const QString wanted = entry.trimmed().toUpper();
  const QStringList all = pieces(stored);
  return std::any_of(all.begin(), all.end(),
                     [&](const QString& piece) { return piece.trimmed().toUpper() == wanted; });
}

QString withPresetAdded(const QString& stored, const QString& entry) {
  QString text = stored;
  if (!text.isEmpty() && !text.endsWith(u'\n') && !text.endsWith(u'\r')) text += kLineEnd;
  return text + entry + QChar(kLineEnd);
}

QString withPresetRemoved(const QString& stored, const QString& preset) {
  QStringList lines = pieces(stored);
  // An exact match, letter case included, unlike containsPreset.
  const qsizetype index = lines.indexOf(preset);
  if (index < 0) return normalizeLineEnds(stored);
  // In "ATM\nEFT\n" EFT is piece 1 of 3, so joining ATM and the empty piece keeps the line end. In
  // "ATM\nEFT" it is the last, and the line end must be added.
  const bool unterminatedLast = index == lines.size() - 1;
  lines.removeAt(index);
  if (unterminatedLast) {
    // The earlier lines keep their line ends.
    return lines.isEmpty() ? QString() : lines.join(kLineEnd) + QChar(kLineEnd);
  }
  return lines.join(kLineEnd);
}

}  // namespace NumberItemsList
