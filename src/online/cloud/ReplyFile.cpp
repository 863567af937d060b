/*
 * Parses one JSON object by hand from a buffered file, so that long Base64 texts go to disk in
 * blocks and the rest is kept as small values. ReadReplyFile reads the brackets, keys and commas
 * and hands the values to helpers, which share one Input and so one position in the file; a string
 * reader starts just after the opening quote. Bad syntax is thrown as Malformed and ends as
 * isObject false, while trouble with files or Base64 goes into the reply's error and ends the
 * reading early.
 */
#include "online/cloud/ReplyFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryFile>
#include <memory>

namespace CWCloud {

namespace {

constexpr qint64 kPiece = qint64(1) << 16;
// Base64 characters decoded at a time: a multiple of four.
constexpr qsizetype kBase64Block = 64 * 1024;
constexpr qsizetype kMaxKey = 256;
constexpr qsizetype kMaxScalar = 64;
constexpr int kMaxDepth = 64;

class Malformed {};

// Looks one byte ahead without taking it. The buffer holds one piece of up to 65536 bytes,
// replaced when used up; an empty read counts as the end, whether the file ended or the read
// failed.
class Input {
 public:
  explicit Input(QFile& file) : mFile(file) {}
  int peek() {
    if (mPos == mBuffer.size() && !fill()) return -1;
    // Without the cast a byte from 0x80 up could turn negative and pass for the end, -1.
    return uchar(mBuffer[mPos]);
  }
  int get() {
    const int c = peek();
    if (c >= 0) ++mPos;
    return c;
  }
  int next() {
    const int c = get();
    if (c < 0) throw Malformed();
    return c;
  }
  void skipSpace() {
    for (int c = peek(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = peek()) ++mPos;
  }
  void expect(char wanted) {
    skipSpace();
    if (next() != wanted) throw Malformed();
  }

 private:
  bool fill() {
    mBuffer = mFile.read(kPiece);
    mPos = 0;
    return !mBuffer.isEmpty();
  }
  QFile& mFile;
  QByteArray mBuffer;
  qsizetype mPos = 0;
};

int hexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw Malformed();
}

// One character of a string after its opening quote: the code unit, or -1 at the closing quote.
// Raw bytes come as they are (UTF-8 is put together by the caller).
int stringUnit(Input& in, bool* escaped) {
  const int c = in.next();
  *escaped = false;
  if (c == '"') return -1;
  if (c < 0x20) throw Malformed();
  if (c != '\\') return c;
  *escaped = true;
  switch (in.next()) {
    case '"': return '"';
    case '\\': return '\\';
    case '/': return '/';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'u': {
      int unit = 0;
      // Four digits, the high one first: 0041 runs 0, 0, 4, then 4 * 16 + 1 = 65, the letter A.
      for (int i = 0; i < 4; ++i) unit = unit * 16 + hexValue(in.next());
      return unit;
    }
    default:
      throw Malformed();
  }
}

// The rest of a string, its first `limit` characters kept.
QString readString(Input& in, qsizetype limit) {
  QString text;
  QByteArray raw;
  const auto flush = [&] {
    if (raw.isEmpty()) return;
    // Past the limit the text is dropped but still read to its closing quote, so the parse goes on
    // at the right byte; a limit of 0 just skips the string.
    if (text.size() < limit) text += QString::fromUtf8(raw);
    raw.clear();
  };
  for (;;) {
    bool escaped = false;
    const int unit = stringUnit(in, &escaped);
    if (unit < 0) break;
    if (!escaped) {
      raw.append(char(unit));
      if (raw.size() >= 4096) flush();
    } else {
      // The raw bytes gathered so far go in first, or the escaped character would land ahead of
      // them.
      flush();
      if (text.size() < limit) text += QChar(char16_t(unit));
    }
  }
  flush();
  if (text.size() > limit) text.truncate(limit);
  return text;
}

// The rest of a Base64 string decoded into out; blanks and line breaks, raw or escaped, are
// no part of it.
void decodeString(Input& in, QFile& out, qint64 maxDecoded, QString* error) {
  QByteArray block;
  qint64 written = 0;
  bool failed = false;
  const auto decode = [&](bool last) {
    if (failed || block.isEmpty()) return;
    // Four characters make three bytes, so a block is cut at a multiple of four: 65536 characters
    // give up to 49152 bytes. The last call takes whatever is left.
    const qsizetype take = last ? block.size() : block.size() - block.size() % 4;
    const auto result = QByteArray::fromBase64Encoding(block.left(take),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    block.remove(0, take);
    if (!result) {
      failed = true;
      *error = QStringLiteral("The reply's data is damaged.");
      return;
    }
    written += result.decoded.size();
    // Checked before the write, so the file does not grow past the limit.
    if (written > maxDecoded) {
      failed = true;
      *error = QStringLiteral("The reply's data is larger than the %1 MiB a data file may hold.")
                   .arg(maxDecoded >> 20);
      return;
    }
    if (out.write(result.decoded) != result.decoded.size()) {
      failed = true;
      *error = out.errorString();
    }
  };
  for (;;) {
    bool escaped = false;
    const int unit = stringUnit(in, &escaped);
    if (unit < 0) break;
    if (unit == '\r' || unit == '\n' || unit == ' ' || unit == '\t') continue;
    if (failed) continue;
    // A unit beyond ASCII becomes '!', which Base64 does not have, so decoding fails instead of
    // taking a cut-off byte for data.
    block.append(unit < 128 ? char(unit) : '!');
    if (block.size() >= kBase64Block) decode(false);
  }
  decode(true);
  if (!failed && !out.flush()) *error = out.errorString();
}

// A nested object or array after its opening bracket, read to its end and dropped.
void skipNested(Input& in, int depth) {
  // Bounds the recursion: the caller starts at 1, so 64 levels pass and the 65th is refused.
  if (depth > kMaxDepth) throw Malformed();
  for (;;) {
    const int c = in.next();
    if (c == '"') {
      readString(in, 0);
    } else if (c == '{' || c == '[') {
      skipNested(in, depth + 1);
    } else if (c == '}' || c == ']') {
      return;
    }
  }
}

QJsonValue readScalar(Input& in) {
  QByteArray token;
  for (int c = in.peek(); c >= 0 && c != ',' && c != '}' && c != ' ' && c != '\t' && c != '\n' &&
                          c != '\r';
       c = in.peek()) {
    if (token.size() == kMaxScalar) throw Malformed();
    token.append(char(in.get()));
  }
  QJsonParseError error;
  // The parser gets the token as a one-element array, 12 as [12]; an empty token gives [] and
  // fails the size check.
  const QJsonDocument document = QJsonDocument::fromJson("[" + token + "]", &error);
  if (error.error != QJsonParseError::NoError || document.array().size() != 1) throw Malformed();
  return document.array().at(0);
}

}  // namespace

ReplyFile ReadReplyFile(const QString& path, const QStringList& base64Members,
                        const QString& folder, qint64 maxDecoded) {
  ReplyFile reply;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    reply.error = file.errorString();
    return reply;
  }
  reply.start = QString::fromUtf8(file.read(1024));
  file.seek(0);
  Input in(file);
  try {
    in.expect('{');
    in.skipSpace();
    if (in.peek() == '}') {
      in.get();
    } else {
      for (;;) {
        in.expect('"');
        const QString key = readString(in, kMaxKey);
        in.expect(':');
        in.skipSpace();
        const int c = in.peek();
        // Only the first text under a named key is decoded; a repeat, or a value that is no
        // string, is kept in members like the others.
        if (c == '"' && base64Members.contains(key) && !reply.decoded.contains(key)) {
          in.get();
          QTemporaryFile out(folder + QStringLiteral("/data-XXXXXX"));
          // The file has to outlast this object, since the caller gets its path; removing it is
          // left to the caller.
          out.setAutoRemove(false);
          if (!out.open()) {
            reply.error = out.errorString();
            return reply;
          }
          reply.decoded.insert(key, out.fileName());
          decodeString(in, out, maxDecoded, &reply.error);
          if (!reply.error.isEmpty()) return reply;
        } else if (c == '"') {
          in.get();
          reply.members.insert(key, readString(in, kMaxReplyText));
        } else if (c == '{' || c == '[') {
          in.get();
          skipNested(in, 1);
          reply.members.insert(key, QJsonValue());
        } else {
          reply.members.insert(key, readScalar(in));
        }
        in.skipSpace();
        const int after = in.next();
        if (after == '}') break;
        if (after != ',') throw Malformed();
      }
    }
    in.skipSpace();
    if (in.peek() >= 0) throw Malformed();
    reply.isObject = true;
  } catch (const Malformed&) {
    // Files decoded before the error stay on disk and listed in decoded.
    reply.isObject = false;
    reply.members = {};
  }
  return reply;
}

}  // namespace CWCloud
