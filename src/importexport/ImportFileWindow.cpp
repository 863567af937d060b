// What the import assistants share.
#include "importexport/ImportFileWindow.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>

#include <algorithm>
#include <memory>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "data/DataFiles.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

// The place comes from the window's width at the time of the call, so the window needs its final
// width first: 600 wide gives x = 600 - 20 - 221 = 359, which leaves 20 free at the right.
OKCancelButtonsContainer* AddNextCancelButtons(QWidget* window, int top,
                                               const std::function<void()>& next) {
  auto* buttons = new OKCancelButtonsContainer(window);
  buttons->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  buttons->setGeometry(window->width() - 20 - 221, top, 221, 32);
  buttons->OKButton()->setText(Strings::kNext());
  buttons->CancelButton()->setCancel(true);
  // The connection keeps its own copy of next, so the caller's function object may go after this
  // call; whatever it captures has to live as long as the window.
  QObject::connect(buttons, &OKCancelButtonsContainer::OKAction, window, next);
  QObject::connect(buttons, &OKCancelButtonsContainer::CancelAction, window,
                   [window] { window->close(); });
  return buttons;
}

// All parts hang on top, and the lowest edge is that of the buttons, at top + 68 + 32 = top + 100.
// The page functions below later move the four parts by one common amount, which keeps these
// distances.
ImportFooter AddImportFooter(QWidget* window, int top, const std::function<void()>& next) {
  ImportFooter f;
  f.separator = new QFrame(window);
  f.separator->setObjectName(QStringLiteral("Separator1"));
  f.separator->setFrameShape(QFrame::HLine);
  f.separator->setGeometry(20, top, window->width() - 40, 4);
  f.note = new NoteLabel(Strings::kHelpManualNote(), window);
  f.note->setWordWrap(true);
  f.note->setGeometry(20, top + 16, window->width() - 40, 40);
  f.help = new CustomHelpButton(window);
  f.help->setObjectName(QStringLiteral("HelpButton"));
  f.help->setToolTip(Strings::kHelp());
  f.help->setGeometry(20, top + 72, 34, 20);
  QObject::connect(f.help, &CustomHelpButton::Action, window, [] { app().OpenHelpManual(17); });
  f.buttons = AddNextCancelButtons(window, top + 68, next);
  f.buttons->OKButton()->setText(UI::SmartTitleCase(Strings::kNext()));
  // Return presses Next from here on, until ShowImportFinished() hands the default to the other
  // button.
  f.buttons->OKButton()->setDefault(true);
  return f;
}

namespace {
// The window's designed height on its progress page.
constexpr int kProgressWindowHeight = 200;
}  // namespace

// Works on numbers alone and touches no widget. Heights only grow here: a text 20 high with a hint
// of 30 becomes 30, one with a hint of 16 stays at 20.
ProgressPagePlaces PlaceProgressPage(const QRect& status, const QSize& statusHint,
                                     const QRect& bar, const QSize& barHint, int chrome) {
  ProgressPagePlaces out;
  out.status = status;
  out.status.setHeight(std::max(status.height(), statusHint.height()));
  out.bar = bar;
  out.bar.setHeight(std::max(bar.height(), barHint.height()));
  const int textGrowth = out.status.height() - status.height();
  const int barGrowth = out.bar.height() - bar.height();
  // Beside means that the two share no column in the design. With a text grown by 10 and a bar
  // grown by 4, a bar beside it moves down (10 - 4) / 2 = 3, so both centres sink by 5; a bar
  // below it moves down the full 10.
  const bool beside = bar.right() < status.left() || bar.left() > status.right();
  // Beside the text the bar keeps its centre where the design has it against the text's.
  out.bar.moveTop(beside ? std::max(0, bar.top() + (textGrowth - barGrowth) / 2)
                         : bar.top() + textGrowth);
  // QRect::bottom() is the last row inside the rectangle, hence the + 1: a bar at 60 and 20 high
  // ends at row 79 and needs a page of 80. With a chrome of 150 the window becomes 230 high
  // instead of 200.
  const int page = std::max(out.status.bottom(), out.bar.bottom()) + 1;
  out.windowHeight = std::max(kProgressWindowHeight, page + chrome);
  return out;
}

