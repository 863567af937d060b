// The preferences dialog's controls at their designed places, the form going in and out of
// them, the colour choices and the animated height of each tab.
#include "datawindows/PreferencesWindow.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QRegularExpressionValidator>

#include "core/strings/Strings.h"
#include "datawindows/DataWindows.h"
#include "platform/prompts/Prompts.h"
#include "ui/AppShell.h"
#include "ui/WindowOpening.h"

namespace {

QColor toQColor(Preferences::Color color) { return Preferences::ToQColor(color); }
Preferences::Color fromQColor(const QColor& color) { return Preferences::FromQColor(color); }

}  // namespace

template <typename W>
W* PreferencesWindow::place(W* widget, const char* name, int left, int top, int width, int height) {
  return place(widget, name, QRect(left, top, width, height));
}

// Only records where the control belongs; the geometry is set later by placeControls. The list
// holds plain pointers while the Qt parent owns the widgets, so a control placed here must not be
// deleted while the window can still be shown. Call this for a container before its children,
// because placeControls works through the list in order.
template <typename W>
W* PreferencesWindow::place(W* widget, const char* name, const QRect& designed) {
  widget->setObjectName(QLatin1String(name));
  mPlaced.append({widget, designed});
  return widget;
}

PreferencesWindow::PreferencesWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("PreferencesWindow"));
  setWindowTitle(Strings::kPreferences());
  // A titled window without close, minimise or zoom buttons; only a tab change moves its height.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // The height matches HeightForTab for the first tab. Qt holds back the resize event of a window
  // that is not yet shown, so resizeEvent does not run before the controls it moves exist.
  setFixedSize(680, 475);

  tabMain = new QTabWidget(this);
  tabMain->setObjectName(QStringLiteral("tabMain"));
  tabMain->setGeometry(20, 0, 640, 400);
  auto* general = new QWidget;
  auto* appearance = new QWidget;
  auto* advanced = new QWidget;
  // addTab takes ownership of the page. The order fixes the indexes 0, 1 and 2 that HeightForTab
  // tells apart, so a new or moved tab needs its height changed there too.
  tabMain->addTab(general, Strings::kGeneral());
  tabMain->addTab(appearance, Strings::kAppearance());
  tabMain->addTab(advanced, Strings::kAdvanced());

  // ---- General, in reading order ----
  auto check = [this](QWidget* page, const QString& caption, const char* name, int left, int top,
                      int width) {
    // The page is the parent, yet left and top count from the window's corner, as for every placed
    // control.
    return place(new QCheckBox(caption, page), name, left, top, width, 20);
  };
  UseTransactionFormCheck = check(general, Strings::kUseFormToAddAndEditTransaction(),
                                  "UseTransactionFormCheck", 40, 48, 610);
  DontRememberLastTransactionDateCheck =
      check(general, Strings::kDontRememberLastDateWhenAddingTransaction(),
            "DontRememberLastTransactionDateCheck", 40, 74, 610);
  ClearNewTransactionCheck =
      check(general, Strings::kAutomaticallyMarkAsClearedWhenAddingTransaction(),
            "ClearNewTransactionCheck", 40, 100, 610);
  DontClearImportedTransactionCheck =
      check(general, Strings::kDontAutomaticallyMarkAsClearedWhenImportingTransaction(),
            "DontClearImportedTransactionCheck", 40, 127, 610);
  DontCategorizeImportedTransactionsCheck =
      check(general, Strings::kDontAutomaticallyCategorizeImportedTransactions(),
            "DontCategorizeImportedTransactionsCheck", 40, 152, 610);
  chkAutoFillTransaction = check(general, Strings::kAutomaticallyFillTransactionDe(),
                                 "chkAutoFillTransaction", 40, 177, 610);
  chkAutoInsertDecimal = check(general, Strings::kAutomaticallyInsertDecimalPoint(),
                               "chkAutoInsertDecimal", 40, 202, 610);
  chkPlaySounds = check(general, Strings::kPlaySoundEffects(), "chkPlaySounds", 40, 227, 610);
  lblStartPage =
      place(new ColonLabel(Strings::kStartPage(), general), "lblStartPage", 40, 260, 95, 20);
  // The start-page buttons are one radio group of their own, apart from the text-size group.
  Canvas1 = place(new QWidget(general), "Canvas1", 40, 283, 346, 107);
  Canvas1->setFocusPolicy(Qt::NoFocus);
  // Qt makes radio buttons with the same parent exclude each other, so the parent passed here
  // decides the group: Canvas1 for the start pages, the appearance page itself for the text sizes.
  auto radio = [this](QWidget* parent, const QString& caption, const char* name, int left, int top,
                      int width) {
    return place(new QRadioButton(caption, parent), name, left, top, width, 20);
  };
  chkOverview = radio(Canvas1, Strings::kOverview(), "chkOverview", 40, 283, 155);
  chkAccounts = radio(Canvas1, Strings::kAccounts(), "chkAccounts", 40, 303, 155);
  chkReminders = radio(Canvas1, Strings::kReminders(), "chkReminders", 40, 323, 155);
  chkBudget = radio(Canvas1, Strings::kBudget(), "chkBudget", 40, 343, 155);
  chkLastAccount = radio(Canvas1, QStringLiteral("Last account"), "chkLastAccount", 40, 363, 155);

  // ---- Appearance ----
  auto swatch = [this](QWidget* page, const char* name, int left, int top) {
    return place(new DataWindows::ColorSwatch(page), name, left, top, 108, 22);
  };
  auto label = [this](QWidget* page, const QString& text, const char* name, int left, int top,
                      int width) {
    return place(new ColonLabel(text, page), name, left, top, width, 20);
  };
  TextColorLabel = label(appearance, Strings::kTextColor(), "TextColorLabel", 40, 48, 108);
  TextColorRect = swatch(appearance, "TextColorRect", 40, 72);
  BackgroundColorLabel =
      label(appearance, Strings::kBackgroundColor(), "BackgroundColorLabel", 167, 49, 128);
  BGColorRect = swatch(appearance, "BGColorRect", 167, 72);
  BackgroundColor2Label =
      label(appearance, Strings::kBackgroundColor2(), "BackgroundColor2Label", 299, 48, 171);
  BGColor2Rect = swatch(appearance, "BGColor2Rect", 299, 72);
  CreditsColorLabel =
      label(appearance, Strings::kDepositColor(), "CreditsColorLabel", 40, 105, 128);
  CreditColorRect = swatch(appearance, "CreditColorRect", 40, 127);
  DebitsColorLabel =
      label(appearance, Strings::kWithdrawalColor(), "DebitsColorLabel", 167, 105, 128);
  DebitColorRect = swatch(appearance, "DebitColorRect", 167, 127);
  btnReset = place(new CustomPushButton(Strings::kResetColors(), appearance), "btnReset", 299, 127,
                   135, 22);
  QFont small = btnReset->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  btnReset->setFont(small);
  chkForceLightAppearance =
      check(appearance, Strings::kForceLightAppearance(), "chkForceLightAppearance", 40, 160, 235);
  FontSizeLabel = label(appearance, Strings::kTextSize(), "FontSizeLabel", 40, 192, 177);
  NormalRadio = radio(appearance, Strings::kNormal(), "NormalRadio", 40, 219, 128);
  LargeRadio = radio(appearance, Strings::kLarge(), "LargeRadio", 40, 239, 128);
  LargerRadio = radio(appearance, Strings::kLarger(), "LargerRadio", 40, 260, 128);
  chkBoldText = check(appearance, QStringLiteral("Bold text"), "chkBoldText", 40, 289, 128);

  // ---- Advanced ----
  BackupLabel = label(advanced, Strings::kBackupFolder(), "BackupLabel", 47, 48, 407);
  // A folder row reaches the page's right margin as far as its left one: a long path shows
  // whole where the page has the room, not cut beside blank.
  const PreferencesDialog::FolderRow backupRow = PreferencesDialog::FolderRowPlaces(680, 72);
  // The row is worked out once, for a width of 680. That is enough because the height animation
  // passes the current width back unchanged.
  BackupField = place(new Platform::PathField(advanced), "BackupField", backupRow.field);
  BroweseButton = place(new PushButtonDots(Strings::kSelect(), advanced), "BroweseButton",
                        backupRow.button);
  Label1 = place(new QLabel(Strings::kKeepBackupsFor(), advanced), "Label1", 37, 106, 170, 20);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  txtBackupDays = place(new QLineEdit(advanced), "txtBackupDays", 213, 106, 45, 22);
  // Limits typing to at most three digits. An empty field is accepted too, and StoreForm then
  // keeps the stored number. The line edit is the validator's parent and frees it.
  txtBackupDays->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,3}")), txtBackupDays));
  udaBackupDays = place(new DataWindows::UpDownArrows(advanced), "udaBackupDays", 260, 106, 13, 23);
  Label2 = place(new QLabel(Strings::kDays2(), advanced), "Label2", 278, 106, 55, 20);
  DataFolderLabel = label(advanced, Strings::kDataFolder(), "DataFolderLabel", 47, 146, 407);
  const PreferencesDialog::FolderRow dataRow = PreferencesDialog::FolderRowPlaces(680, 170);
  DataFolderField = place(new Platform::PathField(advanced), "DataFolderField", dataRow.field);
  DataFolderBroweseButton = place(new PushButtonDots(Strings::kSelect(), advanced),
                                  "DataFolderBroweseButton", dataRow.button);

  // ---- The window's own controls ----
  HelpButton = new CustomHelpButton(this);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->move(20, 433);
  HelpButton->setFocusPolicy(Qt::NoFocus);
  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->move(439, 427);
  OKCancelButtonsContainer1->CancelButton()->setCancel(true);
  setTabOrder(tabMain, OKCancelButtonsContainer1);

  // Fires once for each start; Open starts it after filling the controls.
  tmrClearFocus.setSingleShot(true);
  tmrClearFocus.setInterval(10);
  // Each animation step fixes the window at a new height, and the resize event that follows moves
  // the tab panel, the help button and the button bar along with it.
  mHeightAnimation.setDuration(300);
  connect(&mHeightAnimation, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& h) { setFixedSize(width(), h.toInt()); });

  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          [this] { OKCancelButtonsContainer1_OKAction(); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { OKCancelButtonsContainer1_CancelAction(); });
  connect(HelpButton, &CustomHelpButton::Action, this, [this] { HelpButton_Action(); });
  connect(btnReset, &QPushButton::clicked, this, [this] { btnReset_Action(); });
  // Connected only after the tabs were added: the first addTab already emits currentChanged, which
  // would otherwise start the height animation while the window is being built.
  connect(tabMain, &QTabWidget::currentChanged, this, [this] { tabMain_Change(); });
  connect(&tmrClearFocus, &QTimer::timeout, this, [this] { tmrClearFocus_Action(); });
  // This table lives only as long as the constructor, so the lambdas below copy the swatch pointer
  // and the prompt instead of referring to an entry.
  const struct {
    DataWindows::ColorSwatch* swatch;
    const char* prompt;
  } swatches[] = {{TextColorRect, "Select Text Color"},
                  {BGColorRect, "Select Background Color"},
                  {BGColor2Rect, "Select Background Color"},
                  {CreditColorRect, "Select Deposit Color"},
                  {DebitColorRect, "Select Withdrawal Color"}};
  for (const auto& s : swatches)
    connect(s.swatch, &DataWindows::ColorSwatch::MouseUp, this,
            [this, swatch = s.swatch, prompt = QString::fromLatin1(s.prompt)] {
              ColorRect_MouseUp(swatch, prompt);
            });
  connect(udaBackupDays, &DataWindows::UpDownArrows::Up, this, [this] { udaBackupDays_Up(); });
  connect(udaBackupDays, &DataWindows::UpDownArrows::Down, this, [this] { udaBackupDays_Down(); });
  connect(BroweseButton, &QPushButton::clicked, this,
          [this] { browseFolder(BackupField, Strings::kBackupFolder()); });
  connect(DataFolderBroweseButton, &QPushButton::clicked, this,
          [this] { browseFolder(DataFolderField, Strings::kDataFolder()); });

  // Needs the complete list, so it stays behind the last place call. showEvent repeats it once the
  // window is on its way to the screen.
  placeControls();
}

