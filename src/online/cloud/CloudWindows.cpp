/*
 * Lets the user sign in to the cloud, delete the cloud data, clear cached working copies and
 * change the password. Requests go through progress windows that run modally on the stack; when
 * one returns, its Error and Result say how it went. A sign-in uploads, syncs or downloads
 * depending on mOpenMode and on whether a working copy exists, then records the account in App: in
 * the Temp fields for opening mode, in the lasting ones for set-up. The App fields, the
 * Preferences and one keychain item are the shared state. InstallCloudWindows has to run before
 * the windows can be opened by name.
 */
#include "online/cloud/CloudWindows.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "app/Resources.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CloudSyncHook.h"
#include "data/DataFiles.h"
#include "data/DatabaseCopy.h"
#include "data/FileListing.h"
#include "data/FileNotice.h"
#include "data/preferences/Preferences.h"
#include "online/cloud/CloudTexts.h"
#include "online/cloud/ProgressWindows.h"
#include "online/cloud/WorkingCopies.h"
#include "platform/keychain/Keychain.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "platform/shapes/Shapes.h"
#include "ui/AppShell.h"
#include "ui/Openers.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SignInGroup.h"

namespace {

// A marker for the sign-in's own bookkeeping: outcome starts with it, and a window that fails
// replaces it with its Result. It is compared as text, so it must differ from every message a
// request can give.
const QString kSignInSuccess = QStringLiteral("Coinwick Cloud Sign In Success");

// Callers pass only the horizontal alignment, as vertical centring is added here. The press
// handler just answers true; what a link does is hooked by the constructor to onMouseUp.
Platform::Label* link(const QString& text, QWidget* parent, const char* name, const QRect& place,
                      Qt::Alignment alignment) {
  auto* label = new Platform::Label(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(place);
  label->setAlignment(alignment | Qt::AlignVCenter);
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
  label->setCursor(Qt::PointingHandCursor);
  label->onMouseDown = [](int, int) { return true; };
  return label;
}

}  // namespace

// Builds the controls for both modes at once; Open then shows, hides and moves them to suit
// mOpenMode and the signed-in state. Backdrop is still empty here, which is fine because the paint
// handler reads it afresh at each paint.
CoinwickCloudWindow::CoinwickCloudWindow(bool openMode) : ButtonResultWindow(nullptr), mOpenMode(openMode) {
  setObjectName(QStringLiteral("CoinwickCloudWindow"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Coinwick Cloud"));
  setFixedSize(305, 360);
  Canvas1 = new Platform::Canvas(this);
  Canvas1->setObjectName(QStringLiteral("Canvas1"));
  Canvas1->setGeometry(37, 20, 230, 60);
  Canvas1->onPaint = [this](QPainter& g) { g.drawPixmap(0, 0, Backdrop); };
  // Sign in and Delete stand in the frame where the others have OK and Cancel.
  const UI::SignInGroup group(this, QRect(37, 91, 231, 146), QPoint(42, 110), false);
  GroupBox1 = group.Frame;
  UsernameField = group.Username;
  PasswordField = group.Password;
  chkRemember = new QCheckBox(Strings::kRemember(), GroupBox1);
  group.Place(chkRemember, "chkRemember", QRect(42, 175, 96, 20));
  SignInButton = new CustomPushButton(Strings::kSignIn(), GroupBox1);
  group.Place(SignInButton, "SignInButton", QRect(158, 174, 105, 20));
  SignInButton->setDefault(true);
  DeleteButton = new CustomPushButton(Strings::kDelete(), GroupBox1);
  group.Place(DeleteButton, "DeleteButton", QRect(42, 174, 95, 20));
  // DeleteButton takes the same spot as chkRemember, so only one of the two may be visible. It
  // starts hidden, and showSignedIn swaps them.
  DeleteButton->hide();
  ForgotPasswordLink = link(Strings::kForgotPassword(), this, "ForgotPasswordLink",
                            QRect(57, 206, 206, 20), Qt::AlignRight);
  StatusLabel = new QLabel(Strings::kNotSignedIn(), this);
  StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
  StatusLabel->setGeometry(32, 246, 236, 20);
  StatusLabel->setAlignment(Qt::AlignCenter);
  ChangePasswordLink = link(Strings::kChangePassword(), this, "ChangePasswordLink",
                            QRect(10, 300, 285, 20), Qt::AlignHCenter);
  ChangePasswordLink->hide();
  ClearCacheLink =
      link(Strings::kClearCache(), this, "ClearCacheLink", QRect(75, 320, 155, 20), Qt::AlignHCenter);
  HelpButton = new CustomHelpButton(this);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setGeometry(251, 320, 34, 20);
  HelpButton->setToolTip(Strings::kHelp());

  setTabOrder(PasswordField->PasswordField(), chkRemember);
  setTabOrder(chkRemember, SignInButton);
  setTabOrder(SignInButton, DeleteButton);
  connect(SignInButton, &QPushButton::clicked, this, [this] { SignInButton_Action(); });
  connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteButton_Action(); });
  connect(HelpButton, &CustomHelpButton::Action, this, [] { app().OpenHelpManual(29); });
  ForgotPasswordLink->onMouseUp = [](int, int) { app().OpenForgotPassword(); };
  ChangePasswordLink->onMouseUp = [this](int x, int y) { ChangePasswordLink_MouseUp(x, y); };
  ClearCacheLink->onMouseUp = [this](int x, int y) { ClearCacheLink_MouseUp(x, y); };
}

// Keeps the bottom row 40 pixels above the lower edge when the height changes. For a height of 335
// the link and the help button go to y = 295; the constructor's 360 gives the 320 set there.
void CoinwickCloudWindow::placeBottom(int height) {
  setFixedSize(305, height);
  ClearCacheLink->move(75, height - 40);
  HelpButton->move(251, height - 40);
}

// Fits the window to its state before use. Opening mode prefills the last account; set-up mode
// with a signed-in account shows that account locked, with Delete and Change password. Set-up mode
// without one keeps the constructor's layout, apart from the hidden check box.
void CoinwickCloudWindow::Open() {
  App& a = app();
  chkRemember->setVisible(mOpenMode);
  if (mOpenMode) {
    StatusLabel->hide();
    UsernameField->setText(Preferences::LastCloudUsername);
    // With the user name already filled in, the password is the next thing to type.
    if (!UsernameField->text().isEmpty()) PasswordField->SetFocus();
    ClearCacheLink->show();
    placeBottom(335);
    if (const QString password = CWCloud::RememberedCloudPassword();
        !Preferences::LastCloudUsername.isEmpty() && !password.isEmpty()) {
      // The box has to be ticked along with the prefilled password: a sign-in with it unticked
      // deletes the remembered keychain item.
      chkRemember->setChecked(true);
      PasswordField->setText(password);
    }
  } else if (a.CloudSignedIn) {
    UsernameField->setText(a.CloudUsername);
    showSignedIn();
    ChangePasswordLink->show();
    ForgotPasswordLink->hide();
    ClearCacheLink->hide();
  }
  const bool dark = UI::shell().IsBlackMode();
  const QColor linkColor = dark ? QColor(255, 255, 255) : QColor(0, 0, 255);
  // Qt labels don't take the link colour from the theme here, so all three links get it by hand,
  // hidden ones included, as they may be shown later by a sign-in.
  for (Platform::Label* l : {ForgotPasswordLink, ChangePasswordLink, ClearCacheLink})
    l->TextColor(linkColor);
  // The picture is chosen before the update call, since painting draws whatever Backdrop holds at
  // that time. The canvas moves too, because the two logos have different left edges.
  Backdrop = dark ? logo1x() : logocolor1x();
  Canvas1->move(dark ? 69 : 37, 20);
  Canvas1->update();
}

// Locks the sign-in fields and offers Delete in place of the check box. The typed password is
// wiped from the field, so later actions take it from App. Both Open and a finished sign-in end up
// here.
void CoinwickCloudWindow::showSignedIn() {
  UsernameField->setEnabled(false);
  PasswordField->setText(QString());
  PasswordField->setEnabled(false);
  SignInButton->setEnabled(false);
  StatusLabel->setText(Strings::kSignedIn());
  chkRemember->hide();
  DeleteButton->show();
}

// Works in three stages: check the input, run the requests while outcome collects the result, then
// either report a failure and leave the window ready for another try, or store the account.
// Nothing is stored in App or the keychain until outcome counts as success.
void CoinwickCloudWindow::SignInButton_Action() {
  QString user;
  QString password;
  if (!UI::SignInGroup::ReadTyped(UsernameField, PasswordField, &user, &password)) return;
  // Without the service's address nothing can be sent: said before any copying, and no fresh
  // copy would mend it.
  if (Preferences::CloudHost.trimmed().isEmpty()) {
    Platform::msgBox(Strings::kError() + QStringLiteral(": ") + CWCloud::Texts::HostNotSet());
    return;
  }
  // The path depends on the typed user, so each account has its own working copy. Whether that
  // file exists decides below between syncing and downloading.
  const QString workingCopy = Data::CloudWorkingCopyPath(Data::GetCloudFolder(), user);
  if (workingCopy.isEmpty()) {
    Platform::msgBox(Strings::kError() + QStringLiteral(": ") + CWCloud::Texts::NoWorkingCopy());
    return;
  }
  App& a = app();
  QString outcome = kSignInSuccess;
  bool unreached = false;
  // Returns true on failure. A success leaves outcome as it was, so after a failure that is
  // tolerated the caller must set outcome back to kSignInSuccess itself. unreached, in contrast,
  // is overwritten on every run and describes the last window only.
  const auto run = [&](CloudProgressWindow& w) {
    CWCloud::RunProgressWindow(w);
    if (w.Error) outcome = w.Result;
    unreached = w.Error && w.Unreached;
    return w.Error;
  };
  if (!mOpenMode) {
    // Without a third argument the upload takes the open database as its source, and fails if none
    // is open.
    winCloudUpload upload(user, password);
    run(upload);
  } else if (QFile::exists(workingCopy)) {
    winCloudSync sync(user, password);
    bool failed = run(sync);
    // WrongKey is set only when SQLite says the copy is not a database, which is how a key that
    // doesn't fit shows up. Other sync failures skip this and keep their message.
    if (failed && sync.WrongKey) {
      // The password was changed on another computer: the working copy takes the new one first.
      using Step = CWCloud::PasswordCatchUp::Step;
      const CWCloud::PasswordCatchUp caughtUp =
          CWCloud::CatchUpWithNewPassword(user, password, workingCopy);
      failed = caughtUp.step == Step::Failed;
      outcome = failed ? caughtUp.outcome : kSignInSuccess;
      // SyncNow means the copy now needs a second sync. For a step that is neither Failed nor
      // SyncNow, the sign-in counts as done without another request.
      if (caughtUp.step == Step::SyncNow) {
        winCloudSync again(user, password);
        failed = run(again);
      }
    }
    // Another computer is syncing: this one goes on with the copy it has.
    if (failed && outcome == CWCloud::kSyncInProgressTryAgain()) outcome = kSignInSuccess;
  } else {
    winCloudDownload download(user, password);
    // "No database file" is an answer rather than a failure here: it leads on to the search for
    // data in the previous format. Any other error stops with its text in outcome.
    if (run(download) && download.Result != CWCloud::kNoDatabaseFile()) {
      // outcome is the failure
    } else if (QFile::exists(workingCopy)) {
      // The download has put the working copy in place. The reset is needed in case run left an
      // error text in outcome.
      outcome = kSignInSuccess;
    } else {
      outcome = kSignInSuccess;
      // The temporary folder and the old file in it are removed when this block ends, on the early
      // return too, so the upload that reads the file has to run inside it.
      QTemporaryDir folder;
      const QString old = folder.filePath(QStringLiteral("previous.cwd"));
      winCloudDownloadOld downloadOld(user, password, old);
      if (run(downloadOld) && downloadOld.Result != CWCloud::kNoDatabaseFile()) {
        // outcome is the failure
      } else if (!QFile::exists(old)) {
        outcome = Strings::kNoCloudDataWasFound();
      } else {
        outcome = kSignInSuccess;
        // Loading the old file as a data file is what upgrades it. If that gives nothing, the
        // sign-in ends here with the window still open and no account stored.
        auto upgraded = UI::LoadDatabase(old, nullptr, false, password);
        if (!upgraded) return;
        UI::ShowOpeningNote(*upgraded);
        // The connection is closed and released first, because the upload copies the file itself
        // to the working copy's path.
        upgraded->Close();
        upgraded.reset();
        winCloudUpload upload(user, password, old);
        run(upload);
      }
    }
  }
  UI::ShowWaitCursor(false);
  if (outcome != kSignInSuccess && outcome != QLatin1String("Upload Success")) {
    // The tests go from special to general: an empty text is put down to the connection, then
    // rejected credentials, then an unreachable host. Everything else shows the text itself plus
    // advice, so an outcome "X" reads as the error word, ": X", a blank line and the advice.
    QString message;
    if (outcome.isEmpty())
      message = Strings::kError() + QStringLiteral(". ") + Strings::kMakeSureYoureConnectedToTheInternet();
    else if (outcome == CWCloud::kSignInInvalid())
      message = Strings::kError() + QStringLiteral(". ") + Strings::kCheckUsernameAndPassword();
    else if (unreached)
      // No fresh copy mends a connection that fails: no Clear Cache advice.
      message = Strings::kError() + QStringLiteral(": ") +
                CWCloud::Texts::Unreached(Preferences::CloudHost.trimmed(), outcome);
    else
      message = Strings::kError() + QStringLiteral(": ") + outcome + QStringLiteral("\n\n") +
                Strings::kIfTheErrorPersists();
    Platform::msgBox(message);
    StatusLabel->setText(Strings::kNotSignedIn());
    PasswordField->setEnabled(true);
    UsernameField->setEnabled(true);
    return;
  }
  if (!mOpenMode) Platform::msgBox(Strings::kCoinwickCloudSetupSuccessful());
  StatusLabel->setText(Strings::kSignedIn());
  if (mOpenMode) {
    // Opening mode only fills the Temp fields; CloudSignedIn and the lasting account stay as they
    // were.
    a.CloudSignedInTemp = true;
    a.CloudUsernameTemp = user;
    a.CloudPasswordTemp = password;
    try {
      if (chkRemember->isChecked()) {
        Preferences::RememberCloudPassword = true;
        // The item is deleted before it is set, so the password of an earlier sign-in, perhaps for
        // another account, doesn't stay behind. Either call may throw, and the handler then turns
        // the preference off again.
        a.KeychainDeleteItem(CWCloud::kKeychainItem(), CWCloud::kKeychainItem());
        a.KeychainSetPassword(CWCloud::kKeychainItem(), CWCloud::kKeychainItem(), password);
      } else {
        if (Preferences::RememberCloudPassword)
          a.KeychainDeleteItem(CWCloud::kKeychainItem(), CWCloud::kKeychainItem());
        Preferences::RememberCloudPassword = false;
      }
    } catch (const Platform::Keychain::KeychainException&) {
      // Without a keychain nothing is remembered, and never anywhere else.
      Preferences::RememberCloudPassword = false;
    }
  } else {
    a.CloudSignedIn = true;
    a.CloudUsername = user;
    a.CloudPassword = password;
    ChangePasswordLink->show();
    ForgotPasswordLink->hide();
    ClearCacheLink->hide();
    if (Data::CWDatabase* db = a.MainDatabase.get();
        db && !Data::IsSameFile(db->DatabaseFile(), workingCopy)) {
      // The same CWDatabase object is pointed at the working copy, so whatever holds a pointer to
      // it stays valid. It must be closed before file and key change, and both must be set before
      // Connect. The upload has already written the copy with this password as its key.
      db->Close();
      db->setDatabaseFile(workingCopy);
      db->setEncryptionKey(password);
      if (!db->Connect())
        Platform::msgBox(Strings::kError() + QStringLiteral(": ") + CWCloud::Texts::CannotOpen());
    }
    // Every main window on the file shows the working copy's name and its sync button.
    const auto windows = a.MainWindows;
    // The loop runs over a copy of the list, so changes to a.MainWindows meanwhile don't disturb
    // it. Empty entries are skipped, as are windows without a sync button.
    for (const auto& w : windows) {
      if (!w) continue;
      w->UpdateWindowTitle(QString());
      if (QWidget* sync = w->findChild<QWidget*>(QStringLiteral("btnCloudSync"))) sync->show();
    }
  }
  showSignedIn();
  if (mOpenMode) close();
}

void CoinwickCloudWindow::DeleteButton_Action() {
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToProceed())) return;
  App& a = app();
  // The account comes from App and not from the fields, since showSignedIn has emptied the
  // password field.
  winCloudDelete w(a.CloudUsername, a.CloudPassword);
  CWCloud::RunProgressWindow(w);
  if (w.Error) {
    const QString message = w.Result.isEmpty() ? Strings::kMakeSureYoureConnectedToTheInternet() : w.Result;
    Platform::msgBox(Strings::kError() + QStringLiteral(": ") + message);
    return;
  }
  // Reached only after the service has confirmed. On an error the account stays signed in, so
  // Delete can be tried again.
  a.CloudSignedIn = false;
  a.CloudUsername.clear();
  a.CloudPassword.clear();
  Platform::msgBox(Strings::kSuccess());
  close();
}

