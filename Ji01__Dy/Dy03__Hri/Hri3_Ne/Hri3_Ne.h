// Containers and visual composition: the shared records of the container
// family (container references, the container state, art instances, layout
// boxes) and of the input side (device classes and the intent a device
// feature stands for), and the container services. These are stored rows of
// package files, so every offset is asserted.
#pragma once

#include <stddef.h>

#include "Orvanta.h"
#include "RecordStore.h"

struct Hrx3_Gu__VxTu;

// ---------------------------------------------------------------------------
// ByBz: a layout box, item type 379, 344 bytes. The default containers of the
// study store are rows of it. Its first 196 bytes are the tool head (sound
// tools fill the same head); the words the layout engine does not read yet
// keep the names of what they hold in the defaults and are stored unchanged.

constexpr u32 BYBZ_TYPE = 379;
constexpr u32 BYBZ_TOOL_HEAD_BYTES = 196;

struct ByBz {
  u64 Name;                // text reference of the box's name
  u32 TypeWord;            // an ability type word, fetched when the row is made
  u32 Word12;
  ToVy Subject;            // what the box shows; the defaults hold a group reference or zero
  u32 BoxParams[8];        // +32..+63: the placement's second value, read as eight f32
  u8 Zero64[24];
  u32 Word88;
  u32 Word92;
  u32 StyleWord;           // +96
  u32 Word100;
  u8 Zero104[8];
  u64 Ref112;              // element reference
  u64 Ref120;              // element reference
  u32 Word128, Word132;
  u8 Zero136[12];
  u32 Word148, Word152, Word156, Word160;
  i32 Period;              // update period in milliseconds; -1 on change only
  u8 Zero168[8];
  u32 Word176, Word180;
  f32 Scroll[3];           // +184: the scroll the box gives its children
  f32 Zoom;                // +196: the zoom the box gives its children
  u8 ShowMask;             // +200: selection slot
  u8 Pad201[3];
  f32 ItemsShown;          // +204: number of items shown (rounded up)
  f32 Scale[3];
  u32 Word220;
  f32 Word224, Word228;
  u32 Word232, Word236;
  u64 ContentGroup;        // +240: the box's content group
  u8 Zero248[8];
  u32 Word256;
  u32 FillWord;            // +260: bits 0-2 fill mode, 14-19 line limit
  u64 StyleRef;            // +264: the box style (theme) reference
  u64 AncestorConnector;   // +272
  u64 Editor;              // +280: editor element reference
  u8 Zero288[20];
  u32 Flags;               // +308: bit 1 suppresses the style lookup
  u8 Zero312[28];
  u32 Word340;
};
static_assert(sizeof(ByBz) == 344);
static_assert(offsetof(ByBz, TypeWord) == 8);
static_assert(offsetof(ByBz, Word12) == 12);
static_assert(offsetof(ByBz, Subject) == 16);
static_assert(offsetof(ByBz, BoxParams) == 32);
static_assert(offsetof(ByBz, Word88) == 88);
static_assert(offsetof(ByBz, StyleWord) == 96);
static_assert(offsetof(ByBz, Word100) == 100);
static_assert(offsetof(ByBz, Ref112) == 112);
static_assert(offsetof(ByBz, Ref120) == 120);
static_assert(offsetof(ByBz, Word128) == 128);
static_assert(offsetof(ByBz, Word148) == 148);
static_assert(offsetof(ByBz, Word156) == 156);
static_assert(offsetof(ByBz, Period) == 164);
static_assert(offsetof(ByBz, Word176) == 176);
static_assert(offsetof(ByBz, Scroll) == 184);
static_assert(offsetof(ByBz, Zoom) == BYBZ_TOOL_HEAD_BYTES);
static_assert(offsetof(ByBz, ShowMask) == 200);
static_assert(offsetof(ByBz, ItemsShown) == 204);
static_assert(offsetof(ByBz, Scale) == 208);
static_assert(offsetof(ByBz, Word224) == 224);
static_assert(offsetof(ByBz, Word232) == 232);
static_assert(offsetof(ByBz, ContentGroup) == 240);
static_assert(offsetof(ByBz, Word256) == 256);
static_assert(offsetof(ByBz, FillWord) == 260);
static_assert(offsetof(ByBz, StyleRef) == 264);
static_assert(offsetof(ByBz, AncestorConnector) == 272);
static_assert(offsetof(ByBz, Editor) == 280);
static_assert(offsetof(ByBz, Flags) == 308);
static_assert(offsetof(ByBz, Word340) == 340);

