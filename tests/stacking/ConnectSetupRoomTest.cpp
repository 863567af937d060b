// The bank-connection setup through its menu command under a window manager, over the main
// window at its first size, maximized and shrunk to 820×600: its whole frame on the screen and
// no wider than its owner, the foot's captions whole without one button over another, and its
// list's headings whole beside the blank button columns, empty and once the service's rows
// fill it.
#include <QScreen>

#include "ColumnsRoomFixture.h"
#include "OverTheOwner.h"
#include "WindowStack.h"
#include "online/CoinwickConnectSetupWindow.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"

namespace {

using OverTheOwner::framed;
using OverTheOwner::where;
using OverTheOwner::whereItsOwnerIs;

class ConnectSetupRoomTest : public ColumnsRoomTest {};

QList<CWConnect::Record> serviceRows() {
  QList<CWConnect::Record> records;
  int id = 200;
  for (const char* name : {"Card 9876", "Checking 1234", "Savings 4321"})
    records.append({{"id", QString::number(id++)},
                    {"providerAccountId", "9001"},
                    {"name", QString::fromLatin1(name)},
                    {"owner", ""},
                    {"number", "xxxx" + QString::fromLatin1(name).right(4)},
                    {"type", "bank"},
                    {"balance", "10.00"}});
  return records;
}

TEST_F(ConnectSetupRoomTest, opensWithinItsOwnerAndTheScreenItsCaptionsAndHeadingsWhole) {
  MainWindow* w = openDemo(false, nullptr, true);
  ASSERT_TRUE(w);
  for (const char* state : {"first size", "maximized", "820x600"}) {
    SCOPED_TRACE(state);
    if (QLatin1String(state) == QLatin1String("maximized"))
      maximizeAndWait(w);
    else if (QLatin1String(state) == QLatin1String("820x600")) {
      // Restored first: on a wide screen its restored size is wider than restoreAndSize waits for.
      w->showNormal();
      EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isMaximized(); }, 10000));
      EXPECT_TRUE(WindowStack::sizeSettled(w));
      restoreAndSize(w, 820, 600);
    }
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    EXPECT_TRUE(WindowStack::settle());
    activate(w);
    const QRect owner = WindowStack::nativeFrame(w);
    int seen = 0;
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* setup = qobject_cast<CoinwickConnectSetupWindow*>(shown);
      if (!setup) return;
      ++seen;
      framed(setup);
      const QRect frame = WindowStack::nativeFrame(setup);
      const QRect room = WindowStack::nativeWorkArea();
      EXPECT_TRUE(whereItsOwnerIs(setup, owner));
      EXPECT_LE(frame.width(), owner.width()) << where(setup);
      // Its least with its frame fits the screen, whatever the owner's size.
      EXPECT_LE(setup->minimumWidth() + frame.width() - setup->width(), room.width());
      const auto footWhole = [&] {
        const QRect reset = setup->btnReset->geometry(), add = setup->AddButton->geometry();
        EXPECT_GE(reset.width(), setup->btnReset->sizeHint().width());
        EXPECT_GE(add.width(), setup->AddButton->sizeHint().width());
        EXPECT_LT(reset.right(), add.left());
        EXPECT_LE(add.right(), setup->width());
      };
      footWhole();
      CustomListBox& list = *setup->AccountList;
      EXPECT_EQ(cut(list, {0, 2}), QStringList()) << widthsOf(list);
      screenShot("CW_CONNECT_SHOTS", QStringLiteral("connect setup empty, owner %1").arg(state));
      setup->PopulateAccounts(serviceRows());
      ASSERT_EQ(list.RowCount(), 3);
      QCoreApplication::processEvents();
      // Every name whole beside the Link and Delete buttons: where the window has no room for
      // the link column's heading too (an 820 screen), that heading gives what it holds beyond
      // its "<None>"s, never under them.
      QStringList names = cut(list, {0, 2});
      if (names.removeAll(QStringLiteral("heading/2: ") + list.Heading(2)) > 0)
        EXPECT_TRUE(wideAsTheScreen(setup)) << widthsOf(list);
      EXPECT_EQ(names, QStringList()) << widthsOf(list);
      for (const int column : {3, 4})
        EXPECT_LE(list.ColumnWidthActual(column), list.HeadingWidthNeeded(column)) << column;
      screenShot("CW_CONNECT_SHOTS", QStringLiteral("connect setup rows, owner %1").arg(state));
      // Down to its least, the foot keeps its captions.
      setup->resize(setup->minimumWidth(), setup->height());
      EXPECT_TRUE(QTest::qWaitFor([&] { return setup->width() == setup->minimumWidth(); }, 5000));
      footWhole();
      setup->close();
    });
    w->_ToolsCoinwickConnectSetup_Action();
    EXPECT_EQ(seen, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