// Gathers the files of the cloud folder, takes out the open one, asks about unsynced changes and
// only then deletes. Saying no at either question leaves every file in place.
void CoinwickCloudWindow::ClearCacheLink_MouseUp(int, int) {
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToClearTheCoinwickCloudCache(), {}, true,
                       Platform::MessageIcon::Information))
    return;
  const QString folder = Data::GetCloudFolder();
  bool keptOpen = false;
  // An empty path would make QDir list the program's current directory, and its files would be
  // deleted; so nothing is gathered without a folder.
  if (!folder.isEmpty()) {
    QList<QFileInfo> files;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
      // Real subfolders are left alone. A link to a folder also answers true to isDir, hence the
      // second test, which lets the link itself be removed.
      if (entry.isDir() && !entry.isSymLink()) continue;
      files.append(entry);
      Platform::yieldToBackground();
    }
    Data::CWDatabase* open = app().MainDatabase.get();
    const auto isOpen = [open](const QFileInfo& file) {
      return open && open->IsConnected() && Data::IsSameFile(open->DatabaseFile(), file.filePath());
    };
    // The open data file is never deleted under the program.
    const auto opened = std::find_if(files.begin(), files.end(), isOpen);
    if (opened != files.end()) {
      keptOpen = true;
      files.erase(opened);
    }
    // Comes after the open file has been taken off the list, so the user is not asked about a copy
    // that stays anyway.
    if (!confirmLosingUnsyncedChanges(files)) return;
    for (const QFileInfo& file : files) {
      QFile::remove(file.filePath());
      Platform::yieldToBackground();
    }
  }
  if (keptOpen) Platform::msgBox(CWCloud::Texts::ClearCacheOpenFile());
  Platform::msgBox(Strings::kFinished());
}

