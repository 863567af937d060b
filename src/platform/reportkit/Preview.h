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
#include <set>

#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Document.h"
#include "platform/reportkit/ReportPF.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QSpacerItem;
class QTimer;
class QToolButton;

namespace ReportKit {

// The pages of a document, stacked vertically and centred, drawn at a scale.
class Viewer : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit Viewer(QWidget* parent = nullptr);

  void setDocument(DocumentPtr document);
  // The shown document; its page count, printing and PDF wait for the layout to end.
  DocumentPtr Document() const { return mDocument; }
  // The document laid out further: the new pages join the scroll range, the view stays put.
  void pagesAdded();

  double Scale() const { return mScale; }
  void setScale(double scale);
  void SetScaleFitWidth();
  void SetScaleFitPage();
  // The scale, or less where the widest page would not fit the viewport's width at it; kept
  // so as the viewport changes.
  void SetScaleWithinWidth(double scale);
  enum class ScaleMode { Fixed, FitWidth, FitPage, WithinWidth };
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
  void setDarkFrame(bool dark) {
    mDarkFrame = dark;
    viewport()->update();
  }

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
  double mScaleCap = 1.0;  // WithinWidth: the scale wanted where the page fits
  ScaleMode mMode = ScaleMode::Fixed;
  std::vector<int> mTops;  // page tops in scaled content units
  std::set<int> mPainted;  // pages drawn at the last paint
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
  // A call from another thread is queued to the control's thread.
  void LoadReportJSON(std::shared_ptr<DBWrapper> wrapper, const QJsonObject& json,
                      const QVariantMap& params = {});
  // True from LoadReportJSON until the report's first page is shown (or its layout failed).
  bool isBusy() const { return mBusy; }
  // True while the shown report's later pages are still being laid out.
  bool isLayingOut() const;
  std::shared_ptr<DBWrapper> wrapper() const { return mWrapper; }
  QJsonObject json() const { return mJson; }

  // The shown document through the PDF renderer; false when nothing is shown or the file
  // cannot be written.
  bool SaveAsPDF(const QString& file);

  // The zoom rows of pmSize: each a scale or a fit, with the host's tag as its item data. Rows
  // the host adds with only a text and a tag take the standard meaning of the tag 0...4 (else
  // of their position): 1.25, 1.5, 1.75, fit width, fit page.
  // ScaleWithinWidth: the row's scale, or less where a page would be wider than the viewer.
  enum class ZoomKind { Scale, FitWidth, FitPage, ScaleWithinWidth };
  void addZoomRow(const QString& text, const QVariant& tag, ZoomKind kind, double scale = 1.0);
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
  // Without a background colour of its own the control takes the window's (unless transparent).
  bool Transparent = false;
  bool EraseBackground = true;
  // Focus of the control itself (the viewer always takes the focus on a click), its ring, and
  // whether Tab moves into the toolbar's fields.
  void setAllowFocus(bool allow);
  bool AllowFocusRing = false;
  void setAllowTabs(bool allow);

  // The left part of the top row the hosts keep for their own buttons (preview coordinates);
  // the toolbar takes the rest.
  static constexpr int kHostButtonsWidth = 530;
  int hostButtonsWidth() const { return mHostButtonsWidth; }
  void setHostButtonsWidth(int width);
  // A row under the toolbar the host keeps for its buttons where the top row is too short for
  // them beside it (0: none): the pages start below it.
  void setHostRowBelow(int height);
  // The toolbar's width once everything that gives way has gone (its arrows, the page field,
  // the zoom menu and a shown search field at their least): a host keeps it that room.
  int leastToolbarWidth() const;
  // The same where the toolbar stands alone on its row (the host keeps a row below): there, last
  // of all, the zoom menu gives the room beyond its choice (its list still shows every row whole).
  int leastToolbarAloneWidth() const;
  // The toolbar's width with its page text whole ("Page", the field and "of N" as it reads
  // now), everything else at its least: a host's buttons give way before that text does.
  int pageTextToolbarWidth() const;
  // The page field as designed, and at its least: its widest page number whole.
  static constexpr int kPageFieldWidth = 44;
  int leastPageFieldWidth() const;
  // The zoom menu as wide as its choice.
  int zoomChoiceWidth() const;
  static constexpr int kToolbarHeight = 25;
  // The busy message centred and the wait wheel centred this far above its text; again after
  // the message's text changes.
  void PlaceBusyIndicator();
  static constexpr int kBusyWheelGap = 8;
  static constexpr int kZoomKindRole = Qt::UserRole + 40;
  static constexpr int kZoomScaleRole = Qt::UserRole + 41;

  // Finds the next item text holding the search field's text (any case), from searchIndex on;
  // false when there is none.
  bool findNext();

 signals:
  void ReportDone();
  // The clicked item and the row holding it; valid while the handler runs (a page out of view
  // drops its items).
  void ObjectSelected(ReportKit::Item* item, ReportKit::GroupItem* group);
  void ZoomChanged(int row);
  // After the control has painted its background: the host draws its frame.
  void Paint(QPainter* painter, const QRect& area);
  // A layout that failed; the previous report stays shown.
  void ReportFailed(const QString& message);
  // The shown report's last page is laid out: the page count is final.
  void LayoutFinished();
  // The page count's text changed ("of N" grows with the pages laid out): its width with it.
  void PageCountShown();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildReport();
  void layOutSlice();
  void failReport(const std::exception& e);
  void finishReport(DocumentPtr document);
  void updatePageField();
  void layoutChildren();
  // The toolbar's texts kept whole in its width (see the definition for what gives way).
  void fitToolbar();
  // The least width of the search field that shows a text whole.
  int SearchFieldWidthFor(const QString& text) const;
  // The page arrows at their designed or least icon size.
  void leastArrows(bool least);
  static constexpr int kLeastArrowSize = 8;
  QSize mArrowIconSize;
  static constexpr int kSearchFieldWidth = 70;
  static constexpr int kToolbarGap = 8;
  QSpacerItem* mZoomGap = nullptr;
  QSpacerItem* mSearchGap = nullptr;

  std::shared_ptr<DBWrapper> mWrapper;
  QJsonObject mJson;
  std::unique_ptr<ReportPF> mPending;
  QTimer* mBuildTimer;
  QTimer* mSliceTimer;
  static constexpr qint64 kSliceMs = 12;
  QWidget* mToolbar;
  bool mBusy = false;
  QColor mBackground = Qt::white;
  QMetaObject::Connection mFocusWatch;
  int mHostButtonsWidth = kHostButtonsWidth;
  int mHostRowBelow = 0;
};

}  // namespace ReportKit
