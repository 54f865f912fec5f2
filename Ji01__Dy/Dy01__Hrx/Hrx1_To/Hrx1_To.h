// Hrx1_To: value descriptors (what a typed field is and where it lies) and the
// numeric conversion between stored members and f32/f64/i32/u32 values.
#pragma once

#include "Orvanta.h"
#include "Hro1_Zz.h"
#include "RecordStore.h"

// ---------------------------------------------------------------------------
// A value descriptor: one field of a type, an item of the type's field group.
// The offsets are those of the stored bytes (saved with its collection).
struct JyNo__Ti_t {
  u8 Head[8];        // set by the collection
  u32 JyNy_wJy;      // member type id: a type record, or a small built-in number (1, 13)
  u32 Offset;        // byte offset of the member in its record
  u32 Bits;          // class, width, mode, ... (JYNO_* below)
  u32 Reserved20;
  f32 Default;
  u8 Reserved28[4];  // second preset
  u32 UnitCode;      // byte 32: the unit a number is shown in (typed value text)
  u32 UnitFlag;      // byte 36: non-zero when the unit applies
  u8 Reserved40[12];
  u32 Watcher;       // notified after a write
  u64 Link1;         // u32 identifier | 0x1B << 32, 0 = none
  u64 Link2;         // u32 identifier | 0xF1 << 32, 0 = none
  union {            // byte 72
    f32 Min;         // numeric
    u32 Word72;      // reference: 0xFFFFFFFF or a text collection
    struct {
      u8 Shift;      // enumeration bit field
      u8 Mask;
      u16 Word74;
    } Field;
  };
  union {            // byte 76
    f32 Max;         // numeric
    u32 Word76;      // enumeration value
    struct {
      u16 Word76Low;
      u8 Companion;  // split reference: field index of the member holding the high word
      u8 Byte79;
    } Split;
  };
};
static_assert(sizeof(JyNo__Ti_t) == 80);
static_assert(offsetof(JyNo__Ti_t, JyNy_wJy) == 8);
static_assert(offsetof(JyNo__Ti_t, Offset) == 12);
static_assert(offsetof(JyNo__Ti_t, Bits) == 16);
static_assert(offsetof(JyNo__Ti_t, Default) == 24);
static_assert(offsetof(JyNo__Ti_t, UnitCode) == 32);
static_assert(offsetof(JyNo__Ti_t, UnitFlag) == 36);
static_assert(offsetof(JyNo__Ti_t, Watcher) == 52);
static_assert(offsetof(JyNo__Ti_t, Link1) == 56);
static_assert(offsetof(JyNo__Ti_t, Link2) == 64);
static_assert(offsetof(JyNo__Ti_t, Min) == 72);
static_assert(offsetof(JyNo__Ti_t, Field.Mask) == 73);
static_assert(offsetof(JyNo__Ti_t, Field.Word74) == 74);
static_assert(offsetof(JyNo__Ti_t, Max) == 76);
static_assert(offsetof(JyNo__Ti_t, Split.Companion) == 78);

// ---------------------------------------------------------------------------
// A type record: lane 7, kind 28, its identifier is the type id. In place of
// sub-blocks it holds group references (element references: group index low,
// collection identifier high); the first names its field group, whose item n
// is the descriptor of member n (n = 1 to count - 1).
struct JyKo__Ti_t {
  YxToGate Gate;
  u64 NameRef;          // text reference; a zero collection half (byte 12) = never named
  u8 Reserved16[48];
  u64 Word64;
  u8 Reserved72[32];
  Hrx0_Ta__ElementRef Groups[4];  // 104: fields, 112, 120 (elements of kinds 29-31), 128: not resolved
  u8 Reserved136[4];
  u32 Size;             // bytes of one value of the type
  u32 Flags;            // bits 0-1 depth, bit 6 inline, bits 7-12 alignment
  u32 DefaultMember;    // bits 13-30: the member path shown for the whole value
  u8 Reserved152[56];
};
static_assert(sizeof(JyKo__Ti_t) == 208);
static_assert(offsetof(JyKo__Ti_t, NameRef) == 8);
static_assert(offsetof(JyKo__Ti_t, Word64) == 64);
static_assert(offsetof(JyKo__Ti_t, Groups) == 104);
static_assert(offsetof(JyKo__Ti_t, Size) == 140);
static_assert(offsetof(JyKo__Ti_t, Flags) == 144);
static_assert(offsetof(JyKo__Ti_t, DefaultMember) == 148);

// Descriptor bits.
constexpr u32 JYNO_CLASS_MASK = 3;         // bits 0-1
constexpr u32 JYNO_STRUCTURED = 0, JYNO_NUMERIC = 1, JYNO_REFERENCE = 2, JYNO_ENUMERATION = 3;
constexpr u32 JYNO_FLAG = 1u << 2;         // numeric: normalised; enumeration: bit field; reference: split
constexpr u32 JYNO_KEPT = 1u << 6;         // kept by every builder

