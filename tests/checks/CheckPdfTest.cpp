// Three checks printed to PDF on each preset: the positions of their texts read back from the
// file (pdftotext -bbox) are the layout's points, one check pitch apart.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include "ChecksTestSupport.h"
#include "checks/CheckPrinting.h"
#include "data/preferences/Preferences.h"

namespace {

// Prints three queued checks through the full print run into a PDF file and reads the words back
// with pdftotext to compare their places with the layout. The fixture swaps the canvas maker for
// one that writes the file and puts the old one back at the end. wordsOf turns the tool's output
// into words with page and box, and the expect helpers look for a text's first word at its point.
// The pdftotext program has to be installed for these tests to pass.
struct Word {
  QString text;
  double xMin, yMin, yMax;
  int page;
};

QList<Word> wordsOf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  // A tool that is missing, fails or runs past two minutes gives an empty list, which the tests
  // reject before comparing.
  if (!p.waitForFinished(120000) || p.exitCode() != 0) return {};
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  QList<Word> words;
  // The first page tag raises this to 0, so the first page is page 0 in the comparison.
  int page = -1;
  static const QRegularExpression token(
      QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" "
                     "yMax=\"([\\d.]+)\">([^<]*)</word>"));
  for (auto it = token.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0).startsWith(QLatin1String("<page"))) {
      ++page;
      continue;
    }
    words.append({m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(),
                  m.captured(3).toDouble(), page});
  }
  return words;
}

class CheckPdfTest : public ChecksTest::CheckTest {
 protected:
  void SetUp() override {
    CheckTest::SetUp();
    openFile();
    // A fatal failure inside openFile leaves only that function, so without this return the
    // inserts would go on after it.
    if (HasFatalFailure()) return;
    ChecksTest::AddCheck(*db, 1, QDate(2026, 1, 3), 1, 1245.23, QStringLiteral("Print check"), 501,
                         QStringLiteral("Shelves"));
    ChecksTest::AddCheck(*db, 2, QDate(2026, 1, 4), 2, 80, QStringLiteral("Print check"), 501,
                         QStringLiteral("Cleaning"));
    ChecksTest::AddCheck(*db, 3, QDate(2026, 1, 5), 1, 7, QStringLiteral("Print check"), 501,
                         QStringLiteral("Hinges"));
  }
  void TearDown() override {
    // Empty when the test stopped before printing; otherwise the old maker goes back so that later
    // tests do not write to this PDF.
    if (previous) Checks::SetCanvasMaker(previous);
    CheckTest::TearDown();
  }
  QList<Word> printToPdf(const Checks::CheckLayout& layout, const QString& name) {
    const QString path = tempPath(name);
    // Call this helper once per test: a second call would save the first call's PDF maker as the
    // one to restore.
    previous = Checks::SetCanvasMaker([path](QPrinter& printer) {
      return std::make_unique<Platform::Print::PdfCanvas>(path, printer.pageLayout());
    });
    prompts->answerPrint(Platform::PrintAnswer{});
    Checks::PrintRequest request;
    request.TransactionIds = {1, 2, 3};
    request.FirstNumber = 101;
    request.ChecksOnFirstPage = 3;
    request.Layout = layout;
    request.FontName = QStringLiteral("Liberation Sans");
    request.FontSize = 10;
    EXPECT_EQ(Checks::Print(request, db.get()), Checks::RunResult::Printed);
    EXPECT_TRUE(QFile::exists(path));
    return wordsOf(path);
  }
  // The first word of each text, at its left point and with its baseline inside the box.
  static void expectAt(const QList<Word>& words, const QString& first, double left,
                       double baseline) {
    // The same word can occur on two checks, so height picks the right one: with preset A,
    // Hardware at 95 and at 529 are told apart by the 4 point limit. The first match decides the
    // result.
    for (const Word& w : words)
      if (w.text == first && std::abs(w.yMax - baseline) < 4 && w.page == 0) {
        EXPECT_NEAR(w.xMin, left, 1.0) << first.toStdString();
        EXPECT_LT(w.yMin, baseline) << first.toStdString();
        return;
      }
    ADD_FAILURE() << first.toStdString() << " not found with its baseline at " << baseline;
  }
  static void expectThreeChecks(const QList<Word>& words, const Checks::CheckLayout& l) {
    // Only first words are compared because the tool splits texts at spaces. The third check sits
    // two pitches down: with preset A its payee is at 95 + 2 * 217 = 529.
    const double pitch = double(l.Pitch());
    const char* payees[] = {"Hardware", "Dentist", "Hardware"};
    const char* memos[] = {"Shelves", "Cleaning", "Hinges"};
    const char* amounts[] = {"**1,245.23", "**80.00", "**7.00"};
    const char* words0[] = {"One", "Eighty", "Seven"};
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      const double down = k * pitch;
      expectAt(words, QString::fromLatin1(payees[k]), l.PayeeLeft, l.PayeeTop + down);
      expectAt(words, QString::fromLatin1(memos[k]), l.MemoLeft, l.MemoTop + down);
      expectAt(words, QString::fromLatin1(amounts[k]), l.AmountLeft, l.AmountTop + down);
      expectAt(words, QString::fromLatin1(words0[k]), l.AmountTextLeft, l.AmountTextTop + down);
      expectAt(words, QStringLiteral("1/%1/2026").arg(3 + k), l.DateLeft, l.DateTop + down);
    }
  }

  Checks::CanvasMaker previous;
};

TEST_F(CheckPdfTest, ThreeChecksLandAtTheFactoryPointsOfPresetA) {
  const Checks::CheckLayout a;  // the factory values preset A starts with
  const QList<Word> words = printToPdf(a, QStringLiteral("PresetA.pdf"));
  ASSERT_FALSE(words.isEmpty());
  expectThreeChecks(words, a);
}

TEST_F(CheckPdfTest, ThreeChecksLandAtTheCalibratedPointsOfPresetB) {
  Checks::CheckLayout b;
  b.DateLeft = 420, b.DateTop = 50, b.PayeeLeft = 90, b.PayeeTop = 80, b.AmountLeft = 470,
  b.AmountTop = 84, b.AmountTextLeft = 40, b.AmountTextTop = 110, b.MemoLeft = 60, b.MemoTop = 160,
  b.BottomMargin = 28.35;  // pitch 160 + 28 = 188
  b.StorePreset(1);
  // Printing uses the stored preset and the comparison uses b, so a value lost in storing would
  // show as a shifted word.
  const QList<Word> words =
      printToPdf(Checks::CheckLayout::Preset(1), QStringLiteral("PresetB.pdf"));
  // Restored before the ASSERT, which would leave the test at once and skip these lines.
  Preferences::SetFactoryCheckLayout();
  Preferences::StandardCheckBottomMargin2 = 45.36;
  ASSERT_FALSE(words.isEmpty());
  expectThreeChecks(words, b);
}

}  // namespace
