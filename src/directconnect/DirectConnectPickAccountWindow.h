// Picks the account of the data file that a bank's account is linked to, with the date the
// downloads start from (1 January 2000 unless the box is ticked and another date typed).
// Accounts linked from the same list already are not offered.
#pragma once

#include <QDateTime>
#include <QList>

#include "ui/ButtonResultWindow.h"

class CustomDateControl;
class OKCancelButtonsContainer;
class QCheckBox;
class QComboBox;

class DirectConnectPickAccountWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  DirectConnectPickAccountWindow(const QList<qint64>& linkedAccounts, const QString& initialType,
                                 const QString& initialName, QWidget* parent = nullptr);

  QList<qint64> mLinkedAccounts;
  QString mInitialType;
  QString mInitialName;
  // Set by OK: the chosen Accounts.ID and the start date at 00:00:00.
  qint64 RowTag = -1;
  QDateTime StartDate;

  QComboBox* AccountPopup;
  QCheckBox* DateCheck;
  CustomDateControl* StartDateField;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 private:
  void populateAccounts();
  void OKAction();
};