constexpr u32 JyNo__Class(u32 bits) { return bits & 3u; }
constexpr u32 JyNo__Width(u32 bits) { return (bits >> 3) & 7u; }             // the member is 2^w bits
constexpr u32 JyNo__Components(u32 bits) { return ((bits >> 7) & 3u) + 1; }  // numeric: 1 to 4
constexpr u32 JyNo__Mode(u32 bits) { return (bits >> 9) & 3u; }              // 0 unsigned, 1 signed, 2 float, 3 none
constexpr u32 JyNo__SubType(u32 bits) { return (bits >> 11) & 15u; }
constexpr u32 JyNo__Category(u32 bits) { return (bits >> 15) & 15u; }
constexpr u32 JyNo__EnumByte(u32 bits) { return (bits >> 8) & 0xFFu; }
constexpr u32 JyNo__RefKind(u32 bits) { return (bits >> 8) & 0x1Fu; }
constexpr u32 JyNo__RefCount(u32 bits) { return bits >> 16; }

// Natural range of a numeric member of the given mode and width class.
struct JyNo__Range {
  f32 Min, Max;
};
ORV_API JyNo__Range JyNo__HuHi__Gz(u32 mode, u32 width);
// Category of a float member of the given width class (15 outside 3-7).
ORV_API u32 JyNo__Kra_Hre__Gz(u32 width);

// ---------------------------------------------------------------------------
// Builders: no context. Each writes the member type id, the bits (keeping bit
// 6 and every bit above those it sets), the range or value words and the links.
ORV_API void JyNo__TraVx__ChyTy(JyNo__Ti_t* d, u32 normalised, u32 sub_type, u32 mode, u32 width, u32 components,
                                f32 min, f32 max, u32 type_id, u32 link1, u32 link2);
ORV_API void JyNo__ChyTra__Vx_ChoFo(JyNo__Ti_t* d, u32 width, u32 components, u32 type_id, u32 link1, u32 link2);
ORV_API void JyNo__ChyTra__Vx_ChoKz(JyNo__Ti_t* d, u32 width, u32 components, u32 type_id, u32 link1, u32 link2);
ORV_API void JyNo__ChyTra__Vx_ChoKra(JyNo__Ti_t* d, u32 width, u32 components, u32 type_id, u32 link1, u32 link2);
ORV_API void JyNo__ChyTra__Vx_ZiTu(JyNo__Ti_t* d, u32 width, u32 components, u32 type_id, u32 link1, u32 link2);
ORV_API void JyNo__ChyTra__Vx_VxDru(JyNo__Ti_t* d, u32 width, u32 components, u32 type_id, u32 link1, u32 link2);
ORV_API void JyNo__ChyTra__Vx_VoFo(JyNo__Ti_t* d, u32 width, u32 components, u32 type_id, u32 link1, u32 link2);
ORV_API void JyNo__ChyTra__Vx_GyZi(JyNo__Ti_t* d, u32 width, u32 components, u32 type_id, u32 link1, u32 link2,
                                   f32 min, f32 max);
ORV_API void JyNo__ChyTra__Vx_VoKra(JyNo__Ti_t* d, u32 width, u32 components, u32 type_id, u32 link1, u32 link2);
ORV_API void JyNo__ChyTra__Vx_RzKz(JyNo__Ti_t* d, u32 width, u32 components, u32 type_id, u32 link1, u32 link2);
ORV_API void JyNo__ChyTra__Vx_RzKra(JyNo__Ti_t* d, u32 width, u32 components, u32 type_id, u32 link1, u32 link2);
ORV_API void JyNo__ChyTra__Vx_VeRzKz(JyNo__Ti_t* d, u32 width, u32 components, u32 type_id, u32 link1, u32 link2);
ORV_API void JyNo__ChyTra__Vx_VeRzKra(JyNo__Ti_t* d, u32 width, u32 components, u32 type_id, u32 link1, u32 link2);
ORV_API void JyNo__ChyTra__Vx_VeVeRzKra(JyNo__Ti_t* d, u32 width, u32 components, u32 type_id, u32 link1, u32 link2);
ORV_API void JyNo__ChyTra__ViGro(JyNo__Ti_t* d, u32 type_id, u32 width, u32 bit_field, u8 value);
ORV_API void JyNo__ChyTra__ViSpo(JyNo__Ti_t* d, u32 value, u32 width);
ORV_API void JyNo__ChyTra__ViKro__Tx(JyNo__Ti_t* d, u32 type_id, u8 value, u32 value2);
ORV_API void JyNo__ChyTra__ViKro__Ti(JyNo__Ti_t* d, u32 type_id, u32 width, u8 value, u32 value2);
ORV_API void JyNo__ChyTra__Va_De(JyNo__Ti_t* d, u32 width, u32 flag, u32 ref_kind, u32 type_id);
ORV_API void JyNo__ChyTra__Va_Bra(JyNo__Ti_t* d, u32 width, u32 flag, u32 ref_kind, u32 count, u32 type_id);
ORV_API void JyNo__ChyTra__Va_VaTi(JyNo__Ti_t* d, u32 ref_kind, u32 type_id);
ORV_API void JyNo__ChyTra__Va_DruVy(JyNo__Ti_t* d, u32 text_collection);
ORV_API void JyNo__ChyTra__Va_wTi(JyNo__Ti_t* d, u32 ref_kind, u32 type_id);
ORV_API void JyNo__ChyTra__Va_ToDruGru(JyNo__Ti_t* d);
ORV_API void JyNo__TraVx__ChyHre(JyNo__Ti_t* d, u32 category);
ORV_API void JyNo__TraVx__ChyHuHi(JyNo__Ti_t* d, f32 min, f32 max);

