// The word-class term processors: each walks one record's elements, splits
// each element's text into words and hands the meaningful ones to the word
// network. Records are found by bounded lookups only: an absent record or
// element is logged and the processor returns.
#include <string.h>

#include "Hre6_Ni.h"
#include "Hre7_Me.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"

namespace {

constexpr u32 kAssetCode = 305;
constexpr u32 kErrorCode = 311;
constexpr u32 kWordText = 128;   // the word list: up to 127 bytes
constexpr u32 kFullText = 2048;  // the full text: up to 2,047 bytes
constexpr Hre7_Me__TextView kView = Hre7_Me__View(0x1000FF001ull);
constexpr const char* kSeparators = " ,\r\n\t|.?!";
// Bits 5 to 10: flags of 0x0020 or 0x0400 pass the test, 0x0800 alone does not.
constexpr u32 kTextFields = 0x07E0;  // field-class bits of the type flags' u16 at byte 145
constexpr u32 kDescriptorType = 331;  // value descriptors

// An inclusive range of full ids, package bits included; a single id has First equal to Last.
struct Skip {
  u32 First, Last;
};
// Collections whose items say nothing about words: the study store's
// preference and later boxes, 19-26, the study store's boxes 15-17, the
// "Common English" text boxes and 8.
constexpr Skip kSkipped[] = {{0xC0008D, 0xC000B9}, {19, 26}, {0xC0000F, 0xC00011},
                             {0xC00008, 0xC00008}, {0x1C00008, 0x1C00008}, {8, 8}};

// An id holds its package above bit 21 and its index in the low 22 bits: 0xC0000F is package 3,
// index 15, while a small id such as 19 lies in package 0.
u32 Package(u32 id) { return id >> 22; }
u32 Index(u32 id) { return id & 0x3FFFFF; }

void Absent(HriKx_v* ctx, const char* what, u32 id, u32 element) {
  ORV_LOG(ctx, kErrorCode, "BryFy_Kro: %s x%X element %u absent", what, id, element);
}

// out must have room for kWordText bytes. It is emptied first, so it is a valid string even if the
// decoder writes nothing.
void Name(HriKx_v* ctx, const JxKo__Ti_t* record, char* out) {
  out[0] = 0;
  Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kView, out, kWordText, record->NameRef);
}

// The decoder state starts fresh on each call, so nothing carries over from one reference to the
// next.
void TextForm(HriKx_v* ctx, const ToVy& reference, char* out, u32 room) {
  out[0] = 0;
  Hre7_Me__DecoderState state{};
  Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(ctx, &kView, out, room, &reference, &state);
}

// Splits text (changed in place) and hands on up to c meaningful words.
void Words(HriKx_v* ctx, char* text, const char* tag, u32 id, u32 element, u32 c, const ToVy& reference) {
  // k counts only the words handed on, so empty pieces and rejected words do not use up c. With c
  // = 2, "the cat, 5 no" drops "the", hands on "cat", skips the empty piece between the comma and
  // the space, hands on "5" and stops before "no".
  u32 k = 0;
  char* rest = text;
  for (char* word; k < c && (word = strsep(&rest, kSeparators));) {
    if (!word[0] || !Va__Tra_yk(word)) continue;
    ORV_LOG(ctx, kAssetCode, "__%s#%d__[%s]  Tx%X_Ti%d", tag, (int)k, word, id, (int)element);
    // word points into a caller's stack buffer, and reference may be a temporary: a service that
    // keeps either past this call needs its own copy.
    Hre6_Ni__Service_l.WordAdd(ctx, word, &reference);
    k++;
  }
}

// The words of a text reference (an operation's description, a descriptor).
void TextWords(HriKx_v* ctx, u64 text_ref, const char* tag, u32 id, u32 element, u32 c, const ToVy& reference) {
  char words[kWordText] = "";
  Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kView, words, sizeof words, text_ref);
  Words(ctx, words, tag, id, element, c, reference);
}

