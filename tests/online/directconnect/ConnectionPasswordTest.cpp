// The password of a Direct Connect login at the moment a request is about to send it, through
// the download and the real password window: the window names every host it goes to, this
// request's first, each read whole; and an item of an earlier edition left beside the one of the
// hosts (a move stopped half-way) goes once the hosts' item is found holding the same password.
#include <gtest/gtest.h>

#include "DirectConnectFixture.h"
#include "datawindows/EnterPasswordWindow.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPasswordControl.h"

namespace {

using namespace DirectConnect;

const QString kService = QStringLiteral("Coinwick Direct Connect");
const QString kEarlier = QStringLiteral("ofxuser@Test Bank/1234");

// A host of `length` characters in labels of at most 63, its last labels `end`.
QString longHost(const QString& start, qsizetype length, const QString& end) {
  QString host = end;
  while (host.size() < length) {
    const qsizetype room = length - host.size() - 1;
    host.prepend(QString(std::min<qsizetype>(63, room), start.at(0)) + u'.');
  }
  return host.right(length);
}

class ConnectionPasswordTest : public DirectConnectWindowsTest {
 protected:
  void SetUp() override {
    DirectConnectWindowsTest::SetUp();
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
  }
  void TearDown() override {
    Platform::Clock::reset();
    DirectConnectWindowsTest::TearDown();
  }
  // A connection of ofxuser at Test Bank with these four addresses and no password of its own.
  qint64 connectionTo(const QStringList& urls) {
    return insert(
        QStringLiteral("INSERT INTO OFXConnections (Name, User, Password, BankURL, CreditCardURL, "
                       "InvestmentURL, BillPayURL, FiOrg, FiId, FiVer) VALUES ('Test Bank', "
                       "'ofxuser', '', ?, ?, ?, ?, 'Test Bank', '1234', '102')"),
        {urls[0], urls[1], urls[2], urls[3]});
  }
  int passwordsSent(const QByteArray& password) const {
    int n = 0;
    for (const QByteArray& r : server.requests()) n += r.contains("<USERPASS>" + password);
    return n;
  }
};

// The bank's address at the test server, the card, investment and bill-pay addresses at three
// long hosts of their own: the password window shows the host this download goes to, and the
// others, whole within its label, however long they are.
TEST_F(ConnectionPasswordTest, thePasswordWindowShowsEveryHostWholeThisRequestsFirst) {
  const QStringList others{longHost("c", 120, "cards.bank-services.example"),
                           longHost("i", 180, "invest.bank-services.example"),
                           longHost("p", 253, "pay.bank-services.example")};
  const qint64 connection = connectionTo(
      {server.url(), "https://" + others[0] + "/ofx", "https://" + others[1] + "/ofx",
       "https://" + others[2] + "/ofx"});
  const qint64 account = addLinkedAccount(connection);
  keychain.items.clear();
  int shown = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* prompt = qobject_cast<EnterPasswordWindow*>(w);
    ASSERT_TRUE(prompt) << w->metaObject()->className();
    ++shown;
    QLabel* label = prompt->FilenameLabel;
    EXPECT_EQ(label->text().toStdString(),
              (QString::fromUtf8("“ofxuser” at Test Bank, sent to 127.0.0.1, ") + others.join(", "))
                  .toStdString());
    // Every line the label shows fits its width, all of them fit its height, and the window holds
    // the label above its buttons.
    auto* wrapping = qobject_cast<WrappingLabel*>(label);
    ASSERT_TRUE(wrapping);
    const QStringList lines = wrapping->Lines();
    const QFontMetrics metrics(label->font());
    for (const QString& line : lines)
      EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
    EXPECT_EQ(lines.join(QString()).remove(u' '), label->text().remove(u' '));
    EXPECT_GE(label->contentsRect().height(), int(lines.size()) * metrics.lineSpacing());
    EXPECT_LE(label->geometry().bottom(), prompt->OKCancelButtonsContainer1->geometry().top());
    EXPECT_LE(prompt->OKCancelButtonsContainer1->geometry().bottom(), prompt->height());
    const QString shots = qEnvironmentVariable("CW_SHOTS");
    if (!shots.isEmpty()) prompt->grab().save(shots + QStringLiteral("/direct-connect-password.png"));
    QTest::keyClicks(prompt->PasswordField->PasswordField(), QStringLiteral("ofxpass"));
    prompt->OKCancelButtonsContainer1->OKButton()->click();
  });
  QList<qint64> ids;
  EXPECT_TRUE(ImportDirectConnect(account, QStringLiteral("Checking"), ids))
      << errorMessages().join(u'\n').toStdString();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(passwordsSent("ofxpass"), 1);
  QStringList hosts = others;
  hosts << "127.0.0.1";
  hosts.sort();
  EXPECT_EQ(keychain.items.value({kService, kEarlier + u' ' + hosts.join(u',')}), "ofxpass")
      << [&] {
           QStringList names;
           for (const auto& key : keychain.items.keys()) names << key.second;
           return names.join(u'|').toStdString();
         }();
}

// Stopped between keeping the earlier password for the hosts and removing the earlier item, the
// program left both: the next request that finds the hosts' item holding the same password
// removes the earlier one; an earlier item holding another password is the user's and stays.
TEST_F(ConnectionPasswordTest, anEarlierItemLeftBesideTheHostsItemGoesOnceItHoldsTheSame) {
  const qint64 account = addLinkedAccount(addConnection());
  for (const char* earlier : {"ofxpass", "another"}) {
    SCOPED_TRACE(earlier);
    keychain.items.insert({kService, kEarlier}, earlier);
    QList<qint64> ids;
    EXPECT_TRUE(ImportDirectConnect(account, QStringLiteral("Checking"), ids))
        << errorMessages().join(u'\n').toStdString();
    EXPECT_EQ(keychain.items.contains({kService, kEarlier}), qstrcmp(earlier, "ofxpass") != 0);
    EXPECT_EQ(keychain.items.value({kService, kEarlier + QStringLiteral(" 127.0.0.1")}), "ofxpass");
  }
}

}  // namespace
