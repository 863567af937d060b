// Opening windows the one common way: result codes, reuse of a visible twin, modal and
// modeless shows, the window list, the wait cursor and the inline editors' helpers.
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "UiTestSupport.h"
#include "ui/ButtonResultWindow.h"
#include "ui/InlineEditors.h"
#include "ui/WindowOpening.h"

namespace {

class Editor : public ButtonResultWindow {
  Q_OBJECT

 public:
  int shows = 0;
  void record(qint64 code) {
    ButtonResult = code;
    close();
  }

 protected:
  void showEvent(QShowEvent* e) override {
    ++shows;
    ButtonResultWindow::showEvent(e);
  }
};

class DerivedEditor : public Editor {
  Q_OBJECT
};

class PlainWindow : public QWidget {
  Q_OBJECT
};

class FakeInlineEditor : public ButtonResultWindow, public InlineEditor {
  Q_OBJECT

 public:
  explicit FakeInlineEditor(QWidget* over) : mOver(over) {}
  QWidget* GetParent() const override { return mOver; }
  void SizeInlineWindow() override { ++sized; }
  int sized = 0;

 private:
  QWidget* mOver;
};

class WindowOpeningTest : public UiTest::WindowTest {};

// A top-level window shown modally is a dialog of the window it blocks; with none to belong
// to (the welcome window turning into the wizard) it stays a plain window, which the window
// manager would otherwise hand to the program's hidden leader window.
TEST(ModalWindowFlags, aDialogOfItsOwnerOnlyWhereThereIsOne) {
  const struct {
    const char* what;
    Qt::WindowFlags flags;
    bool topLevel, hasOwner;
    Qt::WindowType type;
  } cases[] = {
      {"a window over a main window", Qt::Window, true, true, Qt::Dialog},
      {"the welcome window with no window shown", Qt::Window, true, false, Qt::Window},
      {"a dialog over a main window", Qt::Dialog, true, true, Qt::Dialog},
      {"a tool window", Qt::Tool, true, true, Qt::Tool},
  };
  for (const auto& c : cases) {
    const Qt::WindowFlags modal =
        UI::ModalWindowFlags(c.flags | Qt::WindowTitleHint, c.topLevel, c.hasOwner);
    EXPECT_EQ(Qt::WindowType(int(modal & Qt::WindowType_Mask)), c.type) << c.what;
    EXPECT_TRUE(modal & Qt::WindowTitleHint) << c.what;
  }
}

// A window shown modally without a parent came from the window the user was in, as long as the
// modal window over the others leaves that one usable: the wizard's import window (its child)
// opens its account chooser, which goes back to it; the main window the window manager
// activated behind the wizard cannot have opened anything.
TEST(OpenerOfModal, theActiveWindowWhereTheModalWindowLeavesItUsable) {
  QWidget main, wizard;
  wizard.setWindowFlags(Qt::Window);
  QWidget import(&wizard, Qt::Window), preview(&import, Qt::Window);
  const struct {
    const char* what;
    QWidget *modal, *active, *opener;
  } cases[] = {
      {"no modal window: the main window", nullptr, &main, &main},
      {"no modal window, none active", nullptr, nullptr, nullptr},
      {"the wizard itself", &wizard, &wizard, &wizard},
      {"the wizard's import window", &wizard, &import, &import},
      {"a window of the import window", &wizard, &preview, &preview},
      {"the main window activated behind the wizard", &wizard, &main, &wizard},
      {"none active under the wizard", &wizard, nullptr, &wizard},
  };
  for (const auto& c : cases) EXPECT_EQ(UI::OpenerOfModal(c.modal, c.active), c.opener) << c.what;
}

TEST_F(WindowOpeningTest, aModalWindowAnswersTheCodeItSetBeforeClosing) {
  struct Case {
    const char* what;
    std::function<void(Editor*)> act;
    qint64 expected;
  };
  const Case cases[] = {
      {"Record", [](Editor* e) { e->record(0); }, 0},
      {"Record and another", [](Editor* e) { e->record(2); }, 2},
      {"close box", [](Editor* e) { e->close(); }, 1},
      {"left open", [](Editor*) {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int handled = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      ++handled;
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
      c.act(qobject_cast<Editor*>(w));
    });
    Editor editor;
    EXPECT_EQ(UI::OpenWindow(&editor, true, false, nullptr), c.expected);
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(editor.isVisible());
  }
}

TEST_F(WindowOpeningTest, theRealModalWaitEndsWhenTheWindowClosesItself) {
  Editor editor;
  QTimer::singleShot(0, &editor, [&] { editor.record(3); });
  EXPECT_EQ(UI::OpenWindow(&editor, true, false, nullptr), 3);
}

// Only the program's own hiding ends a modal wait: the window system hides a dialog when the
// window it belongs to is minimized, and shows it again on the restore.
TEST_F(WindowOpeningTest, aModalWaitEndsOnTheProgramsHideOnly) {
  const struct {
    const char* what;
    QEvent::Type type;
    bool spontaneous;
    bool ends;
  } cases[] = {
      {"closed or hidden by the program", QEvent::Hide, false, true},
      {"minimized with its owner", QEvent::Hide, true, false},
      {"shown again on the restore", QEvent::Show, true, false},
      {"its state changed", QEvent::WindowStateChange, true, false},
      {"asked to close (it may refuse)", QEvent::Close, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(UI::EndsModalWait(c.type, c.spontaneous), c.ends);
  }
}

TEST_F(WindowOpeningTest, aWindowThatIsNotAResultWindowAnswersZero) {
  UI::ScopedModalHandler handler([](QWidget* w) { w->close(); });
  PlainWindow plain;
  EXPECT_EQ(UI::OpenWindow(&plain, true, false, nullptr), 0);
}

TEST_F(WindowOpeningTest, reuseBringsAVisibleTwinForwardAndClosesTheNewWindowUnseen) {
  auto* twin = new Editor;
  ASSERT_EQ(UI::OpenWindow(twin, false, true, nullptr), 1);
  auto* other = new PlainWindow;
  UI::OpenWindow(other, false, false, nullptr);
  ASSERT_EQ(UI::frontmostWindow(), other);

  int handled = 0;
  UI::ScopedModalHandler handler([&](QWidget*) { ++handled; });
  QPointer<Editor> fresh = new Editor;
  EXPECT_EQ(UI::OpenWindow(fresh, true, true, nullptr), 1);
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(UI::frontmostWindow(), twin);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->shows, 0);
  EXPECT_FALSE(fresh->isVisible());
  delete fresh.data();

  // Any class: a plain window's twin answers 1 as well.
  EXPECT_EQ(UI::OpenWindow(new PlainWindow, false, true, nullptr), 1);
}

TEST_F(WindowOpeningTest, onlyAVisibleWindowOfTheVerySameClassCounts) {
  Editor hidden;  // exists but never shown
  auto* derived = new DerivedEditor;
  UI::OpenWindow(derived, false, false, nullptr);
  int handled = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    ++handled;
    qobject_cast<Editor*>(w)->record(0);
  });
  Editor fresh;
  EXPECT_EQ(UI::OpenWindow(&fresh, true, true, nullptr), 0);
  EXPECT_EQ(handled, 1);

  // And the other way round: a visible base window does not stop a derived one.
  auto* base = new Editor;
  UI::OpenWindow(base, false, false, nullptr);
  derived->close();
  settle();
  DerivedEditor freshDerived;
  EXPECT_EQ(UI::OpenWindow(&freshDerived, true, true, nullptr), 0);
  EXPECT_EQ(handled, 2);
}

