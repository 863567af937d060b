// The inline entry's suggestion lists under the window manager, as a new user meets them: the
// form switched off, a click on a row of the Visa register, Ctrl+N, then the payee, the amount,
// the category and a tag typed key by key with Tab between them, in en_US and de_DE and at each
// text size. Each list reads whole under its field, on the screen's free area.
#include <QApplication>
#include <QListWidget>
#include <QScopeGuard>
#include <QStyle>

#include "ColumnsRoomFixture.h"
#include "UiTestSupport.h"
#include "WindowStack.h"
#include "transactions/TransactionContainer.h"
#include "ui/WindowOpening.h"
#include "ui/controls/AutoCompleteContainer.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/TagFieldContainer.h"
#include "ui/controls/TokenField.h"
#include "ui/controls/TokenFieldAutoComplete.h"

namespace {

QRect onScreen(const QWidget& w) { return {w.mapToGlobal(QPoint(0, 0)), w.size()}; }

std::string text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

// What is wrong with a suggestion list as it shows under `under` (on the screen): rows that do
// not read whole (the list's text room is its viewport less `beside`), a list off the screen's
// free area or out of its window, not under its field or narrower than it; empty when nothing
// is.
std::string faults(const QWidget& shownList, const QListWidget& list, int beside,
                   const QRect& under, int fieldLeftInset) {
  std::string out;
  if (!shownList.isVisible()) return "no list shown";
  if (list.count() == 0) return "no rows";
  const QFontMetrics metrics(list.font());
  const int room = list.viewport()->width() - beside;
  for (int i = 0; i < list.count(); ++i)
    if (metrics.elidedText(list.item(i)->text(), Qt::ElideRight, room) != list.item(i)->text())
      out += " cut: \"" + list.item(i)->text().toStdString() + "\" in " + std::to_string(room);
  const QRect at = onScreen(shownList);
  const QRect free = shownList.screen()->availableGeometry();
  const QRect window = onScreen(*shownList.window());
  if (!free.contains(at)) out += " off the free area " + text(free);
  if (!window.contains(at)) out += " out of its window " + text(window);
  if (at.width() < under.width()) out += " narrower than its field";
  // From the field's left, or moved left only as far as the free area's right edge asks.
  if (at.left() != under.left() - fieldLeftInset &&
      at.right() != std::min(free.right(), window.right()))
    out += " not from its field's left " + std::to_string(under.left());
  if (std::abs(at.top() - (under.bottom() + 1)) > 1) out += " not under its field";
  return out.empty() ? out : out + " (list at " + text(at) + ")";
}

std::string popupFaults(AutoCompleteTextfield_Class& combo) {
  AutoComplete_Container* popup = combo.AutoCompleteContainer();
  if (!popup || !combo.popupShown()) return "no suggestions shown";
  // A row draws its text 20 points in and keeps 2 at its right.
  return faults(*popup, *popup->AC_Listbox, 22, onScreen(combo), 2);
}

std::string tagListFaults(TokenField& tags) {
  TokenFieldAutoCompleteListBoxCC* box = tags.AutoCompleteList();
  if (!box || !tags.AutoCompleteShown()) return "no tag list shown";
  const QListWidget& list = *box->L();
  const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
  // As wide as the field's holder, under the field itself.
  const QRect holder = onScreen(tags.parentWidget() ? *tags.parentWidget() : tags);
  const QRect field = onScreen(tags);
  return faults(*box, list, 2 * margin,
                QRect(holder.left(), field.top(), holder.width(), field.height()), 0);
}

using UiTest::tabTo;
using UiTest::typeKeys;

class InlineSuggestionsTest : public ColumnsRoomTest {
 protected:
  void TearDown() override {
    Preferences::UseTransactionForm = formBefore;
    Preferences::TextSize = textSizeBefore;
    ColumnsRoomTest::TearDown();
  }
  // In a new entry as it opens: Tab Tab, "Riverside" typed as its suggestions show, "Riverside
  // Pharmacy", Tab, "22,40" (or "22.40"), Tab Tab, "Healthcare:Prescriptions" typed key by key,
  // Tab to the tags, "Re"; what is wrong with each list on the way goes to `seen`.
  void typeTheEntry(TransactionContainer& e, bool german, const QString& name,
                    std::vector<std::string>& seen) {
    const auto check = [&](const char* step, const std::string& wrong) {
      if (!wrong.empty()) seen.push_back(std::string(step) + ":" + wrong);
    };
    const auto shot = [&](const char* step) {
      screenShot("CW_SUGGESTION_SHOTS", name + QString::fromLatin1(step));
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !e.InitialFocusTimer->isActive(); }, 20000));
    ASSERT_TRUE(tabTo(e.PayeeCombo));
    typeKeys(QStringLiteral("Riverside"));
    check("payee", popupFaults(*e.PayeeCombo));
    shot("-payee");
    typeKeys(QStringLiteral(" Pharmacy"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(tabTo(e.DebitField));
    typeKeys(german ? QStringLiteral("22,40") : QStringLiteral("22.40"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(tabTo(e.CategoryCombo));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("Healthcare:"));
    check("category, \"Healthcare:\"", popupFaults(*e.CategoryCombo));
    shot("-category-typing");
    typeKeys(QStringLiteral("Prescriptions"));
    check("category, \"Healthcare:Prescriptions\"", popupFaults(*e.CategoryCombo));
    shot("-category");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TokenField& tags = *e.TagFieldContainer1->TagField();
    ASSERT_TRUE(tabTo(&tags));
    typeKeys(QStringLiteral("Re"));
    check("tags", tagListFaults(tags));
    shot("-tags");
  }
  bool formBefore = Preferences::UseTransactionForm;
  qint64 textSizeBefore = Preferences::TextSize;
};

// Preferences > General with "Use form to add and edit transaction" off (and on): in the Visa
// register a click on a row, Ctrl+N, Tab Tab, "Riverside" typed as its suggestions show,
// "Riverside Pharmacy", Tab, "22,40", Tab Tab, "Healthcare:Prescriptions" typed key by key, Tab
// to the tags, "Re". Every list reads whole under its field at each step, also in the middle of
// the typing.
TEST_F(InlineSuggestionsTest, theEntrysSuggestionsReadWholeUnderTheirFields) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  // The form's lists, which read whole in the trial, are held to the same at the Large text.
  const struct {
    int textSize;
    bool form;
  } states[] = {{0, false}, {1, false}, {2, false}, {1, true}};
  for (const auto [textSize, form] : states) {
    Preferences::UseTransactionForm = form;
    Preferences::TextSize = textSize;
    MainWindow* w = openDemo(false, nullptr, true);
    ASSERT_TRUE(w);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    for (const char* locale : {"en_US", "de_DE"}) {
      const bool german = std::string(locale) == "de_DE";
      const QString name = QStringLiteral("suggestions-text-size-%1-%2%3")
                               .arg(textSize)
                               .arg(QString::fromLatin1(locale))
                               .arg(form ? QStringLiteral("-form") : QString());
      SCOPED_TRACE(name.toStdString());
      QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
      clickSidebarRow(w, QStringLiteral("Visa"));
      ASSERT_TRUE(WindowStack::sizeSettled(w));
      CustomListBox& list = *w->registerPage()->RegisterList;
      ASSERT_GT(list.RowCount(), 0);
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                        list.visualRect(list.model()->index(0, 0)).center());
      QCoreApplication::processEvents();

      int opened = 0;
      std::vector<std::string> seen;
      {
        UI::ScopedModalHandler handler([&](QWidget* shown) {
          ++opened;
          auto* e = shown->findChild<TransactionContainer*>();
          ASSERT_TRUE(e);
          typeTheEntry(*e, german, name, seen);
          // The inline entry goes without asking; the form's is recorded, as it would ask.
          QTest::mouseClick(form ? e->RecordButtonsContainer1->RecordButton()
                                 : e->RecordButtonsContainer1->CancelButton(),
                            Qt::LeftButton);
        });
        QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
      }
      ASSERT_EQ(opened, 1);
      EXPECT_TRUE(seen.empty()) << testing::PrintToString(seen);
    }
  }
}

