// The room tests that look at Reconcile's list: the window opened over an account's register
// as the user opens it, its first question answered.
#pragma once

#include <functional>

#include "ColumnsRoomFixture.h"
#include "reconcile/ReconcileWindow2.h"
#include "ui/controls/MyBevelButton.h"

class ReconcileRoomTest : public ColumnsRoomTest {
 protected:
  // Opens Reconcile over the account's register and hands its window to look, which sees it
  // while it is up; closed after.
  static void lookAtReconcile(MainWindow* w, const QString& account,
                              const std::function<void(ReconcileWindow2&)>& look) {
    w->SwitchPage(PageNavigation::kRegister, accountNamed(w, account), -1, false);
    QCoreApplication::processEvents();
    bool seen = false;
    UI::ScopedModalHandler handler([&](QWidget* dialog) {
      if (answerReconcilePrompt(dialog)) return;
      auto* reconcile = qobject_cast<ReconcileWindow2*>(dialog);
      ASSERT_TRUE(reconcile) << dialog->metaObject()->className();
      seen = true;
      look(*reconcile);
      dialog->close();
    });
    w->registerPage()->ReconcileButton->Push();
    EXPECT_TRUE(seen);
  }
};
