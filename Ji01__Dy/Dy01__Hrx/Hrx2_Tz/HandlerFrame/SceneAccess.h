// The scene record as the scene, camera and timeline handlers reach it: the
// situation's scene reference, the record held exclusively in gate slot 11,
// its header and its bodies. Stored rows keep the block's alignment, not the
// matrix's, so bodies and headers are copied out, changed and copied back.
#pragma once

#include <string.h>

#include "HandlerFrame.h"
#include "Hro2_Wy.h"

namespace jiwx_scene {

constexpr u32 kLane = 5;                      // space-time records
constexpr u32 kHeaderKind = 21, kBodyKind = 22;
constexpr u32 kHeaderBlock = 1, kBodyBlock = 2;
constexpr u32 kGate = YXTO_C3;                // exclusive writes
constexpr u32 kReadGate = YXTO_D3;            // shared reads

struct Scene {
  JxKo__Ti_t* Record = nullptr;  // held while non-null
  u8* Header = nullptr;          // the stored header row, null when missing
  u32 Id = 0;
  u32 Gate = kGate;
  u32 Exclusive = 1;
};

// The brain's work situation, marked used; null when the mind names none.
Hri1_Sz__WzSx_t* Situation(HriKx_v* ctx);
// Steps 1-3 of every scene handler: SceneRef := {0, current scene}, the record
// opened exclusively (slot 11, missing blocks loaded), its header fetched.
// False when the record cannot be opened: nothing is held then.
bool Enter(HriKx_v* ctx, Scene* s);
// Any scene record by id, in gate slot `gate`; the header is not fetched.
bool Open(HriKx_v* ctx, Scene* s, u32 id, u32 gate, u32 exclusive);
void Close(HriKx_v* ctx, Scene* s);
// The stored body row a reference {u32 index, u32 collection} names in the
// held record, or null: another record's body, a row too short for a body,
// or an index past the block (the fetch then sets status 24).
u8* Body(HriKx_v* ctx, const Scene& s, u64 reference, u32 touch);
// The body after `row` in the scene's thing list: 0xFFFF past the end or when
// the block keeps no list links.
u32 NextBody(const Scene& s, const u8* row);

inline Hro2_Wy__MovingBody Load(const u8* row) {
  Hro2_Wy__MovingBody b;
  memcpy(&b, row, sizeof b);
  return b;
}
inline void Store(u8* row, const Hro2_Wy__MovingBody& b) { memcpy(row, &b, sizeof b); }
// A motion-flag setter on a stored body: the setters touch only the flag
// word, so only that word is copied out and back.
inline void SetFlags(u8* row, void (*set)(Hro2_Wy__MovingBody*)) {
  Hro2_Wy__MovingBody b;
  memcpy(&b.Flags, row + offsetof(Hro2_Wy__MovingBody, Flags), sizeof b.Flags);
  set(&b);
  memcpy(row + offsetof(Hro2_Wy__MovingBody, Flags), &b.Flags, sizeof b.Flags);
}
inline Hro2_Wy__SceneHeader LoadHeader(const u8* row) {
  Hro2_Wy__SceneHeader h;
  memcpy(&h, row, sizeof h);
  return h;
}
inline void StoreHeader(u8* row, const Hro2_Wy__SceneHeader& h) { memcpy(row, &h, sizeof h); }

inline Hro1_Zz__Vec3 Row(const Hro1_Zz__Matrix4& m, u32 i) { return {m.m[i][0], m.m[i][1], m.m[i][2]}; }
inline u64 Ref(u32 collection, u32 index) { return (u64)collection << 32 | index; }
inline u32 RefIndex(u64 r) { return (u32)r; }
inline u32 RefCollection(u64 r) { return (u32)(r >> 32); }

}  // namespace jiwx_scene
