// Fixed-capacity hash maps for remapping element links while trees are
// copied. The key is its own hash; chains run through entry indices and end
// only at 0xFFFFFFFF: an all-ones value is a value like any other, never a
// hole, so a walk never stops early and a present key is never added twice.
// An entry is written only when the map was made with enough words for the
// key width, so nothing lands past the allocation.
#include <string.h>

#include "Hrx3_Gu.h"
#include "Hro0_Bri.h"
#include "Hrz5_Ki.h"
#include "Hri1_Sz.h"

namespace {

constexpr u32 kEnd = 0xFFFFFFFFu;

// Words of one entry, and where its next link sits, per key width.
template <typename K>
struct Layout;
template <>
struct Layout<u16> {
  static constexpr u32 Words = 2, Next = 1;
};
template <>
struct Layout<u32> {
  static constexpr u32 Words = 3, Next = 2;
};
template <>
struct Layout<u64> {
  static constexpr u32 Words = 6, Next = 4;
};

// Two words after the entries: one remembers that a dropped insert was
// logged, the other how many bytes were taken before the record to align it.
u32* DropFlag(const Hrx3_Gu__VxTu* m) { return m->Entries + (u64)m->Capacity * m->ValueWords; }
u32* LeadBytes(const Hrx3_Gu__VxTu* m) { return DropFlag(m) + 1; }

// Rounded to an even count, so what follows a map starts as aligned as it.
u64 MapWords(u32 capacity, u32 words, u32 buckets) {
  return ((u64)buckets + (u64)capacity * words + 8 + 2 + 1) & ~(u64)1;
}

template <typename K>
u32* Entry(const Hrx3_Gu__VxTu* m, u32 i) {
  return m->Entries + (u64)i * m->ValueWords;
}

template <typename K>
K Load(const u32* w) {
  K v;
  memcpy(&v, w, sizeof(K));
  return v;
}

// Index of the entry holding key, or kEnd. Chains only ever link to
// entries already written (indices below Count), so the walk ends.
template <typename K>
u32 Find(const Hrx3_Gu__VxTu* m, K key) {
  const u32* entries = m->Entries;
  const u32 words = m->ValueWords;
  for (u32 i = m->Buckets[(u32)key & m->Mask]; i != kEnd;) {
    const u32* e = entries + (u64)i * words;
    if (Load<K>(e) == key) return i;
    i = e[Layout<K>::Next];
  }
  return kEnd;
}

template <typename K>
u32 Push(Hrx3_Gu__VxTu* m, K key, K value) {
  if (m->Count >= m->Capacity) return 0;
  u32* e = Entry<K>(m, m->Count);
  memcpy(e, &key, sizeof(K));
  memcpy((u8*)e + sizeof(K), &value, sizeof(K));
  u32& head = m->Buckets[(u32)key & m->Mask];
  e[Layout<K>::Next] = head;
  head = m->Count++;
  return 1;
}

template <typename K>
u32 AddIfAbsent(Hrx3_Gu__VxTu* m, K key, K value) {
  if (!m || m->ValueWords < Layout<K>::Words) return 0;
  if (Find<K>(m, key) != kEnd) return 0;
  return Push<K>(m, key, value);
}

template <typename K>
u32 Put(Hrx3_Gu__VxTu* m, K key, K value) {
  if (!m || m->ValueWords < Layout<K>::Words) return 0;
  u32 i = Find<K>(m, key);
  if (i != kEnd) {
    memcpy((u8*)Entry<K>(m, i) + sizeof(K), &value, sizeof(K));
    return 1;
  }
  if (Push<K>(m, key, value)) return 1;
  u32* flag = DropFlag(m);
  if (*flag == 0) {
    *flag = 1;
    if (SyKi_l.MoDz) ORV_LOG(nullptr, 116, "Hrx3_Gu VxTu full: %u entries, insert dropped", m->Capacity);
  }
  return 0;
}

template <typename K>
K Get(const Hrx3_Gu__VxTu* m, K key) {
  if (!m || m->ValueWords < Layout<K>::Words) return (K)~(K)0;
  u32 i = Find<K>(m, key);
  return i == kEnd ? (K)~(K)0 : Load<K>((const u32*)((const u8*)Entry<K>(m, i) + sizeof(K)));
}

}  // namespace

