// The CSV import assistant: the file, where it comes from, its date order, column delimiter
// and first row; then which column holds which field; then the import with its progress page,
// the account chooser, the duplicate check of a bank's file and every main window refreshed.
// The choices are kept as preferences for the next import.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <utility>

#include "importexport/CsvImport.h"
#include "importexport/ImportEnd.h"
#include "ui/ButtonResultWindow.h"
#include "ui/controls/SafePopupMenu.h"

class ColonCheckBox;
class ColonLabel;
class CustomComboBox;
class CustomHelpButton;
class CustomPushButton;
class NoteLabel;
class OKCancelButtonsContainer;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QStackedWidget;
class PreviewCSVWindow;

// The encoding popup: a caption wider than the closed popup ends in "…", never cut short.
class EncodingPopupMenu : public SafePopupMenu {
 public:
  using SafePopupMenu::SafePopupMenu;
  // The current row's caption as the closed popup shows it, and the width it has to do so.
  QString shownText() const;
  int textRoom() const;
  // The open list as wide as its widest caption.
  void fitListToCaptions();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

namespace Platform {
class AnchorLayout;
}

class ImportCSVWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // file: the file to import (a file dropped on a main window), or empty to choose it here.
  explicit ImportCSVWindow(const QString& file = {}, QWidget* parent = nullptr);

  QString mFile;
  // The account that received the import's rows, -1 for none.
  qint64 mAccID = -1;

  QFrame* Separator1;
  QStackedWidget* MainPanel;
  // File page.
  ColonLabel* FilenameText;
  QLineEdit* FilenameField;
  CustomPushButton* BrowseButton;
  QRadioButton* BankRadio;
  QRadioButton* PackageRadio;
  ColonLabel* Label1;
  SafePopupMenu* DatePopup1;
  ColonLabel* Label12;
  SafePopupMenu* DelimiterPopup;
  ColonLabel* Label11;
  CustomComboBox* StartingRowCombo;
  // The file's encoding: Automatic (the one guessed, named in its row), or one the user
  // chooses; every open preview shows the file in it at once.
  ColonLabel* EncodingLabel;
  EncodingPopupMenu* EncodingPopup;
  // Progress page.
  QProgressBar* ProgressWheel1;
  QLabel* StatusText;
  // Mapping page.
  ColonLabel* Label5;
  SafePopupMenu* DatePopup;
  ColonLabel* Label6;
  SafePopupMenu* NumberPopup;
  ColonLabel* Label8;
  SafePopupMenu* PayeePopup;
  ColonLabel* Label9;
  SafePopupMenu* MemoPopup;
  ColonLabel* CategoryText;
  SafePopupMenu* CategoryPopup;
  QFrame* Separator2;
  ColonLabel* Label7;
  SafePopupMenu* WithdrawalPopup;
  ColonLabel* Label13;
  SafePopupMenu* DepositPopup;
  ColonCheckBox* AmountCheck;
  CustomComboBox* Number2Combo;
  // Below the pages.
  NoteLabel* Label3;
  CustomHelpButton* HelpButton;
  CustomPushButton* PushButton1;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 private:
  void BrowseButton_Action();
  void StartingRowCombo_LostFocus();
  void AmountCheck_Action(bool switchedOn);
  void PushButton1_Action();
  // The Automatic row names what the file now chosen is read as.
  void refreshEncodingGuess();
  // Gives the encoding popup the room its caption needs: what the delimiter popup and its label
  // leave over, then a wider window within the screen.
  void fitFileRow();
  void EncodingPopup_Change();
  // The encoding chosen; empty for Automatic.
  QString chosenEncoding() const;
  void OKCancelButtonsContainer1_OKAction();
  void Event_Open();
  void setWindowHeight(int height);
  // The file to read: the one handed in or picked, else the typed path.
  QString chosenFile() const;
  qint64 startingRow() const;
  void storeSettings();
  // The chooser, the import and the duplicate check through the import driver; what the end
  // of it says, shown by showEnd.
  ImportExport::CSVImport::Options chosenOptions() const;
  bool confirmDateOrder(const QString& path);
  ImportExport::ImportOutcome runImport(const QString& path);
  void showEnd(const ImportExport::ImportOutcome& outcome);

  Platform::AnchorLayout* mLayout;
  QList<QPointer<PreviewCSVWindow>> mPreviews;
  QString mGuessedFor;  // the file the Automatic row's name was read from
  // What the end says of amounts whose decimal mark was taken on a guess; empty for none.
  QString mMarkNote;
};

namespace ImportExport {

// The encodings the CSV window offers beside Automatic, as (name, caption): UTF-8, the
// Windows code pages of the banks' files, the East Asian pages, KOI8-R, the common ISO-8859
// sets and UTF-16 without a mark.
QList<std::pair<QString, QString>> CsvEncodingRows();
// How an encoding's name reads in the window: "Windows-1251 (Cyrillic)", "UTF-8", …
QString EncodingCaption(const QString& name);

// The file page's row of column delimiter, starting row and encoding. `delimiterNeed`: the
// delimiter popup's widest row with the popup's frame; `delimiterLabelNeed`: its label's text;
// `encodingNeed`: the encoding popup's caption with its frame; `windowRoom`: how much wider the
// window may grow on its screen.
struct CsvFileRow {
  int delimiterWidth;  // the delimiter popup's width
  int shift;           // how far the starting row and the encoding stand left of the design
  int encodingWidth;   // the encoding popup's width
  int windowGrowth;    // how much wider than the design the window is
};
CsvFileRow FitCsvFileRow(int delimiterNeed, int delimiterLabelNeed, int encodingNeed,
                         int windowRoom);

}  // namespace ImportExport
