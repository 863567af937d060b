// What the report benchmarks share: the context a report is built in, and the wait until its
// first page is on the screen.
#pragma once

#include <QCoreApplication>

#include "data/CWDatabase.h"
#include "platform/reportkit/Preview.h"
#include "reports/ReportPipeline.h"

namespace Bench {

inline Reporting::ReportContext reportContext(Platform::SQLiteDatabase* staging,
                                              Data::CWDatabase* data,
                                              ReportKit::PreviewCC* preview) {
  Reporting::ReportContext c;
  c.staging = staging;
  c.data = data;
  c.preview = preview;
  return c;
}

// The report is on the screen: its first page is laid out and drawn.
inline void waitShown(ReportKit::PreviewCC& preview) {
  // One pass of the events at a time: the later pages' layout that follows the first page is
  // not waited for.
  while (preview.isBusy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  preview.ctlViewer->viewport()->repaint();
}

}  // namespace Bench
