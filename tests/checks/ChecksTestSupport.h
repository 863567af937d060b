// What the check tests share: a data file with an account, payees and queued checks, and the
// print output caught on a recording canvas that outlives the run.
#pragma once

#include <QDate>
#include <memory>
#include <ostream>

#include "TestSupport.h"
#include "checks/CheckPrinting.h"
#include "data/CWDatabase.h"
#include "platform/print/Canvas.h"

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace ChecksTest {

// Hands every call on to a canvas the test keeps.
class ForwardingCanvas : public Platform::Print::Canvas {
 public:
  explicit ForwardingCanvas(Platform::Print::RecordingCanvas& target) : mTarget(target) {}
  void SetFont(const QString& family, double size) override { mTarget.SetFont(family, size); }
  void SetBold(bool bold) override { mTarget.SetBold(bold); }
  void DrawText(double x, double y, const QString& text) override { mTarget.DrawText(x, y, text); }
  void DrawLine(double x1, double y1, double x2, double y2, double w) override {
    mTarget.DrawLine(x1, y1, x2, y2, w);
  }
  void DrawPicture(const QImage& p, const QRectF& r) override { mTarget.DrawPicture(p, r); }
  bool NextPage() override { return mTarget.NextPage(); }
  bool Finish() override { return mTarget.Finish(); }
  QSizeF PageSize() const override { return mTarget.PageSize(); }
  double TextWidth(const QString& t) const override { return mTarget.TextWidth(t); }
  double LineSpacing() const override { return mTarget.LineSpacing(); }

 private:
  Platform::Print::RecordingCanvas& mTarget;
};

// A recording of every run while it lives, and the printer's canvas back afterwards.
class CaughtOutput {
 public:
  CaughtOutput() {
    mPrevious = Checks::SetCanvasMaker([this](QPrinter&) {
      ++runs;
      canvas = std::make_unique<Platform::Print::RecordingCanvas>();
      return std::make_unique<ForwardingCanvas>(*canvas);
    });
  }
  ~CaughtOutput() { Checks::SetCanvasMaker(mPrevious); }
  std::unique_ptr<Platform::Print::RecordingCanvas> canvas;
  int runs = 0;

 private:
  Checks::CanvasMaker mPrevious;
};

// An account 501 "Checking" with payees 1 "Hardware Store" (an address) and 2 "Dentist".
inline void SeedAccountAndPayees(Data::CWDatabase& db) {
  db.SQLExecuteSafe(
      QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
                     "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), "
                     "1000), (502, 'Savings', 0, (SELECT ID FROM Currencies WHERE BaseCurrency "
                     "= 1), 0), (503, 'Rent', 10, (SELECT ID FROM Currencies WHERE "
                     "BaseCurrency = 1), 0)"),
      Data::CommitFlag::Yes);
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (ID, Name, Address) VALUES (1, 'Hardware "
                                   "Store', '1 Main St\r\nSpringfield'), (2, 'Dentist', '')"),
                    Data::CommitFlag::Yes);
}

inline void AddCheck(Data::CWDatabase& db, qint64 id, const QDate& date, qint64 payee,
                     double withdrawal, const QString& number, qint64 account = 501,
                     const QString& memo = QString(), QVariant category = QVariant(503)) {
  db.SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, "
                     "PayeeID, Withdrawal, Number, Memo, CategoryID) VALUES (?, ?, "
                     "?, ?, ?, ?, ?, ?)"),
      {id, account, date.toString(Qt::ISODate), payee, withdrawal, number, memo, category},
      Data::CommitFlag::Yes);
}

// US English, a base currency of two decimals, and with openFile() a data file holding the
// account and payees above.
class CheckTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    host.state.BaseDecimalPlaces = 2;
  }
  void TearDown() override {
    db.reset();
    QLocale::setDefault(QLocale::system());
    IsolatedTest::TearDown();
  }
  void openFile() {
    db = Data::CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("Checks.cwd")));
    ASSERT_TRUE(db);
    SeedAccountAndPayees(*db);
  }

  std::shared_ptr<Data::CWDatabase> db;
};

inline QString NumberOf(Data::CWDatabase& db, qint64 id) {
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT Number FROM Transactions WHERE ID = ?"), {id});
  return rs && !rs->AfterLastRow() ? rs->Field(QStringLiteral("Number")).StringValue()
                                   : QStringLiteral("<none>");
}

}  // namespace ChecksTest
