// The transaction form and its Splits window at the larger text sizes, opened through the
// program's own buttons on the screen the test entry gives: each grows for its texts after it
// was placed, and still stands centred over the window it belongs to, wholly on the free area.
#include <QScreen>

#include "ColumnsRoomFixture.h"
#include "OverTheOwner.h"
#include "WindowStack.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/pages/RegisterPage.h"
#include "transactions/SplitsWindow.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/WindowOpening.h"
#include "ui/controls/MyBevelButton.h"

namespace {

using OverTheOwner::framed;
using OverTheOwner::where;
using OverTheOwner::whereItsOwnerIs;

class GrownAfterPlacingTest : public ColumnsRoomTest {
 protected:
  void TearDown() override {
    Preferences::TextSize = 0;
    Preferences::UseTransactionForm = false;
    ColumnsRoomTest::TearDown();
  }
};

TEST_F(GrownAfterPlacingTest, theFormAndItsSplitsWindowStandOverTheirOwnersAtEachTextSize) {
  MainWindow* w = openDemo(false, nullptr, true);
  ASSERT_TRUE(w);
  Preferences::UseTransactionForm = true;
  for (const bool maximized : {false, true}) {
    if (maximized) maximizeAndWait(w);
    for (const qint64 size : {2, 1, 0}) {
      SCOPED_TRACE(std::string(maximized ? "maximized" : "first size") + ", text size " +
                   std::to_string(size));
      Preferences::TextSize = size;
      // Fresh: a form closed keeps its place for the next one.
      Preferences::TransactionWindowLeft = Preferences::kUnsetGeometry;
      Preferences::SplitsWindowLeft = Preferences::kUnsetGeometry;
      Preferences::SplitsWindowWidth = Preferences::kUnsetGeometry;
      clickSidebarRow(w, QStringLiteral("Checking"));
      activate(w);
      ASSERT_TRUE(WindowStack::settle());
      const QRect owner = WindowStack::nativeFrame(w);
      bool splitsSeen = false;
      TransactionWindow* formSeen = nullptr;
      {
        UI::ScopedModalHandler handler([&](QWidget* shown) {
          if (auto* splits = qobject_cast<SplitsWindow*>(shown)) {
            splitsSeen = true;
            framed(splits);
            ASSERT_TRUE(formSeen);
            EXPECT_TRUE(whereItsOwnerIs(splits, WindowStack::nativeFrame(formSeen)))
                << "the form's " << where(formSeen);
            screenShot("CW_PLACING_SHOTS",
                       QStringLiteral("splits %1 %2").arg(size).arg(maximized));
            splits->close();
            return;
          }
          auto* form = qobject_cast<TransactionWindow*>(shown);
          if (!form || formSeen) return;
          formSeen = form;
          framed(form);
          EXPECT_TRUE(whereItsOwnerIs(form, owner));
          screenShot("CW_PLACING_SHOTS", QStringLiteral("form %1 %2").arg(size).arg(maximized));
          form->mTransactionContainer->TSplitButton->click();
          form->close();
        });
        w->registerPage()->NewTxButton->Push();
      }
      EXPECT_TRUE(formSeen);
      EXPECT_TRUE(splitsSeen);
    }
  }
}

}  // namespace
