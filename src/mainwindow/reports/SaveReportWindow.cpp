/*
 * Asks for a report name, checks it against SavedReports and hands it back through mName and
 * ButtonResult. The constructor builds the controls, fills the list and then blanks the field. OK
 * either keeps the window open with the focus back in the field, or stores the name, sets
 * ButtonResult to 0 and closes. Cancel only closes, so the caller must look at ButtonResult before
 * using Name().
 */
#include "mainwindow/reports/SaveReportWindow.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "core/text/NameCompare.h"
#include "data/CWDatabase.h"
#include "platform/prompts/Prompts.h"
#include "platform/sqlite/RecordSet.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/Labels.h"

SaveReportWindow::SaveReportWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("SaveReportWindow"));
  setWindowTitle(Strings::kEdit());
  // No close box: OK or Cancel ends it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(353, 122);
  NameLabel = new ColonLabel(Strings::kName(), this);
  NameLabel->setObjectName(QStringLiteral("NameLabel"));
  NameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  NameLabel->setGeometry(20, 14, 81, 20);
  NameField = new QComboBox(this);
  NameField->setObjectName(QStringLiteral("NameField"));
  // Must come before the completer() and lineEdit() calls: a combo box that is not editable has
  // neither and returns null.
  NameField->setEditable(true);
  // Otherwise pressing Enter would add the typed text to the list of saved names.
  NameField->setInsertPolicy(QComboBox::NoInsert);
  NameField->completer()->setCompletionMode(QCompleter::InlineCompletion);
  // A case-blind completer lets the combo box put a saved name's letters over the typed ones
  // when the field loses the focus to OK: "june" must stay "june".
  NameField->completer()->setCaseSensitivity(Qt::CaseSensitive);
  NameField->setGeometry(113, 14, 220, 22);
  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->setGeometry(112, 70, 221, 32);
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  setTabOrder(NameField, OKCancelButtonsContainer1->OKButton());
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &SaveReportWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &SaveReportWindow::OKCancelButtonsContainer1_CancelAction);
  NameField_Open();
  // The first item added to an empty combo box becomes current, so the field would open showing a
  // saved name. This has to follow the filling.
  NameField->setCurrentIndex(-1);
  NameField->setEditText(QString());
}

// Sets mName at once, before any OK, so Name() returns this preset even after Cancel.
void SaveReportWindow::Name(const QString& name) {
  mName = name.trimmed();
  NameField->setEditText(mName);
}

void SaveReportWindow::NameField_Open() {
  if (!app().MainDatabase) return;
  // The plain query: without names the list stays empty.
  auto rs =
      app().MainDatabase->SQLSelect(QStringLiteral("SELECT Name FROM SavedReports ORDER BY Name"));
  if (!rs) return;
  for (; !rs->AfterLastRow(); rs->MoveNext())
    NameField->addItem(rs->Field(QStringLiteral("Name")).StringValue());
}

void SaveReportWindow::OKCancelButtonsContainer1_OKAction() {
  const QString typed = NameField->currentText().trimmed();
  if (typed.isEmpty()) {
    Platform::msgBox(Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kName()));
    NameField->setFocus();
    return;
  }
  // Compared here, not by SQL's UPPER, which folds ASCII letters only: "été" and "ÉTÉ" are one
  // name.
  bool taken = false;
  // With no database open nothing counts as taken, and any name that isn't blank is accepted.
  if (app().MainDatabase) {
    auto rs = app().MainDatabase->SQLSelectSafe(QStringLiteral("SELECT Name FROM SavedReports"));
    for (; !rs->AfterLastRow() && !taken; rs->MoveNext())
      taken = Text::SameName(rs->Field(QStringLiteral("Name")).StringValue(), typed);
  }
  if (taken) {
    if (IsEdit) {
      Platform::msgBox(Strings::kItemAlreadyExists());
      NameField->setFocus();
      return;
    }
    if (!Platform::yesNo(Strings::kItemAlreadyExistsReplace(), {}, true,
                         Platform::MessageIcon::Information)) {
      // Declining the replacement keeps the window open with the text selected, so typing
      // overwrites it.
      NameField->lineEdit()->selectAll();
      NameField->setFocus();
      return;
    }
  }
  // Keeps the user's own spelling: "june" typed over a saved "June" is handed back as "june".
  mName = typed;
  ButtonResult = 0;
  close();
}

void SaveReportWindow::OKCancelButtonsContainer1_CancelAction() { close(); }
