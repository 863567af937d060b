/*
 * Enlarges the new-file wizard once its steps have been fitted to the chosen text size.
 * fitWizardToTextSize fits the seven step canvases, measures what each needs through
 * WizardStepNeed, and gives them all the one size that WizardStepSize returns. The growth over the
 * design then drives WizardFramePlaces, whose rectangles go back to the frame's controls by index.
 * The design size must be read before the fitting, since all growth is measured from it.
 */
#include "setup/WizardTextSize.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "data/preferences/Preferences.h"
#include "platform/shapes/Shapes.h"
#include "setup/WelcomeWindow.h"
#include "ui/FormTextSize.h"
#include "ui/ScreenFit.h"
#include "ui/controls/AppIconCanvas.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/MyBevelButton.h"

namespace Setup {

QSize WizardStepNeed(int width, int lowestBottom) {
  // The margin the steps' lists keep at their foot.
  constexpr int kFootMargin = 10;
  // QRect::bottom() is the last row inside the control, so one is added to get a height: bottom
  // 299 gives 300 + 10 = 310.
  return {width, lowestBottom + 1 + kFootMargin};
}

QSize WizardStepSize(const QSize& design, const std::vector<QSize>& needs) {
  QSize size = design;
  // Width and height grow separately: design 500x300 with needs 480x340 and 520x310 gives 520x340.
  for (const QSize& s : needs) size = size.expandedTo(s);
  return size;
}

std::vector<QRect> WizardFramePlaces(const std::vector<WizardFramePart>& parts,
                                     const QSize& grownBy) {
  const int wider = std::max(0, grownBy.width()), taller = std::max(0, grownBy.height());
  std::vector<QRect> places;
  places.reserve(parts.size());
  for (const WizardFramePart& p : parts) {
    QRect at = p.at;
    // A part marked both across and right only widens; its left edge stays.
    if (p.across)
      at.setRight(at.right() + wider);
    else if (p.right)
      at.translate(wider, 0);
    if (p.below) at.translate(0, taller);
    places.push_back(at);
  }
  return places;
}

}  // namespace Setup

void WelcomeWindow::fitWizardToTextSize() {
  // Once per window, before its first showing of the wizard: the steps keep their room after.
  if (mWizardFitted) return;
  // Set before the text size is tested, so a window that returns on the next line is not fitted
  // later either.
  mWizardFitted = true;
  if (UI::FormTextPointSize(Preferences::TextSize) <= 0) return;
  const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
  const QRect screenFree = shown ? shown->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
  const QSize design = cnvStep1->size();
  // The wizard keeps its width where it can: a note wraps to more lines in the steps' blank
  // below it rather than widening the window to the screen's edges.
  const QMargins border = UI::NormalFrameBeside(nullptr);
  // The height the wizard needs beside its steps, taken off the screen's so that steps and frame
  // fit together.
  const int frameParts = cnvWizard->height() - design.height();
  const QRect free(
      screenFree.topLeft(),
      QSize(std::min(screenFree.width(), design.width() + border.left() + border.right()),
            screenFree.height() - frameParts));
  std::vector<QSize> needs;
  for (qint64 step = 1; step <= 7; ++step) {
    QWidget* canvas = StepCanvas(step);
    UI::FitFormToTextSize(*canvas, free);
    int lowest = 0;
    // Direct children only, because geometry() is relative to the parent; children that are
    // windows have screen coordinates and are skipped.
    for (const QWidget* w : canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!w->isWindow()) lowest = std::max(lowest, w->geometry().bottom());
    needs.push_back(Setup::WizardStepNeed(canvas->width(), lowest));
  }
  const QSize steps = Setup::WizardStepSize(design, needs);
  for (qint64 step = 1; step <= 7; ++step) {
    // A minimum left on a canvas would keep resize from going below it.
    StepCanvas(step)->setMinimumSize(0, 0);
    StepCanvas(step)->resize(steps);
  }
  const std::vector<std::pair<QWidget*, Setup::WizardFramePart>> frame = {
      {rectHeading, {rectHeading->geometry(), true, false, false}},
      {lblStep, {lblStep->geometry(), false, true, false}},
      {Separator2, {Separator2->geometry(), true, false, true}},
      {AppIcon2, {AppIcon2->geometry(), false, true, true}},
      {HelpButton, {HelpButton->geometry(), false, false, true}},
      {CancelButton, {CancelButton->geometry(), false, false, true}},
      {BackButton, {BackButton->geometry(), false, true, true}},
      {NextButton, {NextButton->geometry(), false, true, true}},
  };
  std::vector<Setup::WizardFramePart> parts;
  for (const auto& [control, part] : frame) parts.push_back(part);
  const QSize grownBy = steps - design;
  const std::vector<QRect> places = Setup::WizardFramePlaces(parts, grownBy);
  for (size_t i = 0; i < frame.size(); ++i) frame[i].first->setGeometry(places[i]);
  cnvWizard->resize(cnvWizard->size() + grownBy.expandedTo(QSize(0, 0)));
}
