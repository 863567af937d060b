// The customize window of the reports page: four check lists (accounts, categories, payees,
// tags) over a copy of the page's filter state, the subtotal and budget choosers and whether
// transfers are left out. The lists show the state's rows; a user's click runs the click rules
// on the copy and the lists show the result. OK fills the result arrays; the opener puts them
// back into the page's state.
#pragma once

#include <QList>

#include "mainwindow/pages/ReportFilterState.h"
#include "platform/menus/MenuTarget.h"
#include "ui/ButtonResultWindow.h"
#include "ui/controls/CustomListBox.h"

class ColonLabel;
class OKCancelButtonsContainer;
class QCheckBox;
class QComboBox;
class ReportsPage;

// A check list of the window: its headings in bold, no Copy of its rows, and scrolled by whole
// rows so its last row shows whole at the end.
class FilterCheckList : public CustomListBox, public Platform::MenuTarget {
  Q_OBJECT

 public:
  explicit FilterCheckList(QWidget* parent = nullptr);
  // The width the list needs to show its heading and every row whole, scroll bar included.
  int WidthNeeded() const;
  bool HasMenuHandler(const QString& name) const override;
  bool HandleMenuCommand(const QString& name) override;
  void EnableMenuItems(const Platform::MenuItems& items) override;
  bool Event_HeaderContentPaint(Platform::CellGraphics& g, int column) override;
};

class CustomizeReportWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // The state's rows fill the lists; the window edits its own copy.
  explicit CustomizeReportWindow(const ReportFilterState& state, QWidget* parent = nullptr);

  // The result, filled by OK: element i is row i's check.
  QList<bool> AcctChecked, CatChecked, PayeeChecked, TagChecked;
  qint64 SubtotalIndex = 0;
  qint64 BudgetIndex = 0;
  bool ExcludeTransfers = false;
  // Set by the opener for the account history: one account at most.
  bool OnlyOneAccount = false;
  // Answers whether a category is tax-related; the opener sets it to the data file's.
  std::function<bool(qint64 id)> IsTaxRelated;

  FilterCheckList* ReportAcctList;
  FilterCheckList* ReportCatList;
  FilterCheckList* ReportPayeeList;
  FilterCheckList* ReportTagList;
  QCheckBox* chkExcludeTransfers;
  ColonLabel* SubtotalByLabel;
  QComboBox* ReportSubtotalPopup;
  ColonLabel* BudgetLabel;
  QComboBox* BudgetPopup;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  // The copy the window edits.
  const ReportFilterState& State() const { return mState; }

  void ReportAcctList_CellAction(int row, int column);
  void ReportCatList_CellAction(int row, int column);
  void ReportPayeeList_CellAction(int row, int column);
  void ReportTagList_CellAction(int row, int column);
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();

 protected:
  void Open() override;

 private:
  FilterCheckList* makeList(const char* name, const QRect& place);
  // The list's rows from the state (texts once, checks every time).
  void fill(FilterCheckList* list, const ReportFilterList& rows, const QString& heading);
  void showChecks(FilterCheckList* list, const ReportFilterList& rows);
  // The window as wide as its lists' rows need within the screen, each list a height of whole
  // rows.
  void fitToRows();
  ReportFilterState mState;
};

// Shows the customize window on the state (the page's enabled flags decide which controls
// can be used) and answers true after OK, with the state holding the user's choices.
bool CustomizeReport(ReportsPage& page, ReportFilterState& state, bool onlyOneAccount);
