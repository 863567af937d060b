// The cloud window's Clear cache asks once more before working copies with changes not synced
// yet (or copies it cannot read to tell) are deleted; and a computer whose working copy still
// has the cloud password that another computer changed brings it to the new password at sign-in,
// keeping its unsynced changes, or takes a fresh copy when it had none.
#include "CloudWindowsFixture.h"
#include "datawindows/EnterPasswordWindow.h"
#include "online/cloud/CloudTexts.h"
#include "online/cloud/Tracking.h"

namespace {

const QString kNewPassword = QStringLiteral("new-pw");

class CloudClearCacheTest : public CloudWindowsTest {
 protected:
  // A working copy in the cloud folder, set up for tracking; `change` runs after the triggers.
  void cachedCopy(const QString& name, const QString& key, const char* change = nullptr) {
    auto db = CloudKit::newFile(QDir(Data::GetCloudFolder()).filePath(name));
    ASSERT_TRUE(db);
    ASSERT_TRUE(CWCloud::SetUpTracking(*db) && CWCloud::AddTriggers(*db));
    if (change) exec(*db, change);
    if (key != kPassword) {
      ASSERT_TRUE(db->Encrypt(key));
    }
    db->Close();
  }
  QStringList cloudFolder() const {
    return QDir(Data::GetCloudFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
  }
  // Opens the cloud window as the file browser's cloud button does, types the password and
  // clicks Clear cache.
  void clearCache() {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* cloud = qobject_cast<CoinwickCloudWindow*>(w);
      ASSERT_TRUE(cloud);
      typeInto(cloud->PasswordField->PasswordField(), kPassword);
      QTest::mouseClick(cloud->ClearCacheLink, Qt::LeftButton);
    });
    UI::OpenCoinwickCloudWindow(true);
  }
};

TEST_F(CloudClearCacheTest, copiesWithUnsyncedChangesOrUnreadableAreNamedAndKeptUnlessConfirmed) {
  cachedCopy("clean@example.com.cwd", kPassword);
  cachedCopy("marked@example.com.cwd", kPassword, "INSERT INTO Payees (Name) VALUES ('Grocer')");
  cachedCopy("deleted@example.com.cwd", kPassword, "DELETE FROM Accounts WHERE Name = 'Checking'");
  cachedCopy("locked@example.com.cwd", QStringLiteral("another-pw"));
  QDir(Data::GetCloudFolder()).mkdir("keep");
  const QStringList before = cloudFolder();
  ASSERT_EQ(before.size(), 5);

  // "No" to the second question keeps every file.
  prompts->answerYes();
  prompts->answerNo();
  clearCache();
  ASSERT_EQ(prompts->messages().size(), 2);
  const QString question = prompts->messages()[1].text;
  EXPECT_EQ(question, CWCloud::Texts::UnsentChanges({"deleted@example.com.cwd", "marked@example.com.cwd"},
                                                    {"locked@example.com.cwd"}));
  EXPECT_FALSE(question.contains("clean@"));
  EXPECT_EQ(cloudFolder(), before);

  // "Yes" clears them all; the sub-folder stays.
  prompts->asked.clear();
  prompts->answerYes();
  prompts->answerYes();
  clearCache();
  EXPECT_EQ(prompts->messages().size(), 3);
  EXPECT_EQ(prompts->messages().last().text, Strings::kFinished());
  EXPECT_EQ(cloudFolder(), QStringList({"keep"}));
}

TEST_F(CloudClearCacheTest, syncedCopiesGoAfterTheFirstQuestionAlone) {
  cachedCopy("clean@example.com.cwd", kPassword);
  QFile notes(QDir(Data::GetCloudFolder()).filePath("notes.txt"));
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.close();
  prompts->answerYes();
  clearCache();
  EXPECT_EQ(messages(), QStringList({Strings::kAreYouSureYouWantToClearTheCoinwickCloudCache(),
                                     Strings::kFinished()}));
  EXPECT_TRUE(cloudFolder().isEmpty());
}

// This computer's working copy (with or without a change not synced yet) was last synced
// before another computer changed the cloud password and synced a payee of its own.
struct CatchUpCase {
  const char* name;
  bool remembered;      // the old password is in the keychain
  bool unsynced;        // this computer added a payee since its last sync
  QList<std::optional<QString>> typed;  // typed into the password window; nothing: Cancel
  QString progress;     // the progress windows shown
  QString operations;   // the requests sent
  QStringList payees;   // the working copy's afterwards
  bool signedIn;
};

void PrintTo(const CatchUpCase& c, std::ostream* out) { *out << c.name; }