// Sorts the copies into clean, unsynced and unreadable, and asks only if one of the last two lists
// has an entry. With one clean and one unsynced copy, only the unsynced one is named; with two
// clean ones the answer is true at once.
bool CoinwickCloudWindow::confirmLosingUnsyncedChanges(const QList<QFileInfo>& files) {
  // A working copy's changes not synced yet would go with it without a word: such copies, and
  // those no password known here opens, are named and the user asked once more.
  UI::ShowWaitCursor(true);
  // A copy may belong to another account or an earlier password, so every password at hand is
  // offered: the one in the field, the remembered one and both held by App. Some may be empty.
  const QStringList keys = {PasswordField->Text().trimmed(), CWCloud::RememberedCloudPassword(),
                            app().CloudPassword, app().CloudPasswordTemp};
  QStringList unsynced, unreadable;
  for (const QFileInfo& file : files) {
    // Links are removed as themselves, never followed; names with a leading "." are the
    // program's own scratch files.
    if (file.isSymLink() || file.fileName().startsWith(QLatin1Char('.')) ||
        !Data::IsDataFileName(file.fileName()))
      continue;
    switch (CWCloud::CheckCachedCopy(file.filePath(), keys)) {
      case CWCloud::CachedCopy::Clean: break;
      case CWCloud::CachedCopy::Unsynced: unsynced << file.fileName(); break;
      case CWCloud::CachedCopy::Unreadable: unreadable << file.fileName(); break;
    }
    Platform::yieldToBackground();
  }
  UI::ShowWaitCursor(false);
  if (unsynced.isEmpty() && unreadable.isEmpty()) return true;
  return Platform::yesNo(CWCloud::Texts::UnsentChanges(unsynced, unreadable), {}, false,
                         Platform::MessageIcon::Warning);
}

