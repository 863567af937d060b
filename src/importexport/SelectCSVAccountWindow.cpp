/*
 * Reuses the QIF import's account chooser for the CSV import, replacing its object name, title and
 * notice after the base constructor.
 */
#include "importexport/SelectCSVAccountWindow.h"

#include <QLabel>

#include "core/strings/Strings.h"

SelectCSVAccountWindow::SelectCSVAccountWindow(qint64 currentAccountId, QWidget* parent)
    : SelectQIFAccountWindow(currentAccountId, parent) {
  setObjectName(QStringLiteral("SelectCSVAccountWindow"));
  setWindowTitle(Strings::kImportCSV());
  NoticeText->setText(Strings::kSelectAccountToImportTo() + u':');
}
