/*
 * A dialog offers the accounts that are still free to link and hands the choice back in public
 * fields. The constructor builds the controls and then fills the popup, which needs both the popup
 * and the list of linked accounts in place. OK copies the selected row's tag and the date into the
 * result fields before closing, so a caller should read them only when ButtonResult is 0; after
 * Cancel it is 1 and RowTag is still -1.
 */
#include "directconnect/DirectConnectPickAccountWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "ui/Choosers.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomDateControl.h"

DirectConnectPickAccountWindow::DirectConnectPickAccountWindow(const QList<qint64>& linkedAccounts,
                                                               const QString& initialType,
                                                               const QString& initialName,
                                                               QWidget* parent)
    : ButtonResultWindow(parent),
      mLinkedAccounts(linkedAccounts),
      mInitialType(initialType),
      mInitialName(initialName) {
  setWindowTitle(Strings::kAccount());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(400, 150);

  auto* label = new QLabel(Strings::kAccount() + u':', this);
  label->setGeometry(20, 20, 100, 22);
  AccountPopup = new QComboBox(this);
  AccountPopup->setObjectName(QStringLiteral("AccountPopup"));
  AccountPopup->setGeometry(130, 20, 250, 22);

  DateCheck = new QCheckBox(Strings::kDate() + u':', this);
  DateCheck->setObjectName(QStringLiteral("DateCheck"));
  DateCheck->setGeometry(20, 56, 100, 22);
  StartDateField = new CustomDateControl(this);
  StartDateField->setObjectName(QStringLiteral("StartDateField"));
  StartDateField->setGeometry(130, 56, 120, 22);
  StartDateField->setDateValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
  // The toggled signal fires only on a change, so the state that matches the unticked box has to
  // be set by hand.
  StartDateField->setEnabled(false);

  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->setGeometry(159, 100, 221, 32);

  connect(DateCheck, &QCheckBox::toggled, StartDateField, &QWidget::setEnabled);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &DirectConnectPickAccountWindow::OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this, [this] {
    ButtonResult = 1;
    close();
  });
  populateAccounts();
}

void DirectConnectPickAccountWindow::populateAccounts() {
  AccountPopup->clear();
  UI::PopulateAccountPopup(AccountPopup, nullptr, false, false, true, false, false, false);
  // Rows are removed from the end up. Removing row 2 of 4 moves row 3 into its place, and that one
  // has been checked already; counting upwards would skip it.
  for (int i = AccountPopup->count() - 1; i >= 0; --i) {
    const QVariant tag = AccountPopup->itemData(i);
    // A row without a tag stands for no account and could not give OK an ID.
    if (!tag.isValid() || mLinkedAccounts.contains(tag.toLongLong())) AccountPopup->removeItem(i);
  }
  // With nothing left to offer, the index is -1, which is what OKAction tests for.
  AccountPopup->setCurrentIndex(AccountPopup->count() > 0 ? 0 : -1);
}

void DirectConnectPickAccountWindow::OKAction() {
  if (AccountPopup->currentIndex() < 0) {
    Platform::msgBox(Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kAccount()));
    return;
  }
  RowTag = AccountPopup->currentData().toLongLong();
  // The time of day is dropped, so the start is the beginning of the chosen day.
  StartDate = QDateTime(StartDateField->DateValue().date(), QTime(0, 0));
  ButtonResult = 0;
  close();
}
