// The main window's colour pass: every fixed colour of the light or dark appearance given to
// the control it belongs to, then the bevel buttons' faces and the splitters redrawn.
#include "app/App.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/register/RegisterPainting.h"
#include "platform/reportkit/Preview.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"

namespace {

using MainWindowLife::ColorRole;

// "Parent/Child" names a child of a control; the control itself may be the window's content.
QWidget* controlNamed(MainWindow* window, const QString& path) {
  // The walk starts at the window, and each part is looked up from the control the part before it
  // found: "A/B" finds A under the window, then B under A.
  QWidget* at = window;
  for (const QString& part : path.split(QLatin1Char('/'))) {
    QWidget* next = nullptr;
    // A preview's toolbar controls are its members.
    if (auto* preview = qobject_cast<ReportKit::PreviewCC*>(at)) {
      if (part == QLatin1String("PageLabel")) next = preview->PageLabel;
      if (part == QLatin1String("PageNumField")) next = preview->PageNumField;
      if (part == QLatin1String("stPage")) next = preview->stPage;
      if (part == QLatin1String("Label2")) next = preview->Label2;
    }
    // A part that names the control already reached stays on it. Otherwise findChild searches all
    // depths below it, so a path may leave out the levels between.
    if (!next) next = at->objectName() == part ? at : at->findChild<QWidget*>(part);
    // One part not found gives up the whole path; InitiateColors then passes over that entry.
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

// The role chooses what is coloured. A cast to the wrong class gives null, so Fill, Border and the
// Custom roles do nothing on a control of another kind, while Text and Back fall back to the
// palette. The control must not be null.
void applyColor(QWidget* w, ColorRole role, const QColor& color) {
  auto* list = qobject_cast<CustomListBox*>(w);
  auto* shape = qobject_cast<Platform::Rectangle*>(w);
  auto* label = qobject_cast<Platform::Label*>(w);
  QPalette p = w->palette();
  switch (role) {
    case ColorRole::Fill:
      if (shape) shape->FillColor(color);
      return;
    case ColorRole::Border:
      if (shape) shape->BorderColor(color);
      return;
    case ColorRole::CustomBg:
      if (list) list->CustomBgColor = color;
      return;
    case ColorRole::CustomBg2:
      if (list) list->CustomBgColor2 = color;
      return;
    case ColorRole::CustomText:
      if (list) list->CustomTextColor = color;
      return;
    case ColorRole::Text:
      if (label) {
        label->TextColor(color);
        return;
      }
      // Some widgets draw their text with WindowText, others with Text, so both are set.
      p.setColor(QPalette::WindowText, color);
      p.setColor(QPalette::Text, color);
      w->setPalette(p);
      return;
    case ColorRole::Back:
      if (auto* preview = qobject_cast<ReportKit::PreviewCC*>(w)) {
        preview->HasBackgroundColor = true;
        preview->setBackgroundColor(color);
        return;
      }
      p.setColor(QPalette::Window, color);
      p.setColor(QPalette::Base, color);
      w->setPalette(p);
      // Without this a child widget leaves its parent's background showing, and the Window colour
      // would not be seen.
      w->setAutoFillBackground(true);
      return;
  }
}

}  // namespace

// Needs the sidebar list, splitter and status bar already built, as they are used without a check.
void MainWindow::InitiateColors() {
  for (const MainWindowLife::ColorEntry& e : MainWindowLife::WindowColors(IsBlackMode()))
    if (QWidget* w = controlNamed(this, e.control)) applyColor(w, e.role, e.color);
  ShortcutsList->InvalidateCell(-1, -1);
  for (MyBevelButton* button : findChildren<MyBevelButton*>()) button->DrawButtonState(false);
  if (auto* s = RemindersSplitterControl()) s->update();
  if (auto* s = InvoicesSplitterControl()) s->update();
  // NavShortcutsSplitter_Paint asks IsBlackMode at each paint, so a repaint is enough.
  NavShortcutsSplitter->update();
  RegisterPane::applyDateRangeLink(*StatusBar1, IsBlackMode());
  if (registerPage() && registerPage()->RegisterList)
    RegisterPane::applyRegisterMarks(*registerPage()->RegisterList, IsBlackMode());
}