// ---------------------------------------------------------------------------
// Device classes. The study's intents keep one group per class in their first
// super-group, so a class is also the index of its group there.

enum MzMo__TraKy : u32 {
  MzMo__TraKy__Synth_k, MzMo__TraKy__Meter_k, MzMo__TraKy__MzBuDru_k, MzMo__TraKy__MzBuDri_Fz_k,
  MzMo__TraKy__MzBuDri_Zx_k, MzMo__TraKy__Tpad_Fz_k, MzMo__TraKy__Tpad_Zx_k, MzMo__TraKy__Joy_k,
  MzMo__TraKy__Wheel_k, MzMo__TraKy__Gamepad_k, MzMo__TraKy__MzPe_k, MzMo__TraKy__Recog_k,
  MzMo__TraKy__MzPo_k, MzMo__TraKy__KaMzGz_k, MzMo__TraKy__Glove_Fz_k, MzMo__TraKy__Glove_Zx_k,
  MzMo__TraKy__Bci_k, MzMo__TraKy__GoMz_k, MzMo__TraKy__Facetrk_k, MzMo__TraKy__Figtrk_k,
  MzMo__TraKy__Handtrk_Fz_k, MzMo__TraKy__Handtrk_Zx_k, MzMo__TraKy__Spctrk_k, MzMo__TraKy__Walktrk_k,
  MzMo__TraKy__MzJoDri_Fz_k, MzMo__TraKy__MzJoDri_Zx_k, MzMo__TraKy__Gauntlet_Fz_k, MzMo__TraKy__Gauntlet_Zx_k,
  MzMo__TraKy__GESTR_Fz_k, MzMo__TraKy__GESTR_Zx_k, MzMo__TraKy__Unk_Z_k, MzMo__TraKy__Unk_W_k,
  MzMo__TraKy__Unk_A_k, MzMo__TraKy__Unk_B_k,
  MzMo__TraKy__Count
};

// ---------------------------------------------------------------------------
// Intent (binding record), item type 375, 36 bytes: a device feature mapped to
// what the user means by it. Unbound (binding 0) until a device whose class
// equals bits 0-6 of ClassFlags and that has more than Channel channels is
// linked; the link writes the binding and the device's value. The input side
// reads the same words under its own names (the aliases).

constexpr u32 MOSZ_INTENT_TYPE = 375;
constexpr u32 MOSZ_INTENT_CLASS_MASK = 0x7F;
// The collection of axis responses the intents name ({k, 27}), without a
// package number: collection 27 of package 0.
constexpr u32 MOSZ_INTENT_AXIS_COLLECTION = 27;

struct MoSz__Intent_t {
  union {
    u32 Binding[2];     // +0 {channel index, the device's channel collection}; 0 until linked
    u32 ChannelRef[2];
  };
  union {
    u32 Axis[2];        // +8 {k, 27}
    u32 Curve[2];       // the response curve {index, collection}
  };
  union {
    u32 Descriptor;     // +16 packed input descriptor
    u32 BindingWord;
  };
  union {
    u32 DeviceValue;    // +20 written from the device when linked
    struct {
      u16 DeviceIndex;  // the linked device's row; a u16, so that the sub-id survives the link
      i16 SubId;        // +22 the device sub-id the binding wants
    };
  };
  u32 ClassFlags;       // +24 bits 0-6 the class required (0 any), 7-9 flags
  u16 Channel;          // +28 the channel on the device
  u16 Second;           // +30 second index
  union {
    f32 Weight;         // +32
    f32 Factor;
  };
};
static_assert(sizeof(MoSz__Intent_t) == 36);
static_assert(offsetof(MoSz__Intent_t, Axis) == 8);
static_assert(offsetof(MoSz__Intent_t, Descriptor) == 16);
static_assert(offsetof(MoSz__Intent_t, DeviceValue) == 20 && offsetof(MoSz__Intent_t, SubId) == 22);
static_assert(offsetof(MoSz__Intent_t, ClassFlags) == 24);
static_assert(offsetof(MoSz__Intent_t, Channel) == 28);
static_assert(offsetof(MoSz__Intent_t, Second) == 30);
static_assert(offsetof(MoSz__Intent_t, Weight) == 32);

// ---------------------------------------------------------------------------
// SuTe: a container reference, the element reference of a container
// {collection TxVx high, element index low}. Below 2^32 (collection 0) it
// names no container, and every service here does nothing for it.

