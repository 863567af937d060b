// A report's columns give room to the texts they cut: over the detail and history reports, at
// the scales the Reports page shows them at, in each text size and with both date forms, a
// text ends in "…" only where no column has room beyond its widest cell.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QTest>

#include "ReportTestSupport.h"
#include "data/preferences/Preferences.h"
#include "platform/reportkit/ColumnFit.h"
#include "platform/reportkit/Json.h"
#include "platform/reportkit/Preview.h"
#include "platform/reportkit/Template.h"
#include "platform/reportkit/TextLines.h"
#include "reports/AccountReports.h"
#include "reports/CashFlowDetailReport.h"
#include "reports/ReportTemplates.h"
#include "reports/TransactionHistoryReport.h"

using namespace ReportKit;

namespace {

// The preview's scales: the zoom rows and the fits of the page's widths from 820×600 to a
// maximized 1600×1000.
constexpr double kScales[] = {0.62, 0.8, 1.0, 1.086, 1.25, 1.5, 1.75};

// What the screen drawing does with a single line: whether the text would end in "…".
bool cutAt(const TextItem& item, double scale) {
  const StyleSet plain;
  const StyleSet& style = item.style ? *item.style : plain;
  QFont font(style.TextFont());
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  font.setPointSizeF(style.TextSize() * scale * 72.0 / dpi);
  font.setBold(style.TextBold());
  font.setItalic(style.TextItalic());
  const QFontMetricsF fm(font);
  return fm.elidedText(item.Text, Qt::ElideRight, item.rect.width() * scale) != item.Text;
}

struct Shown {
  QString uid;
  double width = 0, need = 0;
  bool cut = false;
  bool holds = false;  // a cell of some row shows a text
  double least = 0;    // its headings' first letters and "…"
};

class ReportColumnsTest : public ReportTest::ReportFixture {
 protected:
  void TearDown() override {
    Preferences::TextSize = 0;
    ReportFixture::TearDown();
  }

  static std::vector<const TextItem*> detailCells(const Document& doc) {
    std::vector<const TextItem*> out;
    for (const auto& g : doc.Page(0)->groups()) {
      if (g->bandType != BandType::Detail) continue;
      for (const auto& item : g->Items)
        if (const auto* t = dynamic_cast<const TextItem*>(item.get()); t && t->visible)
          out.push_back(t);
      break;
    }
    return out;
  }

  // Per column of the detail band (by uid), with the heading over it: its width, its widest text,
  // whether a text of it is cut at the scale.
  static std::vector<Shown> columns(PreviewCC& preview, double scale) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !preview.isBusy(); }, 120000));
    std::vector<Shown> out;
    const auto doc = preview.ctlViewer->Document();
    if (!doc) return out;
    for (int p = 0; p < doc->PageCount(); ++p)
      for (const auto& g : doc->Page(p)->groups()) {
        if (g->bandType != BandType::Detail && g->bandType != BandType::PageHeader) continue;
        for (const auto& item : g->Items) {
          const auto* text = dynamic_cast<const TextItem*>(item.get());
          if (!text || !text->visible || text->rect.width() <= 2) continue;
          // A heading counts with the column it stands over.
          QString uid = text->uid;
          if (g->bandType == BandType::PageHeader) {
            uid.clear();
            for (const auto& cell : detailCells(*doc))
              if (std::abs(cell->rect.left() - text->rect.left()) < 0.5 &&
                  std::abs(cell->rect.right() - text->rect.right()) < 0.5)
                uid = cell->uid;
            if (uid.isEmpty()) continue;
          }
          auto it =
              std::find_if(out.begin(), out.end(), [&](const Shown& s) { return s.uid == uid; });
          if (it == out.end()) it = out.insert(out.end(), {uid, text->rect.width()});
          // Every page's columns line up.
          EXPECT_NEAR(text->rect.width(), it->width, 0.01) << uid.toStdString() << " page " << p;
          it->need = std::max(it->need, textNeed(text->Text, *text->style));
          it->cut = it->cut || cutAt(*text, scale);
          if (g->bandType == BandType::Detail)
            it->holds = it->holds || !text->Text.isEmpty();
          else
            it->least = std::max(
                it->least,
                textNeed(text->Text.size() > 2 ? text->Text.left(1) + QChar(0x2026) : text->Text,
                         *text->style));
        }
      }
    return out;
  }

  // Nothing is cut while another column has room beyond its widest cell, and a cell is cut
  // only where every column with nothing in any row stands at its heading's first letter.
  static void expectRoomRule(const std::vector<Shown>& shown, double scale) {
    const bool anyCut =
        std::any_of(shown.begin(), shown.end(), [](const Shown& s) { return s.cut; });
    if (!anyCut) return;
    for (const Shown& s : shown) {
      if (!s.cut) EXPECT_LE(s.width, s.need + 0.5) << s.uid.toStdString() << " at " << scale;
    }
    const bool cellCut =
        std::any_of(shown.begin(), shown.end(), [](const Shown& s) { return s.cut && s.holds; });
    if (!cellCut) return;
    for (const Shown& s : shown)
      if (!s.holds) EXPECT_LE(s.width, s.least + 0.5) << s.uid.toStdString() << " at " << scale;
  }
};