class CloudPasswordCatchUpTest : public CloudWindowsTest,
                                 public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(CloudPasswordCatchUpTest, signingInWithThePasswordChangedElsewhere) {
  const CatchUpCase& c = GetParam();
  auto other = newFile(tempPath("other.cwd"));
  exec(*other, "INSERT INTO Payees (ID, Name) VALUES (1, 'Landlord')");
  ASSERT_TRUE(upload(*other));
  {
    auto here = CloudKit::download(workingCopy());
    ASSERT_TRUE(here);
    if (c.unsynced) exec(*here, "INSERT INTO Payees (Name) VALUES ('Grocer')");
  }
  if (c.remembered) {
    Preferences::RememberCloudPassword = true;
    app().KeychainSetPassword(CWCloud::kKeychainItem(), CWCloud::kKeychainItem(), kPassword);
  }
  // The other computer changes the password, then adds a payee.
  {
    CWCloud::Client client;
    request(client, [&] { client.ChangePassword(kUser, kPassword, kNewPassword); });
    ASSERT_TRUE(client.Success()) << client.ErrorMessage().toStdString();
    ASSERT_TRUE(other->Encrypt(kNewPassword));
    exec(*other, "INSERT INTO Payees (Name) VALUES ('Plumber')");
    request(client, [&] { client.Sync(*other, kUser, kNewPassword, false); });
    ASSERT_TRUE(client.Success()) << client.ErrorMessage().toStdString();
  }

  const qsizetype sentBefore = server.operations.size();
  QList<std::optional<QString>> typed = c.typed;
  Preferences::LastCloudUsername = kUser;
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (progress(w)) return;
      if (auto* prompt = qobject_cast<EnterPasswordWindow*>(w)) {
        EXPECT_EQ(prompt->FilenameLabel->text(), Data::CloudWorkingCopyName(kUser));
        if (const QByteArray dir = qgetenv("CW_CLOUD_PICTURES"); !dir.isEmpty())
          prompt->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("cloud-previous-password.png"));
        ASSERT_FALSE(typed.isEmpty());
        const std::optional<QString> answer = typed.takeFirst();
        if (!answer) return prompt->OKCancelButtonsContainer1->CancelButton()->click();
        QTest::keyClicks(prompt->PasswordField->PasswordField(), *answer);
        return prompt->OKCancelButtonsContainer1->OKButton()->click();
      }
      auto* cloud = qobject_cast<CoinwickCloudWindow*>(w);
      ASSERT_TRUE(cloud);
      typeInto(cloud->PasswordField->PasswordField(), kNewPassword);
      QTest::keyClick(cloud->PasswordField->PasswordField(), Qt::Key_Return);
    });
    startWindow();
  }
  // (the first sync ends before it sends, its copy not opening with the new password)
  EXPECT_EQ(progressWindows.join(",").toStdString(), c.progress.toStdString());
  EXPECT_EQ(server.operations.mid(sentBefore).join(",").toStdString(), c.operations.toStdString());
  EXPECT_TRUE(typed.isEmpty());
  // Only a password the keychain does not hold is asked for, with a word why.
  if (c.remembered) {
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" / ").toStdString();
  } else {
    EXPECT_EQ(messages().value(0).toStdString(), CWCloud::Texts::PasswordChangedElsewhere().toStdString());
  }
  EXPECT_EQ(app().CloudSignedIn, c.signedIn);
  if (!c.signedIn) {
    EXPECT_FALSE(app().MainDatabase);
    EXPECT_TRUE(messages().last().startsWith(
        Strings::kError() + ": " + CWCloud::Texts::KeptWithPreviousPassword()));
    // Left as it was: the old key, the unsynced payee.
    auto kept = openFile(workingCopy(), kPassword);
    ASSERT_TRUE(kept);
    EXPECT_EQ(rows(*kept, "SELECT Name FROM Payees ORDER BY ID"), c.payees);
    EXPECT_TRUE(CWCloud::HasUnsyncedChanges(*kept));
    return;
  }
  EXPECT_EQ(app().CloudPassword, kNewPassword);
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_TRUE(Data::IsSameFile(app().MainDatabase->DatabaseFile(), workingCopy()));
  EXPECT_EQ(rows(*app().MainDatabase, "SELECT ID, Name FROM Payees ORDER BY ID"), c.payees);
  EXPECT_EQ(CWCloud::TriggerCount(*app().MainDatabase), 51);
  EXPECT_FALSE(CWCloud::HasUnsyncedChanges(*app().MainDatabase));
  // The service has this computer's payee too, and the keychain the new password.
  auto master = openFile(server.accounts[kUser].master, kNewPassword);
  ASSERT_TRUE(master);
  EXPECT_EQ(rows(*master, "SELECT ID, Name FROM Payees ORDER BY ID"), c.payees);
  if (c.remembered) {
    EXPECT_EQ(keychain.items.value({"CoinwickCloud", "CoinwickCloud"}), kNewPassword.toUtf8());
  }
  app().MainDatabase->Close();
  EXPECT_TRUE(openFile(workingCopy(), kNewPassword));
  // Nothing of the sign-in's own is left in the cloud folder.
  EXPECT_EQ(QDir(Data::GetCloudFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({Data::CloudWorkingCopyName(kUser)}));
}

// Landlord is 1 everywhere; the other computer's Plumber became 2 on the service, so this
// computer's Grocer (2 here) takes 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloudPasswordCatchUpTest,
    ::testing::Values(
        CatchUpCase{"rememberedOldPasswordRekeysAndSyncs", true, true, {},
                    "winCloudSync,winCloudDownload,winCloudSync", "download,sync",
                    {"1|Landlord", "2|Plumber", "3|Grocer"}, true},
        CatchUpCase{"typedOldPasswordAfterAWrongOneRekeysAndSyncs", false, true,
                    {QStringLiteral("guess"), kPassword},
                    "winCloudSync,winCloudDownload,winCloudSync", "download,sync",
                    {"1|Landlord", "2|Plumber", "3|Grocer"}, true},
        CatchUpCase{"nothingUnsyncedTakesTheFreshCopy", true, false, {},
                    "winCloudSync,winCloudDownload", "download", {"1|Landlord", "2|Plumber"}, true},
        CatchUpCase{"cancelledPromptLeavesTheCopy", false, true, {std::nullopt},
                    "winCloudSync,winCloudDownload", "download", {"Landlord", "Grocer"}, false}),
    [](const ::testing::TestParamInfo<CatchUpCase>& info) { return std::string(info.param.name); });

}  // namespace
