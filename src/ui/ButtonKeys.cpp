// Return on the focused button and distinct mnemonics.
#include "ui/ButtonKeys.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QWidget>

namespace UI {

// Reaches the push buttons that exist at the time of the call, nested ones included; one added
// later is not touched.
void ReturnPressesFocusedButton(QWidget* window) {
  if (!window) return;
  // An auto-default button takes Return while focused and hands the default back on leaving.
  for (QPushButton* button : window->findChildren<QPushButton*>()) button->setAutoDefault(true);
}

// A doubled ampersand stands for a plain one and is stepped over as a pair, so "Save && &Close"
// gives c. An ampersand at the very end has no letter after it and marks nothing.
QChar MnemonicLetter(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1].toLower();
    ++i;
  }
  return {};
}

QStringList CaptionsWithMnemonics(const QStringList& captions, const QString& taken) {
  // The captions' own letters are gathered before any is given out, so a later caption's own
  // letter wins: with "Cancel" and "&Close", c is gone and the first becomes "C&ancel".
  QString used = taken.toLower();
  for (const QString& c : captions)
    if (const QChar m = MnemonicLetter(c); !m.isNull()) used += m;
  QStringList out;
  for (const QString& caption : captions) {
    if (!MnemonicLetter(caption).isNull()) {
      out << caption;
      continue;
    }
    qsizetype at = -1;
    // The first pass accepts only the start of a word, the second any free letter or digit.
    for (int pass = 0; pass < 2 && at < 0; ++pass) {
      for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (!c.isLetterOrNumber() || c == QLatin1Char('&') || used.contains(c.toLower())) continue;
        const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
        if (pass == 0 && !wordStart) continue;
        at = i;
        break;
      }
    }
    if (at < 0) {
      out << caption;
      continue;
    }
    used += caption[at].toLower();
    QString marked = caption;
    marked.insert(at, QLatin1Char('&'));
    out << marked;
  }
  return out;
}

void GiveMnemonics(const QList<QAbstractButton*>& buttons, const QString& taken) {
  QStringList captions;
  // A null button still adds an empty caption, so that marked and buttons keep the same indexes.
  for (const QAbstractButton* b : buttons) captions << (b ? b->text() : QString());
  const QStringList marked = CaptionsWithMnemonics(captions, taken);
  for (qsizetype i = 0; i < buttons.size(); ++i)
    if (buttons[i] && buttons[i]->text() != marked[i]) buttons[i]->setText(marked[i]);
}

}  // namespace UI
