// Text equality, search and replacement that ignore letter case, as the program's own text
// handling does everywhere unless told otherwise, and the platform's order for sorting texts.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace Text {

bool equals(QStringView a, QStringView b);
// Negative, zero or positive, ignoring case; a fixed order fit for maps and binary searches.
int compare(QStringView a, QStringView b);
bool contains(QStringView text, QStringView part);
bool startsWith(QStringView text, QStringView part);
bool endsWith(QStringView text, QStringView part);
// Position of part in text from position from, or -1.
qsizetype indexOf(QStringView text, QStringView part, qsizetype from = 0);
// Every occurrence of what, found ignoring case, replaced by with.
QString replaceAll(const QString& text, const QString& what, const QString& with);
// Index of the first entry equal to text, or -1.
qsizetype indexIn(const QStringList& list, QStringView text);
bool listContains(const QStringList& list, QStringView text);

// The key under which a text is filed when keys ignore case.
QString caseKey(const QString& text);

// An item name (payee, category, tag, …) folded for "already exists" and "find by name":
// case-blind by Unicode case folding, as equals is, so "Épicerie" and "épicerie" are one name.
// The data layer compares names in SQL by it; the checks trim what the user typed first.
QString foldedName(const QString& name);

// The platform's text order (the user's locale), for sorting texts shown to the user.
bool platformLess(const QString& a, const QString& b);
void sortTexts(QStringList& list);

// A dictionary whose text keys ignore letter case; it keeps the key as first inserted.
template <typename T>
class CaseBlindHash {
 public:
  void insert(const QString& key, const T& value) {
    auto& slot = mItems[caseKey(key)];
    if (slot.key.isNull()) slot.key = key;
    slot.value = value;
  }
  bool contains(const QString& key) const { return mItems.contains(caseKey(key)); }
  T value(const QString& key, const T& fallback = T()) const {
    auto it = mItems.constFind(caseKey(key));
    return it == mItems.constEnd() ? fallback : it->value;
  }
  bool remove(const QString& key) { return mItems.remove(caseKey(key)); }
  void clear() { mItems.clear(); }
  qsizetype size() const { return mItems.size(); }
  bool isEmpty() const { return mItems.isEmpty(); }
  QStringList keys() const {
    QStringList out;
    out.reserve(mItems.size());
    for (const auto& slot : mItems) out.append(slot.key);
    return out;
  }

 private:
  struct Slot {
    QString key;
    T value{};
  };
  QHash<QString, Slot> mItems;
};

}  // namespace Text
