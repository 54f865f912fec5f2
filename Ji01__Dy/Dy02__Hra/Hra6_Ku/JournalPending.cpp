// What this run knows it left pending of the pairs' commits, and only it: the
// commits held open for their companion's (by their request's record), the
// holds that keep a last whole pair (by the file's key) and the kept links
// that keep one (by their name's record). Never taken from what lies in a
// folder: a node there may be another's, or a stale leftover.
//
// One registry, one lock. Each look or change holds it for that step alone;
// the hand-over alone makes the hold under it (the state folder's calls, no
// wait for a file's lock or a gate), so that no release takes the commit
// being handed over from under it. Nothing waits for another lock while
// holding this one: it is the innermost of the file layer's.
#include "JournalParts.h"

#include <string.h>
#include <sys/stat.h>

#include <mutex>
#include <vector>

namespace {

using namespace hra6_journal;

// A kept link this run knows to keep the last whole pair: a commit of the
// pair's file (at Device, Inode) went through, its companion's did not, and
// the link could not be put back. Only such a link is a later commit's hold
// of that file; any other a commit finds is stale and goes first. Known in
// memory, never from what lies in a folder.
struct KeptPending {
  KeptRecord Where;
  u64 Device, Inode;
};

struct Pending {
  // The commits held open for their companion's (Hra6_Ku__SuKro__JournalHold),
  // by their request's record.
  std::vector<Held> Commits;
  // The holds that keep the last whole pair while a later save of the file
  // is not whole (its companion's commit failed), by the file's key: this
  // run's own knowledge, never taken from a name being there.
  std::vector<Key> Holds;
  std::vector<KeptPending> Links;
};
std::mutex gPendingLock;
// Never destroyed: a save may be under way on a worker while the process
// ends, after its exit handlers have run.
Pending& gPending = *new Pending;

// Under gPendingLock.
bool HoldPendingFound(const Key& key) {
  for (const Key& k : gPending.Holds)
    if (KeyEq(k, key)) return true;
  return false;
}

}  // namespace

namespace hra6_journal {

bool HoldPendingIs(const Key& key) {
  std::lock_guard<std::mutex> hold(gPendingLock);
  return HoldPendingFound(key);
}

void HoldPendingSet(const Key& key, bool pending) {
  std::lock_guard<std::mutex> hold(gPendingLock);
  std::vector<Key>& holds = gPending.Holds;
  for (size_t i = 0; i < holds.size(); ++i)
    if (KeyEq(holds[i], key)) {
      if (!pending) holds[i] = holds.back(), holds.pop_back();
      return;
    }
  if (pending) holds.push_back(key);
}

void KeptPendingNote(const KeptRecord& key, const KeptRecord* r, u64 device, u64 inode) {
  std::lock_guard<std::mutex> hold(gPendingLock);
  std::vector<KeptPending>& kept = gPending.Links;
  for (size_t i = 0; i < kept.size();)
    if (SameKey(kept[i].Where, key)) {
      kept[i] = kept.back();
      kept.pop_back();
    } else {
      ++i;
    }
  if (r) kept.push_back({*r, device, inode});
}

bool KeptPendingIs(const KeptRecord& r, const struct stat& st) {
  std::lock_guard<std::mutex> hold(gPendingLock);
  for (const KeptPending& p : gPending.Links)
    if (SameKey(p.Where, r) && strcmp(p.Where.Link, r.Link) == 0 && p.Where.Inode == r.Inode &&
        p.Device == (u64)st.st_dev && p.Inode == (u64)st.st_ino)
      return true;
  return false;
}

void HeldPut(const Held& h) {
  std::lock_guard<std::mutex> hold(gPendingLock);
  gPending.Commits.push_back(h);
}

bool HeldTake(const Hra6_Ku__TaKro_t* record, Held* out) {
  const u64 key = Hra6_Ku__RecordKey(record);
  std::lock_guard<std::mutex> hold(gPendingLock);
  std::vector<Held>& held = gPending.Commits;
  for (size_t i = 0; i < held.size(); ++i)
    if (held[i].Record == key) {
      *out = held[i];
      held[i] = held.back();
      held.pop_back();
      return true;
    }
  return false;
}

int HeldHandOver(Hra6_Ku__Journal* j, HandOverTake take) {
  std::lock_guard<std::mutex> hold(gPendingLock);
  for (Held& h : gPending.Commits) {
    if (!h.InPlace || h.Journal.Folder >= 0 || h.Device != j->Device || h.Inode != j->Inode) continue;
    const Key key = KeyOfJournal(*j);
    if (take(j, key, HoldPendingFound(key)) != 0) return -1;
    h.Journal = *j;
    j->Fd = j->Folder = -1;
    return 1;
  }
  return 0;
}

}  // namespace hra6_journal
