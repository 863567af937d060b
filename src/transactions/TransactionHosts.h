// The hosts of the transaction editor (form window and inline editor, regular and investment),
// made by the openers that the form library registers under the hosts' class names, and the
// rules that choose one for a request.
#pragma once

#include <functional>

#include "ui/ItemWindows.h"

class ButtonResultWindow;
class QEvent;
class QObject;
class QWidget;

namespace Transactions {

// What a host is made from: the opener's request, the register row an inline host covers (-1
// for a form window) and the account of the register the editor belongs to.
struct HostRequest {
  UI::ItemWindowRequest request;
  qint64 row = -1;
  qint64 viewingAccountId = 0;
};

enum class HostKind { Form, Inline, InvestmentForm, InlineInvestment };

// The inline hosts' own frame: one line round the editor, in the light or dark edge colour.
void PaintInlineFrame(QWidget& editor);
// Whether an inline host keeps `event` from the window it lies over: mouse presses, releases
// and double clicks on another control of its own window that is not a scroll bar (the
// register's scrolling goes on, so the editor can follow its row), nor the menu bar or a control
// marked with kTakesClicksBesideInlineEntry (their menus open); with `keyReleases`, key
// releases there too. Other windows (prompts, popups) get every event.
bool InlineHostHoldsBack(const QWidget& editor, QObject* watched, QEvent* event, bool keyReleases);

// A host's opener returns a new, hidden host; null when that kind of host is not available.
using HostFactory = std::function<ButtonResultWindow*(const HostRequest&)>;
// The host's class name in the window openers' registry.
QString HostClass(HostKind kind);
void RegisterHost(HostKind kind, HostFactory factory);
HostFactory FindHost(HostKind kind);

// The form window when recording without showing, for a reminder or an invoice, with the form
// preference, when forced, or for an investment entry of another account than the one the
// owning window shows; otherwise the inline editor.
HostKind chooseHost(const UI::ItemWindowRequest& request, bool investmentEntry, bool useForm,
                    qint64 viewingAccountId);

// The row an inline editor covers: the row itself for an existing item; for a new one row 0
// of a list sorted descending, else the last row (0 in an empty list).
qint64 inlineRowFor(const UI::ItemWindowRequest& request, int rowCount, int sortedColumn,
                    bool sortedDescending);

}  // namespace Transactions