TEST_F(WindowOpeningTest, aModelessWindowAnswersAtOnceStaysOpenAndDeletesItselfWhenClosed) {
  QPointer<Editor> editor = new Editor;
  EXPECT_EQ(UI::OpenWindow(editor, false, false, nullptr), 1);
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->windowModality(), Qt::NonModal);
  editor->close();
  settle();
  EXPECT_TRUE(editor.isNull());
}

TEST_F(WindowOpeningTest, aModalWindowWithAParentIsModalOverItAndGivenBackAfterwards) {
  auto* owner = new PlainWindow;
  UI::OpenWindow(owner, false, false, nullptr);
  UI::ScopedModalHandler handler([&](QWidget* w) {
    EXPECT_EQ(w->windowModality(), Qt::WindowModal);
    EXPECT_EQ(w->parentWidget(), owner);
    EXPECT_TRUE(w->isWindow());
    qobject_cast<Editor*>(w)->record(0);
  });
  Editor editor;
  EXPECT_EQ(UI::OpenWindow(&editor, true, false, owner), 0);
  EXPECT_EQ(editor.parentWidget(), nullptr);
  EXPECT_EQ(editor.windowModality(), Qt::NonModal);
}

TEST_F(WindowOpeningTest, aWindowWhoseFormerParentWentAwayMeanwhileIsNotGivenBackToIt) {
  auto* owner = new PlainWindow;
  UI::OpenWindow(owner, false, false, nullptr);
  auto* former = new PlainWindow;
  auto* editor = new Editor;
  editor->setParent(former, Qt::Window);
  UI::ScopedModalHandler handler([&](QWidget* w) {
    delete former;  // the window is the owner's child while it is shown
    qobject_cast<Editor*>(w)->record(0);
  });
  EXPECT_EQ(UI::OpenWindow(editor, true, false, owner), 0);
  EXPECT_EQ(editor->parentWidget(), nullptr);
  delete editor;
}

