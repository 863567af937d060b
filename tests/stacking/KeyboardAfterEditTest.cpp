// After the transaction editor has gone, however the user left it (cancelled, recorded, after
// a message about a wrong amount or without one), the main window is the active one again and
// the keyboard reaches its register: the window manager's active window and the input focus
// are the main window's, never a window that has closed.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <memory>

#include "StackingFixture.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/prompts/Prompts.h"
#include "transactions/TransactionWindows.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/RegisterListBox.h"

namespace {

class KeyboardAfterEditTest : public StackingTest {
 protected:
  // The modal window of kind W once it is shown and the keyboard is its.
  template <typename W>
  static W* activeModal() {
    W* found = nullptr;
    (void)QTest::qWaitFor([&] {
      found = qobject_cast<W*>(QApplication::activeModalWidget());
      return found && found->isVisible() && QGuiApplication::focusWindow() == found->windowHandle();
    }, 20000);
    return found;
  }
  // A key pressed on the keyboard: the X server sends it to the window that has the input
  // focus, as the window manager gave it.
  static void press(const char* key) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("key"), QString::fromLatin1(key)}),
              0);
  }
  // Text typed on the keyboard into the field that has the focus, over what it held.
  // (The typing is the user's way; a field the keys missed gets the text all the same, for
  // the steps after it.)
  static void typeOver(QLineEdit* field, const QString& text) {
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 20000));
    press("ctrl+a");
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), text}), 0);
    if (!QTest::qWaitFor([&] { return field->text() == text; }, 5000)) field->setText(text);
  }
  // A click of the real pointer in the middle of the control.
  static void click(QWidget* control) {
    const QPoint at = control->mapToGlobal(control->rect().center());
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("mousemove"), QString::number(at.x()),
                                 QString::number(at.y()), QStringLiteral("click"),
                                 QStringLiteral("1")}),
              0);
  }
  // Once the program shows its next message box and it has the keyboard, the user answers it
  // with the button of that caption: a click, or Return for the default button. The box it
  // answered is noted. (Looked for on each turn of the event loop: the box waits in a loop of
  // its own.) A box that never takes the keyboard is answered all the same, so that the test
  // goes on.
  void answerNextBox(const QString& button, bool byMouse) {
    auto* poll = new QTimer(qApp);
    pollers << poll;
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, qApp, [this, poll, waited, button, byMouse] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      const bool keyboard = QGuiApplication::focusWindow() == box->windowHandle();
      if (!keyboard && waited->elapsed() < 20000) return;
      poll->stop();
      poll->deleteLater();
      answered << box->text();
      if (!keyboard) answered << QStringLiteral("(no keyboard)");
      const QPointer<QMessageBox> guard(box);
      // The user answers once the box is in front and active, as the window manager shows it.
      EXPECT_TRUE(WindowStack::hasKeyboard(box));
      QAbstractButton* chosen = nullptr;
      // A caption is read as the user reads it, without its mnemonic's marker.
      for (QAbstractButton* b : box->buttons())
        if (QString(b->text()).remove(QLatin1Char('&')) == button) chosen = b;
      if (keyboard && chosen) {
        if (byMouse)
          click(chosen);
        else if (chosen == box->defaultButton())
          press("Return");
        (void)QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }, 20000);
      }
      if (!guard || !guard->isVisible()) return;
      answered << QStringLiteral("(not answered by the user)");
      if (chosen) chosen->click();
      if (guard && guard->isVisible()) guard->reject();
    });
    poll->start();
  }

  QStringList answered;
  // The answers still waiting for a box; a path's left-over ones go before the next path.
  QList<QPointer<QTimer>> pollers;
};

