// The descriptor builders. Each sets a run of bits from bit 0 upwards and keeps
// bit 6 and everything above its run, so a flag a caller put in the high bits
// survives a rebuild; the bits between (bit 7 of an enumeration, say) are
// cleared with the run.
#include "Hrx1_To.h"

namespace {

// For highest_set 18 the mask is 0xFFF80000 plus the kept bit, so a builder clears just its own
// run before it ORs new values in.
constexpr u32 Keep(u32 bits, u32 highest_set) {
  // A shift by 32 is undefined for a 32-bit value, so a run that ends at bit 31 keeps nothing
  // above it.
  const u32 above = highest_set >= 31 ? 0u : ~0u << (highest_set + 1);
  return bits & (JYNO_KEPT | above);
}

constexpr u64 kLink1Tag = 0x1Bull << 32, kLink2Tag = 0xF1ull << 32;

// Default is not written here: a builder that needs one sets it afterwards, otherwise the
// descriptor keeps the value it had.
void Numeric(JyNo__Ti_t* d, u32 normalised, u32 sub_type, u32 mode, u32 width, u32 components, u32 category,
             f32 min, f32 max, u32 type_id, u32 link1, u32 link2) {
  // One to four components are stored as 0 to 3 in two bits; 0 is stored like 1.
  const u32 count = components ? components - 1 : 0;
  // Width sits at bit 3, count at 7, mode at 9, sub-type at 11 and category at 15. Width 5, four
  // components, mode 0, sub-type 2 and category 3 give 0x191A8 before the class and flag bits.
  d->Bits = Keep(d->Bits, 18) | JYNO_NUMERIC | (normalised ? JYNO_FLAG : 0) | (width & 7) << 3 | (count & 3) << 7 |
            (mode & 3) << 9 | (sub_type & 15) << 11 | (category & 15) << 15;
  d->JyNy_wJy = type_id;
  d->Min = min;
  d->Max = max;
  // The tag goes in the upper half only with a non-zero link, so an absent link is a fully zero
  // word.
  d->Link1 = link1 ? link1 | kLink1Tag : 0;
  d->Link2 = link2 ? link2 | kLink2Tag : 0;
}

void Natural(JyNo__Ti_t* d, u32 sub_type, u32 mode, u32 width, u32 components, u32 category, u32 type_id,
             u32 link1, u32 link2) {
  // The range comes from mode and width alone; a caller wanting a narrower one must replace it
  // after the build.
  const JyNo__Range r = JyNo__HuHi__Gz(mode, width);
  Numeric(d, 0, sub_type, mode, width, components, category, r.Min, r.Max, type_id, link1, link2);
}

void Enumeration(JyNo__Ti_t* d, u32 type_id, u32 width, u32 bit_field, u32 value) {
  // The run ends at bit 19 although value stops at bit 15, so bits 16 to 19 are cleared too.
  d->Bits = Keep(d->Bits, 19) | JYNO_ENUMERATION | (bit_field ? JYNO_FLAG : 0) | (width & 7) << 3 | (value & 0xFF) << 8;
  d->JyNy_wJy = type_id;
}

void Reference(JyNo__Ti_t* d, u32 width, u32 split, u32 ref_kind, u32 type_id, u32 word72) {
  // Bits 13 and up survive, including a count an earlier build left in the upper half.
  d->Bits = Keep(d->Bits, 12) | JYNO_REFERENCE | (split ? JYNO_FLAG : 0) | (width & 7) << 3 | (ref_kind & 0x1F) << 8;
  d->JyNy_wJy = type_id;
  d->Word72 = word72;
}

}  // namespace

