// A file the program did not make is opened only when it is a regular file: whatever else
// stands at the name (a link of either kind where that matters, a pipe, a folder, a socket) is
// refused without waiting on it and left as it was, and a file written since it was opened is
// told apart even when its size and modification time were put back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "PlantedFiles.h"
#include "platform/files/RegularFile.h"

namespace {

using Platform::FoundFile;
using Platform::RegularFile;
using TestPlant::Kind;

TEST(RegularFile, onlyARegularFileIsOpenedAndEverythingElseIsLeftAndNamed) {
  const struct {
    Kind kind;
    RegularFile::Access access;
    RegularFile::Names names;
    FoundFile found;
    const char* said;  // in the message naming what was left
  } cases[] = {
      {Kind::Regular, RegularFile::Access::Read, RegularFile::Names::Any, FoundFile::Regular, ""},
      {Kind::Regular, RegularFile::Access::ReadWrite, RegularFile::Names::OnlyThis,
       FoundFile::Regular, ""},
      {Kind::SymbolicLink, RegularFile::Access::Read, RegularFile::Names::Any,
       FoundFile::SymbolicLink, "is a symbolic link, not a regular file"},
      // A second name of a file is harmless to read, never to write by this name.
      {Kind::HardLink, RegularFile::Access::Read, RegularFile::Names::Any, FoundFile::Regular, ""},
      {Kind::HardLink, RegularFile::Access::ReadWrite, RegularFile::Names::OnlyThis,
       FoundFile::HardLink, "has another name too"},
      {Kind::NamedPipe, RegularFile::Access::Read, RegularFile::Names::Any, FoundFile::NamedPipe,
       "is a named pipe, not a regular file"},
      {Kind::NamedPipe, RegularFile::Access::ReadWrite, RegularFile::Names::OnlyThis,
       FoundFile::NamedPipe, "is a named pipe"},
      {Kind::Folder, RegularFile::Access::Read, RegularFile::Names::Any, FoundFile::Folder,
       "is a folder, not a regular file"},
      {Kind::Folder, RegularFile::Access::ReadWrite, RegularFile::Names::OnlyThis,
       FoundFile::Folder, "is a folder"},
      {Kind::Socket, RegularFile::Access::Read, RegularFile::Names::Any, FoundFile::Socket,
       "is a socket, not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(TestPlant::nameOf(c.kind));
    QTemporaryDir dir;
    const QString other = dir.filePath("precious.cwd");
    ASSERT_TRUE(TestPlant::plant(Kind::Regular, other, {}, "the user's data"));
    const QString path = dir.filePath("Mine.cwd-mj0A1B2C9D3");
    ASSERT_TRUE(TestPlant::plant(c.kind, path, other));
    const mode_t before = TestPlant::typeAt(path);

    TestPlant::PipeWatch watch({path});
    RegularFile file = RegularFile::Open(path, c.access, c.names);
    watch.stop();
    EXPECT_FALSE(watch.held());
    EXPECT_EQ(file.found(), c.found);
    EXPECT_EQ(file.isOpen(), c.found == FoundFile::Regular);
    const QString said = Platform::LeftAsItIsText(path, file.found());
    if (*c.said) {
      EXPECT_TRUE(said.startsWith(QStringLiteral("\u201CMine.cwd-mj0A1B2C9D3\u201D")))
          << said.toStdString();
      EXPECT_TRUE(said.contains(QLatin1String(c.said))) << said.toStdString();
      EXPECT_TRUE(said.endsWith(QStringLiteral("was left as it is."))) << said.toStdString();
    } else {
      EXPECT_TRUE(said.isEmpty());
    }
    EXPECT_EQ(TestPlant::typeAt(path), before);
    QFile precious(other);
    ASSERT_TRUE(precious.open(QIODevice::ReadOnly));
    EXPECT_EQ(precious.readAll(), QByteArray("the user's data"));
  }
  QTemporaryDir dir;
  EXPECT_EQ(RegularFile::Open(dir.filePath("gone")).found(), FoundFile::Missing);
}

// What a user of the file can set back (the bytes' size, the modification time) does not hide
// a write; and a file swapped in under the name is not the one opened, nor removed by it.
TEST(RegularFile, aFileWrittenSinceItWasOpenedIsNoLongerUnchanged) {
  const auto rewriteSameSizeAndTime = [](const QString& path) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write("OTHER");
    f.close();
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
  };
  const struct {
    const char* name;
    std::function<void(const QString&)> meanwhile;
    bool unchanged;
    bool atName;
  } cases[] = {
      {"left alone", [](const QString&) {}, true, true},
      {"grown",
       [](const QString& p) {
         ASSERT_EQ(::truncate(QFile::encodeName(p).constData(), 1 << 28), 0);
       },
       false, true},
      {"rewritten in place, size and time put back", rewriteSameSizeAndTime, false, true},
      {"another file under the name",
       [](const QString& p) {
         ASSERT_TRUE(QFile::rename(p, p + ".aside"));
         ASSERT_TRUE(TestPlant::plant(Kind::Regular, p, {}, "bytes"));
       },
       false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath("Home 2026-01-05.cwb");
    ASSERT_TRUE(TestPlant::plant(Kind::Regular, path, {}, "bytes"));
    const RegularFile file = RegularFile::Open(path);
    ASSERT_TRUE(file.isOpen());
    TestPlant::waitUntilChangeTimesPass(path);
    c.meanwhile(path);
    EXPECT_EQ(file.Unchanged(), c.unchanged);
    EXPECT_EQ(file.IsAt(path), c.atName);
    // Only the file that was opened is removed by its name.
    EXPECT_EQ(file.RemoveFrom(path), c.atName);
    EXPECT_EQ(TestPlant::typeAt(path) == 0, c.atName);
  }
}

}  // namespace
