// The window a user sees while no data file is open. One window, two faces: the welcome page
// (set up a new file, open the demo, open a file, restore a backup, online help) and the
// seven-step wizard that creates, fills and protects a new data file. Both faces are placed by
// code at fixed points and slide in and out through the animation kit.
#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QString>
#include <functional>

#include "setup/NewFileName.h"
#include "ui/ItemWindows.h"
#include "ui/OpenerWindows.h"
#include "ui/controls/HighContrastFriendlyWindow.h"

class AppIconCanvas;
class ColonLabel;
class CustomHelpButton;
class CustomPasswordControl;
class MyBevelButton;
class NoteLabel;
class QLabel;
class SafePopupMenu;

namespace Platform {
class Label;
class Rectangle;
}  // namespace Platform

// The file-name field: a typed ":" is refused with a beep (pasted text is not filtered).
class WelcomeFilenameField : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;
  // Answers true to swallow the key.
  std::function<bool(const QString& key)> onKeyDown;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class WelcomeWindow : public HighContrastFriendlyWindow, public UI::WelcomeWizardWindow {
  Q_OBJECT

 public:
  explicit WelcomeWindow(QWidget* parent = nullptr);
  ~WelcomeWindow() override;

  // ---- State ------------------------------------------------------------------------------
  // Closing the window quits the application while set.
  bool mCanceled = true;
  // Suppresses the "Are you sure you want to cancel?" question (and the import check).
  bool mNoCloseMsg = false;
  // The wizard's current step, 0 for step 1 up to 6 for step 7.
  qint64 mPage = 0;
  // The wizard has finished (UI::WelcomeWizardWindow::mOK).
  bool mOK() const override { return mFinished; }
  void setOK(bool ok) { mFinished = ok; }

  // ---- Welcome page -------------------------------------------------------------------------
  QWidget* cnvWelcome;
  Platform::Rectangle* rectWelcomeHeading;
  Platform::Label* lblWelcomeHeading;
  MyBevelButton* SetupButton;
  MyBevelButton* DemoButton;
  MyBevelButton* OpenButton;
  MyBevelButton* RestoreButton;
  Platform::Label* HelpLink;
  QFrame* Separator1;
  AppIconCanvas* AppIcon;

  // ---- Wizard frame -------------------------------------------------------------------------
  QWidget* cnvWizard;
  Platform::Rectangle* rectHeading;
  Platform::Label* lblHeading;
  Platform::Label* lblStep;
  QFrame* Separator2;
  AppIconCanvas* AppIcon2;
  CustomHelpButton* HelpButton;
  MyBevelButton* CancelButton;
  MyBevelButton* BackButton;
  MyBevelButton* NextButton;

  // ---- Steps ------------------------------------------------------------------------------
  QWidget* cnvStep1;
  QWidget* cnvStep2;
  QWidget* cnvStep3;
  QWidget* cnvStep4;
  QWidget* cnvStep5;
  QWidget* cnvStep6;
  QWidget* cnvStep7;
  ColonLabel* Header1Text;
  WelcomeFilenameField* FilenameField;
  ColonLabel* Header2Text1;
  SafePopupMenu* BaseCurrencyPopup;
  ColonLabel* Header2Text;
  MyBevelButton* AddAccountButton;
  QLabel* Label4;
  MyBevelButton* ImportQifButton;
  NoteLabel* Label5;
  // The accounts the file has so far, under the step's buttons.
  QLabel* AddedAccountsText;
  ColonLabel* Header3Text;
  MyBevelButton* AddReminderButton;
  // The reminders and the budgets the file has so far, under their steps' buttons.
  QLabel* AddedRemindersText;
  ColonLabel* Header4Text;
  MyBevelButton* AddBudgetButton;
  QLabel* AddedBudgetsText;
  ColonLabel* Header6Text;
  ColonLabel* ColonLabel2;
  CustomPasswordControl* PasswordField;
  ColonLabel* ColonLabel1;
  CustomPasswordControl* VerifyField;
  QLabel* Header5Text;
  QLabel* Desc5Text;
  // Below the closing sentence: where the file was written (FileWrittenLine).
  QLabel* FileWrittenText;

  // The canvas of a step, 1 to 7.
  QWidget* StepCanvas(qint64 step) const;
  // The control that has the keyboard focus when a step (1 to 7) shows.
  QWidget* StepFocusControl(qint64 step) const;
  // Step 7's closing text; without a site address its last sentence names the Help menu.
  static QString ClosingText(const QString& siteAddress);
  // The accounts step's line for the accounts added so far, in the order given.
  static QString AddedAccountsLine(const QStringList& names);
  // The reminders and budgets steps' lines, likewise.
  static QString AddedRemindersLine(const QStringList& descriptions);
  static QString AddedBudgetsLine(const QStringList& names);
  // The line broken at word boundaries into the lines it needs at width in font, at most
  // mostLines of them: only when it runs past them does the last one end in "…".
  static QStringList AddedAccountsLines(const QString& line, const QFont& font, int width,
                                        int mostLines);
  // Reads the file's accounts (categories aside) into AddedAccountsText, on the lines the step
  // has room for above the note below it, which moves down with it.
  void ShowAddedAccounts();
  // Reads the file's reminders and budgets into their steps' lines.
  void ShowAddedReminders();
  void ShowAddedBudgets();

  // ---- Navigation ---------------------------------------------------------------------------
  void ShowWizard() override;
  void UpdateHeading();
  void AdvanceStep();

  // ---- Handlers -----------------------------------------------------------------------------
  void HelpLink_Open();
  bool HelpLink_MouseDown(int x, int y);
  void HelpLink_MouseUp(int x, int y);
  void RestoreButton_Action();
  void OpenButton_Action();
  void DemoButton_Action();
  void SetupButton_Action();
  void CancelButton_Action();
  void NextButton_Action();
  void BackButton_Action();
  void HelpButton_Action();
  bool FilenameField_KeyDown(const QString& key);
  void AddReminderButton_Action();
  void ImportQifButton_Action();
  void AddAccountButton_Action();
  void AddBudgetButton_Action();
  // True refuses the close.
  bool Event_CancelClose(bool appQuitting);
  void Event_Close();

  // The file this run of the wizard created; empty before step 1 has. One that is to replace
  // a file is built beside it under a hidden name until the finish renames it over it.
  QString CreatedFile() const { return mCreatedFile; }
  // The last step's line naming the file and its folder.
  static QString FileWrittenLine(const QString& path);
  // The file the created one replaces at the finish; empty when it replaces none.
  QString ReplaceTarget() const { return mReplaceTarget; }

  // ---- Seams --------------------------------------------------------------------------------
  // Whether the application is quitting, for a close request.
  static std::function<bool()>& AppQuitting();

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // Gives the current step's control the keyboard focus.
  void FocusStep();
  // Alt with a letter reaches Next, Back, Cancel and the buttons of the step that shows.
  void markWizardButtons();
  void buildWelcomePage();
  void buildWizardFrame();
  void buildSteps();
  void applyColours();
  void connectHandlers();
  void slide(QWidget* control, const QRect& target);
  void resizeWindowTo(const QSize& size);
  // The steps in the text size the user chose, with the room they need (WizardTextSize).
  void fitWizardToTextSize();

  // The wizard's steps (the Next button's work on each).
  bool importWindowVisible() const;
  bool stepCreateFile();
  bool stepBaseCurrency();
  bool stepAccounts();
  bool stepPassword();
  void finishWizard();
  void openItemEditor(UI::ItemKind kind);
  // The finish of a replacing run: the created file renamed over the file it replaces.
  bool moveCreatedFileOverTarget();
  // Cancel's part of the work: the created file closed and deleted.
  void discardCreatedFile();
  void clearPasswords();
  void resetFilenameField();

  bool mFinished = false;
  bool mWizardFitted = false;
  // Placed before it is shown by a frame it may not get (another window's, or a guess): centred
  // again once the window manager has drawn its own.
  bool mCentreWhenFramed = true;
  // The Demo button is opening the demo copy and moving its dates: the window refuses to close.
  bool mOpeningDemo = false;
  QString mCreatedFile;
  QString mReplaceTarget;
};

namespace Setup {
// Creates a new, hidden welcome window (the factory the openers use).
QWidget* NewWelcomeWindow();
}  // namespace Setup
