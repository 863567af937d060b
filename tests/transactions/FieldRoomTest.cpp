// Every field of the entry windows shows one line of its text whole at every text size: the
// windows as they open (new, stored, with the account row, the splits, the single split and
// the investment form with and without its source account row),
// and a payee and category typed into the form as a person types them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "FormTestSupport.h"
#include "app/App.h"
#include "data/preferences/Preferences.h"
#include "transactions/EditSplitWindow.h"
#include "transactions/FieldRoom.h"
#include "transactions/InvestmentContainer.h"
#include "transactions/InvestmentWindows.h"
#include "transactions/SplitsWindow.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/ComboSelection.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"

namespace {

// The height a field gives its line of text, and what one line of its font needs: measured as
// each kind paints its text, not from the layout code.
struct Room {
  int given = 0, needed = 0;
};

std::optional<Room> roomOf(const QWidget& w) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) {
    // A line edit centres one line of its font in its contents less its text margins and clips
    // its text to that.
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    opt.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    const QRect contents = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &opt, edit)
                               .marginsRemoved(edit->textMargins());
    return Room{contents.height(), QFontMetrics(edit->font()).height()};
  }
  if (const auto* combo = qobject_cast<const QComboBox*>(&w); combo && !combo->isEditable()) {
    // A menu button draws its choice in its edit field's rectangle.
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.rect = combo->rect();
    opt.editable = false;
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                       QStyle::SC_ComboBoxEditField, combo);
    return Room{std::min(field.height(), combo->height()), QFontMetrics(combo->font()).height()};
  }
  if (const auto* label = qobject_cast<const QLabel*>(&w)) {
    if (label->text().isEmpty()) return std::nullopt;
    return Room{label->contentsRect().height(), QFontMetrics(label->font()).height()};
  }
  if (const auto* tokens = qobject_cast<const TokenField*>(&w)) {
    // Typed text stands on a baseline the inner padding and the ascent down from the top.
    QFont f = tokens->font();
    if (tokens->TextSize > 0) f.setPointSize(tokens->TextSize);
    const QFontMetricsF m(f);
    return Room{tokens->height(),
                int(std::ceil(tokens->InnerPadding + int(m.ascent()) + m.descent()))};
  }
  return std::nullopt;
}

// Each text field shown in the window, by a name that says where it is.
std::map<QString, const QWidget*> textFields(const QWidget& window) {
  std::map<QString, const QWidget*> out;
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window) || !roomOf(*w)) continue;
    const QPoint at = w->mapTo(&window, QPoint(0, 0));
    QString name = QStringLiteral("%1 at %2,%3")
                       .arg(QString::fromLatin1(w->metaObject()->className()))
                       .arg(at.x())
                       .arg(at.y());
    if (const auto* label = qobject_cast<const QLabel*>(w))
      name += QLatin1Char(' ') + label->text();
    out.emplace(name, w);
  }
  return out;
}

