/*
 * Offers a small prompt from which the user picks where to share the program. The Share button
 * builds a fresh menu at the mouse pointer, and each item carries a ShareTag as its data. The
 * chosen tag goes to Share, which calls the matching method of the application object. Neither
 * picking an item nor dismissing the menu closes the prompt.
 */
#include "app/windows/ShareWindow.h"

#include <QCursor>
#include <QMenu>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "ui/controls/AppIconCanvas.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

ShareWindow::ShareWindow(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  // CustomizeWindowHint turns off the default title bar buttons, and no close button is asked for
  // again.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Coinwick 2025"));
  setFixedSize(360, 201);

  AppIcon = new AppIconCanvas(this);
  AppIcon->setObjectName(QStringLiteral("AppIcon"));
  // Centres the icon, taken as 48 pixels wide, in the 360 pixel window: x is 156.
  AppIcon->move((360 - 48) / 2, 16);
  Label1 = new ColonLabel(Strings::kLoveCoinwickShare(), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setGeometry(10, 76, 340, 20);
  ShareButton = new CustomPushButton(Strings::kShare(), this);
  ShareButton->setObjectName(QStringLiteral("ShareButton"));
  ShareButton->setGeometry((360 - 140) / 2, 110, 140, 28);
  ShareButton->setDefault(true);
  CloseButton = new CustomPushButton(Strings::kClose(), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  CloseButton->setGeometry((360 - 140) / 2, 146, 140, 28);
  setTabOrder(ShareButton, CloseButton);
  ShareButton->setFocus();

  connect(ShareButton, &QPushButton::clicked, this, &ShareWindow::ShareButton_Action);
  connect(CloseButton, &QPushButton::clicked, this, &ShareWindow::CloseButton_Action);
}

void ShareWindow::FillShareMenu(QMenu& menu) {
  // Names of the networks, not translated.
  const std::pair<const char*, int> items[] = {
      {"Facebook", kFacebook}, {"Twitter", kTwitter}, {"LinkedIn", kLinkedIn}, {"Email", kEmail}};
  // The tag travels with the action, so neither the item's text nor its position in the menu
  // matters to Share.
  for (const auto& [text, tag] : items) menu.addAction(QString::fromLatin1(text))->setData(tag);
}

void ShareWindow::Share(int tag) {
  switch (tag) {
    case kFacebook:
      app().OpenShareFacebook();
      break;
    case kTwitter:
      app().OpenShareTwitter();
      break;
    case kLinkedIn:
      app().OpenShareLinkedIn();
      break;
    case kEmail:
      app().OpenShareEmail();
      break;
    default:
      break;
  }
}

void ShareWindow::ShareButton_Action() {
  QMenu menu(this);
  // The menu is filled before exec, which blocks until a choice or a dismissal. The chosen action
  // belongs to the menu, so its tag is read while the menu still exists.
  FillShareMenu(menu);
  // Dismissed without a choice: nothing happens. The prompt stays open either way.
  if (QAction* chosen = menu.exec(QCursor::pos())) Share(chosen->data().toInt());
}

void ShareWindow::CloseButton_Action() { close(); }