// The index follows the order of the addTab calls. The default covers the General tab and also -1,
// which QTabWidget reports when it has no current tab.
int PreferencesWindow::HeightForTab(int tab) {
  switch (tab) {
    case 1:
      return 417;
    case 2:
      return 300;
    default:
      return 475;
  }
}

void PreferencesWindow::placeControls() {
  // The design gives every control in window coordinates, whatever holds it; the tab pages
  // start where the tab widget's style puts them.
  for (const auto& [widget, designed] : mPlaced) {
    QWidget* holder = widget->parentWidget();
    // mapTo needs this window to be an ancestor of the holder, which is true for the tab pages and
    // for Canvas1. Controls sitting directly on the window need no shift.
    const QPoint origin = holder == this ? QPoint() : holder->mapTo(this, QPoint(0, 0));
    // setGeometry counts from the parent, so the holder's own offset is taken off. If a page began
    // at 22, 30 in the window, a control designed for 40, 48 would go to 18, 18. Since the
    // designed rectangle itself is never changed, the pass can be repeated without adding up
    // shifts.
    widget->setGeometry(designed.translated(-origin));
  }
}

// The margins reproduce the places the constructor gives at 680 by 475: panel 640 by 400, help
// button at 433, button bar at 439, 427. At height 417 the panel is 342 high and the help button
// stands at 375. Change a number in both places, or the controls jump at the first resize.
void PreferencesWindow::resizeEvent(QResizeEvent* event) {
  // Tab panel anchored on all sides, the help button and the button bar to the bottom.
  tabMain->setGeometry(20, 0, width() - 40, height() - 75);
  HelpButton->move(20, height() - 42);
  OKCancelButtonsContainer1->move(width() - 241, height() - 48);
  ButtonResultWindow::resizeEvent(event);
}

