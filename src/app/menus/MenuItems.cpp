/*
 * Gives menu items their captions and their own actions. SetText and Text add and strip the
 * mnemonic mark, so subclasses work on plain text. At an update, UpdateItem runs decorate, where
 * each subclass calls its base first and then changes the caption once, guarded by its own mInit.
 */
#include "app/menus/MenuItems.h"

#include <QApplication>
#include <QWidget>

#include "app/menus/MenuTable.h"
#include "app/menus/OpenWindows.h"
#include "ui/DateTexts.h"

MenuItem::MenuItem(const QString& name, const QString& caption, QObject* parent) : QAction(parent) {
  setObjectName(name);
  if (caption == QLatin1String("-"))
    setSeparator(true);
  else
    SetText(caption);
}

QString MenuItem::Text() const { return Menus::CaptionWithoutMnemonic(text()); }

void MenuItem::SetText(const QString& caption) { setText(Menus::MenuCaption(caption, mMnemonic)); }

// Text drops the old mark, so the caption never carries two.
void MenuItem::SetMnemonic(QChar letter) {
  const QString caption = Text();
  mMnemonic = letter;
  if (!isSeparator()) SetText(caption);
}

// The caption is decorated first, so slots of EnableMenu see its shown form.
void MenuItem::UpdateItem() {
  decorate();
  emit EnableMenu();
}

void MenuItemTitleCase::decorate() {
  MenuItem::decorate();
  if (mInit) return;
  mInit = true;
  SetText(UI::SmartTitleCase(Text()));
}

// This mInit is separate from the base's: "Page setup" becomes "Page Setup" there, then "Page
// Setup..." here.
void MenuItemDots::decorate() {
  MenuItemTitleCase::decorate();
  if (mInit) return;
  mInit = true;
  SetText(Text() + QStringLiteral("..."));
}

void AppleMenuItemDots::decorate() {
  AppleMenuItem::decorate();
  if (mInit) return;
  mInit = true;
  SetText(UI::SmartTitleCase(Text()) + QStringLiteral("..."));
}

void PrefsMenuItemDots::decorate() {
  PrefsMenuItem::decorate();
  if (mInit) return;
  mInit = true;
  SetText(UI::SmartTitleCase(Text()) + QStringLiteral("..."));
}

bool QuitMenuItem::RunOwnAction() {
  emit Action();
  Menus::QuitApplication();
  return true;
}

MenuItemWindow::MenuItemWindow(const QString& caption, quint64 handle, QObject* parent)
    : MenuItem(QString(), caption, parent) {
  Tag = QVariant::fromValue(handle);
}

// The handle is only compared, never turned back into a pointer; without a match no window is
// raised, yet Action is still emitted.
bool MenuItemWindow::RunOwnAction() {
  const quint64 handle = Tag.toULongLong();
  for (QWidget* window : Menus::OpenWindowsFrontToBack()) {
    if (WindowHandle(window) != handle) continue;
    window->show();
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
    break;
  }
  emit Action();
  return false;
}

quint64 WindowHandle(const QWidget* window) { return quint64(reinterpret_cast<quintptr>(window)); }