// ---------------------------------------------------------------------------
// Typed fetches: each builds the reference {index, id, type, kind} of its
// fixed kind and resolves it as the resolver does (loads, bound tests, stamps
// and every failure report). Null when resolution fails.
ORV_API void* Jx_Te__JxKz_p(HriKx_v* ctx, u32 id, u32 index, u32 touch);
ORV_API void* JxRe_Te__JxKz_p(HriKx_v* ctx, u32 id, u32 group, u32 k, u32 touch);
ORV_API void* Jx_Te__JxWy_p(HriKx_v* ctx, u32 id, u32 index, u32 touch);
ORV_API void* Jx_Te___JxReTi_p(HriKx_v* ctx, u32 id, u32 index, u32 touch);
ORV_API void* Hrx1_To__JaKu__Gro_v(HriKx_v* ctx, u32 id, u32 index, u32 type_id, u32 touch);
ORV_API void* Hrx1_To__JiWx_v(HriKx_v* ctx, u32 id, u32 index, u32 touch);
ORV_API void* Hrx1_To__JiMo_v(HriKx_v* ctx, u32 id, u32 index, u32 touch);
ORV_API void* Hrx1_To__JiTo_v(HriKx_v* ctx, u32 id, u32 index, u32 touch);
ORV_API void* Je_wJeDa__p(HriKx_v* ctx, u32 id, u32 index, u32 touch);
ORV_API void* Hrx1_To__JoDi_v(HriKx_v* ctx, u32 id, u32 index, u32 touch);
ORV_API void* Hrx1_To__JoDz_v(HriKx_v* ctx, u32 id, u32 index, u32 touch);
ORV_API void* Hrx1_To__JuKrx_v(HriKx_v* ctx, u32 id, u32 index, u32 touch);
ORV_API void* Hrx1_To__JuTu_v(HriKx_v* ctx, u32 id, u32 index, u32 touch);
ORV_API void* Hrx1_To__JuKro_v(HriKx_v* ctx, u32 id, u32 index, u32 touch);
ORV_API JyNo__Ti_t* Jy_Te__JyNo_p(HriKx_v* ctx, u32 type_id, u32 index, u32 touch);
ORV_API JyKo__Ti_t* Jy_Te__JyKo_p(HriKx_v* ctx, u32 type_id, u32 touch);

// Changes a super-group through the super-group operation (below) and its
// result pair (type 543) on the working stack; answers the element index the
// last slot refers to, or 0xFFFFFFFF (status 28) without a result pair.
ORV_API u32 Jx_JxWyTi__ChyKwe(HriKx_v* ctx, u32 collection_id, u32 value, u32 super_group, i32 mode);
constexpr u32 JXWY_CHANGE_ROW = 56, JXWY_CHANGE_COLUMN = 0;
constexpr u32 JXWY_RESULT_PAIR_TYPE = 543;

// ---------------------------------------------------------------------------
// Members of typed records (context first).
// Byte size of a member: by width class, a structured member its type's size;
// numeric members times their component count.
ORV_API u32 JyNo__My_ByGru__Frz_wu(HriKx_v* ctx, const JyNo__Ti_t* d);
// Walks a reference's member path (its type id and kind word) to the last
// member's descriptor and summed byte offset; returns that member's type
// record, or null when a step cannot be resolved.
ORV_API JyKo__Ti_t* Hrx2_Tz__Va__NoVy__JyKo_v(HriKx_v* ctx, u32 type_id, u32 kind_word, JyNo__Ti_t** out_descriptor,
                                              u32* out_offset);
// Steps a reference's member path back one level: decrements the deepest
// index and clears the levels below it; answers the level changed (0-3), or 4
// without a path. Opens with the unfinished-code report.
ORV_API u32 Hrx2_Tz__ToVy__JyNoChyFi__Gz_wu(HriKx_v* ctx, ToVy* reference, u32* out_flag);
// Raw content of a reference member; a split one takes its high word from the
// companion member of the same type record.
ORV_API void JyNo__Va__My(HriKx_v* ctx, JyKo__Ti_t* type, void* ignored, const JyNo__Ti_t* d, const void* member,
                          u64* out);

// ---------------------------------------------------------------------------
// The type catalogue: the built-in types, package 0's type records in their
// final form (TypeCatalogue.h gives the row form). The seeder makes each row
// a real lane-7 type record of package 0 with a field group in the
// descriptors collection; the size lookup reads the seeded record when there
// is one and the row otherwise.
constexpr u32 JYKO_FLAG_INLINE = 0x40;          // the value lives in the slot's reference
constexpr u32 JYKO_ALIGN_8 = 7u << 7;           // bits 7-12: alignment mask
// Package 0's value-descriptor collection (type 331), the first after the
// fifteen standard ones: collection 8 holds the standard texts.
constexpr u32 JYKO_FIELDS_COLLECTION = 15;
// Size, flags and descriptor (member type id = the type) of a type: 0, or 28
// after logging "Fn STUB_ONLY = %s" with the id for a type never named.
ORV_API i32 Hrx1_To__JyKo__Frz(HriKx_v* ctx, u32 type, u32* size, u32* flags, JyNo__Ti_t** descriptor);
// The whole-type descriptor of a catalogue type, or null; never logs.
ORV_API JyNo__Ti_t* Hrx1_To__JyKo__JyNo_p(u32 type);
// Makes the catalogue's rows real type records of package 0 (which must be
// loaded, with its fifteen standard collections), their field groups in
// collection JYKO_FIELDS_COLLECTION (made when missing, laid anew when seeded
// before): answers 0, 25 without package 0, 26 when that collection holds
// other items, or the block result that stopped it.
ORV_API u32 Hrx1_To__JyKo__Seed(HriKx_v* ctx, u32 pool_index);

