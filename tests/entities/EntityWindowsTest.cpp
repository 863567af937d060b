// The editors in the running program: the Tools commands open the list windows and refresh
// the main window after them, and the item opener opens the account and category editors.
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "EntitiesTestSupport.h"
#include "app/App.h"
#include "app/MainWindowBase.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/WindowGeometry.h"
#include "entities/AccountWindow.h"
#include "entities/AccountsWindow.h"
#include "entities/CategoriesWindow.h"
#include "entities/CategoryRecord.h"
#include "entities/CategoryWindow.h"
#include "entities/EntityWindows.h"
#include "entities/ItemListWindow.h"
#include "entities/PayeeRecord.h"
#include "entities/PayeeTagWindows.h"
#include "entities/PayeeWindow.h"
#include "entities/PayeesWindow.h"
#include "entities/TagWindows.h"
#include "platform/listbox/ListBoxParts.h"
#include "ui/ColumnMeasure.h"
#include "ui/ItemWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/WindowRoom.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"

namespace {

using namespace Entities;

class EntityWindowsTest : public EntitiesTest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallEntityWindows();
    InstallPayeeTagWindows();
  }
  void TearDown() override {
    UI::windowOpeners().Clear();
    app().MainWindowPointer = nullptr;
    EditorTest::TearDown();
  }
};

TEST_F(EntityWindowsTest, theAccountsCommandLeavesARegisterWhoseAccountWasDeleted) {
  const qint64 gone = account(QStringLiteral("Gone"));
  MainWindowBase window;
  window.CurrentPage = 4;
  window.SetCurrentAccountID(gone);
  app().MainWindowPointer = &window;
  host.mainWindows << &window;
  // Listed as the program lists every main window, so the change notice reaches it.
  app().MainWindows.append(&window);
  const auto unlisted = qScopeGuard([&] { app().MainWindows.removeAll(&window); });
  QStringList shown;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    shown << w->metaObject()->className();
    auto* list = qobject_cast<AccountsWindow*>(w);
    ASSERT_TRUE(list);
    list->AccountList->ListIndex(0);
    prompts->answerYes();
    list->ButtonsContainer->CancelButton()->click();
  });
  const int refreshes = window.mShortcutRefills;
  app()._ToolsAccounts_Action();
  EXPECT_EQ(shown, QStringList{QStringLiteral("Entities::AccountsWindow")});
  EXPECT_EQ(window.CurrentAccountID(), -1);
  EXPECT_EQ(window.CurrentPage, 5);
  EXPECT_GT(window.mShortcutRefills, refreshes);
}

TEST_F(EntityWindowsTest, theCategoriesCommandOpensTheListAndTheOpenerTheEditors) {
  QStringList shown;
  UI::ScopedModalHandler handler([&](QWidget* w) { shown << w->metaObject()->className(); });
  app()._ToolsCategories_Action();
  UI::ItemWindowRequest request;
  request.kind = UI::ItemKind::Category;
  EXPECT_EQ(UI::OpenItemWindow(request), 1);
  request.kind = UI::ItemKind::Account;
  EXPECT_EQ(UI::OpenItemWindow(request), 1);
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Entities::CategoriesWindow"),
                                QStringLiteral("Entities::CategoryWindow"),
                                QStringLiteral("Entities::AccountWindow")}));
  // Kinds the editors of later parts open still say so.
  request.kind = UI::ItemKind::Transaction;
  EXPECT_EQ(UI::OpenItemWindow(request), 1);
  EXPECT_EQ(prompts->messages().last().text,
            Strings::kWindowNotAvailable().arg(Strings::kTransaction()));
}

// The keyboard as a user has it: keys go to the widget that has the focus.
QWidget* focused() { return QApplication::focusWidget(); }

void activate(QWidget* window) { ASSERT_TRUE(TestSupport::activateWindow(window)); }

