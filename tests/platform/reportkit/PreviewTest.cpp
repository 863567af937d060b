// The preview control as a user meets it: a report loaded and shown once, the busy state
// cleared, zoom rows, page navigation, search, a click on a row, and the designer's drag.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include "ReportKitFixture.h"
#include "Waits.h"
#include "platform/prompts/Prompts.h"
#include "platform/reportkit/Output.h"

using namespace ReportKit;
using namespace ReportKitTest;

namespace {

const std::vector<DetailRow> kRows = {{"Expense", "Food", "Bakery", -10.0},
                                      {"Expense", "Food", "Grocer", -20.5},
                                      {"Expense", "Rent", "Landlord", -1000.0},
                                      {"Income", "Salary", "Employer", 2500.25},
                                      {"Income", "Salary", "Bonus", 100.0}};

QString pdfText(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
  p.waitForFinished(-1);
  return QString::fromUtf8(p.readAllStandardOutput());
}

std::vector<DetailRow> manyRows(int n) {
  std::vector<DetailRow> rows;
  const char* cats[] = {"Books", "Food", "Fuel", "Rent", "Travel"};
  for (int i = 0; i < n; ++i)
    rows.push_back({i < n / 2 ? "Expense" : "Income", cats[(i / 7) % 5],
                    QStringLiteral("Payee %1").arg(i), (i % 3 ? -1.0 : 1.0) * (i * 13.37)});
  return rows;
}

class ReportKitPreview : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    preview = std::make_unique<PreviewCC>();
    preview->resize(900, 640);
    for (const char* row : {"Normal", "Large", "Larger", "Fit width", "Fit page"})
      preview->pmSize->addItem(row);
    preview->pmSize->setCurrentIndex(-1);
  }
  void TearDown() override {
    preview.reset();
    KitTest::TearDown();
  }
  void load(const QJsonObject& json) {
    QSignalSpy done(preview.get(), &PreviewCC::ReportDone);
    preview->LoadReportJSON(wrapper(), json);
    ASSERT_TRUE(done.count() == 1 || done.wait(5000));
  }
  // The viewport point of a page point on a page.
  QPoint at(int page, QPointF p) {
    const QRect r = preview->ctlViewer->pageRect(page);
    const double s = preview->ctlViewer->Scale();
    return QPoint(r.left() + int(p.x() * s), r.top() + int(p.y() * s));
  }
  std::unique_ptr<PreviewCC> preview;
};

TEST_F(ReportKitPreview, loadBuildsFromItsOwnTimerRaisesReportDoneOnceAndClearsTheBusyState) {
  stage(kRows);
  preview->show();
  preview->ProgressWheel1->show();  // as a launching host does
  EXPECT_FALSE(preview->pmSize->isVisible());
  EXPECT_FALSE(preview->SearchField->isVisible());
  QSignalSpy done(preview.get(), &PreviewCC::ReportDone);
  preview->LoadReportJSON(wrapper(), groupedTemplate(200));
  EXPECT_TRUE(preview->isBusy());
  EXPECT_EQ(done.count(), 0);  // not before the call returns
  // The rows were read at the call: restaging now does not change the report.
  staging->SQLExecute("DELETE FROM CashFlowDetail");
  ASSERT_TRUE(done.wait(5000));
  QTest::qWait(50);
  EXPECT_EQ(done.count(), 1);
  EXPECT_FALSE(preview->isBusy());
  EXPECT_FALSE(preview->ProgressWheel1->isVisible());
  EXPECT_FALSE(preview->cvsMessage->isVisible());
  EXPECT_TRUE(preview->ctlViewer->isVisible());
  EXPECT_TRUE(preview->pmSize->isVisible());
  EXPECT_TRUE(preview->SearchField->isVisible());
  EXPECT_EQ(preview->ctlViewer->Document()->PageCount(), 2);
  EXPECT_EQ(preview->PageNumField->text(), "1");
  EXPECT_EQ(preview->stPage->text(), "of 2");
  // The toolbar leaves the hosts' button area free.
  for (QWidget* w :
       {static_cast<QWidget*>(preview->PreviousPageButton), static_cast<QWidget*>(preview->pmSize)})
    EXPECT_GE(w->mapTo(preview.get(), QPoint(0, 0)).x(), 530);

  // A second load replaces the report; the search field follows the host's rule.
  Hooks h;
  h.showSearchField = [] { return false; };
  setHooks(h);
  stage(kRows);
  preview->LoadReportJSON(wrapper(), groupedTemplate(1000));
  preview->LoadReportJSON(wrapper(), groupedTemplate(200));  // a pending build is replaced
  ASSERT_WAIT_EQ(done.count(), 2, 20000);
  EXPECT_EQ(preview->ctlViewer->Document()->PageCount(), 2);
  EXPECT_FALSE(preview->SearchField->isVisible());
}

