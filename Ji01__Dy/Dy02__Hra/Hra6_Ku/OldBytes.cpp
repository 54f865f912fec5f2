// The old bytes of a file written in place whose commit failed and whose
// undo the disk refused too (InPlaceBuffer.cpp): the file then holds the new
// bytes, or part of them, while its request's memory (a store's places of
// its blocks, put back to the old layout) names the old ones. Until the
// journal is played back (by the file's next create or open) the request's
// checked reads take those bytes from the journal, kept open here by the
// request's record. The records' own bytes are all given, and they move
// as their box grows: the table keys them by their index there
// (Hra6_Ku__RecordKey). An entry, once made, stays with its record (the
// records are never given back), so that a keep after a commit never needs
// memory the commit could not have.
#include "FileAccess.h"

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace {

struct Entry {
  u64 Key;
  Hra6_Ku__OldBytes Old;
};
std::mutex gLock;
// Plain storage that is never freed: a save may be under way on a worker
// while the process ends, after its exit handlers have run.
Entry* gEntries = nullptr;
u32 gCount = 0, gRoom = 0;
// Entries with bytes kept: none, the reads and ends ask nothing more.
std::atomic<u32> gKept{0};

// The record's entry, under gLock; null when it has none.
Entry* Find(u64 key) {
  for (u32 i = 0; i < gCount; ++i)
    if (gEntries[i].Key == key) return &gEntries[i];
  return nullptr;
}

}  // namespace

bool Hra6_Ku__OldBytesRoom(const Hra6_Ku__TaKro_t* record) {
  const u64 key = Hra6_Ku__RecordKey(record);
  std::lock_guard<std::mutex> hold(gLock);
  if (Find(key)) return true;
  if (gCount == gRoom) {
    const u32 room = gRoom ? 2 * gRoom : 8;
    Entry* grown = Hra6_Ku__Faulted(HRA6_CALL_MEMORY) ? nullptr : (Entry*)realloc(gEntries, room * sizeof(Entry));
    if (!grown) {
      errno = ENOMEM;
      return false;
    }
    gEntries = grown;
    gRoom = room;
  }
  gEntries[gCount++] = {key, {-1, 0, 0}};
  return true;
}

void Hra6_Ku__OldBytesKeep(const Hra6_Ku__TaKro_t* record, Hra6_Ku__OldBytes old) {
  if (old.Fd < 0) return;
  const u64 key = Hra6_Ku__RecordKey(record);
  int earlier = -1;
  {
    std::lock_guard<std::mutex> hold(gLock);
    Entry* e = Find(key);
    if (e) {
      earlier = e->Old.Fd;
      if (earlier < 0) ++gKept;
      e->Old = old;
    } else {
      earlier = old.Fd;  // no room was had: the reads go without
    }
  }
  if (earlier >= 0) close(earlier);
}

void Hra6_Ku__OldBytesEnd(const Hra6_Ku__TaKro_t* record) {
  if (!gKept.load()) return;
  const u64 key = Hra6_Ku__RecordKey(record);
  int fd = -1;
  {
    std::lock_guard<std::mutex> hold(gLock);
    Entry* e = Find(key);
    if (e && e->Old.Fd >= 0) {
      fd = e->Old.Fd;
      e->Old = {-1, 0, 0};
      --gKept;
    }
  }
  if (fd >= 0) close(fd);
}

Hra6_Ku__OldBytes Hra6_Ku__OldBytesOf(const Hra6_Ku__TaKro_t* record) {
  if (!gKept.load()) return {-1, 0, 0};
  const u64 key = Hra6_Ku__RecordKey(record);
  std::lock_guard<std::mutex> hold(gLock);
  const Entry* e = Find(key);
  return e ? e->Old : Hra6_Ku__OldBytes{-1, 0, 0};
}
