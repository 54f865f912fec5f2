// The checks an open runs over a store file before anything of it is used:
// descriptors, where their bytes lie, their CRC, and the indices inside list,
// tree, group and super-group blocks. Store files are outside input.
#pragma once

#include <memory>
#include <new>

#include "RecordStore.h"

// The bytes of the block being checked: grown only and never zero-filled
// (the read writes every byte before the checks look at it), so an open of a
// large store does not clear megabytes it is about to overwrite.
// Null when memory is short for them.
struct Hrx2_Tz__CheckBytes {
  std::unique_ptr<u8[]> Data;
  u64 Room = 0;
  u8* Take(u64 n) {
    if (n > Room) {
      Data.reset(new (std::nothrow) u8[n]);
      Room = Data ? n : 0;
    }
    return Data.get();
  }
  u8* data() const { return Data.get(); }
};

struct Hrx2_Tz__StoreCheck {
  HriKx_v* Ctx;
  u8* Main;            // the storage handles
  u8* Companion;       // null when the companion is not read
  u64 MainSize;
  u64 CompanionSize;
  Hrx2_Tz__CheckBytes Bytes;  // the block being checked
  const char* Rule;       // what failed
  // Set when a block of the companion failed (Companion is then null): the
  // companion is given up, the package is not.
  const char* CompanionRule;
  // The stamp every made descriptor of the package carries (package bits |
  // version). A descriptor of another package or version would end every
  // later walk over the package early, and a save with it.
  u32 Stamp;
  // A check that failed for the system, not the bytes: no damage, and the
  // companion is not given up for it. Error is the errno of a read the
  // kernel refused (in the file of handle Unread), Short a shortage of
  // memory for the bytes.
  i32 Error;
  u8* Unread;
  bool Short;
};

// Every rule that needs no bytes. kind is the block's element kind (lane x 4
// + sub-block 1-3); record the frame holding the descriptor (for a block whose
// elements head runs of the next sub-block: groups against items, super-groups
// against groups, scenes against things), or null.
bool Hrx2_Tz__StoreCheck_Descriptor(Hrx2_Tz__StoreCheck* c, const KuTi* d);
// The descriptor, then its stored bytes: the CRC, and the indices inside them.
// Stored bytes of the companion that fail give the companion up (see
// CompanionRule) and pass; a read the system refused, or no memory for the
// bytes, fails the check with Error or Short, whichever file it was.
bool Hrx2_Tz__StoreCheck_Block(Hrx2_Tz__StoreCheck* c, const KuTi* d, u32 kind, const u8* record);
// Zeroes what only means something in this process: the gate of a record and
// the pointers of its three descriptors.
void Hrx2_Tz__StoreCheck_ClearFrame(u8* record);
