// A data file as the application's, the local OFX server (its authority trusted through the
// setting), a keychain in memory, and rows of connections and linked accounts.
#pragma once

#include <QDir>
#include <QFile>
#include <QTest>

#include "DataFileTest.h"
#include "HttpsTestServer.h"
#include "OfxServer.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "online/directconnect/AccountOperations.h"
#include "online/directconnect/InstitutionList.h"
#include "online/directconnect/OfxLibrary.h"
#include "online/directconnect/OfxRequests.h"
#include "platform/keychain/Keychain.h"
#include "platform/services/Clock.h"
#include "program/ProgramWindows.h"
#include "ui/WindowOpeners.h"

class DirectConnectTest : public UiTest::DataFileTest {
 protected:
  DirectConnectTest() : DataFileTest(QStringLiteral("Direct.cwd")) {}
  void SetUp() override {
    DataFileTest::SetUp();
    Platform::Keychain::setBackend(&keychain);
    Preferences::OFXCertificateAuthorities = TestSupport::TestPki::instance()->caCertificatePath;
    Preferences::OFXTimeoutSeconds = 20;
    DirectConnect::library().TryProfileAgainClientUId = false;
    ASSERT_TRUE(server.start());
  }
  void TearDown() override {
    Platform::Keychain::setBackend(nullptr);
    DirectConnect::setLibrary(nullptr);
    DirectConnect::SetInstitutionListFileForTests({});
    DataFileTest::TearDown();
  }

  // A connection to the test server (its password in the keychain) and its id.
  qint64 addConnection(const QString& version = QStringLiteral("102"),
                       const QString& name = QStringLiteral("Test Bank")) {
    const QString url = server.url();
    const qint64 id = insert(
        QStringLiteral("INSERT INTO OFXConnections (Name, User, Password, BankURL, CreditCardURL, "
                       "InvestmentURL, BillPayURL, FiOrg, FiId, FiBrokerId, FiVer, ClientUId) "
                       "VALUES (?, 'ofxuser', '', ?, ?, ?, ?, 'Test Bank', '1234', "
                       "'broker.example', ?, '')"),
        {name, url, url, url, url, version});
    DirectConnect::StoreConnectionPassword(QStringLiteral("ofxuser"),
                                                     QStringLiteral("Test Bank"),
                                                     QStringLiteral("1234"),
                                                     {url, url, url, url},
                                                     QStringLiteral("ofxpass"));
    return id;
  }
  // A bank account linked to the connection.
  qint64 addLinkedAccount(qint64 connectionId, const QString& name = QStringLiteral("Checking"),
                          const QString& service = QStringLiteral("BANKING"),
                          const QString& number = QStringLiteral("1001")) {
    return insert(QStringLiteral("INSERT INTO Accounts (Name, Type, OFXConnectionID, "
                                 "OfxAccountNumber, OfxRoutingNumber, OfxBankAccountType, "
                                 "OfxAccountServiceType) VALUES (?, 0, ?, ?, '021000021', "
                                 "'CHECKING', ?)"),
                  {name, connectionId, number, service});
  }
  // The built-in institution list made of these entries ("*"-separated fields after the
  // entry's number: name, ORG, FID, broker id, URL, no-profile flag, OFX version); "%url"
  // stands for the test server's address.
  void useInstitutions(const QStringList& entries) {
    const QString path = tempPath(QStringLiteral("FI.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QString text = QStringLiteral("heading\n");
    for (const QString& e : entries) text += QStringLiteral("0*") + QString(e).replace(QStringLiteral("%url"), server.url()) + u'\n';
    f.write(text.toUtf8());
    f.close();
    DirectConnect::SetInstitutionListFileForTests(path);
  }
  QString logText() const {
    QFile f(QDir(Data::GetLogFolder()).filePath(QStringLiteral("ofxlog.txt")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  QStringList errorMessages() const {
    QStringList out;
    for (const auto& e : host.errors) out << e.message;
    return out;
  }

  Platform::Keychain::MemoryBackend keychain;
  TestServers::OfxServer server;
};

// The same with the program's own window openers, as installed at start-up.
class DirectConnectWindowsTest : public DirectConnectTest {
 protected:
  void SetUp() override {
    DirectConnectTest::SetUp();
    mSavedOpeners = UI::windowOpeners();
    Program::InstallProgramWindows();
  }
  void TearDown() override {
    UI::windowOpeners() = mSavedOpeners;
    DirectConnectTest::TearDown();
  }
  // Brings a window to the front, as the user's click on it does.
  static void activate(QWidget* w) {
    w->show();
    EXPECT_TRUE(TestSupport::activateWindow(w));
  }

 private:
  UI::WindowOpeners mSavedOpeners;
};
