// The search field as a person uses it: typing, Return, the search icon, the clear button, and
// the key events a page uses to hold its search back until typing pauses.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include "platform/listbox/KeyText.h"
#include "platform/searchfield/SearchField.h"

namespace {

using Platform::SearchField;

TEST(SearchFieldTest, everyKeystrokeChangesTheTextAndReturnOrTheIconPresses) {
  SearchField field;
  field.Hint("Search");
  field.show();
  QSignalSpy changed(&field, &SearchField::TextChanged);
  QSignalSpy pressed(&field, &SearchField::Pressed);

  QTest::keyClicks(&field, "Rent");
  EXPECT_EQ(changed.count(), 4);
  EXPECT_EQ(field.Text(), "Rent");
  EXPECT_EQ(pressed.count(), 0);
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(changed.count(), 5);
  EXPECT_EQ(field.Text(), "Ren");

  QTest::keyClick(&field, Qt::Key_Return);
  QTest::keyClick(&field, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(pressed.count(), 2);
  field.SearchIconAction()->trigger();
  EXPECT_EQ(pressed.count(), 3);
  EXPECT_EQ(field.Text(), "Ren");
  EXPECT_EQ(field.Hint(), "Search");
}

TEST(SearchFieldTest, theClearButtonEmptiesTheFieldAndPresses) {
  SearchField field;
  field.show();
  EXPECT_EQ(field.ClearButtonAction(), nullptr);
  QTest::keyClicks(&field, "Gas");
  QSignalSpy changed(&field, &SearchField::TextChanged);
  QSignalSpy pressed(&field, &SearchField::Pressed);
  QAction* clear = field.ClearButtonAction();
  ASSERT_NE(clear, nullptr);
  clear->trigger();
  EXPECT_EQ(field.Text(), "");
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(pressed.count(), 1);
  // Escape empties the field too; on an empty field it goes on to the window.
  QTest::keyClicks(&field, "Gas");
  QTest::keyClick(&field, Qt::Key_Escape);
  EXPECT_EQ(field.Text(), "");
  EXPECT_EQ(field.ClearButtonAction(), nullptr);
  changed.clear();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&field, &escape);
  EXPECT_FALSE(escape.isAccepted());
  EXPECT_EQ(changed.count(), 0);
  changed.clear();
  // Text set by code is a change too (the pages clear their fields on every fill).
  field.Text("x");
  field.Text("x");
  EXPECT_EQ(changed.count(), 1);
}

TEST(SearchFieldTest, keyDownCanSwallowAKeyAndKeyUpFollowsEveryReleasedKey) {
  SearchField field;
  field.show();
  QStringList downs, ups;
  field.onKeyDown = [&](const QString& key) {
    downs << key;
    return key == "x" || Platform::keyCode(key) == Platform::Keys::Return;
  };
  field.onKeyUp = [&](const QString& key) { ups << key; };
  QSignalSpy pressed(&field, &SearchField::Pressed);

  QTest::keyClicks(&field, "axb");
  QTest::keyClick(&field, Qt::Key_Return);
  EXPECT_EQ(field.Text(), "ab");
  EXPECT_EQ(downs, (QStringList{"a", "x", "b", QString(QChar(13))}));
  EXPECT_EQ(ups, downs);
  EXPECT_EQ(pressed.count(), 0);  // the handler took Return
}

}  // namespace