TEST_F(EntityWindowsTest, eachEditorOpensWithItsFirstFieldTakingTheTypedText) {
  const qint64 shop = category(QStringLiteral("Shopping"));
  const struct {
    const char* name;
    std::function<void()> open;
    std::function<QLineEdit*(QWidget*)> nameField;
  } cases[] = {
      {"new account",
       [] {
         UI::ItemWindowRequest r;
         r.kind = UI::ItemKind::Account;
         UI::OpenItemWindow(r);
       },
       [](QWidget* w) {
         auto* e = qobject_cast<AccountWindow*>(w);
         return e ? e->NameField : nullptr;
       }},
      {"new category",
       [] {
         UI::ItemWindowRequest r;
         r.kind = UI::ItemKind::Category;
         UI::OpenItemWindow(r);
       },
       [](QWidget* w) {
         auto* e = qobject_cast<CategoryWindow*>(w);
         return e ? e->NameField : nullptr;
       }},
      {"stored category",
       [shop] {
         UI::ItemWindowRequest r;
         r.kind = UI::ItemKind::Category;
         r.itemId = QString::number(shop);
         UI::OpenItemWindow(r);
       },
       [](QWidget* w) {
         auto* e = qobject_cast<CategoryWindow*>(w);
         return e ? e->NameField : nullptr;
       }},
      {"new payee",
       [] {
         UI::ItemWindowRequest r;
         r.kind = UI::ItemKind::Payee;
         UI::OpenItemWindow(r);
       },
       [](QWidget* w) {
         auto* e = qobject_cast<PayeeWindow*>(w);
         return e ? e->NameField : nullptr;
       }},
      {"new tag from the tags list", [] { app()._ToolsTags_Action(); },
       [](QWidget* w) {
         auto* e = qobject_cast<TagWindow*>(w);
         return e ? e->NameField : nullptr;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int editors = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* tags = qobject_cast<TagsWindow*>(w)) {
        // Add, as the list's default button.
        activate(tags);
        QTest::keyClick(focused(), Qt::Key_Return);
        return;
      }
      QLineEdit* name = c.nameField(w);
      ASSERT_TRUE(name) << w->metaObject()->className();
      ++editors;
      activate(w);
      ASSERT_EQ(focused(), name);
      // Typed at once: the letters land in the name and the space presses nothing.
      name->clear();
      QTest::keyClicks(focused(), QStringLiteral("Zed 1"));
      EXPECT_EQ(name->text(), QStringLiteral("Zed 1"));
      EXPECT_TRUE(w->isVisible());
      EXPECT_TRUE(prompts->messages().isEmpty());
      // Escape is Cancel: it asks, as the text changed, and closes.
      prompts->answerYes();
      QTest::keyClick(focused(), Qt::Key_Escape);
      EXPECT_FALSE(w->isVisible());
    });
    prompts->asked.clear();
    c.open();
    EXPECT_EQ(editors, 1);
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_EQ(prompts->messages().first().text, Strings::kAreYouSureYouWantToCancel());
  }
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE Name = 'Zed 1'")).toInt(), 0);
}

TEST_F(EntityWindowsTest, escapeClosesEveryListWindow) {
  category(QStringLiteral("Shopping"));
  const struct {
    const char* name;
    bool (App::*command)();
  } commands[] = {{"Accounts", &App::_ToolsAccounts_Action},
                  {"Categories", &App::_ToolsCategories_Action},
                  {"Payees", &App::_ToolsPayees_Action},
                  {"Tags", &App::_ToolsTags_Action}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command.name);
    int lists = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      ++lists;
      activate(w);
      ASSERT_TRUE(focused());
      QTest::keyClick(focused(), Qt::Key_Escape);
      EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    });
    (app().*command.command)();
    EXPECT_EQ(lists, 1);
  }
}

// Each list window from its Tools command at each text size: its items and row height at the
// size the register's rows take (the normal size leaves the list its own).
TEST_F(EntityWindowsTest, everyListWindowShowsItsItemsAtTheChosenTextSize) {
  category(QStringLiteral("Shopping"));
  const struct {
    const char* name;
    bool (App::*command)();
  } commands[] = {{"Accounts", &App::_ToolsAccounts_Action},
                  {"Categories", &App::_ToolsCategories_Action},
                  {"Payees", &App::_ToolsPayees_Action},
                  {"Tags", &App::_ToolsTags_Action}};
  const struct {
    qint64 setting;
    bool custom;
    int points, rowHeight;
  } sizes[] = {{0, false, 0, 0}, {1, true, 14, 35}, {2, true, 16, 40}};
  const auto restore = qScopeGuard([] { Preferences::TextSize = 0; });
  for (const auto& size : sizes) {
    Preferences::TextSize = size.setting;
    for (const auto& command : commands) {
      SCOPED_TRACE(std::string(command.name) + " at text size " + std::to_string(size.setting));
      int lists = 0;
      UI::ScopedModalHandler handler([&](QWidget* w) {
        ++lists;
        auto* window = qobject_cast<ItemListWindow*>(w);
        ASSERT_TRUE(window);
        const CustomListBox& list = *window->List;
        EXPECT_EQ(list.HasCustomTextSize, size.custom);
        if (size.custom) {
          EXPECT_EQ(list.CustomTextSize, size.points);
          EXPECT_EQ(list.TextSize(), size.points);
          EXPECT_EQ(list.DefaultRowHeight(), size.rowHeight);
        }
        w->close();
      });
      (app().*command.command)();
      EXPECT_EQ(lists, 1);
    }
  }
}

}  // namespace

