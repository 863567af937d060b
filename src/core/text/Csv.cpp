// Quoting spreadsheet cells and making formula-like cells inert.
#include "core/text/Csv.h"

#include <QRegularExpression>

namespace Text {

QString csvQuote(const QString& cell) {
  QString out;
  out.reserve(cell.size() + 2);
  out += u'"';
  for (QChar c : cell) {
    if (c == u'"') out += u'"';
    out += c;
  }
  out += u'"';
  return out;
}

bool csvLooksLikeFormula(const QString& cell) {
  if (cell.isEmpty()) return false;
  const QChar first = cell.front();
  if (first != u'=' && first != u'+' && first != u'-' && first != u'@' && first != u'\t' &&
      first != u'\r')
    return false;
  // A signed amount, with grouping, decimals and an optional currency word after a blank, is a
  // value to the spreadsheet, not a formula; keep it as it is so it stays a number.
  static const QRegularExpression number(
      QStringLiteral("^[-+]\\s?[0-9][0-9.,'\\x{00A0}\\x{202F}]*(\\s[\\p{L}\\p{Sc}.]+)?$"));
  return !number.match(cell).hasMatch();
}

QString csvInert(const QString& cell) {
  return csvLooksLikeFormula(cell) ? QStringLiteral("'") + cell : cell;
}

QString csvCell(const QString& cell, const CsvOptions& options) {
  const QString text = options.inertFormulas ? csvInert(cell) : cell;
  if (options.quoteAll) return csvQuote(text);
  for (QChar c : text)
    if (c == options.separator || c == u'"' || c == u'\n' || c == u'\r') return csvQuote(text);
  return text;
}

QString csvLine(const QStringList& cells, const CsvOptions& options) {
  QString out;
  for (qsizetype i = 0; i < cells.size(); ++i) {
    if (i > 0) out += options.separator;
    out += csvCell(cells.at(i), options);
  }
  out += u'\n';
  return out;
}

}  // namespace Text