ORV_API Hrx3_Gu__VxTu* Hrx3_Gu__VxTu__Ya(HriKx_v* owner, u32 capacity, u32 entry_words) {
  if (entry_words < 2) return nullptr;
  u32 buckets = 1u << Zz1_LOG2__GuVxTu__BrzKwe_wu(capacity, 4);
  u64 words = MapWords(capacity, entry_words, buckets);
  // The thinking space hands out bytes back to back, so whatever was taken
  // before can leave its next byte anywhere; the record holds pointers and
  // starts on the next multiple of 8. The bytes skipped are taken with the
  // map and given back with it.
  u64 lead = 0;
  if (owner && owner->ThinkingSpace) lead = (u64)(-(uintptr_t)(owner->ThinkingSpace + owner->ThinkingUsed) & 7);
  u8* block = (u8*)Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(owner, lead + words * 4);
  if (!block) return nullptr;
  lead = (u64)(-(uintptr_t)block & 7);  // a heap block is aligned already
  u32* w = (u32*)(block + lead);
  Hrx3_Gu__VxTu* m = (Hrx3_Gu__VxTu*)w;
  m->Capacity = capacity;
  m->Count = 0;
  m->Mask = buckets - 1;
  m->ValueWords = entry_words;
  m->Buckets = w + 8;
  m->Entries = w + 8 + buckets;
  memset(m->Buckets, 0xFF, (u64)buckets * 4);
  memset(m->Entries, 0xFF, (u64)capacity * entry_words * 4);
  *DropFlag(m) = 0;
  *LeadBytes(m) = (u32)lead;
  return m;
}

ORV_API void Hrx3_Gu__VxTu__Yi(HriKx_v* owner, Hrx3_Gu__VxTu* map) {
  if (!map) return;
  const u32 lead = *LeadBytes(map);
  Hri1_Sz__JzKo_v__WzSx_Chi(owner, (u8*)map - lead, lead + MapWords(map->Capacity, map->ValueWords, map->Mask + 1) * 4);
}

ORV_API u32 Hrx3_Gu__VxTu__Cha_Frz2__Dy_y(void*, Hrx3_Gu__VxTu* map, u16 key, u16 value) {
  return AddIfAbsent<u16>(map, key, value);
}
ORV_API u32 Hrx3_Gu__VxTu__Cha_Frz4__Dy_y(void*, Hrx3_Gu__VxTu* map, u32 key, u32 value) {
  return AddIfAbsent<u32>(map, key, value);
}
ORV_API u32 Hrx3_Gu__VxTu__Cha_Frz8__Dy_y(void*, Hrx3_Gu__VxTu* map, u64 key, u64 value) {
  return AddIfAbsent<u64>(map, key, value);
}
ORV_API u32 Hrx3_Gu__VxTu__Cha_Frz2__Du(void*, Hrx3_Gu__VxTu* map, u16 key, u16 value) {
  return Put<u16>(map, key, value);
}
ORV_API u32 Hrx3_Gu__VxTu__Cha_Frz4__Du(void*, Hrx3_Gu__VxTu* map, u32 key, u32 value) {
  return Put<u32>(map, key, value);
}
ORV_API u32 Hrx3_Gu__VxTu__Cha_Frz8__Du(void*, Hrx3_Gu__VxTu* map, u64 key, u64 value) {
  return Put<u64>(map, key, value);
}
ORV_API u16 Hrx3_Gu__VxTu__Fy_Frz2_su(void*, const Hrx3_Gu__VxTu* map, u16 key) { return Get<u16>(map, key); }
ORV_API u32 Hrx3_Gu__VxTu__Fy_Frz4_wu(void*, const Hrx3_Gu__VxTu* map, u32 key) { return Get<u32>(map, key); }
ORV_API u64 Hrx3_Gu__VxTu__Fy_Frz8_du(void*, const Hrx3_Gu__VxTu* map, u64 key) { return Get<u64>(map, key); }
