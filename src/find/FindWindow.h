// The find window, modeless and kept in front of the main window it belongs to; any number
// may be open at once, each with its own form and results. A check box switches each criterion on; Find lists the transactions, split lines and
// transfer sides that match, with their total. The action menu marks, edits, deletes or sets a
// field on the selected rows, each by its kind, and Export writes the list as CSV. A size the
// user gives the window is kept for the next one (the one given last, of every Find open); each
// opens over the window it was opened from.
#pragma once

#include <QRect>
#include <memory>
#include <optional>
#include <vector>

#include "data/preferences/WindowGeometry.h"
#include "find/TransactionSearch.h"
#include "ui/FigureWidths.h"
#include "ui/controls/HighContrastFriendlyWindow.h"

class CategoryComboBox;
class ColonCheckBox;
class CustomAmountField;
class CustomComboBox;
class CustomDateControl;
class CustomListBox;
class CustomPushButton;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class SafePopupMenu;
class TagFieldContainer;

class FindWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit FindWindow(QWidget* parent = nullptr);

  CustomDateControl* StartDate;
  CustomDateControl* EndDate;
  QLabel* DateSeparatorText;
  CustomComboBox* NumberCombo;
  ColonCheckBox* DateCheck;
  ColonCheckBox* AmountCheck;
  CustomAmountField* AmountField1;
  QLabel* AmountSeparatorText;
  CustomAmountField* AmountField2;
  ColonCheckBox* NumberCheck;
  CustomComboBox* PayeeCombo;
  ColonCheckBox* PayeeCheck;
  ColonCheckBox* MemoCheck;
  QLineEdit* MemoField;
  CategoryComboBox* CategoryCombo;
  ColonCheckBox* CategoryCheck;
  QLabel* TotalText;
  SafePopupMenu* TypePopup;
  CustomListBox* TxList;
  CustomPushButton* FindButton;
  CustomPushButton* EditButton;
  ColonCheckBox* TagsCheck;
  TagFieldContainer* TagsField;
  ColonCheckBox* chkAccount;
  SafePopupMenu* pmAccount;
  ColonCheckBox* chkStatus;
  QRadioButton* chkUncleared;
  QRadioButton* chkCleared;
  QRadioButton* chkReconciled;
  CustomPushButton* btnExport;

  // The action menu's commands, in the menu's order.
  enum class Command {
    MarkCleared,
    MarkUncleared,
    EditTransaction,
    GoToTransaction,
    DeleteTransaction,
    SetPayee,
    SetCategory,
    SetNumber,
    SetMemo,
    SetTags,
    SetDate,
  };

  // The criteria as the form holds them now.
  Find::SearchCriteria Criteria();
  // Checks the form and fills the list, or says what is missing.
  void Find();
  // The typed row behind a list row, its names as the file holds them now.
  Find::FoundRow FoundRowAt(int listRow) const;
  // The found value behind a list row.
  const Find::FoundValue& FoundValueAt(int listRow) const;
  // Rewrites the rows of the transactions from the file, each by its kind; a row whose
  // transaction is gone leaves the list.
  void RefreshTransactions(const QList<qint64>& transactionIds);
  // The total of the rows the list shows, after a change to them.
  void showTotal();
  // The total as found, shown whole or ending in "…" where its line is shorter.
  void setTotalText(const QString& text);
  QString mTotal;
  int mTotalRoom = 0;  // its line's width as placed
  void RunCommand(Command command);
  void MarkCleared(bool cleared);
  void DeleteTx();
  void EditTransaction();
  // Shows the selected row's transaction on the main window's register, the main window
  // restored when minimized (no task bar may offer it) and active, this Find kept in front of it.
  void GoToTransaction();
  void btnExport_Action();
  // The action menu as EditButton pops it up; each entry carries its Command as data.
  void BuildActionMenu(QMenu& menu) const;

 protected:
  void Open() override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The criteria and buttons at their places for the window's width.
  void placeCriteria();
  // The text size the user chose, as the entry forms take it: the criteria's labels, fields and
  // choices at its size with the rows' room they need, the list's headings at its rows' size.
  void takeTextSize();
  void openChoosers();
  // Its width as it opens: the user's `stored` one, else one for the texts its list will show.
  int firstWidth(const QWidget* owner, std::optional<int> stored) const;
  void EnableCriterion(ColonCheckBox* check, const QList<QWidget*>& controls);
  void AmountField_LostFocus(CustomAmountField* field);
  void FindButton_Action();
  void EditButton_Action();
  void SetBulk(Command command);
  bool TxList_CellTextPaint(int row, int column);
  // The selected rows' kinds, ids and accounts, top to bottom.
  std::vector<Find::FoundRowIds> selectedFoundRowIds() const;
  // The found rows listed, `newestFirst` their places in the order the search lists them.
  void showRows(std::vector<quint32> newestFirst);
  // The columns sized to their texts within the list's width, at every search that finds rows.
  void sizeColumnsToContent();

  Find::FoundTable mTable;      // the values the list's rows show, as the search found them
  // Their names, read again after a change to the file.
  std::shared_ptr<Find::FoundNames> mNames = std::make_shared<Find::FoundNames>(nullptr);
  quint64 mRowsRevision = 0;          // moves whenever one of them may read differently
  struct Placed {
    QWidget* control;
    int column;  // a Find::FormColumn
    int fit;     // a Find::FormFit
    QRect designed;
  };
  std::vector<Placed> mCriteria;  // the form above the list, at the designed width
  int mFormGrowth = 0;            // how much taller the text size made the form
  QSize mOpenedSize;              // as the program opened it: another at its close is the user's
  quint64 mSizedAt = 0;           // when the user last sized it (Find::FindSizings), 0 never
};