// ---------------------------------------------------------------------------
// Raw member access. Enumeration and reference members, byte by width class.
ORV_API u32 JyNo__Vi__My_wq(const JyNo__Ti_t* d, const void* member);
// Without wrap the value is clamped to [0, mask]; with it, it is moved by the
// mask once into range. A bit field keeps the member's other bits.
ORV_API void JyNo__Vi__I_Chy(void* ignored, const JyNo__Ti_t* d, void* member, i32 value, u32 wrap);
ORV_API void JyNo__Va__Chy_wTi(void* ignored1, void* ignored2, void* ignored3, const JyNo__Ti_t* d, void* member,
                               u32 value);
ORV_API void JyNo__Va__ChyStz(const JyNo__Ti_t* d, void* member);

// ---------------------------------------------------------------------------
// Numeric conversion. Component i of a member lies at i x its element bytes.
// Out-of-range inputs are clamped, over-range results saturate; mode 3, width
// class 7 and 8/16-bit floats end in the fatal unfinished-code report.
ORV_API f32 JyNo__Vx_Vu__My_wf(const JyNo__Ti_t* d, const void* member, u32 component);
ORV_API f64 JyNo__Vx_Vu__My_df(const JyNo__Ti_t* d, const void* member, u32 component);
ORV_API i32 JyNo__Vx_Vu__My_wi(const JyNo__Ti_t* d, const void* member, u32 component);
ORV_API u32 JyNo__Vx_Vu__My_wu(const JyNo__Ti_t* d, const void* member, u32 component);
ORV_API void JyNo__Vx__F_Chy(const JyNo__Ti_t* d, void* member, u32 component, f32 value);
ORV_API void JyNo__Vx__Df_Chy(const JyNo__Ti_t* d, void* member, u32 component, f64 value);
ORV_API void JyNo__Vx__I_Chy(const JyNo__Ti_t* d, void* member, u32 component, i32 value);
ORV_API void JyNo__Vx__U_Chy(const JyNo__Ti_t* d, void* member, u32 component, u32 value);
// Scale of a normalised integer member (1 otherwise) and its inverse.
ORV_API f32 JyNo__Vx__Zu_wf(const JyNo__Ti_t* d);
ORV_API f64 JyNo__Vx__Zu_df(const JyNo__Ti_t* d);
ORV_API f32 JyNo__Vx__Zi_wf(const JyNo__Ti_t* d);
ORV_API f64 JyNo__Vx__Zi_df(const JyNo__Ti_t* d);
// Elementary loads and stores by width class; other widths read 0, write nothing.
ORV_API u32 JyNo__Vx_GuDx__My_wu(const JyNo__Ti_t* d, const void* member, u32 component);
ORV_API i32 JyNo__Vx_GuDx__My_wi(const JyNo__Ti_t* d, const void* member, u32 component);
ORV_API f32 JyNo__Vx_GuDx__My_wf(const JyNo__Ti_t* d, const void* member, u32 component);
ORV_API f64 JyNo__Vx_GuDx__My_df(const JyNo__Ti_t* d, const void* member, u32 component);
ORV_API void JyNo__Vx_GuDx__Chy_wu(const JyNo__Ti_t* d, void* member, u32 component, u32 value);
ORV_API void JyNo__Vx_GuDx__Chy_wi(const JyNo__Ti_t* d, void* member, u32 component, i32 value);
ORV_API void JyNo__Vx_GuDx__Chy_wf(const JyNo__Ti_t* d, void* member, u32 component, f32 value);
ORV_API void JyNo__Vx_GuDx__Chy_df(const JyNo__Ti_t* d, void* member, u32 component, f64 value);

// ---------------------------------------------------------------------------
// Member paths and value addresses. A path is four 6-bit member indices in
// bits 8-31 of the kind word, the first zero ending it; index 0 names no
// member, so a type whose field group counts c has members 1 to c - 1.

// The value's address: for an immediate (kind 3) inside the reference itself
// (null for an offset of 12 or more: bytes 12-15 are its kind word); for any
// other kind the resolver's address at the offset, with its loads and stops.
ORV_API void* ToVy__GeVy__Frz_p(HriKx_v* ctx, const ToVy* reference, u32 offset, u32 touch);
// The type id the path ends at; the reference's own type id without a path
// or for an immediate. An index at or beyond its level's count ends the walk.
ORV_API u32 ToVy__JyNo__Fx__Jy(HriKx_v* ctx, const ToVy* reference);
// Advances the path in place to the next member in pre-order: answers the
// level advanced (0-3) or 4 at the end; *structured := whether the new member
// is structured (1 at the end).
ORV_API u32 Hrx2_Tz__ToVy__JyNoChyFa__Gz_wu(HriKx_v* ctx, ToVy* reference, u32* structured);

// ---------------------------------------------------------------------------
// Validation, value addressing and type relations.

