// The new-file wizard told to replace a file, killed (SIGKILL) after each of its steps in a
// process of its own: the user's file must stay whole under its name until the finish, the new
// file take the name only then, and the next open leave nothing else in the data folder.
#include <gtest/gtest.h>

#include <QProcess>

#include "SetupTestSupport.h"
#include "ui/Openers.h"

namespace {

const QString kUserKey = QStringLiteral("user key");
const QString kWizardKey = QStringLiteral("wizard key");

class WizardCrashTest : public SetupTest::WelcomeTest {
 protected:
  // The user's household: protected, with an account and its transactions.
  void makeHousehold(const QString& path) {
    std::unique_ptr<Data::CWDatabase> db = Data::CWDatabase::CreateNewDatabase(path);
    ASSERT_TRUE(db);
    db->BeginTransactionSafe();
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES "
                                      "('Savings', 0, 1)"),
                       Data::CommitFlag::No);
    for (int t = 0; t < 500; ++t)
      db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                        "Withdrawal, Memo, Status) VALUES (1, ?, ?, ?, 1)"),
                         {QDate(2024, 1, 1).addDays(t), t / 4.0, QStringLiteral("memo %1").arg(t)},
                         Data::CommitFlag::No);
    db->CommitTransactionSafe();
    ASSERT_TRUE(db->Encrypt(kUserKey));
  }

  static std::unique_ptr<Data::CWDatabase> connect(const QString& path, const QString& key) {
    auto db = std::make_unique<Data::CWDatabase>();
    db->setDatabaseFile(path);
    db->setEncryptionKey(key);
    if (!db->Connect()) return nullptr;
    return db;
  }
  static QString text(Data::CWDatabase& db, const char* sql) {
    return db.SelectValue(QLatin1String(sql)).toString();
  }

  // Runs the wizard writer up to the end of the step and kills it there; 0 lets it finish.
  void runWizardTo(int killAfterStep) {
    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QStringLiteral(CW_WIZARD_WRITER),
                 {QStringLiteral("1000"), tempPath(QStringLiteral("appdata")),
                  QStringLiteral("Home"), kWizardKey});
    ASSERT_TRUE(writer.waitForStarted(10000));
    QByteArray out;
    for (int step = 1; step <= 7; ++step) {
      const QByteArray mark = "step " + QByteArray::number(step) + "\n";
      while (!out.contains(mark) && writer.waitForReadyRead(60000)) out += writer.readAll();
      ASSERT_TRUE(out.contains(mark)) << out.constData();
      if (step == killAfterStep) {
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(30000));
        return;
      }
      writer.write("\n");
    }
    ASSERT_TRUE(writer.waitForFinished(60000));
    out += writer.readAll();
    EXPECT_EQ(writer.exitCode(), 0);
    EXPECT_TRUE(out.contains("done\n")) << out.constData();
  }

  // The folder's files, hidden ones too, but the data file's own journal.
  QString filesInDataFolder() const {
    QStringList files =
        QDir(dataFolder())
            .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    files.removeAll(QStringLiteral("Home.cwd-journal"));
    return files.join(QLatin1Char('|'));
  }
};

TEST_F(WizardCrashTest, aKilledReplaceKeepsTheUsersFileWholeUnderItsNameUntilTheFinish) {
  const QString home = dataFile(QStringLiteral("Home.cwd"));
  const QString master = tempPath(QStringLiteral("master.cwd"));
  makeHousehold(master);
  for (int step = 1; step <= 7; ++step) {
    SCOPED_TRACE(step);
    QFile::remove(home);
    ASSERT_TRUE(QFile::copy(master, home));
    runWizardTo(step);

    // Before the finish the user's file is under its name as it was; after it, the new one.
    const bool finished = step == 7;
    auto db = connect(home, finished ? kWizardKey : kUserKey);
    ASSERT_TRUE(db) << filesInDataFolder().toStdString();
    EXPECT_EQ(text(*db, "PRAGMA integrity_check"), QStringLiteral("ok"));
    if (finished) {
      EXPECT_EQ(text(*db, "SELECT group_concat(Name) FROM Accounts WHERE Type <> 10"),
                QStringLiteral("Checking"));
    } else {
      EXPECT_EQ(text(*db, "SELECT group_concat(Name) FROM Accounts WHERE Type <> 10"),
                QStringLiteral("Savings"));
      EXPECT_EQ(text(*db, "SELECT COUNT(*) FROM Transactions"), QStringLiteral("500"));
    }
    db.reset();

    // The next open sweeps what the killed run was still building.
    prompts->answerPassword(finished ? kWizardKey : kUserKey);
    ASSERT_TRUE(UI::OpenDatabaseFile(nullptr, home, QString()));
    EXPECT_EQ(filesInDataFolder().toStdString(), "Home.cwd");
  }
}

TEST_F(WizardCrashTest, aWholeRunReplacesTheFileAndLeavesNothingBeside) {
  const QString home = dataFile(QStringLiteral("Home.cwd"));
  makeHousehold(home);
  runWizardTo(0);
  auto db = connect(home, kWizardKey);
  ASSERT_TRUE(db);
  EXPECT_EQ(text(*db, "SELECT group_concat(Name) FROM Accounts WHERE Type <> 10"),
            QStringLiteral("Checking"));
  EXPECT_EQ(filesInDataFolder().toStdString(), "Home.cwd");
}

}  // namespace
