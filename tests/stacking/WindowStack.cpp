/*
 * Looks at and drives the program's windows from outside the toolkit, over the X connection Qt
 * itself uses. Queries read properties of the root or of a window through listProperty() and hand
 * back window ids or rectangles. The assertions poll such queries until they hold or kWaitMs runs
 * out, and then explain the last state seen. settle() is the base of this: it has the window
 * manager answer a request, then has the program work off the events already sent to it. Clicks
 * and keys come from xdotool and settle twice, once for the input and once for what the program
 * asks in response.
 */
#include "WindowStack.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace WindowStack {

namespace {

// An upper limit in milliseconds: a wait ends as soon as its condition holds, so the full time is
// spent when something fails.
constexpr int kWaitMs = 20000;
// A window manager starting beside many others on a busy machine.
constexpr int kStartMs = 120000;

// Waits until the window manager has handled every request sent before the call.
bool answersWithin(int timeoutMs);
// Declared early because settle() stands before the definitions; the unnamed namespace reopened
// below is the same one.
bool eventsSentBeforeHandled();

// Null when the program does not run on X11. The connection belongs to Qt and must not be closed
// here. Sharing it matters: the server takes requests of one connection in order, so ours come
// after those the toolkit has already sent.
xcb_connection_t* connection() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : static_cast<xcb_connection_t*>(nullptr);
}

// The root of the first screen. Needs a connection, so callers check connection() first or count
// on one being there.
xcb_window_t root() {
  return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

// Asks the server on each call and creates the name if nobody has used it yet, so NONE means that
// no reply came. xcb replies are allocated with malloc, hence free as the deleter.
xcb_atom_t atom(const char* name) {
  xcb_connection_t* c = connection();
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr),
      &free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A 32-bit list property of a window; empty when it is not set.
QList<quint32> listProperty(xcb_window_t window, xcb_atom_t property) {
  // The length 4096 counts 32-bit units, so up to 4096 values are read. The type is not checked,
  // just the format.
  xcb_connection_t* c = connection();
  std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
      xcb_get_property_reply(
          c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
          nullptr),
      &free);
  QList<quint32> out;
  // An unset property comes back with format 0, and a window that is gone gives no reply: both end
  // as an empty list.
  if (!reply || reply->format != 32) return out;
  const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
  // The length is in bytes: 12 bytes are 3 values.
  const int n = xcb_get_property_value_length(reply.get()) / 4;
  for (int i = 0; i < n; ++i) out.append(values[i]);
  return out;
}

}  // namespace

// Translates the window's own origin to root coordinates, so the window manager's frame around it
// does not matter. The server counts device pixels: 300,200 at a ratio of 2 becomes 150,100.
// Without a reply the result is the point 0,0.
QPoint placeOnScreen(QWidget* window) {
  xcb_connection_t* c = connection();
  if (!c || !window) return {};
  std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> reply(
      xcb_translate_coordinates_reply(
          c, xcb_translate_coordinates(c, xcb_window_t(window->winId()), root(), 0, 0), nullptr),
      &free);
  if (!reply) return {};
  return QPoint(reply->dst_x, reply->dst_y) / window->devicePixelRatio();
}

bool standsWhereItSays(QWidget* window) {
  return QTest::qWaitFor(
      [&] {
        // Lets the toolkit take in pending moves first, so geometry() is current when it is
        // compared with the server's answer.
        QCoreApplication::processEvents();
        return placeOnScreen(window) == window->geometry().topLeft();
      },
      kWaitMs) &&
         settle();
}

bool waitForWindowManager() {
  if (!connection()) return false;
  const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
  if (!QTest::qWaitFor([&] { return !listProperty(root(), check).isEmpty(); }, kStartMs))
    return false;
  // It names itself on the root before it is done starting, and drops what it is sent until
  // then: on a busy machine the first test's window would never be mapped. Ready once it answers
  // a request, asked again while it does not.
  QElapsedTimer waited;
  // Started after the first wait, so the answers get a kStartMs of their own and the whole call
  // can last about twice that.
  waited.start();
  while (waited.elapsed() < kStartMs)
    if (answersWithin(1000)) return true;
  return false;
}

