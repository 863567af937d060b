// The moves of AnimationKit on QPropertyAnimation, one per widget at a time.
#include "AnimationKit.h"

#include <QHash>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace Platform::AnimationKit {

namespace {

struct Move {
  QPointer<QWidget> widget;
  QPointer<QPropertyAnimation> animation;
  QRect target;
};

bool gInstant = false;

// Keyed by the widget's address; entries whose widget or animation is gone are dropped lazily.
QHash<const QWidget*, Move>& moves() {
  static QHash<const QWidget*, Move> table;
  return table;
}

void prune() {
  auto& table = moves();
  for (auto it = table.begin(); it != table.end();) {
    if (it->widget.isNull() || it->animation.isNull())
      it = table.erase(it);
    else
      ++it;
  }
}

// A window that keeps its left and top is resized rather than given a new geometry, so the
// window manager has no position to adjust on each step. Its left and top may be given as its
// content's (geometry) or its frame's (pos), as callers read either.
bool resizesOnly(const QWidget* widget, const QRect& rect) {
  return widget->isWindow() &&
         (widget->geometry().topLeft() == rect.topLeft() || widget->pos() == rect.topLeft());
}

void place(QWidget* widget, const QRect& rect) {
  if (resizesOnly(widget, rect))
    widget->resize(rect.size());
  else
    widget->setGeometry(rect);
}

void stop(const QWidget* widget) {
  auto it = moves().find(widget);
  if (it == moves().end()) return;
  if (QPropertyAnimation* animation = it->animation) {
    animation->stop();
    animation->deleteLater();
  }
  moves().erase(it);
}

}  // namespace

void Animate(QWidget* target, const QRect& rect, double seconds, const QEasingCurve& curve) {
  if (!target) return;
  prune();
  stop(target);
  if (gInstant) {
    place(target, rect);
    return;
  }

  // Parented to the widget, so a widget closed mid-move takes its animation with it.
  auto* animation = new QPropertyAnimation(target);
  animation->setTargetObject(target);
  const int ms = std::isfinite(seconds) && seconds > 0 ? int(std::lround(seconds * 1000.0)) : 0;
  animation->setDuration(ms);
  animation->setEasingCurve(curve);
  moves().insert(target, Move{target, animation, rect});

  // Started from the event loop, so the handler's own changes (placing the widget, showing it)
  // are what the move starts from.
  QPointer<QPropertyAnimation> guard(animation);
  QTimer::singleShot(0, animation, [guard, rect] {
    if (!guard) return;
    QWidget* widget = qobject_cast<QWidget*>(guard->targetObject());
    // A later move of the same widget, or FinishAll, has taken this one's place meanwhile.
    auto current = moves().constFind(widget);
    if (!widget || current == moves().constEnd() || current->animation != guard) return;
    if (resizesOnly(widget, rect)) {
      guard->setPropertyName("size");
      guard->setStartValue(widget->size());
      guard->setEndValue(rect.size());
    } else {
      guard->setPropertyName("geometry");
      guard->setStartValue(widget->geometry());
      guard->setEndValue(rect);
    }
    QObject::connect(guard.data(), &QPropertyAnimation::finished, guard.data(), [guard, widget] {
      auto it = moves().find(widget);
      if (it != moves().end() && it->animation == guard) moves().erase(it);
      guard->deleteLater();
    });
    guard->start();
  });
}

void SetInstant(bool instant) { gInstant = instant; }
bool Instant() { return gInstant; }

void FinishAll() {
  prune();
  const auto pending = moves();
  moves().clear();
  for (const Move& move : pending) {
    if (move.animation) {
      move.animation->stop();
      move.animation->deleteLater();
    }
    if (move.widget) place(move.widget, move.target);
  }
}

bool IsMoving(const QWidget* target) {
  prune();
  return moves().contains(target);
}

QRect TargetOf(const QWidget* target) {
  prune();
  auto it = moves().constFind(target);
  return it == moves().constEnd() ? QRect() : it->target;
}

int MovesRunning() {
  prune();
  return int(moves().size());
}

QPropertyAnimation* CurrentAnimation(const QWidget* target) {
  prune();
  auto it = moves().constFind(target);
  return it == moves().constEnd() ? nullptr : it->animation.data();
}

}  // namespace Platform::AnimationKit
