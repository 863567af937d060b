/*
 * Builds two printable reports the same way: the rows go into a table of the staging database, the
 * captions and placeholders of a JSON template are replaced in its text, and a wrapper over the
 * staged data is paired with that text. The reconciliation passes through the shared hand-over
 * step and returns its wrapper to the caller. The invoice assembles its own hand-over, because it
 * still changes the parsed JSON before loading the preview. In both, the staging table must be
 * committed and out of scope before a wrapper is made to read it.
 */
#include "reports/DocumentReports.h"

#include <QLocale>
#include <QRegularExpression>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Images.h"
#include "platform/reportkit/Preview.h"
#include "reports/ReportTemplates.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"

namespace Reporting {

using ReportKit::TemplatePatch;
namespace Json = ReportKit::Json;

namespace {
// Matches the whole JSON entry including the closing quote, so the caption Date is found only
// where it is the complete value and not inside a longer one such as Date Display.
QString caption(const QString& text) { return QStringLiteral("\"data\":\"") + text + u'"'; }
void addCaption(TemplatePatch& patch, const QString& english, const QString& value,
                bool lineEnds = false) {
  // Only the new value is escaped. The English text is a literal from this code and must match the
  // template character for character.
  patch.replace(caption(english), caption(Json::stringContent(value, lineEnds)));
}
}  // namespace

// The patched template comes back through templateText and the data wrapper as the result; the
// caller needs both, since the wrapper alone lacks the layout.
std::shared_ptr<ReportKit::DBWrapper> ReconcileReportPrint(
    bool outputOnly, QString& templateText, const std::vector<Register::RegisterRow>& rows,
    const ReconcileTotals& totals, const ReportContext& context) {
  {
    StagingTable table(
        context.staging, QStringLiteral("Reconcile"),
        {QStringLiteral("TransactionID"), QStringLiteral("DateDisplay"), QStringLiteral("Num"),
         QStringLiteral("Payee"), QStringLiteral("Debit"), QStringLiteral("Credit"),
         QStringLiteral("Category"), QStringLiteral("Memo"), QStringLiteral("C")});
    // Amounts are staged as display text in the decimals of their row, and a side the row does not
    // have stays empty rather than showing a zero. The printed totals therefore come from the
    // totals argument and are not summed from these rows.
    for (const Register::RegisterRow& r : rows) {
      const QString tag = r.rowTagText();
      // A row without a tag is staged without a key (NULLs never collide), so no row is lost.
      table.insert({tag.isEmpty() ? QVariant() : QVariant(tag),
                    r.date.isValid() ? UI::SafeShortDate(r.date) : QString(), r.number(), r.payee(),
                    r.hasWithdrawal ? UI::FormatAmount(r.withdrawal, false, r.decimals) : QString(),
                    r.hasDeposit ? UI::FormatAmount(r.deposit, false, r.decimals) : QString(),
                    r.category(), r.memo(), r.status != 0 ? QStringLiteral("C") : QString()});
    }
    table.commit();
  }
  TemplatePatch patch;
  AddColourPatch(patch, context.dark);
  // Values inserted as JSON string content: currency prefixes and suffixes are the user's.
  patch.replace(QStringLiteral("Cleared_Balance"), Json::stringContent(totals.clearedBalance));
  patch.replace(QStringLiteral("Target_Balance"), Json::stringContent(totals.targetBalance));
  // The trailing underscore keeps this placeholder for the amount apart from the caption
  // Difference, which is translated further down.
  patch.replace(QStringLiteral("Difference_"), Json::stringContent(totals.difference));
  patch.replace(QStringLiteral("Cleared_Deposit"), Json::stringContent(totals.clearedDeposits));
  patch.replace(QStringLiteral("Cleared_Withdrawal"),
                Json::stringContent(totals.clearedWithdrawals));
  // The title is escaped as one piece, after word and date are joined. A statement date shown as
  // 1/31/2025 gives a title ending in (1/31/2025).
  patch.replace(QStringLiteral("Reconcile_Title"),
                Json::stringContent(Strings::kReconcile() + QStringLiteral(" (") +
                                    totals.statementDate + u')'));
  addCaption(patch, QStringLiteral("Date"), Strings::kDate());
  addCaption(patch, QStringLiteral("Payee"), Strings::kPayee());
  addCaption(patch, QStringLiteral("Withdrawal"), Strings::kWithdrawal());
  addCaption(patch, QStringLiteral("Deposit"), Strings::kDeposit());
  addCaption(patch, QStringLiteral("Category"), Strings::kCategory());
  addCaption(patch, QStringLiteral("Memo"), Strings::kMemo());
  addCaption(patch, QStringLiteral("Targe Balance"), Strings::kTargetBalance());
  addCaption(patch, QStringLiteral("Cleared Balance"), Strings::kClearedBalance());
  addCaption(patch, QStringLiteral("Difference"), Strings::kDifference());
  addCaption(patch, QStringLiteral("Cleared Withdrawals"), Strings::kClearedWithdrawals());
  addCaption(patch, QStringLiteral("Cleared Deposits"), Strings::kClearedDeposits());
  AddTextSizePatch(patch, 'B');
  HandOver h =
      HandOverToKit(patch.apply(TemplateText(Templates::ReconcileReport())), context, outputOnly);
  templateText = h.templateText;
  return h.wrapper;
}

std::vector<InvoiceLine> InvoiceLines(const QString& items) {
  QString text = items;
  // The pair is reduced before the lone carriage return; in the other order each Windows line end
  // would become two line feeds and double the positions.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  const QStringList lines = text.split(u'\n');
  std::vector<InvoiceLine> out;
  const QLocale c = QLocale::c();
  for (int k = 0; k < lines.size(); ++k) {
    // A blank line splits into one empty field, so the size test drops it together with lines that
    // are too short.
    const QStringList f = lines[k].split(u'\t');
    if (f.size() < 5) continue;
    // The invoice editor writes plain numbers with a decimal point.
    out.push_back({k, f[0], f[1], c.toDouble(f[2].trimmed()), c.toDouble(f[3].trimmed()),
                   c.toDouble(f[4].trimmed())});
  }
  return out;
}

bool InvoiceReport(qint64 invoiceId, const ReportContext& context) {
  Data::CWDatabase& db = *context.data;
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT Name, Address, PayeeID, PayeeAddress, Number, InvoiceDate, DueDate, "
                     "PaidDate, Items, Message FROM Invoices WHERE ID = ?"),
      {invoiceId});
  // Both a failed query and an empty result count as not found; fields may be read only when this
  // is true.
  const bool found = rs && !rs->AfterLastRow();
  {
    StagingTable table(context.staging, QStringLiteral("Invoice"),
                       {QStringLiteral("InvoiceID"), QStringLiteral("SortOrder"),
                        QStringLiteral("Product"), QStringLiteral("Description"),
                        QStringLiteral("QTY"), QStringLiteral("Rate"), QStringLiteral("Invtot")});
    // Without an invoice the table is still committed, with no lines written to it.
    if (found) {
      const QString number = rs->Field(QStringLiteral("Number")).StringValue();
      for (const InvoiceLine& l : InvoiceLines(rs->Field(QStringLiteral("Items")).StringValue()))
        table.insert(
            {number, double(l.sortOrder), l.product, l.description, l.quantity, l.rate, l.amount});
    }
    table.commit();
  }
  // The image name is shared by all invoices, so it is cleared first. Otherwise an invoice without
  // a usable logo would keep the picture registered by an earlier call.
  ReportKit::registerImage(InvoiceLogoImageName(), QImage());
  if (!found) {
    // Nothing of the invoice shown before may stand for this one.
    if (context.preview)
      context.preview->LoadReportJSON(std::make_shared<ReportKit::DBWrapper>(), QJsonObject());
    return false;
  }
  // Reads from the invoice's row through a captured reference, so it may be used only after the
  // test above has passed.
  const auto text = [&](const char* column) {
    return rs->Field(QLatin1String(column)).StringValue();
  };
  // A date that is missing or not a date shows as nothing.
  const auto dateText = [&](const char* column) {
    // The first ten characters cut off a time of day: 2024-03-05 00:00:00 is parsed as 2024-03-05.
    const QDate d = QDate::fromString(text(column).left(10), Qt::ISODate);
    return d.isValid() ? UI::SafeShortDate(d) : QString();
  };
  const QDate paidDate = QDate::fromString(text("PaidDate").left(10), Qt::ISODate);
  // Paid depends on the column holding a value, not on that value being a readable date. An
  // unreadable one still marks the invoice as paid and prints an empty date.
  const bool paid = !rs->Field(QStringLiteral("PaidDate")).IsNull();
  const qint64 payeeId = rs->Field(QStringLiteral("PayeeID")).IntegerValue();
  const QString payee = payeeId > 0 ? db.GetPayeeName(payeeId) : QString();

  TemplatePatch patch;
  addCaption(patch, QStringLiteral("Company Name"), text("Name"));
  addCaption(patch, QStringLiteral("My address"), text("Address"), true);
  // Name and address are escaped separately and joined by the JSON escape for a carriage return.
  // Passing the joined text through addCaption would escape that backslash again and print it
  // instead of breaking the line.
  patch.replace(caption(QStringLiteral("To address")),
                caption(Json::stringContent(payee) + QStringLiteral("\\r") +
                        Json::stringContent(text("PayeeAddress"), true)));
  addCaption(patch, QStringLiteral("Invoice_Num"), text("Number"));
  addCaption(patch, QStringLiteral("Invoice_Date"), dateText("InvoiceDate"));
  addCaption(patch, QStringLiteral("Due_Date"), dateText("DueDate"));
  addCaption(patch, QStringLiteral("Message"), text("Message"), true);
  // The closing bracket keeps the two placeholders distinct, so neither replacement can hit part
  // of the other. The first asks for three decimals, the second for those of the base currency.
  patch.replaceEvery(QStringLiteral("[no currency symbol 3]"), UI::GetReportFormatString(false, 3));
  patch.replaceEvery(QStringLiteral("[no currency symbol]"),
                     UI::GetReportFormatString(false, context.baseDecimals));
  if (paid)
    patch.replaceEvery(
        QStringLiteral("[Paid Date]"),
        Json::stringContent(paidDate.isValid() ? QLocale().toString(paidDate, QLocale::ShortFormat)
                                               : QString()));
  HandOver h;
  // Clean-up runs on the patched text, so inserted values pass through it too, and it must come
  // before parsing.
  h.templateText = CleanUpText(patch.apply(TemplateText(Templates::InvoiceReport())));
  h.json = Json::parseTemplate(h.templateText);
  // The visibility is set on the parsed JSON only; h.templateText keeps the items as the template
  // has them.
  if (paid) {
    Json::setItemMember(h.json, QStringLiteral("0"), QStringLiteral("TextPaid"),
                        QStringLiteral("visible"), QStringLiteral("true"));
    Json::setItemMember(h.json, QStringLiteral("0"), QStringLiteral("TextPaidDate"),
                        QStringLiteral("visible"), QStringLiteral("true"));
  }
  // The logo goes to the report from memory: no copy of it is left in a shared folder.
  auto logo = db.SQLSelectSafe(QStringLiteral("SELECT InvoiceLogo FROM Hollenmark LIMIT 1"));
  // The picture must be registered before the preview loads the report below. It stays registered
  // after the return, until the next call clears it.
  if (logo && !logo->AfterLastRow() && !logo->IdxField(1).IsNull())
    ReportKit::registerImage(InvoiceLogoImageName(),
                             ReportKit::decodeImage(logo->IdxField(1).BlobValue()));
  h.wrapper = std::make_shared<ReportKit::DBWrapper>(QStringLiteral("sqlite"));
  h.wrapper->SQLiteDB(context.staging);
  h.wrapper->LoadFromJSON(h.json);
  // Without a preview the report is built and dropped, and the result is still true, because it
  // tells only whether the invoice exists.
  if (context.preview) context.preview->LoadReportJSON(h.wrapper, h.json);
  return true;
}

}  // namespace Reporting