Reporting::DetailRow detailRow(const QString& date, const QString& payee, const QString& memo,
                               double amount) {
  Reporting::DetailRow r;
  r.dateValue = QStringLiteral("2027-01-01");
  r.dateDisplay = date;
  r.type = QStringLiteral("Expense");
  r.categorySort = QStringLiteral("Automobile:Fuel");
  r.category = QStringLiteral("Automobile");
  r.subCategory = QStringLiteral("Automobile:Fuel");
  r.expense = amount;
  r.amount = amount;
  r.payee = payee;
  r.memo = memo;
  r.accountName = QStringLiteral("Checking");
  r.transactionId = QStringLiteral("1");
  return r;
}

}  // namespace

// The budget's drill-down: the dates of the long form stay whole beside the blank of the
// payee, category and memo columns, in every size and at every scale; where nothing is cut
// the columns stand where the template puts them.
TEST_F(ReportColumnsTest, theDetailsDatesStayWholeBesideTheRoomOfTheOtherColumns) {
  const struct {
    const char* date;
    int textSize;
  } cases[] = {{"01.01.2027", 0}, {"01.01.2027", 1}, {"01.01.2027", 2},
               {"1/1/2027", 0},   {"1/1/2027", 1},   {"1/1/2027", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " size " + std::to_string(c.textSize));
    Preferences::TextSize = c.textSize;
    const QString date = QString::fromLatin1(c.date);
    Reporting::DetailRows rows;
    rows.period = QStringLiteral("2027-01-01:2027-01-31");
    rows.rows = {
        detailRow(date, QStringLiteral("Oak Street Market"), QStringLiteral("Receipt 92048"),
                  -62.40),
        detailRow(date, QStringLiteral("Riverside Gas"), QStringLiteral("Receipt 7"), -48.15)};
    Reporting::SummaryRequest request;
    request.dateRanges = {rows.period};
    request.subtotal = 1;
    PreviewCC preview;
    Reporting::ShowCashFlowDetail(rows, request, context(&preview), false, nullptr);
    for (const double scale : kScales) {
      const auto shown = columns(preview, scale);
      ASSERT_FALSE(shown.empty());
      for (const Shown& s : shown) EXPECT_FALSE(s.cut) << s.uid.toStdString() << " at " << scale;
    }
    // The short dates fit the template's column at the normal size: it stays as it was.
    if (date == QLatin1String("1/1/2027") && c.textSize == 0) {
      for (const Shown& s : columns(preview, 1.0)) {
        if (s.uid == QLatin1String("CashFlowDetail.DateDisplay1")) EXPECT_EQ(s.width, 60.0);
      }
    }
  }
}

