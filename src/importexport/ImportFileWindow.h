// The first page that the OFX and CSV import assistants share: the file to import, chosen
// here or handed in. The import itself (parsing, the account chooser and the progress page)
// grows in each assistant in place; until then Next says that the import is not available, and
// the window's result stays "cancelled", so nothing is refreshed as if something had been
// imported.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "ui/ButtonResultWindow.h"

class ColonLabel;
class QComboBox;
class CustomPushButton;
class OKCancelButtonsContainer;
class QLineEdit;

// The Next and Cancel buttons at the bottom right of an import assistant's window (top: their
// top edge): Next runs next, Cancel closes the window.
OKCancelButtonsContainer* AddNextCancelButtons(QWidget* window, int top,
                                               const std::function<void()>& next);

// The three orders of a file's date fields, Month/Day/Year first, each row tagged with its code
// ("mmddyy", "ddmmyy", "yymmdd").
void FillDateOrderPopup(QComboBox* popup);

// The duplicate check of a bank's file after its rows went into accountId: newIds is reduced to
// the rows that have a partner, existingIds gets the partners, and the duplicates window (when
// its library is in the program) opens within parent. A failed check leaves the import standing.
void OfferDuplicates(qint64 accountId, QList<qint64>& newIds, QList<qint64>& existingIds,
                     QWidget* parent, const QString& title);

class ImportFileWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // title: the window's title and the name of the import; filter: the file chooser's filter.
  ImportFileWindow(const QString& objectName, const QString& title, const QString& filter,
                   const QString& file, QWidget* parent);

  QString mFile;

  ColonLabel* FilenameText;
  QLineEdit* FilenameField;
  CustomPushButton* BrowseButton;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 private:
  void BrowseButton_Action();
  void OKCancelButtonsContainer1_OKAction();

  QString mTitle;
  QString mFilter;
};

// An OFX, QFX or QBO statement file.
class ImportOFXWindow : public ImportFileWindow {
  Q_OBJECT

 public:
  explicit ImportOFXWindow(const QString& file = {}, QWidget* parent = nullptr);
};
