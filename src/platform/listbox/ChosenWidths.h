// Which of a list's columns have a width the user chose by dragging the column's edge (or one
// an owner keeps from an earlier time as the user's): the width fitting leaves those as they
// are. The list marks a column when its edge is dragged; an owner may mark or clear it.
#pragma once

class QObject;

namespace Platform::ListBoxWidths {

bool Chosen(const QObject& list, int column);
void SetChosen(QObject& list, int column, bool chosen);

}  // namespace Platform::ListBoxWidths