// A narrowing preview's toolbar gives up its spare room (the search field's extra width and
// hint, the gaps, the spacing) before the word "Page", and that before the page count, so a
// pane of a 1024x700 window still reads "Page 1 of 2".
TEST_F(ReportKitPreview, theToolbarKeepsPageAndItsCountUntilItsSpareRoomIsGiven) {
  stage(kRows);
  preview->show();
  QSignalSpy done(preview.get(), &PreviewCC::ReportDone);
  preview->LoadReportJSON(wrapper(), groupedTemplate(200));
  ASSERT_TRUE(done.wait(5000));
  bool pageWent = false;
  for (int width = 900; width >= 200; width -= 5) {
    SCOPED_TRACE(width);
    preview->resize(width, 640);
    QCoreApplication::processEvents();
    if (!preview->PageLabel->isVisible()) {
      pageWent = true;
      EXPECT_TRUE(preview->SearchField->placeholderText().isEmpty())
          << "the word went before the search field's hint";
      EXPECT_EQ(preview->PageLabel->parentWidget()->layout()->spacing(), 1)
          << "the word went before the spacing";
    }
    if (!preview->stPage->isVisible()) {
      EXPECT_FALSE(preview->PageLabel->isVisible());
    }
  }
  EXPECT_TRUE(pageWent) << "the sweep never reached a toolbar too narrow for the word";
}

// The wait wheel stands centred just above the busy message's text, never over it, at any size.
TEST_F(ReportKitPreview, theWaitWheelStandsJustAboveTheBusyMessage) {
  preview->show();
  preview->Label2->setText(QStringLiteral("Please wait, this may take a moment"));
  preview->cvsMessage->show();
  preview->ProgressWheel1->show();
  for (const QSize size : {QSize(900, 640), QSize(320, 240), QSize(1400, 1000)}) {
    preview->resize(size);
    preview->PlaceBusyIndicator();
    preview->cvsMessage->layout()->activate();
    const QLabel& label = *preview->Label2;
    const QRect text = label.fontMetrics()
                           .boundingRect(label.contentsRect(),
                                         int(Qt::AlignCenter | Qt::TextWordWrap), label.text())
                           .translated(label.mapTo(preview.get(), QPoint(0, 0)));
    const QRect wheel = preview->ProgressWheel1->geometry();
    EXPECT_FALSE(wheel.intersects(text)) << size.width();
    EXPECT_NEAR(text.top() - wheel.bottom() - 1, PreviewCC::kBusyWheelGap, 2) << size.width();
    EXPECT_NEAR(wheel.center().x(), text.center().x(), 2) << size.width();
    EXPECT_NEAR(wheel.center().x(), size.width() / 2, 2) << size.width();
  }
  const QString folder = qEnvironmentVariable("CW_SCREENSHOTS");
  if (!folder.isEmpty())
    for (const bool dark : {false, true}) {
      preview->setBackgroundColor(dark ? Qt::black : Qt::white);
      preview->ctlViewer->hide();
      preview->grab().save(
          QStringLiteral("%1/preview-busy-%2.png").arg(folder, dark ? "dark" : "light"));
    }
}