typedef u64 SuTe;
constexpr bool SuTe_Is(SuTe a) { return (a >> 32) != 0; }
constexpr u32 SuTe_Collection(SuTe a) { return (u32)(a >> 32); }
constexpr u32 SuTe_Index(SuTe a) { return (u32)a; }

// ---------------------------------------------------------------------------
// ContainerState: element 0 of the attic's "Markers" collection (type 678,
// 432 bytes): which container is current, how it is viewed, and what the
// pointer does over it. The layout engine writes the hover half back every
// frame (flags, timers, pointer words); the frame changes only bits 1-4 of the
// marker word, the drag keeps its marker in bits 19-31. Names in the second
// column of a union are the drag and pointer handlers' names for the same
// bytes. View pairs are (mode word 0x20 | mode, code); code 20 is the only one
// the view logic knows.

constexpr u32 CONTAINER_STATE_TYPE = 678;
constexpr u32 CONTAINER_STATE_REFS = 10;        // the references at +160..+232
constexpr u32 CONTAINER_STATE_REFS_OFFSET = 160;
constexpr i32 CONTAINER_VIEW_CODE = 20;

struct ContainerState {
  u32 MarkerWord;          // +0 bit 1 pointer still, 2 element hit, 3-4 further hits; 19-31 drag marker
  u32 PreviousHoverScreen; // +4 the hover screen before this one
  u16 HoverScreen;         // +8 255 when the pointer is on no screen
  u16 StillTimer;          // +10 ms the pointer has stood still (bounded)
  u16 HitTimer;            // +12 ms an element has been hit (bounded)
  u16 DragStep;            // +14 0 no drag, counted up by each step, stays at 0xFFFF
  union {
    struct {
      i32 ViewMode;        // +16 0x20 | mode
      i32 ViewCode;        // +20
    };
    u64 View;
  };
  union {
    i32 PreviousView[2];   // +24 read by back
    i32 BaseView[2];
  };
  union {
    i32 ForwardView[2];    // +32 read by forward
    i32 SavedView[2];
  };
  union {
    u8 ViewArea[96];       // +40 the hit element's draw blocks; cleared on every channel rebuild
    u8 DragPlan[96];       // a work plan run at drag begin and end
    struct {
      u8 ViewAreaHead[88];
      u32 MarkerFlags;     // +128 drag end acts when (MarkerFlags & 0x1800) == 0x800
      u32 ViewAreaTail;
    };
  };
  u64 TileLevel;           // +136 the hit element's tile level word; cleared on every rebuild
  u32 Words144[2];
  f64 HoverTime;           // +152 seconds of the last hover write-back
  u64 Pending;             // +160 the container under the pointer; the next view change opens it
  u64 Fallback;            // +168 used when the current one is empty
  union {
    u64 Further;           // +176
    u64 DragTarget;        // the container being dragged
  };
  u64 Current;             // +184
  u64 Previous;            // +192
  u64 More[5];             // +200..+232
  u64 Focus;               // +240 focus element of the current view
  u8 Kept248[8];
  u8 PointerHead[12];      // +256 pointer words of the hover write-back
  u16 HitFadeDelay;        // +268 the hit timer's fade-in starts after this many ms
  u16 HitFadeSpan;         // +270 and takes this many
  u8 PointerMiddle[12];
  u16 StillFadeDelay;      // +284 the still timer's fade-out starts after this many ms
  u16 StillFadeSpan;       // +286 and takes this many
  f32 Pointer[3];          // +288 pointer x, y, z
  u32 PointerTail;
  f32 PointerDelta[2];     // +304 movement since the last frame
  u32 Word312;             // +312..+351 the delta's companion words
  f32 Highlight;           // +316 the focus highlight last written
  u64 DragArgs;            // +320 two f32 handed to the drag plan
  u8 Companion328[8];
  u64 DragRef;             // +336
  u8 Companion344[8];
  f32 DragOrigin[3];       // +352 pointer when the drag began
  u32 Word364;
  union {
    f32 HitCentre[2];      // +368 centre of the hit element
    f32 LastPointer[2];
  };
  union {
    f32 HitHalfSize[2];    // +376 its half sizes
    f32 StepScale[2];
  };
  union {
    f32 ScreenReciprocal[4]; // +384 1/width, 1/height, 1/mean size of the hover screen
    f32 MoveScale[4];
  };
  f32 StartPlace[4];       // +400
  f32 StartSpan[4];        // +416
};
static_assert(sizeof(ContainerState) == 432);
static_assert(offsetof(ContainerState, PreviousHoverScreen) == 4 && offsetof(ContainerState, HoverScreen) == 8);
static_assert(offsetof(ContainerState, StillTimer) == 10 && offsetof(ContainerState, HitTimer) == 12);
static_assert(offsetof(ContainerState, DragStep) == 14);
static_assert(offsetof(ContainerState, ViewMode) == 16 && offsetof(ContainerState, ViewCode) == 20);
static_assert(offsetof(ContainerState, View) == 16);
static_assert(offsetof(ContainerState, PreviousView) == 24 && offsetof(ContainerState, ForwardView) == 32);
static_assert(offsetof(ContainerState, ViewArea) == 40 && offsetof(ContainerState, MarkerFlags) == 128);
static_assert(offsetof(ContainerState, TileLevel) == 136 && offsetof(ContainerState, Words144) == 144);
static_assert(offsetof(ContainerState, HoverTime) == 152);
static_assert(offsetof(ContainerState, Pending) == CONTAINER_STATE_REFS_OFFSET);
static_assert(offsetof(ContainerState, Fallback) == 168 && offsetof(ContainerState, Further) == 176);
static_assert(offsetof(ContainerState, Current) == 184 && offsetof(ContainerState, Previous) == 192);
static_assert(offsetof(ContainerState, More) == 200 && offsetof(ContainerState, Focus) == 240);
static_assert(offsetof(ContainerState, Focus) == CONTAINER_STATE_REFS_OFFSET + 8 * CONTAINER_STATE_REFS);
static_assert(offsetof(ContainerState, PointerHead) == 256);
static_assert(offsetof(ContainerState, HitFadeDelay) == 268 && offsetof(ContainerState, HitFadeSpan) == 270);
static_assert(offsetof(ContainerState, StillFadeDelay) == 284 && offsetof(ContainerState, StillFadeSpan) == 286);
static_assert(offsetof(ContainerState, Pointer) == 288 && offsetof(ContainerState, PointerDelta) == 304);
static_assert(offsetof(ContainerState, Highlight) == 316 && offsetof(ContainerState, DragArgs) == 320);
static_assert(offsetof(ContainerState, DragRef) == 336 && offsetof(ContainerState, DragOrigin) == 352);
static_assert(offsetof(ContainerState, HitCentre) == 368 && offsetof(ContainerState, HitHalfSize) == 376);
static_assert(offsetof(ContainerState, ScreenReciprocal) == 384 && offsetof(ContainerState, StartPlace) == 400);
static_assert(offsetof(ContainerState, StartSpan) == 416);

