// The hooks run before a connection closes and while it waits to write, kept per connection
// object.
#include "platform/sqlite/CloseHooks.h"

#include <QHash>
#include <QList>
#include <QMutex>

namespace Platform {

namespace {

struct Hook {
  int id;
  std::function<void()> run;
};

QMutex gMutex;
QHash<const SQLiteDatabase*, QList<Hook>> gHooks;
QHash<const SQLiteDatabase*, QList<Hook>> gWriterHooks;
int gNextId = 1;

}  // namespace

int addBeforeCloseHook(const SQLiteDatabase* database, std::function<void()> hook) {
  QMutexLocker lock(&gMutex);
  const int id = gNextId++;
  gHooks[database].append({id, std::move(hook)});
  return id;
}

void removeBeforeCloseHook(const SQLiteDatabase* database, int id) {
  QMutexLocker lock(&gMutex);
  auto it = gHooks.find(database);
  if (it == gHooks.end()) return;
  it->removeIf([id](const Hook& h) { return h.id == id; });
  if (it->isEmpty()) gHooks.erase(it);
}

void runBeforeCloseHooks(const SQLiteDatabase* database) {
  QList<Hook> hooks;
  {
    QMutexLocker lock(&gMutex);
    if (gHooks.isEmpty()) return;
    hooks = gHooks.take(database);
  }
  // Outside the lock: a hook may add or remove hooks of other connections.
  for (const Hook& h : hooks) h.run();
}

int addWriterWaitingHook(const SQLiteDatabase* database, std::function<void()> hook) {
  QMutexLocker lock(&gMutex);
  const int id = gNextId++;
  gWriterHooks[database].append({id, std::move(hook)});
  return id;
}

void removeWriterWaitingHook(const SQLiteDatabase* database, int id) {
  QMutexLocker lock(&gMutex);
  auto it = gWriterHooks.find(database);
  if (it == gWriterHooks.end()) return;
  it->removeIf([id](const Hook& h) { return h.id == id; });
  if (it->isEmpty()) gWriterHooks.erase(it);
}

void runWriterWaitingHooks(const SQLiteDatabase* database) {
  // Under the lock: a hook only sets a flag, and its worker cannot go away meanwhile.
  QMutexLocker lock(&gMutex);
  const auto it = gWriterHooks.constFind(database);
  if (it == gWriterHooks.constEnd()) return;
  for (const Hook& h : *it) h.run();
}

}  // namespace Platform