// The order matters: the window manager's work is what makes the server send events, so the marker
// has to follow its answer. Without an answer the second wait is skipped.
bool settle() { return answersWithin(kWaitMs) && eventsSentBeforeHandled(); }

namespace {

// Passes once the program has handled every X event the server sent it before the call, and
// the window changes they bring. A property changed on an unmapped window of our own is told
// after all of them, and the events are handled in order.
bool eventsSentBeforeHandled() {
  xcb_connection_t* c = connection();
  if (!c) return false;
  // Created at the first call and reused for the rest of the run. It is never mapped, so it does
  // not appear among the managed windows.
  static xcb_window_t marker = 0;
  if (!marker) {
    marker = xcb_generate_id(c);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // The server reports property changes to clients that selected them on the window; without
    // this mask the wait below would run out.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, marker, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK,
                      &mask);
  }
  struct Told : QAbstractNativeEventFilter {
    xcb_window_t window = 0;
    bool told = false;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
      if (type != "xcb_generic_event_t") return false;
      const auto* event = static_cast<const xcb_generic_event_t*>(message);
      // The top bit marks events sent by another client and is masked off: 28 and 156 both read as
      // 28, a property change.
      if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
          reinterpret_cast<const xcb_property_notify_event_t*>(event)->window == window)
        told = true;
      // False leaves the event to the toolkit, which still has to handle it.
      return false;
    }
  } filter;
  filter.window = marker;
  // Installed before the change is sent, so its event cannot slip past. Writing the same letter
  // again still raises an event, so one marker serves repeated calls.
  qApp->installNativeEventFilter(&filter);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, marker, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 1,
                      "m");
  xcb_flush(c);
  const bool told = QTest::qWaitFor([&] { return filter.told; }, 20000);
  qApp->removeNativeEventFilter(&filter);
  // The toolkit hands the window sizes it read on to the widgets after the X events.
  QGuiApplication::sync();
  return told;
}

bool answersWithin(int timeoutMs) {
  xcb_connection_t* c = connection();
  if (!c) return false;
  // An unmapped window of our own whose frame sizes the window manager is asked for.
  static xcb_window_t probe = 0;
  if (!probe) {
    probe = xcb_generate_id(c);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  }
  const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
  // Drops the answer to an earlier request; otherwise the wait below would find it and pass at
  // once.
  xcb_delete_property(c, probe, extents);
  xcb_client_message_event_t request;
  memset(&request, 0, sizeof request);
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = probe;
  request.type = atom("_NET_REQUEST_FRAME_EXTENTS");
  // Sent to the root with the substructure masks, which is how a window manager receives requests
  // from clients. It replies by setting the property on the probe.
  xcb_send_event(c, 0, root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(c);
  return QTest::qWaitFor([&] { return !listProperty(probe, extents).isEmpty(); }, timeoutMs);
}

}  // namespace

// The ids are those of the program's own top-level windows, not of the frames around them, so they
// compare directly with winId().
QList<quint32> order() { return listProperty(root(), atom("_NET_CLIENT_LIST_STACKING")); }

namespace {
QString nameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                   : w->objectName();
}
}  // namespace

testing::AssertionResult isAbove(QWidget* top, QWidget* below) {
  if (!top || !below) return testing::AssertionFailure() << "no window";
  if (!top->isVisible() || !below->isVisible())
    return testing::AssertionFailure() << "a window is hidden";
  // The list holds top-level windows, so a control passed in stands for the window it lies in.
  const auto topId = quint32(top->window()->winId()), belowId = quint32(below->window()->winId());
  QList<quint32> stack;
  // A window just shown is managed once the window manager has framed it, and may stand in
  // front only once the activation the program asks for after the map has reached it.
  const auto managed = [&] { return stack.contains(topId) && stack.contains(belowId); };
  const bool above = QTest::qWaitFor(
      [&] {
        if (!settle()) return false;
        stack = order();
        // indexOf() gives -1 for a missing window, which would pass as lying below all others, so
        // both must be in the list. In the order 7, 9, 12 window 12 is above 7, as 2 > 0.
        return managed() && stack.indexOf(topId) > stack.indexOf(belowId);
      },
      kWaitMs);
  if (above) return testing::AssertionSuccess();
  // Judged by the last order read. If settle() never succeeded the order is still empty, and this
  // message is the one given.
  if (!managed())
    return testing::AssertionFailure()
           << nameOf(top).toStdString() << " or " << nameOf(below).toStdString()
           << " is not managed by the window manager";
  return testing::AssertionFailure() << nameOf(top).toStdString() << " lies below "
                                     << nameOf(below).toStdString();
}

