// A preferences file in memory: its lines as (key, value) pairs in file order, read and written
// whole. The single-key operations and the load and save of all settings share it.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace Preferences {

class PreferencesFile {
 public:
  enum class ReadResult { Read, Missing, Failed };

  // Reads the file at path. Missing leaves an empty document; Failed (unreadable, a folder)
  // leaves it empty too, and a caller that rewrites the file must then leave it alone.
  ReadResult read(const QString& path);
  // Parses file contents: LF, CR LF and CR end lines; the key is the text before the first
  // "=", the value the rest of the line; nothing is trimmed.
  void parse(const QString& contents);
  void parseBytes(const QByteArray& contents);

  // The value of the first line whose key equals key, case-blind; empty when none.
  QString value(const QString& key) const;
  // Replaces the first matching line's value, keeping its key's letters, or appends a line.
  // CR and LF become blanks, so a value can never start a line of its own.
  void set(const QString& key, const QString& value);

  // The file's bytes: each line the program did not set exactly as it was read (its end of
  // line, a line without "=", bytes that are not UTF-8), each line it set as key "=" value
  // with the line's own end, each new line with a line feed.
  QByteArray contents() const;
  // Writes the whole file atomically (a failed write leaves the old file as it was).
  bool write(const QString& path) const;

  qsizetype lineCount() const { return mLines.size(); }

 private:
  struct Line {
    QString key;
    QString value;
    QByteArray raw;     // as read, without its end of line; empty for a line set since
    QByteArray ending;  // "\n", "\r\n", "\r", or nothing for a last line without one
    bool set = false;
  };
  qsizetype find(const QString& key) const;

  QList<Line> mLines;
  QByteArray mByteOrderMark;
  QHash<QString, qsizetype> mFirstIndex;  // case-folded key -> first line with it
};

// The edition's application-data folder, created when missing; empty when there is none.
QString ApplicationDataFolder();
// Full paths of the two files; empty when there is no application-data folder.
QString PreferencesFilePath();
QString AdvancedPreferencesFilePath();

// The value of a key in the file at path, LoadPref's way: empty on any failure.
QString LoadValue(const QString& path, const QString& key);

}  // namespace Preferences
