// Visuals: the screen record with its frame block, the display record, the
// render target, the visual command and the emission header; the screens'
// add, refresh, channels, quad store and flip, and the frame update with its
// output hooks.
#pragma once

#include <stddef.h>

#include "Orvanta.h"
#include "Hro0_Bri.h"
#include "Hrz0_Yx.h"
#include "RecordStore.h"

// ---------------------------------------------------------------------------
// Identifiers. Study boxes are the study base | box (the base header's).
constexpr u32 HRY5_SCREENS = 0x400028;           // "Screens", one element per screen number
constexpr u32 HRY5_TARGETS = 0x400032;           // render targets ("Chip" of the log lines)
constexpr u32 HRY5_VIEW_RECORD = 0x400023;       // the system view record, element 0
constexpr u32 HRY5_DISPLAY_LIST = TXKU_STUDY_BASE | 0x6D;
constexpr u32 HRY5_NEW_DISPLAYS = TXKU_STUDY_BASE | 0x7B;
constexpr u32 HRY5_BROADCAST_BANK = TXKU_STUDY_BASE | 0x76;
constexpr u32 HRY5_METER = TXKU_STUDY_BASE | 0x94;
constexpr u32 HRY5_CAPTURE_REQUEST = TXKU_STUDY_BASE | 0xB2;
constexpr u32 HRY5_SCREEN_TYPE = 408;
constexpr u32 HRY5_DISPLAY_TYPE = 407;
constexpr u32 HRY5_COMMAND_TYPE = 382;
constexpr u32 HRY5_TARGET_TYPE = 750;
constexpr u32 HRY5_ART_INSTANCE_TYPE = 240;
constexpr u32 HRY5_QUEUE_DESCRIPTOR = 0x41006;   // creation descriptor of both queues
constexpr u32 HRY5_ART_DESCRIPTOR = 0x7110A;
constexpr u32 HRY5_SYSTEM_STORE_WORD = 0x404481; // store 1, version 0x4481

// Screen flags (MxPo.Flags).
constexpr u32 MXPO_BUSY = 0x1, MXPO_SKIP = 0x2, MXPO_PUBLISH = 0x4, MXPO_DUMP_REPLICAS = 0x10;

// ---------------------------------------------------------------------------
// Display record, element type 407: items of the display list and the
// new-display box, copied whole into the screen. Offsets are stored ones.
struct Hry5_Smz__Ni_t {
  u8 Head[8];
  u32 Width, Height;          // +8 pixels
  f32 Aspect;                 // +16 width / height, 0 when the height is 0
  f32 RefreshRate;            // +20 Hz
  f32 ReportedRate[2];        // +24 as last reported by the display timing
  u64 PixelRate;              // +32 pixel count x layer count x refresh rate
  u32 PixelCount;             // +40
  f32 PixelShares[4];         // +44 of 640x480, 1920x1080, 3840x2160, 7680x4320
  u16 GridColumns, GridRows;  // +60
  u16 Layers;                 // +64
  u8 Spare66[38];
  u64 Channel;                // +104 {element index low, record type high}; high 0: no channel
  f32 PositionX, PositionY;   // +112
  f32 OffsetX, OffsetY;       // +120
  u32 NativeWidth, NativeHeight;    // +128
  u32 DensityPixels[2];       // +136
  f32 PhysicalWidth, PhysicalHeight;  // +144 metres
  f32 VisiblePhysical[2];     // +152
  f32 Margin[2];              // +160
  f32 SizeCorrection[2];      // +168
  i32 SpanX, SpanY;           // +176 whole pixels
  u8 Spare184[8];
  f32 BySpan[4];              // +192 left, top, right, bottom by span
  f32 BySmaller[2];           // +208 left, top by the smaller span
  u8 Spare216[4];
  f32 ByLarger[2];            // +220 left, top by the larger span
  u8 Spare228[4];
  f32 SmallerSize[2];         // +232
  u8 Spare240[4];
  f32 LargerSize[2];          // +244
  u8 Tail[4];
};
static_assert(sizeof(Hry5_Smz__Ni_t) == 256);
static_assert(offsetof(Hry5_Smz__Ni_t, Width) == 8 && offsetof(Hry5_Smz__Ni_t, Aspect) == 16);
static_assert(offsetof(Hry5_Smz__Ni_t, RefreshRate) == 20 && offsetof(Hry5_Smz__Ni_t, PixelRate) == 32);
static_assert(offsetof(Hry5_Smz__Ni_t, PixelCount) == 40 && offsetof(Hry5_Smz__Ni_t, PixelShares) == 44);
static_assert(offsetof(Hry5_Smz__Ni_t, GridColumns) == 60 && offsetof(Hry5_Smz__Ni_t, Layers) == 64);
static_assert(offsetof(Hry5_Smz__Ni_t, Channel) == 104 && offsetof(Hry5_Smz__Ni_t, PositionX) == 112);
static_assert(offsetof(Hry5_Smz__Ni_t, OffsetX) == 120 && offsetof(Hry5_Smz__Ni_t, NativeWidth) == 128);
static_assert(offsetof(Hry5_Smz__Ni_t, DensityPixels) == 136 && offsetof(Hry5_Smz__Ni_t, PhysicalWidth) == 144);
static_assert(offsetof(Hry5_Smz__Ni_t, VisiblePhysical) == 152 && offsetof(Hry5_Smz__Ni_t, Margin) == 160);
static_assert(offsetof(Hry5_Smz__Ni_t, SpanX) == 176 && offsetof(Hry5_Smz__Ni_t, BySpan) == 192);
static_assert(offsetof(Hry5_Smz__Ni_t, BySmaller) == 208 && offsetof(Hry5_Smz__Ni_t, ByLarger) == 220);
static_assert(offsetof(Hry5_Smz__Ni_t, SmallerSize) == 232 && offsetof(Hry5_Smz__Ni_t, LargerSize) == 244);

