// Saving invoices and their logo, and recording invoice payments.
#include "entities/invoices/InvoiceStore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "platform/files/RegularFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/sqlite/SqlValues.h"
#include "ui/ItemWindows.h"

namespace Invoices {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("Invoices", text); }

// An invalid date becomes a null QVariant, which is bound as SQL NULL. An unpaid invoice, whose
// paidDate is invalid, is therefore stored with PaidDate NULL.
QVariant dateOrNull(const QDate& d) {
  return d.isValid() ? QVariant(Platform::sqlDate(d)) : QVariant();
}

// Falls back to 2 when no currency is marked as base or its Decimals is NULL. A stored value is
// held to 0 to 4, the range RoundToDecimals works in: 7 gives 4, -1 gives 0.
int baseDecimals(Data::CWDatabase& db) {
  Data::RecordSetPtr rs =
      db.SQLSelectSafe(QStringLiteral("SELECT Decimals FROM Currencies WHERE BaseCurrency = 1"));
  if (rs->AfterLastRow() || rs->Field(QStringLiteral("Decimals")).IsNull()) return 2;
  return int(qBound(qint64(0), rs->Field(QStringLiteral("Decimals")).IntegerValue(), qint64(4)));
}

}  // namespace

bool SaveInvoice(Data::CWDatabase& db, Invoice& invoice, bool writePayeeAddress) {
  // Summed before the transaction opens, so a total out of range returns with nothing written and
  // the caller's invoice unchanged.
  const std::optional<Currency> total = ItemsTotal(invoice.items);
  if (!total) return false;
  invoice.amount = *total;
  // The order must match the column lists of both statements below, since the values bind by
  // position. The update adds the id at the end for its WHERE.
  const QVariantList values = {invoice.name.trimmed(),
                               invoice.address.trimmed(),
                               invoice.payeeId,
                               invoice.payeeAddress.trimmed(),
                               invoice.number.trimmed(),
                               dateOrNull(invoice.invoiceDate),
                               dateOrNull(invoice.dueDate),
                               dateOrNull(invoice.paidDate),
                               EncodeItems(invoice.items),
                               total->toDouble(),
                               invoice.message.trimmed()};
  Data::Transaction transaction(db);
  if (invoice.id == -1) {
    db.SQLExecuteSafe(
        QStringLiteral("INSERT INTO Invoices (Name,Address,PayeeID,PayeeAddress,Number,"
                       "InvoiceDate,DueDate,PaidDate,Items,Amount,Message) VALUES "
                       "(?,?,?,?,?,?,?,?,?,?,?)"),
        values, Data::CommitFlag::No);
  } else {
    // Named columns only: bookkeeping columns other features keep on the row stay.
    db.SQLExecuteSafe(
        QStringLiteral("UPDATE Invoices SET Name=?,Address=?,PayeeID=?,PayeeAddress=?,Number=?,"
                       "InvoiceDate=?,DueDate=?,PaidDate=?,Items=?,Amount=?,Message=? WHERE ID=?"),
        values + QVariantList{invoice.id}, Data::CommitFlag::No);
  }
  const qint64 id = invoice.id == -1 ? db.LastRowID() : invoice.id;
  // A payee that has gone keeps the invoice saveable: the update then touches no row.
  if (writePayeeAddress)
    db.SQLExecuteSafe(QStringLiteral("UPDATE Payees SET Address = ? WHERE ID = ?"),
                      {invoice.payeeAddress.trimmed(), invoice.payeeId}, Data::CommitFlag::No);
  transaction.commit();
  // Set only once the commit has gone through. After a failed insert the caller's invoice still
  // has id -1, so saving it again inserts instead of updating a row that was rolled back.
  invoice.id = id;
  return true;
}

// Each check comes before the transaction, so a refusal returns its message with the stored logo
// untouched.
QString SaveInvoiceLogo(Data::CWDatabase& db, const QString& path) {
  // A pipe or a device chosen would hold the window, and a link could lead anywhere.
  QFile file;
  Platform::RegularFile opened = Platform::RegularFile::Open(path);
  if (!opened.HandTo(file, QIODevice::ReadOnly))
    return tr("The picture could not be read: %1").arg(opened.WhyNot(path));
  // Checked before readAll, so an oversized file is never loaded into memory.
  if (file.size() > kMaxLogoBytes) return Strings::kMaximumLogoSize();
  const QByteArray bytes = file.readAll();
  // readAll has no error result of its own; a read that broke off shows only as fewer bytes than
  // the file's size.
  if (bytes.size() != file.size())
    return tr("The picture could not be read: %1").arg(file.errorString());
  // Decoded from the bytes in memory, not from the file again, so what was tested is exactly what
  // is stored. The decoded picture is dropped and the original bytes are kept.
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // A small compressed file can unpack to a huge picture; past the limit read() gives a null image
  // and the file is refused. Qt holds this limit for the whole program, not for this reader alone.
  reader.setAllocationLimit(256);  // megabytes of decoded picture
  if (reader.read().isNull()) return tr("The file is not a picture this program can read.");
  Data::Transaction transaction(db);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET InvoiceLogo = ? WHERE ID = 1"), {bytes},
                    Data::CommitFlag::No);
  transaction.commit();
  return {};
}

void ClearInvoiceLogo(Data::CWDatabase& db) {
  db.SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET InvoiceLogo = NULL WHERE ID = 1"),
                    Data::CommitFlag::No);
}