TEST(FieldRoomRule, aGrownFieldMovesWhatStandsBelowItAndTheFormGrowsByWhatItsLowestWentPast) {
  using Transactions::FieldPlace;
  struct Case {
    const char* name;
    std::vector<FieldPlace> fields;
    std::vector<QRect> places;
    int growth;
  } cases[] = {
      {"a caption 3 short and its field 4 short: the field 3 lower, the form 7 taller",
       {{QRect(16, 14, 280, 20), 23}, {QRect(16, 34, 280, 22), 26}},
       {QRect(16, 14, 280, 23), QRect(16, 37, 280, 26)},
       7},
      {"side by side: the row below moves by the taller growth only",
       {{QRect(16, 35, 280, 22), 26}, {QRect(308, 35, 322, 22), 24}, {QRect(16, 66, 614, 20), 0}},
       {QRect(16, 35, 280, 26), QRect(308, 35, 322, 24), QRect(16, 70, 614, 20)},
       4},
      {"a field tall enough keeps its place and moves nothing",
       {{QRect(16, 86, 614, 22), 18}, {QRect(16, 117, 280, 20), 0}},
       {QRect(16, 86, 614, 22), QRect(16, 117, 280, 20)},
       0},
      {"a button beside a growing field, a pixel higher, is not below it and keeps its top",
       {{QRect(16, 242, 280, 22), 26}, {QRect(560, 241, 70, 22), 0}, {QRect(16, 274, 614, 20), 0}},
       {QRect(16, 242, 280, 26), QRect(560, 241, 70, 22), QRect(16, 278, 614, 20)},
       4},
      {"growth adds up down the rows, and a bottom margin stays",
       {{QRect(0, 0, 100, 20), 22},
        {QRect(0, 20, 100, 22), 26},
        {QRect(0, 60, 100, 20), 23},
        {QRect(0, 100, 50, 32), 0}},
       {QRect(0, 0, 100, 22), QRect(0, 22, 100, 26), QRect(0, 66, 100, 23), QRect(0, 109, 50, 32)},
       9},
      {"a list gives its height first: what lies below it stays",
       {{QRect(20, 35, 247, 20), 30},
        {QRect(20, 179, 594, 259), 0, true},
        {QRect(393, 482, 221, 32), 0}},
       {QRect(20, 35, 247, 30), QRect(20, 189, 594, 249), QRect(393, 482, 221, 32)},
       0},
      {"a list gives half its height at most, then moves down with the rest",
       {{QRect(0, 0, 100, 20), 36}, {QRect(0, 30, 100, 20), 0, true}, {QRect(0, 60, 100, 20), 0}},
       {QRect(0, 0, 100, 36), QRect(0, 46, 100, 10), QRect(0, 66, 100, 20)},
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Transactions::FieldRoom room = Transactions::RoomForLines(c.fields);
    EXPECT_EQ(room.places, c.places);
    EXPECT_EQ(room.growth, c.growth);
  }
}

TEST(FieldRoomRule, aCaptionNarrowerThanItsTextWidensIntoItsRowsBlankRoomOrTheFormGrows) {
  using Transactions::WidthPlace;
  struct Case {
    const char* name;
    std::vector<WidthPlace> controls;
    int formWidth;
    std::vector<QRect> places;
    int growth;
  } cases[] = {
      {"right-aligned, 3 short, 10 blank on its left: it widens 3 to the left",
       {{QRect(20, 14, 247, 20)},
        {QRect(277, 14, 110, 20), 113, true},
        {QRect(410, 14, 128, 20), 60, true},
        {QRect(277, 34, 110, 22)}},
       558,
       {QRect(20, 14, 247, 20), QRect(274, 14, 113, 20), QRect(410, 14, 128, 20),
        QRect(277, 34, 110, 22)},
       0},
      {"a longer caption takes the 10 on its left, then 8 of the 23 on its right",
       {{QRect(20, 14, 247, 20)}, {QRect(277, 14, 110, 20), 128, true}, {QRect(410, 14, 128, 20)}},
       558,
       {QRect(20, 14, 247, 20), QRect(267, 14, 128, 20), QRect(410, 14, 128, 20)},
       0},
      {"left-aligned: it widens to the right first",
       {{QRect(0, 0, 50, 20), 70}, {QRect(100, 0, 50, 20)}},
       200,
       {QRect(0, 0, 70, 20), QRect(100, 0, 50, 20)},
       0},
      {"walled in on both sides: it takes what room there is and covers nothing",
       {{QRect(0, 0, 40, 20)}, {QRect(45, 0, 50, 20), 80, true}, {QRect(100, 0, 50, 20)}},
       150,
       {QRect(0, 0, 40, 20), QRect(40, 0, 60, 20), QRect(100, 0, 50, 20)},
       0},
      {"last of its row at the form's edge: the form grows by what it still lacks",
       {{QRect(0, 0, 100, 20)}, {QRect(100, 0, 50, 20), 70, true}},
       150,
       {QRect(0, 0, 100, 20), QRect(100, 0, 70, 20)},
       20},
      {"a control of another row stands in no caption's way",
       {{QRect(0, 40, 100, 22)}, {QRect(30, 14, 50, 20), 75, true}},
       100,
       {QRect(0, 40, 100, 22), QRect(5, 14, 75, 20)},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Transactions::CaptionRoom room = Transactions::RoomForCaptions(c.controls, c.formWidth);
    EXPECT_EQ(room.places, c.places);
    EXPECT_EQ(room.growth, c.growth);
  }
}

class FieldRoomTest : public FormTest::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    checking = account(QStringLiteral("Checking"));
    savings = account(QStringLiteral("Savings"));
    health = category(QStringLiteral("Healthcare:Prescriptions"));
    category(QStringLiteral("Food"));
    payee(QStringLiteral("Riverside Pharmacy"));
  }
  void TearDown() override {
    Preferences::TextSize = 0;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FormTest::TearDown();
  }
  Transactions::EditorArgs newEntry() {
    Transactions::EditorArgs a;
    a.accountId = checking;
    a.viewingAccountId = checking;
    return a;
  }
  qint64 checking = 0, savings = 0, health = 0;
};

