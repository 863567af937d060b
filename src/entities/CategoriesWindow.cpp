// The categories list: filling, the editor round trip, delete, export and merge.
#include "entities/CategoriesWindow.h"

#include <QComboBox>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "app/FileTypes.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "entities/CategoryRecord.h"
#include "entities/MergeCategoriesWindow.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "ui/AppShell.h"
#include "ui/Choosers.h"
#include "ui/ColumnMeasure.h"
#include "ui/ExportFile.h"
#include "ui/ItemWindows.h"
#include "ui/ListUtilities.h"
#include "ui/WindowOpening.h"
#include "ui/WindowRoom.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"

namespace Entities {

namespace {
constexpr int kKindsWidth = 200;
}

int KindsColumnWidth(int area, int namesNeed, int kindsNeed, int designed) {
  return std::max(kindsNeed, std::min(designed, area - namesNeed));
}

CategoriesWindow::CategoriesWindow(QWidget* parent)
    : ItemListWindow(QStringLiteral("CategoriesWindow"), Strings::kCategories(), QSize(622, 448),
                     QRect(20, 14, 582, 370), QPoint(252, 396), QSize(622, 400), parent) {
  CategoryList = List;
  CategoryList->setObjectName(QStringLiteral("CategoryList"));
  CategoryList->ColumnCount(2);
  CategoryList->ColumnWidths(QStringLiteral("*, 200"));
  // The kinds' column counts as it stands when the window widens for the names: they have only
  // what is left of the list.
  CategoryList->ColumnWidthChosen(1, true);
  CategoryList->ScrollBarHorizontal(false);
  btnExport = new CustomPushButton(Strings::kExport(), this);
  btnExport->setObjectName(QStringLiteral("btnExport"));
  btnMerge = new CustomPushButton(Strings::kMerge(), this);
  btnMerge->setObjectName(QStringLiteral("btnMerge"));
  Layout->Place(btnExport, QRect(20, 402, 100, 20), Platform::AnchorLeft | Platform::AnchorBottom);
  Layout->Place(btnMerge, QRect(125, 402, 120, 20), Platform::AnchorLeft | Platform::AnchorBottom);
  setTabOrder(ButtonsContainer->CancelButton(), btnExport);
  setTabOrder(btnExport, btnMerge);
  connect(btnExport, &QPushButton::clicked, this, &CategoriesWindow::btnExport_Action);
  connect(btnMerge, &QPushButton::clicked, this, &CategoriesWindow::btnMerge_Action);
}

void CategoriesWindow::PopulateCategoryList() {
  CategoryList->DeleteAllRows();
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  // The chooser filler gives every category, closed ones too, in the order of the full names.
  QComboBox names;
  UI::PopulateCategoryPopup(&names, false, nullptr, false, true, false, false);
  Platform::Yielder yielder(1);
  for (int i = 0; i < names.count(); ++i) {
    const qint64 id = names.itemData(i).toLongLong();
    const bool expense = db->IsCategoryExpense(id, {}, 0);
    CategoryList->AddRow({names.itemText(i), expense ? Strings::kExpense() : Strings::kIncome()});
    CategoryList->RowTag(CategoryList->LastIndex(), id);
    yielder.step();
  }
  CategoryList->ListIndex(-1);
  // The window widens for the names with the kinds at their designed width first; only what it
  // could not give them comes from the kinds, once it has.
  CategoryList->ColumnWidthActual(1, kKindsWidth);
  QMetaObject::invokeMethod(this, &CategoriesWindow::FitKindsColumn, Qt::QueuedConnection);
}

void CategoriesWindow::resizeEvent(QResizeEvent* event) {
  ItemListWindow::resizeEvent(event);
  FitKindsColumn();
}

// Where the window cannot widen enough for a long name (its screen's edge, a width the user
// gave), the kinds' blank room goes to the names.
void CategoriesWindow::FitKindsColumn() {
  const std::vector<int> need = UI::WidestCellWidths(*CategoryList, {0, 1});
  const int kinds =
      KindsColumnWidth(UI::ColumnsRoom(*CategoryList), need[0], need[1], kKindsWidth);
  if (kinds != CategoryList->ColumnWidthActual(1)) CategoryList->ColumnWidthActual(1, kinds);
}

void CategoriesWindow::OpenCategory(qint64 id) {
  OpenItem(id, [id] {
    UI::ItemWindowRequest request;
    request.itemId = QString::number(id);
    request.kind = UI::ItemKind::Category;
    return UI::OpenItemWindow(request);
  });
}

void CategoriesWindow::DeleteSelected() {
  DeleteSelectedItems([](Data::CWDatabase& db, const QList<qint64>& ids) {
    DeleteCategories(db, ids, [](qint64) { Platform::msgBox(Strings::kTheCategoryIsInUse()); });
  });
}

void CategoriesWindow::btnExport_Action() {
  UI::ShowWaitCursor(true);
  const QString text = UI::CopyToSpreadsheet(*CategoryList, false, false, 44);
  UI::ShowWaitCursor(false);
  const FileType& csv = MainFileTypes::CSV();
  const QString path =
      UI::ChooseExportFile(Strings::kExport(), Strings::kExport() + csv.Extension(), csv.Filter());
  if (path.isEmpty()) return;
  if (!WriteCsvFile(path, text, QStringLiteral("CategoriesWindow.btnExport.Action"))) return;
  // Every row of the list went, its heading aside.
  Platform::msgBox(UI::ExportedText(CategoryList->RowCount(), QStringLiteral("row"),
                                    QStringLiteral("rows"), path));
}

void CategoriesWindow::btnMerge_Action() {
  const QList<qint64> selected = SelectedIds();
  if (selected.size() < 2) {
    Platform::msgBox(Strings::kYouMustSelectAtLeast2OrMoreCategories());
    return;
  }
  qint64 target = 0;
  {
    winMergeCategories dialog;
    if (UI::OpenWindow(&dialog, true, true, nullptr) != 0) return;
    target = dialog.ID;
  }
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToMerge())) return;
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  try {
    switch (CheckMerge(*db, selected, target)) {
      case MergeCheck::Ok:
        break;
      case MergeCheck::TooFew:
        Platform::msgBox(Strings::kYouMustSelectAtLeast2OrMoreCategories());
        return;
      case MergeCheck::NoTarget:
        Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kCategory()));
        return;
      case MergeCheck::AncestorOfTarget:
        Platform::msgBox(Strings::kYouCannotMerge());
        return;
    }
    MergeCategories(*db, selected, target);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown, rolled back; the list keeps its rows and selection
  }
  try {
    PopulateCategoryList();
  } catch (const Data::CWDatabaseException&) {
    return;
  }
  SelectRowWithId(target);
  Platform::msgBox(Strings::kFinishedMergingCategories());
}

}  // namespace Entities