// Placed again after the base class has handled the event, because the tab widget may settle its
// pages only when shown, and the offsets taken in the constructor could then be out of date.
void PreferencesWindow::showEvent(QShowEvent* event) {
  ButtonResultWindow::showEvent(event);
  placeControls();
}

void PreferencesWindow::Open() {
  // Picks the colour set of the appearance in use now; the OK action asks the same question again
  // when it stores.
  showForm(PreferencesDialog::LoadForm(UI::shell().IsBlackMode()));
  tmrClearFocus.start();
}

// Kept apart from showForm so that the colour reset can repaint the swatches without touching any
// other control.
void PreferencesWindow::fillSwatches(const PreferencesDialog::Form& form) {
  TextColorRect->setFillColor(toQColor(form.textColor));
  BGColorRect->setFillColor(toQColor(form.backColor));
  BGColor2Rect->setFillColor(toQColor(form.backColor2));
  CreditColorRect->setFillColor(toQColor(form.creditColor));
  DebitColorRect->setFillColor(toQColor(form.debitColor));
}

void PreferencesWindow::showForm(const PreferencesDialog::Form& form) {
  fillSwatches(form);
  (form.textSize == 0   ? NormalRadio
   : form.textSize == 1 ? LargeRadio
                        : LargerRadio)
      ->setChecked(true);
  chkBoldText->setChecked(form.boldText);
  QRadioButton* starts[] = {chkOverview, chkAccounts, chkReminders, chkBudget, chkLastAccount};
  // The range check keeps -1 away from the array: with no start page chosen, no button is checked
  // here, and formFromControls reads -1 back.
  if (form.startPage >= 0 && form.startPage < 5) starts[form.startPage]->setChecked(true);
  UseTransactionFormCheck->setChecked(form.useTransactionForm);
  DontRememberLastTransactionDateCheck->setChecked(form.dontRememberLastTransactionDate);
  ClearNewTransactionCheck->setChecked(form.clearNewTransaction);
  DontClearImportedTransactionCheck->setChecked(form.dontClearImportedTransaction);
  DontCategorizeImportedTransactionsCheck->setChecked(form.dontCategorizeImportedTransactions);
  chkPlaySounds->setChecked(form.playSounds);
  chkAutoFillTransaction->setChecked(form.autoFillTransaction);
  chkAutoInsertDecimal->setChecked(form.autoInsertDecimalPoint);
  chkForceLightAppearance->setChecked(form.forceLightAppearance);
  txtBackupDays->setText(form.backupDays);
  BackupField->setText(form.backupFolder);
  DataFolderField->setText(form.dataFolder);
}

