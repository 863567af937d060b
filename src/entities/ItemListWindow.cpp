// The list windows' shared bar, reselection and frame memory.
#include "entities/ItemListWindow.h"

#include <QCloseEvent>
#include <QWindowStateChangeEvent>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "platform/prompts/Prompts.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/FormTextSize.h"
#include "ui/ListUtilities.h"
#include "ui/RememberedPlace.h"
#include "ui/WindowOpening.h"
#include "ui/WindowRoom.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"

namespace Entities {

ItemListWindow::ItemListWindow(const QString& prefix, const QString& title, QSize designSize,
                               const QRect& listRect, QPoint barPosition, QSize minimumSize,
                               QWidget* parent)
    : HighContrastFriendlyWindow(parent), mPrefix(prefix), mDesignedWidth(designSize.width()) {
  setWindowTitle(title);
  Layout = SetUpResizableFrame(designSize, minimumSize.isValid() ? minimumSize : designSize);

  List = new CustomListBox(this);
  List->ColumnCount(1);
  List->HasHeader(false);
  List->ScrollBarVertical(true);
  List->HasBorder(true);
  List->RowSelectionType(Platform::ListBox::SelectionMultiple);
  List->onDoubleClick = [this] { EditAction(); };
  Layout->Place(List, listRect, Platform::AnchorAll);

  ButtonsContainer = new RecordButtonsContainer(this);
  ButtonsContainer->setObjectName(QStringLiteral("ButtonsContainer"));
  connect(ButtonsContainer, &RecordButtonsContainer::RecordAction, this, [this] { AddItem(); });
  connect(ButtonsContainer, &RecordButtonsContainer::AddMoreAction, this, [this] { EditAction(); });
  connect(ButtonsContainer, &RecordButtonsContainer::CancelAction, this,
          [this] { DeleteSelected(); });
  Layout->Place(ButtonsContainer, QRect(barPosition, QSize(350, 32)),
                Platform::AnchorRight | Platform::AnchorBottom);
  setTabOrder(List, ButtonsContainer->RecordButton());
  setTabOrder(ButtonsContainer->RecordButton(), ButtonsContainer->AddMoreButton());
  setTabOrder(ButtonsContainer->AddMoreButton(), ButtonsContainer->CancelButton());
}

void ItemListWindow::Open() {
  ButtonsContainer->RecordButton()->setText(UI::SmartTitleCase(Strings::kAdd()));
  ButtonsContainer->AddMoreButton()->setText(UI::SmartTitleCase(Strings::kEdit()));
  ButtonsContainer->CancelButton()->setText(UI::SmartTitleCase(Strings::kDelete()));
  ButtonsContainer->RecordButton()->setDefault(true);
  ButtonsContainer->RecordButton()->setAutoDefault(true);
  // The items read at the text size the user chose, as the register's rows do.
  UI::ApplyListTextSize(*List);
  PopulateList();
  // Where the user left it while it fits the screen, else over the window it was opened from.
  const bool stored =
      UI::OpenWhereLeftElseOverOwner(*this, mPrefix, &mState, UI::OwnerToOpenOver(this));
  // Every close stores the frame: one still at the designed width is no size the user chose.
  mWidthSet = stored && width() != mDesignedWidth ? -1 : width();
  OpenList();
}

QList<qint64> ItemListWindow::SelectedIds() const {
  QList<qint64> ids;
  for (int row = 0; row < List->RowCount(); ++row)
    if (List->Selected(row)) ids << List->RowTag(row).toLongLong();
  return ids;
}

void ItemListWindow::SelectRowWithId(qint64 id) {
  for (int row = 0; row < List->RowCount(); ++row) {
    if (List->RowTag(row).toLongLong() == id) {
      List->ListIndex(row);
      return;
    }
  }
  List->ListIndex(-1);
}

void ItemListWindow::SelectRowAtOrLast(int index) {
  if (List->RowCount() == 0 || index < 0) {
    List->ListIndex(-1);
    return;
  }
  List->ListIndex(std::min(index, List->RowCount() - 1));
}

void ItemListWindow::OpenItem(qint64 id, const std::function<qint64()>& edit,
                              const std::function<qint64()>& addedId) {
  if (edit() == 1) return;
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  if (id == -1) id = addedId ? addedId() : db->LastRowID();
  try {
    PopulateList();
  } catch (const Data::CWDatabaseException&) {
    return;
  }
  SelectRowWithId(id);
  // A name added or renamed longer than those it opened for reads whole as it would on a fresh
  // opening: the same widening, about where the window stands, while its width is still its own.
  if (isVisible()) UI::WidenForColumns(*this, *List, mWidthSet);
}

void ItemListWindow::DeleteSelectedItems(
    const std::function<void(Data::CWDatabase&, const QList<qint64>&)>& remove,
    const std::function<void()>& after) {
  if (!UI::CheckSelected(*List)) return;
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToDelete(), {}, true,
                       Platform::MessageIcon::Information))
    return;
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  const int first = List->ListIndex();
  try {
    remove(*db, SelectedIds());
  } catch (const Data::CWDatabaseException&) {
    return;  // shown, rolled back; the list still shows what it showed
  }
  if (after) after();
  try {
    PopulateList();
  } catch (const Data::CWDatabaseException&) {
    return;
  }
  SelectRowAtOrLast(first);
}

void ItemListWindow::EditAction() {
  if (!UI::CheckSelected(*List)) return;
  EditItem(List->RowTag(List->ListIndex()).toLongLong());
}

void ItemListWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) mState.StateChanged(windowState());
  HighContrastFriendlyWindow::changeEvent(event);
}

void ItemListWindow::resizeEvent(QResizeEvent* event) {
  mState.Resized(windowState());
  HighContrastFriendlyWindow::resizeEvent(event);
}

void ItemListWindow::showEvent(QShowEvent* event) {
  HighContrastFriendlyWindow::showEvent(event);
  // Long names whole while the screen has room, about the centre it opened at over its owner; a
  // frame the user left keeps its size.
  if (mShown) return;
  mShown = true;
  UI::WidenForColumns(*this, *List, mWidthSet);
}

void ItemListWindow::closeEvent(QCloseEvent* event) {
  Preferences::StoreFrameOf(*this, mPrefix, mState);
  HighContrastFriendlyWindow::closeEvent(event);
}

}  // namespace Entities