// The account history: the long category takes the room of payee, memo and number; the tags
// keep what is left, and a text is cut only where no column has room to give.
TEST_F(ReportColumnsTest, theHistoryGivesItsCutColumnsTheRoomOfTheOthersFirst) {
  for (const int textSize : {0, 1, 2}) {
    SCOPED_TRACE(textSize);
    Preferences::TextSize = textSize;
    Reporting::HistoryRows rows;
    rows.period = QStringLiteral("2026-10-04:2027-01-03");
    const auto row = [](const char* date, const char* num, const char* payee, const char* category,
                        const char* tags, const char* memo) {
      Reporting::HistoryRow r;
      r.transactionId = QStringLiteral("1");
      r.dateValue = QStringLiteral("2026-12-01");
      r.dateDisplay = QString::fromLatin1(date);
      r.num = QString::fromLatin1(num);
      r.payee = QString::fromLatin1(payee);
      r.category = QString::fromLatin1(category);
      r.tags = QString::fromLatin1(tags);
      r.memo = QString::fromLatin1(memo);
      r.amount = QStringLiteral("-24.00");
      r.amountValue = -24;
      r.balance = QStringLiteral("1,204.50");
      r.account = QStringLiteral("Checking 1234");
      return r;
    };
    rows.rows = {
        row("12/1/2026", "", "Riverside Cinema", "Entertainment:Movies", "", "Receipt 86343"),
        row("12/5/2026", "1042", "Oak Street Gas Works", "Utilities:Gas", "Reimbursable, Tax", "")};
    // A long account name beside an empty memo column: the account takes the memos' room.
    Reporting::HistoryRows longAccount = rows;
    for (Reporting::HistoryRow& r : longAccount.rows) {
      r.memo.clear();
      r.account = QString::fromUtf8("Girokonto Stadtsparkasse Düsseldorf");
    }
    for (const Reporting::HistoryRows* data : {&rows, &longAccount}) {
      Reporting::SummaryRequest request;
      request.dateRanges = {data->period};
      PreviewCC preview;
      Reporting::ShowTransactionHistory(*data, request, context(&preview), false, nullptr);
      for (const double scale : kScales) {
        const auto shown = columns(preview, scale);
        ASSERT_FALSE(shown.empty());
        expectRoomRule(shown, scale);
        for (const Shown& s : shown) {
          if (s.uid == QLatin1String("TransactionHistory.Category1") ||
              s.uid == QLatin1String("TransactionHistory.DateDisplay1") ||
              (data == &longAccount && textSize == 0 &&
               s.uid == QLatin1String("TransactionHistory.Account1"))) {
            EXPECT_FALSE(s.cut) << s.uid.toStdString() << " at " << scale;
          }
        }
      }
    }
  }
}

// A column with nothing in any row (no tags on any page) gives its room down to "T…" before a
// long account is cut, in the long date and figure forms and at every text size; where the
// account fits beside the whole heading, the heading stays whole.
TEST_F(ReportColumnsTest, theHistorysColumnEmptyOnEveryRowGivesItsRoomBeforeATextIsCut) {
  const auto row = [](const char* date, const char* payee, const char* account) {
    Reporting::HistoryRow r;
    r.transactionId = QStringLiteral("1");
    r.dateValue = QStringLiteral("2026-12-01");
    r.dateDisplay = QString::fromLatin1(date);
    r.payee = QString::fromUtf8(payee);
    r.category = QStringLiteral("Haushalt:Nebenkosten Strom");
    r.memo = QStringLiteral("Abschlag Dezember 2026");
    r.amount = QStringLiteral("-24,00");
    r.amountValue = -24;
    r.balance = QStringLiteral("1.204,50");
    r.account = QString::fromLatin1(account);
    return r;
  };
  const struct {
    const char* name;
    const char* account;
    bool headingWhole;  // at the normal size and scale: the account fits beside "Tags"
  } cases[] = {{"a long account", "Girokonto Stadtsparkasse Musterstadt", false},
               {"a short account", "Girokonto", true}};
  for (const auto& c : cases)
    for (const int textSize : {0, 1, 2}) {
      SCOPED_TRACE(std::string(c.name) + " size " + std::to_string(textSize));
      Preferences::TextSize = textSize;
      Reporting::HistoryRows rows;
      rows.period = QStringLiteral("2026-10-04:2027-01-03");
      // Many rows, so the account's longest cell stands on another page than the first.
      for (int i = 0; i < 80; ++i)
        rows.rows.push_back(row("01.12.2026", "Stadtwerke Musterstadt", "Girokonto"));
      rows.rows.push_back(row("24.12.2026", "Bäckerei am Marktplatz", c.account));
      Reporting::SummaryRequest request;
      request.dateRanges = {rows.period};
      PreviewCC preview;
      Reporting::ShowTransactionHistory(rows, request, context(&preview), false, nullptr);
      for (const double scale : kScales) {
        const auto shown = columns(preview, scale);
        ASSERT_FALSE(shown.empty());
        expectRoomRule(shown, scale);
        const auto tags = std::find_if(shown.begin(), shown.end(), [](const Shown& s) {
          return s.uid == QLatin1String("TransactionHistory.Tags1");
        });
        ASSERT_NE(tags, shown.end());
        EXPECT_FALSE(tags->holds);
        if (c.headingWhole && textSize == 0 && scale == 1.0) EXPECT_FALSE(tags->cut);
      }
      EXPECT_GT(preview.ctlViewer->Document()->PageCount(), 1);
    }
}