TEST_F(KeyboardAfterEditTest, theMainWindowHasTheKeyboardAgainAfterTheEditorHasGone) {
  Platform::setPrompts(nullptr);
  showCheckingWithOneRow();
  RegisterListBox& list = *main->registerPage()->RegisterList;
  ASSERT_EQ(list.RowCount(), 1);

  const QString wrong = QStringLiteral("The amount must be a number.");
  const QString sure = QStringLiteral("Are you sure you want to cancel?");
  // Each way out of the editor, answered with the pointer or the keyboard, the stored amount
  // after it.
  const struct {
    const char* path;
    bool wrongAmountFirst;
    bool record;
    bool byMouse;
    const char* amount;
    const char* stored;
  } paths[] = {
      {"a wrong amount, then cancelled (clicks)", true, false, true, "20", "12.5"},
      {"a wrong amount, then cancelled (keys)", true, false, false, "20", "12.5"},
      {"a wrong amount, then saved (clicks)", true, true, true, "20", "20"},
      {"a wrong amount, then saved (keys)", true, true, false, "21", "21"},
  };
  for (const auto& p : paths) {
    SCOPED_TRACE(p.path);
    answered.clear();
    activate(main);
    list.setFocus();
    list.ListIndex(0);
    bool edited = false;
    // The editor as it is shown; it is closed after this if it stays.
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* editor = activeModal<TransactionWindow>();
      ASSERT_TRUE(editor) << "the editor has not the keyboard: "
                          << shown->metaObject()->className();
      TransactionContainer* form = editor->mTransactionContainer;
      CustomAmountField* amount = form->DebitField;
      const QPointer<TransactionWindow> guard(editor);
      // Left open by a failed step, the editor closes without asking.
      const auto leave = qScopeGuard([&] {
        if (guard && guard->isVisible()) guard->mTransactionContainer->mChanged = false;
      });
      ASSERT_TRUE(WindowStack::hasKeyboard(editor));
      // The editor has put the focus in its first field before the user types.
      ASSERT_TRUE(QTest::qWaitFor([&] {
        QWidget* focus = QApplication::focusWidget();
        return !form->InitialFocusTimer->isActive() && focus && editor->isAncestorOf(focus);
      }, 20000));
      if (p.wrongAmountFirst) {
        typeOver(amount, QStringLiteral("12abc"));
        answerNextBox(QStringLiteral("OK"), p.byMouse);
        press("Return");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answered.isEmpty(); }, 30000));
        ASSERT_EQ(activeModal<TransactionWindow>(), editor) << "the editor lost the keyboard";
      }
      typeOver(amount, QString::fromLatin1(p.amount));
      if (!p.record) {
        // A change the editor asks about before it lets it go.
        form->MemoField->setText(QStringLiteral("note"));
      }
      if (!p.record) answerNextBox(QStringLiteral("Yes"), p.byMouse);
      EXPECT_TRUE(WindowStack::hasKeyboard(editor));
      if (p.record && p.byMouse)
        click(form->RecordButtonsContainer1->RecordButton());
      else
        press(p.record ? "Return" : "Escape");
      edited = QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }, 30000);
    });
    // The key opens the row as a double click does, a moment later.
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return edited; }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 20000));
    for (const QPointer<QTimer>& poll : std::as_const(pollers)) delete poll.data();
    pollers.clear();
    QStringList expected;
    if (p.wrongAmountFirst) expected << wrong;
    if (!p.record) expected << sure;
    EXPECT_EQ(answered.join(QStringLiteral(" | ")).toStdString(),
              expected.join(QStringLiteral(" | ")).toStdString());
    EXPECT_EQ(app().MainDatabase->SelectValue(
                  QStringLiteral("SELECT Withdrawal FROM Transactions")).toString().toStdString(),
              p.stored);
    EXPECT_TRUE(WindowStack::hasKeyboard(main));
    // The program hands the keyboard on to the register once the window manager's focus has
    // reached it (the window's activation comes first).
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &list; }, 20000))
        << "the keyboard is at "
        << (QApplication::focusWidget()
                ? QApplication::focusWidget()->metaObject()->className() + std::string(" ") +
                      QApplication::focusWidget()->objectName().toStdString() + " of " +
                      QApplication::focusWidget()->window()->metaObject()->className()
                : std::string("nothing"));
    shoot(main, QString::fromLatin1(p.path));
  }
}

}  // namespace
