// Laid-out reports: the document, its pages and the items a page draws. A page keeps only where
// its band instances stand; its rows and items are built from the row snapshot on first use, so
// a report of many thousand rows costs its rows, not a million live items.
#pragma once

#include <QImage>
#include <QMetaType>
#include <QRectF>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

#include "platform/reportkit/Template.h"

namespace ReportKit {

class DataTable;
class IRenderer;
class GroupItem;

// How page units map to output: page point (x, y) is drawn at (ViewLeft + x*Scale, ...).
struct View {
  int ViewLeft = 0;
  int ViewTop = 0;
  int ViewWidth = 0;
  int ViewHeight = 0;
  double Scale = 1.0;
  QRectF map(const QRectF& r) const {
    return QRectF(ViewLeft + r.x() * Scale, ViewTop + r.y() * Scale, r.width() * Scale,
                  r.height() * Scale);
  }
};

class Item {
 public:
  virtual ~Item() = default;
  QString uid;
  ItemKind kind = ItemKind::Text;
  QString FieldName;
  QRectF rect;  // page units
  bool visible = true;
  const StyleSet* style = nullptr;
  GroupItem* group = nullptr;
  virtual void Render(IRenderer& renderer, const View& view);
};

class TextItem : public Item {
 public:
  QString Text;
  bool WrapLines = false;
  double Width() const { return rect.width(); }
  void Render(IRenderer& renderer, const View& view) override;
};

class ImageItem : public Item {
 public:
  QImage picture;
  bool fit = false;
  void Render(IRenderer& renderer, const View& view) override;
};

class ShapeItem : public Item {
 public:
  void Render(IRenderer& renderer, const View& view) override;
};

// One rendered row: a band instance with its items in template order.
class GroupItem : public Item {
 public:
  int bandIndex = -1;  // position in the template's band list
  QString bandTemplateIndex;
  BandType bandType = BandType::ReportHeader;
  int row = -1;  // snapshot row the instance shows, -1 for none
  bool striped = false;
  std::vector<std::unique_ptr<Item>> Items;
  void Render(IRenderer& renderer, const View& view) override;
  // The first text item showing the field (any case), or nullptr.
  TextItem* textItem(const QString& fieldName) const;
};

// What every page of one report shares: the template, its rows, page count.
struct LayoutData {
  std::shared_ptr<const Template> tmpl;
  std::shared_ptr<const DataTable> rows;
  int pageCount = 0;
  // Where the columns were fitted to their texts, each item's position; else the template's.
  std::vector<std::vector<QRectF>> positions;
  QRectF position(int band, size_t item) const;
};

struct BandInstance {
  int band = -1;
  int row = -1;
  double y = 0;
  double height = 0;
  bool striped = false;
  std::vector<double> sums;  // per item of the band; footers only
};

class Page {
 public:
  Page(std::shared_ptr<const LayoutData> data, int number, double width, double height);
  double Width() const { return mWidth; }
  double Height() const { return mHeight; }
  int number() const { return mNumber; }  // 1-based

  void addInstance(BandInstance&& instance) { mInstances.push_back(std::move(instance)); }
  const std::vector<BandInstance>& instances() const { return mInstances; }

  // The rows of the page, built on first use.
  const std::vector<std::unique_ptr<GroupItem>>& groups() const;
  bool isBuilt() const { return mBuilt; }
  // Drops the built items (they are built again when needed).
  void release() const {
    mGroups.clear();
    mBuilt = false;
  }

  void Render(IRenderer& renderer, const View& view) const;
  // Built items show the final page count once the layout has ended.
  void refreshPageTokens() const;

  // The row under a page point, and the topmost visible item in it.
  GroupItem* groupAt(const QPointF& p) const;
  Item* itemAt(const QPointF& p) const;

 private:
  void build() const;
  std::shared_ptr<const LayoutData> mData;
  int mNumber;
  double mWidth, mHeight;
  std::vector<BandInstance> mInstances;
  mutable std::vector<std::unique_ptr<GroupItem>> mGroups;
  mutable bool mBuilt = false;
};

using PagePtr = std::shared_ptr<Page>;

// Lays a report's pages out a part at a time.
class PageProducer {
 public:
  virtual ~PageProducer() = default;
  // Appends finished pages; once at least one page was added it stops as soon as enough()
  // says so. True when the last page is out.
  virtual bool produce(std::vector<PagePtr>& out, const std::function<bool()>& enough) = 0;
};

class Document {
 public:
  Document() = default;
  // A document whose pages are still to be laid out by the producer.
  explicit Document(std::unique_ptr<PageProducer> producer) : mProducer(std::move(producer)) {}

  void AppendPage(PagePtr page) { mPages.push_back(std::move(page)); }
  // Every page: these finish the layout first, so the count, printing and PDF always see the
  // whole report.
  int PageCount() const {
    complete();
    return int(mPages.size());
  }
  // 0-based.
  PagePtr Page(int i) const {
    if (i >= int(mPages.size())) complete();
    return i >= 0 && i < int(mPages.size()) ? mPages[size_t(i)] : nullptr;
  }
  // Begins the document, begins, draws and ends each page, ends the document.
  void Render(IRenderer& renderer, const View& view) const;
  // The same, `drawn` told the pages done and their count after each page; false from it stops
  // the output there (the document is not ended) and Render answers false.
  bool Render(IRenderer& renderer, const View& view,
              const std::function<bool(int done, int pages)>& drawn) const;

  // The pages laid out so far, without waiting for the rest.
  int laidOutCount() const { return int(mPages.size()); }
  PagePtr laidOutPage(int i) const {
    return i >= 0 && i < int(mPages.size()) ? mPages[size_t(i)] : nullptr;
  }
  bool isComplete() const { return !mProducer; }
  // Lays out further pages (at least one while any remain) until enough() says so; true when
  // the layout is complete.
  bool layOutMore(const std::function<bool()>& enough) const;
  void complete() const;
  // Called after pages were added or the layout ended (the viewer showing the document).
  void setGrowthListener(std::function<void()> listener) const { mGrowth = std::move(listener); }

 private:
  void finished() const;
  mutable std::function<void()> mGrowth;
  mutable std::vector<PagePtr> mPages;
  mutable std::unique_ptr<PageProducer> mProducer;
};

using DocumentPtr = std::shared_ptr<Document>;

// A field's value as text: TEXT as stored, NULL empty, integers decimal, reals through the mask
// or else in their shortest form.
QString fieldText(const QVariant& value, const QString& format);

}  // namespace ReportKit

Q_DECLARE_METATYPE(ReportKit::Item*)
Q_DECLARE_METATYPE(ReportKit::GroupItem*)
