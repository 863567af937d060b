// The preferences dialog: entry and import behaviour, sounds and the start page (General), list
// colours, appearance and text size (Appearance), and the backup and data folders (Advanced).
// The edited values stay in the controls until OK stores them.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVariantAnimation>

#include "datawindows/PreferencesForm.h"
#include "datawindows/SmallControls.h"
#include "platform/text/PathField.h"
#include "ui/ButtonResultWindow.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/Labels.h"
#include "ui/controls/PushButtonDots.h"

class PreferencesWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit PreferencesWindow(QWidget* parent = nullptr);

  // True while a colour picker opened by a swatch is on screen.
  bool mColorPicker = false;

  QTabWidget* tabMain;
  CustomHelpButton* HelpButton;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;
  QTimer tmrClearFocus;

  // General
  QCheckBox* UseTransactionFormCheck;
  QCheckBox* DontRememberLastTransactionDateCheck;
  QCheckBox* ClearNewTransactionCheck;
  QCheckBox* DontClearImportedTransactionCheck;
  QCheckBox* DontCategorizeImportedTransactionsCheck;
  QCheckBox* chkAutoFillTransaction;
  QCheckBox* chkAutoInsertDecimal;
  QCheckBox* chkPlaySounds;
  ColonLabel* lblStartPage;
  QWidget* Canvas1;
  QRadioButton* chkOverview;
  QRadioButton* chkAccounts;
  QRadioButton* chkReminders;
  QRadioButton* chkBudget;
  QRadioButton* chkLastAccount;

  // Appearance
  ColonLabel* TextColorLabel;
  DataWindows::ColorSwatch* TextColorRect;
  ColonLabel* BackgroundColorLabel;
  DataWindows::ColorSwatch* BGColorRect;
  ColonLabel* BackgroundColor2Label;
  DataWindows::ColorSwatch* BGColor2Rect;
  ColonLabel* CreditsColorLabel;
  DataWindows::ColorSwatch* CreditColorRect;
  ColonLabel* DebitsColorLabel;
  DataWindows::ColorSwatch* DebitColorRect;
  CustomPushButton* btnReset;
  QCheckBox* chkForceLightAppearance;
  ColonLabel* FontSizeLabel;
  QRadioButton* NormalRadio;
  QRadioButton* LargeRadio;
  QRadioButton* LargerRadio;
  QCheckBox* chkBoldText;

  // Advanced
  ColonLabel* BackupLabel;
  Platform::PathField* BackupField;
  PushButtonDots* BroweseButton;
  QLabel* Label1;
  QLineEdit* txtBackupDays;
  DataWindows::UpDownArrows* udaBackupDays;
  QLabel* Label2;
  ColonLabel* DataFolderLabel;
  Platform::PathField* DataFolderField;
  PushButtonDots* DataFolderBroweseButton;

  // The window's height for a tab: General 475, Appearance 417, Advanced 300.
  static int HeightForTab(int tab);
  // True while the height is still moving to the selected tab's.
  bool isAnimating() const { return mHeightAnimation.state() == QAbstractAnimation::Running; }

 protected:
  void Open() override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();
  void HelpButton_Action();
  void btnReset_Action();
  void tabMain_Change();
  void tmrClearFocus_Action();
  void ColorRect_MouseUp(DataWindows::ColorSwatch* swatch, const QString& prompt);
  void udaBackupDays_Up();
  void udaBackupDays_Down();
  void browseFolder(QLineEdit* field, const QString& title);

  // Puts a page control at its place given in window coordinates.
  template <typename W>
  W* place(W* widget, const char* name, int left, int top, int width, int height);
  template <typename W>
  W* place(W* widget, const char* name, const QRect& designed);
  void placeControls();
  void showForm(const PreferencesDialog::Form& form);
  PreferencesDialog::Form formFromControls() const;
  void fillSwatches(const PreferencesDialog::Form& form);
  bool refuseWhilePickerOpen();

  QList<QPair<QWidget*, QRect>> mPlaced;
  QVariantAnimation mHeightAnimation;
  bool mClosing = false;
};
