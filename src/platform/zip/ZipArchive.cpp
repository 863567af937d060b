// Reading a zip archive's central directory, checking every entry, then inflating each file
// into place.
#include "platform/zip/ZipArchive.h"

#include <zlib.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

namespace Platform::Zip {

namespace {

// Signatures are stored low byte first: the file bytes 50 4B 05 06 come out of u32 as 0x06054b50.
constexpr quint32 kEndOfCentralDirectory = 0x06054b50;
constexpr quint32 kCentralHeader = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kUnixHost = 3;
constexpr quint32 kTypeMask = 0170000;
constexpr quint32 kTypeLink = 0120000;
constexpr quint32 kTypeDirectory = 0040000;

// Built byte by byte, so neither the host's byte order nor the alignment of p matters. The caller
// must have checked that two bytes, or four for u32, lie at p.
quint16 u16(const uchar* p) { return quint16(p[0] | (p[1] << 8)); }
quint32 u32(const uchar* p) {
  return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// What the central directory says of one entry. Sizes and offset are 32-bit in the archive but
// held in 64 bits, so that adding them up cannot wrap.
struct Entry {
  QString name;
  quint16 flags = 0;
  quint16 method = 0;
  quint32 crc = 0;
  quint64 compressedSize = 0;
  quint64 size = 0;
  quint64 localOffset = 0;
  quint32 unixMode = 0;  // 0 when the archive was not made on a Unix system
  bool directory = false;
};

// The code is one of ExitCode; the reason ends up as the last line of the output.
struct Failure {
  int code;
  QString reason;
};

// Reads the central directory; a Failure when the archive is unusable or unsafe.
std::variant<std::vector<Entry>, Failure> readDirectory(QIODevice& file, quint64 maxTotalSize) {
  const qint64 fileSize = file.size();
  // The end record is 22 fixed bytes plus a comment of at most 65535, so it must start within the
  // last 65557 bytes.
  const qint64 tail = std::min<qint64>(fileSize, 22 + 0xFFFF);
  if (tail < 22) return Failure{kNotAnArchive, QStringLiteral("not a zip archive")};
  file.seek(fileSize - tail);
  const QByteArray end = file.read(tail);
  const auto* e = reinterpret_cast<const uchar*>(end.constData());
  qint64 at = -1;
  // Searched from the back, so the last signature in the file wins. Starting 22 bytes before the
  // end keeps the field reads at +10, +12 and +16 inside the buffer.
  for (qint64 i = end.size() - 22; i >= 0; --i) {
    if (u32(e + i) == kEndOfCentralDirectory) {
      at = i;
      break;
    }
  }
  if (at < 0) return Failure{kNotAnArchive, QStringLiteral("not a zip archive")};
  const quint16 count = u16(e + at + 10);
  const quint32 dirSize = u32(e + at + 12);
  const quint32 dirOffset = u32(e + at + 16);
  // All ones in a field means the real value is in a zip64 record, which is not read here.
  if (count == 0xFFFF || dirSize == 0xFFFFFFFF || dirOffset == 0xFFFFFFFF)
    return Failure{kUnsupported, QStringLiteral("zip64 archives are not supported")};
  // Added in 64 bits: in 32 bits, 0xFFFFFFF0 + 0x20 would wrap to 0x10 and pass.
  if (qint64(dirOffset) + dirSize > fileSize)
    return Failure{kNotAnArchive, QStringLiteral("the archive's directory is damaged")};

  file.seek(dirOffset);
  const QByteArray dir = file.read(dirSize);
  if (dir.size() != qint64(dirSize))
    return Failure{kCannotRead, QStringLiteral("the archive cannot be read")};
  const auto* d = reinterpret_cast<const uchar*>(dir.constData());
  std::vector<Entry> entries;
  qint64 pos = 0;
  for (int i = 0; i < count; ++i) {
    // The fixed part of a header is 46 bytes and must be there before a field is read. This also
    // stops a count that is larger than the directory holds.
    if (pos + 46 > dir.size() || u32(d + pos) != kCentralHeader)
      return Failure{kNotAnArchive, QStringLiteral("the archive's directory is damaged")};
    Entry entry;
    const quint16 madeBy = u16(d + pos + 4);
    entry.flags = u16(d + pos + 8);
    entry.method = u16(d + pos + 10);
    entry.crc = u32(d + pos + 16);
    entry.compressedSize = u32(d + pos + 20);
    entry.size = u32(d + pos + 24);
    const quint16 nameLength = u16(d + pos + 28);
    const quint16 extraLength = u16(d + pos + 30);
    const quint16 commentLength = u16(d + pos + 32);
    const quint32 external = u32(d + pos + 38);
    entry.localOffset = u32(d + pos + 42);
    // Name, extra field and comment follow the fixed part; their lengths come from the archive, so
    // they are checked before the name is copied.
    if (pos + 46 + nameLength + extraLength + commentLength > dir.size())
      return Failure{kNotAnArchive, QStringLiteral("the archive's directory is damaged")};
    const QByteArray rawName(dir.constData() + pos + 46, nameLength);
    // Bit 11: the name is UTF-8; older archivers wrote code page 437, close enough to Latin-1
    // for the names this program expects.
    entry.name = (entry.flags & 0x0800) ? QString::fromUtf8(rawName) : QString::fromLatin1(rawName);
    pos += 46 + nameLength + extraLength + commentLength;

    // NUL is looked for in the raw bytes, so the test does not depend on how the conversion to
    // QString treats one.
    if (rawName.contains('\0') || !IsSafeEntryName(entry.name))
      return Failure{kUnsafeEntry, QStringLiteral("refused entry \"%1\": its name leaves the "
                                                  "destination folder")
                                       .arg(entry.name)};
    // The high byte of madeBy is the host, and on Unix the high half of the external attributes is
    // the file mode: 0x81A40000 >> 16 is 0100644, a plain file. For other hosts the mode stays 0,
    // which matches neither the link nor the directory type.
    if ((madeBy >> 8) == kUnixHost) entry.unixMode = external >> 16;
    if ((entry.unixMode & kTypeMask) == kTypeLink)
      return Failure{
          kUnsafeEntry,
          QStringLiteral("refused entry \"%1\": symbolic links are not unpacked").arg(entry.name)};
    // Either sign is enough: a trailing slash, or the Unix type when the name has none.
    entry.directory =
        entry.name.endsWith(QLatin1Char('/')) || (entry.unixMode & kTypeMask) == kTypeDirectory;
    if (entry.flags & 0x0001)
      return Failure{kUnsupported, QStringLiteral("entry \"%1\" is encrypted").arg(entry.name)};
    if (entry.compressedSize == 0xFFFFFFFF || entry.size == 0xFFFFFFFF ||
        entry.localOffset == 0xFFFFFFFF)
      return Failure{kUnsupported, QStringLiteral("zip64 archives are not supported")};
    // 0 is stored and 8 is deflate. inflateEntry relies on this test, as it inflates whatever is
    // not 0. Folders are exempt because their data is never read.
    if (!entry.directory && entry.method != 0 && entry.method != 8)
      return Failure{kUnsupported,
                     QStringLiteral("entry \"%1\" uses an unknown compression").arg(entry.name)};
    entries.push_back(entry);
  }

  // The whole, not only each entry: many entries each under any limit of their own can still
  // fill the disc.
  quint64 total = 0;
  // These are declared sizes; the limit holds for the real output because inflateEntry stops an
  // entry that yields more than it declared. The sum cannot wrap: fewer than 65535 entries of
  // under 4 GiB each stay below 2^48.
  for (const Entry& entry : entries) {
    total += entry.size;
    if (total > maxTotalSize)
      return Failure{kTooLarge,
                     QStringLiteral("the archive unpacks to more than %1 bytes").arg(maxTotalSize)};
  }

  // Each entry's bytes, from its local header to the end of its data, must be its own and lie
  // before the directory.
  struct Span {
    // Half-open, with end one past the last byte. The entry pointers stay valid because entries is
    // not changed while spans is in use.
    qint64 begin;
    qint64 end;
    const Entry* entry;
  };
  std::vector<Span> spans;
  spans.reserve(entries.size());
  for (const Entry& entry : entries) {
    if (qint64(entry.localOffset) + 30 > qint64(dirOffset))
      return Failure{kNotAnArchive, QStringLiteral("entry \"%1\" is damaged").arg(entry.name)};
    file.seek(qint64(entry.localOffset));
    const QByteArray header = file.read(30);
    const auto* h = reinterpret_cast<const uchar*>(header.constData());
    if (header.size() != 30 || u32(h) != kLocalHeader)
      return Failure{kNotAnArchive, QStringLiteral("entry \"%1\" is damaged").arg(entry.name)};
    // The lengths of the local header are used, since its extra field may differ from the
    // directory's. An entry at 100 with a 5-byte name, no extra field and 20 bytes of data ends at
    // 100 + 30 + 5 + 20 = 155.
    const qint64 end =
        qint64(entry.localOffset) + 30 + u16(h + 26) + u16(h + 28) + qint64(entry.compressedSize);
    if (end > qint64(dirOffset))
      return Failure{kNotAnArchive, QStringLiteral("entry \"%1\" is damaged").arg(entry.name)};
    spans.push_back({qint64(entry.localOffset), end, &entry});
  }
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.begin < b.begin; });
  // Once sorted by begin, comparing neighbours is enough: if each span starts at or after the end
  // of the one before, no two can overlap. Touching spans pass. Two entries with the same offset
  // always clash, as a span is at least 30 bytes long.
  for (size_t i = 1; i < spans.size(); ++i)
    if (spans[i].begin < spans[i - 1].end)
      return Failure{kNotAnArchive, QStringLiteral("entries \"%1\" and \"%2\" overlap")
                                        .arg(spans[i - 1].entry->name, spans[i].entry->name)};
  return entries;
}

// Refuses to create anything through a link that is already in the destination.
bool makeFolders(const QDir& root, const QString& relative, QString* reason) {
  // Skipping empty parts drops a folder's trailing slash: "a/b/" gives "a" and "b".
  const QStringList steps = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString path = root.absolutePath();
  for (const QString& step : steps) {
    path += QLatin1Char('/') + step;
    const QFileInfo info(path);
    // Asked before exists() and isDir(), which follow links: a link to a folder would pass as a
    // folder, and a dangling one would look as if nothing were there.
    if (info.isSymLink()) {
      *reason = QStringLiteral("refused: \"%1\" is a link").arg(QDir::toNativeSeparators(path));
      return false;
    }
    if (info.exists() && !info.isDir()) {
      *reason = QStringLiteral("\"%1\" is not a folder").arg(QDir::toNativeSeparators(path));
      return false;
    }
    // One level at a time is enough, since the previous turn checked or made the parent. Folders
    // made before a failure stay.
    if (!info.exists() && !QDir().mkdir(path)) {
      *reason =
          QStringLiteral("cannot create the folder \"%1\"").arg(QDir::toNativeSeparators(path));
      return false;
    }
  }
  return true;
}

// Keeps only part of the archive's mode. The owner can always read and write, while write access
// for others and the set-user-ID bits are dropped: 0755 stays 0755, but 0666 and 0444 both become
// 0644.
QFile::Permissions permissionsOf(quint32 unixMode) {
  QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
  if (unixMode == 0) return p | QFile::ReadGroup | QFile::ReadOther;
  if (unixMode & 0100) p |= QFile::ExeOwner | QFile::ExeUser;
  if (unixMode & 0040) p |= QFile::ReadGroup;
  if (unixMode & 0010) p |= QFile::ExeGroup;
  if (unixMode & 0004) p |= QFile::ReadOther;
  if (unixMode & 0001) p |= QFile::ExeOther;
  return p;
}

// Inflates one file entry into out; the reason on failure.
std::optional<Failure> inflateEntry(QIODevice& archive, const Entry& entry, QIODevice& out,
                                    QByteArray* sha256) {
  // The header is read again because Entry does not keep where the data begins, and the position
  // of the device is wherever the last read left it.
  archive.seek(qint64(entry.localOffset));
  const QByteArray header = archive.read(30);
  const auto* h = reinterpret_cast<const uchar*>(header.constData());
  if (header.size() != 30 || u32(h) != kLocalHeader)
    return Failure{kNotAnArchive, QStringLiteral("entry \"%1\" is damaged").arg(entry.name)};
  const qint64 dataOffset = qint64(entry.localOffset) + 30 + u16(h + 26) + u16(h + 28);
  if (dataOffset + qint64(entry.compressedSize) > archive.size())
    return Failure{kNotAnArchive, QStringLiteral("entry \"%1\" is damaged").arg(entry.name)};
  archive.seek(dataOffset);

  QCryptographicHash hash(QCryptographicHash::Sha256);
  uLong crc = crc32(0L, Z_NULL, 0);
  quint64 written = 0;
  const auto damaged = [&] {
    return Failure{kNotAnArchive, QStringLiteral("entry \"%1\" is damaged").arg(entry.name)};
  };
  // The one way out for both methods, so size, CRC and hash cover the same bytes. The size is
  // tested before writing: out never gets more than entry.size bytes. False means either too much
  // data or a failed write; extractFile tells the two apart.
  const auto put = [&](const char* data, qint64 length) -> bool {
    if (written + quint64(length) > entry.size) return false;  // more than it said
    written += quint64(length);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data), uInt(length));
    hash.addData(QByteArrayView(data, length));
    return out.write(data, length) == length;
  };

  quint64 left = entry.compressedSize;
  if (entry.method == 0) {
    // Stored data is copied as it is, so both sizes must agree.
    if (entry.compressedSize != entry.size) return damaged();
    while (left > 0) {
      const QByteArray chunk = archive.read(qint64(std::min<quint64>(left, 1 << 20)));
      if (chunk.isEmpty()) return damaged();
      left -= quint64(chunk.size());
      if (!put(chunk.constData(), chunk.size())) return damaged();
    }
  } else {
    z_stream z{};
    // Negative window bits select raw deflate: zip data has no zlib header or trailer.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return damaged();
    std::vector<char> buffer(1 << 16);
    // Declared outside the loop because next_in points into it until the inflater has used it up.
    QByteArray chunk;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
      // Refilled only when all input is consumed, at most 1 MiB at a time. An empty read leaves
      // the loop without Z_STREAM_END and so counts as damage.
      if (z.avail_in == 0 && left > 0) {
        chunk = archive.read(qint64(std::min<quint64>(left, 1 << 20)));
        if (chunk.isEmpty()) break;
        left -= quint64(chunk.size());
        z.next_in = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_in = uInt(chunk.size());
      }
      // Inflate until it ends, also after the input is used up: a full buffer may leave output
      // pending inside the inflater.
      z.next_out = reinterpret_cast<Bytef*>(buffer.data());
      // The whole buffer is offered anew each turn. With all input at hand, 200000 bytes take four
      // turns: three of 65536 and one of 3392.
      z.avail_out = uInt(buffer.size());
      status = inflate(&z, Z_NO_FLUSH);
      // No progress possible: only more input could help, and there is none.
      if (status == Z_BUF_ERROR && z.avail_in == 0 && left == 0) break;
      // Z_BUF_ERROR is not fatal in itself: the next turn brings more input or an empty buffer.
      if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) break;
      const qint64 produced = qint64(buffer.size()) - z.avail_out;
      if (produced > 0 && !put(buffer.data(), produced)) {
        // The refused block may be the last one, with status already Z_STREAM_END; unless
        // overwritten, it would pass the test after the loop.
        status = Z_DATA_ERROR;
        break;
      }
    }
    // The loop is left by break, never by return, so the inflater's memory is freed on each path.
    inflateEnd(&z);
    if (status != Z_STREAM_END) return damaged();
  }
  // Catches output that is too short, which put does not see, and wrong contents of the right
  // length.
  if (written != entry.size || crc != entry.crc) return damaged();
  *sha256 = hash.result();
  return std::nullopt;
}

