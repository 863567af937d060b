// The shared labels, buttons, popup menu, window base and button bars: their decorations,
// the order of their open work, and the keys and clicks the bars turn into events.
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "UiTestSupport.h"
#include "ui/ButtonResultWindow.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/HighContrastFriendlyWindow.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

// Shows real controls, then reads back captions, geometry and signal counts. ProbeWindow reads its
// children's texts from inside its own Open handler, which exposes the order of the open work,
// while BarWindow puts the bars below a line edit so that keys sent to the edit can reach them.
// The choice of the Escape target is tested apart, as a plain function without widgets. Opening
// belongs to the first show, so several tests set up their listeners beforehand, and some show the
// same object twice.
class SharedControlsTest : public UiTest::WindowTest {};

// A window that records what its own Open handler saw.
class ProbeWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  ProbeWindow() {
    button = new CustomPushButton(QStringLiteral("ok"), this);
    label = new NoteLabel(QStringLiteral("Required"), this);
    // A plain widget between the window and the last label makes the test cover a nested control
    // as well as direct children.
    inner = new QWidget(this);
    innerLabel = new ColonLabel(QStringLiteral("Payee"), inner);
    innerLabel->hide();  // hidden controls open with their window too
  }
  CustomPushButton* button;
  NoteLabel* label;
  QWidget* inner;
  ColonLabel* innerLabel;
  QStringList seenInOpen;
  QString titleInOpen = QStringLiteral("report");

 protected:
  void Open() override {
    // Reading the texts here, not after show() returns, is what proves the order: "ok" would be
    // recorded if the button opened after its window.
    seenInOpen << button->text() << label->text() << innerLabel->text();
    // The title is set in lower case during Open, so the "Report" expected later can only come
    // from casing done after this point.
    setWindowTitle(titleInOpen);
  }
};

TEST_F(SharedControlsTest, labelsDecorateOnOpenAndThroughSetText) {
  struct Case {
    const char* what;
    DecoratedLabel* label;
    QString designText, openText, setText, shownAfterSet;
  };
  const Case cases[] = {
      {"note", new NoteLabel(QStringLiteral("Changes apply")), "Changes apply", "*Changes apply",
       "", "*"},
      {"dots", new DotsLabel(QStringLiteral("Please wait")), "Please wait", "Please wait...",
       "Saving...", "Saving......"},
      {"colon", new ColonLabel(QStringLiteral("Payee")), "Payee", "Payee:", "", ":"},
      {"ampersand", new AmpersandSafeLabel(QStringLiteral("Smith & Sons")), "Smith & Sons",
       "Smith & Sons", "A&B <b>x</b>", "A&B <b>x</b>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The labels have no parent, so each pass takes ownership of its row's label and deletes it at
    // the end.
    std::unique_ptr<DecoratedLabel> owned(c.label);
    QString seenByOwner;
    // Connected before the first show, or the signal would be missed. The handler must already
    // find the decorated text, such as "Payee:" and not "Payee".
    QObject::connect(c.label, &DecoratedLabel::Open, [&] { seenByOwner = c.label->text(); });
    EXPECT_EQ(c.label->text(), c.designText);
    c.label->show();
    EXPECT_EQ(c.label->text(), c.openText);
    EXPECT_EQ(seenByOwner, c.openText);
    c.label->hide();
    c.label->show();  // opens once only
    EXPECT_EQ(c.label->text(), c.openText);
    // SetText decorates whatever it is given: an empty text still becomes "*", and "Saving..."
    // gains three more dots although it ends in three.
    c.label->SetText(c.setText);
    EXPECT_EQ(c.label->text(), c.shownAfterSet);
    // Texts from the data file never turn into markup.
    EXPECT_EQ(c.label->textFormat(), Qt::PlainText);
  }
}

TEST_F(SharedControlsTest, buttonsTitleCaseTheirCaptionOnceWhenTheyOpen) {
  CustomPushButton ok(QStringLiteral("ok"));
  ok.show();
  // Casing the first letter alone would give "Ok", so this caption pins a special case.
  EXPECT_EQ(ok.text(), QStringLiteral("OK"));

  PushButtonShortcut split(QStringLiteral("split"));
  QString seenByOwner;
  QObject::connect(&split, &CustomPushButton::Open, [&] { seenByOwner = split.text(); });
  split.show();
  // This kind of button also puts the mnemonic mark before the first letter, and does so before
  // Open reaches its listeners.
  EXPECT_EQ(split.text(), QStringLiteral("&Split"));
  EXPECT_EQ(seenByOwner, QStringLiteral("&Split"));
}

TEST_F(SharedControlsTest, theSafePopupMenuKeepsAnAmpersandAsItIs) {
  SafePopupMenu menu;
  menu.AddRow(QStringLiteral("Bed & Breakfast"));
  menu.AddRow(QString());
  // An empty text still adds a row. The assertion ends the test here if a row is missing, before
  // the rows are read by index.
  ASSERT_EQ(menu.count(), 2);
  // Qt menus take a single ampersand as a mnemonic mark, so the text read back must be the one
  // passed in, with no doubled ampersand.
  EXPECT_EQ(menu.itemText(0), QStringLiteral("Bed & Breakfast"));
  EXPECT_EQ(menu.itemText(1), QString());
}

TEST_F(SharedControlsTest, aWindowOpensItsControlsFirstThenItselfThenCasesItsTitle) {
  ProbeWindow window;
  window.show();
  EXPECT_EQ(window.seenInOpen, (QStringList{QStringLiteral("OK"), QStringLiteral("*Required"),
                                            QStringLiteral("Payee:")}));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Report"));
  // A second run of Open would set the title back to "report", and a second casing would give a
  // capital, so the unchanged title rules out both.
  window.setWindowTitle(QStringLiteral("later title"));
  window.hide();
  window.show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("later title"));
}

