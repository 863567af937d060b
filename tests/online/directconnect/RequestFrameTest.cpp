// The request layer's own rules, on the recording library: the settings each request sends and
// their order, the values each library request is given, the repeat on unbalanced
// element tags, the statement's date window and the institution list.
#include <gtest/gtest.h>

#include <QFile>

#include "DirectConnectFixture.h"
#include "RecordingLibrary.h"
#include "online/directconnect/InstitutionList.h"

namespace {

using namespace DirectConnect;
using Ofx::Requests::StatementKind;

// The sign-on's values: user, password, ORG, FID, application id and version, OFX version,
// client identifier.
QStringList signOnOf(const RecordingLibrary::Call& c) {
  const Ofx::Requests::SignOn& s = c.signOn;
  return {s.user, s.password, s.fiOrg, s.fiId, s.appId, s.appVersion, s.ofxVersion, s.clientUid};
}
QStringList accountOf(const Ofx::Requests::BankAccount& a) {
  return {a.bankId, a.accountId, a.accountType};
}
QStringList payeeOf(const Ofx::Requests::PayeeValues& p) {
  return {p.name, p.address1, p.address2, p.address3, p.city, p.state, p.postalCode, p.country,
          p.phone};
}
// A connection of user "u" at "org"/"fid", version 102.
AccountConnection connection(const QString& clientUId = {}) {
  AccountConnection c;
  c.user = QStringLiteral("u");
  c.password = QStringLiteral("p");
  c.fiOrg = QStringLiteral("org");
  c.fiId = QStringLiteral("fid");
  c.fiVer = QStringLiteral("102");
  c.clientUId = clientUId;
  c.billPayUrl = QStringLiteral("https://pay");
  c.accountNumber = QStringLiteral("acct");
  c.routingNumber = QStringLiteral("rout");
  c.bankAccountType = QStringLiteral("MoneyMrkt");
  return c;
}

class RequestFrameTest : public DirectConnectTest {
 protected:
  void SetUp() override {
    DirectConnectTest::SetUp();
    setLibrary(&lib);
  }
  bool statement(const QString& service, const QString& type, const std::optional<QDateTime>& start,
                 const QDateTime& end, const QString& clientUId = {},
                 const QString& investmentUrl = QStringLiteral("https://inv.example")) {
    AccountConnection c = connection(clientUId);
    c.fiBrokerId = QStringLiteral("brk");
    c.bankAccountType = type;
    c.serviceType = service;
    c.bankUrl = QStringLiteral("https://bank.example");
    c.creditCardUrl = QStringLiteral("https://card.example");
    c.investmentUrl = investmentUrl;
    return GetStatement(c, QStringLiteral("Label"), start, end);
  }
  RecordingLibrary lib;
};

TEST_F(RequestFrameTest, eachStatementFamilyGetsItsOwnArgumentsAndSettings) {
  const QDateTime start(QDate(2024, 3, 4), QTime(15, 30)), end(QDate(2024, 3, 9), QTime(8, 0));
  ASSERT_TRUE(statement(QStringLiteral("banking"), QStringLiteral("savings"), start, end));
  ASSERT_TRUE(statement(QStringLiteral("CreditCard"), QStringLiteral("SAVINGS"), start, end));
  ASSERT_TRUE(statement(QStringLiteral("INVESTMENT"), {}, start, end, QStringLiteral("cid")));
  EXPECT_FALSE(statement(QString(), QStringLiteral("CHECKING"), start, end));
  ASSERT_EQ(lib.calls.size(), 3);
  const QStringList signOn{"u", "p", "org", "fid", "QWIN", "2600", "102", ""};
  const struct {
    StatementKind kind;
    const char* url;
    QStringList account;
    const char* broker;
  } expected[] = {{StatementKind::Bank, "https://bank.example", {"rout", "acct", "SAVINGS"}, ""},
                  {StatementKind::CreditCard, "https://card.example", {"", "acct", ""}, ""},
                  {StatementKind::Investment, "https://inv.example", {"", "acct", ""}, "brk"}};
  for (int i = 0; i < 3; ++i) {
    const RecordingLibrary::Call& call = lib.calls[i];
    EXPECT_EQ(call.request, u"GetStatement");
    EXPECT_EQ(call.statement.kind, expected[i].kind) << i;
    EXPECT_EQ(call.url, QLatin1String(expected[i].url));
    EXPECT_EQ(accountOf(call.statement.account), expected[i].account) << i;
    EXPECT_EQ(call.statement.brokerId, QLatin1String(expected[i].broker));
    EXPECT_EQ(call.statement.start, QDate(2024, 3, 4));
    EXPECT_EQ(call.statement.end, QDate(2024, 3, 9));
    EXPECT_TRUE(call.statement.dateOnly);
    EXPECT_EQ(signOnOf(call).mid(0, 7), signOn.mid(0, 7));
  }
  EXPECT_EQ(lib.calls[2].signOn.clientUid, u"cid");
  const QString log = QStringLiteral("OFXLog=") +
                      QDir::toNativeSeparators(QDir(Data::GetLogFolder()).filePath("ofxlog.txt"));
  EXPECT_EQ(lib.configOf(Family::BankStatement),
            (QStringList{log, "OFXDateFormat=YYYYMMdd", "DateFormat=MM/dd/yyyy hh:mm:ss a",
                         "UserAgent=httpclient"}));
  EXPECT_EQ(lib.configOf(Family::InvStatement).last(), u"ClientUId=cid");
}

TEST_F(RequestFrameTest, theInstitutionWordsMoveTheWindowOfEveryFamily) {
  Preferences::OFXInstitutionWord2 = QStringLiteral("INV.example");
  struct Case {
    QDate start, end;
    const char* startText;
    const char* endText;
  } cases[] = {{QDate(2024, 3, 1), QDate(2024, 3, 1), "02/28/2024", "02/29/2024"},
               {QDate(2023, 3, 1), QDate(2023, 1, 1), "02/27/2023", "12/31/2022"}};
  for (const Case& c : cases) {
    lib.calls.clear();
    ASSERT_TRUE(statement(QStringLiteral("BANKING"), {}, QDateTime(c.start, QTime(9, 0)),
                          QDateTime(c.end, QTime(23, 0))));
    EXPECT_EQ(lib.calls[0].statement.start,
              QDate::fromString(QLatin1String(c.startText), QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(lib.calls[0].statement.end,
              QDate::fromString(QLatin1String(c.endText), QStringLiteral("MM/dd/yyyy")));
  }
  // No word in any address, no start: both ends are the download's day.
  lib.calls.clear();
  Platform::Clock::setNow(QDateTime(QDate(2024, 7, 4), QTime(12, 0)));
  ASSERT_TRUE(statement(QStringLiteral("BANKING"), {}, std::nullopt,
                        QDateTime(QDate(2024, 7, 4), QTime(12, 0)), {}, QStringLiteral("https://x")));
  EXPECT_EQ(lib.calls[0].statement.start, QDate(2024, 7, 4));
  EXPECT_EQ(lib.calls[0].statement.end, QDate(2024, 7, 4));
}

TEST_F(RequestFrameTest, anUnbalancedTagIsAllowedAndAskedAgainAndOtherErrorsAreShownOnce) {
  lib.script = {{1, "Unbalanced Element Tag: BANKTRANLIST extra"}, {0, {}}};
  EXPECT_EQ(AddPayee(connection(),
                     {"Name", "a1", "a2", "a3", "city", "st", "zip", "US", "555"}, "acct"),
            QString());  // the reader's empty id is returned as it is
  EXPECT_TRUE(host.errors.isEmpty());
  ASSERT_EQ(lib.calls.size(), 2);
  EXPECT_EQ(lib.calls[0].request, u"AddPayee");
  EXPECT_EQ(signOnOf(lib.calls[0]),
            (QStringList{"u", "p", "org", "fid", "QWIN", "2600", "102", ""}));
  EXPECT_EQ(lib.calls[0].url, u"https://pay");
  EXPECT_EQ(payeeOf(lib.calls[0].payee),
            (QStringList{"Name", "a1", "a2", "a3", "city", "st", "zip", "US", "555"}));
  EXPECT_EQ(lib.calls[0].payeeAccount, u"acct");
  EXPECT_TRUE(lib.configOf(Family::BillPayment).contains(u"ExtraTags=BANKTRANLIST extra"));
  EXPECT_FALSE(lib.configOf(Family::BillPayment).join(u'|').contains(u"ClientUId="));

  lib.script = {{7, "Refused"}};
  EXPECT_FALSE(DeletePayee(connection(QStringLiteral("cid")), "P1"));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_EQ(host.errors[0].message, ConnectionErrorText() + QStringLiteral("\n\nRefused"));
  EXPECT_EQ(host.errors[0].code, 0);
  EXPECT_EQ(host.errors[0].method, u"ImportExport.OfxImport.DeletePayee");
  EXPECT_EQ(lib.calls.last().request, u"DeletePayee");
  EXPECT_EQ(signOnOf(lib.calls.last()),
            (QStringList{"u", "p", "org", "fid", "QWIN", "2600", "102", "cid"}));
  EXPECT_EQ(lib.calls.last().url, u"https://pay");
  EXPECT_EQ(lib.calls.last().id, u"P1");
}

TEST_F(RequestFrameTest, aSynchronisationIsJudgedByItsLastErrorAndAppendsToTheLists) {
  lib.counts.insert("BillPayment_GetSyncPaymentCount", 3);
  for (const char* f : {"PayeeListId", "Memo", "Amount", "DateDue", "Status", "Id", "PayeeAccount"})
    lib.texts.insert(QStringLiteral("BillPayment_GetSyncPayment") + QLatin1String(f),
                     {QLatin1String(f) + u'0', QLatin1String(f) + u'1', QLatin1String(f) + u'2'});
  QStringList l[7];
  for (QStringList& list : l) list = {"a", "b"};
  ASSERT_TRUE(SynchronizePayments(connection(), l[0], l[1], l[2], l[3], l[4], l[5], l[6]));
  EXPECT_EQ(l[6], (QStringList{"a", "b", "Id0", "Id1", "Id2"}));
  EXPECT_EQ(l[2], (QStringList{"a", "b", "PayeeAccount0", "PayeeAccount1", "PayeeAccount2"}));
  EXPECT_EQ(lib.calls[0].request, u"SyncPayments");
  EXPECT_EQ(signOnOf(lib.calls[0]),
            (QStringList{"u", "p", "org", "fid", "QWIN", "2600", "102", ""}));
  EXPECT_EQ(lib.calls[0].url, u"https://pay");
  EXPECT_EQ(accountOf(lib.calls[0].from), (QStringList{"rout", "acct", "MONEYMRKT"}));
  EXPECT_EQ(lib.calls[0].token, u"0");

  lib.script = {{0, "OFX server error (2000)"}};
  EXPECT_FALSE(SynchronizePayments(connection(), l[0], l[1], l[2], l[3], l[4], l[5], l[6]));
  EXPECT_EQ(l[6].size(), 5);
  EXPECT_EQ(host.errors.size(), 1);
}

TEST_F(RequestFrameTest, paymentsGoFromTheConnectionsOwnAccountWithTheirValues) {
  Ofx::Requests::PaymentValues payment;
  payment.payee = {"N", "A1", "A2", "A3", "C", "S", "Z", "US", "P"};
  payment.paymentId = QStringLiteral("PMT7");
  payment.payeeListId = QStringLiteral("P3");
  payment.payeeAccount = QStringLiteral("PA");
  payment.memo = QStringLiteral("memo");
  payment.amount = Platform::Currency::fromCount(125000);
  payment.due = QDate(2024, 3, 5);
  ASSERT_TRUE(ModifyBill(connection(QStringLiteral("cid")), payment));
  const RecordingLibrary::Call& call = lib.calls[0];
  EXPECT_EQ(call.request, u"ModifyBill");
  EXPECT_EQ(signOnOf(call), (QStringList{"u", "p", "org", "fid", "QWIN", "2600", "102", "cid"}));
  EXPECT_EQ(call.url, u"https://pay");
  EXPECT_EQ(accountOf(call.payment.from), (QStringList{"rout", "acct", "MONEYMRKT"}));
  EXPECT_EQ(payeeOf(call.payment.payee),
            (QStringList{"N", "A1", "A2", "A3", "C", "S", "Z", "US", "P"}));
  EXPECT_EQ((QStringList{call.payment.paymentId, call.payment.payeeListId,
                         call.payment.payeeAccount, call.payment.memo}),
            (QStringList{"PMT7", "P3", "PA", "memo"}));
  EXPECT_EQ(call.payment.amount, Platform::Currency::fromCount(125000));
  EXPECT_EQ(call.payment.due, QDate(2024, 3, 5));
  for (const auto& [type, code] : {std::pair{"savings", 1}, {"CHECKING", 0}, {"MoneyMrkt", 2},
                                  {"CREDITLINE", 3}, {"", 0}, {"BROKERAGE", 0}})
    EXPECT_EQ(AccountTypeCode(QLatin1String(type)), code) << type;
}

TEST_F(RequestFrameTest, theInstitutionListSkipsItsHeadingAndWhatFollowsTheLastLineEnd) {
  const QString path = tempPath(QStringLiteral("FI.txt"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("id*name*org*fid*broker*url*noprofile*version\r\n"
          "0*First Bank*FB*100**https://first.example/ofx*n*102\r"
          "1*Second Bank*SB*200*b.example*https://second.example/ofx*y*211\n"
          "2*Third*TB*300\r\n"
          "3*Lost*no line end");
  f.close();
  SetInstitutionListFileForTests(path);
  EXPECT_EQ(GetFiCount(), 3);
  EXPECT_EQ(GetFiName(0), u"First Bank");
  EXPECT_EQ(GetFiBrokerId(1), u"b.example");
  EXPECT_EQ(GetFiNoProfile(1), u"y");
  EXPECT_EQ(GetFiVer(1), u"211");
  EXPECT_EQ(GetFiUrl(2), QString());  // a line with fewer fields
  EXPECT_EQ(GetFiField(0, 0), QString());
  EXPECT_EQ(GetFiField(0, 8), QString());
  EXPECT_EQ(GetFiField(3, 1), QString());
  SetInstitutionListFileForTests({});
}

}  // namespace