// ---------------------------------------------------------------------------
// Art instance, element type 240: one visible element of a screen, an item of
// the screen's "Screen Art Bank". The template elements it is copied from
// have the same layout; the copy keeps +0..+87 and fills the rest.

constexpr u32 ART_INSTANCE_TYPE = 240;
constexpr u32 ART_INSTANCE_KEPT_BYTES = 88;  // +0..+87 come from the template
constexpr u32 ART_INSTANCE_FILLED_END = 228; // +88..+227 are cleared in the copy
constexpr u32 ART_NO_ANCHOR = 0xFFFFFFFFu;

// State word bits.
constexpr u32 ART_STATE_WRITEBACK_CLEAR = 0x3FFE;  // bits 1-13 do not go back to the template
constexpr u32 ART_STATE_CLIP = 1u << 14;
constexpr u32 ART_STATE_COLLAPSED = 1u << 17;
constexpr u32 ART_STATE_FIXED_CELLS = 1u << 18;
constexpr u32 ART_STATE_EVENT = 1u << 19;
constexpr u32 ART_STATE_BOX = 1u << 20;
constexpr u32 ART_STATE_EVENT_ARMED = 1u << 22;
constexpr u32 ART_STATE_SHOWN = 1u << 26;
constexpr u32 ART_STATE_HIDDEN = 1u << 31;

