// Looking up a catalogue text in a language, with the English default behind every key.
#include "core/strings/Strings.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QTranslator>
#include <memory>

namespace Strings {

namespace {

QMutex gMutex;

// Translators for languages other than the current one, loaded on first use and kept for the
// run. Report threads ask too, so loading and translating happen under the lock.
QString translateIn(const QString& language, const char* context, const char* english,
                    const char* key) {
  static QHash<QString, std::shared_ptr<QTranslator>> cache;
  QMutexLocker lock(&gMutex);
  auto it = cache.find(language);
  if (it == cache.end()) {
    auto t = std::make_shared<QTranslator>();
    if (!t->load(QStringLiteral(":/translations/coinwick_%1.qm").arg(language))) t.reset();
    it = cache.insert(language, t);
  }
  return *it ? (*it)->translate(context, english, key) : QString();
}

}  // namespace

QString lookupIn(const char* context, const char* key, const char* english,
                 const QString& language) {
  if (language.isEmpty()) return QCoreApplication::translate(context, english, key);
  if (language.startsWith(QLatin1String("en"), Qt::CaseInsensitive))
    return QString::fromUtf8(english);
  const QString translated = translateIn(language, context, english, key);
  return translated.isEmpty() ? QString::fromUtf8(english) : translated;
}

QString lookup(const char* english, const QString& language) {
  return lookupIn("Strings", nullptr, english, language);
}

#define CW_STRING(key, text) \
  QString key(const QString& language) { return lookupIn("Strings", #key, text, language); }
#include "core/strings/table/AllStrings.inc"
#undef CW_STRING

const std::vector<Entry>& allEntries() {
  static const std::vector<Entry> entries = {
#define CW_STRING(key, text) {#key, text},
#include "core/strings/table/AllStrings.inc"
#undef CW_STRING
  };
  return entries;
}

}  // namespace Strings