// The label's size hint follows its present text and font, so both should be set before this call.
void ShowImportProgressPage(QWidget* window, QStackedWidget* panel, const ImportFooter& footer,
                            QLabel* status, QProgressBar* bar) {
  footer.buttons->OKButton()->setEnabled(false);
  footer.buttons->CancelButton()->setText(UI::SmartTitleCase(Strings::kFinished()));
  footer.buttons->CancelButton()->setEnabled(false);
  const ProgressPagePlaces places =
      PlaceProgressPage(status->geometry(), status->sizeHint(), bar->geometry(), bar->sizeHint(),
                        window->height() - panel->height());
  status->setGeometry(places.status);
  bar->setGeometry(places.bar);
  // Taken before the resize, because window->height() changes with it. A window of 420 that needs
  // 200 gives 220: the panel loses 220 and the footer rises by 220, so the space outside the panel
  // stays the same. A negative value makes everything grow instead.
  const int shrink = window->height() - places.windowHeight;
  {
    const UI::KeepsItsCentre overItsOwner(*window);
    window->setFixedSize(window->width(), places.windowHeight);
  }
  panel->resize(panel->width(), panel->height() - shrink);
  for (QWidget* w : {static_cast<QWidget*>(footer.separator), static_cast<QWidget*>(footer.note),
                     static_cast<QWidget*>(footer.help), static_cast<QWidget*>(footer.buttons)})
    w->move(w->x(), w->y() - shrink);
  panel->setCurrentIndex(1);
  // repaint() draws at once instead of waiting for the event loop, so the page is visible even if
  // the caller goes straight on to work that blocks the loop.
  window->repaint();
}

// The Cancel button serves as Finished, so its connection from AddNextCancelButtons() still closes
// the window. It is enabled before setFocus(), since Qt gives no focus to a disabled widget.
void ShowImportFinished(OKCancelButtonsContainer* buttons) {
  CustomPushButton* finished = buttons->CancelButton();
  buttons->OKButton()->setDefault(false);
  finished->setEnabled(true);
  finished->setDefault(true);
  finished->setFocus();
}

void ShowImportEnd(QLabel* status, const QString& prose) {
  const QString text = UI::FiguresUnbroken(prose);
  status->setText(text);
  if (status->fontMetrics().horizontalAdvance(text) <= status->width()) return;
  QWidget* page = status->parentWidget();
  // Font and word wrap are changed before heightForWidth() is asked, because the height depends on
  // both.
  status->setFont(page ? page->font() : QFont());
  status->setWordWrap(true);
  // The room runs from the text's top to the page's bottom: at y = 20 on a page of 80 it is 60, so
  // a text that needs 75 gets 60 here. ShowImportEndText() makes the page larger for the rest.
  const int room = page ? page->height() - status->y() : status->height();
  status->resize(status->width(),
                 std::max(status->height(), std::min(room, status->heightForWidth(status->width()))));
}

void ShowImportEndText(QWidget* window, QStackedWidget* panel, const ImportFooter& footer,
                       QLabel* status, QWidget* below, const QString& text) {
  ShowImportEnd(status, text);
  // Word wrap is the sign that ShowImportEnd() found the text too wide for one line. A label that
  // wrapped beforehand goes on to the measuring too.
  if (!status->wordWrap()) return;
  const int needed = status->heightForWidth(status->width());
  // This is the lowest y the text may reach, with a gap of 6 above the widget below. A text at y =
  // 20 that needs 90, with that widget at 76, has room to 70 and grows the page by 20 + 90 - 70 =
  // 40; the widget moves to 116 and the gap is 6 again.
  const int room = below ? below->y() - 6 : panel->height();
  const int grow = status->y() + needed - room;
  if (grow <= 0) return;
  status->resize(status->width(), needed);
  if (below) below->move(below->x(), below->y() + grow);
  {
    const UI::KeepsItsCentre overItsOwner(*window);
    window->setFixedSize(window->width(), window->height() + grow);
  }
  panel->resize(panel->width(), panel->height() + grow);
  for (QWidget* w : {static_cast<QWidget*>(footer.separator), static_cast<QWidget*>(footer.note),
                     static_cast<QWidget*>(footer.help), static_cast<QWidget*>(footer.buttons)})
    w->move(w->x(), w->y() + grow);
}

// The code in each row's data is what findData() looks for, and DateOrderName() cuts the caption
// at the \" (\" before the pattern, so both parts have to keep this form.
void FillDateOrderPopup(QComboBox* popup) {
  const QString month = Strings::kMonth(), day = UI::SmartTitleCase(Strings::kDay()),
                year = Strings::kYear();
  popup->addItem(month + u'/' + day + u'/' + year + QStringLiteral(" (mm/dd/yy)"),
                 QStringLiteral("mmddyy"));
  popup->addItem(day + u'/' + month + u'/' + year + QStringLiteral(" (dd/mm/yy)"),
                 QStringLiteral("ddmmyy"));
  popup->addItem(year + u'/' + month + u'/' + day + QStringLiteral(" (yy/mm/dd)"),
                 QStringLiteral("yymmdd"));
}