struct ArtInstance {
  u64 Shows;               // +0 the thing shown (a ByBz box, an asset, ...); 0 = none
  u8 Box8[8];              // +8 box data kept in the copy, not written back
  u8 Box16[16];            // +16..+55 box data, written back to the template
  f32 Offset[3];           // +32 along x, y, z
  f32 Margin[3];           // +44
  u32 State;               // +56 ART_STATE_* bits; 1-3 state, 4-7 sub-state, 8-13 ordinal
  u8 Mask;                 // +60 tested against the parent box's show mask
  u8 Byte61;
  u8 Kept62[4];            // +62..+65 written back; cleared in the copy
  u16 Word66;              // +66 written back; cleared in the copy
  u32 Anchors[4];          // +68 indices in the template's own collection
  u32 Word84;
  u64 Source;              // +88 the template element this one was copied from
  u32 Tanks[4];            // +96 replica tanks of its layers; 0xFFFFFFFF = none
  u64 Colour;              // +112 colour reference of its colour command
  u32 Size[3];             // +120 integer width, height, depth (the box event reads the height)
  u32 Word132;
  u64 Style;               // +136 element of the style collection
  f32 Scroll[3];           // +144 the scroll it gives its children (1/16 units)
  f32 Zoom;                // +156
  f32 Extent[6];           // +160 x0, x1, y0, y1, z0, z1
  f32 Shift[2];            // +184
  u8 Zero192[8];
  // +200: six u16 edge paddings; the rebuild stores the style element's u64
  // at +1688 in their first eight bytes.
  u16 Padding[6];
  u32 BankAnchors[4];      // +212 the anchors as art bank indices
  u32 Word228;
};
static_assert(sizeof(ArtInstance) == 232);
static_assert(offsetof(ArtInstance, Box16) == 16 && offsetof(ArtInstance, Offset) == 32);
static_assert(offsetof(ArtInstance, Margin) == 44 && offsetof(ArtInstance, State) == 56);
static_assert(offsetof(ArtInstance, Mask) == 60 && offsetof(ArtInstance, Kept62) == 62);
static_assert(offsetof(ArtInstance, Word66) == 66 && offsetof(ArtInstance, Anchors) == 68);
static_assert(offsetof(ArtInstance, Source) == ART_INSTANCE_KEPT_BYTES && offsetof(ArtInstance, Size) == 120);
static_assert(offsetof(ArtInstance, Tanks) == 96 && offsetof(ArtInstance, Colour) == 112);
static_assert(offsetof(ArtInstance, Style) == 136 && offsetof(ArtInstance, Scroll) == 144);
static_assert(offsetof(ArtInstance, Zoom) == 156 && offsetof(ArtInstance, Extent) == 160);
static_assert(offsetof(ArtInstance, Shift) == 184 && offsetof(ArtInstance, Padding) == 200);
static_assert(offsetof(ArtInstance, BankAnchors) == 212);
static_assert(offsetof(ArtInstance, Word228) == ART_INSTANCE_FILLED_END);
constexpr u32 ART_INSTANCE_STYLE_VALUE = 200;  // u64, see Padding

// ---------------------------------------------------------------------------
// Container services. Records are reached only through the gates, each held
// for one element access; missing records are never errors: a step that
// cannot read skips what it would write. Status codes stay as they were.

// Fixed records of the study and attic stores.
constexpr u32 HRI3_MARKERS = TXKU_ATTIC_BASE | 16;         // ContainerState is its element 0
constexpr u32 HRI3_POINTER_TOOL = TXKU_STUDY_BASE | 180;   // element 0: tool mode u16 at +49, sub-mode at +51
constexpr u32 HRI3_POINTER_TOOL_AT = 49;
constexpr u32 HRI3_UNOPENED = TXKU_STUDY_BASE | 117;       // a pending container made from these never opens
constexpr u32 HRI3_VIEW_TEMPLATES = TXKU_STUDY_BASE | 118; // element 169 + mode is the view of mode
constexpr u32 HRI3_STYLE_CHOICE = TXKU_STUDY_BASE | 144;   // element 0's first u64 names the chosen style
constexpr u32 HRI3_DEFAULT_STYLES = TXKU_STUDY_BASE | 25;
constexpr u32 HRI3_VIEW_TEMPLATE_BASE = 137;               // template index - 137 = the view mode word
constexpr u32 HRI3_TOOL_MODE_VIEWED = 768;

// Close: 1 after the close report, 0 for no container, no state or nothing
// current (and then nothing is logged).
ORV_API int Hri3_Ne__ByBz__Chi_y(HriKx_v* ctx, SuTe a);
// Touches a's channel root when a has one and it differs from b's.
ORV_API void Hri3_Ne__HriKu__SuTe__GeGy_ChyStz(HriKx_v* ctx, SuTe a, SuTe b);
// Touches a's channel root; then, unless state is -1, a becomes the current
// container of that container-state element (the one before it previous).
// The floats are carried, not used.
ORV_API void Hri3_Ne__HriKu__SuTe__GeGy_ChyBreNi(HriKx_v* ctx, SuTe a, i32 state, f32 unused_x, f32 unused_y);
// Sets the container view mode (low 3 bits), opening the pending container.
ORV_API void Hri3_Ne__HriKu_Drz__ChyYz(HriKx_v* ctx, u32 mode);
// Back and forward: the view mode of the view before (+24) or of the forward
// view (+32) when the view code is 20 and the mode word at most 0x21, else
// mode 1. Operation handlers; their cells are the handler family's.
ORV_API u64 JiWx__ToSmi__HriKu_Drz__YzRi__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__ToSmi__HriKu_Drz__YzFi__ChyYz(HriKx_v* ctx);