// Derives the category from the other arguments. Min and max count only when normalised is set;
// otherwise they are ignored and the range follows mode and width.
void JyNo__TraVx__ChyTy(JyNo__Ti_t* d, u32 normalised, u32 sub_type, u32 mode, u32 width, u32 components, f32 min,
                        f32 max, u32 type_id, u32 link1, u32 link2) {
  u32 category;
  if (normalised) {
    if (sub_type == 2) category = 3;
    else if (sub_type == 3 || (sub_type >= 8 && sub_type <= 11)) category = 6;
    else if (sub_type == 6) category = 10;
    else category = 8;
    Numeric(d, 1, sub_type, mode, width, components, category, min, max, type_id, link1, link2);
    return;
  }
  // Masked before the choice so that the category agrees with the two bits stored: mode 5 becomes
  // 1 and gets category 2.
  mode &= 3;
  if (mode == 0) category = 1;
  else if (mode == 1) category = 2;
  else if (mode == 2) category = sub_type == 1 ? 0 : JyNo__Kra_Hre__Gz(width);
  else category = 15;
  Natural(d, sub_type, mode, width, components, category, type_id, link1, link2);
}

void JyNo__ChyTra__Vx_ChoFo(JyNo__Ti_t* d, u32 w, u32 n, u32 type_id, u32 l1, u32 l2) {
  Natural(d, 0, 0, w, n, 1, type_id, l1, l2);
}
void JyNo__ChyTra__Vx_ChoKz(JyNo__Ti_t* d, u32 w, u32 n, u32 type_id, u32 l1, u32 l2) {
  Natural(d, 0, 1, w, n, 2, type_id, l1, l2);
}
void JyNo__ChyTra__Vx_ChoKra(JyNo__Ti_t* d, u32 w, u32 n, u32 type_id, u32 l1, u32 l2) {
  Natural(d, 0, 2, w, n, JyNo__Kra_Hre__Gz(w), type_id, l1, l2);
}
void JyNo__ChyTra__Vx_ZiTu(JyNo__Ti_t* d, u32 w, u32 n, u32 type_id, u32 l1, u32 l2) {
  Natural(d, 5, 2, w, n, JyNo__Kra_Hre__Gz(w), type_id, l1, l2);
  d->Default = 1.0f;
}
void JyNo__ChyTra__Vx_VxDru(JyNo__Ti_t* d, u32 w, u32 n, u32 type_id, u32 l1, u32 l2) {
  Natural(d, 1, 0, w, n, 1, type_id, l1, l2);
}
void JyNo__ChyTra__Vx_VoFo(JyNo__Ti_t* d, u32 w, u32 n, u32 type_id, u32 l1, u32 l2) {
  Numeric(d, 1, 2, 0, w, n, 3, 0.0f, 1.0f, type_id, l1, l2);
}
// Sub-type 2 as in the 0 to 1 builders, but with category 11 instead of 3 and the caller's own
// range.
void JyNo__ChyTra__Vx_GyZi(JyNo__Ti_t* d, u32 w, u32 n, u32 type_id, u32 l1, u32 l2, f32 min, f32 max) {
  Numeric(d, 1, 2, 0, w, n, 11, min, max, type_id, l1, l2);
  d->Default = 1.0f;
}
void JyNo__ChyTra__Vx_VoKra(JyNo__Ti_t* d, u32 w, u32 n, u32 type_id, u32 l1, u32 l2) {
  Numeric(d, 1, 2, 2, w, n, 3, 0.0f, 1.0f, type_id, l1, l2);
}
void JyNo__ChyTra__Vx_RzKz(JyNo__Ti_t* d, u32 w, u32 n, u32 type_id, u32 l1, u32 l2) {
  Numeric(d, 1, 3, 1, w, n, 6, -1.0f, 1.0f, type_id, l1, l2);
}
void JyNo__ChyTra__Vx_RzKra(JyNo__Ti_t* d, u32 w, u32 n, u32 type_id, u32 l1, u32 l2) {
  Numeric(d, 1, 3, 2, w, n, 6, -1.0f, 1.0f, type_id, l1, l2);
}
void JyNo__ChyTra__Vx_VeRzKz(JyNo__Ti_t* d, u32 w, u32 n, u32 type_id, u32 l1, u32 l2) {
  Numeric(d, 1, 8, 1, w, n, 6, -1.0f, 1.0f, type_id, l1, l2);
}
void JyNo__ChyTra__Vx_VeRzKra(JyNo__Ti_t* d, u32 w, u32 n, u32 type_id, u32 l1, u32 l2) {
  Numeric(d, 1, 8, 2, w, n, 6, -1.0f, 1.0f, type_id, l1, l2);
}
void JyNo__ChyTra__Vx_VeVeRzKra(JyNo__Ti_t* d, u32 w, u32 n, u32 type_id, u32 l1, u32 l2) {
  Numeric(d, 1, 11, 2, w, n, 6, -1.0f, 1.0f, type_id, l1, l2);
}

