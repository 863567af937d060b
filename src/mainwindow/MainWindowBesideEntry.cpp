// The register page's commands and the sidebar's rows while an inline entry lies over the
// register: each works beside it, shows it, or asks about what was typed before it closes it.
#include <QPointer>
#include <QTimer>

#include "mainwindow/MainWindow.h"
#include "platform/services/Yield.h"
#include "ui/InlineEditors.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/RegisterListBox.h"

namespace {

// The inline editor whose register is this window's, or null.
QWidget* openEntryOf(QWidget* window, QWidget* list) {
  if (!list) return nullptr;
  const auto children = list->findChildren<QWidget*>();
  for (QWidget* child : children) {
    auto* editor = dynamic_cast<InlineEditor*>(child);
    if (editor && editor->GetParent() == window && child->isVisible()) return child;
  }
  return nullptr;
}

// Runs the step once the window's own entry, closed just now, has given back the loop it ran
// in: a step taken inside it would open its windows and refill the register before the entry's
// opener has put its own row in.
void runOnceEntryReturned(MainWindow* window, std::function<void()> step) {
  if (!window->mOwnEntryOpen) {
    step();
    return;
  }
  QTimer::singleShot(0, window, [window, step = std::move(step)]() mutable {
    runOnceEntryReturned(window, std::move(step));
  });
}

}  // namespace

bool MainWindow::HasOpenEntry() const {
  return openEntryOf(const_cast<MainWindow*>(this), registerList()) != nullptr;
}

void MainWindow::TakeBesideEntry(MainWindowLife::EntryCommand command, std::function<void()> step) {
  using MainWindowLife::BesideEntry;
  if (!HasOpenEntry()) {
    // An entry that has just closed may not have given back its loop yet.
    runOnceEntryReturned(this, std::move(step));
    return;
  }
  const MainWindowLife::BesideEntryRule rule = MainWindowLife::RuleBesideEntry(command);
  switch (rule.does) {
    case BesideEntry::Works:
      step();
      return;
    case BesideEntry::ShowsEntry:
      if (!ShowOpenEntry()) Platform::beep();
      return;
    case BesideEntry::Asks:
      break;
  }
  if (!UI::SettleInlineWindows(this, UI::TypedEntryChoice::OrCancel, rule.words)) return;
  // An entry with nothing typed goes as the step would close it.
  UI::CloseInlineWindows(this);
  if (HasOpenEntry()) {
    Platform::beep();
    return;
  }
  runOnceEntryReturned(this, std::move(step));
}

bool MainWindow::ShowOpenEntry() {
  RegisterListBox* list = registerList();
  QWidget* entry = openEntryOf(this, list);
  if (!entry) return false;
  const int row = dynamic_cast<InlineEditor*>(entry)->GetScrollRow();
  if (row >= 0) list->ScrollPosition(row);
  if (QWidget* field = entry->focusWidget(); field && field->isVisible())
    field->setFocus(Qt::OtherFocusReason);
  else
    entry->setFocus(Qt::OtherFocusReason);
  return true;
}

bool MainWindow::SidebarRowWaitsForEntry(int row) {
  const SidebarTag tag = SidebarRowTag(row);
  if (tag.kind != SidebarTag::Account && tag.kind != SidebarTag::Report) return false;
  if (!HasOpenEntry()) return false;
  const bool shown = tag.kind == SidebarTag::Account && CurrentPage == PageNavigation::kRegister &&
                     tag.id == CurrentAccountID();
  using MainWindowLife::EntryCommand;
  const QPointer<MainWindow> self(this);
  TakeBesideEntry(shown ? EntryCommand::SidebarShownAccount : EntryCommand::SidebarOtherRow,
                  [self, tag] {
                    if (!self) return;
                    // The row where it is now: the sidebar may have been filled again.
                    for (int r = 0; r < self->ShortcutsList->RowCount(); ++r) {
                      if (self->SidebarRowTag(r) == tag) {
                        self->OpenSidebarRow(r);
                        return;
                      }
                    }
                  });
  return true;
}