quint32 transientFor(QWidget* window) {
  if (!window || !connection()) return 0;
  const QList<quint32> owner =
      listProperty(quint32(window->window()->winId()), XCB_ATOM_WM_TRANSIENT_FOR);
  return owner.isEmpty() ? 0 : owner.first();
}

testing::AssertionResult belongsTo(QWidget* window, QWidget* owner) {
  if (!window || !owner) return testing::AssertionFailure() << "no window";
  const quint32 wanted = quint32(owner->window()->winId());
  quint32 found = 0;
  // The assignment keeps the last owner read, so the message can tell a wrong owner from none.
  if (QTest::qWaitFor([&] { return (found = transientFor(window)) == wanted; }, kWaitMs))
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << nameOf(window).toStdString() << (found ? " belongs to another window than "
                                                   : " belongs to no window, not even ")
         << nameOf(owner).toStdString();
}

quint32 activeWindow() {
  if (!connection()) return 0;
  const QList<quint32> active = listProperty(root(), atom("_NET_ACTIVE_WINDOW"));
  return active.isEmpty() ? 0 : active.first();
}

namespace {
// The X input focus, 0 for none (or the root, or pointer-root).
quint32 inputFocus() {
  xcb_connection_t* c = connection();
  std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&free)> reply(
      xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &free);
  return reply ? reply->focus : 0;
}

// Whether child is window or lies inside it.
bool within(xcb_window_t child, xcb_window_t window) {
  xcb_connection_t* c = connection();
  // Climbs from child to parent, one round trip a level, 32 levels at most. For a focused native
  // child the path is child, top-level window, frame, root.
  for (int depth = 0; child && depth < 32; ++depth) {
    if (child == window) return true;
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, child), nullptr), &free);
    // A child of the root that is not the window ends the climb. An id that names no window gives
    // no reply and counts as outside.
    if (!tree || tree->parent == tree->root) return false;
    child = tree->parent;
  }
  return false;
}
}  // namespace

testing::AssertionResult hasKeyboard(QWidget* window) {
  if (!window || !connection()) return testing::AssertionFailure() << "no window";
  const auto id = quint32(window->window()->winId());
  quint32 active = 0, focus = 0;
  if (QTest::qWaitFor(
          [&] {
            // The result may be ignored, as the conditions below decide: window manager, X server
            // and toolkit must all name this window, and they can change at different moments.
            settle();
            active = activeWindow();
            focus = inputFocus();
            return active == id && within(focus, id) &&
                   QGuiApplication::focusWindow() == window->window()->windowHandle();
          },
          kWaitMs))
    return testing::AssertionSuccess();
  const QWindow* qtFocus = QGuiApplication::focusWindow();
  return testing::AssertionFailure()
         << nameOf(window).toStdString() << " has not the keyboard: the window manager's active "
         << "window is " << active << ", the input focus " << focus << ", the window " << id
         << "; the program's focus window is "
         << (qtFocus ? qtFocus->objectName().toStdString() + " (" + std::to_string(qtFocus->winId()) + ")"
                     : std::string("none"));
}