// A dialog with one bar of each kind, counting the bars' events.
class BarWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // A window has one default button, so the Return test places one bar only.
  explicit BarWindow(bool withOKCancel = true) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit = new QLineEdit(this));
    layout->addWidget(record = new RecordButtonsContainer(this));
    // Null when the bar is left out, so a test that passes false must not touch okCancel.
    okCancel = withOKCancel ? new OKCancelButtonsContainer(this) : nullptr;
    if (okCancel) layout->addWidget(okCancel);
  }
  QLineEdit* edit;
  RecordButtonsContainer* record;
  OKCancelButtonsContainer* okCancel;
};

TEST_F(SharedControlsTest, theBarsLayTheirButtonsOutAsDesigned) {
  OKCancelButtonsContainer ok;
  RecordButtonsContainer record;
  ok.show();
  record.show();
  EXPECT_EQ(ok.size(), QSize(221, 32));
  // Geometry is relative to the bar: Cancel covers 3 to 106, OK starts at 114 and ends at 217,
  // which leaves 3 free at each side of the 221.
  EXPECT_EQ(ok.OKButton()->geometry(), QRect(114, 4, 104, 22));
  EXPECT_EQ(ok.CancelButton()->geometry(), QRect(3, 4, 104, 22));
  EXPECT_EQ(ok.OKButton()->text(), QStringLiteral("OK"));
  EXPECT_EQ(ok.CancelButton()->text(), QStringLiteral("Cancel"));
  EXPECT_TRUE(ok.OKButton()->isDefault());
  EXPECT_FALSE(ok.CancelButton()->isDefault());
  EXPECT_FALSE(ok.CancelButton()->isCancel());
  // Tab goes from OK to Cancel, against their order on screen, where Cancel stands on the left.
  EXPECT_EQ(ok.OKButton()->nextInFocusChain(), ok.CancelButton());

  EXPECT_EQ(record.size(), QSize(350, 32));
  EXPECT_EQ(record.AddMoreButton()->geometry(), QRect(4, 4, 114, 22));
  EXPECT_EQ(record.CancelButton()->geometry(), QRect(120, 4, 114, 22));
  // Each button starts 116 after the last, 114 wide plus a gap of 2, and this one ends flush with
  // the bar: 236 + 114 = 350.
  EXPECT_EQ(record.RecordButton()->geometry(), QRect(236, 4, 114, 22));
  EXPECT_EQ(record.RecordButton()->text(), QStringLiteral("Save"));
  EXPECT_EQ(record.AddMoreButton()->text(), QStringLiteral("Add more"));
  EXPECT_TRUE(record.RecordButton()->isDefault());
  // The focus order starts at the default button, though it stands last on screen.
  EXPECT_EQ(record.RecordButton()->nextInFocusChain(), record.AddMoreButton());
  EXPECT_EQ(record.AddMoreButton()->nextInFocusChain(), record.CancelButton());

  // A hidden button leaves the others where they are.
  record.AddMoreButton()->hide();
  EXPECT_EQ(record.CancelButton()->geometry(), QRect(120, 4, 114, 22));
}

