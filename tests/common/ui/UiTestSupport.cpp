// The UI tests' fixture: every window gone after each test.
#include "UiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "ui/AppShell.h"
#include "ui/controls/CustomListBox.h"
#include "ui/FieldRoom.h"
#include "ui/WindowOpening.h"

namespace UiTest {

// Clears away windows between tests, and drives and checks widgets as a user would meet them.
// TearDown hides and deletes the parentless windows, then lets settle carry the deletions out
// before the base class removes the rest of the test's world. The input helpers send events
// straight to widgets and run the event loop between keys, so focus and layout can change along
// the way. FormWholeAtTextSize judges a form in two passes, first fonts and then geometry, and
// names the first control that fails.
void WindowTest::settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WindowTest::TearDown() {
  // The handler and the shell are dropped before the windows close, so nothing that runs during
  // the closing reaches what the test installed.
  UI::setModalHandler({});
  UI::setShell(nullptr);
  UI::ShowWaitCursor(false);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Child windows (combo-box lists, dialogs with a parent) go with their parent.
    if (w->windowType() == Qt::Desktop || w->parentWidget()) continue;
    w->hide();
    // Only queued here; settle() runs the deletion. Deleting at once could leave events under way
    // with a dead widget.
    w->deleteLater();
  }
  settle();
  // The host, the prompts and the temporary folder still exist at this point; the next call takes
  // them away.
  afterWindowsClosed();
  IsolatedTest::TearDown();
}

ScopedDarkPalette::ScopedDarkPalette() : mBefore(QApplication::palette()) {
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
  p.setColor(QPalette::Text, Qt::white);
  p.setColor(QPalette::Button, QColor(0x3C, 0x3C, 0x3C));
  p.setColor(QPalette::ButtonText, Qt::white);
  QApplication::setPalette(p);
}

// Puts back what the constructor found, so nested scopes must end in the reverse order of their
// start.
ScopedDarkPalette::~ScopedDarkPalette() { QApplication::setPalette(mBefore); }

bool tabTo(QWidget* field) {
  for (int step = 0; step < 12; ++step) {
    QWidget* now = QApplication::focusWidget();
    if (!now) return false;
    // Checked before each Tab, so a field that already has the focus gets no key. The ancestor
    // test accepts a compound control whose inner editor holds the focus.
    if (now == field || field->isAncestorOf(now)) return true;
    QTest::keyClick(now, Qt::Key_Tab);
    QCoreApplication::processEvents();
  }
  return false;
}

void typeKeys(const QString& keys) {
  for (const QChar c : keys) {
    // The focus is looked up again for each character, so typing carries on in another control if
    // a key moves the focus. Some control must have the focus throughout.
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QCoreApplication::processEvents();
  }
}