// The window shrunk to 820×600 and dragged until its right part lies past the screen's right
// edge, at the Large text in de_DE: the category's and the tags' lists, whose fields stand near
// or past that edge, move left onto the screen and still read whole.
TEST_F(InlineSuggestionsTest, nearTheScreensRightEdgeTheListsMoveLeftOntoIt) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Preferences::UseTransactionForm = false;
  Preferences::TextSize = 1;
  MainWindow* w = openDemo(false, nullptr, true);
  ASSERT_TRUE(w);
  restoreAndSize(w, 820, 600);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const QRect area = w->screen()->availableGeometry();
  const QPoint to(area.right() + 1 - 2 * w->width() / 3, area.top() + 40);
  w->move(to);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry().topLeft() == to; }, 10000))
      << "the window manager left it at " << w->frameGeometry().x();
  clickSidebarRow(w, QStringLiteral("Visa"));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  CustomListBox& list = *w->registerPage()->RegisterList;
  ASSERT_GT(list.RowCount(), 0);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualRect(list.model()->index(0, 0)).center());
  int opened = 0;
  std::vector<std::string> seen;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      ++opened;
      auto* e = shown->findChild<TransactionContainer*>();
      ASSERT_TRUE(e);
      typeTheEntry(*e, true, QStringLiteral("suggestions-near-the-right-edge"), seen);
      QTest::mouseClick(e->RecordButtonsContainer1->CancelButton(), Qt::LeftButton);
    });
    QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
  }
  ASSERT_EQ(opened, 1);
  EXPECT_TRUE(seen.empty()) << testing::PrintToString(seen);
}

}  // namespace
