// The layout designer the check calibration uses: one page of a template's bands with their
// items as boxes, to select and move with the mouse or the arrow keys, each band serialising
// its items back with their new positions.
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/reportkit/DBWrapper.h"

class QPrinter;

namespace Platform {
class SQLiteDatabase;
}

namespace ReportKit {

struct DesignItem {
  QString uid;
  QJsonObject json;  // as loaded
  QString caption;   // what the box shows
  bool Selected = false;
  double Left = 0;  // page points
  double Top = 0;   // points, relative to the band
  double Width = 0;
  double Height = 0;
};

class PrintBand {
 public:
  QString index;
  QString type;
  double top = 0;  // on the design page
  double height = 0;
  QJsonObject json;
  std::vector<std::unique_ptr<DesignItem>> items;

  std::vector<DesignItem*> Items() const;
  // The band's JSON as loaded, each item's "position"[0], [1] replaced by its Left, Top.
  QJsonObject SerializeJSON() const;
};

class DesignCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit DesignCanvas(QWidget* parent = nullptr);

  void load(const QJsonObject& json);
  void clear();
  // Bands in template order (index = position).
  std::vector<PrintBand*> Bands() const;
  double pageWidth() const { return mPageWidth; }
  double pageHeight() const { return mPageHeight; }
  // Rebuilds the hit-test list from the bands.
  void LoadObjectList();
  // The whole template with the moved positions.
  QJsonObject SerializeJSON() const;
  void setFieldList(const QStringList& fields) { mFields = fields; }
  // The wrapper the designer works with (the control's).
  std::shared_ptr<DBWrapper> oDBWrapper;
  // Draws the design page (for printing) with 1 point = 1 painter unit.
  void drawPage(QPainter& p, bool forPrint) const;
  QSize sizeHint() const override;

 signals:
  void MouseCoordinates(qint64 x, qint64 y);
  void SelectionChanged();
  void ItemsMoved();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  bool event(QEvent*) override;
  // Tab and Shift+Tab choose the items one by one in the design's order, then leave the design.
  bool focusNextPrevChild(bool next) override;

 private:
  struct Hit {
    PrintBand* band;
    DesignItem* item;
  };
  Hit hitAt(const QPointF& p) const;
  QRectF itemRect(const PrintBand& band, const DesignItem& item) const;
  void moveSelection(double dx, double dy);
  QPointF toPage(const QPointF& widgetPos) const;

  QJsonObject mJson;
  std::vector<std::unique_ptr<PrintBand>> mBands;
  std::vector<Hit> mObjects;  // hit-test list, topmost last
  double mPageWidth = 612, mPageHeight = 792;
  double mZoom = 1.0;
  bool mDragging = false;
  QPointF mDragStart;
  QHash<DesignItem*, QPointF> mDragOrigins;
  QStringList mFields;
};

class DesignScroller : public QScrollArea {
  Q_OBJECT
 public:
  explicit DesignScroller(QWidget* parent = nullptr);
  DesignCanvas* Designer;
  void LoadObjectList() { Designer->LoadObjectList(); }
};

class DesignerCC : public QWidget {
  Q_OBJECT
 public:
  explicit DesignerCC(QWidget* parent = nullptr);

  // The initial empty state.
  void Init();
  std::shared_ptr<DBWrapper> oDBWrapper;
  void ConnectSQLite(Platform::SQLiteDatabase* db);
  // Shows the template for editing; the flag is accepted for the callers' sake.
  void LoadReport(const QJsonObject& json, bool flag = false);
  void LoadReport(const QString& jsonText, bool flag = false);

  DesignScroller* Scroller;

  void setSchema(const std::vector<TableInfo>& tables);
  const std::vector<TableInfo>& schema() const { return mSchema; }

  // Prints the design page, fitted to the sheet.
  void Print(QPrinter& printer);
  // A layout file: the template as currently placed, in the canonical form.
  bool SaveLayout(const QString& file, QString* error = nullptr) const;
  bool OpenLayout(const QString& file, QString* error = nullptr);

 signals:
  void MouseCoordinates(qint64 x, qint64 y);
  void LoadStatusUpdate(const QString& text);

 private:
  std::vector<TableInfo> mSchema;
};

// Register objects by notification name; post calls every registered handler of the name.
class Notifications {
 public:
  static void registerObserver(const QString& name, QObject* observer,
                               std::function<void()> handler);
  static void unregisterObserver(const QString& name, QObject* observer);
  static void post(const QString& name);
  static int observerCount(const QString& name);
};

}  // namespace ReportKit
