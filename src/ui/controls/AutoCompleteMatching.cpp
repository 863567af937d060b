// Matching of typed text against an auto-complete field's items.
#include "ui/controls/AutoCompleteMatching.h"

#include <QStringMatcher>
#include <QStringView>
#include <algorithm>

namespace AutoCompleteMatching {

QString WrapSpecialChars(const QString& text) {
  static const QString special = QStringLiteral("\\^$.|?*+()[]{}");
  QString wrapped;
  wrapped.reserve(text.size() * 2);
  for (const QChar c : text) {
    if (special.contains(c)) wrapped += u'\\';
    wrapped += c;
  }
  return wrapped;
}

QStringList SearchFor(const QString& typed, const QStringList& items, qint64 searchStartPosition) {
  // A literal key, letter case aside, needs no expression: an anchored expression compiled and
  // run per item cost several times what comparing its first letters does, at every key.
  const QString key = typed.trimmed();
  QStringList found;
  if (searchStartPosition == 0) {
    // At the start of the item or of any line in it.
    for (const QString& item : items) {
      bool hit = item.startsWith(key, Qt::CaseInsensitive);
      for (qsizetype at = hit ? -1 : item.indexOf(u'\n'); at >= 0 && !hit;
           at = item.indexOf(u'\n', at + 1))
        hit = QStringView(item).sliced(at + 1).startsWith(key, Qt::CaseInsensitive);
      if (hit) found << item;
    }
    return found;
  }
  const QStringMatcher matcher(key, Qt::CaseInsensitive);
  for (const QString& item : items)
    if (matcher.indexIn(item) >= 0) found << item;
  if (searchStartPosition == 1 && found.size() >= 3)
    std::stable_partition(found.begin(), found.end(), [&](const QString& item) {
      return item.startsWith(key, Qt::CaseInsensitive);
    });
  return found;
}

}  // namespace AutoCompleteMatching
