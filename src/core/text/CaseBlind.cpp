// Case-blind comparison, search and replacement, and the locale's text order.
#include "core/text/CaseBlind.h"

#include <QCollator>
#include <algorithm>

namespace Text {

bool equals(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

int compare(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive); }

bool contains(QStringView text, QStringView part) {
  return text.contains(part, Qt::CaseInsensitive);
}

bool startsWith(QStringView text, QStringView part) {
  return text.startsWith(part, Qt::CaseInsensitive);
}

bool endsWith(QStringView text, QStringView part) {
  return text.endsWith(part, Qt::CaseInsensitive);
}

qsizetype indexOf(QStringView text, QStringView part, qsizetype from) {
  return text.indexOf(part, from, Qt::CaseInsensitive);
}

QString replaceAll(const QString& text, const QString& what, const QString& with) {
  QString out = text;
  return out.replace(what, with, Qt::CaseInsensitive);
}

qsizetype indexIn(const QStringList& list, QStringView text) {
  for (qsizetype i = 0; i < list.size(); ++i)
    if (equals(list.at(i), text)) return i;
  return -1;
}

bool listContains(const QStringList& list, QStringView text) { return indexIn(list, text) >= 0; }

QString caseKey(const QString& text) { return text.toCaseFolded(); }

QString foldedName(const QString& name) {
  if (name.isEmpty()) return name.toCaseFolded();
  // ASCII folds to its small letters: a name of it needs no look-up in the case tables.
  QString out(name.size(), Qt::Uninitialized);
  char16_t* o = reinterpret_cast<char16_t*>(out.data());
  const char16_t* in = reinterpret_cast<const char16_t*>(name.constData());
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t c = in[i];
    if (c >= 0x80) return name.toCaseFolded();
    o[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
  }
  return out;
}

namespace {
// QCollator is not safe to share between threads; each thread keeps its own, renewed when the
// default locale changes.
QCollator& threadCollator() {
  thread_local QLocale locale;
  thread_local QCollator collator(locale);
  if (QLocale() != locale) {
    locale = QLocale();
    collator = QCollator(locale);
  }
  return collator;
}
}  // namespace

bool platformLess(const QString& a, const QString& b) { return threadCollator().compare(a, b) < 0; }

void sortTexts(QStringList& list) {
  QCollator& c = threadCollator();
  std::stable_sort(list.begin(), list.end(),
                   [&c](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
}

}  // namespace Text