bool pressCloseBox(QWidget* window) {
  xcb_connection_t* c = connection();
  if (!c || !window) return false;
  xcb_client_message_event_t request;
  memset(&request, 0, sizeof request);
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = quint32(window->window()->winId());
  request.type = atom("_NET_CLOSE_WINDOW");
  request.data.data32[0] = XCB_CURRENT_TIME;
  request.data.data32[1] = 2;  // from a pager or a user's action
  xcb_send_event(c, 0, root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(c);
  // True means the request was handled, not that the window is gone: the program may still ask or
  // refuse.
  return settle();
}

QRect nativeFrame(QWidget* window) {
  xcb_connection_t* c = connection();
  if (!c || !window->isVisible()) return {};
  // Takes the widget's own id, so pass a visible top-level window: the frame extents are set
  // there.
  const auto client = xcb_window_t(window->winId());
  const QList<quint32> extents = listProperty(client, atom("_NET_FRAME_EXTENTS"));
  if (extents.size() != 4) return {};
  // Gives the size; its position would be relative to the frame the window manager put around the
  // window, so the place is asked for separately.
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> size(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, client), nullptr), &free);
  std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> at(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, client, root(), 0, 0),
                                      nullptr),
      &free);
  // With the window at 100,130, 800x600 in size, and extents 1, 1, 28, 1, the frame is 99,102 and
  // 802x629. QMargins takes left, top, right, bottom, hence the changed order of the indexes.
  if (!size || !at) return {};
  // The extents are left, right, top, bottom.
  return QRect(at->dst_x, at->dst_y, size->width, size->height)
      .marginsAdded(QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3])));
}

QRect nativeWorkArea() {
  if (!connection()) return {};
  const QList<quint32> area = listProperty(root(), atom("_NET_WORKAREA"));
  // The property holds four values for each desktop; the first desktop's are used. When it is not
  // set, the whole screen counts as free.
  if (area.size() >= 4) return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection())).data;
  return QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
}

bool clickAt(const QPoint& at) {
  if (QProcess::execute(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QString::number(at.x()),
                         QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")}) !=
      0)
    return false;
  // xdotool has its own connection and has ended by now, but the pointer's new place is still
  // waited for. The same numbers serve both, so the point must mean the same in server pixels and
  // program coordinates.
  const bool there = QTest::qWaitFor([&] { return QCursor::pos() == at; }, kWaitMs);
  QCoreApplication::processEvents();
  bool answered = settle();
  QCoreApplication::processEvents();
  // The second round covers what the program asked for while handling the click. settle() stands
  // first so that it runs even if the first round failed.
  answered = settle() && answered;
  QCoreApplication::processEvents();
  return there && answered;
}

bool clickUncovered(QWidget* window) {
  QWidget* top = window->window();
  const QRect frame = top->frameGeometry();
  const QList<quint32> stack = order();
  // Windows missing from the order have index -1 and are not counted as covering this one, which
  // should itself be managed.
  const qsizetype at0 = stack.indexOf(quint32(top->winId()));
  QList<QRect> others;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != top && w->isVisible() && !w->testAttribute(Qt::WA_DontShowOnScreen) &&
        stack.indexOf(quint32(w->winId())) > at0)
      others << w->frameGeometry();
  // Tries points 10 apart, row by row, from 5 below the top of the window's own area: with that
  // top at 130 and the frame's left at 99, first 109,135, then 119,135.
  for (int y = top->geometry().top() + 5; y < frame.bottom(); y += 10)
    for (int x = frame.left() + 10; x < frame.right(); x += 10)
      if (std::none_of(others.begin(), others.end(),
                       [&](const QRect& r) { return r.contains(x, y); }))
        return clickAt(QPoint(x, y));
  return false;
}

// The click goes to whatever lies at that point, so the control must be in sight and uncovered.
bool clickOn(QWidget* control) { return clickAt(control->mapToGlobal(control->rect().center())); }

bool pressKey(const QString& keys) {
  // No window is named: the key goes to the one with the input focus, so make sure of that first,
  // for instance with hasKeyboard().
  if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}) != 0)
    return false;
  // The X server has passed the key on by the time it answers the round trip of settle().
  const bool answered = settle();
  // Runs the program's response to the key, whose own requests the second settle() then waits for.
  QCoreApplication::processEvents();
  return settle() && answered;
}

}  // namespace WindowStack