// Where a field's text is cut, and where two fields that stood apart at the normal size now
// lie over each other.
QStringList faults(const QWidget& window) {
  QStringList out;
  for (const auto& [name, w] : textFields(window)) {
    const Room r = *roomOf(*w);
    if (r.given < r.needed)
      out << QStringLiteral("%1: %2 for a line of %3").arg(name).arg(r.given).arg(r.needed);
    // A caption on one line is drawn whole only as wide as its text; a wider one is cut at the
    // side it is aligned away from.
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label || label->wordWrap() || label->text().contains(QLatin1Char('\n'))) continue;
    QString shown = label->text();
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    shown.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    const int wide = QFontMetrics(label->font()).horizontalAdvance(shown);
    const int room = label->contentsRect().width() - 2 * label->margin();
    if (room < wide) out << QStringLiteral("%1: %2 wide for %3").arg(name).arg(room).arg(wide);
  }
  return out;
}

QStringList overlaps(const std::map<const QWidget*, QRect>& apart) {
  QStringList out;
  for (auto a = apart.begin(); a != apart.end(); ++a)
    for (auto b = std::next(a); b != apart.end(); ++b) {
      if (a->second.intersects(b->second)) continue;
      if (a->first->geometry().intersects(b->first->geometry()))
        out << QStringLiteral("%1 over %2")
                   .arg(a->first->metaObject()->className(), b->first->metaObject()->className());
    }
  return out;
}

