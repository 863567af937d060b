// The preferences file format and the single-key operations on "Coinwick Prefs" and
// "Advanced Prefs". Every failure is silent: a caller cannot tell it from a missing value.
#include "data/preferences/PreferencesFile.h"

#include "data/DataFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "data/preferences/Preferences.h"
#include "platform/services/Folders.h"

namespace Preferences {

namespace {

QString sanitized(QString text) {
  text.replace(u'\r', u' ');
  text.replace(u'\n', u' ');
  return text;
}

}  // namespace

PreferencesFile::ReadResult PreferencesFile::read(const QString& path) {
  mLines.clear();
  mFirstIndex.clear();
  const QFileInfo info(path);
  if (!info.exists()) return ReadResult::Missing;
  QFile file(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return ReadResult::Failed;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return ReadResult::Failed;
  parse(QString::fromUtf8(bytes));
  return ReadResult::Read;
}

void PreferencesFile::parse(const QString& contents) {
  mLines.clear();
  mFirstIndex.clear();
  QStringView text(contents);
  if (text.startsWith(QChar(0xFEFF))) text = text.mid(1);  // a hand editor's byte-order mark
  auto addLine = [this](QStringView line) {
    const qsizetype sign = line.indexOf(u'=');
    Line entry;
    if (sign < 0) {
      entry.key = line.toString();
    } else {
      entry.key = line.left(sign).toString();
      // The rest of the line: a path may contain "=".
      entry.value = line.mid(sign + 1).toString();
    }
    mLines.append(entry);
  };
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\n' && c != u'\r') continue;
    addLine(text.mid(start, i - start));
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) addLine(text.mid(start));
  // From the bottom up, so that the first line of a key is the one kept.
  for (qsizetype i = mLines.size() - 1; i >= 0; --i)
    mFirstIndex.insert(mLines[i].key.toCaseFolded(), i);
}

qsizetype PreferencesFile::find(const QString& key) const {
  return mFirstIndex.value(key.toCaseFolded(), -1);
}

QString PreferencesFile::value(const QString& key) const {
  const qsizetype i = find(key);
  return i < 0 ? QString() : mLines[i].value;
}

void PreferencesFile::set(const QString& key, const QString& value) {
  const qsizetype i = find(key);
  if (i >= 0) {
    mLines[i].value = sanitized(value);
    return;
  }
  const QString cleanKey = sanitized(key);
  mFirstIndex.insert(cleanKey.toCaseFolded(), mLines.size());
  mLines.append({cleanKey, sanitized(value)});
}

QByteArray PreferencesFile::contents() const {
  QString text;
  for (const Line& line : mLines) {
    text += line.key;
    text += u'=';
    text += line.value;
    text += u'\n';
  }
  return text.toUtf8();
}

bool PreferencesFile::write(const QString& path) const {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = contents();
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

namespace {

QString fileInAppData(const char* name) {
  const QString folder = ApplicationDataFolder();
  return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromUtf8(name));
}

}  // namespace

QString ApplicationDataFolder() {
  const QString folder = Data::GetAppDataFolder();
  return QFileInfo(folder).isDir() ? folder : QString();
}

QString PreferencesFilePath() { return fileInAppData(kPreferencesFileName); }

QString AdvancedPreferencesFilePath() { return fileInAppData(kAdvancedPreferencesFileName); }

QString LoadValue(const QString& path, const QString& key) {
  if (path.isEmpty()) return {};
  PreferencesFile file;
  if (file.read(path) != PreferencesFile::ReadResult::Read) return {};
  return file.value(key);
}

QString LoadPref(const QString& key) { return LoadValue(PreferencesFilePath(), key); }

void SavePref(const QString& key, const QString& value) {
  const QString path = PreferencesFilePath();
  if (path.isEmpty()) return;
  PreferencesFile file;
  if (file.read(path) == PreferencesFile::ReadResult::Failed) return;
  file.set(key, value);
  file.write(path);
}

QString LoadAdvancedPref(const QString& key) {
  return LoadValue(AdvancedPreferencesFilePath(), key);
}

}  // namespace Preferences
