// The reports page's documents in the real window: the account history of the demo's checking
// account at the larger text size, at the window's first size and maximized, cuts no heading
// or cell while a column beside it has room; the budget report starts with its first category
// and ends with its totals.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QScopeGuard>
#include <QStackedWidget>

#include "ColumnsRoomFixture.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/reportkit/ColumnFit.h"
#include "platform/reportkit/Document.h"
#include "platform/reportkit/Preview.h"
#include "ui/controls/MyBevelButton.h"

namespace {

using namespace ReportKit;

class ReportColumnsWindowTest : public ReportsRoomTest {
 protected:
  static constexpr int kPatience = 120000;
  void TearDown() override {
    Preferences::TextSize = 0;
    ReportsRoomTest::TearDown();
  }
  static void generate(ReportsPage& page, int type) {
    page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(type));
    QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  }
  static bool shown(PreviewCC& preview) {
    return QTest::qWaitFor([&] { return !preview.isBusy() && preview.ctlViewer->isVisible(); },
                           kPatience);
  }
  // Whether the preview's drawing ends the single-line text in "…" at its scale.
  static bool cut(const TextItem& text, double scale) {
    const StyleSet plain;
    const StyleSet& style = text.style ? *text.style : plain;
    QFont font(style.TextFont());
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    font.setPointSizeF(style.TextSize() * scale * 72.0 / dpi);
    font.setBold(style.TextBold());
    font.setItalic(style.TextItalic());
    return QFontMetricsF(font).elidedText(text.Text, Qt::ElideRight, text.rect.width() * scale) !=
           text.Text;
  }
  // Texts end in "…" only where no column has room beyond its widest cell: the columns by
  // their detail cells over every page, the headings counted with the column under them.
  static void expectRoomRule(PreviewCC& preview) {
    const auto doc = preview.ctlViewer->Document();
    ASSERT_TRUE(doc && doc->PageCount() > 0);
    const double scale = preview.ctlViewer->Scale();
    struct Column {
      QRectF rect;
      double need = 0;
      QStringList cuts;
    };
    QMap<QString, Column> columns;
    std::vector<const TextItem*> headings;
    for (int p = 0; p < doc->PageCount(); ++p)
      for (const auto& g : doc->Page(p)->groups())
        for (const auto& item : g->Items) {
          const auto* text = dynamic_cast<const TextItem*>(item.get());
          if (!text || !text->visible || text->rect.width() <= 2 || text->WrapLines) continue;
          if (g->bandType == BandType::PageHeader && p == 0) headings.push_back(text);
          if (g->bandType != BandType::Detail) continue;
          Column& c = columns[text->uid];
          c.rect = text->rect;
          c.need = std::max(c.need, textNeed(text->Text, *text->style));
          if (cut(*text, scale)) c.cuts << text->Text;
        }
    for (const TextItem* h : headings)
      for (Column& c : columns)
        if (std::abs(h->rect.left() - c.rect.left()) < 0.5 &&
            std::abs(h->rect.right() - c.rect.right()) < 0.5) {
          c.need = std::max(c.need, textNeed(h->Text, *h->style));
          if (cut(*h, scale)) c.cuts << h->Text;
        }
    QStringList cuts, roomy;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
      if (!it->cuts.isEmpty())
        cuts << it.key() + u'=' + it->cuts.join(u',');
      else if (it->rect.width() > it->need + 0.5)
        roomy << it.key();
    }
    if (!cuts.isEmpty())
      EXPECT_EQ(roomy.join(u'|').toStdString(), "")
          << "cut beside them: " << cuts.join(u'|').toStdString() << " at " << scale;
    // The dates and amounts and their headings are never the ones cut.
    for (const QString& uid :
         {QStringLiteral("AccountDetail.DateDisplay1"), QStringLiteral("AccountDetail.Debit1"),
          QStringLiteral("AccountDetail.Credit1"), QStringLiteral("AccountDetail.Balance1")})
      EXPECT_TRUE(columns.value(uid).cuts.isEmpty())
          << uid.toStdString() << ": " << columns.value(uid).cuts.join(u',').toStdString();
  }
};

