/*
 * Turns what the main window's pages show into laid-out documents for output. List pages are first
 * copied into staging tables, while chart and calendar pictures are lent to the kit under a name
 * that the template refers to. A patched template and its data then go through the hand-over step
 * into one layout routine, which builds the pages at once. The accounts list and the register
 * reuse the report builders and join at that last step. Staging must be committed, and a picture
 * lent, before layout starts.
 */
#include "reports/PageDocuments.h"

#include "core/strings/Strings.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Images.h"
#include "platform/reportkit/Json.h"
#include "platform/reportkit/ReportPF.h"
#include "reports/AccountReports.h"
#include "reports/ReportTemplates.h"
#include "ui/DateTexts.h"
#include "ui/ListUtilities.h"

namespace Reporting {

using ReportKit::TemplatePatch;
namespace Json = ReportKit::Json;

namespace {

QString caption(const QString& text) { return QStringLiteral("\"data\":\"") + text + u'"'; }
// An inserted text: its control characters go as the template's own do in the clean-up, the
// rest as JSON string content, so a quote in a name cannot change the template.
QString inserted(const QString& value) { return Json::stringContent(CleanUpText(value)); }
// The English text is searched for as it stands; only the new value is cleaned and escaped.
void addCaption(TemplatePatch& patch, const QString& english, const QString& value) {
  patch.replace(caption(english), caption(inserted(value)));
}

// The report's pages, each built now: a picture lent to the kit for the build is then part of
// the page, and the name can be given back at once.
ReportKit::DocumentPtr layOut(const HandOver& h, ReportKit::DocumentPtr into = nullptr) {
  // Given a document, the pages are appended to it and the same document is returned, which lets
  // two reports share one.
  if (!into) into = std::make_shared<ReportKit::Document>();
  ReportKit::ReportPF report(h.wrapper, h.json);
  // Calling groups here forces the page's content to be built while borrowed pictures are still
  // registered; its result is not needed.
  for (const ReportKit::PagePtr& page : report.CreateReport(report.oDBWrapper)) {
    (void)page->groups();
    into->AppendPage(page);
  }
  return into;
}

// A picture known to the kit under a name while the scope lasts.
class LentImage {
 public:
  // The scope must enclose the whole layout call. If it ended earlier, the template's image item
  // would find no picture under the name.
  LentImage(const QString& name, const QImage& image) : mName(name) {
    ReportKit::registerImage(name, image);
  }
  // Registering a null image gives the name back, also when an exception leaves the scope.
  ~LentImage() { ReportKit::registerImage(mName, QImage()); }
  // A copy would give the name back a second time, possibly while the other object still lends it.
  LentImage(const LentImage&) = delete;
  LentImage& operator=(const LentImage&) = delete;