// ---------------------------------------------------------------------------
// Art bank rebuild. The work list holds at most 128 entries and the bank at
// most 4,096 instances (the old-to-new map's capacity).

constexpr u32 HRI3_WORK_LIST_ENTRIES = 128;
constexpr u32 HRI3_ART_BANK_MOST = 4096;
constexpr u32 HRI3_BANK_ITEM_TYPE = 238;

// Rebuilds the art bank from the channel's template trees; answers seconds
// since start. Nothing once the exit level is above 9.
ORV_API f64 Hri3_Ne__HriKu__SuKaFu_ChySuTe(HriKx_v* ctx, i32 tag, u32 bank, u64 channel, u16 ignored);
// Writes every instance's box state back to its template.
ORV_API void Hri3_Ne__HriKu__SuTe__SuKa__FuYy(HriKx_v* ctx, i32 tag, u32 bank);
// Re-maps the container state's ten references into the rebuilt bank and
// stores the view pair (mode word, code) at +16.
ORV_API void Hri3_Ne__HriKu_DrzSuTe__Yy(HriKx_v* ctx, i32 tag, u32 bank, const u64* view_pair);
// The focus highlight, every 1/30 s: operation (4,37), re-queues itself.
ORV_API u64 JiWx__SyTz3__Hri__Hri3_Ne__HriKu__BriYe(HriKx_v* ctx);
constexpr f32 HRI3_HIGHLIGHT_FLOOR = 1.0f / 255.0f;
constexpr f64 HRI3_HIGHLIGHT_PERIOD = -0.03333333;

// ---------------------------------------------------------------------------
// Layout walk and element extents. The element dispatch gives each art
// instance a placement spec; the walk gathers the elements it is placed
// against and the extents place it. Edges are in the layout context's units.

struct HryMoYx;

// Placement spec of an element.
//  Flags: bits 0-3 placement kind, 13 synthetic anchor, 14-23 anchors of slots
//   6, 7, 8, 10, 9, 11, 12, 13, 14, 15, 26-31 the anchor set.
//  Size: bits 0-5, 6-11, 12-17 minimum (fixed-cell: actual) size in cells,
//   26-27 and 28-29 the x and y shift modes (0 add, 1 subtract, else none).
//  Swap: bit 0 z, 1 x, 2 y.
//  Edge: per edge x0, x1, y0, y1, z0, z1 {flags, whole, fraction}; flags bits
//   0-3 related slot, 4-5 unit (size, U1, U2, U3), 6 negative, 7 padding,
//   8-9 reference point (same edge, opposite edge, centre, zero).
struct Hri3_Ne__Placement {
  u32 Flags;
  u32 Size;
  u16 Swap;
  u16 Edge[6][3];
  u16 Pad46;
};
static_assert(sizeof(Hri3_Ne__Placement) == 48 && offsetof(Hri3_Ne__Placement, Edge) == 10);

// One anchor set: {element index, present} for slots 6, 7, 8, 10, 9, 11, 12,
// 13, 14, 15 in that order, and the synthetic anchor's x, y, z.
struct Hri3_Ne__AnchorSet {
  u32 Anchor[10][2];
  u32 Synthetic[3];
};
static_assert(sizeof(Hri3_Ne__AnchorSet) == 92);

// Related elements: slot 0 the element (the caller's), 1 its root, 2 its
// parent, 3 and 4 its siblings, 5 the synthetic anchor, 6-15 anchors. Slots
// that name nothing hold the default element; the synthetic anchor is built
// in the scratch element.
constexpr u32 HRI3_RELATED_SLOTS = 16;
struct Hri3_Ne__Related {
  ArtInstance* Slot[HRI3_RELATED_SLOTS];
  ArtInstance Default;
  ArtInstance Scratch;
};

// 1 when every selected anchor exists and is not degenerate (x0 = x1 and
// y0 = y1), else 0; 0 also when the element's collection is not an art bank.
ORV_API u32 Hri3_Ne__SuTe_WaJo__DoFy_y(HriKx_v* ctx, HryMoYx* layout, u64 element, u64 ignored,
                                      const Hri3_Ne__Placement* spec, Hri3_Ne__Related* related,
                                      const Hri3_Ne__AnchorSet* anchors, u32 anchor_count);