TEST_F(FieldRoomTest, everyFieldOfTheEntryWindowsHoldsALineOfItsFontAtEveryTextSize) {
  struct Window {
    const char* name;
    // Builds and shows the window; answers it and the widget whose children it places.
    std::function<std::pair<QWidget*, QWidget*>()> open;
  };
  std::unique_ptr<QWidget> keep;
  const auto form = [&](Transactions::EditorArgs a) {
    auto* w = new TransactionWindow(a, false);
    keep.reset(w);
    open(*w, w->mTransactionContainer);
    return std::pair<QWidget*, QWidget*>{w, w->mTransactionContainer};
  };
  const auto investmentForm = [&](Transactions::EditorArgs a) {
    auto* w = new InvestmentTransactionWindow(a, false);
    keep.reset(w);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    return std::pair<QWidget*, QWidget*>{w, w->mInvestmentTransactionContainer};
  };
  const qint64 brokerage = insert(
      "INSERT INTO Accounts (Name, Type, CurrencyID) VALUES ('Brokerage', 6, "
      "(SELECT CurrencyID FROM Accounts WHERE ID = ?))",
      {checking});
  insert("INSERT INTO Investments (Name, Price) VALUES ('Fund', 12.5)");
  const auto investment = [&](qint64 viewing) {
    Transactions::EditorArgs a;
    a.accountId = brokerage;
    a.viewingAccountId = viewing;
    return a;
  };
  Transactions::SplitLines lines;
  const std::vector<Window> windows = {
      {"investment add", [&] { return investmentForm(investment(brokerage)); }},
      {"investment add with the source account row",
       [&] { return investmentForm(investment(checking)); }},
      {"add", [&] { return form(newEntry()); }},
      {"add with the account row",
       [&] {
         Transactions::EditorArgs a = newEntry();
         a.forceAccountPopup = true;
         return form(a);
       }},
      {"edit",
       [&] {
         Transactions::EditorArgs a = newEntry();
         a.itemId = QString::number(insert(
             "INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Withdrawal, Memo) "
             "VALUES (?, '2025-02-01 00:00:00', ?, 12.5, 'pills')",
             {checking, health}));
         return form(a);
       }},
      {"splits",
       [&] {
         auto* w = new SplitsWindow(checking, Platform::Currency::fromDouble(-100), &lines, false);
         keep.reset(w);
         w->show();
         EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
         return std::pair<QWidget*, QWidget*>{w, w};
       }},
      {"edit split",
       [&] {
         auto* w = new EditSplitWindow;
         keep.reset(w);
         w->AccountID = checking;
         w->CategoryID = health;
         w->Amount = Platform::Currency::fromDouble(-40);
         w->Initialize();
         w->show();
         EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
         return std::pair<QWidget*, QWidget*>{w, w};
       }},
  };
  const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                             QLocale(QLocale::German, QLocale::Germany)};
  for (const Window& win : windows)
    for (const QLocale& locale : locales) {
      QLocale::setDefault(locale);
      Preferences::TextSize = 0;
      const auto [normal, normalForm] = win.open();
      // The same window's places at the normal size, by the order of its children.
      std::vector<QRect> apartAtNormal;
      for (const QWidget* w : normalForm->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        apartAtNormal.push_back(w->isVisibleTo(normalForm) ? w->geometry() : QRect());
      SCOPED_TRACE(std::string(win.name) + " " + locale.name().toStdString());
      EXPECT_EQ(faults(*normal).join('\n').toStdString(), "") << "normal text";
      keep.reset();
      for (int size : {1, 2}) {
        SCOPED_TRACE("text size " + std::to_string(size));
        Preferences::TextSize = size;
        const auto [window, placed] = win.open();
        EXPECT_EQ(faults(*window).join('\n').toStdString(), "");
        // Every text in the size chosen, as every entry window takes it.
        for (const auto& [name, w] : textFields(*window))
          if (!qobject_cast<const TokenField*>(w))
            EXPECT_EQ(w->font().pointSize(), 14) << name.toStdString();
        // Fields that stood apart still stand apart: a grown field moved what lies below it.
        std::map<const QWidget*, QRect> apart;
        const auto children = placed->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < children.size() && size_t(i) < apartAtNormal.size(); ++i)
          if (children[i]->isVisibleTo(placed) && !apartAtNormal[size_t(i)].isNull())
            apart.emplace(children[i], apartAtNormal[size_t(i)]);
        EXPECT_EQ(overlaps(apart).join('\n').toStdString(), "");
        // What the form holds stays inside it, and it still fits an owner of 820 by 600 with
        // room for its title bar.
        for (const QWidget* w : children)
          if (w->isVisibleTo(placed))
            EXPECT_TRUE(placed->rect().contains(w->geometry()))
                << w->metaObject()->className() << " at " << w->y() << " of " << placed->height();
        EXPECT_LE(window->height(), 570);
        keep.reset();
      }
    }
}

