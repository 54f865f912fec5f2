// Containers and visual composition: the shared records of the container
// family (layout boxes first; container state, art instances and the rest
// join as their owners land) and of the input side (device classes and the
// intent a device feature stands for). These are stored rows of package
// files, so every offset is asserted.
#pragma once

#include <stddef.h>

#include "Orvanta.h"
#include "RecordStore.h"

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
// ContainerState: element 0 of the attic's "Markers" collection (type 678,
// 432 bytes). Container references are element references {index low,
// collection high}; a collection half of 0 is no container. The ten at 160 to
// 232 are the ones a channel rebuild re-maps. View pairs are (mode word 0x20 |
// mode, code); code 20 is the only one the view logic knows.
struct ContainerState {
  u8 Kept0[16];
  i32 ViewMode, ViewCode;
  i32 PreviousView[2];
  i32 ForwardView[2];
  u8 ViewArea[96];       // cleared on every channel rebuild
  u64 Cleared136;
  u32 Words144[2];
  u8 Kept152[8];
  u64 Pending;           // the container the next view-mode change opens
  u64 Fallback;          // used when the current one is empty
  u64 Further;
  u64 Current;
  u64 Previous;
  u64 More[5];
  u64 Focus;             // focus element of the current view
  u8 Kept248[20];
  u16 Words268[2];
  u8 Kept272[12];
  u16 Words284[2];
  u8 Kept288[144];
};
static_assert(sizeof(ContainerState) == 432);
static_assert(offsetof(ContainerState, ViewMode) == 16 && offsetof(ContainerState, ViewCode) == 20);
static_assert(offsetof(ContainerState, PreviousView) == 24 && offsetof(ContainerState, ForwardView) == 32);
static_assert(offsetof(ContainerState, ViewArea) == 40 && offsetof(ContainerState, Cleared136) == 136);
static_assert(offsetof(ContainerState, Words144) == 144 && offsetof(ContainerState, Pending) == 160);
static_assert(offsetof(ContainerState, Fallback) == 168 && offsetof(ContainerState, Further) == 176);
static_assert(offsetof(ContainerState, Current) == 184 && offsetof(ContainerState, Previous) == 192);
static_assert(offsetof(ContainerState, More) == 200 && offsetof(ContainerState, Focus) == 240);
static_assert(offsetof(ContainerState, Words268) == 268 && offsetof(ContainerState, Words284) == 284);
constexpr u32 CONTAINER_STATE_TYPE = 678;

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
