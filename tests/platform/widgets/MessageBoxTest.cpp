// The real message box of the prompt service: a short message keeps its whole title; a path in a
// message reads whole on its own line, and Copy copies the text as it was worded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QPushButton>
#include <QTimer>

#include "platform/prompts/Prompts.h"

namespace {

TEST(MessageBoxTest, aShortMessageIsWideEnoughForItsWholeTitle) {
  Platform::WidgetPrompts prompts;
  Platform::MessageRequest request;
  request.text = QStringLiteral("Saved.");
  request.title = QStringLiteral("Coinwick 2025 — a title longer than the message");
  int shownWidth = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    shownWidth = box->width();
    box->buttons().first()->click();
  });
  EXPECT_EQ(prompts.message(request), 0);
  // The frame's buttons take room beside the title too.
  EXPECT_GE(shownWidth, QFontMetrics(QApplication::font()).horizontalAdvance(request.title) + 100);
}

// The path is told by the request, or is one the program keeps whole everywhere (a settings
// file); one longer than the box's line breaks after its separators.
TEST(MessageBoxTest, aPathStandsWholeOnALineOfItsOwnAndCopiesAsWorded) {
  // Longer than what is left of the box's first line after "file" (≈330 px on the 800 px test
  // screen), shorter than a line.
  const QString told = QStringLiteral("/home/ana/.local/share/coinwick/Coinwick Prefs");
  const QString kept = QStringLiteral("/home/ana/.local/share/coinwick/Advanced Prefs");
  // Longer than the widest box the screen allows (three quarters of it).
  const QString longer = QStringLiteral(
      "/home/ana/.local/share/com.coinwick.coinwick2025/a folder of its own/and another one/"
      "Coinwick Prefs");
  Platform::keepPathWhole(kept);
  struct Case {
    QString path;
    bool byRequest;
    bool fitsALine;
  };
  for (const Case& c : {Case{told, true, true}, Case{kept, false, true}, Case{longer, true, false}}) {
    Platform::WidgetPrompts prompts;
    Platform::MessageRequest request;
    request.text =
        QStringLiteral("The quote server is not set. Set QuoteHost in the preferences file %1.")
            .arg(c.path);
    if (c.byRequest) request.paths = {c.path};
    QStringList lines;
    int room = 0;
    int widest = 0;
    bool tallEnough = false;
    QString copied;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_TRUE(box);
      auto* label = box->findChild<QLabel*>(QStringLiteral("cw_msgbox_lines"));
      ASSERT_TRUE(label);
      // The lines take their place as the box lays itself out, once it has shown.
      QTest::qWaitFor([&] { return label->height() >= label->sizeHint().height(); });
      lines = label->text().split(QLatin1Char('\n'));
      room = label->contentsRect().width();
      for (const QString& line : lines)
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
      tallEnough = label->height() >= label->sizeHint().height() && label->isVisible() &&
                   box->text() == request.text;
      QApplication::clipboard()->clear();
      label->setSelection(0, int(label->text().size()));
      QTest::keySequence(label, QKeySequence::Copy);
      copied = QApplication::clipboard()->text();
      box->buttons().first()->click();
    });
    prompts.message(request);
    const std::string shown = lines.join(QLatin1Char('|')).toStdString();
    if (c.fitsALine) {
      EXPECT_TRUE(lines.contains(c.path + QLatin1Char('.'))) << shown;
    } else {
      // Every line that holds a part of the path but its last ends after a separator.
      const QString path = c.path + QLatin1Char('.');
      qsizetype first = 0;
      while (first < lines.size() && !lines[first].startsWith(QLatin1Char('/'))) ++first;
      ASSERT_LT(first + 1, lines.size()) << shown;
      QString joined;
      for (qsizetype k = first; k < lines.size(); ++k) {
        if (k + 1 < lines.size()) EXPECT_TRUE(lines[k].endsWith(QLatin1Char('/'))) << shown;
        joined += lines[k];
      }
      EXPECT_EQ(joined, path) << shown;
    }
    EXPECT_LE(widest, room);
    EXPECT_TRUE(tallEnough);
    EXPECT_EQ(copied, request.text);
  }
}

}  // namespace