// On a dark toolbar the page number field keeps a visible frame without focus.
TEST_F(ReportKitPreview, thePageFieldHasAVisibleFrameLightAndDark) {
  for (const QColor background : {QColor(0x1E, 0x1E, 0x1E), QColor(0xF0, 0xF0, 0xF0)}) {
    preview->setBackgroundColor(background);
    QLineEdit& field = *preview->PageNumField;
    field.show();
    field.clearFocus();
    const QImage picture = field.grab().toImage();
    // The top edge's middle pixel is the frame's.
    const QColor frame = picture.pixelColor(picture.width() / 2, 0);
    EXPECT_GE(std::abs(frame.lightness() - background.lightness()), 40)
        << background.name().toStdString() << " frame " << frame.name().toStdString();
  }
  // The window's dark colours give the field the preview's own background afterwards.
  QLineEdit& field = *preview->PageNumField;
  QPalette p = field.palette();
  p.setColor(QPalette::Window, Qt::black);
  p.setColor(QPalette::Base, Qt::black);
  field.setPalette(p);
  const QImage picture = field.grab().toImage();
  EXPECT_GE(picture.pixelColor(picture.width() / 2, 0).lightness(), 40);
}

TEST_F(ReportKitPreview, aLoadFromAWorkerThreadIsHandedToTheMainThread) {
  stage(kRows);
  QSignalSpy done(preview.get(), &PreviewCC::ReportDone);
  auto w = wrapper();
  const QJsonObject json = groupedTemplate(200);
  PreviewCC* target = preview.get();
  std::unique_ptr<QThread> worker(QThread::create([=] { target->LoadReportJSON(w, json); }));
  worker->start();
  ASSERT_TRUE(worker->wait(5000));
  ASSERT_TRUE(done.wait(5000));
  EXPECT_EQ(preview->ctlViewer->Document()->PageCount(), 2);
  EXPECT_FALSE(preview->isBusy());
}

TEST_F(ReportKitPreview, zoomRowsScaleAndFitAndPagesNavigate) {
  stage(manyRows(60));
  preview->show();
  load(groupedTemplate(300));
  const int pages = preview->ctlViewer->Document()->PageCount();
  ASSERT_GT(pages, 3);
  QSignalSpy zoom(preview.get(), &PreviewCC::ZoomChanged);
  preview->pmSize->setCurrentIndex(1);
  EXPECT_DOUBLE_EQ(preview->ctlViewer->Scale(), 1.5);
  ASSERT_EQ(zoom.count(), 1);
  EXPECT_EQ(zoom[0][0].toInt(), 1);
  preview->pmSize->setCurrentIndex(3);
  const int vw = preview->ctlViewer->viewport()->width();
  EXPECT_NEAR(preview->ctlViewer->Scale(), (vw - 24) / 400.0, 1e-9);
  preview->pmSize->setCurrentIndex(4);
  const int vh = preview->ctlViewer->viewport()->height();
  EXPECT_NEAR(preview->ctlViewer->Scale(), std::min((vw - 24) / 400.0, (vh - 24) / 300.0), 1e-9);
  preview->pmSize->setCurrentIndex(0);
  EXPECT_DOUBLE_EQ(preview->ctlViewer->Scale(), 1.25);
  // Rows keep the host's tags; a tag of the standard rows decides, and rows of our own kind too.
  preview->pmSize->insertItem(0, "Fit page (tag 4)", 4);
  preview->addZoomRow("Half", 99, PreviewCC::ZoomKind::Scale, 0.5);
  preview->pmSize->setCurrentIndex(0);
  EXPECT_EQ(preview->ctlViewer->scaleMode(), Viewer::ScaleMode::FitPage);
  preview->pmSize->setCurrentIndex(preview->pmSize->count() - 1);
  EXPECT_DOUBLE_EQ(preview->ctlViewer->Scale(), 0.5);
  EXPECT_EQ(preview->pmSize->currentData().toInt(), 99);
  preview->pmSize->setCurrentIndex(1);

  QTest::mouseClick(preview->NextPageButton, Qt::LeftButton);
  EXPECT_EQ(preview->ctlViewer->currentPage(), 1);
  EXPECT_EQ(preview->PageNumField->text(), "2");
  preview->PageNumField->setFocus();
  preview->PageNumField->selectAll();
  QTest::keyClicks(preview->PageNumField, QString::number(pages));
  QTest::keyClick(preview->PageNumField, Qt::Key_Return);
  EXPECT_EQ(preview->ctlViewer->currentPage(), pages - 1);
  preview->ctlViewer->setFocus();
  QTest::keyClick(preview->ctlViewer, Qt::Key_Home);
  EXPECT_EQ(preview->ctlViewer->currentPage(), 0);
  QTest::keyClick(preview->ctlViewer, Qt::Key_End);
  EXPECT_EQ(preview->ctlViewer->currentPage(), pages - 1);
  preview->vScroll->setValue(0);
  EXPECT_EQ(preview->ctlViewer->currentPage(), 0);
}

