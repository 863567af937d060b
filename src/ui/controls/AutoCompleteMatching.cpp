// Matching of typed text against an auto-complete field's items.
#include "ui/controls/AutoCompleteMatching.h"

#include <QRegularExpression>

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

QStringList SearchFor(const QString& typed, const QStringList& items, qint64 searchStartPosition,
                      const std::function<void(const QString&)>& onError) {
  const QString key = typed.trimmed();
  const QString escaped = WrapSpecialChars(key);
  const QString pattern =
      searchStartPosition == 0 ? QStringLiteral("^(") + escaped + u')' : escaped;
  const QRegularExpression expression(
      pattern, QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);

  QStringList found;
  for (const QString& item : items) {
    if (!expression.isValid()) {
      if (onError)
        onError(QStringLiteral(
            "Autocompletion's RegEx search has failed. Please notify the developer."));
      continue;
    }
    if (expression.match(item).hasMatch()) found << item;
  }

  if (searchStartPosition == 1 && found.size() >= 3) {
    QStringList first;
    QStringList rest;
    for (const QString& item : found)
      (item.startsWith(key, Qt::CaseInsensitive) ? first : rest) << item;
    found = first + rest;
  }
  return found;
}

}  // namespace AutoCompleteMatching
