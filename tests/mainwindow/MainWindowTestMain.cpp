// The main window tests (and the picture makers) run inside the real App object, on the
// offscreen platform; the picture makers on the one CW_PICTURES_PLATFORM names, where given
// (xcb, for the screen under a window manager).
#include <gtest/gtest.h>

#include <QLocale>

#include "OffscreenScreen.h"
#include "app/App.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace {

// Each test starts as the run started, whichever test ran before it in this process and however
// it ended: in the run's own locale (many tests type dates and amounts in one of theirs), and
// with the application's memory of the run (the last entry, the imported rows' ids) as the
// program has it before its first file, which the program itself forgets only when a file
// closes.
class FreshStartEachTest : public ::testing::EmptyTestEventListener {
 public:
  explicit FreshStartEachTest(App& a)
      : mApp(a), mState(a), mLastAccount(a.LastAccountID), mLastAdded(a.LastAddedTransactionID),
        mLastEdited(a.LastEditedTransactionID), mLastDate(a.LastTransactionDate) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    QLocale::setDefault(mLocale);
    static_cast<Platform::AppState&>(mApp) = mState;
    mApp.LastAccountID = mLastAccount;
    mApp.LastAddedTransactionID = mLastAdded;
    mApp.LastEditedTransactionID = mLastEdited;
    mApp.LastTransactionDate = mLastDate;
    mApp.LastDeletedTransactionAccounts.clear();
  }

 private:
  App& mApp;
  const QLocale mLocale;
  const Platform::AppState mState;
  const qint64 mLastAccount, mLastAdded, mLastEdited;
  const QDate mLastDate;
};

}  // namespace

int main(int argc, char** argv) {
  TestSupport::UseOffscreenPlatform();
#ifdef CW_PICTURES
  if (const QByteArray platform = qgetenv("CW_PICTURES_PLATFORM"); !platform.isEmpty())
    qputenv("QT_QPA_PLATFORM", platform);
  // The pictures executable makes the pictures only, unless a filter on the command line says
  // which.
  GTEST_FLAG_SET(filter, "*.picture_*");
#endif
  ::testing::InitGoogleTest(&argc, argv);
  App app(argc, argv);
  Platform::SQLiteDatabase::setKeyDerivationIterations(1000);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStartEachTest(app));
  return RUN_ALL_TESTS();
}