TEST_F(FieldRoomTest, aPayeeAndCategoryTypedAtTheLargerSizeStayWholeOnceLeft) {
  for (int size : {1, 2}) {
    SCOPED_TRACE("text size " + std::to_string(size));
    Preferences::TextSize = size;
    TransactionWindow w(newEntry(), false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_TRUE(in(e->PayeeCombo));
    type(QStringLiteral("Riverside Pharmacy"));
    key(Qt::Key_Tab);
    ASSERT_TRUE(in(e->CategoryCombo));
    type(QStringLiteral("Healthcare:Prescriptions"));
    key(Qt::Key_Tab);
    EXPECT_FALSE(in(e->CategoryCombo));
    for (CustomComboBox* combo : {static_cast<CustomComboBox*>(e->PayeeCombo),
                                  static_cast<CustomComboBox*>(e->CategoryCombo)}) {
      const QLineEdit& edit = *combo->lineEdit();
      // The line, its font's descent included, lies inside the edit that draws it, and the edit
      // inside its combo box.
      const Room r = *roomOf(edit);
      EXPECT_GE(r.given, r.needed) << edit.text().toStdString();
      EXPECT_TRUE(combo->rect().contains(edit.geometry()));
    }
    EXPECT_EQ(e->PayeeCombo->currentText(), QStringLiteral("Riverside Pharmacy"));
    EXPECT_EQ(e->CategoryCombo->currentText(), QStringLiteral("Healthcare:Prescriptions"));
  }
}

// A transfer to a euro account: the rate's caption and figure read whole at every text size, in a
// locale with a decimal point and one with a comma, beside a deposit field that gives them room.
TEST_F(FieldRoomTest, aTransfersRateAndItsCaptionReadWholeBesideTheDeposit) {
  account(QStringLiteral("Euro"), QStringLiteral("EUR"));
  setCurrencyRate(QStringLiteral("USD"), 1.0);
  setCurrencyRate(QStringLiteral("EUR"), 0.8733);
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::French, QLocale::France)})
    for (int size : {0, 1, 2}) {
      SCOPED_TRACE(locale.name().toStdString() + " text size " + std::to_string(size));
      QLocale::setDefault(locale);
      Preferences::TextSize = size;
      TransactionWindow w(newEntry(), false);
      TransactionContainer* e = w.mTransactionContainer;
      open(w, e);
      e->CategoryCombo->SetText(QStringLiteral("Transfer:Euro"));
      UI::EnsureComboSelection(e->CategoryCombo);
      e->CheckShowRate();
      ASSERT_TRUE(e->RateField->isVisible());
      EXPECT_TRUE(e->RateField->text().contains(QStringLiteral("8733")))
          << e->RateField->text().toStdString();
      const QFontMetrics field(e->RateField->font()), caption(e->RateLabel->font());
      // The figure within the field's contents, its start not scrolled off.
      QStyleOptionFrame opt;
      opt.initFrom(e->RateField);
      opt.rect = e->RateField->rect();
      opt.lineWidth =
          e->RateField->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e->RateField);
      const QRect contents =
          e->RateField->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e->RateField);
      EXPECT_GE(contents.width() - 4, field.horizontalAdvance(e->RateField->text()));
      EXPECT_GE(e->RateLabel->contentsRect().width(),
                caption.horizontalAdvance(e->RateLabel->text()))
          << e->RateLabel->text().toStdString();
      // Deposit, rate and split stand apart on their row, within the form.
      EXPECT_LT(e->CreditField->geometry().right(), e->RateField->x());
      EXPECT_LT(e->RateField->geometry().right(), e->TSplitButton->x());
      EXPECT_LE(e->RateLabel->geometry().right(), e->TSplitButton->geometry().right());
      EXPECT_GE(e->CreditField->width(),
                QFontMetrics(e->CreditField->font())
                    .horizontalAdvance(locale.toString(999999.99, 'f', 2)));
      w.ButtonResult = 0;
      w.close();
    }
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

}  // namespace
