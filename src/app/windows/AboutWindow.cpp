#include "app/windows/AboutWindow.h"

#include <QLabel>

#include "app/App.h"
#include "app/Version.h"
#include "core/strings/Strings.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpening.h"
#include "ui/controls/AppIconCanvas.h"

namespace {

// The parent needs its final width before this runs: 380 gives a label 340 wide, 20 in from each
// side.
QLabel* centredLabel(const QString& text, QWidget* parent, int y, int height) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setGeometry(20, y, parent->width() - 40, height);
  return label;
}

}  // namespace

AboutWindow::AboutWindow(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setWindowTitle(Strings::kAboutCoinwick());
  // A document window with a close box only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(380, 210);

  AppIcon = new AppIconCanvas(this);
  AppIcon->setObjectName(QStringLiteral("AppIcon"));
  // Centres a 48-wide icon: (380 - 48) / 2 puts its left edge at 166.
  AppIcon->move((width() - 48) / 2, 20);
  AppNameLabel = centredLabel(QStringLiteral("Coinwick 2025"), this, 78, 22);
  AppNameLabel->setObjectName(QStringLiteral("AppNameLabel"));
  // Changing a copy of the label's own font keeps its family.
  QFont bold = AppNameLabel->font();
  bold.setBold(true);
  bold.setPointSize(14);
  AppNameLabel->setFont(bold);
  VersionLabel = centredLabel(QString(), this, 104, 20);
  VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
  CopyrightLabel = centredLabel(QString(), this, 132, 60);
  CopyrightLabel->setObjectName(QStringLiteral("CopyrightLabel"));
  CopyrightLabel->setWordWrap(true);
}

void AboutWindow::Open() {
  // Over the window it was opened from, not in the middle of the screen away from it.
  UI::PlaceOverOwner(*this, UI::OwnerToOpenOver(this));
  VersionLabel->setText(Strings::kVersion() + QLatin1Char(' ') + app().GetVersion());
  CopyrightLabel->setText(Version::CopyrightText(Version::Current().longVersion));
}