// The fit takes cells that overlap for one column it cannot widen, so a bundled template's
// detail cells of one line stand apart, or stacked exactly over each other.
TEST_F(ReportColumnsTest, theDetailCellsOfEveryTemplateStandApartOrStacked) {
  QStringList files = Reporting::Templates::All();
  for (const int periods : {3, 6, 9, 12}) files << Reporting::Templates::Comparison(periods);
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    const QString text = Reporting::TemplateText(file);
    ASSERT_FALSE(text.isEmpty());
    const auto t = Template::fromJson(Json::parseTemplate(Reporting::CleanUpText(text)));
    ASSERT_TRUE(t);
    const int detail = t->detailBand();
    if (detail < 0) continue;
    std::vector<const ItemDef*> cells;
    for (const ItemDef& item : t->bands[size_t(detail)].items)
      if (item.visible && (item.kind == ItemKind::Text || item.kind == ItemKind::Field) &&
          item.position.width() > 2 && item.position.height() > 2)
        cells.push_back(&item);
    for (size_t a = 0; a < cells.size(); ++a)
      for (size_t b = a + 1; b < cells.size(); ++b) {
        const QRectF& p = cells[a]->position;
        const QRectF& q = cells[b]->position;
        const bool apart = p.right() <= q.left() + 0.5 || q.right() <= p.left() + 0.5 ||
                           p.bottom() <= q.top() + 0.5 || q.bottom() <= p.top() + 0.5;
        const bool stacked = std::abs(p.left() - q.left()) < 0.5;
        EXPECT_TRUE(apart || stacked)
            << cells[a]->uid.toStdString() << " and " << cells[b]->uid.toStdString();
      }
  }
}

// The account history of one account: the bold headings count with their columns, so
// "Withdrawal" stays whole at the larger sizes beside the room of payee and memo.
TEST_F(ReportColumnsTest, theAccountHistorysHeadingsAndCellsTakeTheRoomOfTheOthers) {
  const auto row = [](qint64 id, const char* payee, const char* category, const char* tags,
                      double amount) {
    Register::RegisterRow r;
    r.kind = Register::RowKind::Own;
    r.transactionId = id;
    r.date = QDate(2026, 12, 1);
    r.hasWithdrawal = true;
    r.withdrawal = Platform::Currency::fromDouble(amount);
    r.setPayee(QString::fromLatin1(payee));
    r.setCategory(QString::fromLatin1(category));
    r.setTags(QString::fromLatin1(tags));
    r.setMemo(QStringLiteral("Receipt 86343"));
    r.hasBalance = true;
    r.balance = Platform::Currency::fromDouble(-2184.01);
    return r;
  };
  const std::vector<Register::RegisterRow> rows = {
      row(1, "Riverside Cinema", "Entertainment:Movies", "", -14.27),
      row(2, "Oak Street Gas Works", "Utilities:Gas", "Reimbursable, Tax", -4632.10)};
  for (const int textSize : {0, 1, 2}) {
    SCOPED_TRACE(textSize);
    Preferences::TextSize = textSize;
    PreviewCC preview;
    QString text;
    ASSERT_TRUE(Reporting::AccountDetail(false, text, rows, QStringLiteral("Checking 1234"),
                                         context(&preview)));
    for (const double scale : kScales) {
      const auto shown = columns(preview, scale);
      ASSERT_FALSE(shown.empty());
      expectRoomRule(shown, scale);
      for (const Shown& s : shown) {
        if (s.uid == QLatin1String("AccountDetail.Debit1") ||
            s.uid == QLatin1String("AccountDetail.Category1")) {
          EXPECT_FALSE(s.cut) << s.uid.toStdString() << " at " << scale;
        }
      }
    }
  }
}

