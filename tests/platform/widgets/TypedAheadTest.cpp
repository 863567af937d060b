// Letters typed ahead for a field must not answer a question that comes up meanwhile; the
// keys of a question (Return, Escape, Alt+mnemonic, Space on a button) still answer it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>

#include "platform/prompts/Prompts.h"

namespace {

class FrenchStrings : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (qstrcmp(context, "Strings") != 0) return {};
    if (qstrcmp(source, "Yes") == 0) return QStringLiteral("Oui");
    if (qstrcmp(source, "No") == 0) return QStringLiteral("Non");
    return {};
  }
};

struct Language {
  const char* locale;
  bool french;
};

class TypedAheadTest : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam().locale)));
    if (GetParam().french) QCoreApplication::installTranslator(&french);
  }
  void TearDown() override {
    QCoreApplication::removeTranslator(&french);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }

  // Asks Yes/No, types `ahead` into the box (which must stay open), then `answer`. Gives the
  // answer, or nothing when the box was answered by the typed-ahead letters.
  std::optional<bool> ask(bool yesIsDefault, const QString& ahead,
                          const std::function<void(QWidget*)>& answer) {
    bool answeredEarly = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_TRUE(box);
      QWidget* target = box->focusWidget() ? box->focusWidget() : box;
      for (QChar c : ahead) QTest::keyClick(target, c.toLatin1());
      QCoreApplication::processEvents();
      // A mnemonic letter presses its button (it shows down, then clicks).
      bool pressed = !box->isVisible() || box->clickedButton();
      for (QAbstractButton* b : box->buttons()) pressed = pressed || b->isDown();
      if (pressed) {
        answeredEarly = true;
        return;
      }
      answer(box);
    });
    Platform::WidgetPrompts prompts;
    Platform::setPrompts(&prompts);
    const bool yes = Platform::yesNo(QStringLiteral("Category does not exist, add it now?"), {},
                                     yesIsDefault);
    Platform::setPrompts(nullptr);
    if (answeredEarly) return std::nullopt;
    return yes;
  }

  static QPushButton* button(QWidget* box, const QString& caption) {
    for (QAbstractButton* b : static_cast<QMessageBox*>(box)->buttons())
      if (QString(b->text()).remove(QLatin1Char('&')) == caption)
        return static_cast<QPushButton*>(b);
    return nullptr;
  }
  QString yesText() const { return GetParam().french ? "Oui" : "Yes"; }
  QString noText() const { return GetParam().french ? "Non" : "No"; }

  FrenchStrings french;
};

// The letters a user types for the next field, the starts of both answers among them.
const QString kAhead = QStringLiteral("nourritureyo");

TEST_P(TypedAheadTest, plainLettersAnswerNothingAndTheQuestionsKeysStillDo) {
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    return [k, m](QWidget* box) {
      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, k, m);
    };
  };
  const QString plain = kAhead;
  EXPECT_EQ(ask(true, plain, key(Qt::Key_Return)), true);
  EXPECT_EQ(ask(false, plain, key(Qt::Key_Return)), false);
  EXPECT_EQ(ask(true, plain, key(Qt::Key_Escape)), false);
  EXPECT_EQ(ask(true, plain, key(Qt::Key_N, Qt::AltModifier)), false);
  const Qt::Key yesKey = GetParam().french ? Qt::Key_O : Qt::Key_Y;
  EXPECT_EQ(ask(false, plain, key(yesKey, Qt::AltModifier)), true);
}

TEST_P(TypedAheadTest, spaceAnswersTheFocusedButtonAndTabMovesBetweenThem) {
  // Yes is default and focused; Tab moves to No, Space presses it.
  EXPECT_EQ(ask(true, kAhead,
                [this](QWidget* box) {
                  QWidget* yes = button(box, yesText());
                  ASSERT_TRUE(yes);
                  yes->setFocus();
                  QTest::keyClick(yes, Qt::Key_Tab);
                  QWidget* no = button(box, noText());
                  EXPECT_EQ(QApplication::focusWidget(), no);
                  // Off No, Yes answers, so the case fails rather than hangs.
                  QTest::keyClick(QApplication::focusWidget() == no ? no : yes, Qt::Key_Space);
                }),
            false);
  EXPECT_EQ(ask(false, kAhead,
                [this](QWidget* box) {
                  QPushButton* yes = button(box, yesText());
                  ASSERT_TRUE(yes);
                  yes->setFocus();
                  QTest::keyClick(yes, Qt::Key_Space);
                }),
            true);
}

TEST_P(TypedAheadTest, theButtonsShowTheirTranslatedCaptionsWithAMnemonic) {
  QStringList texts;
  ask(true, {}, [&](QWidget* box) {
    for (QAbstractButton* b : static_cast<QMessageBox*>(box)->buttons()) texts << b->text();
    QTest::keyClick(box, Qt::Key_Escape);
  });
  texts.sort();
  EXPECT_EQ(texts, (QStringList{"&" + noText(), "&" + yesText()}));
}

INSTANTIATE_TEST_SUITE_P(Languages, TypedAheadTest,
                         ::testing::Values(Language{"en_US", false}, Language{"fr_FR", true}),
                         [](const auto& info) { return std::string(info.param.locale); });

}  // namespace
