// The request layer's own rules, on the recording library: the settings each request sends and
// their order, the arguments of each library entry in its order, the repeat on unbalanced
// element tags, the statement's date window and the institution list.
#include <gtest/gtest.h>

#include <QFile>

#include "DirectConnectFixture.h"
#include "RecordingLibrary.h"
#include "directconnect/InstitutionList.h"

namespace {

using namespace ImportExport::OfxImport;

// Checks the request functions by what reaches the library. The fixture installs a
// RecordingLibrary, a test calls a request such as GetStatement or AddPayee, and then compares the
// recorded calls and settings with the expected lists. Results come from lib.script, which must be
// filled before the request; with an empty script a call succeeds with 0 and no error text. Errors
// shown to the user are collected in host.errors. The institution list is tested apart from this,
// on a file the test writes.
class RequestFrameTest : public DirectConnectTest {
 protected:
  // The recording library is installed after the base's set-up, so the base cannot put another one
  // in its place.
  void SetUp() override {
    DirectConnectTest::SetUp();
    setLibrary(&lib);
  }
  // Fills the values that stay the same across the tests and leaves open those that choose the
  // family, the dates and the client id. Each text is distinct, so a swapped argument shows in the
  // recorded list.
  bool statement(const QString& service, const QString& type, const std::optional<QDateTime>& start,
                 const QDateTime& end, const QString& clientUId = {},
                 const QString& investmentUrl = QStringLiteral("https://inv.example")) {
    return GetStatement(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("acct"),
                        QStringLiteral("rout"), QStringLiteral("fid"), QStringLiteral("org"),
                        QStringLiteral("brk"), QStringLiteral("Label"), type, service,
                        QStringLiteral("https://bank.example"), QStringLiteral("https://card.example"),
                        investmentUrl, start, end, QStringLiteral("102"), clientUId);
  }
  RecordingLibrary lib;
};

TEST_F(RequestFrameTest, eachStatementFamilyGetsItsOwnArgumentsAndSettings) {
  // The times of day differ on purpose: the library receives dates without a time.
  const QDateTime start(QDate(2024, 3, 4), QTime(15, 30)), end(QDate(2024, 3, 9), QTime(8, 0));
  // The service and the account type are matched without regard to case, so "banking" and
  // "savings" work as the capitals do.
  ASSERT_TRUE(statement(QStringLiteral("banking"), QStringLiteral("savings"), start, end));
  ASSERT_TRUE(statement(QStringLiteral("CreditCard"), QStringLiteral("SAVINGS"), start, end));
  ASSERT_TRUE(statement(QStringLiteral("INVESTMENT"), {}, start, end, QStringLiteral("cid")));
  // An empty service belongs to no family: the request fails and no library call is made, so three
  // calls remain.
  EXPECT_FALSE(statement(QString(), QStringLiteral("CHECKING"), start, end));
  ASSERT_EQ(lib.calls.size(), 3);
  EXPECT_EQ(lib.calls[0].entry, u"BankStatement_GetStatement");
  // The bank call alone carries the routing number and the account type, where savings is 1. The
  // label and the broker id are not passed on.
  EXPECT_EQ(lib.calls[0].arguments,
            (QVariantList{"u", "p", "acct", "rout", "https://bank.example", "fid", "org",
                          "03/04/2024", "03/09/2024", qint64(1), "QWIN", "2600", "102"}));
  // A card has neither routing number nor account type, so the SAVINGS given above is dropped.
  EXPECT_EQ(lib.calls[1].arguments,
            (QVariantList{"u", "p", "acct", "https://card.example", "fid", "org", "03/04/2024",
                          "03/09/2024", "QWIN", "2600", "102"}));
  // The investment call adds the broker id after the organisation. The client id is missing here
  // since it travels as a setting.
  EXPECT_EQ(lib.calls[2].arguments,
            (QVariantList{"u", "p", "acct", "https://inv.example", "fid", "org", "brk",
                          "03/04/2024", "03/09/2024", "QWIN", "2600", "102"}));
  const QString log = QStringLiteral("OFXLog=") +
                      QDir::toNativeSeparators(QDir(Data::GetLogFolder()).filePath("ofxlog.txt"));
  // The whole list is compared, so its order counts, and no ClientUId entry may appear for a
  // request without a client id.
  EXPECT_EQ(lib.configOf(Family::BankStatement),
            (QStringList{log, "OFXDateFormat=YYYYMMdd", "DateFormat=MM/dd/yyyy hh:mm:ss a",
                         "UserAgent=httpclient"}));
  EXPECT_EQ(lib.configOf(Family::InvStatement).last(), u"ClientUId=cid");
}

TEST_F(RequestFrameTest, theInstitutionWordsMoveTheWindowOfEveryFamily) {
  // Matches the investment address despite the different case, and it affects the banking requests
  // below although their own address does not contain it.
  Preferences::OFXInstitutionWord2 = QStringLiteral("INV.example");
  // With a matching word the start moves back two days and the end one day. In 2024, 1 March
  // becomes 28 and 29 February, across the leap day; in 2023 the start becomes 27 February. The
  // second case also has an end before its start, which is passed on as it is.
  struct Case {
    QDate start, end;
    const char* startText;
    const char* endText;
  } cases[] = {{QDate(2024, 3, 1), QDate(2024, 3, 1), "02/28/2024", "02/29/2024"},
               {QDate(2023, 3, 1), QDate(2023, 1, 1), "02/27/2023", "12/31/2022"}};
  for (const Case& c : cases) {
    // Empties the record so that calls[0] is this case's request.
    lib.calls.clear();
    ASSERT_TRUE(statement(QStringLiteral("BANKING"), {}, QDateTime(c.start, QTime(9, 0)),
                          QDateTime(c.end, QTime(23, 0))));
    // In the bank call's argument list, 7 is the start and 8 the end.
    EXPECT_EQ(lib.calls[0].arguments[7].toString(), QLatin1String(c.startText));
    EXPECT_EQ(lib.calls[0].arguments[8].toString(), QLatin1String(c.endText));
  }
  // No word in any address, no start: both ends are the download's day.
  lib.calls.clear();
  // Fixes the current day, since a missing start is taken from the clock.
  Platform::Clock::setNow(QDateTime(QDate(2024, 7, 4), QTime(12, 0)));
  ASSERT_TRUE(statement(QStringLiteral("BANKING"), {}, std::nullopt,
                        QDateTime(QDate(2024, 7, 4), QTime(12, 0)), {}, QStringLiteral("https://x")));
  EXPECT_EQ(lib.calls[0].arguments[7], lib.calls[0].arguments[8]);
  EXPECT_EQ(lib.calls[0].arguments[7].toString(), u"07/04/2024");
}

TEST_F(RequestFrameTest, anUnbalancedTagIsAllowedAndAskedAgainAndOtherErrorsAreShownOnce) {
  // The first call fails with the tag error and the second succeeds. The text after the colon goes
  // back to the library as the ExtraTags setting before the repeat.
  lib.script = {{1, "Unbalanced Element Tag: BANKTRANLIST extra"}, {0, {}}};
  EXPECT_EQ(AddPayee("u", "p", "org", "fid", "https://pay", "Name", "a1", "a2", "a3", "city",
                     "st", "zip", "US", "555", "102", {}, "acct"),
            QString());  // the reader's empty id is returned as it is
  // A repeat that succeeds shows nothing to the user.
  EXPECT_TRUE(host.errors.isEmpty());
  ASSERT_EQ(lib.calls.size(), 2);
  // The function takes organisation, institution id and address, but the library wants address,
  // institution id and organisation.
  EXPECT_EQ(lib.calls[0].arguments,
            (QVariantList{"u", "p", "https://pay", "fid", "org", "QWIN", "2600", "Name", "a1",
                          "a2", "a3", "city", "st", "zip", "US", "555", "102", "acct"}));
  EXPECT_TRUE(lib.configOf(Family::BillPayment).contains(u"ExtraTags=BANKTRANLIST extra"));
  // Joined into one text because contains() on a list compares whole entries, while this looks for
  // a prefix in any of them.
  EXPECT_FALSE(lib.configOf(Family::BillPayment).join(u'|').contains(u"ClientUId="));

  lib.script = {{7, "Refused"}};
  EXPECT_FALSE(DeletePayee("u", "p", "org", "fid", "https://pay", "P1", "102", "cid"));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_EQ(host.errors[0].message, ConnectionErrorText() + QStringLiteral("\n\nRefused"));
  // The library's result 7 is not passed on as the code.
  EXPECT_EQ(host.errors[0].code, 0);
  EXPECT_EQ(host.errors[0].method, u"ImportExport.OfxImport.DeletePayee");
  EXPECT_EQ(lib.calls.last().arguments,
            (QVariantList{"u", "p", "https://pay", "fid", "org", "QWIN", "2600", "P1", "102"}));
}

TEST_F(RequestFrameTest, aSynchronisationIsJudgedByItsLastErrorAndAppendsToTheLists) {
  // The count decides how many indexes are read from each text list below.
  lib.counts.insert("BillPayment_GetSyncPaymentCount", 3);
  for (const char* f : {"PayeeListId", "Memo", "Amount", "DateDue", "Status", "Id", "PayeeAccount"})
    lib.texts.insert(QStringLiteral("BillPayment_GetSyncPayment") + QLatin1String(f),
                     {QLatin1String(f) + u'0', QLatin1String(f) + u'1', QLatin1String(f) + u'2'});
  QStringList l[7];
  // Filled beforehand so that replacing the contents could be told from appending: 2 old and 3 new
  // entries make 5.
  for (QStringList& list : l) list = {"a", "b"};
  ASSERT_TRUE(SynchronizePayments("u", "p", "org", "fid", "acct", "rout", 2, "https://pay", l[0],
                                  l[1], l[2], l[3], l[4], l[5], l[6], "102", {}));
  EXPECT_EQ(l[6], (QStringList{"a", "b", "Id0", "Id1", "Id2"}));
  EXPECT_EQ(l[2], (QStringList{"a", "b", "PayeeAccount0", "PayeeAccount1", "PayeeAccount2"}));
  EXPECT_EQ(lib.calls[0].arguments,
            (QVariantList{"u", "p", "acct", "rout", "https://pay", "fid", "org", qint64(2), "QWIN",
                          "2600", "0", "102"}));

  // The result is 0, which means success elsewhere, yet the error text alone makes the request
  // fail.
  lib.script = {{0, "OFX server error (2000)"}};
  EXPECT_FALSE(SynchronizePayments("u", "p", "org", "fid", "acct", "rout", 2, "https://pay", l[0],
                                   l[1], l[2], l[3], l[4], l[5], l[6], "102", {}));
  // Still 5: a failed synchronisation leaves the lists alone although the library has three
  // payments to offer.
  EXPECT_EQ(l[6].size(), 5);
  EXPECT_EQ(host.errors.size(), 1);
}

TEST_F(RequestFrameTest, paymentsPutTheirValuesInTheLibrarysOrder) {
  const PayeeDetails payee{"N", "A1", "A2", "A3", "C", "S", "Z", "US", "P"};
  ASSERT_TRUE(ModifyBill("u", "p", "org", "fid", "acct", "rout", 2, "https://pay", "PMT7", "P3",
                         "PA", "memo", "12.50", "03/05/2024 12:00:00 PM", payee, "102", "cid"));
  // The payee's details come first, then payee account, amount, due date and memo, and last the
  // payment id and the payee id, which the function itself takes before them.
  EXPECT_EQ(lib.calls[0].arguments,
            (QVariantList{"u", "p", "acct", "rout", "https://pay", "fid", "org", qint64(2), "QWIN",
                          "2600", "N", "A1", "A2", "A3", "C", "S", "Z", "US", "P", "PA", "12.50",
                          "03/05/2024 12:00:00 PM", "memo", "PMT7", "P3", "102"}));
  // QVariant compares numbers by value, so the list above would also match a plain int. The 64-bit
  // type is checked separately.
  EXPECT_EQ(lib.calls[0].arguments[7].typeId(), QMetaType::LongLong);
  EXPECT_EQ(DueDateText(QDate(2024, 12, 31)), u"12/31/2024 12:00:00 PM");
  // Types are matched without regard to case, and an empty or unknown one counts as checking, 0.
  for (const auto& [type, code] : {std::pair{"savings", 1}, {"CHECKING", 0}, {"MoneyMrkt", 2},
                                  {"CREDITLINE", 3}, {"", 0}, {"BROKERAGE", 0}})
    EXPECT_EQ(AccountTypeCode(QLatin1String(type)), code) << type;
}

TEST_F(RequestFrameTest, theInstitutionListSkipsItsHeadingAndWhatFollowsTheLastLineEnd) {
  const QString path = tempPath(QStringLiteral("FI.txt"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Line ends of all three kinds are mixed. CR LF must count as one end, otherwise an empty line
  // would enter the list. Of the five lines the heading and the unfinished last one drop out,
  // which leaves three.
  f.write("id*name*org*fid*broker*url*noprofile*version\r\n"
          "0*First Bank*FB*100**https://first.example/ofx*n*102\r"
          "1*Second Bank*SB*200*b.example*https://second.example/ofx*y*211\n"
          "2*Third*TB*300\r\n"
          "3*Lost*no line end");
  // Closed before the list is read, so the buffered text is in the file.
  f.close();
  SetInstitutionListFileForTests(path);
  EXPECT_EQ(GetFiCount(), 3);
  EXPECT_EQ(GetFiName(0), u"First Bank");
  EXPECT_EQ(GetFiBrokerId(1), u"b.example");
  EXPECT_EQ(GetFiNoProfile(1), u"y");
  EXPECT_EQ(GetFiVer(1), u"211");
  EXPECT_EQ(GetFiUrl(2), QString());  // a line with fewer fields
  // Field 0 is the id, which is not handed out although the line has one; 8 lies past the version,
  // field 7.
  EXPECT_EQ(GetFiField(0, 0), QString());
  EXPECT_EQ(GetFiField(0, 8), QString());
  EXPECT_EQ(GetFiField(3, 1), QString());
  // The path is kept outside the fixture, so it is cleared before another test reads the list.
  SetInstitutionListFileForTests({});
}

}  // namespace
