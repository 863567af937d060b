// The keyboard on a window's buttons: Return presses the button the focus is on, and each
// button answers Alt with a letter of its own.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QWidget;

namespace UI {

// Every push button under window presses itself on Return while it has the focus; elsewhere
// Return stays the window's default button's.
void ReturnPressesFocusedButton(QWidget* window);

// The captions with a mnemonic each, no two alike and none in taken (lower-case letters). A
// caption's own mnemonic stays; else the first letter of a word that is free, else any free
// letter; a caption whose letters are all taken goes without.
QStringList CaptionsWithMnemonics(const QStringList& captions, const QString& taken = {});

// The same on buttons' captions, in the order given (earlier buttons choose first). Hidden
// buttons take part, so that a caption does not change when one shows.
void GiveMnemonics(const QList<QAbstractButton*>& buttons, const QString& taken = {});

// The mnemonic letter of a caption (lower case), or a null character.
QChar MnemonicLetter(const QString& caption);

}  // namespace UI