// The inverse of showForm: it reads what the controls show now, including edits that are not
// stored yet. A control added to the dialog needs a line in both methods, or its value is lost
// between loading and saving.
PreferencesDialog::Form PreferencesWindow::formFromControls() const {
  PreferencesDialog::Form f;
  f.textColor = fromQColor(TextColorRect->FillColor());
  f.backColor = fromQColor(BGColorRect->FillColor());
  f.backColor2 = fromQColor(BGColor2Rect->FillColor());
  f.creditColor = fromQColor(CreditColorRect->FillColor());
  f.debitColor = fromQColor(DebitColorRect->FillColor());
  // Larger is what remains when neither of the other two is checked, in line with the rule in
  // LoadForm and StoreForm.
  f.textSize = NormalRadio->isChecked() ? 0 : LargeRadio->isChecked() ? 1 : 2;
  f.boldText = chkBoldText->isChecked();
  const QRadioButton* starts[] = {chkOverview, chkAccounts, chkReminders, chkBudget,
                                  chkLastAccount};
  // At most one button of the group is checked. If none is, startPage keeps its initial -1 and
  // StoreForm switches all five flags off.
  for (int i = 0; i < 5; ++i)
    if (starts[i]->isChecked()) f.startPage = i;
  f.useTransactionForm = UseTransactionFormCheck->isChecked();
  f.dontRememberLastTransactionDate = DontRememberLastTransactionDateCheck->isChecked();
  f.clearNewTransaction = ClearNewTransactionCheck->isChecked();
  f.dontClearImportedTransaction = DontClearImportedTransactionCheck->isChecked();
  f.dontCategorizeImportedTransactions = DontCategorizeImportedTransactionsCheck->isChecked();
  f.playSounds = chkPlaySounds->isChecked();
  f.autoFillTransaction = chkAutoFillTransaction->isChecked();
  f.autoInsertDecimalPoint = chkAutoInsertDecimal->isChecked();
  f.forceLightAppearance = chkForceLightAppearance->isChecked();
  f.backupDays = txtBackupDays->text();
  f.backupFolder = BackupField->text();
  f.dataFolder = DataFolderField->text();
  return f;
}

