/*
 * Runs a print job and turns its outcome into a message box or an error, leaving the caller a
 * single bool.
 */
#include "app/PrintSaying.h"

#include <QDir>
#include <QPrinter>

#include "app/App.h"
#include "platform/prompts/Prompts.h"
#include "platform/reportkit/Output.h"

// Zero pages take the plural form too: 0 gives "0 pages were printed to:" and the path.
QString PrintedToText(int pages, const QString& target) {
  const QString what =
      pages == 1 ? QStringLiteral("1 page was") : QStringLiteral("%1 pages were").arg(pages);
  return what + QStringLiteral(" printed to:\n") + QDir::toNativeSeparators(target);
}

bool PrintAndSay(const ReportKit::Document* document, QPrinter& setup, bool landscape,
                 const QString& where) {
  int printed = 0;
  const ReportKit::PrintResult result = ReportKit::PrintPages(document, setup, landscape, &printed);
  // Read after the job, so a file name set on the printer while it ran is the one reported.
  const QString file = setup.outputFileName();
  if (result == ReportKit::PrintResult::Failed) {
    app().ShowError(file.isEmpty() ? QStringLiteral("Error printing.")
                                   : QStringLiteral("Error printing. Nothing was written to %1.")
                                         .arg(QDir::toNativeSeparators(file)),
                    0, where);
    return false;
  }
  if (result == ReportKit::PrintResult::Printed && !file.isEmpty())
    Platform::msgBox(PrintedToText(printed, file));
  // Every result but Failed ends here, so true does not prove that pages came out.
  return true;
}