TEST_F(ReportKitPreview, aClickOnARowGivesTheItemAndItsRowWithHiddenFields) {
  stage(kRows);
  preview->show();
  load(groupedTemplate(1000));
  preview->pmSize->setCurrentIndex(1);
  QSignalSpy selected(preview.get(), &PreviewCC::ObjectSelected);
  // The first detail row's payee item sits at (40, 70) on page 1 (see the layout golden).
  QTest::mouseClick(preview->ctlViewer->viewport(), Qt::LeftButton, {}, at(0, {45, 75}));
  ASSERT_EQ(selected.count(), 1);
  auto* item = selected[0][0].value<Item*>();
  auto* group = selected[0][1].value<GroupItem*>();
  ASSERT_TRUE(item && group);
  EXPECT_EQ(item->uid, "Payee");
  EXPECT_EQ(group->bandType, BandType::Detail);
  EXPECT_EQ(group->textItem("CashFlowDetail.Payee")->Text, "Bakery");
  EXPECT_EQ(group->textItem("CashFlowDetail.Amount")->Text, "-10.00");
  EXPECT_EQ(group->textItem("CashFlowDetail.Category")->Text, "Food");  // the hidden item
  EXPECT_TRUE(preview->ctlViewer->hasFocus());
  // A click between items of no row raises nothing.
  QTest::mouseClick(preview->ctlViewer->viewport(), Qt::LeftButton, {}, at(0, {5, 5}));
  EXPECT_EQ(selected.count(), 1);
}

TEST_F(ReportKitPreview, onlyThePagesInViewHoldTheirItems) {
  stage(manyRows(3000));
  preview->show();
  load(groupedTemplate(300));
  auto doc = preview->ctlViewer->Document();
  ASSERT_GT(doc->PageCount(), 100);
  auto built = [&] {
    int n = 0;
    for (int i = 0; i < doc->PageCount(); ++i) n += doc->Page(i)->isBuilt();
    return n;
  };
  preview->repaint();
  EXPECT_LE(built(), 3);
  for (int page = 0; page < 40; page += 3) {
    preview->ctlViewer->goToPage(page);
    preview->ctlViewer->viewport()->repaint();
  }
  preview->ctlViewer->goToPage(doc->PageCount() - 2);
  preview->ctlViewer->viewport()->repaint();
  EXPECT_LE(built(), 3);
  EXPECT_TRUE(doc->Page(doc->PageCount() - 2)->isBuilt());
  EXPECT_FALSE(doc->Page(0)->isBuilt());
}