// Answers true after telling the user to close the picker, and the caller must then stop. Both OK
// and Cancel ask first, since closing the dialog would pull away the parent and the swatch that
// ColorRect_MouseUp is still using.
bool PreferencesWindow::refuseWhilePickerOpen() {
  if (!mColorPicker) return false;
  Platform::msgBox(Strings::kYouMustCloseTheColorPicker());
  return true;
}

void PreferencesWindow::OKCancelButtonsContainer1_OKAction() {
  if (refuseWhilePickerOpen()) return;
  // Stores and saves before anything is shown, so the settings are already written when the
  // restart note appears.
  const bool restart = PreferencesDialog::StoreForm(formFromControls(), UI::shell().IsBlackMode());
  if (restart)
    Platform::msgBox(Strings::kNote() + QStringLiteral(": ") +
                     Strings::kYouWillNeedToRestartTheCoinwickApplication());
  // Set on OK only; Cancel leaves ButtonResult as it was.
  ButtonResult = 0;
  // Must be set before close(), because closeEvent ignores the event while this is false.
  mClosing = true;
  close();
}

// Nothing has to be undone: edits live in the controls alone until OK stores them.
void PreferencesWindow::OKCancelButtonsContainer1_CancelAction() {
  if (refuseWhilePickerOpen()) return;
  mClosing = true;
  close();
}

