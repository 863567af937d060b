// A reply of the cloud service read from the file it was received into, a piece at a time: one
// JSON object whose named Base64 members are decoded into files of their own as they are read,
// so no reply is ever held whole in memory, and whose other members are kept with their texts
// cut to a length a message or a number needs.
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace CWCloud {

struct ReplyFile {
  // The file held one JSON object (then `members` and `decoded` are what it said).
  bool isObject = false;
  // Every member but the decoded ones; nested objects and arrays are null.
  QJsonObject members;
  // Per decoded member present, the path of its bytes.
  QHash<QString, QString> decoded;
  // A decoded member passed the limit, was no Base64 or could not be written.
  QString error;
  // The file's beginning as text, for a reply that is no object.
  QString start;
};

// The longest text of a member kept (longer ones are cut), in characters.
inline constexpr qsizetype kMaxReplyText = 64 * 1024;

// Reads the reply at path; each member named in base64Members is decoded into a new file of
// folder, refused past maxDecoded bytes.
ReplyFile ReadReplyFile(const QString& path, const QStringList& base64Members,
                        const QString& folder, qint64 maxDecoded);

}  // namespace CWCloud
