// The item editors' shared opening and closing.
#include "entities/ItemEditorWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "ui/FormTextSize.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"

namespace Entities {

ItemEditorWindow::ItemEditorWindow(qint64 itemId, QWidget* parent)
    : ButtonResultWindow(parent), mItemId(itemId) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  HelpButton = new CustomHelpButton(this);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setToolTip(Strings::kHelp());
  HelpButton->setFocusPolicy(Qt::NoFocus);
  connect(HelpButton, &CustomHelpButton::Action, this,
          [this] { app().OpenHelpManual(HelpPage()); });

  RecordButtonsContainer1 = new RecordButtonsContainer(this);
  RecordButtonsContainer1->setObjectName(QStringLiteral("RecordButtonsContainer1"));
  connect(RecordButtonsContainer1, &RecordButtonsContainer::RecordAction, this,
          [this] { RecordAction(); });
  connect(RecordButtonsContainer1, &RecordButtonsContainer::CancelAction, this,
          [this] { close(); });
}

void ItemEditorWindow::Open() {
  RecordButtonsContainer1->AddMoreButton()->hide();
  setWindowTitle((mItemId == -1 ? Strings::kAdd() : Strings::kEdit()) + QLatin1Char(' ') +
                 windowTitle());
  PopulateFields();
  // The captions are final once filled: the larger text gets its room from them.
  if (TakesTextSize()) UI::FitFormToTextSize(*this);
  mChanged = false;
  RecordButtonsContainer1->CancelButton()->setCancel(true);
  RecordButtonsContainer1->RecordButton()->setDefault(true);
  // Typing starts in the form, never on a button, where a space would press Save.
  if (QWidget* field = FirstField()) field->setFocus(Qt::TabFocusReason);
  mInitialized = true;
}

QWidget* ItemEditorWindow::FirstField() const {
  // The first control of the tab chain that takes typing and is not one of the buttons.
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(this)) continue;
    if (w->focusProxy()) continue;
    if (RecordButtonsContainer1->isAncestorOf(w) || HelpButton->isAncestorOf(w)) continue;
    if (qobject_cast<QAbstractButton*>(w)) continue;
    return w;
  }
  return nullptr;
}

bool ItemEditorWindow::Event_CancelClose() {
  if (ButtonResult != 0 && mChanged)
    return !Platform::yesNo(Strings::kAreYouSureYouWantToCancel(), {}, true,
                            Platform::MessageIcon::Information);
  return false;
}

void ItemEditorWindow::FinishRecorded() {
  ButtonResult = 0;
  close();
}

}  // namespace Entities