QString DateOrderName(const QComboBox* popup, const QString& order) {
  // An order that no row carries gives row -1 and so an empty name.
  const QString text = popup->itemText(popup->findData(order));
  return text.left(text.indexOf(u" (")).trimmed();
}

DateOrderAnswer ConfirmDateOrder(const QString& title, QComboBox* popup,
                                 const QList<ImportExport::DateOrderFit>& fits,
                                 const QStringList& preferred) {
  using ImportExport::DateOrderFit;
  const QString chosen = popup->currentData().toString();
  const QString proposed = ImportExport::proposeDateOrder(fits, QStringList{chosen} + preferred);
  // Both point into fits and stay null when their order is not in the list. If the two orders are
  // the same, the test below always ends in NotAsked, as it wants unread dates in the one and none
  // in the other.
  const DateOrderFit *mine = nullptr, *fitting = nullptr;
  for (const DateOrderFit& f : fits) {
    if (f.order == chosen) mine = &f;
    if (f.order == proposed) fitting = &f;
  }
  // Only an order that reads every date is offered; with none, the import names what it skips.
  if (!mine || !fitting || mine->unreadable == 0 || fitting->unreadable != 0)
    return DateOrderAnswer::NotAsked;
  Platform::MessageRequest ask;
  ask.title = title;
  ask.icon = Platform::MessageIcon::Warning;
  // One arg() call fills all places in a single pass, so a text from the file that happens to
  // contain %1 is shown as it is; chained calls would fill it.
  ask.text = QStringLiteral(
                 "%1 of the %2 dates in this file cannot be read as %3: \"%4\" on line "
                 "%5 is the first. Every date of the file reads as %6.")
                 .arg(QString::number(mine->unreadable), QString::number(mine->dates),
                      DateOrderName(popup, chosen), mine->firstText,
                      QString::number(mine->firstLine), DateOrderName(popup, proposed));
  ask.explanation = QStringLiteral("Records whose date cannot be read are not imported.");
  ask.buttons = {QStringLiteral("Use %1").arg(DateOrderName(popup, proposed)),
                 QStringLiteral("Keep %1").arg(DateOrderName(popup, chosen)), Strings::kCancel()};
  ask.defaultButton = 0;
  ask.cancelButton = 2;
  // The cases follow the order of ask.buttons. Only the first changes the popup, so after Turned
  // or Kept its current data is the order to read the file with.
  switch (Platform::prompts().message(ask)) {
    case 0:
      popup->setCurrentIndex(popup->findData(proposed));
      return DateOrderAnswer::Turned;
    case 1:
      return DateOrderAnswer::Kept;
    default:
      return DateOrderAnswer::Cancelled;
  }
}

std::function<void(int done, int total)> CheckProgressOn(QProgressBar* bar) {
  // The QPointer becomes null when the bar is destroyed, so a late call does nothing. A total of 0
  // is skipped because Qt shows the range 0 to 0 as a busy bar.
  return [bar = QPointer<QProgressBar>(bar)](int done, int total) {
    if (!bar || total <= 0) return;
    // The range comes first, since QProgressBar ignores a value outside its present range.
    bar->setRange(0, total);
    bar->setValue(done);
  };
}

ImportExport::ImportRun::ShowDuplicates DuplicatesWindowHook(QWidget* parent,
                                                             const QString& title) {
  // The parent is held as a plain pointer, so it has to outlive every call of the hook.
  return [parent, title](qint64 accountId, const QList<qint64>& newIds,
                         const QList<qint64>& existingIds,
                         const std::optional<QList<qint64>>& splitIds) {
    // This asks whether a list was given, not whether it has entries: an empty list of split ids
    // also takes the first branch.
    if (splitIds) {
      DuplicateTransactionsWindow window(accountId, newIds, existingIds, splitIds);
      UI::OpenWindow(&window, true, false, parent);
    } else {
      const QString name = QStringLiteral("DuplicateTransactionsWindow");
      // With no opener registered the hook ends silently here, before FindOrReport() is reached.
      if (!UI::windowOpeners().Contains(name)) return;
      const auto factory = UI::FindOrReport<UI::MakeDuplicatesWindow>(name, title);
      if (!factory) return;
      std::unique_ptr<ButtonResultWindow> window(factory(accountId, newIds, existingIds));
      if (window) UI::OpenWindow(window.get(), true, false, parent);
    }
    if (parent) parent->repaint();
  };
}