TEST_F(ReportColumnsWindowTest, theAccountHistoryAtTheLargerSizeCutsNothingWhileColumnsHaveRoom) {
  Preferences::TextSize = 2;
  MainWindow* w = openDemo(true);
  w->SwitchPage(PageNavigation::kReports, -1, -1, false);
  QCoreApplication::processEvents();
  ReportsPage& page = *w->reportsPage();
  const qint64 checking =
      app()
          .MainDatabase
          ->SelectValue(QStringLiteral(
              "SELECT ID FROM Accounts WHERE Name LIKE 'Checking%' ORDER BY ID LIMIT 1"))
          .toLongLong();
  ASSERT_GT(checking, 0);
  // This month and the last three months (codes 0 and 2), at the large and larger sizes.
  for (const bool maximized : {false, true})
    for (const int textSize : {1, 2})
      for (const int period : {0, 2}) {
        SCOPED_TRACE(testing::Message() << (maximized ? "maximized" : "first size") << ", size "
                                        << textSize << ", period " << period);
        if (maximized && !w->isMaximized()) maximizeAndWait(w);
        Preferences::TextSize = textSize;
        page.ReportTypePopup->setCurrentIndex(
            page.ReportTypePopup->findData(Reports::kAccountHistory));
        ASSERT_GE(page.ReportPeriodPopup->findData(period), 0);
        page.ReportPeriodPopup->setCurrentIndex(page.ReportPeriodPopup->findData(period));
        page.Filters().Accounts.CheckOnly({checking});
        page.Filters().Categories.CheckAll(true);
        page.Filters().Payees.CheckAll(true);
        QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
        ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kDetailPanel);
        ASSERT_TRUE(shown(*page.DetailPreviewCC));
        expectRoomRule(*page.DetailPreviewCC);
      }
  screenShot("CW_REPORTS_ROOM_DIR", QStringLiteral("history-maximized"));
  page.ReportPeriodPopup->setCurrentIndex(page.ReportPeriodPopup->findData(0));

  // The budget report: no blank band under its headings, its totals at its end.
  generate(page, Reports::kBudgetReport);
  ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  ASSERT_TRUE(shown(*page.SummaryPreviewCC));
  const auto doc = page.SummaryPreviewCC->ctlViewer->Document();
  ASSERT_TRUE(doc && doc->PageCount() > 0);
  QStringList firsts;
  double headingBottom = -1, firstTop = -1;
  for (int p = 0; p < doc->PageCount(); ++p)
    for (const auto& g : doc->Page(p)->groups()) {
      if (p == 0 && g->bandType == BandType::PageHeader) headingBottom = g->rect.bottom();
      if (g->bandType != BandType::Detail) continue;
      if (firstTop < 0) firstTop = g->rect.top();
      const TextItem* category = g->textItem(QStringLiteral("Budget.Category"));
      const TextItem* budget = g->textItem(QStringLiteral("Budget.Budget"));
      ASSERT_TRUE(category && budget);
      EXPECT_FALSE(category->Text.isEmpty() && budget->Text.isEmpty());
      firsts << category->Text;
    }
  EXPECT_EQ(firstTop, headingBottom);
  ASSERT_GE(firsts.size(), 3);
  EXPECT_EQ(firsts[firsts.size() - 3], Strings::kTotalIncome());
  EXPECT_EQ(firsts[firsts.size() - 2], Strings::kTotalExpense());
}

// The transaction history of a file with no tags and no splits (whose rows read "Split" under
// Tags), in de_DE at the larger text, its checking
// account under a bank's long name: at the window's first size and maximized the empty Tags
// column gives its room down to "T…" before the account's name is cut, and nothing is cut
// beside a column with room beyond its widest cell.
TEST_F(ReportColumnsWindowTest, theHistorysEmptyTagsGiveTheirRoomToALongAccountsName) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  Preferences::TextSize = 2;
  MainWindow* w = openDemo(false, [](Data::CWDatabase& db) {
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags"), {}, Data::CommitFlag::Yes);
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM Splits"), {}, Data::CommitFlag::Yes);
    db.SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET Name = "
                       "'Girokonto Stadtsparkasse Musterstadt' WHERE Name = 'Checking'"),
        {}, Data::CommitFlag::Yes);
  });
  w->SwitchPage(PageNavigation::kReports, -1, -1, false);
  QCoreApplication::processEvents();
  ReportsPage& page = *w->reportsPage();
  for (const bool maximized : {false, true}) {
    SCOPED_TRACE(maximized ? "maximized" : "first size");
    if (maximized && !w->isMaximized()) maximizeAndWait(w);
    page.ReportTypePopup->setCurrentIndex(
        page.ReportTypePopup->findData(Reports::kTransactionHistory));
    ASSERT_GE(page.ReportPeriodPopup->findData(2), 0);
    page.ReportPeriodPopup->setCurrentIndex(page.ReportPeriodPopup->findData(2));
    QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
    PreviewCC* preview = nullptr;
    for (PreviewCC* p : {page.DetailPreviewCC, page.SummaryPreviewCC})
      if (p && p->isVisibleTo(w)) preview = p;
    ASSERT_TRUE(preview);
    ASSERT_TRUE(shown(*preview));
    const auto doc = preview->ctlViewer->Document();
    ASSERT_TRUE(doc && doc->PageCount() > 0);
    const double scale = preview->ctlViewer->Scale();
    const TextItem* tagsHeading = nullptr;
    bool accountCut = false, anyAccount = false, anyTag = false;
    double tagsWidth = 0;
    for (int p = 0; p < doc->PageCount(); ++p)
      for (const auto& g : doc->Page(p)->groups())
        for (const auto& item : g->Items) {
          const auto* text = dynamic_cast<const TextItem*>(item.get());
          if (!text || !text->visible) continue;
          if (text->uid == QLatin1String("CaptionTags")) tagsHeading = text;
          if (text->uid == QLatin1String("TransactionHistory.Tags1")) {
            tagsWidth = text->rect.width();
            anyTag = anyTag || !text->Text.isEmpty();
          }
          if (text->uid == QLatin1String("TransactionHistory.Account1") &&
              text->Text.startsWith(QLatin1String("Girokonto"))) {
            anyAccount = true;
            accountCut = accountCut || cut(*text, scale);
          }
        }
    ASSERT_TRUE(tagsHeading && anyAccount);
    EXPECT_FALSE(anyTag);
    const double least = textNeed(tagsHeading->Text.left(1) + QChar(0x2026), *tagsHeading->style);
    if (accountCut) EXPECT_LE(tagsWidth, least + 0.5) << "at " << scale;
    screenShot("CW_REPORTS_ROOM_DIR",
               QStringLiteral("history-empty-tags-%1").arg(maximized ? "maximized" : "first"));
  }
}

}  // namespace
