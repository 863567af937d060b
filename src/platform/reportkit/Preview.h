// The report preview control: a toolbar (page navigation, zoom, search) over a viewer that shows
// a document's pages stacked, a busy spinner and a message canvas the hosts place. A click on a
// report item reports the item and the row holding it.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QJsonObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <memory>

#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Document.h"
#include "platform/reportkit/ReportPF.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTimer;
class QToolButton;

namespace ReportKit {

// The pages of a document, stacked vertically and centred, drawn at a scale.
class Viewer : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit Viewer(QWidget* parent = nullptr);

  void setDocument(DocumentPtr document);
  DocumentPtr Document() const { return mDocument; }

  double Scale() const { return mScale; }
  void setScale(double scale);
  void SetScaleFitWidth();
  void SetScaleFitPage();
  enum class ScaleMode { Fixed, FitWidth, FitPage };
  ScaleMode scaleMode() const { return mMode; }

  // 0-based page at the top of the viewport; scrolling to a page puts its top there.
  int currentPage() const;
  void goToPage(int page);

  // Outlines an item (nullptr clears) and scrolls it into view.
  void showItem(int page, const Item* item);
  const Item* outlinedItem() const { return mOutlined; }

  // Page and page point under a viewport point; false outside every page.
  bool pageAt(const QPoint& viewportPos, int* page, QPointF* pagePoint) const;
  // The viewport rectangle of a page at the current scale and scroll.
  QRect pageRect(int page) const;

  QColor backgroundColour() const { return mBackground; }
  void setBackgroundColour(const QColor& c);
  void setDarkFrame(bool dark) { mDarkFrame = dark; viewport()->update(); }

 signals:
  void itemClicked(ReportKit::Item* item, ReportKit::GroupItem* group);
  void currentPageChanged(int page);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void updateGeometryOfPages();
  void applyMode();
  DocumentPtr mDocument;
  double mScale = 1.0;
  ScaleMode mMode = ScaleMode::Fixed;
  std::vector<int> mTops;  // page tops in scaled content units
  int mContentWidth = 0, mContentHeight = 0;
  int mLastPage = -1;
  const Item* mOutlined = nullptr;
  int mOutlinedPage = -1;
  QColor mBackground;
  bool mDarkFrame = false;
  static constexpr int kGap = 12;
};

// A painted busy spinner.
class ProgressWheel : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressWheel(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {32, 32}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  QTimer* mTimer;
  int mStep = 0;
};

class PreviewCC : public QWidget {
  Q_OBJECT
 public:
  explicit PreviewCC(QWidget* parent = nullptr);
  ~PreviewCC() override;

  // Keeps the wrapper and JSON until the next load, snapshots the rows at once, lays the report
  // out from a timer of its own after the call returns, then shows it and raises ReportDone.
  // Main thread only.
  void LoadReportJSON(std::shared_ptr<DBWrapper> wrapper, const QJsonObject& json,
                      const QVariantMap& params = {});
  // True from LoadReportJSON until the report is shown (or its layout failed).
  bool isBusy() const { return mBusy; }
  std::shared_ptr<DBWrapper> wrapper() const { return mWrapper; }
  QJsonObject json() const { return mJson; }

  // The shown document through the PDF renderer; false when nothing is shown or the file
  // cannot be written.
  bool SaveAsPDF(const QString& file);

  // The zoom rows of pmSize: each a scale or a fit. Rows the host adds with a plain text take
  // the standard meaning by position (1.25, 1.5, 1.75, fit width, fit page).
  enum class ZoomKind { Scale, FitWidth, FitPage };
  void addZoomRow(const QString& text, ZoomKind kind, double scale = 1.0);
  void applyZoomRow(int row);

  // Children the hosts use under these names.
  Viewer* ctlViewer;
  ProgressWheel* ProgressWheel1;
  QWidget* cvsMessage;
  QLabel* Label2;
  QScrollBar* vScroll;
  QScrollBar* hScroll;
  QComboBox* pmSize;
  QLabel* PageLabel;
  QLineEdit* PageNumField;
  QLabel* stPage;
  QLineEdit* SearchField;
  QToolButton* PreviousPageButton;
  QToolButton* NextPageButton;
  int searchIndex = 0;

  // Zebra stripes behind alternate detail rows, passed to the layout at the next load.
  bool DoubleRows = false;

  // Appearance: the background behind the pages (white or black per appearance).
  QColor BackgroundColor() const { return mBackground; }
  void setBackgroundColor(const QColor& c);
  bool HasBackgroundColor = true;

  // The area of the top row the hosts keep for their own buttons (preview coordinates).
  static constexpr int kHostButtonsWidth = 530;
  static constexpr int kToolbarHeight = 25;

  // Finds the next item text holding the search field's text (any case), from searchIndex on;
  // false when there is none.
  bool findNext();

 signals:
  void ReportDone();
  void ObjectSelected(ReportKit::Item* item, ReportKit::GroupItem* group);
  void ZoomChanged(int row);
  // After the control has painted its background: the host draws its frame.
  void Paint(QPainter* painter, const QRect& area);
  // A layout that failed; the previous report stays shown.
  void ReportFailed(const QString& message);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildReport();
  void finishReport(DocumentPtr document);
  void updatePageField();
  void layoutChildren();

  std::shared_ptr<DBWrapper> mWrapper;
  QJsonObject mJson;
  std::unique_ptr<ReportPF> mPending;
  QTimer* mBuildTimer;
  QWidget* mToolbar;
  bool mBusy = false;
  QColor mBackground = Qt::white;
};

}  // namespace ReportKit