// Works on the count of ten-thousandths. For 2 decimals the unit is 100: 12.345 is 123450, the
// rest 50, and as twice 50 reaches 100 it becomes 123500, or 12.35. The remainder takes the
// value's sign, so -12.345 gives -12.35. With 4 decimals the unit is 1 and the value stays as it
// is.
Currency RoundToDecimals(Currency value, int decimals) {
  qint64 unit = 1;
  for (int i = decimals; i < 4; ++i) unit *= 10;
  const qint64 c = value.count();
  const qint64 rest = c % unit;
  qint64 down = c - rest;
  if (2 * (rest < 0 ? -rest : rest) >= unit) down += rest < 0 ? -unit : unit;
  return Currency::fromCount(down);
}

// Both sides are rounded before comparing, so with 2 decimals a deposit of 99.996 settles 100.00.
// A deposit of 40.25 instead leaves 59.75 and appends a line of -40.25, so a later SaveInvoice,
// which sums the lines again, takes the payment off too.
PaymentChange ApplyPayment(const QString& itemsText, Currency invoiceAmount, Currency deposit,
                           const QDate& date, int decimals) {
  const Currency owed = RoundToDecimals(invoiceAmount, decimals);
  const Currency paid = RoundToDecimals(deposit, decimals);
  if (paid >= owed) return {true, itemsText, invoiceAmount};
  return {false, AppendPartialPayment(itemsText, date, paid), owed - paid};
}

PaymentOutcome RecordInvoicePayment(Data::CWDatabase& db, qint64 invoiceId) {
  PaymentOutcome outcome = PaymentOutcome::Cancelled;
  // Cleared first, so only an entry of this editor counts; restored when nothing is kept
  // (a rolled-back id would name the next entry's row).
  const qint64 before = app().LastAddedTransactionID;
  app().LastAddedTransactionID = 0;
  const auto keepNothing = [&](PaymentOutcome o) {
    app().LastAddedTransactionID = before;
    return o;
  };
  try {
    // Opened before the editor, so the entry the editor writes belongs to the same unit as the
    // invoice's update. The returns below that skip commit() leave neither behind.
    Data::CompositeScope scope(db);
    UI::ItemWindowRequest request;
    request.kind = UI::ItemKind::Transaction;
    request.invoiceId = invoiceId;
    if (UI::OpenItemWindow(request) == 1) return keepNothing(PaymentOutcome::Cancelled);
    const qint64 transactionId = app().LastAddedTransactionID;
    // The editor can also close without the cancel result and still have added nothing; the id is
    // then still the 0 set above.
    if (transactionId <= 0) return keepNothing(PaymentOutcome::Cancelled);
    Data::RecordSetPtr t = db.SQLSelectSafe(
        QStringLiteral("SELECT Deposit, TransactionDate FROM Transactions WHERE ID = ?"),
        {transactionId});
    const int decimals = baseDecimals(db);
    const Currency deposit =
        t->AfterLastRow() ? Currency()
                          : Currency::fromDouble(t->Field(QStringLiteral("Deposit")).DoubleValue());
    const std::optional<Invoice> invoice = ReadInvoice(db, invoiceId);
    // Tested after rounding: with 2 decimals a deposit of 0.004 counts as none. A missing entry
    // row reads as 0 and ends here as well, so the date read further down always has a row.
    if (RoundToDecimals(deposit, decimals) <= Currency()) {
      outcome = PaymentOutcome::NoDeposit;
    } else if (!invoice) {
      outcome = PaymentOutcome::NoInvoice;
    } else {
      const QDate date = t->Field(QStringLiteral("TransactionDate")).DateValue();
      // The stored text is read again instead of encoding the decoded items, because decoding
      // drops lines with fewer than five fields, among them the empty line before an earlier
      // partial payment.
      Data::RecordSetPtr row = db.SQLSelectSafe(
          QStringLiteral("SELECT Items, Amount FROM Invoices WHERE ID = ?"), {invoiceId});
      const PaymentChange change =
          ApplyPayment(row->Field(QStringLiteral("Items")).StringValue(),
                       Currency::fromDouble(row->Field(QStringLiteral("Amount")).DoubleValue()),
                       deposit, date, decimals);
      if (change.paid) {
        // Items and Amount stay as they were; only the entry's date marks the invoice as paid.
        db.SQLExecuteSafe(QStringLiteral("UPDATE Invoices SET PaidDate = ? WHERE ID = ?"),
                          {Platform::sqlDate(date), invoiceId}, Data::CommitFlag::No);
        outcome = PaymentOutcome::Paid;
      } else {
        db.SQLExecuteSafe(QStringLiteral("UPDATE Invoices SET Items = ?, Amount = ? WHERE ID = ?"),
                          {change.items, change.amount.toDouble(), invoiceId},
                          Data::CommitFlag::No);
        outcome = PaymentOutcome::Partial;
      }
    }
    // NoDeposit and NoInvoice come through here too, so their entry is kept although the invoice
    // does not change.
    if (!scope.commit()) return keepNothing(PaymentOutcome::Failed);
  } catch (const Data::CWDatabaseException&) {
    return keepNothing(PaymentOutcome::Failed);  // shown by the wrapper; the scope rolled everything back
  }
  // Asked for only after the scope has ended, so no open transaction waits on the message.
  if (outcome == PaymentOutcome::NoDeposit)
    Platform::msgBox(tr("The entry was recorded, but it is no deposit, so the invoice was left "
                        "unpaid."));
  // Cancelled and Failed have returned by now, so the windows refresh only when at least the entry
  // was committed.
  Data::tellWholeFileChanged(db, true);
  return outcome;
}

}  // namespace Invoices
