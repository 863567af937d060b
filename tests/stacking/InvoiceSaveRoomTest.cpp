// The invoices page of the demo under a real window manager, restored to 1558×785 on a
// 1600×900 screen in French at the Larger text, as a user saves a first invoice for a long
// customer through Add: the preview keeps the room it had for an invoice whether or not the new
// one is selected, its buttons whole and, clicked, its page readable; the list beside it cuts
// its customer only where the preview is at its least or at its readable page.
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include "ColumnsRoomFixture.h"
#include "ReportStaging.h"
#include "WindowStack.h"
#include "entities/invoices/InvoiceWindow.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/InvoicesPreviewRow.h"
#include "mainwindow/pages/ReportsRowRoom.h"
#include "platform/reportkit/Preview.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/MyBevelButton.h"

namespace {

class InvoiceSaveRoomTest : public ColumnsRoomTest {};

struct Split {
  int preview = 0, list = 0;
  bool operator==(const Split&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Split& s) {
  return out << "preview " << s.preview << ", list " << s.list;
}

TEST_F(InvoiceSaveRoomTest, aSavedInvoiceLeavesThePreviewItsRoomAndItsPageReadable) {
  ASSERT_TRUE(ReportStaging::Open());
  const QLocale before;
  const auto restore = qScopeGuard([&] {
    ReportStaging::Close();
    QLocale::setDefault(before);
    Preferences::TextSize = 0;
  });
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  Preferences::TextSize = 2;
  MainWindow* w = openDemo(false);
  // A 1558 wide window needs a screen as wide as its own: its entries give it one.
  ASSERT_GE(w->screen()->availableGeometry().width(), 1600) << "run on a screen 1600 wide";
  restoreAndSize(w, 1558, 785 + w->menuBar()->height());
  w->SwitchPage(PageNavigation::kInvoices, -1, -1, false);
  EXPECT_TRUE(WindowStack::resizeSettled(w));
  InvoicesPage& page = *w->invoicesPage();
  CustomListBox& list = *page.InvoiceList;
  ReportKit::PreviewCC& preview = *page.InvoicePreview;
  ASSERT_EQ(list.RowCount(), 0);
  const auto split = [&] {
    for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
    return Split{preview.width(), list.width()};
  };
  const Split empty = split();
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("invoices-empty-1558-fr-larger"));

  // Add, the editor filled as the trial did and saved.
  const QString customer =
      QStringLiteral("Association des Amis du Patrimoine Industriel de la Vallée");
  int editors = 0;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* e = qobject_cast<InvoiceWindow*>(shown);
      if (!e) return;
      ++editors;
      e->FromField->setText(QStringLiteral("Atelier Seize"));
      e->FromAddressField->setPlainText(QStringLiteral("12 rue des Lilas\n75011 Paris"));
      e->ToCombo->SetText(customer);
      e->ToAddressField->setPlainText(QStringLiteral("3 place de la Gare"));
      e->NumberCombo->SetText(QStringLiteral("2027-001"));
      CustomListBox* lines = e->InvoiceList;
      const QStringList rows[] = {{"Conseil", "Audit du site", "3", "125,50"},
                                  {"Formation", "Atelier d'une journée", "2", "480,00"},
                                  {"Frais", "Déplacement", "1", "64,75"}};
      for (int r = 0; r < 3; ++r) {
        if (r > 0) e->btnAddLine->click();
        for (int c = 0; c < 4; ++c) {
          lines->EditCell(r, c);
          lines->ActiveCell()->setText(rows[r][c]);
        }
        QTest::keyClick(lines->ActiveCell(), Qt::Key_Return);
      }
      e->RecordButtonsContainer1->RecordButton()->click();
    });
    page.NewInvoiceButton->Push();
  }
  ASSERT_EQ(editors, 1);
  ASSERT_EQ(list.RowCount(), 1);
  ASSERT_EQ(list.Cell(0, 1), customer);
  EXPECT_TRUE(WindowStack::resizeSettled(w));

  const int size = int(list.CustomTextSize);
  const auto expectRoom = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_GE(preview.width(), page.PreviewWidthNeeded());
    for (MyBevelButton* b : {page.btnPrintInvoice, page.btnExportInvoice, page.btnEmailInvoice})
      EXPECT_EQ(b->text(), ReportsRowRoom::WholeCaptionOf(*b)) << b->objectName().toStdString();
    // The customer cut only beside a preview no wider than its least or its readable page, and
    // the list no wider than its customer whole.
    const int customerRoom = list.header()->sectionSize(1);
    const int customerWhole = list.CellWidthNeeded(0, 1, size);
    if (customerRoom < customerWhole)
      EXPECT_LE(preview.width(), std::max(page.PreviewWidthNeeded(), page.PreviewReadableNeeded()))
          << "the customer's " << customerRoom << " of " << customerWhole;
    if (page.ListFirstLettersNeeded() + page.PreviewReadableNeeded() <=
        preview.width() + list.width())
      EXPECT_GE(preview.width(), page.PreviewReadableNeeded()) << "a list of " << list.width();
  };
  const Split saved = split();
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("invoices-saved-1558-fr-larger"));
  EXPECT_EQ(page.mPreviewInvoiceId, -1);
  expectRoom("saved");
  // The list took room for the customer, never the preview's beyond its readable page.
  EXPECT_LE(saved.preview, empty.preview);

  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualRect(list.model()->index(0, 1)).center());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const auto doc = preview.ctlViewer->Document();
        return !preview.isBusy() && doc && doc->PageCount() > 0;
      },
      20000));
  EXPECT_TRUE(WindowStack::resizeSettled(w));
  EXPECT_EQ(split(), saved) << "the split moved with the click";
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("invoices-selected-1558-fr-larger"));
  expectRoom("clicked");
  // Its 10-point text at 7.5 pixels at least.
  EXPECT_GE(preview.ctlViewer->Scale(), InvoicesPreviewRow::kReadablePageScale - 1e-9);
}

}  // namespace
