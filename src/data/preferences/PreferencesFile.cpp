// The preferences file format and the single-key operations on "Coinwick Prefs" and
// "Advanced Prefs". Every failure is silent: a caller cannot tell it from a missing value.
#include "data/preferences/PreferencesFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "data/DataFiles.h"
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
  mByteOrderMark.clear();
  const QFileInfo info(path);
  if (!info.exists()) return ReadResult::Missing;
  QFile file(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return ReadResult::Failed;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return ReadResult::Failed;
  parseBytes(bytes);
  return ReadResult::Read;
}

void PreferencesFile::parse(const QString& contents) { parseBytes(contents.toUtf8()); }

void PreferencesFile::parseBytes(const QByteArray& contents) {
  mLines.clear();
  mFirstIndex.clear();
  mByteOrderMark.clear();
  QByteArrayView text(contents);
  // A hand editor's byte-order mark is kept but is no part of the first key.
  if (text.startsWith("\xEF\xBB\xBF")) {
    mByteOrderMark = QByteArray("\xEF\xBB\xBF");
    text = text.sliced(3);
  }
  auto addLine = [this](QByteArrayView raw, QByteArrayView ending) {
    Line entry;
    entry.raw = raw.toByteArray();
    entry.ending = ending.toByteArray();
    const QString line = QString::fromUtf8(raw);
    const qsizetype sign = line.indexOf(u'=');
    if (sign < 0) {
      entry.key = line;
    } else {
      entry.key = line.left(sign);
      // The rest of the line: a path may contain "=".
      entry.value = line.mid(sign + 1);
    }
    mLines.append(entry);
  };
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\n' && c != '\r') continue;
    const qsizetype end = i;
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    addLine(text.sliced(start, end - start), text.sliced(end, i + 1 - end));
    start = i + 1;
  }
  if (start < text.size()) addLine(text.sliced(start), {});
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
    const QString clean = sanitized(value);
    // The same value leaves the line as it was read.
    if (mLines[i].value == clean && !mLines[i].raw.isEmpty() && mLines[i].raw.indexOf('=') >= 0 &&
        QString::fromUtf8(mLines[i].raw).toUtf8() == mLines[i].raw)
      return;
    mLines[i].value = clean;
    mLines[i].set = true;
    return;
  }
  const QString cleanKey = sanitized(key);
  mFirstIndex.insert(cleanKey.toCaseFolded(), mLines.size());
  Line line;
  line.key = cleanKey;
  line.value = sanitized(value);
  line.ending = QByteArray("\n");
  line.set = true;
  mLines.append(line);
}

QByteArray PreferencesFile::contents() const {
  QByteArray out = mByteOrderMark;
  for (qsizetype i = 0; i < mLines.size(); ++i) {
    const Line& line = mLines[i];
    if (line.set)
      out += (line.key + u'=' + line.value).toUtf8();
    else
      out += line.raw;
    // A last line read without an end gets one when lines follow it.
    out += line.ending.isEmpty() && i + 1 < mLines.size() ? QByteArray("\n") : line.ending;
  }
  return out;
}

bool PreferencesFile::write(const QString& path) const {
  QSaveFile file(path);
  // Unbuffered, so a failed write shows at the write: a write failing only when the buffer is
  // flushed at commit would still put the cut-short file in place of the old one.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  // The new file is private before anything is in it, whatever the old one allowed.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
