// The rows a selection command marks, and a transaction's attachments window. The register
// page runs the commands on its list (RegisterPageSelection.cpp).
#include "mainwindow/register/RegisterSelection.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

#include "app/App.h"
#include "attachments/AttachmentWindow.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/register/RegisterOpening.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

namespace RegisterSelection {

bool isRecordedRow(const QString& tag) {
  return !tag.trimmed().isEmpty() && !tag.contains(QLatin1String("reminder;"), Qt::CaseInsensitive);
}

QList<int> rowsToMark(const CustomListBox& list) {
  QList<int> rows;
  for (const int row : list.SelectedRows()) {
    // A transaction's tag is its id: a recorded row, known without a text made for it.
    const QVariant tag = list.RowTagRef(row);
    if (tag.typeId() == QMetaType::LongLong || tag.typeId() == QMetaType::Int ||
        isRecordedRow(tag.toString()))
      rows.append(row);
  }
  return rows;
}

QString markedText(int marked, int reconciled, bool cleared) {
  const auto tr = [](const char* text) {
    return QCoreApplication::translate("RegisterSelection", text);
  };
  const auto counted = [&tr](int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(tr(n == 1 ? one : many));
  };
  const QString left =
      reconciled > 0 ? counted(reconciled, "reconciled transaction", "reconciled transactions")
                     : QString();
  if (marked <= 0) {
    if (left.isEmpty()) return tr("Nothing was changed.");
    return tr("Nothing was changed; left unchanged: %1.").arg(left);
  }
  QString text = counted(marked, "transaction", "transactions") +
                 (cleared ? tr(" marked cleared") : tr(" marked uncleared"));
  if (!left.isEmpty()) text += tr("; left unchanged: %1").arg(left);
  return text + QLatin1Char('.');
}

int keptTopRow(int top, int before, int after, int inView, int rowCount) {
  const int lastTop = std::max(0, rowCount - std::max(1, inView));
  // A current row the user had scrolled away from leaves the scroll place where the user put it
  // (a row partly shown below the whole ones counts as seen).
  const bool seen = inView <= 0 || (before >= top && before <= top + inView);
  if (before < 0 || after < 0 || !seen) return std::clamp(top, 0, lastTop);
  int kept = top + (after - before);
  if (inView > 0) kept = std::clamp(kept, after - inView + 1, after);
  return std::clamp(kept, 0, lastTop);
}

}  // namespace RegisterSelection

void MainWindow::ShowAttachments(qint64 accountId, qint64 transactionId) {
  auto* window = new AttachmentWindow();
  window->AccountID = accountId;
  window->TransactionID = transactionId;
  window->LoadFiles();
  const QPointer<AttachmentWindow> owned(window);
  UI::OpenWindow(window, true, false, nullptr);
  delete owned.data();
  // Each file added or deleted told every main window, this one too, as it was stored.
}

bool MainWindow::_EditMarkCleared_Action() {
  if (CurrentPage == PageNavigation::kRegister) MarkCleared(true);
  return true;
}

bool MainWindow::_EditMarkUncleared_Action() {
  if (CurrentPage == PageNavigation::kRegister) MarkCleared(false);
  return true;
}

bool MainWindow::_FileAttachment_Action() {
  if (CurrentAccountID() == -1)
    OpenAccountAttachments();
  else
    OpenAttachments();
  return true;
}
