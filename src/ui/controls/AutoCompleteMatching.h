// Which stored items an auto-complete field offers for its typed text: matched literally and
// without regard to letter case, at the start of an item or anywhere in it. Headless.
#pragma once

#include <QString>
#include <QStringList>

namespace AutoCompleteMatching {

// The text with each of \ ^ $ . | ? * + ( ) [ ] { } preceded by a backslash, so that it
// matches as written.
QString WrapSpecialChars(const QString& text);

// The items that match the typed text (blanks at both ends ignored), in list order; with
// searchStartPosition 0 an item must begin with it (at any of its lines), with 1 it may hold
// it anywhere. With 1 and three or more matches, those that begin with the text come first.
QStringList SearchFor(const QString& typed, const QStringList& items, qint64 searchStartPosition);

}  // namespace AutoCompleteMatching
