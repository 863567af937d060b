// What the import assistants share: their Next and Cancel buttons, the date order popup and
// the offer of the duplicates window after a bank's file.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <functional>

#include "importexport/ImportReading.h"
#include "importexport/ImportRun.h"
#include "ui/ButtonResultWindow.h"

class ColonLabel;
class CustomHelpButton;
class NoteLabel;
class QComboBox;
class CustomPushButton;
class OKCancelButtonsContainer;
class QFrame;
class QLabel;
class QProgressBar;
class QLineEdit;
class QStackedWidget;

// The Next and Cancel buttons at the bottom right of an import assistant's window (top: their
// top edge): Next runs next, Cancel closes the window.
OKCancelButtonsContainer* AddNextCancelButtons(QWidget* window, int top,
                                               const std::function<void()>& next);

// What stands below an import assistant's pages, anchored to the window's bottom edge: the
// separator (its top at top), the note to read the help manual, the help button (page 17) and
// Next and Cancel.
struct ImportFooter {
  QFrame* separator;
  NoteLabel* note;
  CustomHelpButton* help;
  OKCancelButtonsContainer* buttons;
};
ImportFooter AddImportFooter(QWidget* window, int top, const std::function<void()>& next);

// Where the progress page's status text and bar stand (in the page's coordinates) and how high
// the window is. Each is at least as high as its size hint, so a larger font or another style
// never cuts them: the status text grows downwards, a bar beside it keeps its centre against
// the text's as designed (never above the page), a bar below it moves down with it, and the
// window (200 high as designed, `chrome` of it outside the page) grows until the page holds
// both.
struct ProgressPagePlaces {
  QRect status;
  QRect bar;
  int windowHeight = 0;
};
ProgressPagePlaces PlaceProgressPage(const QRect& status, const QSize& statusHint,
                                     const QRect& bar, const QSize& barHint, int chrome);

// The progress page's start: Next disabled, Cancel captioned "Finished" and disabled, the status
// text and the bar placed whole (PlaceProgressPage), the window as high as that needs with the
// footer moved with its bottom edge, and the panel on page 1.
void ShowImportProgressPage(QWidget* window, QStackedWidget* panel, const ImportFooter& footer,
                            QLabel* status, QProgressBar* bar);

// The end of an import: Finished enabled, focused and the window's default button, so Return
// presses it as Escape does (Next, disabled, no longer takes Return).
void ShowImportFinished(OKCancelButtonsContainer* buttons);

// The progress page's status text at the end of an import (ImportEndText): in its large type
// while one line holds it, else in the window's own, wrapped, within the page.
void ShowImportEnd(QLabel* status, const QString& text);
// The same, with a text of several lines given them all: the page grows under it, and what
// stands below the text on the page (below, when there is anything) and the footer move down
// with it.
void ShowImportEndText(QWidget* window, QStackedWidget* panel, const ImportFooter& footer,
                       QLabel* status, QWidget* below, const QString& text);

// The three orders of a file's date fields, Month/Day/Year first, each row tagged with its code
// ("mmddyy", "ddmmyy", "yymmdd").
void FillDateOrderPopup(QComboBox* popup);

// The popup's caption of an order without its pattern: "Day/Month/Year".
QString DateOrderName(const QComboBox* popup, const QString& order);

// Before an import whose chosen order (the popup's) leaves dates of the file unread while
// another order reads every one (the first of preferred, else of the three): asks whether to
// use that order, keep the chosen one or cancel, and turns the popup to the answer. Nothing is
// asked where the chosen order reads every date or no order does.
enum class DateOrderAnswer { NotAsked, Turned, Kept, Cancelled };
DateOrderAnswer ConfirmDateOrder(const QString& title, QComboBox* popup,
                                 const QList<ImportExport::DateOrderFit>& fits,
                                 const QStringList& preferred);

// The import run's duplicates window, modal within parent: the registered one (its opener under
// "DuplicateTransactionsWindow") for the general check's pairs, the window itself for the OFX
// check's, which carry split ids.
ImportExport::ImportRun::ShowDuplicates DuplicatesWindowHook(QWidget* parent, const QString& title);

// The duplicate check's share done on a progress page's bar (ImportFrame::showProgress): a bar
// that turned while the rows were stored stands at the share done, so it is still while the
// duplicates window waits for the user.
std::function<void(int done, int total)> CheckProgressOn(QProgressBar* bar);