// 1 when the element has a non-zero integer width, height and depth after
// placement and clipping; else 0 with its extents and sizes zero.
ORV_API u32 Hri3_Ne__SuTe_WaJo__VeFy__Hry_y(HriKx_v* ctx, HryMoYx* layout, u64 element, ArtInstance* art,
                                           const Hri3_Ne__Placement* spec, Hri3_Ne__Related* related,
                                           const Hri3_Ne__AnchorSet* anchors, u32 anchor_count);

// ---------------------------------------------------------------------------
// Layout boxes. A box's +240 counts as its content group only when it names a
// group (type 441, lane 6) of an existing collection: the default containers
// store other words there.

// 1 when the box the art instance shows (its +0 names a type-379 element) has
// a content group, which it walks once, loading each content item's kind
// element (+8); else 0.
ORV_API u32 Hri3_Ne__ByBz__KwzYu_y(HriKx_v* ctx, u64 art);

// ---------------------------------------------------------------------------
// The input side's records. A device is a row of host table 0x40002E
// (Hra5_Ka__MzMo_t) with a collection of channel records (MoBe): records 0-3
// are the device's summaries (0 reserved, 1 running sums, 2 peak, 3 peak
// change), record c + 4 is control c. Profile entries (type 435) name the
// binding super-group a linked device reads its bindings from.

constexpr u32 MOBE_TYPE = 368;
constexpr u32 MZMO_TYPE = 413;
constexpr u32 MZMO_PROFILE_TYPE = 435;
constexpr u32 MZMO_TABLE = 0x40002E;
constexpr u32 MOBE_SUMMARIES = 4;           // control c is record c + 4
constexpr f32 MOBE_DEAD_ZONE = 1e-6f;       // threshold of a new channel

// State flags: the low byte is recomputed by every sample, bits 8-31 are the
// owner's and survive it.
constexpr u32 MOBE_ACTIVE = 0x01, MOBE_MOVING = 0x02, MOBE_IDLE = 0x04, MOBE_TAP_PENDING = 0x08;
constexpr u32 MOBE_TAP = 0x10, MOBE_DOUBLE_TAP = 0x20, MOBE_PRESS = 0x40, MOBE_RELEASE = 0x80;

struct MoBe {
  u64 Name;          // text reference (phrase table 18), 0 = unnamed
  u8 Zero8[24];
  u32 BindingWord;   // +32: bits 26-31 select a ContainerState element
  i16 Index;         // +36: the record's own index (control + 4)
  i16 SubIndex;      // +38
  u32 Count;         // +40: active samples
  u32 Flags;         // +44
  f32 DeadZone;      // +48
  u32 HoldMs;        // +52: hold time while active, idle time while not
  f32 Sample[4];     // +56
  f32 Change[4];     // +72
};
static_assert(sizeof(MoBe) == 88);
static_assert(offsetof(MoBe, BindingWord) == 32 && offsetof(MoBe, Index) == 36 && offsetof(MoBe, SubIndex) == 38);
static_assert(offsetof(MoBe, Count) == 40 && offsetof(MoBe, Flags) == 44 && offsetof(MoBe, DeadZone) == 48);
static_assert(offsetof(MoBe, HoldMs) == 52 && offsetof(MoBe, Sample) == 56 && offsetof(MoBe, Change) == 72);

// A device row of 0x40002E; the 192-byte device description has the same
// layout (the creation copies it in). +176 is a u16: the sub-id lies at +178.
struct Hra5_Ka__MzMo_t {
  u8 Identity[8];
  u64 ChannelRecordWord;  // +8: the channel collection record's second word
  u8 Naming[128];
  u64 ProfileList;        // +144: group reference linked against; collection half +148 is the linked test
  u32 BindingGroup;       // +152: item index of the binding group in use
  u32 Word156;
  u32 Channels;           // +160: collection id of the channel records
  u8 Zero164[12];
  u16 DeviceIndex;        // +176: own index in 0x40002E
  i16 SubId;              // +178: also the preferred profile when nothing matches
  u16 ClassWord;          // +180: bits 1-6 profile entry matched, 7-15 device class
  u16 ChannelCount;       // +182: 4 + the control counts
  u8 ControlCounts[8];    // +184
};
static_assert(sizeof(Hra5_Ka__MzMo_t) == 192);
static_assert(offsetof(Hra5_Ka__MzMo_t, ChannelRecordWord) == 8 && offsetof(Hra5_Ka__MzMo_t, ProfileList) == 144);
static_assert(offsetof(Hra5_Ka__MzMo_t, BindingGroup) == 152 && offsetof(Hra5_Ka__MzMo_t, Channels) == 160);
static_assert(offsetof(Hra5_Ka__MzMo_t, DeviceIndex) == 176 && offsetof(Hra5_Ka__MzMo_t, SubId) == 178);
static_assert(offsetof(Hra5_Ka__MzMo_t, ClassWord) == 180 && offsetof(Hra5_Ka__MzMo_t, ChannelCount) == 182);
static_assert(offsetof(Hra5_Ka__MzMo_t, ControlCounts) == 184);
constexpr u32 Hra5_Ka__MzMo__Class(const Hra5_Ka__MzMo_t& d) { return d.ClassWord >> 7; }

