// The share prompt: "Love Coinwick? Share Coinwick on social:" with Share, which offers the
// networks and e-mail in a menu, and Close, the only way out.
#pragma once

#include "ui/controls/HighContrastFriendlyWindow.h"

class AppIconCanvas;
class ColonLabel;
class CustomPushButton;
class QMenu;

class ShareWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit ShareWindow(QWidget* parent = nullptr);

  AppIconCanvas* AppIcon;
  ColonLabel* Label1;
  CustomPushButton* ShareButton;
  CustomPushButton* CloseButton;

  // Tags of the share menu's items.
  enum ShareTag { kFacebook = 0, kTwitter = 1, kLinkedIn = 2, kEmail = 3 };
  // The menu the Share button shows: Facebook, Twitter, LinkedIn, Email with their tags.
  static void FillShareMenu(QMenu& menu);
  // Opens the share message of a menu tag; any other tag does nothing.
  static void Share(int tag);

 private:
  void ShareButton_Action();
  void CloseButton_Action();
};