const JyKo__Ti_t* TypeRecord(u32 type) { return (const JyKo__Ti_t*)Hrx2_Tz__JxKz_p(Package(type), 7, Index(type)); }

}  // namespace

void Hre6_Ni__VaPyHe_JxNo__FuCha(HriKx_v* ctx, u64, u64, u32 collection, u32 c) {
  for (const Skip& s : kSkipped)
    if (collection >= s.First && collection <= s.Last) return;
  const JxKo__Ti_t* record = Hrx2_Tz__Jx_p(Package(collection), Index(collection));
  if (!record) return Absent(ctx, "collection", collection, 0);
  const JyKo__Ti_t* type = TypeRecord(record->ItemType);
  // Stays 0 when the type record is absent, so such a collection is left without a log line, just
  // like one whose type has no text fields.
  u16 flags = 0;
  // Byte 145 is an odd offset, so the u16 is copied out rather than read through a misaligned
  // pointer.
  if (type) memcpy(&flags, (const u8*)type + 145, sizeof flags);
  if (!(flags & kTextFields)) return;
  char name[kWordText];
  Name(ctx, record, name);
  ORV_LOG(ctx, kAssetCode, "- BryFy_Kro[JxKo]: %s", name);
  for (u32 i = 0; i < record->JxKz_KuTi.Fo; i++) {
    const ToVy item = {i, collection, {record->ItemType, 7}};
    char words[kWordText], full[kFullText];
    // The item is decoded twice: the short form is what gets split into words, the full one is
    // only logged. Log before calling Words, which cuts the short form up in place.
    TextForm(ctx, item, words, sizeof words);
    TextForm(ctx, item, full, sizeof full);
    ORV_LOG(ctx, kAssetCode, "JxTi__Ti%d:%s = [%s] %s", (int)i, name, words, full);
    Words(ctx, words, "JxTi", collection, i, c, item);
  }
}

void Hre6_Ni__VaPyHe_JiNo__FuCha(HriKx_v* ctx, u64, u64, u32 ability, u32 c) {
  // Abilities are records of kind 3, read here through the collection layout for their name and
  // their operation list.
  const JxKo__Ti_t* record = (const JxKo__Ti_t*)Hrx2_Tz__JxKz_p(Package(ability), 3, Index(ability));
  if (!record) return Absent(ctx, "ability", ability, 0);
  char name[kWordText];
  Name(ctx, record, name);
  ORV_LOG(ctx, kAssetCode, "- BryFy_Kro[Ji]: %s", name);
  const u32 count = record->JxWy_KuTi.Fo;  // byte 120 of the record
  for (u32 i = 0; i < count; i++) {
    const u8* operation = (const u8*)Hrx2_Tz__KuTi_Ti_p(&record->JxWy_KuTi, i);
    // A missing operation ends the whole walk, not just this step; words of the earlier operations
    // have already been handed on.
    if (!operation) return Absent(ctx, "ability", ability, i);
    u64 description;
    memcpy(&description, operation + 56, sizeof description);
    TextWords(ctx, description, "JiTi", ability, i, c, ToVy{i, ability, {0, 9}});
  }
}

