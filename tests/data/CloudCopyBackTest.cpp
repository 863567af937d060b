// The copy-back of a cloud working copy: nothing for a local file; for a working copy the
// modification-time stamp before the sync, the account handed to the sync, and "Error: ..."
// with a false answer when the sync fails or is not available.
#include <gtest/gtest.h>

#include "DataFilesTestSupport.h"
#include "core/strings/Strings.h"
#include "data/CloudSyncHook.h"
#include "ui/Openers.h"

namespace {

// Runs the copy-back on a data file in the cloud folder, with a lambda standing in for the sync.
// Setup creates and connects the file, then fixes its modification time. Each test installs a
// runner, calls the copy-back and checks its answer, what the runner received and which prompts
// appeared.
class CloudCopyBackTest : public DataTest::DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    path = QDir(Data::GetCloudFolder()).filePath(QStringLiteral("user@example.com.cwd"));
    createDataFile(path);
    db = connect(path);
    // Set last, so that writes made while creating the file cannot replace the fixed time the
    // stamp is compared with.
    setModified(QDateTime(QDate(2025, 3, 7), QTime(14, 3, 27)));
  }
  void TearDown() override {
    // The runner outlives a single test, and its lambdas capture the test's locals by reference,
    // so one left installed would dangle.
    Data::setCloudSyncRunner({});
    db.reset();
    DataFilesTest::TearDown();
  }
  void setModified(const QDateTime& when) {
    QFile f(path);
    // ReadWrite opens the file without truncating it, so the database content survives the change
    // of time.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(when, QFileDevice::FileModificationTime);
  }
  void signIn() {
    host.state.CloudSignedIn = true;
    host.state.CloudUsername = QStringLiteral("user@example.com");
    host.state.CloudPassword = QStringLiteral("cloud-pw");
  }
  QVariant stamp() {
    return db->SelectValue(QStringLiteral("SELECT LastUpdateDate FROM Hollenmark"));
  }

  QString path;
  std::unique_ptr<Data::CWDatabase> db;
};

// The file is the same as in the other tests; without signIn() it counts as local, even though it
// lies in the cloud folder.
TEST_F(CloudCopyBackTest, aLocalFileAnswersTrueAtOnceAndIsLeftAlone) {
  bool ran = false;
  Data::setCloudSyncRunner([&](const QString&, const QString&) {
    ran = true;
    return Data::CloudSyncOutcome{};
  });
  EXPECT_TRUE(UI::CopyRemoteFileBack(db.get()));
  EXPECT_FALSE(ran);
  EXPECT_TRUE(stamp().isNull());
  EXPECT_TRUE(prompts->asked.isEmpty());
}

TEST_F(CloudCopyBackTest, aWorkingCopyIsStampedThenSyncedWithTheAccount) {
  signIn();
  QStringList seen;
  Data::setCloudSyncRunner([&](const QString& user, const QString& password) {
    // The stamp is read while the sync runs; reading it afterwards would not show that it was
    // written first.
    seen = {user, password, stamp().toString()};
    return Data::CloudSyncOutcome{};
  });
  EXPECT_TRUE(UI::CopyRemoteFileBack(db.get()));
  EXPECT_EQ(seen, (QStringList{QStringLiteral("user@example.com"), QStringLiteral("cloud-pw"),
                               QStringLiteral("2025-03-07 14:03:27")}));
  EXPECT_TRUE(prompts->asked.isEmpty());
}

TEST_F(CloudCopyBackTest, aFailedOrUnavailableSyncIsShownAndAnswersFalse) {
  signIn();
  Data::setCloudSyncRunner([](const QString&, const QString&) {
    // The leading true marks a failure, where the default outcome above means success; the
    // copy-back puts "Error: " before the text.
    return Data::CloudSyncOutcome{true, Strings::kSyncAlreadyInProgress()};
  });
  // The data layer says what happened; its caller shows it.
  const Data::CopyBackOutcome outcome = Data::CopyRemoteFileBack(db.get());
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.message, QStringLiteral("Error: Sync already in progress, please try again."));
  EXPECT_TRUE(prompts->asked.isEmpty());
  EXPECT_FALSE(UI::CopyRemoteFileBack(db.get()));

  // An empty runner means no sync is available. The account is still signed in, so this does not
  // pass as a local file.
  Data::setCloudSyncRunner({});
  EXPECT_FALSE(UI::CopyRemoteFileBack(db.get()));

  QStringList shown;
  for (const auto& m : prompts->messages()) shown.append(m.text);
  // Three calls failed but two messages are expected, one for each call through UI.
  EXPECT_EQ(shown,
            (QStringList{QStringLiteral("Error: Sync already in progress, please try again."),
                         QStringLiteral("Error: Cloud sync is not available.")}));
  EXPECT_EQ(prompts->unscriptedCount(), 0) << "an OK box";
}

}  // namespace
