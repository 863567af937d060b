// What the import assistants share: their Next and Cancel buttons, the date order popup and
// the offer of the duplicates window after a bank's file.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "ui/ButtonResultWindow.h"

class ColonLabel;
class CustomHelpButton;
class NoteLabel;
class QComboBox;
class CustomPushButton;
class OKCancelButtonsContainer;
class QFrame;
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

// The progress page's start: Next disabled, Cancel captioned "Finished" and disabled, the
// window 200 high with the footer moved up with its bottom edge, and the panel on page 1.
void ShowImportProgressPage(QWidget* window, QStackedWidget* panel, const ImportFooter& footer);

// The end of an import: Finished enabled, focused and the window's default button, so Return
// presses it as Escape does (Next, disabled, no longer takes Return).
void ShowImportFinished(OKCancelButtonsContainer* buttons);

// The three orders of a file's date fields, Month/Day/Year first, each row tagged with its code
// ("mmddyy", "ddmmyy", "yymmdd").
void FillDateOrderPopup(QComboBox* popup);

// The duplicate check of a bank's file after its rows went into accountId: newIds is reduced to
// the rows that have a partner, existingIds gets the partners, and the duplicates window (when
// its library is in the program) opens within parent. A failed check leaves the import standing.
void OfferDuplicates(qint64 accountId, QList<qint64>& newIds, QList<qint64>& existingIds,
                     QWidget* parent, const QString& title);
