// Unpacking without a shell: files and folders come out with their contents and modes, and an
// archive with one unsafe entry writes nothing at all.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ZipWriter.h"
#include "platform/zip/ZipArchive.h"

namespace {

using Platform::Zip::ExtractAll;
using TestSupport::ZipWriter;

// A file that can't be opened reads as an empty array, just like an empty file, so a missing file
// shows up only against contents that aren't empty.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ZipArchiveTest, unpacksStoredAndDeflatedFilesIntoFolders) {
  QTemporaryDir dir;
  ZipWriter zip;
  // 26 bytes repeated 500 times, 13000 in all: repetitive enough for deflating to shrink it well.
  const QByteArray program = QByteArray("#!/bin/sh\necho installing\n").repeated(500);
  zip.add("Install Coinwick 2025", program, 0100755);
  // The octal modes carry the Unix file type above the permissions: 0100000 marks a regular file,
  // 040000 a folder. The last argument, false, stores the entry without deflating it.
  zip.add("docs/", {}, 040755, false);
  zip.add("docs/readme.txt", "read me", 0100644, false);
  const QString archive = dir.filePath("update.zip");
  ASSERT_TRUE(zip.write(archive));
  const QString out = dir.filePath("out");

  const auto r = ExtractAll(archive, out);
  ASSERT_TRUE(r.ok()) << r.output.toStdString();
  // The folder entry "docs/" isn't listed; the list holds files only, in archive order.
  EXPECT_EQ(r.files, (QStringList{"Install Coinwick 2025", "docs/readme.txt"}));
  EXPECT_EQ(readFile(out + "/Install Coinwick 2025"), program);
  EXPECT_EQ(readFile(out + "/docs/readme.txt"), QByteArray("read me"));
  EXPECT_TRUE(QFileInfo(out + "/Install Coinwick 2025").isExecutable());
  EXPECT_FALSE(QFileInfo(out + "/docs/readme.txt").isExecutable());
  EXPECT_EQ(r.sha256.value("Install Coinwick 2025"),
            QCryptographicHash::hash(program, QCryptographicHash::Sha256));
  EXPECT_TRUE(r.output.contains("inflating: Install Coinwick 2025"));

  // Unpacking again replaces what is there.
  ZipWriter newer;
  // Two bytes over the earlier 13000: a file rewritten without being cut short would keep the old
  // tail and fail the comparison.
  newer.add("Install Coinwick 2025", "v2", 0100755);
  ASSERT_TRUE(newer.write(archive));
  ASSERT_TRUE(ExtractAll(archive, out).ok());
  EXPECT_EQ(readFile(out + "/Install Coinwick 2025"), QByteArray("v2"));
}

TEST(ZipArchiveTest, aFileThatEndsJustPastAFullUnpackingBufferComesOutWhole) {
  // The inflater may hold back output when its buffer is full, also after the last input.
  QTemporaryDir dir;
  // Each size lies a few bytes past a multiple of 65536; the last is 196615, three full blocks and
  // 7 bytes, so a final short piece is still due after a full one.
  for (const int size : {65537, 65540, 3 * 65536 + 7}) {
    SCOPED_TRACE(size);
    QByteArray data;
    // The letter changes every 1000 bytes and repeats after 3000. Such runs pack tightly, so the
    // input can be used up while much output is still to come.
    for (int i = 0; i < size; ++i) data += char('a' + (i / 1000) % 3);
    ZipWriter zip;
    zip.add("data.bin", data);
    const QString archive = dir.filePath(QStringLiteral("%1.zip").arg(size));
    ASSERT_TRUE(zip.write(archive));
    const QString out = dir.filePath(QStringLiteral("out%1").arg(size));
    const auto r = ExtractAll(archive, out);
    ASSERT_TRUE(r.ok()) << r.output.toStdString();
    EXPECT_EQ(readFile(out + "/data.bin"), data);
  }
}

TEST(ZipArchiveTest, anArchiveWithOneUnsafeEntryWritesNothing) {
  struct Case {
    const char* what;
    QByteArray name;
    bool link;
  };
  const Case cases[] = {
      {"parent step", "../escaped.txt", false},
      {"parent step inside", "docs/../../escaped.txt", false},
      {"absolute", "/tmp/escaped.txt", false},
      {"drive letter", "C:/escaped.txt", false},
      {"backslash", "..\\escaped.txt", false},
      {"symbolic link", "docs/link", true},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so a file left by one can't be taken for the work of another.
    QTemporaryDir dir;
    ZipWriter zip;
    // The good entry comes first: unpacking that checked each name only as it reached it would
    // already have written this file.
    zip.add("first.txt", "harmless");
    if (c.link)
      zip.addLink(c.name, "/etc/passwd");
    else
      zip.add(c.name, "escaped");
    const QString archive = dir.filePath("bad.zip");
    ASSERT_TRUE(zip.write(archive));
    const QString out = dir.filePath("out");
    const auto r = ExtractAll(archive, out);
    EXPECT_EQ(r.exitCode, Platform::Zip::kUnsafeEntry) << c.what;
    EXPECT_TRUE(r.output.contains("refused")) << c.what << r.output.toStdString();
    EXPECT_TRUE(r.files.isEmpty()) << c.what;
    EXPECT_FALSE(QFileInfo::exists(out + "/first.txt")) << c.what;
    // Both parent-step names lead here from "out": out/docs/../../escaped.txt is escaped.txt
    // beside "out".
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("escaped.txt"))) << c.what;
  }
}

