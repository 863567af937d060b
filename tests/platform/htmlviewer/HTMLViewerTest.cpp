// The release-notes viewer against a hostile page: nothing local is read, not even a named pipe
// that would hang it, and a mail link opens with its address and subject only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

#include "HttpsTestServer.h"
#include "platform/desktop/Desktop.h"
#include "platform/htmlviewer/HTMLViewer.h"

namespace {

using TestSupport::HttpsTestServer;

TEST(HTMLViewerTest, aPageNamingLocalFilesLoadsNoneOfThem) {
  HttpsTestServer server;
  ASSERT_TRUE(server.start());
  Platform::Http::Options trusted;
  trusted.extraCaCertificates =
      Platform::Http::certificatesFromFile(TestSupport::TestPki::instance()->caCertificatePath);
  QTemporaryDir dir;
  // A tall picture: read, it would make the page tall.
  const QString picture = dir.filePath("tall.png");
  QImage tall(40, 900, QImage::Format_RGB32);
  tall.fill(Qt::red);
  ASSERT_TRUE(tall.save(picture));
  // A named pipe with a writer that answers every reader: a reader opening it is counted, and
  // never waits for ever.
  const QString pipe = dir.filePath("pipe");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  std::atomic<int> pipeOpened{0};
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    while (!stop) {
      const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
      if (fd < 0) {  // nobody reads yet
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      ++pipeOpened;
      (void)!::write(fd, "x", 1);
      ::close(fd);
    }
  });

  const QByteArray page =
      "<html><head><link rel=\"stylesheet\" href=\"file://" + QFile::encodeName(pipe) +
      "\"></head><body><p>Notes</p><img src=\"file://" + QFile::encodeName(picture) +
      "\"><img src=\"" + QFile::encodeName(pipe) + "\"></body></html>";
  server.route("/notes", page);
  Platform::HTMLViewer viewer;
  viewer.resize(400, 300);
  QSignalSpy done(&viewer, &Platform::HTMLViewer::DocumentComplete);
  viewer.LoadURL(QUrl(server.url("/notes")), trusted);
  ASSERT_TRUE(done.wait(10000));
  viewer.show();
  viewer.grab();
  EXPECT_TRUE(viewer.toPlainText().contains("Notes"));
  EXPECT_LT(viewer.document()->size().height(), 300) << "the local picture was read";

  stop = true;
  writer.join();
  EXPECT_EQ(pipeOpened.load(), 0) << "the named pipe was opened";
}

TEST(HTMLViewerTest, aMailLinkKeepsOnlyItsAddressAndSubject) {
  const QUrl page(QStringLiteral("https://updates.example/notes"));
  struct Case {
    const char* link;
    const char* opens;  // nullptr: nothing opens
  };
  const Case cases[] = {
      {"mailto:help@example.com?subject=Hello%20there&attach=/home/u/.ssh/id_rsa",
       "mailto:help@example.com?subject=Hello%20there"},
      {"mailto:help@example.com?attachment=~/.gnupg&body=x&cc=evil@example.com",
       "mailto:help@example.com"},
      {"MAILTO:help@example.com?Subject=Hi", "mailto:help@example.com?subject=Hi"},
      {"https://updates.example/a?b=c", "https://updates.example/a?b=c"},
      {"/relative", "https://updates.example/relative"},
      {"file:///etc/passwd", nullptr},
      {"mailto:?attach=/etc/passwd", nullptr},
      // Encoded delimiters and line breaks are read decoded: no second header, no second
      // address; the subject loses its control characters and keeps the rest, encoded.
      {"mailto:a@b.example%3Fattach=/etc/passwd", nullptr},
      {"mailto:a@b.example%3Fsubject=x%26attach=/etc/passwd", nullptr},
      {"mailto:a@b.example%0D%0ABcc:evil@example.com", nullptr},
      {"mailto:a@b.example,evil@example.com", nullptr},
      {"mailto:a@b.example%2Cevil@example.com", nullptr},
      {"mailto:%61@b.example", "mailto:a@b.example"},
      {"mailto:a@b.example?subject=Hi%0D%0ABcc:%20evil@example.com%26attach=x",
       "mailto:a@b.example?subject=HiBcc%3A%20evil%40example.com%26attach%3Dx"},
      {"mailto:a@b.example?subject=%E2%80%A8Caf%C3%A9%09", "mailto:a@b.example?subject=Caf%C3%A9"},
  };
  for (const Case& c : cases) {
    const auto opened = Platform::HTMLViewer::LinkToOpen(page, QUrl(QString::fromLatin1(c.link)));
    if (!c.opens) {
      EXPECT_FALSE(opened.has_value()) << c.link;
      continue;
    }
    ASSERT_TRUE(opened.has_value()) << c.link;
    EXPECT_EQ(opened->toString(QUrl::FullyEncoded), QString::fromLatin1(c.opens)) << c.link;
  }
}

// A click on the page's links goes through the same gate to the desktop.
TEST(HTMLViewerTest, aClickedMailLinkReachesTheMailProgramOnlyAsAPlainAddress) {
  Platform::Desktop::RecordingHandler desktop;
  Platform::HTMLViewer viewer;
  emit viewer.anchorClicked(QUrl(QStringLiteral("mailto:a@b.example%3Fattach=/etc/passwd")));
  EXPECT_TRUE(desktop.addresses.isEmpty());
  emit viewer.anchorClicked(QUrl(QStringLiteral("mailto:a@b.example?subject=Hi%0D%0Athere")));
  ASSERT_EQ(desktop.addresses.size(), 1);
  EXPECT_EQ(desktop.addresses[0].toString(QUrl::FullyEncoded),
            QStringLiteral("mailto:a@b.example?subject=Hithere"));
}

}  // namespace