void CoinwickCloudWindow::ChangePasswordLink_MouseUp(int, int) {
  auto* dialog = new ChangeCoinwickCloudPassword();
  // Opened modally, so the call returns once the dialog is finished and the delete that follows is
  // in order.
  UI::OpenWindow(dialog, true, false, nullptr);
  delete dialog;
}

ChangeCoinwickCloudPassword::ChangeCoinwickCloudPassword(QWidget* parent)
    : HighContrastFriendlyWindow(parent) {
  setObjectName(QStringLiteral("ChangeCoinwickCloudPassword"));
  setWindowTitle(Strings::kChangePassword());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(444, 187);
  const auto caption = [this](const QString& text, const char* name, int top) {
    auto* label = new ColonLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(0, top, 170, 20);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
  };
  const auto field = [this](const char* name, const QRect& place) {
    auto* f = new CustomPasswordControl(this);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(place);
    return f;
  };
  ColonLabel1 = caption(Strings::kCurrentPassword(), "ColonLabel1", 35);
  CurrentField = field("CurrentField", QRect(174, 33, 250, 22));
  Label1 = caption(Strings::kNewPassword(), "Label1", 69);
  NewField = field("NewField", QRect(174, 67, 250, 22));
  Label2 = caption(Strings::kVerifyPassword(), "Label2", 103);
  VerifyField = field("VerifyField", QRect(173, 101, 251, 22));
  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->move(201, 135);
  OKCancelButtonsContainer1->CancelButton()->setCancel(true);
  setTabOrder(CurrentField->PasswordField(), NewField->PasswordField());
  setTabOrder(NewField->PasswordField(), VerifyField->PasswordField());
  setTabOrder(VerifyField->PasswordField(), OKCancelButtonsContainer1);
  CurrentField->SetFocus();
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          [this] { OKCancelButtonsContainer1_OKAction(); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this, &QWidget::close);
}