// Unpacks one file entry into target; the reason on failure.
std::optional<Failure> extractFile(QIODevice& archive, const Entry& entry, const QString& target,
                                   QByteArray* sha256) {
  // Writes to a temporary file that takes the target's place at commit(). Returning earlier
  // discards it and leaves an existing target untouched.
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly))
    return Failure{kCannotWrite, QStringLiteral("cannot write \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(target), out.errorString())};
  if (auto failure = inflateEntry(archive, entry, out, sha256)) {
    // inflateEntry reports a failed write as damage too. An error on the output device shows that
    // the disc, not the archive, was at fault.
    if (failure->code == kNotAnArchive && out.error() != QFileDevice::NoError)
      return Failure{kCannotWrite, QStringLiteral("cannot write \"%1\": %2")
                                       .arg(QDir::toNativeSeparators(target), out.errorString())};
    return failure;
  }
  if (!out.commit())
    return Failure{kCannotWrite, QStringLiteral("cannot write \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(target), out.errorString())};
  QFile::setPermissions(target, permissionsOf(entry.unixMode));
  return std::nullopt;
}

}  // namespace

bool IsSafeEntryName(const QString& name) {
  if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name.contains(QChar(0)))
    return false;
  // "C:" and the like would be absolute elsewhere.
  if (name.size() >= 2 && name.at(1) == QLatin1Char(':')) return false;
  QStringList steps = name.split(QLatin1Char('/'));
  // "a/b/" splits into "a", "b" and "", and only that last part is dropped. "a//" still has an
  // empty step and is refused.
  if (steps.size() > 1 && steps.last().isEmpty()) steps.removeLast();  // a folder's "/"
  for (const QString& step : steps)
    if (step.isEmpty() || step == QLatin1String(".") || step == QLatin1String("..")) return false;
  return true;
}

ExtractResult ExtractAll(const QString& archivePath, const QString& destinationFolder,
                         quint64 maxTotalSize) {
  QFile archive(archivePath);
  if (!archive.open(QIODevice::ReadOnly)) {
    ExtractResult result;
    result.exitCode = kCannotRead;
    result.output = QStringLiteral("Archive:  %1\ncannot open the archive: %2\n")
                        .arg(QDir::toNativeSeparators(archivePath), archive.errorString());
    return result;
  }
  return ExtractAll(archive, archivePath, destinationFolder, maxTotalSize);
}

// The whole archive is checked first, so a bad entry elsewhere also gives none. The name must
// match exactly, case included, and of several entries with that name the first is taken.
std::optional<QByteArray> ReadEntry(QIODevice& archive, const QString& name, quint64 maxSize) {
  auto directory = readDirectory(archive, maxSize);
  if (std::holds_alternative<Failure>(directory)) return std::nullopt;
  for (const Entry& entry : std::get<std::vector<Entry>>(directory)) {
    if (entry.directory || entry.name != name) continue;
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QByteArray sha;
    if (inflateEntry(archive, entry, out, &sha)) return std::nullopt;
    return bytes;
  }
  return std::nullopt;
}

ExtractResult ExtractAll(QIODevice& archive, const QString& archiveName,
                         const QString& destinationFolder, quint64 maxTotalSize) {
  ExtractResult result;
  // Adds the reason and returns a copy of the result. Files unpacked before a failure stay on disk
  // and listed in it.
  const auto finish = [&result](int code, const QString& reason) {
    result.exitCode = code;
    if (!reason.isEmpty()) result.output += reason + QLatin1Char('\n');
    return result;
  };
  result.output = QStringLiteral("Archive:  %1\n").arg(QDir::toNativeSeparators(archiveName));

  auto directory = readDirectory(archive, maxTotalSize);
  if (auto* failure = std::get_if<Failure>(&directory))
    return finish(failure->code, failure->reason);
  const auto& entries = std::get<std::vector<Entry>>(directory);

  const QDir root(destinationFolder);
  // Made only after the directory has passed, so a refused archive does not even leave an empty
  // folder.
  if (!root.exists() && !QDir().mkpath(destinationFolder))
    return finish(kCannotWrite, QStringLiteral("cannot create the folder \"%1\"")
                                    .arg(QDir::toNativeSeparators(destinationFolder)));
  for (const Entry& entry : entries) {
    QString reason;
    // The name without its last step: "a/b/c.txt" gives "a/b", and "c.txt" gives nothing. Folders
    // are thus made even if the archive has no entries for them.
    const QString relative =
        entry.directory ? entry.name : entry.name.section(QLatin1Char('/'), 0, -2);
    if (!relative.isEmpty() && !makeFolders(root, relative, &reason))
      return finish(kCannotWrite, reason);
    if (entry.directory) {
      result.output += QStringLiteral("   creating: %1\n").arg(entry.name);
      continue;
    }
    const QString target = root.absoluteFilePath(entry.name);
    // A link planted under the entry's name is removed, not written through.
    if (QFileInfo(target).isSymLink() && !QFile::remove(target))
      return finish(
          kCannotWrite,
          QStringLiteral("cannot replace the link \"%1\"").arg(QDir::toNativeSeparators(target)));
    if (QFileInfo(target).isDir())
      return finish(kCannotWrite,
                    QStringLiteral("\"%1\" is a folder").arg(QDir::toNativeSeparators(target)));
    QByteArray sha;
    if (auto failure = extractFile(archive, entry, target, &sha))
      return finish(failure->code, failure->reason);
    result.output += QStringLiteral("  inflating: %1\n").arg(entry.name);
    result.files.append(entry.name);
    // With a repeated name the later entry replaces the file and its hash, while files lists the
    // name twice.
    result.sha256.insert(entry.name, sha);
  }
  return finish(kOk, QString());
}

}  // namespace Platform::Zip
