// The entry fields that the splits window and the single-line dialog share: the two amount
// fields, the category chooser with the line's own category kept on offer, the tag field read
// and filled by names, the rate field, and the check of one line before it is taken.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/currency/Currency.h"

class CategoryComboBox;
class CustomAmountField;
class QLineEdit;
class QWidget;
class TagFieldContainer;
class TokenField;

namespace Data {
class CWDatabase;
}

namespace Transactions {

// Typing into one amount field empties the other, but only while the user types in it.
void AmountFieldTyped(CustomAmountField* field, CustomAmountField* other);
// Leaving an amount field shows its amount without grouping in the given decimals.
void AmountFieldLeft(CustomAmountField* field, int decimals);
// The signed amount of the two fields (withdrawal negative); the preferred side wins when both
// hold text. Nothing when the side taken holds no readable number.
std::optional<Platform::Currency> SignedAmountOf(const CustomAmountField* withdrawal,
                                                 const CustomAmountField* deposit,
                                                 bool depositWins);
// Shows an amount in the deposit field when above 0, else its negation as a withdrawal.
void ShowSignedAmount(CustomAmountField* withdrawal, CustomAmountField* deposit,
                      Platform::Currency amount, int decimals);

// Accounts with the transfer prefix (open ones, investments included) and the categories
// (closed ones too when asked). A line's own category or account (keepId above 0) is offered
// even when closed, so editing a line never loses what it had. The split account itself
// (sourceId) is never offered: a line cannot move money into its own account.
void FillSplitCategoryChooser(Data::CWDatabase& db, CategoryComboBox* combo, bool closedCategories,
                              qint64 keepId, qint64 sourceId);
// The chosen row's id, 0 when the chooser's text is blank.
qint64 ChosenCategoryId(const CategoryComboBox* combo);

// The tag field's tokens as names, in order.
QStringList TagNamesOf(const TokenField* field);
// Shows the named tags as tokens in order; a name that names no tag is left out.
void ShowTagNames(Data::CWDatabase& db, TokenField* field, const QStringList& names);

// The check of one line's fields, in order: pending tag text becomes tags, a focused amount
// field is left (so its expression is worked out), the chooser follows its text, a typed
// category that does not exist is offered for creation (the split account's own name, not
// offered in the chooser, is refused rather than offered), the split account itself is refused,
// an amount is required and must read as a number, and a shown rate must be above 0.
bool CheckSplitEntry(qint64 accountId, CategoryComboBox* combo, CustomAmountField* withdrawal,
                     CustomAmountField* deposit, TagFieldContainer* tags, QLineEdit* rateField);

// Text size 1 or 2: labels, choosers and fields of the window in 14 points, the tag field too;
// answers whether it changed them.
bool ApplyEntryTextSize(QWidget* window, TagFieldContainer* tags);

}  // namespace Transactions
