#include "importexport/SelectOFXAccountWindow.h"

#include <QLabel>

#include "core/strings/Strings.h"
#include "platform/text/ReplyExcerpt.h"
#include "ui/controls/CustomPushButton.h"

SelectOFXAccountWindow::SelectOFXAccountWindow(qint64 currentAccountId, QWidget* parent)
    : SelectQIFAccountWindow(currentAccountId, parent) {
  setObjectName(QStringLiteral("SelectOFXAccountWindow"));
  setWindowTitle(Strings::kImportOFXQFX());
  NoticeText->setText(Strings::kSelectAccountToImportTo() + u':');
}

void SelectOFXAccountWindow::SetAccountNumber(const QString& accountNumber) {
  // A number no bank writes (a damaged file's) is cut with "…" inside the notice's two lines,
  // and quoted as any text of a file is: nothing in it lays out or reorders the notice.
  const QString shown = NoticeText->fontMetrics().elidedText(
      Platform::ReplyExcerpt(accountNumber), Qt::ElideRight, NoticeText->width() / 2);
  NoticeText->setText(NoticeText->text() + QStringLiteral(" (") + Strings::kAccountNumber() +
                      QStringLiteral(": ") + shown + u')');
}
