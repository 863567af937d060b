// A register's search: which cells of a row a typed search finds, amounts with or without the
// thousands separator.
#include <QString>
#include <QStringList>

#include "ui/register/RegisterRows.h"

namespace Register {

namespace {

// QString::contains without regard to case, the same answers, faster on the short texts of a
// register: only places where the first character can match are compared in full (any
// character beyond ASCII is such a place, since case folding may map it onto an ASCII one).
bool containsCaseBlind(const QString& text, const QString& needle) {
  const qsizetype n = needle.size();
  if (n == 0) return true;
  const qsizetype last = text.size() - n;
  if (last < 0) return false;
  const char16_t first = needle.front().unicode();
  if (first >= 0x80) return text.contains(needle, Qt::CaseInsensitive);
  const char16_t lower = QChar::toLower(first), upper = QChar::toUpper(first);
  const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
  const QStringView wanted(needle);
  for (qsizetype i = 0; i <= last; ++i) {
    const char16_t c = data[i];
    if ((c == lower || c == upper || c >= 0x80) &&
        QStringView(data + i, n).compare(wanted, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

}  // namespace

RowSearch::RowSearch(const QString& search, int withdrawalColumn, int depositColumn,
                     const QString& thousandsSeparator)
    : mSearch(search.trimmed()),
      mSeparator(thousandsSeparator),
      mWithdrawal(withdrawalColumn),
      mDeposit(depositColumn) {
  mBareSearch = mSearch;
  if (!mSeparator.isEmpty()) mBareSearch.remove(mSeparator);
  mBareSearch = mBareSearch.trimmed();
}

bool RowSearch::cellMatches(int column, const QString& text) const {
  if (mSearch.isEmpty()) return true;
  // A trimmed search starts and ends with a non-space, so it is found in a cell's text exactly
  // when it is found in the trimmed text: no trimmed copy is needed.
  if (column == mWithdrawal || column == mDeposit) {
    if (!mSeparator.isEmpty() && text.contains(mSeparator)) {
      QString t = text.trimmed();
      t.remove(mSeparator);
      return t.contains(mBareSearch, Qt::CaseInsensitive);
    }
    return containsCaseBlind(text, mBareSearch);
  }
  return containsCaseBlind(text, mSearch);
}

bool RowMatchesSearch(const QStringList& cells, const QString& given, int withdrawalColumn,
                      int depositColumn, const QString& sep) {
  const RowSearch search(given, withdrawalColumn, depositColumn, sep);
  if (search.empty()) return true;
  for (int c = 0; c < cells.size(); ++c)
    if (search.cellMatches(c, cells[c])) return true;
  return false;
}

}  // namespace Register