// Checks the input one rule at a time, putting the focus where the user has to correct something.
// The service is asked first and the local file re-keyed afterwards, so a refused change leaves
// the file's key untouched.
void ChangeCoinwickCloudPassword::OKCancelButtonsContainer1_OKAction() {
  const QString current = CurrentField->Text(), next = NewField->Text();
  if (current.isEmpty()) {
    Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kCurrentPassword()));
    return CurrentField->SetFocus();
  }
  if (next.isEmpty()) {
    Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kNewPassword()));
    return NewField->SetFocus();
  }
  // At least four characters are needed: "abc" is refused, "abcd" passes. The blank case is
  // handled above with a message of its own.
  if (next.size() < 4) {
    Platform::msgBox(Strings::kPasswordTooShort());
    return NewField->SetFocus();
  }
  if (next != VerifyField->Text()) {
    Platform::msgBox(Strings::kPasswordsDontMatch());
    // Both new entries are cleared, as it is unknown which one was mistyped; the current password
    // stays.
    NewField->setText(QString());
    VerifyField->setText(QString());
    return NewField->SetFocus();
  }
  // The new password goes before the current one. Swapping them would still compile, as all three
  // arguments are strings.
  winCloudChangePassword w(app().CloudUsername, next, current);
  CWCloud::RunProgressWindow(w);
  if (w.Error) {
    Platform::msgBox(w.Result);
    return;
  }
  // On false a message has already been shown, so the dialog just stays open without reporting
  // success.
  if (!CWCloud::AdoptNewCloudPassword(next)) return;
  Platform::msgBox(Strings::kSuccess());
  close();
}

