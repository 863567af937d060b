// Placing an entry form in the inline host.
#include "transactions/InlineForm.h"

#include <QLabel>

#include "data/preferences/Preferences.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"

namespace Transactions {

InlineLayoutResult LayoutOverList(const CustomListBox& list, const QWidget& host,
                                  qint64 scrollRow) {
  InlineListGeometry g;
  // The host is a child of the list's window; the list's place in it is its origin.
  const QWidget* hostParent = host.parentWidget();
  g.origin = hostParent ? list.mapTo(hostParent->window(), QPoint(0, 0)) : QPoint();
  if (hostParent && hostParent != hostParent->window())
    g.origin = list.mapTo(hostParent, QPoint(0, 0));
  g.width = list.width();
  g.height = list.height();
  g.border = list.HasBorder();
  g.rowHeight = list.RowHeight();
  g.scrollPosition = list.ScrollPosition();
  g.headerHeight = list.HeaderHeight();
  g.horizontalScrollbarHeight = list.HorizontalScrollbarHeight();
  g.verticalScrollbarWidth = list.VerticalScrollbarWidth();
  g.rowsOnScreen = list.RowsOnScreen();
  for (int i = 0; i < list.ColumnCount(); ++i) g.columnWidths.append(list.ColumnWidthActual(i));
  const bool placed = host.width() > 1 || host.height() > 1;
  return LayoutInlineEditor(g, InlineColumnMapFromPreferences(), int(scrollRow),
                            int(Preferences::TextSize), placed);
}

void RemoveCaptionColon(QLabel& label) {
  QString text = label.text();
  if (const qsizetype colon = text.indexOf(QLatin1Char(':')); colon >= 0) {
    text.remove(colon, 1);
    label.setText(text);
  }
}

void PlaceInlineButtons(const QRect& frame, RecordButtonsContainer& buttons, QWidget& help,
                        QWidget& seeThrough) {
  buttons.move(frame.width() - buttons.width() - 13, frame.height() - buttons.height() + 6);
  help.move(4, buttons.y() + 4);
  seeThrough.move(buttons.x() + buttons.width() - seeThrough.width(), 2);
  seeThrough.show();
  seeThrough.raise();
}

}  // namespace Transactions
