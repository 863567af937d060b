// The QIF import assistant: the file, where it comes from (a financial institution or another
// application) and the order of its date fields; Next runs the import with its progress page,
// the account chooser when the file names no account of its own, the duplicate check of a
// bank's file, and one message at the end when something failed or was skipped. The date order
// follows the file named: the one its dates can only be read in, else the user's own. Before
// a file is named it is the one chosen last time, or before any import the user's own.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "importexport/ImportFileWindow.h"
#include "importexport/QifReading.h"
#include "ui/ButtonResultWindow.h"

class ColonLabel;
class CustomHelpButton;
class CustomPushButton;
class NoteLabel;
class OKCancelButtonsContainer;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QStackedWidget;
class SafePopupMenu;

class ImportQIFWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // file: the file to import, or empty to let the user choose it here.
  explicit ImportQIFWindow(const QString& file = {}, QWidget* parent = nullptr);

  QString mFile;
  QString mF;
  bool mImportFilter = false;
  // The row tag of the chosen date order: "mmddyy", "ddmmyy" or "yymmdd".
  QString mDateFormat;
  qint64 mAccID = 0;

  QStackedWidget* MainPanel;
  ColonLabel* FilenameText;
  QLineEdit* FilenameField;
  CustomPushButton* BrowseButton;
  QRadioButton* BankRadio;
  QRadioButton* PackageRadio;
  ColonLabel* Label1;
  SafePopupMenu* DatePopup;
  QLabel* lblMultipleQIF;
  QLabel* StatusText;
  QProgressBar* ProgressBar1;
  NoteLabel* Label3;
  CustomHelpButton* HelpButton;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BrowseButton_Action();
  void OKCancelButtonsContainer1_OKAction();
  // The file whose dates decide the order: the given one, else the one the field names.
  QString filePath() const;
  // How each order reads that file's dates, read again only when the file changed.
  const QList<ImportExport::QIFImport::DateOrderFit>& dateFits(const QString& path);
  // The row of the order chosen at the last import, -1 before the first.
  int storedDateRow() const;
  QStringList preferredOrders() const;
  void proposeDateOrder();
  // An order as the popup names it, without its pattern: "Day/Month/Year".
  QString orderName(const QString& order) const;
  // Next's check that the chosen order reads the file's dates; false to stay on the page.
  bool confirmDateOrder(const QString& path);
  void runImport();

  ImportFooter mFooter;
  QString mFittedPath;
  qint64 mFittedSize = -1;
  QDateTime mFittedTime;
  QList<ImportExport::QIFImport::DateOrderFit> mDateFits;
  // The order the user had, before a file's dates moved the popup: the one it opened with,
  // else the last one picked or confirmed. The end says when the file was read otherwise.
  QString mUsersOrder;
};
