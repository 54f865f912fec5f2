// Text values: compact texts kept as the groups of a text collection (items
// of one byte), named by a u64 text reference {group index low, collection
// identifier high}.
#pragma once

#include "Hre7_Me.h"
#include "RecordStore.h"

// The reference every text that could not be made is replaced with: group 2
// of collection 8 of package 0, the empty language text.
constexpr u64 DRUVY_FALLBACK = 0x800000002ull;
// A reference whose collection half is 0 reads group 0 of this collection
// for bytes (and converts to "").
constexpr u32 DRUVY_LANGUAGE_COLLECTION = 8;
constexpr u32 DRUVY_ITEM_TYPE = 11;
constexpr u32 DRUVY_NONE = 0xFFFFFFFF;
// Longest text a group can describe: its length and room are kept to 16 bits.
constexpr u32 DRUVY_MAX_BYTES = 0xFFFF;
// Encoding bound of interning and of the text-collection creator.
constexpr u32 DRUVY_INTERN_BYTES = 2049;

constexpr u32 DruVy_Group(u64 reference) { return (u32)reference; }
constexpr u32 DruVy_Collection(u64 reference) { return (u32)(reference >> 32); }
constexpr u64 DruVy_Make(u32 collection, u32 group) { return (u64)collection << 32 | group; }

// ---- Lookups ----------------------------------------------------------------
// The first byte of a text, or null for a missing group, an empty text, a
// group whose first word holds a fill pattern (logged once, code 72) or a
// group that reaches outside its item block (logged). Length and room are
// written when asked (0 for a missing group).
ORV_API u8* KriChe__Hrx1_To__DruVy_p(HriKx_v* ctx, u64 reference, u32* length, u32* room);
// The text decoded to UTF-8 under the collection's shared gate (B.3): length
// + 1, or 0 with "" written for no collection word, a failed open or an
// empty text.
ORV_API u32 Hre7_Me__Utf8_ChyDruVy__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 size,
                                          u64 reference);
ORV_API u32 Hre7_Me__Utf8_ChyDruVy__NuKo__Fo_wu(HriKx_v* ctx, const Hre7_Me__TextView* view, char* out, u32 size,
                                                u64 reference, Hre7_Me__DecoderState* state);

// ---- Writers (collection held exclusively in C.3; a failed open does nothing)
// None writes past the text's room.
ORV_API void Hrx2_Tz__DruVy__ChyStz(HriKx_v* ctx, u32 collection, u32 group);
// Stores min(room, length) bytes, the last of them 0xFF; answers that count.
ORV_API u32 Hrx2_Tz__DruVy__Chy_SkzDru__Fo_wu(HriKx_v* ctx, u32 collection, u32 group, const SkzDru_t* bytes,
                                              u32 length);
ORV_API void Hrx2_Tz__DruVy__Chy_utf8(HriKx_v* ctx, u32 collection, u32 group, const char* text,
                                      const Hre7_Me__TextView* view);
ORV_API void Hrx2_Tz__DruVy__Zo_utf8(HriKx_v* ctx, u32 collection, u32 group, const char* text,
                                     const Hre7_Me__TextView* view);

// ---- Matching and creation ------------------------------------------------------
// The last group whose bytes equal the given ones, or DRUVY_NONE.
ORV_API u32 Hrx2_Tz__DruKz__Matches__Dru__wJxRe(HriKx_v* ctx, u32 collection, const SkzDru_t* bytes, u32 length);
// Creators: the caller puts the collection into the reference's high half;
// the new group's index goes into its low half. Any failure replaces the
// whole reference with DRUVY_FALLBACK. They answer 0, or the failing result
// (25 when the collection cannot be opened, else the append's).
ORV_API u32 Hrx2_Tz__DruVy__Cha__TiHo(HriKx_v* ctx, u64* reference, u32 room);
ORV_API u32 Hrx2_Tz__DruVy__Cha__TiHo_512(HriKx_v* ctx, u64* reference);
ORV_API u32 Hrx2_Tz__DruVy__Cha__SkzDru(HriKx_v* ctx, u64* reference, const SkzDru_t* bytes, u32 length, u32 room);
// A text of exactly its encoded length (limit + 1 bytes at most, up to 65,535).
ORV_API u32 Hrx2_Tz__DruVy__Cha__DyCho_Utf8(HriKx_v* ctx, u64* reference, const char* text, u32 limit);
// A text with the given room, its encoding cut to that room.
ORV_API u32 Hrx2_Tz__DruVy__Cha__BraHiSpo_Utf8(HriKx_v* ctx, u64* reference, const char* text, u32 room);
// Interning: an equal text of the collection is reused, else a new one made.
// Answers the group index (the reference's low half afterwards).
ORV_API u32 Hrx2_Tz__DruVy__Cha__NxDy_Utf8(HriKx_v* ctx, u64* reference, const char* text, u32 limit);
ORV_API u32 Hrx2_Tz__DruVy__Cha__NxDy_Utf8_128(HriKx_v* ctx, u64* reference, const char* text);
ORV_API u32 Hrx2_Tz__DruVy__Cha__NxDy_Utf8_2048(HriKx_v* ctx, u64* reference, const char* text);
// A new text collection of the current package holding the texts interned:
// its identifier, or 0.
ORV_API u32 KriChe__Hrx2_Tz__DruVy__Chz__Cho_Utf8_Jx(HriKx_v* ctx, const char* short_name, const char* title,
                                                     const char* description, u32 super_room, u32 count,
                                                     const char* const* texts);

// ---- Bulk loading through the operations -------------------------------------------
// Appends one named record per row (a pointer to its UTF-8 name, then the
// record's bytes from byte 8) to the target collection through the collection
// operations (cursor (2,3), add (2,21)), first a group when the items are
// grouped, interning each name into the text collection; the item's first
// u64 becomes its name's text reference. The cursor operation must leave a
// collection cursor (type 543) on top; anything else sets status 28 and runs
// the error operation. The loader works in a topic of its own and closes it
// on every path; it stops at the first add that fails.
ORV_API void Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz(HriKx_v* ctx, u32 text_collection, u32 target, u32 item_type,
                                                   const void* rows, u32 stride, u32 item_size, u32 count);
ORV_API void Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Two(HriKx_v* ctx, u32 text_collection, u32 target,
                                                       u32 item_type, const void* rows, u32 stride, u32 item_size);
ORV_API void Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Rows196(HriKx_v* ctx, u32 text_collection, u32 target,
                                                           u32 item_type, const void* rows, u32 count);
ORV_API void Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Sized(HriKx_v* ctx, u32 text_collection, u32 target,
                                                         u32 item_type, const void* rows, u32 item_size, u32 count);
