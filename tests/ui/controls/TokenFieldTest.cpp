// The token field and the tag field as a user meets them: typing with completion, the list
// under the field and its keys, Return, Tab and focus changes, the clipboard, the mouse, the
// caret blink, and the tag field creating one tag per name in a real data file.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "../FakeShell.h"
#include "UiTestSupport.h"
#include "data/Schema.h"
#include "ui/controls/KeyPress.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"
#include "ui/controls/TokenFieldAutoComplete.h"
#include "ui/controls/TokenFieldLayout.h"

namespace {

QString marker(const QString& tag) { return QStringLiteral("</") + tag + QStringLiteral("/>"); }

// A window holding a container at 40, 200 with a token field in it and a line edit after it.
struct Form {
  QWidget window;
  QWidget* holder;
  TokenField* field;
  QLineEdit* after;

  Form() {
    window.resize(500, 400);
    holder = new QWidget(&window);
    holder->setGeometry(40, 200, 320, 25);
    field = new TokenField(holder);
    field->setGeometry(1, 1, 302, 22);
    after = new QLineEdit(&window);
    after->setGeometry(40, 300, 200, 22);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    QApplication::processEvents();
  }
  void offer(const QString& tag, const QString& text) {
    field->AddAvailableToken(std::make_shared<TokenClass>(tag, text, QColor(0, 0, 0)));
  }
  TokenFieldAutoCompleteListBoxCC* list() const { return field->AutoCompleteList(); }
  bool listShown() const { return list() && list()->isVisible(); }
};

class TokenFieldTest : public UiTest::WindowTest {};

// A one-line field scrolls sideways only while the user types in it: the caret kept in sight
// (20 points in from the right edge past it, 10 from the left before it); without the focus
// its tokens read from their start ("Vacation", not "acation" cut at its left).
TEST(TokenFieldScroll, theCaretIsFollowedWhileFocusedAndTheStartShownWithoutIt) {
  const struct {
    const char* what;
    double scrolled, caretX, width;
    bool focused;
    double expected;
  } cases[] = {
      {"focused, the caret in sight", 0, 80, 100, true, 0},
      {"focused, the caret past the right edge", 0, 150, 100, true, 70},
      {"focused, the caret left of the view", 60, 40, 100, true, 30},
      {"focused, scrolled, the caret in sight", 30, 120, 100, true, 30},
      {"not focused, the caret past the right edge", 0, 150, 100, false, 0},
      {"not focused, scrolled while typing", 70, 150, 100, false, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TokenScrollX(c.scrolled, c.caretX, c.width, c.focused), c.expected) << c.what;
}

TEST_F(TokenFieldTest, typingCompletesAndTheListOpensUnderTheHolder) {
  Form f;
  f.offer("1", "groceries");
  f.offer("2", "gifts");
  f.offer("3", "rent");
  QTest::keyClicks(f.field, "g");
  ASSERT_TRUE(f.listShown());
  EXPECT_EQ(f.list()->geometry(), QRect(40, 222, 320, 100));
  EXPECT_EQ(f.list()->RowTags(), (QStringList{"2", "1"}));  // gifts above groceries, no rent
  EXPECT_TRUE(f.field->hasFocus());  // showing the list keeps the focus in the field
  QTest::keyClicks(f.field, "ro");
  EXPECT_EQ(f.field->GetRawText(), QStringLiteral("groceries"));
  EXPECT_EQ(f.field->Model().SelLength(), 6);
  QTest::keyClick(f.field, Qt::Key_Return);  // the completion is part of the typed text
  EXPECT_EQ(f.field->GetRawText(), marker("1"));
  EXPECT_FALSE(f.listShown());
}

// The rows of the list that do not read whole, as the list's rows draw their text.
QStringList cutRows(const QListWidget& list) {
  QStringList out;
  const QFontMetrics metrics(list.font());
  const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
  const int room = list.viewport()->width() - 2 * margin;
  for (int i = 0; i < list.count(); ++i)
    if (metrics.elidedText(list.item(i)->text(), Qt::ElideRight, room) != list.item(i)->text())
      out << list.item(i)->text();
  return out;
}

// A tag wider than the holder widens the list to read whole, moved left at the window's right
// edge; only a tag wider than the window ends in "…", the list then as wide as the window.
TEST_F(TokenFieldTest, theListIsAsWideAsItsWidestTagWithinTheWindow) {
  Form f;
  const QString longest =
      QStringLiteral("Health insurance reimbursement for the whole family, 2026");
  f.offer("1", QStringLiteral("Health"));
  f.offer("2", longest);
  QTest::keyClicks(f.field, "h");
  ASSERT_TRUE(f.listShown());
  ASSERT_GT(QFontMetrics(f.list()->L()->font()).horizontalAdvance(longest), 320)
      << "a tag wider than the holder";
  EXPECT_EQ(cutRows(*f.list()->L()), QStringList());
  EXPECT_EQ(f.list()->geometry().topLeft(), QPoint(40, 222));
  EXPECT_EQ(f.list()->height(), 100);
  EXPECT_LE(f.list()->geometry().right(), f.window.width() - 1);
  // The holder near the window's right edge: the list moves left, its right end at the edge.
  f.holder->move(170, 200);
  QTest::keyClicks(f.field, "e");
  ASSERT_TRUE(f.listShown());
  EXPECT_EQ(cutRows(*f.list()->L()), QStringList());
  EXPECT_EQ(f.list()->geometry().right(), f.window.width() - 1);
  EXPECT_LT(f.list()->x(), 170);
  // Wider than the window.
  const QString endless = QStringLiteral("Health ") + QString(150, QLatin1Char('x'));
  f.offer("3", endless);
  QTest::keyClick(f.field, Qt::Key_Backspace);  // the completion goes
  QTest::keyClick(f.field, Qt::Key_Backspace);  // and the "e"
  QTest::keyClicks(f.field, "e");
  ASSERT_TRUE(f.listShown());
  EXPECT_EQ(f.list()->RowTags(), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(f.list()->geometry(), QRect(0, 222, f.window.width(), 100));
  EXPECT_EQ(cutRows(*f.list()->L()), QStringList{endless});
}

// The list follows the typed text both ways, letter case ignored, and takes in a tag offered
// while the user types.
TEST_F(TokenFieldTest, theListFollowsTheTextAsItGrowsShrinksAndTagsAreOffered) {
  Form f;
  f.offer("1", "Groceries");
  f.offer("2", "gifts");
  f.offer("3", "rent");
  QTest::keyClicks(f.field, "gR");
  ASSERT_TRUE(f.listShown());
  EXPECT_EQ(f.list()->RowTags(), (QStringList{"1"}));
  QTest::keyClick(f.field, Qt::Key_Backspace);  // the completion goes
  QTest::keyClick(f.field, Qt::Key_Backspace);  // and the "R"
  EXPECT_EQ(f.field->GetRawText(), QStringLiteral("g"));
  QTest::keyClicks(f.field, "i");
  EXPECT_EQ(f.list()->RowTags(), (QStringList{"2"}));
  f.offer("4", "Gizmo");
  QTest::keyClick(f.field, Qt::Key_Backspace);
  QTest::keyClicks(f.field, "Z");
  EXPECT_EQ(f.list()->RowTags(), (QStringList{"4"}));
  for (int i = 0; i < 4; ++i) QTest::keyClick(f.field, Qt::Key_Backspace);  // "mo", "Z", "i", "g"
  EXPECT_EQ(f.field->GetRawText(), QString());
  QTest::keyClicks(f.field, "G");
  EXPECT_EQ(f.list()->RowTags(), (QStringList{"2", "4", "1"}));
  // The same rows again: the list keeps no choice from before.
  QTest::keyClick(f.field, Qt::Key_Down);
  ASSERT_EQ(f.list()->L()->currentRow(), 0);
  f.field->setFocus();
  QTest::keyClick(f.field, Qt::Key_Backspace);
  QTest::keyClick(f.field, Qt::Key_Backspace);
  QTest::keyClicks(f.field, "g");
  ASSERT_TRUE(f.listShown());
  EXPECT_EQ(f.list()->RowTags(), (QStringList{"2", "4", "1"}));
  EXPECT_TRUE(f.list()->L()->selectedItems().isEmpty());
  EXPECT_EQ(f.list()->L()->currentRow(), -1);
}

TEST_F(TokenFieldTest, downMovesIntoTheListAndReturnThereChoosesTheRow) {
  Form f;
  f.offer("1", "groceries");
  f.offer("2", "gifts");
  f.offer("3", "rent");
  f.field->SetRawText(marker("3"));
  QTest::keyClick(f.field, Qt::Key_End);
  QTest::keyClicks(f.field, "g");
  ASSERT_TRUE(f.listShown());
  QTest::keyClick(f.field, Qt::Key_Down);
  EXPECT_TRUE(f.list()->L()->hasFocus());
  EXPECT_TRUE(f.listShown());
  EXPECT_EQ(f.list()->L()->currentRow(), 0);
  QTest::keyClick(f.list()->L(), Qt::Key_Down);
  QTest::keyClick(f.list()->L(), Qt::Key_Return);
  EXPECT_FALSE(f.listShown());
  EXPECT_TRUE(f.field->hasFocus());
  // Everything before the current word stays; the word and its completion become the token.
  EXPECT_EQ(f.field->GetRawText(), marker("3") + marker("1"));

  // Up on the first row closes the list and gives the focus back.
  QTest::keyClicks(f.field, "g");
  QTest::keyClick(f.field, Qt::Key_Down);
  QTest::keyClick(f.list()->L(), Qt::Key_Up);
  EXPECT_FALSE(f.listShown());
  EXPECT_TRUE(f.field->hasFocus());
}

TEST_F(TokenFieldTest, theListGoesWhenTheFocusLeavesBothFieldAndList) {
  Form f;
  f.offer("1", "groceries");
  QTest::keyClicks(f.field, "g");
  QTest::keyClick(f.field, Qt::Key_Down);
  ASSERT_TRUE(f.list()->L()->hasFocus());
  f.after->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(f.listShown());
  EXPECT_TRUE(f.after->hasFocus());  // hiding does not take the focus back
}

TEST_F(TokenFieldTest, escapeIsPassedOnAndLeavesTheList) {
  Form f;
  f.offer("1", "groceries");
  QSignalSpy escape(f.field, &TokenField::PressedEscapeKey);
  QTest::keyClicks(f.field, "g");
  UI::KeyPress esc;
  esc.key = QString(QChar(27));
  esc.code = 27;
  EXPECT_FALSE(f.field->Event_KeyDown(esc));
  EXPECT_EQ(escape.count(), 1);
  EXPECT_TRUE(f.listShown());
}

TEST_F(TokenFieldTest, tabCommitsThenMovesTheFocusOn) {
  Form f;
  QSignalSpy created(f.field, &TokenField::TokenCreated);
  QTest::keyClicks(f.field, "trip");
  QTest::keyClick(f.field, Qt::Key_Tab);
  EXPECT_EQ(f.field->GetRawText(), marker("trip"));
  EXPECT_EQ(created.count(), 1);
  EXPECT_TRUE(f.after->hasFocus());
  // Losing the focus with the list closed commits as well.
  f.field->setFocus();
  QTest::keyClicks(f.field, "food");
  f.after->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(f.field->GetRawText(), marker("trip") + marker("food"));
}

TEST_F(TokenFieldTest, homeEndAndFunctionKeysMoveOrDoNothingButNeverType) {
  Form f;
  QTest::keyClicks(f.field, "abc");
  QTest::keyClick(f.field, Qt::Key_Home);
  EXPECT_EQ(f.field->Model().SelStart(), 0);
  QTest::keyClick(f.field, Qt::Key_End);
  EXPECT_EQ(f.field->Model().SelStart(), 3);
  QTest::keyClick(f.field, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(f.field->Model().SelLength(), 3);
  QTest::keyClick(f.field, Qt::Key_Right);
  for (Qt::Key k : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_F5, Qt::Key_Insert})
    QTest::keyClick(f.field, k);
  QTest::keyClick(f.field, Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(f.field->GetRawText(), QStringLiteral("abc"));
  QTest::keyClick(f.field, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(f.field->Model().SelStart(), 0);
  QTest::keyClick(f.field, Qt::Key_Delete);
  QTest::keyClick(f.field, Qt::Key_End);
  QTest::keyClick(f.field, Qt::Key_Backspace);
  EXPECT_EQ(f.field->GetRawText(), QStringLiteral("b"));
}

TEST_F(TokenFieldTest, copyAndCutNeedASelectionAndPasteReadsTheClipboardForm) {
  Form f;
  f.offer("12", "Twelve");
  f.field->SetRawText(QStringLiteral("a") + marker("12") + QStringLiteral("b"));
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  f.field->_EditCopy_Action();
  f.field->Model().SetSelStart(3);
  f.field->_EditCut_Action();  // nothing selected: the field and the clipboard stay
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
  EXPECT_EQ(f.field->Model().ItemCount(), 3);

  QTest::keyClick(f.field, Qt::Key_A, Qt::ControlModifier);  // Select All
  EXPECT_EQ(f.field->Model().SelLength(), 3);
  f.field->HandleMenuCommand(QStringLiteral("EditCut"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a{TOKEN:12}b"));
  EXPECT_EQ(f.field->Model().ItemCount(), 0);
  QTest::keyClick(f.field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.field->GetRawText(), QStringLiteral("a") + marker("12") + QStringLiteral("b"));
}

TEST_F(TokenFieldTest, aClickOnATokenSelectsItAndADragSelectsFromTheAnchor) {
  Form f;
  f.offer("7", "Seven");
  f.field->SetRawText(QStringLiteral("ab") + marker("7") + QStringLiteral("cdef"));
  const std::vector<TokenFieldRegion> regions =
      f.field->Regions().empty() ? std::vector<TokenFieldRegion>{} : f.field->Regions();
  f.field->repaint();
  const TokenFieldRegion token = f.field->Regions()[2];
  QTest::mouseClick(f.field, Qt::LeftButton, {}, QPoint(int(token.left + token.width / 2), 12));
  EXPECT_EQ(f.field->Model().SelStart(), 2);
  EXPECT_EQ(f.field->Model().SelLength(), 1);
  // From the item at 2 rightwards onto the item at 5: positions 2 to 5.
  const TokenFieldRegion five = f.field->Regions()[5];
  QTest::mousePress(f.field, Qt::LeftButton, {}, QPoint(int(token.left + 4), 12));
  QMouseEvent move(QEvent::MouseMove, QPointF(five.left + 1, 12),
                   f.field->mapToGlobal(QPointF(five.left + 1, 12)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(f.field, &move);
  QTest::mouseRelease(f.field, Qt::LeftButton, {}, QPoint(int(five.left + 1), 12));
  EXPECT_EQ(f.field->Model().SelStart(), 2);
  EXPECT_EQ(f.field->Model().SelLength(), 4);
  // Right of the last item: after it; far below: the end.
  QTest::mouseClick(f.field, Qt::LeftButton, {}, QPoint(290, 12));
  EXPECT_EQ(f.field->Model().SelStart(), 7);
  EXPECT_EQ(f.field->Model().SelLength(), 0);
}

TEST_F(TokenFieldTest, theCaretBlinksOnlyInTheFocusedField) {
  Form f;
  EXPECT_TRUE(f.field->BlinkRunning());
  EXPECT_TRUE(f.field->CaretVisible());
  f.after->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(f.field->BlinkRunning());
  EXPECT_FALSE(f.field->CaretVisible());
}

TEST_F(TokenFieldTest, aSingleLineFieldScrollsToKeepTheCaretInView) {
  Form f;
  QTest::keyClicks(f.field, QString(80, QLatin1Char('w')));
  f.field->repaint();
  EXPECT_GT(f.field->scrollX, 0);
  QTest::keyClick(f.field, Qt::Key_Home);
  f.field->repaint();
  EXPECT_EQ(f.field->scrollX, 0);

  // The wheel scrolls within 0 .. the content's width less the field's, and the view stays
  // where the wheel left it through repaints until the next key.
  auto wheel = [&](int delta) {
    QWheelEvent e(QPointF(10, 10), f.field->mapToGlobal(QPointF(10, 10)), QPoint(),
                  QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.field, &e);
    f.field->repaint();
  };
  wheel(120);
  EXPECT_EQ(f.field->scrollX, 0);
  for (int i = 0; i < 100; ++i) wheel(-120);
  const double furthest = f.field->scrollX;
  EXPECT_GT(furthest, 0);
  wheel(-120);
  EXPECT_EQ(f.field->scrollX, furthest);
  QTest::keyClick(f.field, Qt::Key_Right);
  f.field->repaint();
  EXPECT_LT(f.field->scrollX, furthest);
}

// The characters are measured once per font: a field set to another size lays its text out
// in that size at its next paint, as the font's own metrics give it.
TEST_F(TokenFieldTest, aFieldSetToAnotherTextSizeLaysItsTextOutInThatSize) {
  Form f;
  QTest::keyClicks(f.field, "Wi");
  QFont font = f.field->font();
  for (int size : {12, 24, 12}) {
    f.field->TextSize = size;
    f.field->repaint();
    font.setPointSize(size);
    const QFontMetricsF metrics(font);
    ASSERT_EQ(f.field->Regions().size(), 2u);
    EXPECT_EQ(f.field->Regions()[0].width, metrics.horizontalAdvance(QStringLiteral("W"))) << size;
    EXPECT_EQ(f.field->Regions()[1].width, metrics.horizontalAdvance(QStringLiteral("i"))) << size;
    EXPECT_EQ(f.field->Regions()[1].left,
              f.field->InnerPadding + int(metrics.horizontalAdvance(QStringLiteral("W"))))
        << size;
  }
}

TEST_F(TokenFieldTest, aMultiLineFieldWrapsAndUpAndDownMoveByLines) {
  Form f;
  f.field->MultiLine = true;
  f.field->setGeometry(1, 1, 80, 60);
  f.field->SetRawText(QString(30, QLatin1Char('m')));
  f.field->repaint();
  struct {
    std::vector<TokenFieldRegion> regions;
  } layout{f.field->Regions()};
  ASSERT_GT(layout.regions.back().myLinePosition, 0);  // wrapped
  qint64 firstOfSecond = 0;
  for (const TokenFieldRegion& r : layout.regions)
    if (r.line == 1) {
      firstOfSecond = r.mySelPosition;
      break;
    }
  f.field->Model().SetSelStart(2);
  QTest::keyClick(f.field, Qt::Key_Down);
  EXPECT_EQ(f.field->Model().SelStart(), firstOfSecond + 2);  // the same column
  QTest::keyClick(f.field, Qt::Key_Up);
  EXPECT_EQ(f.field->Model().SelStart(), 2);
  QTest::keyClick(f.field, Qt::Key_Up);  // above the first line: the start
  EXPECT_EQ(f.field->Model().SelStart(), 0);
  QTest::keyClick(f.field, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_GT(f.field->Model().SelLength(), 0);
}

// ---- The tag field on a data file -----------------------------------------------------------

class TagFieldTest : public UiTest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto file = std::make_shared<Data::CWDatabase>();
    file->setDatabaseFile(tempPath(QStringLiteral("tags.cwd")));
    ASSERT_TRUE(file->CreateDatabaseFile());
    for (const QString& sql : Data::schemaCreateTableStatements())
      file->SQLExecuteSafe(sql, Data::CommitFlag::No);
    db = file.get();
    shell.main = file;
  }
  qint64 tag(const QString& name) {
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Tags (Name) VALUES (?)"), {name},
                       Data::CommitFlag::No);
    return db->LastRowID();
  }
  qint64 tagRows() {
    return db->SQLSelectSafe(QStringLiteral("SELECT COUNT(*) AS n FROM Tags"))
        ->Field(QStringLiteral("n"))
        .IntegerValue();
  }
  static QStringList tags(const TokenField* field) {
    QStringList out;
    for (const TokenPtr& t : field->SelectedTokens()) out << t->tag + QLatin1Char('=') + t->myText;
    return out;
  }

  UiTest::FakeShell shell;
  Data::CWDatabase* db = nullptr;
};

TEST_F(TagFieldTest, aNewNameBecomesOneTagAndOtherOpenFieldsOfferIt) {
  const qint64 food = tag(QStringLiteral("Food"));
  QWidget window;
  auto* one = new TagFieldContainer(&window);
  auto* two = new TagFieldContainer(&window);
  two->move(0, 40);
  window.show();
  QApplication::setActiveWindow(&window);
  EXPECT_EQ(one->TagField()->availableTokens().size(), 1);  // filled when it opened

  one->TagField()->setFocus();
  QTest::keyClicks(one->TagField(), "Trip");
  QTest::keyClick(one->TagField(), Qt::Key_Return);
  EXPECT_EQ(tagRows(), 2);
  const qint64 trip = db->GetTagID(QStringLiteral("Trip"));
  EXPECT_EQ(tags(one->TagField()), (QStringList{QString::number(trip) + "=Trip"}));
  // The other field learnt of it at once: the same name there reuses the row.
  EXPECT_EQ(two->TagField()->availableTokens().size(), 2);
  two->TagField()->setFocus();
  QTest::keyClicks(two->TagField(), " trip ");
  two->TagField()->TriggerEnterKey();
  EXPECT_EQ(tagRows(), 2);
  EXPECT_EQ(tags(two->TagField()), (QStringList{QString::number(trip) + "=Trip"}));
  // A field filled before a tag was made elsewhere still finds the row by name.
  two->TagField()->ClearAvailableTokens();
  QTest::keyClicks(two->TagField(), "food");
  two->TagField()->TriggerEnterKey();
  EXPECT_EQ(tagRows(), 2);
  EXPECT_TRUE(tags(two->TagField()).contains(QString::number(food) + "=food"));
}

TEST_F(TagFieldTest, onlyMarkersOfExistingTagsGetIn) {
  const qint64 food = tag(QStringLiteral("Food"));
  TagFieldContainer c;
  c.show();
  QGuiApplication::clipboard()->setText(
      QStringLiteral("{TOKEN:abc}{TOKEN:999}{TOKEN:%1}").arg(food));
  c.TagField()->_EditPaste_Action();
  EXPECT_EQ(c.TagField()->GetRawText(), marker(QString::number(food)));
  c.TagField()->repaint();  // painting adopts nothing
  EXPECT_EQ(c.TagField()->availableTokens().size(), 1);
  c.TagField()->SetRawText(marker("999") + QStringLiteral("Split"));
  EXPECT_EQ(c.TagField()->GetRawText(), QStringLiteral("Split"));
}

TEST_F(TagFieldTest, aFailedInsertGivesNoTokenAndBeeps) {
  TagFieldContainer c;
  c.show();
  QSignalSpy failed(c.TagField(), &TokenField::FailedToGenerateCustomToken);
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE Tags"), Data::CommitFlag::No);
  c.TagField()->setFocus();
  QTest::keyClicks(c.TagField(), "Trip");
  c.TagField()->TriggerEnterKey();
  EXPECT_EQ(failed.count(), 1);
  EXPECT_TRUE(c.TagField()->GetRawText().isEmpty());
  EXPECT_TRUE(c.TagField()->SelectedTokens().isEmpty());
  EXPECT_EQ(host.errors.size(), 1);  // the insert was reported
}

TEST_F(TagFieldTest, theListButtonOpensEveryTagSortedAndClosesIt) {
  tag(QStringLiteral("rent"));
  tag(QStringLiteral("gifts"));
  QWidget window;
  window.resize(400, 300);
  auto* c = new TagFieldContainer(&window);
  c->move(40, 200);
  window.show();
  QApplication::setActiveWindow(&window);
  c->TagListButton()->click();
  auto* list = c->TagField()->AutoCompleteList();
  ASSERT_TRUE(list && list->isVisible());
  EXPECT_TRUE(c->mTagListOpen);
  EXPECT_EQ(list->L()->count(), 2);
  EXPECT_EQ(list->L()->item(0)->text(), QStringLiteral("gifts"));
  EXPECT_EQ(list->geometry().topLeft(), QPoint(40, 200 + c->TagField()->height()));
  c->TagListButton()->click();
  EXPECT_FALSE(list->isVisible());
  EXPECT_FALSE(c->mTagListOpen);
  EXPECT_TRUE(c->TagField()->hasFocus());
  // With no data file open the list is empty.
  shell.main.reset();
  c->Populate();
  c->TagListButton()->click();
  EXPECT_EQ(list->L()->count(), 0);
}

// ---- What the screen shows --------------------------------------------------------------------

QPalette darkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
  p.setColor(QPalette::Text, Qt::white);
  p.setColor(QPalette::Button, QColor(0x3C, 0x3C, 0x3C));
  p.setColor(QPalette::ButtonText, Qt::white);
  p.setColor(QPalette::Mid, QColor(0x60, 0x60, 0x60));
  return p;
}

// Saves the picture when CW_SCREENSHOT_DIR names a folder (for looking at it by eye).
void keep(const QImage& image, const QString& name) {
  const QString dir = qEnvironmentVariable("CW_SCREENSHOT_DIR");
  if (!dir.isEmpty()) image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

bool hasColour(const QImage& image, const QRect& area, QRgb colour) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
  return false;
}

TEST_F(TagFieldTest, tokensSelectionCaretAndTheListAreDrawnInLightAndDark) {
  const qint64 food = tag(QStringLiteral("Food"));
  const qint64 trip = tag(QStringLiteral("Trip"));
  tag(QStringLiteral("Travel"));
  tag(QStringLiteral("Taxes"));
  const QPalette original = QApplication::palette();
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark);
    QApplication::setPalette(dark ? darkPalette() : original);
    QWidget window;
    window.resize(380, 170);
    auto* c = new TagFieldContainer(&window);
    c->setGeometry(20, 20, 320, 25);
    auto* d = new TagFieldContainer(&window);
    d->setGeometry(20, 60, 320, 25);
    window.show();
    QApplication::setActiveWindow(&window);
    // The first field: two tokens with the second selected; the second: a token, typed text with
    // the caret, and the list open.
    c->TagField()->SelectToken(QString::number(food));
    c->TagField()->SelectToken(QString::number(trip));
    d->TagField()->SelectToken(QString::number(food));
    d->TagField()->setFocus();
    QTest::keyClicks(d->TagField(), "T");
    ASSERT_TRUE(d->TagField()->AutoCompleteList()->isVisible());
    EXPECT_EQ(d->TagField()->AutoCompleteList()->geometry().topLeft(),
              QPoint(20, 60 + d->TagField()->height()));
    QTest::keyClick(d->TagField(), Qt::Key_Delete);  // the completion goes, the caret shows
    d->TagField()->DisplayAutoCompleteBox();         // the list of the word typed
    EXPECT_EQ(d->TagField()->AutoCompleteList()->L()->count(), 3);
    c->TagField()->Model().SetSelLength(1);  // the other field shows a selection
    c->TagField()->Model().SetSelStart(1);
    QApplication::processEvents();

    const QImage shot = window.grab().toImage();
    keep(shot, dark ? QStringLiteral("tagfield-dark") : QStringLiteral("tagfield-light"));
    const QImage first = c->TagField()->grab().toImage();
    const QRect row(0, 0, first.width(), first.height());
    EXPECT_TRUE(hasColour(first, row, 0xD5E3FD));  // a token in the default fill
    EXPECT_TRUE(hasColour(first, row, 0x6A717E));  // the selected token darkened
    EXPECT_EQ(first.pixel(first.width() - 3, 3) & 0xFFFFFF,
              dark ? QApplication::palette().color(QPalette::Base).rgb() & 0xFFFFFF : 0xFFFFFFu);
    const QImage frame = c->grab().toImage();
    EXPECT_EQ(frame.pixel(0, 12) & 0xFFFFFF,
              dark ? QApplication::palette().color(QPalette::Mid).rgb() & 0xFFFFFF : 0xC5C5C5u);
    EXPECT_TRUE(d->TagField()->CaretVisible());
  }
  QApplication::setPalette(original);
}

}  // namespace
