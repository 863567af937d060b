// Typing into a tag field that offers 5,000 tags: each keystroke inserts a letter, completes it
// inline from the tokens offered, refills the list under the field and repaints the field, so
// the time per keystroke is what a user feels while typing a tag. The floor types the same keys
// into a plain QLineEdit whose QCompleter offers the same names in its popup.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QRandomGenerator>
#include <QStringListModel>

#include "support/BenchSupport.h"
#include "support/RatioReporter.h"
#include "ui/controls/TokenField.h"

namespace {

const char* kWords[] = {"Groceries", "Fuel",  "Auto",   "Home",  "Bank",   "Fees",  "Coffee",
                        "Store",     "Rent",  "Power",  "Water", "Doctor", "Smith", "Dentist",
                        "Market",    "Books", "Travel", "Hotel", "Cafe",   "Gifts"};

struct Form {
  QWidget window;
  TokenField* field;

  explicit Form(int tags) {
    window.resize(400, 300);
    auto* holder = new QWidget(&window);
    holder->setGeometry(20, 20, 320, 25);
    field = new TokenField(holder);
    field->setGeometry(1, 1, 302, 22);
    QRandomGenerator random(20250101);
    for (int i = 0; i < tags; ++i) {
      const QString name = QString::fromLatin1(kWords[random.bounded(20)]) + u' ' +
                           QString::fromLatin1(kWords[random.bounded(20)]) + u' ' +
                           QString::number(i);
      field->AddAvailableToken(
          std::make_shared<TokenClass>(QString::number(i + 1), name, QColor(0, 0, 0)));
    }
    window.show();
    field->setFocus();
    QApplication::processEvents();
  }

  void key(int code, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
  }
};

// 100 characters as ten words of ten letters, each committed with Return: every keystroke
// completes and refills the list (the words begin like the tags offered).
void BM_TagFieldTypeWithCompletion(benchmark::State& state) {
  Form form(int(state.range(0)));
  QPixmap target(form.field->size());
  const QString word = QStringLiteral("Groceries ");
  for (auto _ : state) {
    form.field->SetRawText({});
    for (int w = 0; w < 10; ++w) {
      for (QChar c : word) {
        form.key(c == u' ' ? Qt::Key_Space : Qt::Key_A, QString(c));
        form.field->render(&target);
      }
      form.key(Qt::Key_Return, QStringLiteral("\r"));
    }
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TagFieldTypeWithCompletion)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// 100 characters without a commit: after the first letters nothing matches, so every
// keystroke scans all the tags offered and hides the list.
void BM_TagFieldTypeUnmatched(benchmark::State& state) {
  Form form(int(state.range(0)));
  QPixmap target(form.field->size());
  QString text;
  for (int i = 0; i < 100; ++i) text += QChar(u'a' + (i * 7) % 26);
  for (auto _ : state) {
    form.field->SetRawText({});
    for (QChar c : text) {
      form.key(Qt::Key_A, QString(c));
      form.field->render(&target);
    }
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TagFieldTypeUnmatched)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// ---- The floor: the same keys typed into a plain QLineEdit completing from the same names ----

struct PlainForm {
  QWidget window;
  QLineEdit* field;
  QStringListModel names;
  QCompleter completer;

  explicit PlainForm(int tags) {
    window.resize(400, 300);
    field = new QLineEdit(&window);
    field->setGeometry(21, 21, 302, 22);
    QRandomGenerator random(20250101);
    QStringList list;
    for (int i = 0; i < tags; ++i)
      list << QString::fromLatin1(kWords[random.bounded(20)]) + u' ' +
                  QString::fromLatin1(kWords[random.bounded(20)]) + u' ' + QString::number(i);
    names.setStringList(list);
    completer.setModel(&names);
    completer.setCaseSensitivity(Qt::CaseInsensitive);
    completer.setCompletionMode(QCompleter::PopupCompletion);
    field->setCompleter(&completer);
    window.show();
    field->setFocus();
    QApplication::processEvents();
  }

  void key(int code, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
  }
};

void BM_PlainLineEditTypeWithCompletion(benchmark::State& state) {
  PlainForm form(int(state.range(0)));
  QPixmap target(form.field->size());
  const QString word = QStringLiteral("Groceries ");
  for (auto _ : state) {
    form.field->clear();
    for (int w = 0; w < 10; ++w) {
      for (QChar c : word) {
        form.key(c == u' ' ? Qt::Key_Space : Qt::Key_A, QString(c));
        form.field->render(&target);
      }
      form.key(Qt::Key_Return, QStringLiteral("\r"));
    }
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PlainLineEditTypeWithCompletion)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_PlainLineEditTypeUnmatched(benchmark::State& state) {
  PlainForm form(int(state.range(0)));
  QPixmap target(form.field->size());
  QString text;
  for (int i = 0; i < 100; ++i) text += QChar(u'a' + (i * 7) % 26);
  for (auto _ : state) {
    form.field->clear();
    for (QChar c : text) {
      form.key(Qt::Key_A, QString(c));
      form.field->render(&target);
    }
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PlainLineEditTypeUnmatched)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_PlainLineEditTypeWithCompletion/5000",
                                "Typing into the tag field against typing the same keys into a "
                                "plain line edit completing from the same names (goal: at most "
                                "2 x, in wall time and in CPU):",
                                " x");
  reporter.requireRatio("BM_TagFieldTypeWithCompletion/5000", 2,
                        "BM_PlainLineEditTypeWithCompletion/5000");
  reporter.requireRatio("BM_TagFieldTypeUnmatched/5000", 2, "BM_PlainLineEditTypeUnmatched/5000");
  reporter.requireCpuRatio("BM_TagFieldTypeWithCompletion/5000", 2,
                           "BM_PlainLineEditTypeWithCompletion/5000");
  reporter.requireCpuRatio("BM_TagFieldTypeUnmatched/5000", 2,
                           "BM_PlainLineEditTypeUnmatched/5000");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return Bench::RatioReporter::noRunFailed() && reporter.goalsMet() ? 0 : 1;
}
