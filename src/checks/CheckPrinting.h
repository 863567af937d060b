// Drawing checks on a print canvas and the print run that lays them out on pages, gives each
// its number and writes the number into its transaction.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "checks/CheckLayout.h"
#include "platform/currency/Currency.h"
#include "platform/print/Canvas.h"

class QPrinter;

namespace Data {
class CWDatabase;
}

namespace Checks {

// The texts of one check, formatted by the caller; an empty text draws nothing.
struct CheckTexts {
  QString Payee;
  QString DateText;
  QString Memo;
  Platform::Currency Amount;
  QString PayeeAddress;  // lines separated by "\n"
  QString StubDate;
  QString StubPayee;
  QString StubMemo;
  QString StubAmount;
  QString StubCategory;
};

// Draws the eleven fields of the check at place `checkIndex` (from 1) of the sheet, after
// starting a new sheet when asked: each at its layout point less the printable-area offsets,
// one check pitch lower per place.
void DrawCheck(Platform::Print::Canvas& canvas, bool newPage, const CheckTexts& texts,
               const CheckLayout& layout, qint64 checkIndex, Platform::Print::Offsets offsets);

// Draws the check and, unless the id is -1 (a test check), stores its number in the
// transaction at once. A failed write has been shown by the data layer; the transaction keeps
// its number and the run goes on.
bool PrintCheck(Platform::Print::Canvas& canvas, bool newPage, const CheckTexts& texts,
                qint64 checkNumber, qint64 transactionId, const CheckLayout& layout,
                qint64 checkIndex, Platform::Print::Offsets offsets, Data::CWDatabase* db);

// The canvas a confirmed printer dialog draws on; the default prints on the printer. Tests
// and the PDF output put their own in place; answers the previous maker.
using CanvasMaker = std::function<std::unique_ptr<Platform::Print::Canvas>(QPrinter& printer)>;
CanvasMaker SetCanvasMaker(CanvasMaker maker);

enum class RunResult { Printed, Cancelled, Failed };

// What a real run did with the checks of its request.
struct RunReport {
  QList<qint64> Printed;   // the checks drawn and numbered, in print order
  int LeftUnnumbered = 0;  // checks not drawn: no check number was left for them
};

// One print run: the printer dialog, then every check of the request (or the sample checks of
// a test print). A real run prints one copy whatever the dialog's count, so no check number
// is printed twice; a test print draws the copies asked for. Checks whose amount is not above
// zero are passed over: no check is drawn or numbered for them. The first check takes the
// request's first number, each further one the next number its account does not hold yet
// (Data::CheckNumbering); when the type's end leaves no number, the run stops there and the
// checks left stay in the queue.
RunResult Print(const PrintRequest& request, Data::CWDatabase* db, RunReport* report = nullptr);

}  // namespace Checks