TEST(ZipArchiveTest, aPageThatIsNoArchiveOrADamagedOneFails) {
  QTemporaryDir dir;
  const QString page = dir.filePath("page.zip");
  {
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body>Not found</body></html>");
  }
  auto r = ExtractAll(page, dir.filePath("out"));
  EXPECT_EQ(r.exitCode, Platform::Zip::kNotAnArchive);
  EXPECT_TRUE(r.output.contains("not a zip archive"));

  ZipWriter zip;
  zip.add("data.bin", QByteArray(5000, 'x'), 0100644, false);
  QByteArray bytes = zip.bytes();
  // The local header takes 30 bytes and the name 8 before the data, so offset 100 falls among the
  // 5000 stored bytes. The length stays right and only the checksum can tell.
  bytes[100] = 'y';  // inside the stored data: the CRC no longer matches
  const QString damaged = dir.filePath("damaged.zip");
  {
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  r = ExtractAll(damaged, dir.filePath("out2"));
  EXPECT_EQ(r.exitCode, Platform::Zip::kNotAnArchive);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("out2/data.bin")));

  EXPECT_EQ(ExtractAll(dir.filePath("missing.zip"), dir.filePath("out3")).exitCode,
            Platform::Zip::kCannotRead);
}

TEST(ZipArchiveTest, aLinkPlantedUnderAnEntrysNameIsReplacedNotFollowed) {
  QTemporaryDir dir;
  const QString victim = dir.filePath("victim.txt");
  {
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("precious");
  }
  const QString out = dir.filePath("out");
  QDir().mkpath(out);
  // The link is in place before unpacking; opening the entry's path for writing would go through
  // it and overwrite the victim.
  ASSERT_TRUE(QFile::link(victim, out + "/installer"));
  ZipWriter zip;
  zip.add("installer", "new program", 0100755);
  const QString archive = dir.filePath("a.zip");
  ASSERT_TRUE(zip.write(archive));
  ASSERT_TRUE(ExtractAll(archive, out).ok());
  EXPECT_EQ(readFile(victim), QByteArray("precious"));
  // Needed beside the content check below, since reading through a link would show the new text
  // too.
  EXPECT_FALSE(QFileInfo(out + "/installer").isSymLink());
  EXPECT_EQ(readFile(out + "/installer"), QByteArray("new program"));
}

}  // namespace

namespace {

TEST(ZipArchiveLimitsTest, anArchiveUnpackingToMoreThanTheLimitWritesNothing) {
  QTemporaryDir dir;
  ZipWriter zip;
  // Each entry is small; together they pass the limit. Zeros pack to almost nothing.
  for (int i = 0; i < 3; ++i)
    zip.add(QByteArray("part") + QByteArray::number(i), QByteArray(1024, '\0'));
  const QString archive = dir.filePath("many.zip");
  ASSERT_TRUE(zip.write(archive));
  const QString out = dir.filePath("out");

  // The three entries total 3072 bytes. A limit of 3071 refuses them and 3072 lets them through,
  // so the limit itself is still allowed.
  const auto refused = ExtractAll(archive, out, 3 * 1024 - 1);
  EXPECT_EQ(refused.exitCode, Platform::Zip::kTooLarge);
  // part0 alone would fit, so its absence shows that the total is judged before the first write.
  EXPECT_FALSE(QFileInfo::exists(out + "/part0"));
  EXPECT_TRUE(ExtractAll(archive, out, 3 * 1024).ok());
  EXPECT_EQ(Platform::Zip::kDefaultMaxTotalSize, quint64(512) << 20);
}

TEST(ZipArchiveLimitsTest, entriesSharingTheArchiveBytesAreRefused) {
  QTemporaryDir dir;
  ZipWriter zip;
  // Equal contents give both entries the same sizes and checksum, so those still agree once the
  // second points at the first's data.
  zip.add("one", QByteArray(4096, 'x'));
  zip.add("two", QByteArray(4096, 'x'));
  QByteArray bytes = zip.bytes();
  // Point the second directory entry at the first entry's data: one stream, two files.
  const qsizetype second = bytes.lastIndexOf(QByteArray("\x50\x4b\x01\x02", 4));
  // A failed search gives -1, which must not reach the writes below.
  ASSERT_GT(second, 0);
  // Bytes 42 to 45 of a directory entry hold the offset of its local header; zero is the start of
  // the archive, where the first entry lies.
  for (int i = 0; i < 4; ++i) bytes[second + 42 + i] = 0;
  const QString archive = dir.filePath("overlap.zip");
  QFile f(archive);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  // Closing flushes the bytes to disk before the archive is read back by its path.
  f.close();

  const auto r = ExtractAll(archive, dir.filePath("out"));
  EXPECT_EQ(r.exitCode, Platform::Zip::kNotAnArchive) << r.output.toStdString();
  // Damaged archives share this exit code, so the message is what shows the refusal came from the
  // overlap.
  EXPECT_TRUE(r.output.contains("overlap")) << r.output.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/one")));
}

}  // namespace