namespace Find {
// The window's designed width; it is never narrower.
inline constexpr int kDesignedWidth = 657;
// The form above the list stands in two columns of criteria, with the buttons under the right
// one's end.
enum class FormColumn { Left, Right, Buttons };
// How a control of a column follows the column's width: its edges stretch with the column (a
// field, a range's two fields, a check box's caption), it keeps its width centred where the
// stretched edges put it (a range's dash), or it keeps its width and its distance from the
// column's start (the status choices, indented under their check box; the total).
enum class FormFit { Stretches, Centred, Keeps };
// Where a control designed at `designed` stands in a window `windowWidth` wide. Wider than
// designed, the left column takes half of the extra width and the right column the rest, each
// control following its column by its fit, and the buttons keep their distance from the
// window's right edge, so no band beside or within the form is left empty.
QRect CriteriaPlace(FormColumn column, FormFit fit, const QRect& designed, int windowWidth);
// The total's line, placed at `total`: from its start to the first button on its line
// (`firstButton`), less the gap the buttons keep between them, or to the window's margin where
// no button shares the line. A total longer than that ends in "…".
QRect TotalPlace(const QRect& total, const QRect& firstButton, int windowWidth);
// The found rows' columns in the rule that no figure is cut: the dates, numbers and amounts
// whole; the payees, categories and accounts read first, for the rows come from every account,
// each whole up to `readWholeWidth` before the memos take more than their headings; beyond that
// every text shares the rest, one that needs less than its part taking only what it needs, so
// that one long transfer's name does not keep every memo cut. A text whose every found cell is
// narrower than its heading gives the heading's room beyond them to the cut ones.
UI::ColumnRoles FoundColumnRoles(int readWholeWidth = 0);
// Which size the settings keep while several Finds are open: the one the user gave last. Each
// window takes a moment of sized() as the user sizes it; at its close toStore() gives its frame
// to store only when the user sized it (FindFrameToStore) no earlier than the size the settings
// already hold from another Find of this run, so an older Find closing later (at a quit) does
// not put back a size the user has changed since.
class FindSizings {
 public:
  // A moment later than every one before.
  quint64 sized() { return ++mLast; }
  std::optional<Preferences::Frame> toStore(const QSize& opened,
                                            const std::optional<Preferences::Frame>& normal,
                                            quint64 sizedAt);

 private:
  quint64 mLast = 0;
  quint64 mStored = 0;  // the moment of the size stored last, 0 none
};
// The program's one record of them.
FindSizings& findSizings();
// Lets Edit > Find and the register's find button open this window.
void InstallFindWindows();
}  // namespace Find
