// The report object: lays a template and its rows out into pages (bands, groups, sums, page
// breaks, growing bands, page tokens).
#pragma once

#include <QJsonObject>
#include <QVariantMap>
#include <QVector>
#include <memory>

#include "platform/reportkit/Document.h"

namespace ReportKit {

class DBWrapper;

struct LayoutOptions {
  bool doubleRows = false;  // zebra stripes behind alternate detail rows
};

class ReportPF {
 public:
  ReportPF(std::shared_ptr<DBWrapper> wrapper, const QJsonObject& json);
  std::shared_ptr<DBWrapper> oDBWrapper;
  LayoutOptions options;

  // The laid-out pages in order; empty for none. The thread, parameters and flag are accepted
  // for the callers' sake and not used.
  QVector<PagePtr> CreateReport(const std::shared_ptr<DBWrapper>& wrapper, void* thread = nullptr,
                                const QVariantMap& params = {}, bool flag = false);
  // Same pages as a document.
  DocumentPtr CreateDocument(const std::shared_ptr<DBWrapper>& wrapper = nullptr);

  // Runs the template's detail query now (snapshot); later layout uses these rows.
  void fetchRows(DBWrapper* wrapper);
  // Lays out from rows already fetched, every page at once.
  QVector<PagePtr> layout() const;
  // A document that lays its pages out as they are asked for: the viewer takes the pages laid
  // out so far, everything else (page count, printing, PDF) waits for the last.
  DocumentPtr startLayout() const;
  QString lastError() const { return mError; }
  // Rows of the detail query read by fetchRows.
  int rowCount() const;
  const std::shared_ptr<const Template>& tmpl() const { return mTemplate; }

 private:
  std::shared_ptr<const Template> mTemplate;
  std::shared_ptr<const DataTable> mRows;
  bool mFetched = false;
  QString mError;
};

// A text dump of pages (page, band, rectangle, text) for tests and diagnosis.
QString dumpPages(const QVector<PagePtr>& pages);

}  // namespace ReportKit