namespace CWCloud {

bool AdoptNewCloudPassword(const QString& newPassword) {
  App& a = app();
  Data::CWDatabase* db = a.MainDatabase.get();
  // Encrypt is reached only for a connected file whose key differs from the new password. With no
  // file open, or the key already right, the change goes straight on to App.
  if (db && db->IsConnected() && db->EncryptionKey() != newPassword && !db->Encrypt(newPassword)) {
    // The service has the new password, the file its old key: say so rather than "Success".
    Platform::msgBox(Texts::RekeyFailed(db->ErrorMessage()));
    return false;
  }
  a.CloudPassword = newPassword;
  if (!db || !db->IsConnected()) return true;
  // A file may be connected to a different bank-connection account, whose password must not
  // change. Case doesn't count, so "Ann" and "ann" are the same account.
  if (db->GetConnectUsername().compare(a.CloudUsername, Qt::CaseInsensitive) != 0) return true;
  if (!a.ConnectPassword.isEmpty()) a.ConnectPassword = newPassword;
  // A stored password is replaced, but an empty one stays empty, so a user who chose not to store
  // it doesn't get it written to the file. The statement is told not to commit, leaving that to
  // the transaction.
  if (!db->GetConnectPassword().isEmpty()) {
    Data::Transaction t(*db);
    db->SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET connect_password = ? WHERE ID = 1"),
                       {newPassword}, Data::CommitFlag::No);
    t.commit();
  }
  return true;
}