// A long report is shown at its first page while the rest is still being laid out; what the
// user then sees, prints and saves is what laying out every page at once gives.
TEST_F(ReportKitPreview, aLongReportShowsItsFirstPageFirstAndEndsAsLaidOutAtOnce) {
  stage(manyRows(3000));
  preview->show();
  const QJsonObject json = groupedTemplate(300);
  ReportPF whole(wrapper(), json);
  const QVector<PagePtr> all = whole.CreateReport(wrapper());
  ASSERT_GT(all.size(), 100);
  const QString allPdf = tempPath("whole.pdf");
  ASSERT_TRUE(WritePdf(*whole.CreateDocument(), allPdf));
  const QString allText = pdfText(allPdf);
  ASSERT_TRUE(allText.contains(QStringLiteral("Page 1 of %1").arg(all.size())));

  // At ReportDone the first page is shown and the layout goes on; printing and PDF asked for
  // there get every page.
  const QString shots = qEnvironmentVariable("CW_SCREENSHOTS");
  enum class Then { Pdf, Print, Wait };
  for (const Then then : {Then::Pdf, Then::Print, Then::Wait}) {
    SCOPED_TRACE(int(then));
    struct {
      int laidOut = -1;
      bool layingOut = false, busy = true, firstPageDrawn = false;
      QString pageText, footer, count;
    } seen;
    const QString out = tempPath(QStringLiteral("out%1.pdf").arg(int(then)));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out);
    prompts->answerPrint(Platform::PrintAnswer{1, 100000, 1});
    QSignalSpy finished(preview.get(), &PreviewCC::LayoutFinished);
    const auto c = QObject::connect(preview.get(), &PreviewCC::ReportDone, [&] {
      const DocumentPtr doc = preview->ctlViewer->Document();
      seen.laidOut = doc->laidOutCount();
      seen.layingOut = preview->isLayingOut();
      seen.busy = preview->isBusy();
      seen.count = preview->stPage->text();
      preview->ctlViewer->viewport()->repaint();
      seen.firstPageDrawn = doc->laidOutPage(0)->isBuilt();
      seen.footer = doc->laidOutPage(0)->groups().back()->textItem("")->Text;
      if (then == Then::Wait && !shots.isEmpty())
        preview->grab().save(shots + QStringLiteral("/preview-first-page-shown.png"));
      if (then == Then::Pdf) {
        EXPECT_TRUE(preview->SaveAsPDF(out));
      } else if (then == Then::Print) {
        EXPECT_EQ(PrintPages(doc.get(), printer, false), PrintResult::Printed);
      }
    });
    load(json);
    QObject::disconnect(c);
    EXPECT_GE(seen.laidOut, 1);
    EXPECT_LT(seen.laidOut, all.size());
    EXPECT_TRUE(seen.firstPageDrawn);
    EXPECT_FALSE(seen.busy);
    if (then == Then::Pdf) {
      EXPECT_TRUE(seen.layingOut);
      // Until the count is known the page says so rather than a wrong figure.
      EXPECT_EQ(seen.footer, QStringLiteral("1/\u2026"));
      EXPECT_EQ(seen.count, QStringLiteral("of %1\u2026").arg(seen.laidOut));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 120000));
    EXPECT_FALSE(preview->isLayingOut());
    const DocumentPtr doc = preview->ctlViewer->Document();
    ASSERT_EQ(doc->laidOutCount(), all.size());
    EXPECT_EQ(preview->stPage->text(), QStringLiteral("of %1").arg(all.size()));
    // The first page, drawn before the end, now shows the final count like the rest.
    QVector<PagePtr> shown;
    for (int i = 0; i < doc->laidOutCount(); ++i) shown.push_back(doc->laidOutPage(i));
    EXPECT_EQ(dumpPages(shown), dumpPages(all));
    if (then == Then::Wait) {
      if (!shots.isEmpty())
        preview->grab().save(shots + QStringLiteral("/preview-every-page-laid-out.png"));
      // The last page is reachable and drawn where the all-at-once layout put it.
      QTest::keyClick(preview->ctlViewer, Qt::Key_End);
      EXPECT_EQ(preview->ctlViewer->currentPage(), all.size() - 1);
      EXPECT_TRUE(preview->SaveAsPDF(out));
    }
    EXPECT_EQ(pdfText(out), allText);
  }
}

// A report loaded while the one before is still being laid out replaces it: the old layout
// stops where it was (a print of it still gets every page), the new one ends once.
TEST_F(ReportKitPreview, aNewReportStopsTheLayoutOfTheOneBefore) {
  stage(manyRows(3000));
  preview->show();
  QSignalSpy finished(preview.get(), &PreviewCC::LayoutFinished);
  load(groupedTemplate(300));
  const DocumentPtr old = preview->ctlViewer->Document();
  const int oldLaidOut = old->laidOutCount();
  ASSERT_FALSE(old->isComplete());
  load(groupedTemplate(300, QStringLiteral("Second")));
  const DocumentPtr second = preview->ctlViewer->Document();
  ASSERT_NE(second, old);
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() >= 1; }, 120000));
  QCoreApplication::processEvents();
  EXPECT_EQ(finished.count(), 1);
  EXPECT_TRUE(second->isComplete());
  EXPECT_EQ(old->laidOutCount(), oldLaidOut);
  EXPECT_EQ(old->PageCount(), second->PageCount());
  EXPECT_EQ(preview->ctlViewer->Document(), second);
  EXPECT_EQ(preview->stPage->text(), QStringLiteral("of %1").arg(second->PageCount()));
}