// Positions are in the splitter's own coordinates. The step is a whole-number division: a dx of 10
// in 3 steps moves 3 pixels each time, 9 in all.
void dragSplitter(QWidget* splitter, int dx, int steps) {
  const QPoint start(splitter->width() / 2, splitter->height() / 2);
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button,
                        Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(splitter->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(splitter, &event);
  };
  send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  // The bar follows the pointer, so each step is a move from where the bar now is.
  for (int i = 0; i < steps; ++i)
    send(QEvent::MouseMove, start + QPoint(dx / steps, 0), Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
}

void shotIfAsked(QWidget* window, const QString& name) {
  const QString dir = qEnvironmentVariable("CW_SHOTS");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  // Several passes, because handling one round of events can post further layout and paint events.
  for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
  window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

}  // namespace UiTest

namespace UiTest {

testing::AssertionResult FormWholeAtTextSize(const QWidget& form, int pointSize) {
  return FormWholeAtTextSize(form, pointSize, form.screen()->availableGeometry());
}

testing::AssertionResult FormWholeAtTextSize(const QWidget& form, int pointSize,
                                             const QRect& freeArea) {
  // Searches all descendants, while the geometry checks further down look only at direct children,
  // whose positions are in the form's coordinates.
  for (const QWidget* w : form.findChildren<QWidget*>()) {
    const bool sized = qobject_cast<const QLabel*>(w) || qobject_cast<const QComboBox*>(w) ||
                       qobject_cast<const QLineEdit*>(w) || qobject_cast<const QCheckBox*>(w) ||
                       qobject_cast<const QRadioButton*>(w);
    // A wrapped note may keep its design's size where the form would pass the screen's height.
    const auto* label = qobject_cast<const QLabel*>(w);
    // The 40 pixels are slack: with 1000 free, a frame 970 high counts as near the limit (1010 >
    // 1000), one 960 high does not. The note must also still have the application's own font size;
    // any other size fails.
    const bool keptNote = label && label->wordWrap() &&
                          label->font().pointSize() == QApplication::font().pointSize() &&
                          form.frameGeometry().height() + 40 > freeArea.height();
    if (sized && pointSize > 0 && w->font().pointSize() != pointSize && !keptNote)
      return testing::AssertionFailure()
             << w->metaObject()->className() << " " << w->objectName().toStdString() << " in "
             << w->font().pointSize() << " points, not " << pointSize;
  }
  // At 0 or below the font check is off too, so such a call always succeeds.
  if (pointSize <= 0) return testing::AssertionSuccess();
  const QRect inside(QPoint(0, 0), form.size());
  // Hidden children are included here, although the checks below skip them; CaptionTextLeast works
  // out the margin from this whole list.
  std::vector<UI::WidthPlace> widths;
  for (const QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!w->isWindow()) widths.push_back({w->geometry(), UI::TextWidthOf(*w)});
  // The form may leave a chooser's rows shortened only once its frame spans the free width.
  const bool asWideAsTheScreen = form.frameGeometry().width() + 40 > freeArea.width();
  for (const QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isWindow() || !w->isVisibleTo(&form)) continue;
    const std::string name =
        std::string(w->metaObject()->className()) + " " + w->objectName().toStdString();
    const QRect at = w->geometry();
    if (!inside.contains(at))
      return testing::AssertionFailure()
             << name << " at " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height()
             << " outside the form of " << form.width() << "x" << form.height();
    // Too narrow is a failure, an exact fit is not.
    if (UI::TextWidthOf(*w) > at.width())
      return testing::AssertionFailure()
             << name << " " << at.width() << " wide for a text of " << UI::TextWidthOf(*w);
    // A right-aligned caption's text keeps off the margin the form's other controls keep, or
    // the blank the design left of its column of captions.
    if (const auto* caption = qobject_cast<const QLabel*>(w);
        caption && (caption->alignment() & Qt::AlignRight) && UI::TextWidthOf(*w) > 0 &&
        at.right() + 1 - UI::TextWidthOf(*w) < UI::CaptionTextLeast(widths, at))
      return testing::AssertionFailure()
             << name << " draws its text from " << at.right() + 1 - UI::TextWidthOf(*w)
             << ", inside the form's margin of " << UI::CaptionTextLeast(widths, at);
    // A chooser may draw a row shortened only at the right edge of a form as wide as the screen.
    int rightEdge = 0;
    // The right edge is that of the rightmost visible control, not of the form, so the form's own
    // margin does not matter.
    for (const QWidget* o : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!o->isWindow() && o->isVisibleTo(&form))
        rightEdge = std::max(rightEdge, o->geometry().right());
    // A shortened row passes in two cases: the chooser ends at that right edge in a form about as
    // wide as the free area, or a control stands to its right.
    if (UI::ChooserWidthOf(*w) > at.width() && (at.right() < rightEdge || !asWideAsTheScreen)) {
      // The neighbour may be at any distance, but must share at least one pixel row: a chooser
      // spanning rows 10 to 30 is walled by a control that starts at row 30, not by one at 31.
      bool walled = false;  // a control beside it on its right
      for (const QWidget* o : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (o != w && !o->isWindow() && o->isVisibleTo(&form) &&
            o->geometry().left() > at.right() && o->geometry().top() <= at.bottom() &&
            o->geometry().bottom() >= at.top())
          walled = true;
      if (!walled)
        return testing::AssertionFailure()
               << name << " " << at.width() << " wide for its widest row of "
               << UI::ChooserWidthOf(*w);
    }
    if (UI::LineHeightOf(*w) > at.height())
      return testing::AssertionFailure()
             << name << " " << at.height() << " high for a line of " << UI::LineHeightOf(*w);
  }
  return testing::AssertionSuccess();
}

QList<int> columnWidths(const CustomListBox& list) {
  QList<int> out;
  for (int column = 0; column < list.ColumnCount(); ++column)
    out.append(list.ColumnWidthActual(column));
  return out;
}

// Each width is followed by a space, the last one too: 80 and 120 give "80 120 ".
std::string widthsText(const QList<int>& widths) {
  std::string out;
  for (const int w : widths) out += std::to_string(w) + " ";
  return out;
}

}  // namespace UiTest