namespace {

// The lightness of the bar's picture at a point.
int lightnessAt(const QImage& picture, QPoint at) { return picture.pixelColor(at).lightness(); }

// A list window longer than its room at the larger text sizes: its bar stands at the top with the
// first rows in sight and at the bottom after End, and its thumb reads as the thumb, plainly
// darker than its groove (not the list-white face the style gives it, beside which a long thumb
// read as blank track and its short groove as the thumb: the wrong way round).
TEST_F(EntityWindowsTest, listWindowsScrollBarsRunWithTheirRows) {
  for (int i = 0; i < 14; ++i) {
    account(QStringLiteral("Account %1").arg(i, 2, 10, QLatin1Char('0')));
    insert(QStringLiteral("INSERT INTO Payees (Name) VALUES (?)"),
           {QStringLiteral("Payee %1").arg(i, 2, 10, QLatin1Char('0'))});
  }
  const auto restore = qScopeGuard([] { Preferences::TextSize = 0; });
  for (const qint64 size : {1, 2}) {
    Preferences::TextSize = size;
    for (const bool payees : {false, true}) {
      SCOPED_TRACE(testing::Message() << "size " << size << (payees ? " payees" : " accounts"));
      std::unique_ptr<ItemListWindow> w;
      if (payees)
        w = std::make_unique<PayeesWindow>();
      else
        w = std::make_unique<AccountsWindow>();
      UI::OpenWindow(w.get(), false, false, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
      CustomListBox& list = *w->List;
      QScrollBar* bar = list.verticalScrollBar();
      ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible() && bar->maximum() > 0; }, 3000));
      for (const bool atEnd : {false, true}) {
        SCOPED_TRACE(atEnd ? "after End" : "at the start");
        if (atEnd) {
          list.setFocus();
          QTest::keyClick(&list, Qt::Key_End);
        }
        // After End the last row in sight (to within its last pixel line), the first before.
        if (atEnd)
          EXPECT_GE(bar->value(), bar->maximum() - 1);
        else
          EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(list.ScrollPosition() == 0, !atEnd);
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                         QStyle::SC_ScrollBarSlider, bar);
        const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                          QStyle::SC_ScrollBarGroove, bar);
        ASSERT_FALSE(thumb.isEmpty());
        // At the groove's top with the first rows in sight, at its bottom after End.
        if (atEnd)
          EXPECT_NEAR(thumb.bottom(), groove.bottom(), 1);
        else
          EXPECT_EQ(thumb.top(), groove.top());
        const QImage picture = bar->grab().toImage();
        const QPoint blank(groove.center().x(), atEnd ? groove.top() + 3 : groove.bottom() - 3);
        ASSERT_FALSE(thumb.contains(blank));
        EXPECT_GE(lightnessAt(picture, blank) - lightnessAt(picture, thumb.center()), 40)
            << "thumb " << lightnessAt(picture, thumb.center()) << ", groove "
            << lightnessAt(picture, blank);
      }
      w->close();
    }
  }
}

// The thumb's face keeps apart from the groove (the window's colour) on every look.
TEST(ScrollThumbFace, standsApartFromItsGrooveOnLightAndDarkLooks) {
  for (const QColor window : {QColor(0xef, 0xef, 0xef), QColor(Qt::white), QColor(0x2b, 0x2b, 0x2b),
                              QColor(Qt::black), QColor(0x80, 0x80, 0x80)}) {
    SCOPED_TRACE(window.name().toStdString());
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    const QColor face = Platform::ScrollThumbFace(palette);
    EXPECT_GE(std::abs(face.lightness() - window.lightness()), 40) << face.name().toStdString();
  }
}

}  // namespace