// Profile entry, type 435: the work situation its bindings run in, the
// super-group (type 440, lane 5) of its binding groups, and 32 targets
// ({index, collection}; collection 0 = none).
struct MzMo__Profile_t {
  u64 Word0;
  u64 Situation;   // +8
  u64 SuperGroup;  // +16
  u32 Targets[32][2];
};
static_assert(sizeof(MzMo__Profile_t) == 280);
static_assert(offsetof(MzMo__Profile_t, Situation) == 8 && offsetof(MzMo__Profile_t, SuperGroup) == 16);
static_assert(offsetof(MzMo__Profile_t, Targets) == 24);

// The operation that applies every active device's bindings once (the
// devices of element 0 +40 of the study's preferences, box 143). A stored plan whose operation cell
// is empty skips its binding and leaves status 24.
ORV_API u64 JiWx__SyTz3__Hri__Hri3_Ne__DzMo__Wy(HriKx_v* ctx);

// One binding's decision on its channel (Decide): the value its source reads
// and the curve time (the hold time; 0xFFFFFFFF for press, tap and double
// tap); a value within 2^-23 of 0 is skipped; modifiers change the running
// scale, mode setters the mode (HRI3_BINDING_STATE); an action in the running
// mode with its sign's enable bit gives its target and plan slots
// (HRI3_BINDING_ACT).
enum : u32 { HRI3_BINDING_SKIP, HRI3_BINDING_STATE, HRI3_BINDING_ACT };
struct Hri3_Ne__BindingStep {
  f32 Scale;   // running, in and out
  u32 Mode;    // running, in and out
  f32 Value;
  u32 Time;
  u32 Target;  // slot of the device entry's targets
  u32 Plan;    // slot of the target's plans
};
ORV_API u32 Hri3_Ne__Binding__Decide(const MoBe* channel, u32 word, f32 factor, Hri3_Ne__BindingStep* step);
// Study collections the boxes draw from.
constexpr u32 HRI3_KIND_ELEMENTS = TXKU_STUDY_BASE | 0x4F;   // bank items' kind references
constexpr u32 HRI3_BLANK_BANK_ITEMS = TXKU_STUDY_BASE | 0x76;
constexpr u32 HRI3_TEXT_STYLES = TXKU_STUDY_BASE | 0x14;
constexpr u32 HRI3_LINE_GROUPS = TXKU_STUDY_BASE | 0x15;
constexpr u32 HRI3_LINE_SHAPES = TXKU_STUDY_BASE | 0x16;
constexpr u32 HRI3_LINE_FONTS = TXKU_STUDY_BASE | 0x18;
constexpr u32 HRI3_TEXT_ELEMENT_TYPE = 867, HRI3_GROUP_ELEMENT_TYPE = 870, HRI3_LINK_ELEMENT_TYPE = 875;
constexpr u32 HRI3_BANK_ITEM_CONTAINER = 1u << 20;
// A box event fills at most this many lines: the art bank's bound.
constexpr u32 HRI3_BOX_LINES_MOST = HRI3_ART_BANK_MOST;

// Places a box copied from `template_box` with the given subject and second
// value into container c, with a bank item of kind `kind`: the result of the
// final change notification, 0 when it stops early.
ORV_API u64 Hri3_Ne__ByBz__Cha(HriKx_v* ctx, u64 template_box, u64 kind, SuTe c, const void* subject,
                               const void* second);
// The box event of art instance `art` with line height h: fills the box's
// content group; 0 for no instance or a box without content group.
ORV_API u64 Hri3_Ne__ByBz__KwzChyBra(HriKx_v* ctx, u64 art, f32 h);
