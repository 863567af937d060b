#include "ui/controls/ElidingPopupMenu.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

void ElidingPopupMenu::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  // The label is drawn one point in from each side of the field.
  option.currentText =
      fontMetrics().elidedText(option.currentText, Qt::ElideRight, qMax(0, field.width() - 2));
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