// A report loaded over a long one keeps the scroll bar while its layout goes on: its first page
// does not shift aside and back (laid out and drawn again each time) as the later pages come. A
// report that fits ends without the bar.
TEST_F(ReportKitPreview, theScrollBarShownStaysWhileTheNextReportIsLaidOut) {
  stage(manyRows(3000));
  preview->show();
  QSignalSpy finished(preview.get(), &PreviewCC::LayoutFinished);
  const auto laidOut = [&](int count) {
    const bool ended = QTest::qWaitFor([&] { return finished.count() == count; }, 120000);
    QCoreApplication::processEvents();
    return ended;
  };
  load(groupedTemplate(300));
  ASSERT_TRUE(laidOut(1));
  QWidget* viewport = preview->ctlViewer->viewport();
  const QScrollBar* bar = preview->ctlViewer->verticalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  const int width = viewport->width();
  struct ResizeCount : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Resize) ++count;
      return false;
    }
  } resizes;
  viewport->installEventFilter(&resizes);
  load(groupedTemplate(300, QStringLiteral("Second")));
  ASSERT_FALSE(preview->ctlViewer->Document()->isComplete());
  ASSERT_TRUE(laidOut(2));
  EXPECT_EQ(resizes.count, 0);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(viewport->width(), width);

  staging->SQLExecute(QStringLiteral("DELETE FROM CashFlowDetail WHERE rowid > 5"));
  load(groupedTemplate(400));
  ASSERT_TRUE(laidOut(3));
  EXPECT_EQ(preview->ctlViewer->Document()->PageCount(), 1);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_GT(viewport->width(), width);
  viewport->removeEventFilter(&resizes);
}

TEST_F(ReportKitPreview, searchFindsTheNextItemTextIgnoringCaseAndWraps) {
  stage(manyRows(60));
  preview->show();
  load(groupedTemplate(300));
  QTest::keyClicks(preview->SearchField, "payee 5");
  QTest::keyClick(preview->SearchField, Qt::Key_Return);
  auto* first = dynamic_cast<const TextItem*>(preview->ctlViewer->outlinedItem());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Text, "Payee 5");
  QTest::keyClick(preview->SearchField, Qt::Key_Return);
  auto* second = dynamic_cast<const TextItem*>(preview->ctlViewer->outlinedItem());
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Text, "Payee 50");
  EXPECT_GT(preview->ctlViewer->currentPage(), 0);
  for (int i = 0; i < 10; ++i) QTest::keyClick(preview->SearchField, Qt::Key_Return);
  EXPECT_TRUE(preview->ctlViewer->outlinedItem());  // wrapped round, still finding
  preview->SearchField->setText("no such text");
  EXPECT_FALSE(preview->findNext());
  EXPECT_FALSE(preview->ctlViewer->outlinedItem());
}