// ---------------------------------------------------------------------------
// Frame block (KaDru) inside the screen record: the queue pair and the
// double-buffered quad store. 76 bytes on 4-byte alignment; the record
// places it at an 8-byte offset, so the pointers stay aligned.
struct __attribute__((packed, aligned(4))) Hry5_Smz__KaDru_t {
  u32 WriteQueue;            // collection the layout engine appends to in this frame
  u32 ReadQueue;             // collection written in the previous frame
  u32 UpdateTime;            // ms since start at the last accepted update
  u32 PreviousUpdateTime;
  u32 Elapsed;               // microseconds between the last two accepted updates
  u32 FrameCounter;          // +1 at every flip; bit 0 is the frame parity
  u16 ScreenIndex;           // +24
  u16 ScreenLabel;
  u32 QuadCapacity;          // +28
  u8* WriteVertices;         // +32 capacity x 4 vertices of 32 bytes
  u8* ReadVertices;          // +40
  u16* IndexList;            // +48 six indices a quad
  u32 IndicesInUse;          // +56 quads written this frame
  u32 IndexListLength;       // +60 quads the index list covers
  u32 PreviousElementCount;  // +64
  u32 ElementCount;          // +68
  f32 FlipFraction;          // +72
};
static_assert(sizeof(Hry5_Smz__KaDru_t) == 76);
static_assert(offsetof(Hry5_Smz__KaDru_t, ScreenIndex) == 24 && offsetof(Hry5_Smz__KaDru_t, QuadCapacity) == 28);
static_assert(offsetof(Hry5_Smz__KaDru_t, WriteVertices) == 32 && offsetof(Hry5_Smz__KaDru_t, IndexList) == 48);
static_assert(offsetof(Hry5_Smz__KaDru_t, IndicesInUse) == 56 && offsetof(Hry5_Smz__KaDru_t, ElementCount) == 68);
static_assert(offsetof(Hry5_Smz__KaDru_t, FlipFraction) == 72);

constexpr u32 KADRU_GROWTH = 0x4000;       // quads added at each growth
constexpr u32 KADRU_VERTEX_BYTES = 32;
constexpr u32 KADRU_PRESET_ENTRIES = 16;   // four quads written at every growth

