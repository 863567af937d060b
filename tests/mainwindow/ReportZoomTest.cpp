// The zoom of the report previews: the five rows, the choice kept in the preferences, and every
// report shown at the zoom chosen last in any preview.
#include <gtest/gtest.h>

#include "ShownReportFixture.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"

namespace {

using ZoomTest = ReportsTest::ShownReportFixture;

TEST_F(ZoomTest, eachReportOpensAtTheZoomChosenLastInAnyPreview) {
  ReportKit::PreviewCC& summary = *page().SummaryPreviewCC;
  ReportKit::PreviewCC& detail = *page().DetailPreviewCC;
  QStringList rows;
  for (int r = 0; r < summary.pmSize->count(); ++r) rows << summary.pmSize->itemText(r);
  EXPECT_EQ(rows, QStringList({Strings::kNormal(), Strings::kLarge(), Strings::kLarger(),
                               Strings::kFitWidth(), Strings::kFitPage()}));
  EXPECT_EQ(detail.pmSize->count(), 5);
  // A first start: Normal, which is 1.25.
  EXPECT_EQ(summary.pmSize->currentIndex(), 0);
  EXPECT_DOUBLE_EQ(summary.ctlViewer->Scale(), 1.25);

  struct Case {
    int row;
    double scale;  // 0: a fit
    ReportKit::Viewer::ScaleMode mode;
  };
  using Mode = ReportKit::Viewer::ScaleMode;
  for (const Case& c : {Case{1, 1.5, Mode::Fixed}, Case{2, 1.75, Mode::Fixed},
                        Case{3, 0, Mode::FitWidth}, Case{4, 0, Mode::FitPage}}) {
    SCOPED_TRACE(c.row);
    // Chosen in the detail preview, it is the zoom of the next summary.
    detail.pmSize->setCurrentIndex(c.row);
    EXPECT_EQ(Preferences::ReportZoom, c.row);
    summary.ctlViewer->setScale(1.0);  // the kit's own scale until the zoom is given back
    generate();
    EXPECT_EQ(summary.pmSize->currentIndex(), c.row);
    EXPECT_EQ(summary.ctlViewer->scaleMode(), c.mode);
    if (c.scale > 0) {
      EXPECT_DOUBLE_EQ(summary.ctlViewer->Scale(), c.scale);
    }
  }

  // A zoom no row has leaves the chooser without a row and the kit's scale.
  Preferences::ReportZoom = 9;
  summary.ctlViewer->setScale(1.0);
  generate();
  EXPECT_EQ(summary.pmSize->currentIndex(), -1);
  EXPECT_DOUBLE_EQ(summary.ctlViewer->Scale(), 1.0);
}

}  // namespace
