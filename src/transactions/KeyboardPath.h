// Where the keyboard goes next inside a form, by the same rule as Tab: the focus chain.
#pragma once

class QWidget;

namespace Transactions {

// The control Tab reaches from `from` inside `within`: the next one of the focus chain under
// `within` that takes Tab focus, is shown and enabled (a control that hands its focus to a
// proxy is passed over, as Tab passes it). Null when no other control qualifies.
QWidget* NextTabStop(QWidget* from, QWidget* within);

// Where the keys go once an entry's split lines are saved from its Split button: not back to
// Split, where the next Return would open the lines again. With lines the split fields are
// locked, and the keys go to the next Tab stop after Split; with none left the category is
// open again and takes them. fallback (the form's default button) when nothing qualifies.
QWidget* FocusAfterSplits(bool hasLines, QWidget* category, QWidget* split, QWidget* within,
                          QWidget* fallback);

}  // namespace Transactions
