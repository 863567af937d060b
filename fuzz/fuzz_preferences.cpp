// Fuzz target: the preferences file reader and writer. Any bytes parse; setting a key and
// writing gives a file that reads back with that value, and lines not set come out unchanged.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "data/preferences/PreferencesFile.h"

// The reader needs no application-data folder; only the single-key helpers ask for it.
namespace Data {
QString GetAppDataFolder() { return {}; }
}  // namespace Data

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  Preferences::PreferencesFile file;
  file.parseBytes(bytes);
  // Untouched, the file writes back exactly as read.
  if (file.contents() != bytes) std::abort();
  const QString key = QStringLiteral("TextSize");
  (void)file.value(key);
  file.set(key, QString::fromUtf8(bytes.left(40)));
  const QByteArray written = file.contents();
  Preferences::PreferencesFile again;
  again.parseBytes(written);
  QString expected = QString::fromUtf8(bytes.left(40));
  expected.replace(u'\r', u' ').replace(u'\n', u' ');
  if (again.value(key) != expected) std::abort();
  return 0;
}
