// Animated moves and resizes of controls and windows: a widget's rectangle travels to a target
// over a duration, linear unless told otherwise. A move begins once the handler that asked for it
// has returned, runs on the main thread's animation timer and is never stopped by user input; a
// later move of the same widget takes over from wherever the widget is at that moment.
#pragma once

#include <QEasingCurve>
#include <QRect>

class QPropertyAnimation;
class QWidget;

namespace Platform::AnimationKit {

// Moves `target` (a child control or a top-level window) to `rect`, in its parent's coordinates
// for a control and in screen coordinates for a window, over `seconds`. A window whose target
// keeps its current left and top (of its content or of its frame) is only resized, so it never
// wanders while it grows or shrinks.
// Returns at once; visibility and texts the caller changes afterwards show before the move does.
void Animate(QWidget* target, const QRect& rect, double seconds,
             const QEasingCurve& curve = QEasingCurve(QEasingCurve::Linear));

// For tests: while on, every Animate puts its widget on the target at once, inside the call (so
// a handler reading the widget's size after starting its move already reads the target's).
void SetInstant(bool instant);
bool Instant();

// Puts every pending or running move on its target now (tests, and a window about to be read).
void FinishAll();

// Whether a move of `target` is pending or running, and where it goes.
bool IsMoving(const QWidget* target);
QRect TargetOf(const QWidget* target);
int MovesRunning();

// The animation driving `target`'s current move (null when none): lets a test step a move to a
// given time and read the rectangle there.
QPropertyAnimation* CurrentAnimation(const QWidget* target);

}  // namespace Platform::AnimationKit
