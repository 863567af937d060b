// The real message box of the prompt service: a short message keeps its whole title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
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

}  // namespace
