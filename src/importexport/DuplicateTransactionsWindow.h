// The duplicates window that an import opens when its scan paired new rows with rows the account
// already held: one row per pair, the new side beside the existing one in the legend's colours,
// a check box per row (ticked for an exact copy of a row the account holds), All and Clear,
// and OK or Escape, which resolves the ticked pairs in one transaction and closes; a failure
// is rolled back and the window stays open as it was.
#pragma once

#include <QList>
#include <optional>
#include <vector>

#include "importexport/DuplicateResolving.h"
#include "ui/FigureWidths.h"
#include "ui/ButtonResultWindow.h"

namespace UI {
// The duplicates window (account, new ids, their existing partners), registered by its library
// under "DuplicateTransactionsWindow".
using MakeDuplicatesWindow = ButtonResultWindow*(qint64 accountId, const QList<qint64>& newIds,
                                                 const QList<qint64>& existingIds);
}  // namespace UI

class AmpersandSafeLabel;
class CustomListBox;
class CustomPushButton;
class OKCancelButtonsContainer;
class QFrame;
class QLabel;

class DuplicateTransactionsWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // splitIds: one per pair (0 for a whole-transaction match), or none when the scan keeps none.
  DuplicateTransactionsWindow(qint64 accountId, const QList<qint64>& newIds,
                              const QList<qint64>& existingIds,
                              const std::optional<QList<qint64>>& splitIds = std::nullopt,
                              QWidget* parent = nullptr);

  qint64 mAccountId = 0;
  // The listed pairs, one per list row in list order; the ticks live in the list's check boxes.
  std::vector<ImportExport::DuplicatePair> mPairs;

  CustomPushButton* OKButton;
  QLabel* Label1;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;
  CustomListBox* TxList;
  AmpersandSafeLabel* lblAccount;
  QFrame* rectOriginal;
  QLabel* lblOriginal;
  QFrame* rectNew;
  QLabel* lblNew;

  // The pairs with their ticks as the list shows them.
  std::vector<ImportExport::DuplicatePair> TickedPairs() const;

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;
  // Escape is OK's with the ticks as shown: the window has no Cancel to fall back on.
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Populate(const QList<qint64>& newIds, const QList<qint64>& existingIds,
                const std::optional<QList<qint64>>& splitIds);
  // Lays the columns out in the list's width by the no-figure-cut rule.
  void FitColumns();
  void SetAllChecks(bool checked);
  void OKButton_Action();
  int mWidthSet = 0;  // the width it opened with or last widened to; -1: a stored frame's
  bool mShown = false;  // placed at its first show
};

namespace ImportExport {
// The list's columns in the no-figure-cut rule: the number, amount and dates whole; the payees
// read before the memos; where a payee or memo column holds no text at all (`empty`, by column),
// it gives its heading's room down to its first letter and "…" (`shortHeadings`) to the texts
// of the others, which then claim their whole texts alike.
UI::ColumnRoles DuplicatesColumnRoles(const QList<bool>& empty,
                                      const QHash<int, int>& shortHeadings);

// Registers the window under "DuplicateTransactionsWindow" for the importers.
void InstallDuplicatesWindow();
}  // namespace ImportExport