// The rule itself, by hand: room goes from the columns beyond their widest cell to the cut
// ones, the least short first, then from the empty columns' headings, the gaps and the first
// left stay, and a page that holds no room to give keeps every column.
TEST(ColumnFit, roomGoesFromTheSpareColumnsToTheCutOnes) {
  const struct {
    const char* name;
    std::vector<Column> in;
    std::vector<std::pair<double, double>> out;  // left, width
  } cases[] = {
      {"nothing cut", {{36, 60, 50}, {98, 140, 90}}, {{36, 60}, {98, 140}}},
      {"enough room",
       {{36, 60, 80}, {98, 140, 100}, {240, 100, 90}},
       {{36, 80}, {118, 124}, {244, 96}}},
      {"short of room", {{36, 60, 100}, {98, 100, 80}}, {{36, 80}, {118, 80}}},
      {"the least short first",
       {{36, 60, 100}, {98, 100, 80}, {200, 50, 55}},
       {{36, 75}, {113, 80}, {195, 55}}},
      {"no room anywhere", {{36, 60, 100}, {98, 100, 100}}, {{36, 60}, {98, 100}}},
      // An empty column (its heading 30, "T…" 10) gives below its heading only what the room
      // beyond the needs cannot.
      {"the spare suffices: an empty column keeps its heading",
       {{36, 60, 100}, {98, 100, 80}, {200, 50, 30, 10}},
       {{36, 100}, {138, 80}, {220, 30}}},
      {"short of the spare: an empty column goes to its least",
       {{36, 60, 120}, {98, 100, 80}, {200, 50, 30, 10}},
       {{36, 120}, {158, 80}, {240, 10}}},
      {"part of its heading's room",
       {{36, 60, 110}, {98, 100, 80}, {200, 50, 30, 10}},
       {{36, 110}, {148, 80}, {230, 20}}},
      {"an empty column's cut heading takes nothing while a cell is cut",
       {{36, 60, 100}, {98, 100, 80}, {200, 20, 30, 10}},
       {{36, 90}, {128, 80}, {210, 10}}},
      {"alone cut, an empty column's heading takes the spare",
       {{36, 60, 50}, {98, 20, 30, 10}},
       {{36, 50}, {88, 30}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = fitColumns(c.in);
    ASSERT_EQ(got.size(), c.out.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].left, c.out[i].first, 1e-9) << i;
      EXPECT_NEAR(got[i].width, c.out[i].second, 1e-9) << i;
    }
  }
}

