// The host registry of the transaction editor and the choice of host for a request.
#include "transactions/TransactionHosts.h"

#include <QEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>

#include "app/App.h"
#include "ui/InlineEditors.h"
#include "ui/WindowOpeners.h"

namespace Transactions {

void PaintInlineFrame(QWidget& editor) {
  QPainter painter(&editor);
  painter.setPen(app().IsBlackMode() ? QColor(0x4C, 0x4C, 0x4C) : QColor(0xD6, 0xD6, 0xD6));
  // A one-pixel outline drawn by drawRect reaches one pixel past the given width and height, so
  // without the subtraction the right and bottom edges would fall outside the widget.
  painter.drawRect(0, 0, editor.width() - 1, editor.height() - 1);
}

bool InlineHostHoldsBack(const QWidget& editor, QObject* watched, QEvent* event, bool keyReleases) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // A hidden editor holds nothing back, so its window takes clicks as usual.
  if (!widget || !editor.isVisible()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      break;
    case QEvent::KeyRelease:
      if (keyReleases) break;
      return false;
    default:
      return false;
  }
  // The editor's own fields and buttons must keep their events, or the entry could not be used.
  if (widget == &editor || editor.isAncestorOf(widget)) return false;
  if (widget->window() != editor.window()) return false;
  // The walk starts at the widget itself and climbs its parents, so a press on a child of a marked
  // control is let through too.
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (qobject_cast<QScrollBar*>(w) || qobject_cast<QMenuBar*>(w) ||
        w->property(kTakesClicksBesideInlineEntry).toBool())
      return false;
  return true;
}

QString HostClass(HostKind kind) {
  switch (kind) {
    case HostKind::Form:
      return QStringLiteral("TransactionWindow");
    case HostKind::Inline:
      return QStringLiteral("InlineTransactionWindow");
    case HostKind::InvestmentForm:
      return QStringLiteral("InvestmentTransactionWindow");
    case HostKind::InlineInvestment:
      return QStringLiteral("InlineInvestmentTransactionWindow");
  }
  return {};
}

void RegisterHost(HostKind kind, HostFactory factory) {
  // FindHost has to name the same signature and class name as this call to get the factory back.
  UI::windowOpeners().Register<ButtonResultWindow*(const HostRequest&)>(HostClass(kind),
                                                                        std::move(factory));
}

HostFactory FindHost(HostKind kind) {
  return UI::windowOpeners().Find<ButtonResultWindow*(const HostRequest&)>(HostClass(kind));
}

HostKind chooseHost(const UI::ItemWindowRequest& r, bool investmentEntry, bool useForm,
                    qint64 viewingAccountId) {
  // With account 3 in view, an investment entry for account 7 gets the form, while a regular entry
  // for account 7 can still be inline.
  const bool form = r.recordWithoutShowing || r.reminderId != -1 || useForm || r.forceForm ||
                    (investmentEntry && r.accountId != viewingAccountId) || r.invoiceId != -1;
  if (investmentEntry) return form ? HostKind::InvestmentForm : HostKind::InlineInvestment;
  return form ? HostKind::Form : HostKind::Inline;
}

qint64 inlineRowFor(const UI::ItemWindowRequest& r, int rowCount, int sortedColumn,
                    bool sortedDescending) {
  if (r.itemId.trimmed() != QStringLiteral("-1")) return r.row;
  // A negative sortedColumn means the descending flag is ignored: a new item among 12 rows then
  // gets row 11.
  if (sortedColumn >= 0 && sortedDescending) return 0;
  return rowCount > 0 ? rowCount - 1 : 0;
}

}  // namespace Transactions
