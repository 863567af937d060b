/*
 * Turns a print request into numbered checks on paper. A run opens the printer dialog, takes its
 * canvas from a replaceable maker, then reads each requested transaction, draws it at its place on
 * the sheet and writes its number back before the next one is read. The number and the place on
 * the page are carried from check to check, so the order of the request decides both. The canvas
 * is finished last, and that step alone tells whether the printing succeeded; the numbers are in
 * the file by then.
 */
#include "checks/CheckPrinting.h"

#include <QCoreApplication>
#include <QPrinter>
#include <cmath>
#include <limits>
#include <optional>

#include "checks/CheckWords.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CheckNumbering.h"
#include "data/CWDatabaseException.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"

namespace Checks {

namespace {

// The maker lives in a function-local static, so it is built at its first use, and openJob and
// SetCanvasMaker reach the same one through the reference.
CanvasMaker& canvasMaker() {
  static CanvasMaker maker = [](QPrinter& printer) -> std::unique_ptr<Platform::Print::Canvas> {
    return std::make_unique<Platform::Print::PrinterCanvas>(printer);
  };
  return maker;
}

// Repaints and timers run between two checks while clicks and keys wait, so the user cannot start
// a second run from inside the loop.
void yieldToEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// The pair is replaced before the single return: the other way round "\r\n" would become "\n\n"
// and put an empty line between two address lines.
QString nativeLines(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

}  // namespace

CanvasMaker SetCanvasMaker(CanvasMaker maker) {
  CanvasMaker previous = canvasMaker();
  canvasMaker() = std::move(maker);
  return previous;
}

void DrawCheck(Platform::Print::Canvas& canvas, bool newPage, const CheckTexts& texts,
               const CheckLayout& layout, qint64 checkIndex, Platform::Print::Offsets offsets) {
  if (newPage) canvas.NextPage();
  // Places count from 1, so the first adds nothing; with a pitch of 217 points the third adds 2 *
  // 217 = 434.
  const double stack = double(checkIndex - 1) * double(layout.Pitch());
  const auto draw = [&](qint64 left, qint64 top, const QString& text) {
    if (text.isEmpty()) return;
    // Truncation goes toward zero: 55.5 becomes 55 and -12.5 becomes -12.
    const double x = std::trunc(double(left - offsets.left));
    const double y = std::trunc(double(top - offsets.top) + stack);
    canvas.DrawText(x, y, text);
  };
  const QString figure = QStringLiteral("**") + UI::FormatAmount(texts.Amount, false, -1);
  // An amount without words still gets the six stars, so this text is never empty and is drawn on
  // every check.
  const QString words = GenerateText(texts.Amount).value_or(QString()) + QStringLiteral("******");
  draw(layout.PayeeLeft, layout.PayeeTop, texts.Payee);
  draw(layout.DateLeft, layout.DateTop, texts.DateText);
  draw(layout.MemoLeft, layout.MemoTop, texts.Memo);
  draw(layout.AmountLeft, layout.AmountTop, figure);
  draw(layout.AmountTextLeft, layout.AmountTextTop, words);
  draw(layout.PayeeAddressLeft, layout.PayeeAddressTop, texts.PayeeAddress);
  draw(layout.StubDateLeft, layout.StubDateTop, texts.StubDate);
  draw(layout.StubMemoLeft, layout.StubMemoTop, texts.StubMemo);
  draw(layout.StubCategoryLeft, layout.StubCategoryTop, texts.StubCategory);
  draw(layout.StubAmountLeft, layout.StubAmountTop, texts.StubAmount);
  draw(layout.StubPayeeLeft, layout.StubPayeeTop, texts.StubPayee);
}

bool PrintCheck(Platform::Print::Canvas& canvas, bool newPage, const CheckTexts& texts,
                qint64 checkNumber, qint64 transactionId, const CheckLayout& layout,
                qint64 checkIndex, Platform::Print::Offsets offsets, Data::CWDatabase* db) {
  DrawCheck(canvas, newPage, texts, layout, checkIndex, offsets);
  if (transactionId == -1 || !db) return true;
  try {
    // The number is committed check by check, so a run that breaks off keeps the numbers of the
    // checks already drawn. With vouchers the update is repeated for each copy, with the same
    // value.
    db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Number = ? WHERE ID = ?"),
                       {QString::number(checkNumber), transactionId}, Data::CommitFlag::Yes);
  } catch (const Data::CWDatabaseException&) {
    // Shown by the data layer; the check is on paper and the run goes on.
  }
  return true;
}

namespace {

struct Job {
  std::unique_ptr<Platform::Print::Canvas> canvas;
  int copies = 1;
  Platform::Print::Offsets offsets;
};

std::optional<Job> openJob(QPrinter& printer) {
  // The dialog comes first because the offsets and the canvas are taken from the printer as the
  // user left it there. No answer and no canvas both end as an empty job, which Print reports as
  // cancelled.
  const auto answer = Platform::prompts().print({&printer, 0});
  if (!answer) return std::nullopt;
  Job job;
  job.copies = std::max(1, answer->copies);
  // A driver that copies by itself would multiply the checks again.
  printer.setCopyCount(1);
  job.offsets = Platform::Print::PrintableOffsets(printer);
  job.canvas = canvasMaker()(printer);
  if (!job.canvas) return std::nullopt;
  return job;
}

// The account travels with the texts because Print reads the check numbering from the first check
// it can draw.
struct QueuedCheck {
  CheckTexts texts;
  qint64 accountId = -1;
};

// One queued check; nothing when its row is gone or its amount is not above zero.
std::optional<QueuedCheck> readCheck(Data::CWDatabase& db, qint64 id,
                                     const PrintRequest& request) {
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT * FROM Transactions WHERE ID = ?"), {id});
  if (!rs || rs->AfterLastRow()) return std::nullopt;
  QueuedCheck check;
  check.accountId = rs->Field(QStringLiteral("AccountID")).IntegerValue();
  CheckTexts& t = check.texts;
  t.Amount = Platform::Currency::fromDouble(rs->Field(QStringLiteral("Withdrawal")).DoubleValue());
  // Left before the payee and category are looked up; Print skips such a row before it touches the
  // number, so it leaves no gap in the numbering.
  if (t.Amount <= Platform::Currency()) return std::nullopt;
  const qint64 payeeId = rs->Field(QStringLiteral("PayeeID")).IntegerValue();
  const QDate date = rs->Field(QStringLiteral("TransactionDate")).DateValue();
  const QString payee = payeeId > 0 ? db.GetPayeeName(payeeId) : QString();
  if (request.PayeeAddress && payeeId > 0) {
    auto address =
        db.SQLSelectSafe(QStringLiteral("SELECT Address FROM Payees WHERE ID = ?"), {payeeId});
    if (address && !address->AfterLastRow())
      t.PayeeAddress = nativeLines(address->Field(QStringLiteral("Address")).StringValue());
  }
  if (request.Stubs) {
    t.StubDate = UI::SafeShortDate(date);
    t.StubPayee = payee;
    t.StubMemo = rs->Field(QStringLiteral("Memo")).StringValue();
    t.StubAmount = UI::FormatAmount(t.Amount, false, -1);
    const auto category = rs->Field(QStringLiteral("CategoryID"));
    // Without a category the transaction may be split: the stub says so only when Splits holds
    // rows for it, otherwise the text stays empty and is not drawn.
    if (category.IsNull()) {
      auto splits = db.SQLSelectSafe(
          QStringLiteral("SELECT COUNT(ID) AS N FROM Splits WHERE TransactionID = ?"), {id});
      if (splits && !splits->AfterLastRow() &&
          splits->Field(QStringLiteral("N")).IntegerValue() > 0)
        t.StubCategory = Strings::kSplit2();
    } else {
      t.StubCategory = db.GenerateCategoryName(category.IntegerValue());
    }
  }
  t.Payee = payee;
  t.DateText = UI::SafeShortDate(date);
  t.Memo = rs->Field(QStringLiteral("Memo")).StringValue();
  return check;
}

// The id -1 and the null database keep the samples out of the file. One sample is drawn for each
// place, so three checks per page give k = 1, 2 and 3.
void printTestChecks(Job& job, const PrintRequest& request) {
  CheckTexts t;
  if (request.PayeeAddress) t.PayeeAddress = QStringLiteral("Payee Address\nGoes Here");
  if (request.Stubs) {
    t.StubDate = QStringLiteral("Stub Date");
    t.StubPayee = QStringLiteral("Stub Payee");
    t.StubMemo = QStringLiteral("Stub Memo");
    t.StubAmount = QStringLiteral("Stub Amount");
    t.StubCategory = QStringLiteral("Stub Category");
  }
  t.DateText = UI::SafeShortDate(Platform::Clock::today());
  t.Payee = QStringLiteral("Payee Goes Here");
  t.Memo = QStringLiteral("Memo Goes Here");
  t.Amount = Platform::Currency::fromDouble(1245.23);
  for (qint64 k = 1; k <= request.ChecksPerPage(); ++k) {
    PrintCheck(*job.canvas, false, t, 1, -1, request.Layout, k, job.offsets, nullptr);
    yieldToEvents();
  }
}

}  // namespace

RunResult Print(const PrintRequest& request, Data::CWDatabase* db, RunReport* report) {
  // Declared before the job, so it outlives the canvas that draws on it.
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(request.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  auto job = openJob(printer);
  if (!job) return RunResult::Cancelled;
  job->canvas->SetFont(request.FontName, double(std::max<qint64>(1, request.FontSize)));
  const qint64 perPage = request.ChecksPerPage();
  if (request.Test) {
    for (int copy = 0; copy < job->copies; ++copy) printTestChecks(*job, request);
  } else if (db) {
    qint64 position = 0;
    // Empty means that no number is left. A first number equal to the type's maximum starts the
    // run that way, and each printable check is then only counted.
    std::optional<qint64> number;
    if (request.FirstNumber < std::numeric_limits<qint64>::max()) number = request.FirstNumber;
    std::optional<Data::CheckNumbering> numbering;
    RunReport done;
    for (const qint64 id : request.TransactionIds) {
      const auto check = readCheck(*db, id, request);
      if (!check) continue;
      if (!number) {
        ++done.LeftUnnumbered;
        continue;
      }
      // Read once and used for the whole run, so all ids of a request must belong to one account.
      if (!numbering) numbering = Data::ReadCheckNumbering(*db, check->accountId);
      // With vouchers the same check fills every place of its sheet, under one number.
      const qint64 places = request.Vouchers > 0 ? perPage : 1;
      for (qint64 place = 0; place < places; ++place) {
        ++position;
        // With three places, checks 1 to 3 go on the sheet already open; the fourth would be
        // position 4, which starts a new sheet and goes back to 1.
        const bool newPage = position > perPage;
        if (newPage) position = 1;
        PrintCheck(*job->canvas, newPage, check->texts, *number, id, request.Layout, position,
                   job->offsets, db);
        yieldToEvents();
      }
      done.Printed << id;
      // Held before the search for the next one: after 101, with 102 already in the account, the
      // run goes on with 103.
      numbering->Hold(*number);
      number = numbering->After(*number);
    }
    if (report) *report = done;
  }
  return job->canvas->Finish() ? RunResult::Printed : RunResult::Failed;
}

}  // namespace Checks