// Every bundled template in every text size: a single-line text's cell is as tall as its line,
// so no heading, total or cell is clipped at its foot, and the cell stays in its band and above
// the text under it.
TEST(TextCellHeights, everyTemplatesTextsAreAsTallAsTheirLinesInEverySize) {
  QStringList files = Reporting::Templates::All();
  for (const int periods : {3, 6, 9, 12}) files << Reporting::Templates::Comparison(periods);
  const std::vector<std::pair<const char*, std::vector<std::pair<int, int>>>> sets = {
      {"as made", {}},
      {"A", {{10, 12}}},
      {"B", {{12, 14}, {11, 13}, {10, 12}}},
      {"C", {{10, 12}, {9, 11}}},
      {"D", {{12, 14}, {10, 12}}},
  };
  const auto form = [](int size) { return QStringLiteral("\"TextSize\":\"%1\"").arg(size); };
  for (const QString& file : files)
    for (const auto& [name, pairs] : sets) {
      SCOPED_TRACE(file.toStdString() + " size set " + name);
      TemplatePatch patch;
      for (const auto& [from, to] : pairs) patch.replaceEvery(form(from), form(to));
      const QString text = patch.apply(Reporting::TemplateText(file));
      const auto t = Template::fromJson(Json::parseTemplate(Reporting::CleanUpText(text)));
      ASSERT_TRUE(t);
      const ItemPositions fitted = fittedHeights(*t, {});
      for (size_t b = 0; b < t->bands.size(); ++b) {
        const BandDef& band = t->bands[b];
        for (size_t i = 0; i < band.items.size(); ++i) {
          const ItemDef& item = band.items[i];
          if (!item.visible || item.wrapLines || item.position.height() <= 2 ||
              (item.kind != ItemKind::Text && item.kind != ItemKind::Field))
            continue;
          const QRectF p = fitted.empty() ? item.position : fitted[b][i];
          EXPECT_GE(p.height(), LineStep(*item.style) - 0.01) << item.uid.toStdString();
          if (band.height > 0)
            EXPECT_LE(p.bottom(), std::max(band.height, item.position.bottom()) + 0.01)
                << item.uid.toStdString();
          for (size_t o = 0; o < band.items.size(); ++o) {
            const QRectF q = fitted.empty() ? band.items[o].position : fitted[b][o];
            if (o == i || !band.items[o].visible || q.height() <= 2) continue;
            const bool beside = q.right() <= p.left() + 0.5 || p.right() <= q.left() + 0.5;
            if (!beside && q.top() >= item.position.bottom() - 0.5)
              EXPECT_LE(p.bottom(), q.top() + 0.01)
                  << item.uid.toStdString() << " over " << band.items[o].uid.toStdString();
          }
        }
      }
    }
}

// The rule by hand: a cell grows to its line where its band has room, stops at the band's foot
// and at a text under it, and a cell tall enough stays as it is.
TEST(TextCellHeights, aCellGrowsToItsLineAsFarAsItsBandHasRoom) {
  const double line =
      LineStep(StyleSet(QJsonObject{{"TextSize", "13"}, {"TextBold", true}}, nullptr));
  ASSERT_GT(line, 14.0);  // Arial 13 bold in a 14-point cell: the foot cut at Large
  const struct {
    const char* name;
    double bandHeight, top, height, belowTop;  // belowTop < 0: nothing under it
    double expected;
  } cases[] = {
      {"room in the band", 56, 36, 14, -1, line},
      {"the band's foot", 50, 36, 14, -1, 14},
      {"part of the room", 51, 36, 14, -1, 15},
      {"a text under it", 56, 36, 14, 50.5, 14.5},
      {"tall enough", 56, 36, 20, -1, 20},
      {"a band as tall as its items", 0, 36, 14, -1, line},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QJsonArray items;
    const auto item = [](const char* uid, double top, double height) {
      return QJsonObject{{"uid", uid},
                         {"type", "text"},
                         {"data", "Category"},
                         {"position", QJsonArray{36.0, top, 300.0, height}},
                         {"Style", QJsonObject{{"TextSize", "13"}, {"TextBold", true}}}};
    };
    items.append(item("Heading", c.top, c.height));
    if (c.belowTop >= 0) items.append(item("Under", c.belowTop, 14));
    QJsonObject band{{"index", 0}, {"type", "PageHeader"}, {"Items", items}};
    if (c.bandHeight > 0) band.insert("height", c.bandHeight);
    const auto t = Template::fromJson(QJsonObject{{"Bands", QJsonArray{band}}});
    ASSERT_TRUE(t);
    const ItemPositions fitted = fittedHeights(*t, {});
    const double got = fitted.empty() ? t->bands[0].items[0].position.height() : fitted[0][0].height();
    EXPECT_NEAR(got, std::max(c.height, std::min(c.expected, line)), 0.01);
  }
}
