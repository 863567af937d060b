/*
 * Builds the captions, text fields and button bars of a dialog as children of the given parent,
 * which owns them, so callers keep the returned pointers but do not delete them.
 */
#include "online/directconnect/DialogRows.h"

#include <QLineEdit>

#include "ui/controls/ButtonBars.h"
#include "ui/controls/Labels.h"

namespace DirectConnect {

ColonLabel* fieldCaption(QWidget* parent, const QString& text, const char* name, const QRect& at) {
  auto* l = new ColonLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setGeometry(at);
  return l;
}

QLineEdit* textField(QWidget* parent, const char* name, const QRect& at, bool masked) {
  auto* f = new QLineEdit(parent);
  f->setObjectName(QLatin1String(name));
  // Masking changes only what is displayed; text() still returns the characters as typed.
  if (masked) f->setEchoMode(QLineEdit::Password);
  f->setGeometry(at);
  return f;
}

OKCancelButtonsContainer* okCancelBar(QWidget* parent, const QRect& at) {
  auto* bar = new OKCancelButtonsContainer(parent);
  bar->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  bar->setGeometry(at);
  bar->OKButton()->setDefault(true);
  bar->CancelButton()->setCancel(true);
  return bar;
}

}  // namespace DirectConnect