// 1 when the reference is sound: its package registered, its record and
// element below their counts, its type id the kind's. 0 without a registry.
ORV_API i32 ToVy__VzGri_y(HriKx_v* ctx, const ToVy* reference);
// The descriptor and byte offset of the designated member and its type
// record: an immediate as {type 0, its kind word}, an invalid reference as
// the empty immediate. A type not (yet) in the store reads the type
// catalogue's whole-type descriptor at offset 0, and answers null.
ORV_API JyKo__Ti_t* ToVy__Te__JyKo_v(HriKx_v* ctx, const ToVy* reference, JyNo__Ti_t** out, u32* offset);
// A frame's run of resolutions: between the two, this thread answers a
// reference's type as it resolved it before in the run (one resolution per
// frame and reference, not per element), for as long as the store has not
// changed, the tick is the same (so its stamps are already in place) and the
// reference still names a live element. The end forgets them all.
ORV_API void Hrx1_To__TypeRun__Ya(void);
ORV_API void Hrx1_To__TypeRun__Yi(void);
// The value's address after expansion and validation, or null.
ORV_API void* ToVy__VuVy__Frz_p(HriKx_v* ctx, const ToVy* reference, u32 touch);
// 1 for equal type ids (the only answer operand checks accept); otherwise 2
// when type a's field group holds a member of type a, else 0.
ORV_API u32 Hrx2_Tx__JyTu_q(HriKx_v* ctx, u32 a, u32 b);
// Follows reference members from the reference until one of the wanted
// {type id, kind word} is reached (one hop through a type-174 record when
// follow is set); writes the reference reached to out.
ORV_API void Hrx1_To__ToVy_NoVy__GiMy(HriKx_v* ctx, ToVy* out, const ToVy* reference, const ToVy__NoVy* wanted,
                                      const void* ignored, u32 follow);
// How many values the designated member can take (0 for an invalid reference).
ORV_API u32 ToVy__Tu_My__VuBra_KweFo_wu(HriKx_v* ctx, const ToVy* reference);

// ---------------------------------------------------------------------------
// Typed value getters and setters: a member read as up to four f32
// components and changed in place, its watcher operation notified after a
// change. Mask bits 0-3 select components. All answer 0 for an invalid
// reference (getters then leave zeros); setters answer the notification's
// result, 0 without a watcher.
ORV_API u64 ToVy__Tu_MyVu_wf4(HriKx_v* ctx, const ToVy* reference, Hro1_Zz__Vec4* out);
ORV_API u64 ToVy__Tu_MyVo_wfa4(HriKx_v* ctx, const ToVy* reference, Hro1_Zz__Vec4* out);
ORV_API u64 ToVy__Tu_MyRz_wfn4(HriKx_v* ctx, const ToVy* reference, Hro1_Zz__Vec4* out);
ORV_API u64 ToVy__Tu_ChyStz(HriKx_v* ctx, const ToVy* reference, u32 mask);
ORV_API u64 ToVy__Tu_ChyJyHu(HriKx_v* ctx, const ToVy* reference, u32 mask);
ORV_API u64 ToVy__Tu_ChyJyHi(HriKx_v* ctx, const ToVy* reference, u32 mask);
ORV_API u64 ToVy__Tu_ChyJyBreHe(HriKx_v* ctx, const ToVy* reference, u32 mask);
ORV_API u64 ToVy__Tu_ChyYu(HriKx_v* ctx, const ToVy* reference, u32 mask);
ORV_API u64 ToVy__Tu_ChyDe(HriKx_v* ctx, const ToVy* reference, u32 mask);
ORV_API u64 ToVy__Tu_ChySaVuDry(HriKx_v* ctx, const ToVy* reference, u32 mask);
ORV_API u64 ToVy__Tu_ChyNu_wf4(HriKx_v* ctx, const ToVy* reference, const Hro1_Zz__Vec4* values, u32 mask);
ORV_API u64 ToVy__Tu_ChyVo_wfa4(HriKx_v* ctx, const ToVy* reference, const Hro1_Zz__Vec4* fractions, u32 mask);
ORV_API u64 ToVy__Tu_ChyRz_wfn4(HriKx_v* ctx, const ToVy* reference, const Hro1_Zz__Vec4* fractions, u32 mask);
ORV_API u64 ToVy__Tu_ChyZo_wf4(HriKx_v* ctx, const ToVy* reference, const Hro1_Zz__Vec4* deltas, u32 mask,
                               u32 relative);
ORV_API u64 ToVy__Tu_ChyZu_wf4(HriKx_v* ctx, const ToVy* reference, const Hro1_Zz__Vec4* factors, u32 mask);
ORV_API u64 ToVy__Tu_ChyZy_wf4(HriKx_v* ctx, const ToVy* reference, const Hro1_Zz__Vec4* exponents, u32 mask);
ORV_API u64 ToVy__Tu_ChyBraHuHi_wf4(HriKx_v* ctx, const ToVy* reference, const Hro1_Zz__Vec4* low,
                                    const Hro1_Zz__Vec4* high, u32 mask, u32 relative);
// Copies (swap 0) or exchanges the two values, translating between types
// where it can. Invalid references stop the process.
ORV_API u64 ToVy__Tu_ChyVu(HriKx_v* ctx, const ToVy* destination, const ToVy* source, u32 swap);
// The type of the watchers' argument record.
constexpr u32 TOVY_WATCH_TYPE = 179;