void PreferencesWindow::reject() {
  // Escape goes the way of Cancel.
  if (!mClosing) {
    OKCancelButtonsContainer1_CancelAction();
    return;
  }
  // Reached once closing is under way. QDialog's own close handling calls reject(), and without
  // the mClosing test that call would lead back into Cancel instead of ending the dialog.
  ButtonResultWindow::reject();
}

// A close request from the system, such as a keyboard shortcut of the desktop, also arrives here
// and is ignored until OK or Cancel has set mClosing.
void PreferencesWindow::closeEvent(QCloseEvent* event) {
  // The dialog ends only through OK or Cancel.
  if (!mClosing) {
    event->ignore();
    return;
  }
  ButtonResultWindow::closeEvent(event);
}

void PreferencesWindow::HelpButton_Action() { DataWindows::OpenHelpManual(23); }

void PreferencesWindow::btnReset_Action() {
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToProceed(), {}, true,
                       Platform::MessageIcon::Information))
    return;
  // Starts from the current controls, but only the swatches are written back, so unsaved edits on
  // the other tabs stay. The reset colours are not stored until OK, and Cancel still drops them.
  PreferencesDialog::Form form = formFromControls();
  form.resetColors(UI::shell().IsBlackMode());
  fillSwatches(form);
}

void PreferencesWindow::tabMain_Change() {
  // Stopped first so that a quick second change starts from the height reached so far: switching
  // from the second tab to the third while the window is at 440 runs from 440 to 300 without a
  // jump.
  mHeightAnimation.stop();
  mHeightAnimation.setStartValue(height());
  mHeightAnimation.setEndValue(HeightForTab(tabMain->currentIndex()));
  mHeightAnimation.start();
}

void PreferencesWindow::tmrClearFocus_Action() {
  // Takes the keyboard focus off whichever control received it on opening. focusWidget() is null
  // when none has it.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void PreferencesWindow::ColorRect_MouseUp(DataWindows::ColorSwatch* swatch, const QString& prompt) {
  const QColor current = swatch->FillColor();
  // Stays set until the picker is deleted; refuseWhilePickerOpen reads it to block OK and Cancel
  // in the meantime.
  mColorPicker = true;
  auto* picker = new QColorDialog(current, this);
  picker->setOption(QColorDialog::DontUseNativeDialog);
  picker->setWindowTitle(prompt);
  // The lines below read the result and delete the picker, so this call has to return only after
  // the picker has been closed.
  UI::OpenWindow(picker, true, false, this);
  // Cancelling the picker leaves the swatch as it was. An accepted colour changes only the swatch;
  // the settings follow on OK.
  if (picker->result() == QDialog::Accepted && picker->selectedColor().isValid())
    swatch->setFillColor(picker->selectedColor());
  // The dialog is the picker's parent and would free it in the end, but until then one picker
  // would pile up for each click on a swatch.
  delete picker;
  mColorPicker = false;
}

// Works on the text in the field, not on the stored setting, so presses add up and take effect
// only with OK.
void PreferencesWindow::udaBackupDays_Up() {
  txtBackupDays->setText(PreferencesDialog::BackupDaysUp(txtBackupDays->text()));
}

void PreferencesWindow::udaBackupDays_Down() {
  txtBackupDays->setText(PreferencesDialog::BackupDaysDown(txtBackupDays->text()));
}

void PreferencesWindow::browseFolder(QLineEdit* field, const QString& title) {
  const QString chosen = Platform::chooseFolder(title, field->text());
  // An empty result means no folder was chosen, and the field keeps its path. On Windows a choice
  // of C:/Backups is shown as C:\Backups; where the separator is already a slash, the path stays
  // the same.
  if (!chosen.isEmpty()) field->setText(QDir::toNativeSeparators(chosen));
}
