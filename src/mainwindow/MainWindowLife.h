// The rules of a main window's life that do not need the window: the fit of a stored frame into
// the screen, the name of a cloud working copy, the start page, the colours of each appearance
// and the window's menu enabling. The window's handlers call them; tests call them directly.
#pragma once

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

#include "ui/NamedQuestions.h"

namespace Data {
class CWDatabase;
}

namespace MainWindowLife {

// ---- Cloud working copy ---------------------------------------------------------------------

// The working copy of a cloud account in the cloud folder: the user name encoded reversibly into
// one plain file name with ".cwd" (each sign-in its own file), always inside the folder. Empty
// when no safe name can be formed.
QString CloudWorkingCopyPath(const QString& cloudFolder, const QString& userName);

// ---- Start page -----------------------------------------------------------------------------

struct StartChoices {
  bool overview = false;
  bool accounts = false;
  bool reminders = false;
  bool budget = false;
  bool lastAccount = false;
};
// The page code a file opens on; lastAccount is the register's account when that page is 4.
// accountExists answers whether an id names an account (not a category) of the file.
qint64 StartPage(const StartChoices& choices, qint64 storedLastAccountId,
                 const std::function<bool(qint64)>& accountExists, qint64* account);

// ---- Colours --------------------------------------------------------------------------------

enum class ColorRole {
  Fill,        // a rectangle's fill
  Border,      // a rectangle's border (both halves of a framed one)
  Text,        // a caption's or text field's text
  Back,        // the background of the window, a pane or a text field
  CustomBg,    // a list's even rows
  CustomBg2,   // a list's odd rows
  CustomText,  // a list's text
};

struct ColorEntry {
  // The control's object name; a name with a "/" names a child of a control.
  QString control;
  ColorRole role;
  QColor color;
};

// Every colour the window's colour pass gives, in the light or the dark appearance.
QList<ColorEntry> WindowColors(bool dark);

// ---- Menu enabling --------------------------------------------------------------------------

struct EnableSnapshot {
  qint64 page = -1;
  qint64 accountId = -1;
  qint64 budgetId = -1;
  // The page panel's visible page and the reports page's panel (0 the prompt).
  int mainPanelPage = 0;
  int reportPanel = 0;
  int registerListIndex = -1;
  bool hasCopiedTransactions = false;
  // The class name of the frontmost window.
  QString frontmostClass;
};

// The items the window's own enabling step enables; it never disables one and never moves the
// keyboard focus.
QSet<QString> EnabledItems(const EnableSnapshot& state);

// ---- Commands beside an entry being typed ------------------------------------------------------

// The register page's buttons and menus and the sidebar's rows take clicks while an inline entry
// lies over the register. What each command does there, by what it would do to the entry:
enum class BesideEntry {
  Works,       // it leaves the entry and the register as they are
  ShowsEntry,  // it would open the entry that is open already: the entry is brought into view
  Asks,        // it would close the entry or fill the register again: a typed entry is asked
               // about first, and the command goes on after Record or Discard
};
enum class EntryCommand {
  Add,
  EditTransaction,  // one transaction is edited at a time: the open entry is the one
  EditAccount,
  DeleteTransaction,
  MarkCleared,
  SetField,  // Set payee, category, number, tags, memo or date of the selected rows
  Reconcile,
  Forecast,
  Portfolio,
  Import,
  SidebarShownAccount,  // the account whose register the entry lies over
  SidebarOtherRow,      // another account or a saved report
  SidebarEditAccount,   // the row's menu (its other items work beside the entry)
  PageTab,              // a page tab of the navigation bar
  BackForward,          // the page history's back or forward button
};
struct BesideEntryRule {
  BesideEntry does = BesideEntry::Works;
  UI::EntryStep words = UI::EntryStep::ShowRegisterAgain;  // the question's, when it asks
  bool operator==(const BesideEntryRule&) const = default;
};
BesideEntryRule RuleBesideEntry(EntryCommand command);

// ---- Hooks and names of neighbouring subsystems -----------------------------------------------

// Records the due automatic reminders of the open data file and answers whether the run
// recorded everything that was due; the reminder scheduling installs it. Empty until then.
std::function<bool(Data::CWDatabase*)>& AutoRecordReminders();
// Runs the installed recorder on the file and marks the day in App.LastProcessAutoRecordReminders
// only after a run that recorded what was due. Without a recorder (or a file) nothing is marked,
// so the first run of a recorder still takes every day it missed.
void ProcessAutoRecordReminders(Data::CWDatabase* database, const QString& today);

// Where the bank-connection password is kept: the keychain item of this service, one per data
// file and user name.
inline QString kConnectKeychainService() { return QStringLiteral("Coinwick Connect"); }
QString ConnectKeychainAccount(const QString& dataFile, const QString& user);

}  // namespace MainWindowLife
