// The parts every Direct Connect dialog is built of: a field's caption right-aligned at its
// left, a one-line text field, and the OK / Cancel bar (Return presses OK, Escape Cancel).
#pragma once

#include <QRect>
#include <QString>

class ColonLabel;
class OKCancelButtonsContainer;
class QLineEdit;
class QWidget;

namespace DirectConnect {

ColonLabel* fieldCaption(QWidget* parent, const QString& text, const char* name, const QRect& at);
QLineEdit* textField(QWidget* parent, const char* name, const QRect& at, bool masked = false);
OKCancelButtonsContainer* okCancelBar(QWidget* parent, const QRect& at);

}  // namespace DirectConnect
