// The built-in type catalogue: one row per type id the system names itself,
// with its size, flags and members (TypeCatalogue.h gives the row form).
// Member 0 of every type is the type as a whole (a structured descriptor
// naming the type), so that a slot's value descriptor says which type the
// slot holds. Package 0 has no other source of type records: these rows,
// seeded, are their final form, and a type is added by adding its row.
#include <string.h>

#include "BoundedLookups.h"
#include "GateLock.h"
#include "KeptLanes.h"
#include "Hrz5_Ki.h"
#include "ResidentMember.h"
#include "TypeCatalogue.h"
#include "ValueAccess.h"

using namespace hrx1_to;
using namespace hrx1_to::row;

namespace {

constexpr u32 kAlign = JYKO_ALIGN_8;

constexpr CatalogueMember kTextReference[] = {Reference(1, 6, 0)};
constexpr CatalogueMember kByte[] = {Unsigned(1, 3, 0)};
constexpr CatalogueMember kU32[] = {Unsigned(1, 5, 0)};
constexpr CatalogueMember kWorkTime[] = {Float(1, 6, 0)};
constexpr CatalogueMember kWorkProfile[] = {Float(1, 6, 0), Unsigned(2, 5, 8, 4)};
constexpr CatalogueMember kLoadRequest[] = {Unsigned(1, 5, 0)};
constexpr CatalogueMember kTypedReference[] = {Unsigned(1, 5, 0), Unsigned(2, 5, 4), Unsigned(3, 5, 8),
                                               Unsigned(4, 5, 12)};
constexpr CatalogueMember kWatch[] = {Unsigned(1, 4, 0, 4)};
// Member type, offset, bits, default, watcher, minimum, maximum.
constexpr CatalogueMember kValueDescriptor[] = {Unsigned(1, 5, 8),  Unsigned(2, 5, 12), Unsigned(3, 5, 16),
                                                Float(4, 5, 24),    Unsigned(5, 5, 52), Float(6, 5, 72),
                                                Float(7, 5, 76)};
constexpr CatalogueMember kTopicMark[] = {Unsigned(1, 6, 0)};
// First, count, room (super-groups and groups alike).
constexpr CatalogueMember kGroup[] = {Unsigned(1, 5, 0), Unsigned(2, 5, 4), Unsigned(3, 5, 8)};
constexpr CatalogueMember kCollectionRecord[] = {Reference(1, 6, 8), Unsigned(2, 5, 568), Unsigned(3, 5, 584)};
constexpr CatalogueMember kTypeRecord[] = {Reference(1, 6, 8), Reference(2, 6, 104, 4), Unsigned(3, 5, 140),
                                           Unsigned(4, 5, 144)};
constexpr CatalogueMember kSlotReference[] = {Unsigned(1, 6, 0)};
constexpr CatalogueMember kArguments[] = {Unsigned(1, 4, 0, 4)};
// Argument type, flags, the operation (column and row read as one u64), start
// time. The scheduled queue's layout keys its tree on member 4: the start
// time must be that member, or every plan reads as due at once. Member 11 is
// the number a third argument holds inline (its value bytes at +48, its kind
// word at +60): what a description's item shows and its keys work on.
constexpr CatalogueMember kWorkPlan[] = {Unsigned(1, 5, 8), Unsigned(2, 5, 12), Unsigned(3, 6, 80),
                                         Float(4, 6, 96), Float(11, 5, 48)};
// The typing-text row: the spoken fields 25 (phrase) and 27 (acknowledgement),
// the ten command texts as members 40-49 and the ten term lines as 50-59 (the
// typing-dialog operations take the entry from the member number).
constexpr std::array<CatalogueMember, 27> TypingTextMembers() {
  std::array<CatalogueMember, 27> m{Unsigned(1, 4, 0), Reference(2, 6, 16), Reference(3, 6, 24),
                                    Reference(4, 6, 72), Reference(5, 6, 1352, 4), Text(25, 72), Text(27, 88)};
  for (u32 i = 0; i < 10; ++i) {
    m[7 + i] = Text((u8)(40 + i), 552 + 32 * i);
    m[17 + i] = Text((u8)(50 + i), 872 + 48 * i);
  }
  return m;
}
constexpr auto kTypingText = TypingTextMembers();
// Thing and model references, flag word, mark, owner links.
constexpr CatalogueMember kBankItem[] = {Reference(1, 6, 0), Reference(2, 6, 8), Unsigned(3, 5, 56),
                                         Unsigned(4, 4, 60), Unsigned(5, 5, 68, 4)};
// Name, subject, the scroll and zoom the box gives its children (the pointer
// handlers move and scale a channel's root box through these two), style,
// ancestor connector, editor, flags, content group, fill word.
constexpr CatalogueMember kLayoutBox[] = {
    Reference(1, 6, 0),   Structured(2, 167, 16), Float(3, 5, 184, 3), Defaulted(Ranged(Float(4, 5, 196), 0, 64), 1),
    Reference(5, 6, 264), Reference(6, 6, 272),   Reference(7, 6, 280), Unsigned(8, 5, 308),
    Reference(10, 6, 240), Unsigned(11, 5, 260)};
// The art instance's body (member 1): its view (member 3: the scroll it gives
// its children and its zoom), its placement (member 4: the centre offset and
// the half extent the layout adds) and its show mask (member 12: 0 hides it
// in every box, 255 shows it in all).
constexpr CatalogueMember kArtInstance[] = {Structured(1, 241, 0)};
constexpr CatalogueMember kArtBody[] = {Structured(3, 243, 144), Structured(4, 242, 32), Unsigned(12, 3, 60)};
constexpr CatalogueMember kArtPlacement[] = {Ranged(Float(1, 5, 0, 3), -64, 64), Ranged(Float(2, 5, 12, 3), 0, 64)};
constexpr CatalogueMember kArtView[] = {Defaulted(Ranged(Float(1, 5, 12), 0.1f, 10), 1), Ranged(Float(3, 5, 0, 3), -64, 64)};
// The page element: its scroll (x, y in pixels over the zoom), its zoom and
// the pointer position it was last given.
constexpr CatalogueMember kWebPage[] = {Ranged(Float(10, 5, 254, 2), 0, 1e9f),
                                        Defaulted(Ranged(Float(11, 5, 262), 0.1f, 10), 1), Float(12, 5, 266, 4)};
// The slot indices of the four references a navigation hands on.
constexpr CatalogueMember kNavigation[] = {Unsigned(1, 4, 0, 4)};
// Name, experience, the four broadcast items.
constexpr CatalogueMember kChannel[] = {Reference(1, 6, 0), Reference(2, 6, 8), Reference(3, 6, 16, 4)};
// Name, theme references, the channel references.
constexpr CatalogueMember kExperience[] = {Reference(1, 6, 0), Reference(2, 6, 24, 2), Reference(3, 6, 48, 3)};

// Mode word, parameter.
constexpr CatalogueMember kVisualCommand[] = {Unsigned(1, 5, 0), Unsigned(2, 5, 4)};
// Width, height, channel, native width and height.
constexpr CatalogueMember kDisplay[] = {Unsigned(1, 5, 8), Unsigned(2, 5, 12), Unsigned(3, 6, 104),
                                        Unsigned(4, 5, 128), Unsigned(5, 5, 132)};
// Target index, frame count, due count, art bank, display index, flags, active.
constexpr CatalogueMember kScreen[] = {Unsigned(1, 5, 144), Unsigned(2, 5, 156), Unsigned(3, 5, 160),
                                       Unsigned(4, 5, 324), Unsigned(5, 5, 584), Unsigned(6, 5, 588),
                                       Unsigned(7, 6, 608)};
// Pending-queue pointer, stamp word.
constexpr CatalogueMember kRenderTarget[] = {Unsigned(1, 6, 72), Unsigned(2, 6, 80)};

// The camera's reference record: the camera-driven zoom's three members and
// the pick slot (+64, {0xFFFFFFFF, 0} for none).
constexpr CatalogueMember kCameraReference[] = {Float(5, 5, 48), Float(6, 5, 52), Float(8, 5, 56),
                                                Unsigned(9, 6, 64)};
// The layout engine's element kinds share the members the manipulation and
// drive operations step: 2.46 the one value zoom and rotate of an imagined
// object drive, 4 the animation frame, 8 the place (x, y, z, w), 9 the zoom.
constexpr CatalogueMember kElementView[] = {Ranged(Float(46, 5, 0), -1.0f, 1.0f)};
constexpr CatalogueMember kElement[] = {Structured(2, 889, 64), Signed(4, 4, 104),
                                        Ranged(Float(8, 5, 32, 4), -1.0f, 1.0f), Ranged(Float(9, 5, 48), 0.125f, 8.0f)};
// A text element: the plan pressing it runs (1: its first 96 bytes are a work
// plan, the description parser writes them so and a condition copies them
// out to run), the part shown (5), the baseline shift (7) and the text scale
// (30). The number the element shows is the plan's member 11 (path 1.11, the
// parser's kind word 0x2C107): the float at +48.
constexpr CatalogueMember kTextElement[] = {Structured(1, 578, 0), Float(5, 5, 100), Float(7, 5, 104),
                                            Float(30, 5, 108)};
// A media-bank entry's member 3 is its format word (provider in the high
// half, format code in the low); member 7 of that is the format code, which
// is what the presets of entries 25-30 hold and load into the active unit.
constexpr CatalogueMember kMediaBankEntry[] = {Structured(3, 890, 0)};
constexpr CatalogueMember kMediaFormat[] = {Unsigned(7, 4, 0)};
// A scene element also carries the pick request's pixel, frame width and height.
constexpr CatalogueMember kSceneElement[] = {Structured(2, 889, 64), Signed(4, 4, 104),
                                              Ranged(Float(8, 5, 32, 4), -1.0f, 1.0f),
                                              Ranged(Float(9, 5, 48), 0.125f, 8.0f), Float(16, 5, 192, 4)};

constexpr CatalogueRow kRows[] = {
    {0, "empty value", 0, JYKO_FLAG_INLINE, {}},
    {11, "text bytes", 1, 0, {}},
    {13, "text reference", 8, kAlign, kTextReference},
    {16, "byte", 1, 0, kByte},
    {39, "u32", 4, kAlign, kU32},
    {113, "work time", 8, kAlign, kWorkTime},
    {122, "work profile", 88, kAlign, kWorkProfile},
    {137, "sound sample", 2, 0, {}},
    {142, "colour value", 4, 0, {}},
    {163, "package-load request", 16, kAlign, kLoadRequest},
    {167, "typed reference", 16, kAlign, kTypedReference},
    {179, "value watch record", 8, kAlign, kWatch},
    {198, "moving body", 256, kAlign, {}},
    {229, "element summary", 16, kAlign, {}},
    {238, "bank item", 88, kAlign, kBankItem},
    {240, "art instance", 232, kAlign, kArtInstance},
    {241, "art body", 232, kAlign, kArtBody},
    {242, "art placement", 24, kAlign, kArtPlacement},
    {243, "art view", 16, kAlign, kArtView},
    {313, "shape arrangement", 264, kAlign, {}},
    {314, "culture", 24, kAlign, {}},
    {318, "known place", 240, kAlign, {}},
    {319, "known user", 184, kAlign, {}},
    {331, "value descriptor", 80, kAlign, kValueDescriptor},
    {343, "creator", 72, kAlign, {}},
    {365, "editor scheme", 264, kAlign, {}},
    {368, "input channel", 88, kAlign, {}},
    {375, "intent", 36, kAlign, {}},
    {376, "activity", 80, kAlign, {}},  // +16..+79 the eight items it drives
    {379, "layout box", 344, kAlign, kLayoutBox},
    {380, "channel", 48, kAlign, kChannel},
    {382, "visual command", 32, kAlign, kVisualCommand},
    {407, "display", 256, kAlign, kDisplay},
    {408, "screen", 624, kAlign, kScreen},
    {413, "input device", 192, kAlign, {}},
    {435, "input profile entry", 280, kAlign, {}},
    {436, "topic mark", 8, JYKO_FLAG_INLINE, kTopicMark},
    {440, "super-group", 16, kAlign, kGroup},
    {441, "group", 16, kAlign, kGroup},
    {442, "collection record", 608, kAlign, kCollectionRecord},
    {452, "signal collection", 736, kAlign, {}},
    {483, "ignored word", 1, 0, {}},    // an ability's second sub-block: words a line may hold unread
    {486, "action", 280, kAlign, {}},   // an ability's first sub-block: an operation a term names
    {488, "ability collection", 736, kAlign, {}},
    {489, "chronology", 24, kAlign, {}},
    {492, "chronicle collection", 576, kAlign, {}},
    {505, "spacetime element", 216, kAlign, {}},
    {506, "scene header", 296, kAlign, {}},
    {508, "spacetime collection", 720, kAlign, {}},
    {512, "belief", 32, kAlign, {}},
    {515, "belief collection", 592, kAlign, {}},
    {518, "type record", 208, kAlign, kTypeRecord},
    {527, "package key", 324, 0, {}},
    {539, "slot reference", 8, kAlign, kSlotReference},
    {543, "collection cursor", 112, kAlign, {}},
    {550, "replica work state", 56, kAlign, {}},  // what the layout engine adds for an element
    {556, "experience", 116, 0, kExperience},
    {557, "", 8, kAlign, {}},
    {558, "argument record", 8, kAlign, kArguments},
    {565, "", 16, kAlign, {}},
    {578, "work plan", 184, kAlign, kWorkPlan},
    // A goal is 64 bytes in the goal lists and 112 elsewhere: the row has the
    // larger, and loaders copy only their item size.
    {581, "goal", 112, kAlign, {}},
    {582, "bug record", 120, kAlign, {}},
    {596, "media-bank entry", 336, kAlign, kMediaBankEntry},  // its kind word at +16 names a continuation
    {604, "continuation", 8, kAlign, {}},        // u16 at +2: the slot of its media-bank entry
    {606, "bookmark", 406, kAlign, kWebPage},  // a web page shown as an element
    {651, "typing text record", 1384, kAlign, kTypingText},
    {673, "navigation", 8, kAlign, kNavigation},  // content, container, companion, container
    {678, "container state", 432, kAlign, {}},
    {750, "render target", 908, kAlign, kRenderTarget},
    {765, "session request", 1, 0, kByte},  // low five bits the request code
    // The sound tools: one head of 196 bytes, the larger ones with a tail.
    {807, "camera reference", 72, kAlign, kCameraReference},
    {854, "recognizer session", 176, kAlign, {}},
    {856, "speaking voice tool", 216, kAlign, {}},
    {857, "wave tool", 232, kAlign, {}},
    {858, "MiNu tool", 196, kAlign, {}},
    {859, "imagined audio tool", 196, kAlign, {}},
    {860, "envelope tool", 196, kAlign, {}},
    {861, "We tool", 196, kAlign, {}},
    {862, "hearing tool", 240, kAlign, {}},
    {863, "instrument tool", 208, kAlign, {}},
    {864, "reverb tool", 196, kAlign, {}},
    {865, "synth tool", 212, kAlign, {}},
    // The layout engine's element kinds: the element dispatch copies each
    // record at its size; the manipulation and drive operations step members.
    {867, "text element", 256, kAlign, kTextElement},
    {868, "picture element", 220, kAlign, kElement},
    {869, "MiNu element", 200, kAlign, kElement},
    {870, "shape element", 192, kAlign, kElement},
    {871, "Ku element", 224, kAlign, {}},
    {872, "We element", 200, kAlign, {}},
    {873, "scene element", 312, kAlign, kSceneElement},
    {874, "Gwz element", 208, kAlign, {}},
    {875, "flat element", 224, kAlign, kElement},
    {876, "Gwa element", 272, kAlign, {}},
    {877, "Gwi element", 208, kAlign, {}},
    {889, "element view", 4, kAlign, kElementView},
    {890, "media format", 4, kAlign, kMediaFormat},
};
constexpr u32 kRowCount = sizeof kRows / sizeof kRows[0];
static_assert(CatalogueFault(kRows, kRowCount) == 0, "a catalogue row the member walk cannot take");

// Every push of a typed value asks for its type's row: a table by id (row
// number + 1, 0 for none) answers it in one load.
constexpr u32 kLastId = kRows[kRowCount - 1].Id;
struct RowIndex {
  u16 Of[kLastId + 1];
};
constexpr RowIndex MakeRowIndex() {
  RowIndex x{};
  for (u32 i = 0; i < kRowCount; ++i) x.Of[kRows[i].Id] = (u16)(i + 1);
  return x;
}
static_assert(kRowCount < 0xFFFF, "row numbers fit the index");
constexpr RowIndex kRowIndex = MakeRowIndex();

const CatalogueRow* Find(u32 id) {
  if (id > kLastId) return nullptr;
  const u32 n = kRowIndex.Of[id];
  return n ? &kRows[n - 1] : nullptr;
}

// Before package 0 is seeded, a row's whole-type descriptor comes from here.
// Several brains may ask first at once: the table is made by one of them,
// whole, before any gets a row of it (a row being described reads zero).
struct WholeTable {
  JyNo__Ti_t Of[kRowCount];
};

WholeTable MakeWholeTable() {
  WholeTable t;
  for (u32 i = 0; i < kRowCount; ++i) CatalogueDescribeWhole(kRows[i], &t.Of[i]);
  return t;
}

JyNo__Ti_t* WholeOf(const CatalogueRow* r) {
  static WholeTable whole = MakeWholeTable();
  return &whole.Of[r - kRows];
}

// The seeded type record of package 0, without loading or reporting.
JyKo__Ti_t* Seeded(u32 type) {
  if (TxVx_Package(type) != 0) return nullptr;
  JxKo__Ti_t* types = hrx2_tz::KeptCollection(0, Tx_KyJy__Jy__Jx, KuTi__Changes());
  JyKo__Ti_t* t = types ? (JyKo__Ti_t*)hrx2_tz::BlockElement(&types->JxKz_KuTi, TxVx_Index(type)) : nullptr;
  return t && TxKo_Named(t) && t->Groups[0] ? t : nullptr;
}

// The seeded whole-type descriptor, or null.
JyNo__Ti_t* SeededWhole(JyKo__Ti_t* t) {
  const Hrx0_Ta__ElementRef g = t->Groups[0];
  JxKo__Ti_t* fields = hrx2_tz::KeptCollection(TxVx_Package((u32)(g >> 32)), TxVx_Index((u32)(g >> 32)), KuTi__Changes());
  const JxRe__Ti_t* group = fields ? (const JxRe__Ti_t*)hrx2_tz::BlockElement(&fields->JxRe_KuTi, (u32)g) : nullptr;
  return group ? (JyNo__Ti_t*)hrx2_tz::BlockElement(&fields->JxKz_KuTi, group->FirstItem) : nullptr;
}

}  // namespace

