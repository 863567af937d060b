// The one notice to the main windows: every window with the main window's base hears a change
// once, the one that shows it itself does not, and a window that an earlier one's refresh
// closed is passed over instead of called.
#include <gtest/gtest.h>

#include <QPointer>

#include "platform/services/Host.h"
#include "platform/services/MainWindows.h"

namespace {

using Platform::FileChange;
using Platform::RecordingMainWindow;

// A window that closes another as it takes a change in (a workspace whose refresh found its
// file gone, say).
class ClosingWindow : public RecordingMainWindow {
 public:
  QPointer<RecordingMainWindow> closes;
  void FileChanged(const FileChange& change) override {
    RecordingMainWindow::FileChanged(change);
    delete closes.data();
  }
};

TEST(MainWindowsNotice, everyWindowButTheSenderHearsTheChangeOnceAndAClosedOneIsPassedOver) {
  Platform::RecordingHost host;
  Platform::setHost(&host);
  RecordingMainWindow sender, after;
  ClosingWindow closing;
  auto* closed = new RecordingMainWindow;
  closing.closes = closed;
  QObject notAMainWindow;
  host.mainWindows = {&sender, &closing, closed, &notAMainWindow, &after};

  Platform::tellMainWindows(FileChange::Accounts({7, 3, 7}, {41}, {12, 1}), &sender);
  Platform::setHost(nullptr);

  EXPECT_TRUE(sender.told.isEmpty());
  for (const RecordingMainWindow* w : {static_cast<RecordingMainWindow*>(&closing), &after}) {
    ASSERT_EQ(w->told.size(), 1);
    EXPECT_EQ(w->told[0].accounts, (QList<qint64>{3, 7}));
    EXPECT_EQ(w->told[0].added, QList<qint64>{41});
    EXPECT_EQ(w->told[0].changesBefore, (QList<qint64>{12, 1}));
    EXPECT_FALSE(w->told[0].whole);
  }
}

}  // namespace