// (The element one step along a collection's order, Hrx0_Ta__ToVy__Va_Kwe__wTi,
// is the collections': Hrx0_Ta.h; the value dump Sma__ToVy__Te the log's: Dumps.h.)

// ---------------------------------------------------------------------------
// Ability records: the u32 at byte 152 of operation element (low half) of
// ability record (high half), read under the record's shared gate (slot D.3):
// 0 when the record is missing or the block cannot be loaded; an index at or
// above the first sub-block's Most sets status 24. _First reads element 0 of
// ability record 0 of package 0 without a bound test (0 without memory).
ORV_API u32 Hrx1_To__JiWx_wJy(HriKx_v* ctx, u64 element);
ORV_API u32 Hrx1_To__JiWx_wJy_First(HriKx_v* ctx);

// ---------------------------------------------------------------------------
// Signal samples: the sample-region element `index` of the signal's first
// sub-block and its extents (u16 widened), or, when that block has no memory,
// the record's default description (byte 664) and default extents at
// 680-692. No bound test, no gate: the caller keeps the record in memory.
ORV_API void* Hrx1_To__JaKuVe1__KriChe__TaWa_v(JaKo__Ti_t* record, u32* out, u32 index);
ORV_API void* Hrx1_To__JaKuVe2__KriChe__TaWa_v(JaKo__Ti_t* record, u64* out, u32 index);
ORV_API void* Hrx1_To__JaKuVe3__KriChe__TaWa_v(JaKo__Ti_t* record, u32* out, u32 index);
ORV_API void* Hrx1_To__JaKuVe4__KriChe__TaWa_v(JaKo__Ti_t* record, u32* out, u32 index);

// ---------------------------------------------------------------------------
// Replicas: a 1-, 2- or 3-dimensional signal kept as tiles at several
// resolutions. Space is handed out like a buddy allocator on a grid of
// g = 2^(log2 n - s) cells per axis: a claim cuts a free tile down to the
// requested box and gives the rest back as free halves that remember each
// other (words 20 and 22); a merge joins free halves again.
//
// The tiles are the items of the replica's tile collection (item type 547),
// which has one group per level key; a tile's group is the key at its byte 24
// and a group's tiles are walked in item order. The group counts its tiles.
// A tile removed by a merge keeps its slot with key 0xFF (no group) and is
// reused by the next tile made. Every tile operation holds the tile
// collection exclusively (slot C.2) and a work state's collection in C.1
// inside it.

constexpr u32 SUCHO_TILE_TYPE = 547;
constexpr u32 SUCHO_WORKSTATE_TYPE = 550;
constexpr u16 SUCHO_NONE = 0xFFFF;
constexpr u8 SUCHO_NO_GROUP = 0xFF;

struct SuCho__Ti_t {
  u32 N;            // samples along each axis at full resolution
  f32 Inverse;      // 1 / n; 0 when n is 0
  u16 BaseTiles;
  u8 SmallestLog;   // log2 of the smallest tile size
  u8 Levels;        // log2(n) + 1 - log2(c)
  u32 Flags;        // bit 0: the creator's flag bit
  u8 KeyCount;
  u8 Dimension;     // 1, 2 or 3
  u8 CellShift;     // s = log2 of the cell size in samples
  u8 Twelfth;
  u32 TileCollection;
  u32 Reserved24[2];
  u64 Word32;
};
static_assert(sizeof(SuCho__Ti_t) == 40);
static_assert(offsetof(SuCho__Ti_t, Inverse) == 4);
static_assert(offsetof(SuCho__Ti_t, BaseTiles) == 8);
static_assert(offsetof(SuCho__Ti_t, SmallestLog) == 10);
static_assert(offsetof(SuCho__Ti_t, Levels) == 11);
static_assert(offsetof(SuCho__Ti_t, Flags) == 12);
static_assert(offsetof(SuCho__Ti_t, KeyCount) == 16);
static_assert(offsetof(SuCho__Ti_t, Dimension) == 17);
static_assert(offsetof(SuCho__Ti_t, CellShift) == 18);
static_assert(offsetof(SuCho__Ti_t, Twelfth) == 19);
static_assert(offsetof(SuCho__Ti_t, TileCollection) == 20);
static_assert(offsetof(SuCho__Ti_t, Word32) == 32);

