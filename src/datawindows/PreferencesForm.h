// What the preferences dialog shows and stores, without its widgets: the values of its controls
// filled from the settings for the current appearance, written back on OK, the colour reset and
// the backup-days arrows.
#pragma once

#include <QRect>
#include <QString>
#include <array>

#include "data/preferences/Preferences.h"

namespace PreferencesDialog {

enum StartPage { OverviewStart, AccountsStart, RemindersStart, BudgetStart, LastAccountStart };

struct Form {
  // The five colour swatches, in the appearance the dialog opened in.
  Preferences::Color textColor = 0, backColor = 0, backColor2 = 0, creditColor = 0, debitColor = 0;
  int textSize = 0;  // 0 Normal, 1 Large, 2 Larger
  bool boldText = false;
  int startPage = -1;  // one of StartPage, or -1 when no start page is chosen
  bool useTransactionForm = false;
  bool dontRememberLastTransactionDate = false;
  bool clearNewTransaction = false;
  bool dontClearImportedTransaction = false;
  bool dontCategorizeImportedTransactions = false;
  bool playSounds = false;
  bool autoFillTransaction = false;
  bool autoInsertDecimalPoint = false;
  bool forceLightAppearance = false;
  QString backupDays;
  QString backupFolder;
  QString dataFolder;

  // The factory colours of an appearance.
  void resetColors(bool dark);
};

// The controls' values from the settings; the colours of the dark set when dark.
Form LoadForm(bool dark);
// Writes the form into the settings (the colours into the set of that appearance; the other set
// keeps its values) and saves the preferences file. An empty or non-numeric days text keeps the
// stored number. Answers whether ForceLightAppearance changed, which takes a restart.
bool StoreForm(const Form& form, bool dark);

// The backup-days arrows: one more; one less, never below 0 (an empty text stays empty).
QString BackupDaysUp(const QString& text);
QString BackupDaysDown(const QString& text);

// A folder row of the Advanced page in a window `windowWidth` wide, its field's top at `top`:
// the field from the page's left margin to its Select button, the button as far from the
// window's right edge as the field is from its left, never narrower than the field's first
// 326 points. Window coordinates.
struct FolderRow {
  QRect field, button;
};
FolderRow FolderRowPlaces(int windowWidth, int top);

}  // namespace PreferencesDialog