void InstallCloudWindows() {
  UI::windowOpeners().Register<UI::MakeResultWindowWithFlag>(
      QStringLiteral("CoinwickCloudWindow"),
      [](bool openMode) -> ButtonResultWindow* { return new CoinwickCloudWindow(openMode); });
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("ChangeCoinwickCloudPassword"),
                                               [] { return new ChangeCoinwickCloudPassword(); });
  // The bank-connection password change runs the cloud's change when both accounts are one:
  // given the user, the new and the current password, it answers (Error, Result).
  using RunChange = std::pair<bool, QString>(const QString&, const QString&, const QString&);
  UI::windowOpeners().Register<RunChange>(
      QStringLiteral("winCloudChangePassword"),
      [](const QString& user, const QString& next, const QString& current) {
        winCloudChangePassword w(user, next, current);
        RunProgressWindow(w);
        return std::pair<bool, QString>(w.Error, w.Result);
      });
  // Runs a sync to its end and hands back its error state and text. The windows are told of
  // changes only if the sync succeeded and worked on the open file; a sync through a connection of
  // its own touches no file they show.
  Data::setCloudSyncRunner([](const QString& username, const QString& password) {
    winCloudSync w(username, password);
    RunProgressWindow(w);
    // The applied changes reach every main window on the file.
    if (!w.Error && w.SyncedOpenFile)
      if (Data::CWDatabase* db = app().MainDatabase.get()) Data::tellWholeFileChanged(*db, true);
    return Data::CloudSyncOutcome{w.Error, w.Result};
  });
}

}  // namespace CWCloud