// Shift and mask of a bit field are not set here; the catalogue's builder fills them in after this
// call.
void JyNo__ChyTra__ViGro(JyNo__Ti_t* d, u32 type_id, u32 width, u32 bit_field, u8 value) {
  Enumeration(d, type_id, width, bit_field, value);
}
// The caller's value goes to Word76; the value byte in Bits is the fixed 5.
void JyNo__ChyTra__ViSpo(JyNo__Ti_t* d, u32 value, u32 width) {
  Enumeration(d, 13, width, 1, 5);
  d->Field.Word74 = 0;
  d->Word76 = value;
}
void JyNo__ChyTra__ViKro__Tx(JyNo__Ti_t* d, u32 type_id, u8 value, u32 value2) {
  Enumeration(d, type_id, 5, 0, value);
  d->Word72 = 0;
  d->Word76 = value2;
}
void JyNo__ChyTra__ViKro__Ti(JyNo__Ti_t* d, u32 type_id, u32 width, u8 value, u32 value2) {
  Enumeration(d, type_id, width, 0, value);
  d->Word72 = 0;
  d->Word76 = value2;
}

// The flag is stored inverted: passing 0 sets the split bit.
void JyNo__ChyTra__Va_De(JyNo__Ti_t* d, u32 width, u32 flag, u32 ref_kind, u32 type_id) {
  Reference(d, width, !flag, ref_kind, type_id, 0xFFFFFFFFu);
}
void JyNo__ChyTra__Va_Bra(JyNo__Ti_t* d, u32 width, u32 flag, u32 ref_kind, u32 count, u32 type_id) {
  Reference(d, width, !flag, ref_kind, type_id, 0xFFFFFFFFu);
  // Keeps bits 0 to 12 and the kept bit, then gives the whole upper half to count, so flags there
  // do not survive. Count must fit 16 bits: 65536 would be stored as 0.
  d->Bits = (d->Bits & 0xFFFFu & ~0xE000u) | (d->Bits & JYNO_KEPT) | count << 16;
}
void JyNo__ChyTra__Va_VaTi(JyNo__Ti_t* d, u32 ref_kind, u32 type_id) {
  Reference(d, 6, 0, ref_kind, type_id, 0xFFFFFFFFu);
}
void JyNo__ChyTra__Va_DruVy(JyNo__Ti_t* d, u32 text_collection) {
  Reference(d, 6, 0, 6, 13, text_collection);
}
void JyNo__ChyTra__Va_wTi(JyNo__Ti_t* d, u32 ref_kind, u32 type_id) {
  Reference(d, 5, 1, ref_kind, type_id, 0xFFFFFFFFu);
}
// Word72 is 0 here, where the other fixed references store all ones.
void JyNo__ChyTra__Va_ToDruGru(JyNo__Ti_t* d) {
  Reference(d, 0, 0, 3, 1, 0);
}

// Meant for numeric descriptors: in an enumeration bit 15 is the top of value, and in a counted
// reference bits 16 to 18 belong to count.
void JyNo__TraVx__ChyHre(JyNo__Ti_t* d, u32 category) {
  d->Bits = (d->Bits & ~(15u << 15)) | (category & 15) << 15;
}
// Call it after a numeric builder, which overwrites both bounds.
void JyNo__TraVx__ChyHuHi(JyNo__Ti_t* d, f32 min, f32 max) {
  d->Min = min;
  d->Max = max;
}
