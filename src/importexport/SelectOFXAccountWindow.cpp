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
  NoticeText->setText(NoticeText->text() + QStringLiteral(" (") + Strings::kAccountNumber() +
                      QStringLiteral(": ") + accountNumber + u')');
}
