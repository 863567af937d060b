#include "online/directconnect/DirectConnectSetupWindow.h"

#include <QCloseEvent>
#include <memory>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "online/directconnect/AccountOperations.h"
#include "online/directconnect/DirectConnectAccountsWindow.h"
#include "online/directconnect/DirectConnectFIWindow.h"
#include "platform/prompts/Prompts.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"

namespace {

// The first open window of the class in window order, or null.
template <typename W>
W* firstOpen() {
  for (QWidget* w : UI::windowList())
    if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return found;
  return nullptr;
}

void focus(QWidget* w) {
  w->raise();
  w->activateWindow();
}

}  // namespace

DirectConnectSetupWindow::DirectConnectSetupWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setWindowTitle(Strings::kDirectConnectSetup());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(588, 513);

  ConnectionList = new CustomListBox(this);
  ConnectionList->setObjectName(QStringLiteral("ConnectionList"));
  ConnectionList->setGeometry(20, 10, 548, 379);
  ConnectionList->ColumnCount(1);
  ConnectionList->InitialValue(Strings::kConnectionList());
  ConnectionList->HasHeader(true);
  ConnectionList->ScrollBarVertical(true);
  ConnectionList->RowSelectionType(Platform::ListBox::SelectionSingle);
  ConnectionList->RequiresSelection(false);

  NoteLabel1 = new NoteLabel(Strings::kHelpManualNote(), this);
  NoteLabel1->setObjectName(QStringLiteral("NoteLabel1"));
  NoteLabel1->setGeometry(20, 408, 548, 40);
  NoteLabel1->setWordWrap(true);

  HelpButton = new CustomHelpButton(this);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setGeometry(20, 473, 34, 20);
  HelpButton->setToolTip(Strings::kHelp());

  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->setGeometry(347, 465, 221, 32);

  // The design's tab order: the list, the help button, the note, the buttons' bar.
  setTabOrder(ConnectionList, HelpButton->HelpButton());
  setTabOrder(HelpButton->HelpButton(), OKCancelButtonsContainer1->CancelButton());
  setTabOrder(OKCancelButtonsContainer1->CancelButton(), OKCancelButtonsContainer1->OKButton());

  connect(HelpButton, &CustomHelpButton::Action, this, &DirectConnectSetupWindow::HelpButton_Action);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &DirectConnectSetupWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &DirectConnectSetupWindow::OKCancelButtonsContainer1_CancelAction);
}

void DirectConnectSetupWindow::Open() {
  ConnectionList_Open();
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kAdd()));
  OKCancelButtonsContainer1->CancelButton()->setText(UI::SmartTitleCase(Strings::kDelete()));
  // Return runs Add, the bar's default button.
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  PopulateConnections();
}

void DirectConnectSetupWindow::ConnectionList_Open() {
  ConnectionList->HeaderType(0, Platform::ListBox::HeaderNotSortable);
}

void DirectConnectSetupWindow::PopulateConnections() {
  ConnectionList->DeleteAllRows();
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  std::unique_ptr<Platform::RecordSet> rs = db->SQLSelect(QStringLiteral("SELECT * FROM OFXConnections"));
  if (!rs) return;
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    ConnectionList->AddRow(rs->Field(QStringLiteral("Name")).StringValue());
    ConnectionList->RowTag(ConnectionList->LastIndex(),
                           rs->Field(QStringLiteral("ID")).IntegerValue());
  }
}

void DirectConnectSetupWindow::HelpButton_Action() { app().OpenHelpManual(17); }

void DirectConnectSetupWindow::OKCancelButtonsContainer1_OKAction() {
  if (QWidget* w = firstOpen<DirectConnectFIWindow>()) return focus(w);
  if (QWidget* w = firstOpen<DirectConnectAccountsWindow>()) return focus(w);
  auto window = std::make_unique<DirectConnectFIWindow>();
  UI::OpenWindow(window.get(), true, false, nullptr);
  if (window->ButtonResult == 0) PopulateConnections();
}

void DirectConnectSetupWindow::OKCancelButtonsContainer1_CancelAction() {
  if (ConnectionList->ListIndex() < 0) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    return;
  }
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToDelete(), {}, true,
                       Platform::MessageIcon::Question))
    return;
  const qint64 id = ConnectionList->RowTag(ConnectionList->ListIndex()).toLongLong();
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  {
    Data::Transaction t(*db);
    const QString idText = QString::number(id);
    db->SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET OFXAccountNumber = NULL WHERE OFXConnectionID = ") +
            idText,
        Data::CommitFlag::No);
    db->SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET OFXLastDate = NULL WHERE OFXConnectionID = ") + idText,
        Data::CommitFlag::No);
    db->SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET OFXConnectionID = NULL WHERE OFXConnectionID = ") +
            idText,
        Data::CommitFlag::No);
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM OFXConnections WHERE ID = ") + idText,
                       Data::CommitFlag::No);
    t.commit();
  }
  // The login's keychain item stays: a copy or a restored backup of this file may still use it.
  PopulateConnections();
}

void DirectConnectSetupWindow::Event_Close() {
  if (QWidget* w = firstOpen<DirectConnectAccountsWindow>()) w->close();
}

void DirectConnectSetupWindow::closeEvent(QCloseEvent* event) {
  ButtonResultWindow::closeEvent(event);
  if (event->isAccepted()) Event_Close();
}