TEST_F(WindowOpeningTest, aWindowAlreadyOnScreenShownModallyBecomesModal) {
  Editor welcome;  // the welcome window is visible from its creation
  welcome.show();
  UI::ScopedModalHandler handler([](QWidget* w) {
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    qobject_cast<Editor*>(w)->record(0);
  });
  EXPECT_EQ(UI::OpenWindow(&welcome, true, false, nullptr), 0);
}

TEST_F(WindowOpeningTest, modalWindowsNestAndReachTheSameHandler) {
  QStringList seen;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* e = qobject_cast<Editor*>(w);
    if (qobject_cast<DerivedEditor*>(w)) {
      seen << QStringLiteral("inner");
      e->record(2);
      return;
    }
    seen << QStringLiteral("outer");
    DerivedEditor inner;
    EXPECT_EQ(UI::OpenWindow(&inner, true, false, nullptr), 2);
    e->record(0);
  });
  Editor outer;
  EXPECT_EQ(UI::OpenWindow(&outer, true, false, nullptr), 0);
  EXPECT_EQ(seen, (QStringList{QStringLiteral("outer"), QStringLiteral("inner")}));
}

// A modal window without a parent belongs to the window the user was in while it is shown, and
// the keys go back to that window when it closes, to the outer one of two nested windows, and
// stay with a window that came up meanwhile.
TEST_F(WindowOpeningTest, aModalWindowBelongsToTheWindowInFrontWhichGetsTheKeysBack) {
  auto* front = new PlainWindow;
  UI::OpenWindow(front, false, false, nullptr);
  const auto hasKeys = [](QWidget* w) {
    return QTest::qWaitFor([w] { return QGuiApplication::focusWindow() == w->windowHandle(); });
  };
  struct Case {
    const char* what;
    bool nested, opensAnother;
  };
  for (const Case c : {Case{"one", false, false}, Case{"nested", true, false},
                       Case{"opens another", false, true}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(TestSupport::activateWindow(front));
    QPointer<PlainWindow> another;
    QWindow* outer = nullptr;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* e = qobject_cast<Editor*>(w);
      if (qobject_cast<DerivedEditor*>(w)) {
        EXPECT_EQ(w->windowHandle()->transientParent(), outer);
        e->record(0);
        return;
      }
      outer = w->windowHandle();
      EXPECT_EQ(w->windowHandle()->transientParent(), front->windowHandle());
      EXPECT_TRUE(hasKeys(w));
      if (c.nested) {
        DerivedEditor inner;
        EXPECT_EQ(UI::OpenWindow(&inner, true, false, nullptr), 0);
        EXPECT_TRUE(hasKeys(w)) << "the outer window did not get the keys back";
      }
      if (c.opensAnother) {
        another = new PlainWindow;
        UI::OpenWindow(another, false, false, nullptr);
        EXPECT_TRUE(hasKeys(another));
      }
      e->record(0);
    });
    Editor editor;
    EXPECT_EQ(UI::OpenWindow(&editor, true, false, nullptr), 0);
    EXPECT_EQ(editor.windowHandle()->transientParent(), nullptr);
    EXPECT_TRUE(hasKeys(another ? another.data() : front));
    if (another) another->close();
  }
}

// Which control of a window gets the keys again after a modal window: the one that had them,
// while it can still take them; otherwise none is forced and the window's own choice holds.
TEST_F(WindowOpeningTest, theControlThatHadTheKeysGetsThemBackWhileItCanTakeThem) {
  PlainWindow window, other;
  auto* had = new QLineEdit(&window);
  auto* elsewhere = new QLineEdit(&other);
  window.show();
  other.show();
  const struct {
    const char* what;
    void (*change)(QLineEdit*);
    QWidget* had;
    bool back;
  } cases[] = {
      {"still there", [](QLineEdit*) {}, had, true},
      {"hidden meanwhile", [](QLineEdit* e) { e->hide(); }, had, false},
      {"disabled meanwhile", [](QLineEdit* e) { e->setEnabled(false); }, had, false},
      {"takes no keys any more", [](QLineEdit* e) { e->setFocusPolicy(Qt::NoFocus); }, had, false},
      {"in another window", [](QLineEdit*) {}, elsewhere, false},
      {"none had them", [](QLineEdit*) {}, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    had->show();
    had->setEnabled(true);
    had->setFocusPolicy(Qt::StrongFocus);
    c.change(had);
    EXPECT_EQ(UI::keysReturnTo(&window, c.had), c.back ? c.had : nullptr);
  }
  EXPECT_EQ(UI::keysReturnTo(nullptr, had), nullptr);
}

// The window a modal one was opened over remembers its control with the keys even when it lost
// track of it meanwhile (it would hand them to its first control).
TEST_F(WindowOpeningTest, theWindowUnderAModalOneGetsItsControlWithTheKeysBack) {
  auto* front = new PlainWindow;
  auto* first = new QLineEdit(front);
  auto* second = new QLineEdit(front);
  second->move(0, 40);
  UI::OpenWindow(front, false, false, nullptr);
  ASSERT_TRUE(TestSupport::activateWindow(front));
  second->setFocus();
  ASSERT_EQ(front->focusWidget(), second);
  UI::ScopedModalHandler handler([&](QWidget* w) {
    first->setFocus();  // as the window's own fallback does once it forgot the control
    qobject_cast<Editor*>(w)->record(0);
  });
  Editor editor;
  EXPECT_EQ(UI::OpenWindow(&editor, true, false, nullptr), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return front->focusWidget() == second; }));
  front->close();
}