// A tile (item type 547). Cells are inclusive ranges; Y and Z are bytes, so
// 2-D and 3-D replicas have at most 256 cells per axis.
struct SuCho__TiKa_t {
  u64 Owner;        // element reference of the owning work state; high half 0 = free
  u32 Stamp;
  u32 Reserved12;
  u16 Word16;       // the renderer counts in it
  u16 Ordinal;      // in its group when it was made
  u16 Partner;      // word 20: merge partner; SUCHO_NONE = none
  u16 Word22;       // SUCHO_NONE after a claim and after a merge
  u8 Key;
  u8 SlotBits;      // bits 4-5: the owner's slot
  u16 Swapped;      // bit 4: X and Y swapped, bit 5: Y and Z
  u16 X0, X1;
  u8 Y0, Y1, Z0, Z1;
  u32 SizeX;        // in samples
  u16 SizeY, SizeZ;
};
static_assert(sizeof(SuCho__TiKa_t) == 48);
static_assert(offsetof(SuCho__TiKa_t, Stamp) == 8);
static_assert(offsetof(SuCho__TiKa_t, Word16) == 16);
static_assert(offsetof(SuCho__TiKa_t, Ordinal) == 18);
static_assert(offsetof(SuCho__TiKa_t, Partner) == 20);
static_assert(offsetof(SuCho__TiKa_t, Word22) == 22);
static_assert(offsetof(SuCho__TiKa_t, Key) == 24);
static_assert(offsetof(SuCho__TiKa_t, SlotBits) == 25);
static_assert(offsetof(SuCho__TiKa_t, Swapped) == 26);
static_assert(offsetof(SuCho__TiKa_t, X0) == 28);
static_assert(offsetof(SuCho__TiKa_t, X1) == 30);
static_assert(offsetof(SuCho__TiKa_t, Y0) == 32);
static_assert(offsetof(SuCho__TiKa_t, Z1) == 35);
static_assert(offsetof(SuCho__TiKa_t, SizeX) == 36);
static_assert(offsetof(SuCho__TiKa_t, SizeY) == 40);
static_assert(offsetof(SuCho__TiKa_t, SizeZ) == 42);
// The bytes of a tile an item must hold.
constexpr u32 SUCHO_TILE_BYTES = 44;

// A work state (item type 550): one consumer of a replica.
struct SuCho__DaWz_t {
  u64 Reserved0;
  u64 Identity;      // signal and tool it serves
  u16 Word16;
  u16 Reserved18;
  u16 Word20;        // 0 after a reset and after each new tile
  u16 Reserved22;
  u8 Level;          // the request's level byte
  u8 PreviousLevel;
  u8 Byte26;         // the request's byte 58 at the last use
  u8 Byte27;         // the previous value of byte 26
  u32 Stamp;         // of the last use; 0 after a reset
  u8 Reserved32[16];
  u16 Slots[4];      // tile index per slot; SUCHO_NONE = none
};
static_assert(sizeof(SuCho__DaWz_t) == 56);
static_assert(offsetof(SuCho__DaWz_t, Identity) == 8);
static_assert(offsetof(SuCho__DaWz_t, Word16) == 16);
static_assert(offsetof(SuCho__DaWz_t, Word20) == 20);
static_assert(offsetof(SuCho__DaWz_t, Level) == 24);
static_assert(offsetof(SuCho__DaWz_t, PreviousLevel) == 25);
static_assert(offsetof(SuCho__DaWz_t, Byte26) == 26);
static_assert(offsetof(SuCho__DaWz_t, Byte27) == 27);
static_assert(offsetof(SuCho__DaWz_t, Stamp) == 28);
static_assert(offsetof(SuCho__DaWz_t, Slots) == 48);

// The renderer's access record of a replica. Owner is the work state's
// element reference: its index at byte 8, the work-state collection at 12.
struct SuCho__Request {
  u64 Identity;
  u64 Owner;
  u32 TileCollection;
  u16 Found;         // index of the tile found
  u16 Reserved22;
  u8 Reserved24[2];
  u8 Level;          // byte 26
  u8 Byte27;         // receives the replica's byte 10
  u32 Size[3];       // X, Y, Z in samples
  u16 LevelX;
  u8 LevelY, LevelZ;
  u8 Reserved44[12];
  u8 Key;
  u8 KeyCount;
  u8 Byte58;
  u8 Dimension;
  u8 Reserved60[12];
  u32 Slot;          // the slot in bits 4-5
  u32 Stamp;         // current
  u32 TileStamp;
  u32 Threshold;     // expiry
};
static_assert(sizeof(SuCho__Request) == 88);
static_assert(offsetof(SuCho__Request, Owner) == 8);
static_assert(offsetof(SuCho__Request, TileCollection) == 16);
static_assert(offsetof(SuCho__Request, Found) == 20);
static_assert(offsetof(SuCho__Request, Level) == 26);
static_assert(offsetof(SuCho__Request, Byte27) == 27);
static_assert(offsetof(SuCho__Request, Size) == 28);
static_assert(offsetof(SuCho__Request, LevelX) == 40);
static_assert(offsetof(SuCho__Request, LevelY) == 42);
static_assert(offsetof(SuCho__Request, LevelZ) == 43);
static_assert(offsetof(SuCho__Request, Key) == 56);
static_assert(offsetof(SuCho__Request, KeyCount) == 57);
static_assert(offsetof(SuCho__Request, Byte58) == 58);
static_assert(offsetof(SuCho__Request, Dimension) == 59);
static_assert(offsetof(SuCho__Request, Slot) == 72);
static_assert(offsetof(SuCho__Request, Stamp) == 76);
static_assert(offsetof(SuCho__Request, TileStamp) == 80);
static_assert(offsetof(SuCho__Request, Threshold) == 84);
inline u32 SuCho_WorkStates(const SuCho__Request* r) { return (u32)(r->Owner >> 32); }