TEST_F(ReportKitPreview, aTemplateThatReadsNoTableShowsWithAnUnconnectedWrapper) {
  QImage chart(60, 30, QImage::Format_RGB32);
  chart.fill(Qt::blue);
  registerImage("Expenses Chart", chart);
  const QJsonObject json = parse(R"({"Bands":[{"index":0,"height":200.0,"Items":[
      {"uid":"Heading","type":"text","data":"Expenses Chart","position":[36.0,0.0,300.0,20.0]},
      {"uid":"Picture","type":"image","picture":"Expenses Chart","scale":"fit","position":[36.0,30.0,300.0,150.0]},
      {"uid":"Missing","type":"image","picture":"Calendar","position":[36.0,30.0,10.0,10.0]}]}]})");
  QSignalSpy done(preview.get(), &PreviewCC::ReportDone);
  preview->LoadReportJSON(std::make_shared<DBWrapper>(), json);
  ASSERT_TRUE(done.wait(5000));
  auto doc = preview->ctlViewer->Document();
  ASSERT_EQ(doc->PageCount(), 1);
  const auto& items = doc->Page(0)->groups()[0]->Items;
  EXPECT_EQ(static_cast<ImageItem*>(items[1].get())->picture.size(), QSize(60, 30));
  EXPECT_TRUE(
      static_cast<ImageItem*>(items[2].get())->picture.isNull());  // drawn as an empty picture
  const QImage shot = preview->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  if (!qEnvironmentVariableIsEmpty("CW_SCREENSHOTS"))
    shot.save(qEnvironmentVariable("CW_SCREENSHOTS") + "/chart.png");
}

TEST_F(ReportKitPreview, saveAsPdfWritesTheShownDocument) {
  EXPECT_FALSE(preview->SaveAsPDF(tempPath("none.pdf")));
  stage(kRows);
  load(groupedTemplate(200));
  ASSERT_TRUE(preview->SaveAsPDF(tempPath("shown.pdf")));
  EXPECT_GT(QFileInfo(tempPath("shown.pdf")).size(), 1000);
}

// Pictures of the preview for a person to look at: CW_SCREENSHOTS=folder.
TEST_F(ReportKitPreview, screenshotsAtEveryZoomLightAndDark) {
  const QString folder = qEnvironmentVariable("CW_SCREENSHOTS");
  stage(manyRows(120));
  preview->DoubleRows = true;
  preview->show();
  load(groupedTemplate(420, "Income vs. Expense \"Detail\""));
  for (bool dark : {false, true}) {
    preview->setBackgroundColor(dark ? Qt::black : Qt::white);
    QPalette pal = preview->palette();
    pal.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
    preview->PageLabel->setPalette(pal);
    preview->stPage->setPalette(pal);
    for (int row = 0; row < preview->pmSize->count(); ++row) {
      preview->pmSize->setCurrentIndex(row);
      preview->ctlViewer->goToPage(1);
      const QImage shot = preview->grab().toImage();
      EXPECT_FALSE(shot.isNull());
      if (!folder.isEmpty())
        shot.save(QStringLiteral("%1/preview-%2-%3.png")
                      .arg(folder)
                      .arg(row)
                      .arg(dark ? "dark" : "light"));
    }
  }
}

// ---- Designer ---------------------------------------------------------------------------------

const char* kCheckTemplate =
    R"({"Report":{"Page":{"Width":612.0,"Height":792.0,"Margins":[0.0,0.0,0.0,0.0]}},
 "Bands":[{"index":0,"height":0.0,"Items":[]},
  {"index":1,"height":792.0,"Items":[
   {"uid":"Checks.Payee1","type":"field","FieldName":"Checks.Payee","position":[80.0,60.0,300.0,14.0]},
   {"uid":"Checks.Amount1","type":"field","FieldName":"Checks.Amount","position":[480.0,60.0,90.0,14.0]},
   {"uid":"Checks.Memo1","type":"field","FieldName":"Checks.Memo","position":[80.0,150.0,200.0,14.0]}]}]})";

class ReportKitDesigner : public KitTest {};

