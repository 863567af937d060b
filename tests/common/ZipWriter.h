// Writes small zip archives for tests, including entries no honest archiver would make
// (names that climb out, links), so the unpacking's refusals can be shown.
#pragma once

#include <zlib.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace TestSupport {

// Collects entries in memory and lays them out as a zip archive in one pass. add and addLink only
// append to the list; bytes() turns it into local records, then the central directory, then the
// end record, and write() puts that result into a file. Names, modes and duplicates go in exactly
// as given, which is what lets a test make a hostile archive.
class ZipWriter {
 public:
  struct Entry {
    QByteArray name;
    QByteArray data;
    quint32 unixMode = 0100644;  // a regular file
    bool deflate = true;
  };

  void add(const QByteArray& name, const QByteArray& data, quint32 unixMode = 0100644,
           bool deflate = true) {
    mEntries.append({name, data, unixMode, deflate});
  }
  // A link is an entry whose mode has the symbolic-link type and whose data is the target path,
  // stored undeflated.
  void addLink(const QByteArray& name, const QByteArray& target) {
    mEntries.append({name, target, 0120777, false});
  }

  QByteArray bytes() const {
    QByteArray out, directory;
    for (const Entry& e : mEntries) {
      // The checksum covers the unpacked data, whatever the method.
      const quint32 crc =
          crc32(0, reinterpret_cast<const Bytef*>(e.data.constData()), uInt(e.data.size()));
      const QByteArray packed = e.deflate ? rawDeflate(e.data) : e.data;
      // Taken before this entry's local record is appended, since the directory must point at the
      // record's first byte.
      const quint32 offset = quint32(out.size());
      const quint16 method = e.deflate ? 8 : 0;
      out += le32(0x04034b50) + le16(20) + le16(0) + le16(method) + le16(0) + le16(0) + le32(crc) +
             le32(quint32(packed.size())) + le32(quint32(e.data.size())) +
             le16(quint16(e.name.size())) + le16(0) + e.name + packed;
      // The Unix mode stands only here, in the upper half of the external attributes: 0100644 is
      // 0x81A4 and becomes 0x81A40000. The high byte 3 of 0x0314 marks the entry as made on Unix,
      // so readers take those bits as a mode.
      directory += le32(0x02014b50) + le16(0x0314) + le16(20) + le16(0) + le16(method) + le16(0) +
                   le16(0) + le32(crc) + le32(quint32(packed.size())) +
                   le32(quint32(e.data.size())) + le16(quint16(e.name.size())) + le16(0) + le16(0) +
                   le16(0) + le16(0) + le32(e.unixMode << 16) + le32(offset) + e.name;
    }
    // One stored entry "a" holding "hi" takes 30 + 1 + 2 bytes, so the directory starts at 33.
    const quint32 dirOffset = quint32(out.size());
    out += directory;
    out += le32(0x06054b50) + le16(0) + le16(0) + le16(quint16(mEntries.size())) +
           le16(quint16(mEntries.size())) + le32(quint32(directory.size())) + le32(dirOffset) +
           le16(0);
    return out;
  }

  bool write(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes()) >= 0;
  }

 private:
  static QByteArray le16(quint16 v) {
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    return QByteArray(b, 2);
  }
  static QByteArray le32(quint32 v) {
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF),
                       char(v >> 24)};
    return QByteArray(b, 4);
  }
  static QByteArray rawDeflate(const QByteArray& data) {
    z_stream z{};
    // Negative window bits give a bare deflate stream; zip entries carry no zlib header or
    // trailer.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound covers the worst case, so one deflate call with Z_FINISH can write everything;
    // the buffer is then cut to the real length.
    QByteArray out(int(deflateBound(&z, uLong(data.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
  }

  QList<Entry> mEntries;
};

}  // namespace TestSupport