namespace {

// A list window whose names are cut opens wider for them, about the centre it opened at, never
// narrower than its designed size nor wider than its screen; short names keep the designed
// size; a frame the user left is kept, long names or not.
TEST_F(EntityWindowsTest, listWindowsWidenForTheirNamesUnlessTheUserSizedThem) {
  const QString longPayee =
      QStringLiteral("Zuiderhaven Installatietechniek en Onderhoud voor Woningen");
  const QString longAccount = QStringLiteral("Everyday Checking at Harbor Credit Union 0042");
  const auto restore = qScopeGuard([] { Preferences::TextSize = 0; });
  const auto open = [](bool payees) -> std::unique_ptr<ItemListWindow> {
    if (payees) return std::make_unique<PayeesWindow>();
    return std::make_unique<AccountsWindow>();
  };
  struct Case {
    bool payees, longNames;
    qint64 textSize;
  };
  const Case cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 0},
                        {true, true, 0},   {false, true, 1}, {true, true, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << (k.payees ? "payees" : "accounts") << ", long "
                                    << k.longNames << ", size " << k.textSize);
    Preferences::TextSize = k.textSize;
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Payees"), Data::CommitFlag::Yes);
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Accounts WHERE Type <> 10"),
                       Data::CommitFlag::Yes);
    account(k.longNames ? longAccount : QStringLiteral("Checking"));
    insert(QStringLiteral("INSERT INTO Payees (Name) VALUES (?)"),
           {k.longNames ? longPayee : QStringLiteral("Acme")});
    // No frame of the user's yet.
    *Preferences::FrameSettingsOf(k.payees ? QStringLiteral("PayeesWindow")
                                           : QStringLiteral("AccountsWindow"))
         .Width = Preferences::kUnsetGeometry;
    const QSize designed = k.payees ? QSize(520, 400) : QSize(400, 400);
    // Fresh; stored at the width the user gave it; stored again at the designed width, which
    // every close stores and which is no size the user chose.
    enum Frame { kFresh, kUserSized, kDesigned };
    const int userWidth = designed.width() + 30;
    for (const Frame frame : {kFresh, kUserSized, kDesigned}) {
      SCOPED_TRACE(testing::Message() << "frame " << int(frame));
      std::unique_ptr<ItemListWindow> w = open(k.payees);
      UI::OpenWindow(w.get(), false, false, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
      CustomListBox& list = *w->List;
      const QRect screen = w->screen()->availableGeometry();
      QCoreApplication::processEvents();
      if (frame == kUserSized) {
        EXPECT_EQ(w->width(), userWidth) << "the user's width is kept";
        w->resize(designed);
      } else {
        const int need = UI::ColumnsNeed(list);
        EXPECT_GE(w->width(), designed.width());
        EXPECT_LE(w->frameGeometry().width(), screen.width());
        if (k.longNames)
          EXPECT_TRUE(need <= UI::ColumnsRoom(list) || w->frameGeometry().width() >= screen.width())
              << need << " in " << UI::ColumnsRoom(list);
        else
          EXPECT_EQ(w->width(), designed.width());
        // Centred where it opened: the screen's centre here, having no owner.
        if (frame == kFresh && w->frameGeometry().width() < screen.width())
          EXPECT_NEAR(w->geometry().center().x(), screen.center().x(), 2);
        w->resize(userWidth, w->height());
      }
      QCoreApplication::processEvents();
      w->close();
    }
  }
}

}  // namespace

