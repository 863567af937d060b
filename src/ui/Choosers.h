// Filling the choosers of accounts, categories, currencies, payees and tags from the open data
// file, finding a chooser's row by its id or its text, keeping a combo box's selection in line
// with its typed text, and creating a category that was typed but does not exist yet. Every
// row carries its record's id as its tag, its own id even when two rows read alike. The same
// fillers can fill a dictionary from row text to id instead, or as well.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "core/text/CaseBlind.h"

class QComboBox;
class CustomComboBox;
class TokenField;

namespace UI {

// Row text to id; its keys ignore letter case. The fillers add and overwrite, never clear.
using NameMap = Text::CaseBlindHash<qint64>;

// The accounts (not categories). reserved has no effect.
void PopulateAccountPopup(QComboBox* popup, NameMap* nameMap, bool transferPrefix, bool reserved,
                          bool includeInvestments, bool connectedOnly, bool openOnly,
                          bool topLevelOnly);
// The categories, with the accounts as transfer targets before them when includeAccounts.
// The flags used are kept on the chooser, so a later refill (a new category) fills it alike.
void PopulateCategoryPopup(QComboBox* popup, bool includeAccounts, NameMap* nameMap,
                           bool transferPrefix, bool includeInvestments, bool openAccountsOnly,
                           bool openCategoriesOnly);
// Every currency as "name (code)".
void PopulateCurrencyPopup(QComboBox* popup);

// The row of an account chooser that "the first account" means: the chooser's account the
// sidebar lists first (Data::AccountOrder), among those of the given types when any of them is
// listed; -1 for an empty chooser.
int FirstListedAccountRow(const QComboBox* popup, const QList<qint64>& preferredTypes = {});

// The first row whose tag equals the value (ids compare as numbers), or -1.
qint64 GetPopupRowFromTag(const QComboBox* popup, const QVariant& value);
// The first row whose text equals the text ignoring letter case (not trimmed), or -1.
qint64 GetPopupRowFromText(const QComboBox* popup, const QString& text);

// True when the combo box ends with a row selected: at once when one is; else after the user
// agreed to create the typed category and recorded it. False, with the text cleared, when the
// user declined or cancelled the editor.
bool ValidateCategoryCombo(QComboBox* combo, bool includeAccounts);

// The payees; with more than 250 listed the drop-down offers only the recently used ones (and
// the included payee) while typing still finds every one. includedPayeeId (above 0) is offered
// even when closed.
void PopulatePayeePopup(CustomComboBox* box, NameMap* names, bool openOnly, qint64 includedPayeeId);
// Every tag of the open data file as an available token of the field.
void PopulateTagsTokenField(TokenField* field);

}  // namespace UI

namespace UtilModule {

// Adds a row with the text and sets the new last row's tag.
void AddRow(QComboBox* popup, const QString& text, const QVariant& tag);

}  // namespace UtilModule
