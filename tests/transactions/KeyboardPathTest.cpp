// Where the keys go once an entry's split lines are saved, over the forms a user meets: the
// window's field order and the inline editor's column orders, with the fields a split locks.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QStringList>

#include "transactions/KeyboardPath.h"

namespace {

TEST(KeyboardPathTest, savedSplitsHandTheKeysToTheFieldThatFollowsTheSplitFields) {
  const QStringList window{"date", "category", "tags", "withdrawal", "rate", "split", "memo",
                           "account", "record"};
  const QStringList locked{"category", "tags", "withdrawal"};
  const struct Case {
    const char* state;
    QStringList order, disabled, hidden;
    bool hasLines;
    const char* expected;
  } cases[] = {
      {"window, lines saved", window, locked, {"rate", "account"}, true, "memo"},
      {"window, a transfer abroad shows the rate", window, locked, {"account"}, true, "memo"},
      {"window, every line removed", window, {}, {"rate", "account"}, false, "category"},
      {"inline, locked amounts after Split",
       {"date", "category", "split", "withdrawal", "tags", "memo", "record"},
       locked, {}, true, "memo"},
      {"inline, Split after the last column",
       {"date", "memo", "tags", "withdrawal", "category", "split", "record"},
       locked, {}, true, "record"},
      // The register around the inline editor is no field of the entry.
      {"inline, nothing of the editor left",
       {"date", "memo", "category", "split", "record"},
       {"date", "memo", "category", "record"}, {}, true, "default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    QWidget top;
    auto* form = new QWidget(&top);
    QMap<QString, QWidget*> w;
    for (const QString& name : c.order) {
      QWidget* made = name == "split" || name == "record"
                          ? static_cast<QWidget*>(new QPushButton(name, form))
                          : new QLineEdit(form);
      made->setObjectName(name);
      w[name] = made;
    }
    new QLineEdit(&top);  // the register, after the editor in the focus chain
    for (qsizetype i = 0; i + 1 < c.order.size(); ++i)
      QWidget::setTabOrder(w[c.order[i]], w[c.order[i + 1]]);
    for (const QString& name : c.disabled) w[name]->setEnabled(false);
    for (const QString& name : c.hidden) w[name]->hide();
    QPushButton fallback;
    fallback.setObjectName("default");
    QWidget* got = Transactions::FocusAfterSplits(c.hasLines, w.value("category"), w["split"],
                                                  form, &fallback);
    EXPECT_EQ(got ? got->objectName().toStdString() : "none", c.expected);
  }
}

}  // namespace
