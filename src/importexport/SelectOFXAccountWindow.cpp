#include "importexport/SelectOFXAccountWindow.h"

#include <QLabel>

#include "core/strings/Strings.h"
#include "ui/controls/CustomPushButton.h"

SelectOFXAccountWindow::SelectOFXAccountWindow(qint64 currentAccountId, QWidget* parent)
    : SelectQIFAccountWindow(currentAccountId, parent) {
  setObjectName(QStringLiteral("SelectOFXAccountWindow"));
  setWindowTitle(Strings::kImportOFXQFX());
  NoticeText->setText(Strings::kSelectAccountToImportTo() + u':');
}

void SelectOFXAccountWindow::SetAccountNumber(const QString& accountNumber) {
  // A number no bank writes (a damaged file's) is cut with "…" inside the notice's two lines.
  const QString shown = NoticeText->fontMetrics().elidedText(
      accountNumber, Qt::ElideRight, NoticeText->width() / 2);
  NoticeText->setText(NoticeText->text() + QStringLiteral(" (") + Strings::kAccountNumber() +
                      QStringLiteral(": ") + shown + u')');
}