 private:
  QString mName;
};

}  // namespace

// ---- Budget ---------------------------------------------------------------------------------

QString BudgetSortKey(const QString& caption) {
  // Exact captions are tested first and receive fixed keys, which puts total income before total
  // expense and rows without a caption after both.
  if (caption == Strings::kTotalIncome()) return QStringLiteral("zzz1");
  if (caption == Strings::kTotalExpense()) return QStringLiteral("zzz2");
  if (caption.isEmpty()) return QStringLiteral("zzz3");
  const QString total = u' ' + Strings::kTotal();
  // Only the first occurrence is exchanged and text after it is kept. If the word reads Total, the
  // caption Food Total becomes Food:zzz, which sorts behind Food:Fruit.
  const qsizetype at = caption.indexOf(total);
  if (at >= 0) return QString(caption).replace(at, total.size(), QStringLiteral(":zzz"));
  return caption;
}

std::vector<BudgetStagingRow> BudgetStagingRows(const UI::ListContents& list) {
  const bool rollover = list.columnCount() == 7;
  // With seven columns budget, actual and difference are columns 3, 4 and 5; otherwise they are 2,
  // 3 and 4.
  const int budget = rollover ? 3 : 2, actual = budget + 1, difference = budget + 2;
  std::vector<BudgetStagingRow> rows;
  for (int r = 0; r < list.rowCount(); ++r) {
    BudgetStagingRow row;
    row.category = list.cellText(r, 1);
    row.categorySort = BudgetSortKey(row.category);
    row.rollover = list.cellText(r, 2);
    row.budget = list.cellText(r, budget);
    row.actual = list.cellText(r, actual);
    row.difference = list.cellText(r, difference);
    rows.push_back(std::move(row));
  }
  return rows;
}

void StageBudgetRows(const ReportContext& context, const std::vector<BudgetStagingRow>& rows) {
  // Insert order follows the list, but the printed order can be restored only through
  // CategorySort, as no row number is stored.
  StagingTable table(
      context.staging, QStringLiteral("Budget"),
      {QStringLiteral("CategorySort"), QStringLiteral("Category"), QStringLiteral("Rollover"),
       QStringLiteral("Budget"), QStringLiteral("Actual"), QStringLiteral("Difference")});
  for (const BudgetStagingRow& r : rows)
    table.insert({r.categorySort, r.category, r.rollover, r.budget, r.actual, r.difference});
  table.commit();
}

ReportKit::DocumentPtr BudgetPageDocument(const UI::ListContents& list, const QString& budgetName,
                                          const ReportContext& context) {
  StageBudgetRows(context, BudgetStagingRows(list));
  // This must stay the same test as in BudgetStagingRows, or the template would not fit the
  // columns that were staged.
  const bool rollover = list.columnCount() == 7;
  TemplatePatch patch;
  addCaption(patch, QStringLiteral("Category"), Strings::kCategory());
  addCaption(patch, QStringLiteral("Budget"), Strings::kBudget());
  addCaption(patch, QStringLiteral("Actual"), Strings::kActual());
  addCaption(patch, QStringLiteral("Rollover"), Strings::kRollover());
  addCaption(patch, QStringLiteral("Difference"), Strings::kDifference());
  addCaption(patch, QStringLiteral("Budget Report"), UI::SmartTitleCase(Strings::kBudgetReport()));
  addCaption(patch, QStringLiteral("Budget Name"), budgetName);
  const QString text =
      TemplateText(rollover ? Templates::BudgetReportRollover() : Templates::BudgetReport());
  // The last argument asks for output only, so the preview on screen is left alone.
  return layOut(HandOverToKit(patch.apply(text), context, true));
}

// ---- Reminders ------------------------------------------------------------------------------

ReportKit::DocumentPtr RemindersPageDocument(const QImage& calendar, const UI::ListContents& list,
                                             const ReportContext& context) {
  // Both parts are appended to this document, so the order of the two blocks is the order of the
  // pages.
  auto document = std::make_shared<ReportKit::Document>();
  {
    // Lent for this block only; the name is free again before the list is staged.
    const LentImage lent(PageTemplates::CalendarImageName(), calendar);
    // The calendar's template reads no table.
    ReportContext none = context;
    // Changed on a copy, because the list below still needs the caller's staging database.
    none.staging = nullptr;
    layOut(HandOverToKit(TemplateText(PageTemplates::ReminderCalendarChart()), none, true),
           document);
  }
  {
    StagingTable table(
        context.staging, QStringLiteral("Reminders"),
        {QStringLiteral("ReminderID"), QStringLiteral("DateDisplay"), QStringLiteral("Description"),
         QStringLiteral("Amount"), QStringLiteral("Due")});
    // The id is the position in the list plus one, so the first row gets 1 and ids are unique even
    // when two reminders look alike.
    for (int r = 0; r < list.rowCount(); ++r)
      table.insert({r + 1, list.cellText(r, 0), list.cellText(r, 1), list.cellText(r, 2),
                    list.cellText(r, 3)});
    table.commit();
  }
  layOut(HandOverToKit(TemplateText(PageTemplates::RemindersReport()), context, true), document);
  return document;
}

// ---- Charts ---------------------------------------------------------------------------------

namespace {

// Returns null for a missing picture, so callers must test the result before printing. The order
// of locals matters: the picture is lent before layout and released only after the finished
// document has been formed.
ReportKit::DocumentPtr chartDocument(const QImage& chart, const QString& imageName,
                                     const QString& templateText, const ReportContext& context) {
  // A page switch clears the chart while Print stays enabled: without a picture there is no
  // chart to print.
  if (chart.isNull()) return nullptr;
  const LentImage lent(imageName, chart);
  ReportContext none = context;
  none.staging = nullptr;
  return layOut(HandOverToKit(templateText, none, true));
}

// Includes the key, so replacing a colour affects text colours only and not the same value under
// another key.
QString colourEntry(const QString& colour) {
  return QStringLiteral("\"TextColor\":\"") + colour + u'"';
}

// The label's amount without its leading word, colon and blank.
QString withoutWord(const QString& label, const QString& word) {
  // Removes the first match of the word followed by a colon and a blank: Assets: 1,200.00 becomes
  // 1,200.00 when the word is Assets. A label without that lead is returned unchanged.
  QString out = label;
  const QString lead = word + QStringLiteral(": ");
  const qsizetype at = out.indexOf(lead);
  if (at >= 0) out.remove(at, lead.size());
  return out;
}

}  // namespace

ReportKit::DocumentPtr ExpensesChartDocument(const QImage& chart, const ChartPageLabels& labels,
                                             const ReportContext& context) {
  // An unset colour falls back to black, so the total is still printed visibly.
  const QColor c = labels.totalColour.isValid() ? labels.totalColour : QColor(Qt::black);
  // The mask drops the alpha byte, which QColor's rgb sets to opaque; an opaque red 0xFFFF0000
  // becomes 0x00FF0000.
  const QString colour = Json::colourText(c.rgb() & 0x00FFFFFFu);
  TemplatePatch patch;
  // Only entries with exactly this colour text follow the label's colour; other text colours in
  // the template stay.
  patch.replaceEvery(colourEntry(QStringLiteral("&h00FF0000")), colourEntry(colour));
  patch.replace(QStringLiteral("New Text Item 1"), inserted(labels.date));
  patch.replace(QStringLiteral("New Text Item 2"), inserted(labels.total));
  addCaption(patch, QStringLiteral("Expenses Chart"), labels.heading);
  return chartDocument(chart, PageTemplates::ExpensesChartImageName(),
                       patch.apply(TemplateText(PageTemplates::ExpensesChartGraph())), context);
}

ReportKit::DocumentPtr NetWorthChartDocument(const QImage& chart, const ChartPageLabels& labels,
                                             const ReportContext& context) {
  TemplatePatch patch;
  AddColourPatch(patch, context.dark);
  // The labels read "word: amount"; the template's captions carry the words.
  patch.replace(QStringLiteral("New Text Item 1"),
                inserted(withoutWord(labels.total, Strings::kAssets())));
  patch.replace(QStringLiteral("New Text Item 2"),
                inserted(withoutWord(labels.total2, Strings::kLiabilities())));
  patch.replace(QStringLiteral("New Text Item 3"),
                inserted(withoutWord(labels.total3, Strings::kNetWorth())));
  // The colon belongs to the template's caption, so it is part of the search text and is added
  // again behind the translated word.
  addCaption(patch, QStringLiteral("Assets:"), Strings::kAssets() + u':');
  addCaption(patch, QStringLiteral("Liabilities:"), Strings::kLiabilities() + u':');
  addCaption(patch, QStringLiteral("Net Worth:"), Strings::kNetWorth() + u':');
  addCaption(patch, QStringLiteral("Net Worth Trend - Last 12 Months"),
             Strings::kNetWorthChartLast12Months());
  return chartDocument(chart, PageTemplates::NetWorthChartImageName(),
                       patch.apply(TemplateText(PageTemplates::NetWorthChartGraph())), context);
}

// ---- Accounts and register ------------------------------------------------------------------

namespace {

// Takes a wrapper that already has its data and only parses the matching text. The two must come
// from the same builder call, since the layout names fields of that data.
ReportKit::DocumentPtr fromBuilder(const std::shared_ptr<ReportKit::DBWrapper>& wrapper,
                                   const QString& templateText) {
  HandOver h;
  h.templateText = templateText;
  h.json = Json::parseTemplate(templateText);
  h.wrapper = wrapper;
  return layOut(h);
}

}  // namespace

ReportKit::DocumentPtr AccountsPageDocument(const ReportContext& context) {
  QString text;
  // The builder fills text while it runs, so its call has to be complete before text is passed on;
  // hence the separate statement.
  const auto wrapper = Accounts(true, text, context);
  return fromBuilder(wrapper, text);
}

// The rows are handed on in the order given, and as in the accounts document the first argument
// asks the builder for output only.
ReportKit::DocumentPtr RegisterPageDocument(const std::vector<Register::RegisterRow>& rows,
                                            const QString& title, const ReportContext& context) {
  QString text;
  const auto wrapper = AccountDetail(true, text, rows, title, context);
  return fromBuilder(wrapper, text);
}

}  // namespace Reporting