void Hre6_Ni__VaPyHe_JyNo__FuCha(HriKx_v* ctx, u64, u64, u32 type, u32 c) {
  const JyKo__Ti_t* record = TypeRecord(type);
  if (!record) return Absent(ctx, "type", type, 0);
  char name[kWordText];
  Name(ctx, (const JxKo__Ti_t*)record, name);
  // The group reference packs two numbers: 0x1200000003 means collection 18, group 3.
  const u32 group_collection = (u32)(record->Groups[0] >> 32), group = (u32)record->Groups[0];
  ORV_LOG(ctx, kAssetCode, "+ BryFy_Kro[Jy] x%X '%s' @ %d/%d", type, name, (int)group_collection, (int)group);
  const JxKo__Ti_t* fields = Hrx2_Tz__Jx_p(Package(group_collection), Index(group_collection));
  // A missing collection and a missing group both end as a null g, so one test covers them, and
  // fields is known to be non-null in the loop below.
  const JxRe__Ti_t* g = fields ? (const JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&fields->JxRe_KuTi, group) : nullptr;
  if (!g) return Absent(ctx, "field group of type", type, group);
  ORV_LOG(ctx, kAssetCode, "- BryFy_Kro[Jy] x%X '%s' JyNo__Fo_%d", type, name, (int)g->ItemCount);
  for (u32 i = 0; i < g->ItemCount; i++) {
    // The group's items are a run in the collection's item list: FirstItem 40 with ItemCount 3
    // reads items 40, 41 and 42. The log lines give i, the place within the group, while the
    // reference handed on carries the item number.
    const u8* descriptor = (const u8*)Hrx2_Tz__KuTi_Ti_p(&fields->JxKz_KuTi, g->FirstItem + i);
    if (!descriptor) return Absent(ctx, "type", type, i);
    u64 text;
    // The descriptor's first eight bytes are its text reference.
    memcpy(&text, descriptor, sizeof text);
    TextWords(ctx, text, "JyNy", type, i, c, ToVy{g->FirstItem + i, group_collection, {kDescriptorType, 7}});
  }
}

void Hre6_Ni__VaPyHe__JyVi__FuCha(HriKx_v* ctx, u64, u64, u32 collection, u32 super_group, u32 c) {
  const JxKo__Ti_t* record = Hrx2_Tz__Jx_p(Package(collection), Index(collection));
  const JxWy__Ti_t* s = record ? (const JxWy__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&record->JxWy_KuTi, super_group) : nullptr;
  if (!s) return Absent(ctx, "super-group of collection", collection, super_group);
  char name[kWordText];
  Name(ctx, record, name);
  ORV_LOG(ctx, kAssetCode, "- BryFy_Kro[Vi]: %s", name);
  char words[kWordText];
  const ToVy self = {super_group, collection, {JXWY_TYPE, 5}};
  TextForm(ctx, self, words, sizeof words);
  Words(ctx, words, "ViBz", collection, super_group, c, self);
  // Starts at 1, so the super-group's first group is passed over: FirstGroup 10 with GroupCount 4
  // visits groups 11, 12 and 13, and a count of 1 visits none.
  for (u32 k = 1; k < s->GroupCount; k++) {
    const JxRe__Ti_t* g = (const JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&record->JxRe_KuTi, s->FirstGroup + k);
    if (!g) return Absent(ctx, "group of collection", collection, s->FirstGroup + k);
    // An empty group has no first item of its own to take words from.
    if (g->ItemCount == 0) continue;
    const ToVy item = {g->FirstItem, collection, {record->ItemType, 7}};
    // Only the group's first item gives words. The buffer was cut up by the previous Words call
    // and is filled anew here.
    TextForm(ctx, item, words, sizeof words);
    Words(ctx, words, "ViTi", collection, g->FirstItem, c, item);
  }
}

// Looks the collection up and decodes its name, but hands no words on. The three processors below
// forward to it, so a change here changes them too.
void Hre6_Ni__VaPyHe_JaNo__FuCha(HriKx_v* ctx, u64, u64, u32 collection) {
  const JxKo__Ti_t* record = Hrx2_Tz__Jx_p(Package(collection), Index(collection));
  if (!record) return Absent(ctx, "collection", collection, 0);
  char name[kWordText];
  Name(ctx, record, name);
}

void Hre6_Ni__VaPyHe_JeNo__FuCha(HriKx_v* ctx, u64 a, u64 b, u32 collection) {
  Hre6_Ni__VaPyHe_JaNo__FuCha(ctx, a, b, collection);
}

void Hre6_Ni__VaPyHe_JoNo__FuCha(HriKx_v* ctx, u64 a, u64 b, u32 collection) {
  Hre6_Ni__VaPyHe_JaNo__FuCha(ctx, a, b, collection);
}

void Hre6_Ni__VaPyHe_JuNo__FuCha(HriKx_v* ctx, u64 a, u64 b, u32 collection) {
  Hre6_Ni__VaPyHe_JaNo__FuCha(ctx, a, b, collection);
}