// ---------------------------------------------------------------------------
// Screen record MxPo, item type 408 (Hra5_Ka__MxPo__Jy), element of 0x400028.
struct Hra5_Ka__MxPo_t {
  u8 Head[144];               // store-kept head
  u32 TargetIndex;            // +144 element of 0x400032
  f32 PixelDensity;           // +148 dots per inch
  f32 PixelPitch;             // +152 mm per pixel
  u32 FrameCount;             // +156 frames emitted since the add ("JaKu#")
  u32 DueCount;               // +160 times the scheduler found it due ("REFRESH")
  u32 Spare164;
  f64 StatisticsStart;        // +168 seconds since start
  f64 LastUpdate;             // +176
  f32 FramesPerSecond;        // +184
  u16 MsPerFrame;             // +188
  u16 StatisticsWindow;       // +190 24 after the add
  f32 InterfaceScale;         // +192
  f32 PixelsPerMetre;         // +196
  f32 ScaledCellSize;         // +200
  HroVu__SzTy_Kwe__State Governor;  // +204
  u8 GovernorSpare[8];
  Hry5_Smz__KaDru_t KaDru;    // +248
  u32 ArtBank;                // +324 "Screen Art Bank" collection id
  Hry5_Smz__Ni_t Display;     // +328 copy of the bound display record
  u32 DisplayIndex;           // +584 element of the display list ("Ni_ID")
  u32 Flags;                  // +588 MXPO_*
  u8 Reserved[16];
  u64 Active;                 // +608 non-zero: scheduled and arranged
  u64 TargetStamp;            // +616
};
static_assert(sizeof(Hra5_Ka__MxPo_t) == 624);
static_assert(offsetof(Hra5_Ka__MxPo_t, TargetIndex) == 144 && offsetof(Hra5_Ka__MxPo_t, FrameCount) == 156);
static_assert(offsetof(Hra5_Ka__MxPo_t, DueCount) == 160 && offsetof(Hra5_Ka__MxPo_t, StatisticsStart) == 168);
static_assert(offsetof(Hra5_Ka__MxPo_t, LastUpdate) == 176 && offsetof(Hra5_Ka__MxPo_t, FramesPerSecond) == 184);
static_assert(offsetof(Hra5_Ka__MxPo_t, MsPerFrame) == 188 && offsetof(Hra5_Ka__MxPo_t, StatisticsWindow) == 190);
static_assert(offsetof(Hra5_Ka__MxPo_t, PixelsPerMetre) == 196 && offsetof(Hra5_Ka__MxPo_t, Governor) == 204);
static_assert(offsetof(Hra5_Ka__MxPo_t, KaDru) == 248 && offsetof(Hra5_Ka__MxPo_t, KaDru.ScreenIndex) == 272);
static_assert(offsetof(Hra5_Ka__MxPo_t, ArtBank) == 324 && offsetof(Hra5_Ka__MxPo_t, Display) == 328);
static_assert(offsetof(Hra5_Ka__MxPo_t, Display.Channel) == 432 && offsetof(Hra5_Ka__MxPo_t, DisplayIndex) == 584);
static_assert(offsetof(Hra5_Ka__MxPo_t, Flags) == 588 && offsetof(Hra5_Ka__MxPo_t, Active) == 608);
static_assert(offsetof(Hra5_Ka__MxPo_t, TargetStamp) == 616);

// ---------------------------------------------------------------------------
// Render target, element of 0x400032 (Hry5_Smz__Sy_t, type 750), 908 bytes.
// Only the fields the frame update and the layout engine read are named.
struct Hry5_Smz__LayoutBlock {
  u16 GroupBudget;            // group commands + elements a frame may open
  u16 Spare;
  u32 ToolWords[7];           // one replica tool slot each
  u8 Reserved[32];
};
static_assert(sizeof(Hry5_Smz__LayoutBlock) == 64);

struct Hry5_Smz__QueueSlot {
  u8 Head[20];
  u32 Collection;             // +20; 0: the slot is empty
  u8 Tail[24];
};
static_assert(sizeof(Hry5_Smz__QueueSlot) == 48);
static_assert(offsetof(Hry5_Smz__QueueSlot, Collection) == 20);

constexpr u32 HRY5_QUEUE_SLOTS = 7;

struct __attribute__((packed, aligned(4))) Hry5_Smz__Sy_t {
  YxToGate Gate;              // +0
  Hry5_Smz__LayoutBlock Layout;  // +8
  u64 PendingQueue;           // +72 non-zero: the drain visits the slots
  u64 Stamp;                  // +80 set during a frame update or a drain
  Hry5_Smz__QueueSlot Queues[HRY5_QUEUE_SLOTS];  // +88
  u32 FurtherCollections[3];  // +424 read by the spatial replica dump
  u8 Reserved[472];
};
static_assert(sizeof(Hry5_Smz__Sy_t) == 908);
static_assert(offsetof(Hry5_Smz__Sy_t, Layout) == 8 && offsetof(Hry5_Smz__Sy_t, PendingQueue) == 72);
static_assert(offsetof(Hry5_Smz__Sy_t, Stamp) == 80 && offsetof(Hry5_Smz__Sy_t, Queues) == 88);
static_assert(offsetof(Hry5_Smz__Sy_t, FurtherCollections) == 424);

// ---------------------------------------------------------------------------
// Visual command, element type 382 of the command queues, 32 bytes.
struct Hry5_Smz__MoJi_t {
  u32 Mode;                   // bits 0-5 code, 8-13 sub-field, 14 second layer, 20-21 sampling, 26-31 level
  u32 Parameter;
  u32 Payload[6];
};
static_assert(sizeof(Hry5_Smz__MoJi_t) == 32);
static_assert(offsetof(Hry5_Smz__MoJi_t, Parameter) == 4 && offsetof(Hry5_Smz__MoJi_t, Payload) == 8);

constexpr u32 MoJi_Code(u32 mode) { return mode & 0x3F; }
constexpr u32 MoJi_Sub(u32 mode) { return (mode >> 8) & 0x3F; }

// ---------------------------------------------------------------------------
// Emission header, 280 bytes, built per frame.
struct Hry5_Smz__WzTra_t {
  u64 FrameReference;         // {screen index x 2 + parity low, 0x400028 high}
  u8 Emission[40];            // the layout context's emission block
  u8 Zero[232];
};
static_assert(sizeof(Hry5_Smz__WzTra_t) == 280);
static_assert(offsetof(Hry5_Smz__WzTra_t, Emission) == 8);