TEST(EscapeTargetTest, escapeIsTheMarkedCancelElseTheButtonReadingCancelElseTheCloseBox) {
  using UI::EscapeCandidate;
  // The three flags are, in order: marked as cancel, captioned Cancel, and shown and enabled.
  const EscapeCandidate marked{true, false, true}, reads{false, true, true},
      other{false, false, true}, markedHidden{true, false, false},
      readsDisabled{false, true, false};
  const struct {
    const char* what;
    QList<EscapeCandidate> buttons;
    bool closeBox;
    // Either an index into buttons or one of the UI constants. With {reads, marked} the answer is
    // 1: the mark wins even over an earlier button with the caption.
    int target;
  } cases[] = {
      {"a marked cancel button", {other, marked}, false, 1},
      {"the mark before a caption", {reads, marked}, true, 1},
      {"a bar's Cancel, unmarked, in a window without a close box", {other, reads}, false, 1},
      {"a Cancel given another caption (Delete) is no cancel", {other, other}, true,
       UI::kEscapeClosesWindow},
      {"hidden or disabled buttons are passed over", {markedHidden, readsDisabled}, true,
       UI::kEscapeClosesWindow},
      {"no Cancel and no close box", {other}, false, UI::kEscapeDoesNothing},
      {"no buttons at all", {}, false, UI::kEscapeDoesNothing},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UI::EscapeTarget(c.buttons, c.closeBox), c.target) << c.what;
}

TEST_F(SharedControlsTest, returnPressesTheDefaultButtonAndEscapeTheCancelButton) {
  BarWindow window(false);
  QSignalSpy recorded(window.record, &RecordButtonsContainer::RecordAction);
  QSignalSpy cancelled(window.record, &RecordButtonsContainer::CancelAction);
  window.show();
  window.activateWindow();
  window.edit->setFocus();

  // The key goes to the line edit, not to the button, so the count shows that Return travels from
  // the focused field to the default button.
  QTest::keyClick(window.edit, Qt::Key_Return);
  EXPECT_EQ(recorded.count(), 1);

  // The bar's Cancel is the window's Cancel, marked or not, with or without a close box.
  QTest::keyClick(window.edit, Qt::Key_Escape);
  EXPECT_EQ(cancelled.count(), 1);
  BarWindow boxless(false);
  QSignalSpy boxlessCancelled(boxless.record, &RecordButtonsContainer::CancelAction);
  // CustomizeWindowHint turns off the default title bar buttons, and only the title is asked for
  // again, so there is no close box. The flags are set before show() because changing them hides a
  // visible window.
  boxless.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  boxless.show();
  QTest::keyClick(boxless.edit, Qt::Key_Escape);
  EXPECT_EQ(boxlessCancelled.count(), 1);

  // A Cancel the window gave another job (Delete) is not pressed: the close box answers, and
  // without one the key does nothing.
  for (BarWindow* w : {&window, &boxless}) {
    w->record->CancelButton()->setText(QStringLiteral("Delete"));
    // Has no effect on a window still visible, and brings back one that the earlier Escape left
    // hidden.
    w->show();
    QTest::keyClick(w->edit, Qt::Key_Escape);
  }
  // Both counts stay at 1 from the first round, so the renamed button was not pressed in either
  // window.
  EXPECT_EQ(cancelled.count(), 1);
  EXPECT_EQ(boxlessCancelled.count(), 1);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(boxless.isVisible());
}

TEST_F(SharedControlsTest, pushingAButtonFromCodeRaisesTheBarsEventAsAClickDoes) {
  BarWindow window;
  QSignalSpy addMore(window.record, &RecordButtonsContainer::AddMoreAction);
  QSignalSpy ok(window.okCancel, &OKCancelButtonsContainer::OKAction);
  QSignalSpy cancel(window.okCancel, &OKCancelButtonsContainer::CancelAction);
  window.show();
  window.record->AddMoreButton()->Push();
  QTest::mouseClick(window.record->AddMoreButton(), Qt::LeftButton);
  window.okCancel->OKButton()->Push();
  QTest::mouseClick(window.okCancel->CancelButton(), Qt::LeftButton);
  // One from Push() and one from the mouse click: each raises the event exactly once.
  EXPECT_EQ(addMore.count(), 2);
  EXPECT_EQ(ok.count(), 1);
  EXPECT_EQ(cancel.count(), 1);
}

}  // namespace

#include "SharedControlsTest.moc"