TEST_F(ReportKitDesigner, dragMovesTheSelectionInWholePointsAndSerializesPositions) {
  stage(kRows);
  DesignerCC designer;
  designer.resize(700, 900);
  QSignalSpy status(&designer, &DesignerCC::LoadStatusUpdate);
  QSignalSpy coords(&designer, &DesignerCC::MouseCoordinates);
  designer.ConnectSQLite(staging.get());
  designer.oDBWrapper->LoadSchema(&designer, false);
  ASSERT_EQ(designer.schema().size(), 1u);
  designer.LoadReport(QString::fromLatin1(kCheckTemplate));
  ASSERT_GE(status.count(), 2);
  EXPECT_FALSE(status.first()[0].toString().isEmpty());
  EXPECT_TRUE(status.last()[0].toString().isEmpty());
  designer.show();

  DesignCanvas* canvas = designer.Scroller->Designer;
  auto bands = canvas->Bands();
  ASSERT_EQ(bands.size(), 2u);
  ASSERT_EQ(bands[1]->index, "1");
  auto items = bands[1]->Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->uid, "Checks.Payee1");

  // Drag the payee by (15.4, 7.6) points: it lands on whole points.
  QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 65));
  QTest::mouseMove(canvas, QPoint(108, 69));
  QTest::mouseMove(canvas, QPoint(115, 73));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(115, 73));
  EXPECT_TRUE(items[0]->Selected);
  EXPECT_EQ(items[0]->Left, 95.0);
  EXPECT_EQ(items[0]->Top, 68.0);
  EXPECT_GE(coords.count(), 2);
  EXPECT_EQ(coords.last()[0].toLongLong(), 115);
  EXPECT_EQ(coords.last()[1].toLongLong(), 73);

  // Ctrl-click adds the amount; arrow keys nudge both by one point.
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::ControlModifier, QPoint(500, 65));
  EXPECT_TRUE(items[1]->Selected);
  QTest::keyClick(canvas, Qt::Key_Right);
  QTest::keyClick(canvas, Qt::Key_Up);
  const QJsonArray out = bands[1]->SerializeJSON().value("Items").toArray();
  ASSERT_EQ(out.size(), 3);
  auto position = [&](int i) {
    std::vector<double> p;
    for (const auto& v : out[i].toObject().value("position").toArray()) p.push_back(v.toDouble());
    return p;
  };
  EXPECT_EQ(position(0), (std::vector<double>{96, 67, 300, 14}));
  EXPECT_EQ(position(1), (std::vector<double>{481, 59, 90, 14}));
  EXPECT_EQ(position(2), (std::vector<double>{80, 150, 200, 14}));
  // Left and top are written as integers.
  EXPECT_EQ(out[0].toObject().value("position").toArray()[0].toVariant().typeId(),
            QMetaType::LongLong);
  EXPECT_EQ(out[0].toObject().value("uid").toString(), "Checks.Payee1");
  if (!qEnvironmentVariableIsEmpty("CW_SCREENSHOTS"))
    designer.grab().save(qEnvironmentVariable("CW_SCREENSHOTS") + "/designer.png");
  // Escape clears; a click on empty paper selects nothing.
  QTest::keyClick(canvas, Qt::Key_Escape);
  EXPECT_FALSE(items[0]->Selected || items[1]->Selected);

  // A layout file keeps the moved positions.
  ASSERT_TRUE(designer.SaveLayout(tempPath("check.layout")));
  DesignerCC again;
  ASSERT_TRUE(again.OpenLayout(tempPath("check.layout")));
  EXPECT_EQ(again.Scroller->Designer->Bands()[1]->Items()[0]->Left, 96.0);
  QString error;
  EXPECT_FALSE(again.OpenLayout(tempPath("missing.layout"), &error));
  EXPECT_FALSE(error.isEmpty());
  // A pipe chosen as the layout is refused at once, named, rather than waited on.
  const QString pipe = tempPath("pipe.layout");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  EXPECT_FALSE(again.OpenLayout(pipe, &error));
  EXPECT_TRUE(error.contains("a named pipe")) << error.toStdString();
}

TEST_F(ReportKitDesigner, notificationsReachRegisteredObserversUntilTheyUnregister) {
  int runs = 0;
  auto window = std::make_unique<QObject>();
  Notifications::registerObserver("ReportRun", window.get(), [&] { ++runs; });
  Notifications::post("ReportRun");
  Notifications::post("UpdateToolbar");
  EXPECT_EQ(runs, 1);
  Notifications::unregisterObserver("ReportRun", window.get());
  Notifications::post("ReportRun");
  EXPECT_EQ(runs, 1);
  Notifications::registerObserver("ReportRun", window.get(), [&] { ++runs; });
  window.reset();  // a closed window is never called
  Notifications::post("ReportRun");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Notifications::observerCount("ReportRun"), 0);
}

}  // namespace