namespace {

// After Add the tags and categories lists take the width a fresh opening would take for the
// names they now hold, about the centre they stood at over their owner; a width the user gave
// is kept.
TEST_F(EntityWindowsTest, tagsAndCategoriesWidenAfterAddAsAFreshOpeningWould) {
  const QString longTag = QStringLiteral("Travaux de rénovation de la maison de campagne");
  const QString longCategory =
      QStringLiteral("Home maintenance and garden landscaping contractors");
  const auto restore = qScopeGuard([] { Preferences::TextSize = 0; });
  struct Kind {
    bool tags;
    QString prefix;
    QSize designed;
  };
  const Kind kinds[] = {{true, QStringLiteral("TagsWindow"), QSize(400, 400)},
                        {false, QStringLiteral("CategoriesWindow"), QSize(622, 448)}};
  const auto open = [](bool tags) -> std::unique_ptr<ItemListWindow> {
    if (tags) return std::make_unique<TagsWindow>();
    return std::make_unique<CategoriesWindow>();
  };
  // 0 for a maximized owner. The tests' screen is 800x600: the wider owners pass its edges, and
  // the list window keeps to the screen, its names given the kinds' blank room where it stops.
  for (const int ownerWidth : {820, 1366, 0}) {
    QWidget owner;
    const QRect screen = owner.screen()->availableGeometry();
    if (ownerWidth) {
      owner.resize(ownerWidth, ownerWidth == 820 ? 575 : 740);
      owner.move(screen.center() - owner.rect().center());
      owner.show();
    } else {
      owner.showMaximized();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    for (const Kind& kind : kinds) {
      for (const bool longName : {false, true}) {
        for (const qint64 textSize : {0, 2}) {
          for (const bool userSized : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << kind.prefix.toStdString() << ", owner " << ownerWidth << ", long "
                         << longName << ", size " << textSize << ", user-sized " << userSized);
            Preferences::TextSize = textSize;
            const QString name = longName ? (kind.tags ? longTag : longCategory)
                                          : QStringLiteral("Garden");
            const auto openOverOwner = [&] {
              *Preferences::FrameSettingsOf(kind.prefix).Width = Preferences::kUnsetGeometry;
              owner.activateWindow();
              EXPECT_TRUE(QTest::qWaitForWindowActive(&owner));
              std::unique_ptr<ItemListWindow> w = open(kind.tags);
              UI::OpenWindow(w.get(), false, false, nullptr);
              EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
              QCoreApplication::processEvents();
              return w;
            };
            std::unique_ptr<ItemListWindow> w = openOverOwner();
            EXPECT_EQ(w->width(), kind.designed.width()) << "no long name yet";
            if (userSized) {
              w->resize(kind.designed.width() + 30, w->height());
              QCoreApplication::processEvents();
            }
            const int before = w->width();
            const int centre = w->geometry().center().x();
            UI::ScopedModalHandler handler([&](QWidget* shown) {
              if (auto* t = qobject_cast<TagWindow*>(shown)) {
                t->NameField->setText(name);
                t->RecordButtonsContainer1->RecordButton()->click();
              } else if (auto* c = qobject_cast<CategoryWindow*>(shown)) {
                c->NameField->setText(name);
                c->RecordButtonsContainer1->RecordButton()->click();
              }
            });
            w->ButtonsContainer->RecordButton()->click();
            QCoreApplication::processEvents();
            const int row = w->List->ListIndex();
            ASSERT_GE(row, 0);
            EXPECT_EQ(w->List->Cell(row, 0), name);
            const int after = w->width();
            const int need = UI::ColumnsNeed(*w->List);
            const int room = UI::ColumnsRoom(*w->List);
            const int nameRoom = w->List->ColumnWidthActual(0);
            const int nameNeed = UI::WidestCellWidths(*w->List, {0}).front();
            // Gone before the event loop runs the close's own deletion.
            w->close();
            w.reset();
            if (userSized) {
              EXPECT_EQ(after, before) << "the user's width is kept";
            } else {
              std::unique_ptr<ItemListWindow> fresh = openOverOwner();
              EXPECT_EQ(after, fresh->width());
              EXPECT_NEAR(centre, fresh->geometry().center().x(), 2);
              fresh->close();
              fresh.reset();
              if (longName) {
                EXPECT_LE(need, room) << "the new name whole";
                EXPECT_LE(nameNeed, nameRoom) << "in its own column, beside the kinds";
                // The normal size holds the long tag in the designed width; the larger does not.
                if (textSize == 2) EXPECT_GT(after, before);
              } else {
                EXPECT_EQ(after, before);
              }
            }
            // The next case starts without the name.
            const QList<qint64> ids{
                db->SQLSelectSafe(kind.tags ? QStringLiteral("SELECT ID FROM Tags WHERE Name = ?")
                                            : QStringLiteral("SELECT ID FROM Accounts WHERE Name = ?"),
                                  {name})
                    ->Field(QStringLiteral("ID"))
                    .IntegerValue()};
            if (kind.tags)
              DeleteTags(*db, ids);
            else
              DeleteCategories(*db, ids, [](qint64) {});
          }
        }
      }
    }
  }
}

}  // namespace

namespace {

// The kinds' column keeps its 200 while the names beside it are whole and gives its blank room
// to a longer one, never below its own text.
TEST(KindsColumnWidth, givesItsBlankRoomToALongNameDownToItsOwnText) {
  const struct {
    const char* name;
    int area, namesNeed, kindsNeed, width;
  } cases[] = {
      {"short names: the designed 200", 580, 300, 98, 200},
      {"names 601 in 801: just whole at 200", 801, 601, 98, 200},
      {"names 601 in 754: 153 for the kinds", 754, 601, 98, 153},
      {"no room for the name: the kinds' own text", 600, 560, 98, 98},
      {"an empty list: 200", 580, 0, 0, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KindsColumnWidth(c.area, c.namesNeed, c.kindsNeed, 200), c.width);
  }
}

}  // namespace