const Catalogue hrx1_to::kBuiltInCatalogue = {kRows, kRowCount};

JyNo__Ti_t* hrx1_to::TypeDescriptor(u32 type) {
  if (JyKo__Ti_t* t = Seeded(type))
    if (JyNo__Ti_t* whole = SeededWhole(t)) return whole;
  return hrx1_to::CatalogueWhole(type);
}

JyNo__Ti_t* Hrx1_To__JyKo__JyNo_p(u32 type) {
  return hrx1_to::TypeDescriptor(type);
}

JyNo__Ti_t* hrx1_to::CatalogueWhole(u32 type) {
  const CatalogueRow* r = Find(type);
  return r ? WholeOf(r) : nullptr;
}

i32 Hrx1_To__JyKo__Frz(HriKx_v* ctx, u32 type, u32* size, u32* flags, JyNo__Ti_t** descriptor) {
  if (TxVx_Package(type) == 0) {
    JyKo__Ti_t* t = Seeded(type);
    JyNo__Ti_t* whole = t ? SeededWhole(t) : nullptr;
    if (whole) {
      *size = t->Size;
      *flags = t->Flags;
      if (descriptor) *descriptor = whole;
    }
    if (whole) return ORV_OK;
  }
  const CatalogueRow* r = Find(type);
  if (!r) {
    // A type no row names is a record never made: no size, not a size of 0.
    char name[64];
    snprintf(name, sizeof name, "%s Jy_x%X", __func__, type);
    if (SyKi_l.MoDz) ORV_STUB_ONLY_NAMED(ctx, name);
    return ORV_SLOT_WRONG_TYPE;
  }
  *size = r->Size;
  *flags = CatalogueFlags(kRows, kRowCount, *r);
  if (descriptor) *descriptor = WholeOf(r);
  return ORV_OK;
}

u32 Hrx1_To__JyKo__Seed(HriKx_v* ctx, u32 pool_index) {
  return hrx1_to::SeedCatalogue(ctx, pool_index, kBuiltInCatalogue);
}