TEST_F(WindowOpeningTest, aSelfDeletingModalWindowStillAnswersItsCode) {
  QPointer<Editor> editor = new Editor;
  editor->setAttribute(Qt::WA_DeleteOnClose);
  UI::ScopedModalHandler handler([](QWidget* w) { qobject_cast<Editor*>(w)->record(0); });
  EXPECT_EQ(UI::OpenWindow(editor, true, false, nullptr), 0);
  settle();
  EXPECT_TRUE(editor.isNull());
}

TEST_F(WindowOpeningTest, theWindowListKeepsHiddenWindowsBehindTheShownOnes) {
  auto* first = new PlainWindow;
  auto* second = new PlainWindow;
  auto* never = new PlainWindow;
  UI::OpenWindow(first, false, false, nullptr);
  UI::OpenWindow(second, false, false, nullptr);
  QList<QWidget*> list = UI::windowList();
  ASSERT_GE(list.size(), 3);
  EXPECT_EQ(list[0], second);
  EXPECT_EQ(list[1], first);
  EXPECT_TRUE(list.contains(never));
  EXPECT_GT(list.indexOf(never), 1);
  first->activateWindow();  // activated: to the front
  QCoreApplication::processEvents();
  EXPECT_EQ(UI::windowList().first(), first);
  delete never;
}

TEST_F(WindowOpeningTest, oneFalseEndsTheWaitCursorHoweverManyTruesCameBefore) {
  UI::ShowWaitCursor(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  UI::ShowWaitCursor(true);
  UI::ShowWaitCursor(true);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  UI::ShowWaitCursor(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(WindowOpeningTest, inlineEditorsBelongToTheVeryWindowTheyCover) {
  auto* mainWindow = new PlainWindow;
  auto* reconcile = new PlainWindow;
  auto* twinOfMain = new PlainWindow;  // same class, another window
  for (QWidget* w : {static_cast<QWidget*>(mainWindow), static_cast<QWidget*>(reconcile),
                     static_cast<QWidget*>(twinOfMain)})
    UI::OpenWindow(w, false, false, nullptr);

  EXPECT_FALSE(UI::CheckInlineWindows(mainWindow));
  UI::CloseInlineWindows(mainWindow);   // nothing to do
  UI::ResizeInlineWindows(mainWindow);  // nothing to do

  auto* overReconcile = new FakeInlineEditor(reconcile);
  UI::OpenWindow(overReconcile, false, false, nullptr);
  EXPECT_FALSE(UI::CheckInlineWindows(mainWindow));
  EXPECT_TRUE(UI::CheckInlineWindows(reconcile));

  // An editor placed as a child of the main window counts as well.
  auto* overMain = new FakeInlineEditor(mainWindow);
  overMain->setParent(mainWindow, Qt::Widget);
  EXPECT_TRUE(UI::CheckInlineWindows(mainWindow));
  EXPECT_FALSE(UI::CheckInlineWindows(twinOfMain));

  UI::ResizeInlineWindows(mainWindow);
  EXPECT_EQ(overMain->sized, 1);
  EXPECT_EQ(overReconcile->sized, 0);

  QPointer<FakeInlineEditor> reconcileEditor = overReconcile;
  UI::CloseInlineWindows(reconcile);
  settle();
  EXPECT_TRUE(reconcileEditor.isNull());
  EXPECT_FALSE(UI::CheckInlineWindows(reconcile));
  EXPECT_TRUE(UI::CheckInlineWindows(mainWindow));
}

}  // namespace

#include "WindowOpeningTest.moc"