// The region record the renderer reads (72 bytes; the u64 fields at 28 and 44
// are not 8-aligned, so they are pairs of u32).
struct SuCho__Region {
  u32 Element;       // element index
  u32 Signal;        // signal record
  u8 Reserved8[14];
  u16 Word22;
  u8 Reserved24[4];
  u32 Tile[3];       // 28, 32, 36: tile extents
  u32 Reserved40;
  u32 Extent[3];     // 44, 48, 52: region extents
  u32 Reserved56;
  u32 Words[3];      // 60, 64, 68
};
static_assert(sizeof(SuCho__Region) == 72);
static_assert(offsetof(SuCho__Region, Word22) == 22);
static_assert(offsetof(SuCho__Region, Tile) == 28);
static_assert(offsetof(SuCho__Region, Extent) == 44);
static_assert(offsetof(SuCho__Region, Words) == 60);

// The level key of per-axis exponents (lx >= ly >= lz) for a dimension.
ORV_API u32 SuCho__Key_wu(u32 dimension, u32 lx, u32 ly, u32 lz);

// Creates the tile collection (lane 1, item type 547; name and title the
// given name) with one group per level key and b base tiles over the whole
// grid in the group of the last key, and fills the replica record. A
// dimension other than 1-3 is a fatal report; a grid the tiles cannot address
// (more than 256 cells per axis in 2-D and 3-D, 65,536 in 1-D, or e above n)
// sets status 26, logs and makes no collection. `groups` is the groups'
// layout (the creator's second layout).
ORV_API void Hrx1_To__SuCho__TaSu__Chz(HriKx_v* ctx, SuCho__Ti_t* replica, const char* name, u32 dimension,
                                       TaDx* tile_layout, const TaDx* groups, u8 a, u16 b, u32 c, u32 n, u32 e,
                                       u8 twelfth, u32 flag);
// The slot's tile when it still belongs to the request's owner, else null;
// advances the work state's stamp and level bytes first.
ORV_API SuCho__TiKa_t* Hrx1_To__BriKri__SuCho__TiKa_p(HriKx_v* ctx, SuCho__Request* request,
                                                       SuCho__DaWz_t* work_state, u32 slot);
// Places a tile for the request in the work state's slot: *tile is the
// slot's current tile (or null) on entry, the placed tile (or null) on exit.
ORV_API void Hrx1_To__SuCho__DaWz__TiKa_ChyYe(HriKx_v* ctx, SuCho__Ti_t* replica, SuCho__DaWz_t* work_state,
                                              SuCho__TiKa_t** tile, SuCho__Request* request, u32 slot);
// Claims a free tile for the request's key and levels: the claimed tile
// (request Found := its index), or null.
ORV_API SuCho__TiKa_t* SuCho__TiKa__Split_p(HriKx_v* ctx, SuCho__Request* request);
// Joins free partner tiles of a 2-D replica (1-D and 3-D tiles stay split).
ORV_API void SuCho__KuHrx__TiHo_MERGE(HriKx_v* ctx, SuCho__Ti_t* replica);
// Makes a tile free; its owner's slot entry naming it becomes none.
ORV_API void SuCho__TiKa__Recycle_TiHo(HriKx_v* ctx, SuCho__TiKa_t* tile, SuCho__Request* request);
// Frees the tiles of work states last used before the threshold and resets them.
ORV_API void SuCho__KuHrx__RECYCLE_EXPIRED(HriKx_v* ctx, SuCho__Ti_t* replica, u32 threshold);
// Frees every owned tile and resets their work states.
ORV_API void Hrx1_To__SuCho__TaSu__FuChyStz(HriKx_v* ctx, SuCho__Ti_t* replica);
// The request's work state, found by identity or added from the value in
// working-stack slot `slot` (0xFFFFFFFF: none is added): the work state
// (request Owner := its reference), or null.
ORV_API SuCho__DaWz_t* Hrx1_To__SuCho__DaWz_p(HriKx_v* ctx, SuCho__Request* request, u32 slot);
// A cursor over the work-state collection's items: its slot, or 0 (status 28).
ORV_API u32 Hrx1_To__SuCho__DaWz__TaZzCha__JzSpy_w(HriKx_v* ctx, u32 work_states);
ORV_API void Hrx1_To__SuCho__DaWz__ChyStz(SuCho__DaWz_t* work_state);
ORV_API void SuCho__TiKa__VzChy(SuCho__TiKa_t* tile, u8 key, u16 partner, u16 word22);
// A tile's extent in signal units (margin h, 0 from the renderer).
ORV_API void Hrx1_To__SuCho__TaSu__My_Gx_KuGe(const SuCho__Ti_t* replica, const SuCho__TiKa_t* tile, f32* out,
                                              f32 margin);
ORV_API void Hrx1_To__SuCho__TaSu__My_GxGa_KuGe(const SuCho__Ti_t* replica, const SuCho__TiKa_t* tile, f32* out,
                                                f32 margin);
ORV_API void Hrx1_To__SuCho__TaSu__My_GzGxGa_KuGe(const SuCho__Ti_t* replica, const SuCho__TiKa_t* tile, f32* out,
                                                  f32* out_z, f32 margin);
// The region of sample-region element {index, signal record} for the
// renderer: 0, or 7 when the signal's blocks cannot be loaded.
ORV_API u32 Hrx1_To__SuCho__JaKu__MyVeDa__Yz_wq(HriKx_v* ctx, const u32* element, SuCho__Region* out, u32 swap);
ORV_API void SuCho__KuHrx__FuChyGe(void);
ORV_API void Hrx1_To__SuCho__TaSu__FuChyHu(void);
ORV_API void Hrx1_To__SuCho__TaSu__FuChyHi(void);
