// Visuals: the screen record with its frame block, the display record and the
// render target; the layout context one screen's frame update fills and every
// layout routine reads and writes, the visual command record it builds, the
// image fitting on it and its small lookups; the emitters, the screens' add,
// refresh, channels, quad store and flip, the frame update with its output
// hooks, the arrangement of all screens and the capture rectangle.
#pragma once

#include <stddef.h>

#include "Orvanta.h"
#include "Hro0_Bri.h"
#include "Hrz0_Yx.h"
#include "RecordStore.h"

// ---------------------------------------------------------------------------
// Visual command (item type 382 of the command queues), 32 bytes. Mode bits
// 0-5 operation code, 8-13 sub-field, 14 second layer, 20-21 sampling choice,
// 26-31 replica level. The payload is six 32-bit words or three 64-bit words
// as the operation needs.

constexpr u32 HRY_VISUAL_COMMAND_TYPE = 382;

struct HryVisualCommand {
  u32 Mode;
  u32 Parameter;
  union {
    u32 Words[6];
    f32 Floats[6];
    u64 Wide[3];
  };
};
static_assert(sizeof(HryVisualCommand) == 32);
static_assert(offsetof(HryVisualCommand, Parameter) == 4 && offsetof(HryVisualCommand, Words) == 8);

// ---------------------------------------------------------------------------
// Identifiers. Study boxes are the study base | box (the base header's).
// The screens, the host session row and the capture request are named once
// elsewhere: JIWX_SCREENS, JIWX_CAPTURE_REQUEST (HandlerFrame.h) and
// HRZ4_BU_HOST_SESSION (HostBox.h).
constexpr u32 HRY5_TARGETS = 0x400032;           // render targets ("Chip" of the log lines)
constexpr u32 HRY5_DISPLAY_LIST = TXKU_STUDY_BASE | 0x6D;
constexpr u32 HRY5_NEW_DISPLAYS = TXKU_STUDY_BASE | 0x7B;
constexpr u32 HRY5_BROADCAST_BANK = TXKU_STUDY_BASE | 0x76;
constexpr u32 HRY5_METER = TXKU_STUDY_BASE | 0x94;
constexpr u32 HRY5_SCREEN_TYPE = 408;
constexpr u32 HRY5_DISPLAY_TYPE = 407;
constexpr u32 HRY5_TARGET_TYPE = 750;
constexpr u32 HRY5_ART_INSTANCE_TYPE = 240;
constexpr u32 HRY5_QUEUE_DESCRIPTOR = 0x41006;   // creation descriptor of both queues
constexpr u32 HRY5_ART_DESCRIPTOR = 0x7110A;
constexpr u32 HRY5_SYSTEM_STORE_WORD = 0x404481; // store 1, version 0x4481

// Screen flags (MxPo.Flags). The first-frame flag asks the frame update to
// dump the first non-empty queue it emits ("FIRST_FRAME") before emptying it.
constexpr u32 MXPO_BUSY = 0x1, MXPO_SKIP = 0x2, MXPO_PUBLISH = 0x4, MXPO_DUMP_REPLICAS = 0x10;
constexpr u32 MXPO_DUMP_FIRST_FRAME = 0x20;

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
// Only the fields the frame update and the layout engine read are named. Its
// rows hold their name where a gate would be, so "the target's gate" is the
// target table's own: held exclusively for one target at a time.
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
// A target's replicas: queue slots 0 and 2 each begin with a replica record
// (SuCho__Ti_t, 40 bytes), whose tile collection at +20 is the slot's
// collection. The replica report walks these two; the purge resets them.
constexpr u32 HRY5_REPLICA_SLOTS[] = {0, 2};

struct __attribute__((packed, aligned(4))) Hry5_Smz__Sy_t {
  u64 Name;                   // +0 the row's name reference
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
// Emission header, 280 bytes, built per frame.
struct Hry5_Smz__WzTra_t {
  u64 FrameReference;         // {screen index x 2 + parity low, 0x400028 high}
  u8 Emission[40];            // the layout context's emission block
  u8 Zero[232];
};
static_assert(sizeof(Hry5_Smz__WzTra_t) == 280);
static_assert(offsetof(Hry5_Smz__WzTra_t, Emission) == 8);


// ---------------------------------------------------------------------------
// Pieces of the layout context.

// A rectangle (x0, y0, x1, y1) with its pixel size and aspect: the span
// coordinates, the unit rectangle, the rectangles by the smaller and the
// larger span, and the secondary window the picture crop maps into.
struct HryMoYx__Frame {
  f32 Rect[4];
  u32 Size[2];
  f32 Aspect;
};
static_assert(sizeof(HryMoYx__Frame) == 28);

// What the fitting writes for the renderer: the window of the art to sample.
struct HryMoYx__Texture {
  f32 Rect[4];     // u0, v0, u1, v1
  u32 Size[2];
  f32 Aspect;
  u16 Flags;       // the rotation flags at the time of the fit
  u16 Pad30;
};
static_assert(sizeof(HryMoYx__Texture) == 32);
static_assert(offsetof(HryMoYx__Texture, Size) == 16 && offsetof(HryMoYx__Texture, Aspect) == 24);
static_assert(offsetof(HryMoYx__Texture, Flags) == 28);

// The replica work-state key of the element.
struct HryMoYx__ReplicaKey {
  u32 TankId;      // tank or tool id
  u32 ToolWord;
  u32 ReplicaId;
  u16 TileKey;
  u8 Level;
  u8 Kind;         // replica kind byte
};
static_assert(sizeof(HryMoYx__ReplicaKey) == 16);

// One tile entry of the tile classification (tank and pass entries).
struct HryMoYx__TileEntry {
  u8 Mark;         // 255
  u8 TankByte;
  u8 LevelNibble;  // low 4 bits
  u8 LevelCount;
  u32 LayerKey;    // layer word << 16 | 16-bit key; all ones when none
  u8 Coordinates[24];
  u32 Extents[2];  // exchanged when the tile is transposed
  u32 Depth;
  u32 TileSize;    // tile size << replica level shift
};
static_assert(sizeof(HryMoYx__TileEntry) == 48);
static_assert(offsetof(HryMoYx__TileEntry, LayerKey) == 4);
static_assert(offsetof(HryMoYx__TileEntry, Extents) == 32 && offsetof(HryMoYx__TileEntry, TileSize) == 44);

// The descriptor of one emission pass.
struct HryMoYx__PassDescriptor {
  u8 PassByte;
  u8 LevelCount;
  u8 Level;        // chosen level
  u8 Transposed;   // 0x10 when the pass's tile is transposed
  u32 Key;
  f32 Area[4];     // tile area rectangle
};
static_assert(sizeof(HryMoYx__PassDescriptor) == 24);

// One level of the layout tree: a box the elements below it are placed in,
// and the ancestor the walk step keeps in step with the art bank's tree.
constexpr u32 HRY_TREE_LEVELS = 32;
struct HryMoYx__TreeEntry {
  u32 Element;     // element index of the ancestor
  u32 Key;         // pass key of the box
  u64 Rows[2];     // the two row values saved when the ancestor was pushed
  f32 Origin[2];   // unit-space origin
  f32 Rect[4];
  u32 Links[3];    // the box's third to sixth link words
  u8 Flags;        // bit 0 visible, bit 1 transposed, bit 6 box
  u8 LevelShift;
  u8 Alpha;
  u8 Pad63;
};
static_assert(sizeof(HryMoYx__TreeEntry) == 64);
static_assert(offsetof(HryMoYx__TreeEntry, Rows) == 8 && offsetof(HryMoYx__TreeEntry, Origin) == 24);
static_assert(offsetof(HryMoYx__TreeEntry, Flags) == 60);

// ---------------------------------------------------------------------------
// The layout context: zeroed by the frame update and filled for one frame of
// one screen; it belongs to that update alone. Groups in their fixed order.
// Sized from its members (the tree alone is 2 KiB); nothing relies on the size.

constexpr u32 HRY_LINK_NONE = 0xFFFFFFFF;
constexpr u32 HRY_LINK_WORDS = 8;
constexpr u32 HRY_TANKS = 4;
constexpr u32 HRY_PASSES = 4;
constexpr u32 HRY_ELEMENT_COPY_BYTES = 344;  // the largest element record (a box)

// Abort codes: why the current element stopped.
enum HryMoYx__Abort : u8 {
  HRY_ABORT_BLOCKS_PENDING = 7,
  HRY_ABORT_TEXT_BUSY = 14,
  HRY_ABORT_NO_WORK_STATE = 17,
  HRY_ABORT_NO_TILE = 19,
  HRY_ABORT_NO_SOURCE = 22,
  HRY_ABORT_ZERO_SIZE = 24,
};

// Bits of the fit word, the crop flags (the element's swap word) and the
// rotation flags.
constexpr u16 HRY_FIT_TYPE_MASK = 3;
constexpr u16 HRY_FIT_PIXEL_CROP = 4;
constexpr u16 HRY_CROP_MIRROR_X = 2;
constexpr u16 HRY_CROP_MIRROR_Y = 4;
constexpr u16 HRY_CROP_TRANSPOSED = 16;
constexpr u16 HRY_ROTATED = 16;

struct HryMoYx {
  // link words: screen chain, content chains, overlay chain, group chain
  u32 Links[HRY_LINK_WORDS];
  u64 FrameRef;           // {screen index x 2 + frame parity, 0x400028}
  u64 ElementRef;         // {element index, art bank}
  u8 Abort;
  u8 WorstAbort;
  u16 CommandSlot;        // working-stack slot of the command block
  u16 QueueSlot;          // working-stack slot of the write queue
  u8 StateBytes[4];       // mode bits, pass byte, unread, level byte
  u16 Pad62;
  u32 CurrentLink;
  HryVisualCommand Command;
  // group budget, base and counts
  u32 GroupBudget;
  u32 GroupBase;
  u32 GroupCommands;
  u32 ElementsLaidOut;
  // element draw words
  u8 SourceCopy[32];
  u32 OverlayWord;
  u32 DrawWord;
  u32 StyleWord;
  u32 RectWord;
  f32 ElementRect[4];
  f32 ScaleWords[2];      // the governor's quality level / 65535
  u64 ColourWords[2];     // first and second colour words of the colour command
  u64 StyleRef;           // the style record's texture reference
  u32 FillWord;
  u32 TankFlag;
  // detail scale word, LOD minimum, border: one u32 0x8000C
  u16 DetailScale;
  u8 LodMinimum;
  u8 Border;
  // screen blocks
  HryMoYx__Frame SpanCoords;      // coordinates by span, screen size, aspect
  HryMoYx__Frame UnitRect;        // (0, 0, 1, 1)
  HryMoYx__Frame ScreenDraw[2];   // the screen emitter's copies of the two above
  i32 ArrangeSpans[2];
  f32 ArrangeAspect;
  HryMoYx__Frame SmallRect;       // by the smaller span
  HryMoYx__Frame LargeRect;       // by the larger span
  f32 ScreenRect[4];              // arrangement space: left, right, top, bottom
  f32 PixelsPerMetre;
  f32 ScaledCellSize;
  HryMoYx__ReplicaKey Replica;
  u8 Log2Pixels;
  u8 LevelConstant;               // 136
  u8 TileLevel;
  u8 TankByte;
  u32 UpdateMs[2];                // both the frame block's update time
  u32 PreviousUpdateMs;
  u32 LevelStamp;
  u32 ElementKind;
  // tank and pass entries
  HryMoYx__TileEntry Tanks[HRY_TANKS];
  HryMoYx__TileEntry PassTiles[HRY_PASSES];
  HryMoYx__PassDescriptor Passes[HRY_PASSES];
  HryMoYx__PassDescriptor SavedPass0;
  u32 PassWord;                   // bits 4-5 the pass being classified
  u32 ChosenLevel;
  u32 LevelCount;
  u32 SizeLimit;
  u32 TileSize[2];
  f32 TileAspect;
  u8 OverlayCount;
  u8 PadOverlay[3];
  u32 OverlaySize[2];
  f32 PassOffsets[4];
  u32 QuadBase;
  // emission block: u32 16, further words, u64 0
  alignas(8) u32 Emission[8];
  u64 EmissionTail;
  // element pointers and the element record copy
  void* ElementRecord;
  const void* Source;
  void* ArtInstance;
  alignas(8) u8 ElementCopy[HRY_ELEMENT_COPY_BYTES];
  // fitting values
  i32 ElementStatus;
  u32 ArtRef[2];                  // {index, collection} of the art record
  u16 FitWord;                    // bits 0-1 fit type, bit 2 pixel crop
  u16 CropFlags;                  // the element's swap word, copied by the walk
  u16 RotationFlags;
  u16 PadFit;
  f32 CropCentre[2];
  f32 ZoomOut;                    // the zoom factor is 1 - ZoomOut
  f32 ZoomScale;
  f32 EdgeRect[4];
  u32 BoxSize[2];
  f32 BoxRect[4];
  u32 ArtSize[2];
  f32 Region[4];
  HryMoYx__Frame Secondary;       // secondary window rectangle with its size pair
  HryMoYx__Texture Texture;
  f32 ArtTransform[4];
  u32 ArtSizeCopy[2];
  f32 ArtAspect;
  u32 FullSize[2];
  u32 FittedSize[2];
  f32 EdgeDeltas[4];
  f32 CanvasRect[4];
  u32 CanvasTransposed;
  f32 CanvasExtents[4];
  u32 ExtentsTransposed;
  u32 CanvasSize[2];
  // walk values
  u8 TreeDepth;                   // the current tree byte
  u8 MirrorFlags;                 // bit 0 z, bit 1 x, bit 2 y reversed
  u16 PadWalk;
  f32 BaseUnits[2];
  f32 Units[3];                   // U1, U2, U3
  f32 Scales[3];                  // sx, sy, sz
  u64 Rows[2];                    // restored from the ancestor stack
  u64 RowMarker;                  // all ones after a restore
  HryMoYx__TreeEntry Tree[HRY_TREE_LEVELS];
  // element values the dispatch copies for the replica passes
  u32 ElementMode;                // bits 2-3 texture rectangle mode, 4-9 sub-field
  f32 Opacity;
  u64 WorkState;                  // {index low, collection high} of the element's work state
  const Hry5_Smz__Sy_t* Target;   // the frame's render target (its gate held): its replica records
};
static_assert(offsetof(HryMoYx, FrameRef) == 32 && offsetof(HryMoYx, ElementRef) == 40);
static_assert(offsetof(HryMoYx, Abort) == 48 && offsetof(HryMoYx, CommandSlot) == 50);
static_assert(offsetof(HryMoYx, StateBytes) == 54 && offsetof(HryMoYx, CurrentLink) == 60);
static_assert(offsetof(HryMoYx, Command) == 64 && offsetof(HryMoYx, GroupBudget) == 96);
static_assert(offsetof(HryMoYx, DetailScale) % 4 == 0);
static_assert(offsetof(HryMoYx, LodMinimum) == offsetof(HryMoYx, DetailScale) + 2);
static_assert(offsetof(HryMoYx, Border) == offsetof(HryMoYx, DetailScale) + 3);
static_assert(offsetof(HryMoYx, Tanks) % 8 == 0 && offsetof(HryMoYx, Emission) % 8 == 0);
static_assert(offsetof(HryMoYx, ElementRecord) % 8 == 0 && offsetof(HryMoYx, ElementCopy) % 8 == 0);
static_assert(offsetof(HryMoYx, Tree) % 8 == 0);
static_assert(offsetof(HryMoYx, ElementStatus) > offsetof(HryMoYx, ElementCopy));
static_assert(sizeof(HryMoYx) % 8 == 0);
// The tank lookup copies the source record's first 32 bytes and its first
// tank block's 32 bytes over the element draw words in one run: the source
// copy, then overlay, draw and style word, rectangle word and rectangle.
constexpr u32 HRY_DRAW_COPY_BYTES = 64;
static_assert(offsetof(HryMoYx, OverlayWord) == offsetof(HryMoYx, SourceCopy) + 32);
static_assert(offsetof(HryMoYx, DrawWord) == offsetof(HryMoYx, SourceCopy) + 36);
static_assert(offsetof(HryMoYx, StyleWord) == offsetof(HryMoYx, SourceCopy) + 40);
static_assert(offsetof(HryMoYx, RectWord) == offsetof(HryMoYx, SourceCopy) + 44);
static_assert(offsetof(HryMoYx, ElementRect) + sizeof(f32[4]) ==
              offsetof(HryMoYx, SourceCopy) + HRY_DRAW_COPY_BYTES);
// Byte n of that 64-byte copy.
inline u8 HryMoYx_DrawCopyByte(const HryMoYx* L, u32 n) {
  return n < HRY_DRAW_COPY_BYTES ? ((const u8*)L + offsetof(HryMoYx, SourceCopy))[n] : 0;
}

// The detail scale word, LOD minimum and border as the initialisation writes them.
constexpr u32 HRY_DETAIL_WORD = 0x8000C;

// ---------------------------------------------------------------------------
// Hooks and lookups. The texture-word hook stands in for a lookup that a later
// change gives a body: it prints its name and returns 0 (element 0).
ORV_API u32 Hry5_Smz__JiJaSmzVy_wu(u32 table, u32 key, u32 flags, const void* art);

// ---------------------------------------------------------------------------
// Block lookup of a record with 48-byte blocks at fixed places: kind 1 at 352
// (16 entries), 5 at 400 (4), 6 at 448 (1), 7 at 496 (2), 8 at 544 (4), 9 at
// 592 (4), 11 at 640 (1); any other kind has none (null, 0).
ORV_API void* Hry5_Smz__TiKy__TaSu_p(void* record, u32 kind);
ORV_API u32 Hry5_Smz__TiKy__Frz_wu(u32 kind);

// ---------------------------------------------------------------------------
// Layout context initialisation and the emitters without replicas. Each
// emitter opens and closes its own topic; an append unwinds the topic to its
// start, so the command and queue slots must have been pushed before it.

// Fills the (zeroed) layout context for one frame of the screen.
ORV_API void Hry0_Bri__MoYx__SuTe__Yy(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, const Hra5_Ka__MxPo_t* screen,
                                      HryMoYx* layout);
// Appends the command block to the write queue after the current link; the
// new command becomes the current link.
ORV_API void Hry5_Smz__MoJi__Cha(HriKx_v* ctx, HryMoYx* layout);
// Screen chain: op 4, op 6 (sub 8) with the screen size, then a single draw.
ORV_API void Hry_MoYx__Se__MxPo__ChyFz(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout);
// Single draw: op 4 (word 3 = 1), op 15 with the draw word.
ORV_API void Hry_MoYx__Ha__MzKy00__Stz(HriKx_v* ctx, u32 unused, HryMoYx* layout);
// Textured rectangle: op 4, op 20 with the overlay word, op 21 with the
// opacity and the colour words, op 37 and op 31.
ORV_API void Hry_MoYx__Ha__MzKy01__GwaZi(HriKx_v* ctx, u32 unused, HryMoYx* layout);
// Group opener and closer; both do nothing once the budget is used up.
ORV_API void Hry_MoYx__Ha__MxPo__Hry__HaMa__Wz__GiGy__Ya(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block,
                                                         HryMoYx* layout, const void* tile);
ORV_API void Hry_MoYx__Ha__MxPo__Hry__HaMa__Wz__GiGy__Yi(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block,
                                                         HryMoYx* layout, const void* tile);
ORV_API void Hry_MoYx__Ha__Wa__GoSte__KiCho(HriKx_v* ctx);
ORV_API void Hry_MoYx__Ha__Wa__BuGwe__KiCho(HriKx_v* ctx);

// ---------------------------------------------------------------------------
// Frame update, scheduling and emission.

// Display timing record: the next presentation (seconds since start) at +8,
// the refresh rate at +20.
struct Hry5_Smz__YeYyGi_t {
  u64 Head;
  f64 NextPresentation;
  u32 Word16;
  f32 RefreshRate;
  u64 Tail;
};
static_assert(sizeof(Hry5_Smz__YeYyGi_t) == 32);
static_assert(offsetof(Hry5_Smz__YeYyGi_t, NextPresentation) == 8 && offsetof(Hry5_Smz__YeYyGi_t, RefreshRate) == 20);

// The output side, one table that tests replace: the framebuffer query (0:
// no frame is built), the display timing of a screen (null: the screen is
// not due), the per-command output (in queue order, within one update), the
// stop acknowledgement, and the clock (null: seconds since start).
struct Hry5_Smz__OutputHooks {
  u32 (*Framebuffer)(HriKx_v* ctx, Hry5_Smz__Sy_t* target);
  const Hry5_Smz__YeYyGi_t* (*DisplayTiming)(HriKx_v* ctx, const Hra5_Ka__MxPo_t* screen);
  void (*Command)(HriKx_v* ctx, Hry5_Smz__Sy_t* target, const Hry5_Smz__WzTra_t* header,
                  const HryVisualCommand* command);
  void (*Stop)(void);
  f64 (*Clock)(void);
};
ORV_API Hry5_Smz__OutputHooks Hry5_Smz__Output;
ORV_API f64 Hry5_Smz__Now(void);

// The program's bindings: the presenter named by the target's stamp word is
// ready; the screen's presenter last presented plus one period (its rate, or
// 60); each command counted per screen (capture ops 11 and 27 said once).
// The first two read the presenters' state as the main thread last published
// it (Publish: main thread, between render frames; presenters past
// HRY5_PRESENTERS are never ready).
constexpr u32 HRY5_PRESENTERS = 16;
ORV_API void Hry5_Smz__Presenters__Publish(void);
ORV_API u32 Hry5_Smz__MoGri_Ha_y(HriKx_v* ctx, Hry5_Smz__Sy_t* target);
ORV_API const Hry5_Smz__YeYyGi_t* Hry5_Smz__DisplayTiming(HriKx_v* ctx, const Hra5_Ka__MxPo_t* screen);
ORV_API const Hry5_Smz__YeYyGi_t* Hra5_Ka__YeYyGi_v(void);
ORV_API void Hry5_Smz__CountCommand(HriKx_v* ctx, Hry5_Smz__Sy_t* target, const Hry5_Smz__WzTra_t* header,
                                    const HryVisualCommand* command);
// Commands counted for a screen since the last call.
ORV_API u32 Hry5_Smz__CommandsCounted(u32 screen);
ORV_API void Hrz4_Bu__JiDruMe__Hry5_Smz__BriYu(void);

// Operations: the per-screen update (8,2; the current slot holds the screen),
// the scheduler (8,3) and the target drain (8,4).
ORV_API u64 JiWx__SyTz7__Hry__Hry5_Smz__MxPo__Yy__HriKu(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz7__Hry__Hry5_Smz__MxPo__Yx(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz7__Hry__Hry5_Smz__MxPo__KaYz_Hro(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz7__Hry__Hry5_Smz__Sy__MoJiDru__MoKwi(void);
ORV_API u64 JiWx__SyTz7__Hry__Hry5_Smz__Sy__MoJiDru__MoYx_SuTe(HriKx_v* ctx);
// The items in a queue collection (through (2,5)); 0 when it cannot be read.
ORV_API u32 Hry5_Smz__MoJiDru__Fo(HriKx_v* ctx, u32 queue);
// Emits the block's first queue through the per-command output and empties it.
ORV_API void Hry5_Smz__Sy__MoJiDru__WzTra(HriKx_v* ctx, Hry5_Smz__Sy_t* target, const Hry5_Smz__WzTra_t* header,
                                          Hry5_Smz__KaDru_t* block);
// Visits the target's queue slots and their groups (only with SyKi_l.Flags 0x100).
ORV_API void Hry0_Bri__Yz__HrxYy(HriKx_v* ctx, Hry5_Smz__Sy_t* target);

// Arranges all active screens with a size in one space centred on the union
// of their rectangles (position + offset): spans, coordinates by span, by
// the smaller and the larger span (each + 0.5), sizes; with more than one
// screen, margins and size correction. Nothing when the status is set; an
// item that is no screen gives status 28.
ORV_API void Hry5_Smz__MxPoGry__MzKu_HroYe(HriKx_v* ctx);
// The capture rectangle (x, y, width, height) from the capture rectangle
// preferences (0xC0008D; all unset when unreadable) and the screen
// rectangle: the requested rectangle, a centred fixed size, the normalised
// rectangle, the largest centred rectangle of the aspect, or the screen;
// positions floored, sizes ceiled.
ORV_API void Hry5_Smz__MxPo__BryDzWa___KeKri_ChyTy(HriKx_v* ctx, f32* rect, const f32* screen);

// ---------------------------------------------------------------------------
// Capture requests (row 0 of JIWX_CAPTURE_REQUEST, offsets HRA7_CAPTURE_*).
// The preparation builds the capture command in the 32-byte area and answers
// its mode word: code 11 (kinds 12, 17) or 27 (kind 22), none for another
// kind; bit 14 before the first capture, then 14 and 20 for kind 17, 20 for
// the others after exactly one. Kind and flag out are 0 when the request does
// not fire; the frame update finishes only a request that fired (kind non-zero).
ORV_API u32 Hry0_Bri__TxChoKi__WzMo(HriKx_v* ctx, void* area, u32* kind, u32* flag, const Hry5_Smz__LayoutBlock* block);
// Counts the capture; flag 1 gives kinds 12 and 17 a zeroed pixel buffer in
// the target record (a size above 16,384 a side or 0x5FFFFFD0 bytes is
// refused: done, result 17); flag 0 marks the request done and resumes its
// continuation (kind 22: 22, 12: 1132, 17 from the second capture on: 1740).
ORV_API void Hry0_Bri__TxChoKi__WzYy(HriKx_v* ctx, u32 kind, u32 flag, u32 frames);

// ---------------------------------------------------------------------------
// Replica tile passes. A replica key names its work state by identity
// {tank id low, tool word high} in the work-state collection the tool word
// names; the tank id is the replica's tile collection and the key's level
// byte its level count. Abort codes go into the layout context.

// Fills a tile entry from a tile; answers the transpose bit (0x10) << 32 | the
// tile size.
ORV_API u64 Hry0_Bri__MoYx__SuChoTeYx__ChySuChoTiKa(HriKx_v* ctx, const HryMoYx__ReplicaKey* key, const void* tile,
                                                   HryMoYx__TileEntry* entry);
// Finds the key's work state in the tool's collection without adding it and
// fills the entry from its first tile: 1 and *found = {work-state index low,
// tile index high}, or 0 when there is no work state or no tile.
ORV_API u32 Hry0_Bri__MoYx__Fy__SuChoTeYx_y(HriKx_v* ctx, u64* found, const HryMoYx__ReplicaKey* key, u32 tool,
                                           u32 stamp, HryMoYx__TileEntry* entry);
// Classifies the work state's tile of one pass (0-3): the pass bit when the
// tile is to be drawn again, else 0; with emit set the tile commands (and
// the level chain of kinds 6-9 and 11) are appended.
ORV_API u32 Hry5_Smz__MoYx__KriChy__SuChoTiKa__Yz_q(HriKx_v* ctx, HryMoYx* layout, HryMoYx__ReplicaKey* key,
                                                   void* work_state, HryMoYx__TileEntry* entry, u32 pass, u32 emit);
// Reserves the element's work state (added when missing) and classifies
// pass 0 (emit: flags bit 4), 1 (bit 0x20), 2 (bit 0x40; emit: bit 4) and 3
// (bit 0x80, from a copy of pass 0). No tile: abort 17.
ORV_API void Hry5_Smz__MoYx__Fy__SuChoDaWz_v(HriKx_v* ctx, HryMoYx* layout, HryMoYx__ReplicaKey* key, u32 tool,
                                            u32 flags, Hry5_Smz__KaDru_t* frame);
// The same with pass 0 alone, emitting.
ORV_API void Hry5_Smz__MoYx__Fy__SuChoDaWz_One(HriKx_v* ctx, HryMoYx* layout, HryMoYx__ReplicaKey* key, u32 tool);
// Chooses the replica level for the element's size and reserves its work
// state; answers 1 when no abort code was set.
ORV_API u32 Hry0_Bri__MoYx__BrzHro__Kri_y(HriKx_v* ctx, HryMoYx* layout, HryMoYx__ReplicaKey* key, u32 flags,
                                         Hry5_Smz__KaDru_t* frame);
// Tank lookup for the element (source {index low, record high}): abort 22 for
// a source below 2^32, 17 and one 449 line per tank not found.
ORV_API void Hry0_Bri__MoYx__SuGwe_Ya(HriKx_v* ctx, HryMoYx* layout, const Hry5_Smz__LayoutBlock* block, u64 source);
ORV_API void Hry0_Bri__MoYx__SuGwe_Yi(void);
// The element's box in the layout tree: its unit rectangle in the parent box
// (or the screen), texture rectangle and art size.
ORV_API void Hry0_Bri___SuTe__ChyWaJo(HriKx_v* ctx, HryMoYx* layout);
// Emission passes of an element after its level choice: content (third link
// word), overlay steps (third), levels finer and coarser than the chosen one
// (fifth) and the edge into the parent box with the detail step (sixth).
ORV_API void Hry_MoYx__Se__SuChoTeYx__HriSu(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout);
ORV_API void Hry_MoYx__Se__SuChoTeYx__WeNa(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout);
ORV_API void Hry_MoYx__Se__SuChoTeYx__BrzWy(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout);
ORV_API void Hry_MoYx__Se__SuChoTeYx__KweBri(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout);
// The texture reference of a style row: word 23 of the style record that
// entry row + 79 of the style element names; 0 when either is missing.
ORV_API u64 Hry5_Smz__StyleTexture(HriKx_v* ctx, u64 style, u32 row);
// State overlay: the tank lookup of the overlay tanks, the style row's
// texture and the chain 4, 36, 20, 21, 37, 31 after the sixth link word.
ORV_API void Hry_MoYx__Se__MzKy02__ChyJaTiGwx(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout,
                                             Hry5_Smz__KaDru_t* frame);

// ---------------------------------------------------------------------------
// Element dispatch and element kinds. The element kind is the item type of
// the element's table; each kind copies its element record (its size) into
// the context and appends its commands after its own link words.

enum HryElementKind : u32 {
  HRY_KIND_DRU = 867, HRY_KIND_JAPO, HRY_KIND_MINU, HRY_KIND_GRZ, HRY_KIND_KU, HRY_KIND_WE,
  HRY_KIND_MZ, HRY_KIND_GWZ, HRY_KIND_GWX, HRY_KIND_GWA, HRY_KIND_GWI,
  HRY_KIND_BYBZ = 379,
};
// Element record words the dispatch reads (every kind's record has them):
// the flags word (bit 1 enabled, bit 31 hidden), the animation's last step
// and period in ms (0xFFFFFFFF: no animation), the frame index (-1: none) and
// the level-of-detail fade word (65535: no fade).
constexpr u32 HRY_ELEMENT_FLAGS_AT = 96, HRY_ELEMENT_LAST_STEP_AT = 168, HRY_ELEMENT_PERIOD_AT = 172;
constexpr u32 HRY_ELEMENT_FRAME_AT = 176, HRY_ELEMENT_FADE_AT = 178;
constexpr u32 HRY_ELEMENT_ENABLED = 2, HRY_ELEMENT_HIDDEN = 0x80000000u;
constexpr u32 HRY_NO_ANIMATION = 0xFFFFFFFF;
// The art instance's animation frame (i16) and its change counter (u16).
constexpr u32 HRY_ART_FRAME_AT = 62, HRY_ART_FRAME_COUNTER_AT = 64;

typedef void (*HryElementRoutine)(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout,
                                  Hry5_Smz__KaDru_t* frame);
struct HryElementKindRow {
  u32 Type;
  u32 RecordBytes;
  HryElementRoutine Routine;
};
// The kind row of an item type; null for a type outside the table.
ORV_API const HryElementKindRow* Hry5_Smz__ElementKind(u32 type);

// One animation step at now (ms, compared modulo 2^32): 1 when the frame
// index moved. The index goes from -1 to 1, else up by 1, 32,767 to 1.
ORV_API u32 Hry5_Smz__AnimationStep(u32* last_step, u32 period, i16* frame, u32 now);
// Strictly inside (left < x < right, top < y < bottom); rect is left, right, top, bottom.
ORV_API u32 Hry5_Smz__PointerInside(const f32* rect, f32 x, f32 y);
// The runs of a text: classes 5 and 27 end a run (the glyph with the class
// belongs to it). Writes {first quad, quads} pairs, answers the run count;
// stops after `most` glyphs.
ORV_API u32 Hry5_Smz__TextRuns(const u8* classes, u32 glyphs, u32 most, u32 (*runs)[2], u32 room);
// The text element's glyph runs: per run ops 37, 45 (0x102D), 21 and 47,
// then op 13 (bit 21) per glyph; at most `most` glyphs.
ORV_API void Hry5_Smz__DruRuns__Cha(HriKx_v* ctx, HryMoYx* layout, const u8* classes, u32 glyphs, u32 most);
// The scale of a text weight word K: (K - 0x7FFFFFFF) x 1.1874363e-7 + 1
// above 0x7FFFFFFE, else K x 4.638423e-10 + 1/256.
ORV_API f32 Hry5_Smz__TextWeight(u32 k);
// The scene element's view word: ((w268 << 16 | w264) << 16 | w256) << 16 | w276.
ORV_API u64 Hry5_Smz__SceneView(u16 w256, u16 w264, u16 w268, u16 w276);

// The routines of the kinds; the fatal kinds (Ku, We, Gwz, Gwa, Gwi and
// MiNu) log their "!-CODE TODO-!" text once per kind and end with abort 22.
ORV_API void Hry_MoYx__SuKySpy_Dru(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout,
                                  Hry5_Smz__KaDru_t* frame);
ORV_API void Hry_MoYx__SuKySpy_JaPo(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout,
                                   Hry5_Smz__KaDru_t* frame);
ORV_API void Hry_MoYx__SuKySpy_Grz(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout,
                                  Hry5_Smz__KaDru_t* frame);
ORV_API void Hry_MoYx__SuKySpy_Mz(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout,
                                 Hry5_Smz__KaDru_t* frame);
ORV_API void Hry_MoYx__SuKySpy_Gwx(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout,
                                  Hry5_Smz__KaDru_t* frame);
ORV_API void Hry_MoYx__SuKySpy_ByBz(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout,
                                   Hry5_Smz__KaDru_t* frame);
ORV_API void Hry_MoYx__SuKySpy_MiNu(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout,
                                   Hry5_Smz__KaDru_t* frame);
ORV_API void Hry_MoYx__SuKySpy_Ku(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout);
ORV_API void Hry_MoYx__SuKySpy_We(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout);
ORV_API void Hry_MoYx__SuKySpy_Gwz(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout);
ORV_API void Hry_MoYx__SuKySpy_Gwa(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout);
ORV_API void Hry_MoYx__SuKySpy_Gwi(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout);

// Lays out all elements of one frame of the screen whose frame block this
// is: the screen chain and op 7, every live art instance by its kind, the
// error and state overlays, the capture command (32 bytes) last when given,
// the hover write-back into ContainerState and at most one box event
// ({index, table} of the instance, flag 1).
ORV_API void Hry5_Smz__HriKu__ChyMo(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* layout,
                                    Hry5_Smz__KaDru_t* frame, const void* capture, u64* event, u32* event_flag);

// The text system's hooks besides the busy pair: until a text system exists
// each logs its name once (code 45) and answers 0, so a text element emits
// its box and overlays but no glyphs.
ORV_API void Hre2_Wa__HryDru__Smz__Ya__(HriKx_v* ctx, u32, u32 position, u64 source, u32 style_row,
                                        Hry5_Smz__KaDru_t* frame);
ORV_API u64 Hre2_Wa__Sy__Yz_KeDru_WaJoGo_ChyYu(HriKx_v* ctx, u32, u32, u32);
ORV_API void Hre2_Wa__HryDru__Zz__SkzDru__ChyGy(HriKx_v* ctx, u32, u64 handle, u32 scale);
ORV_API i32 Hre2_Wa__Sy__Fe_HreKu_Yz_wq(HriKx_v* ctx, u32 font_slot, u32, u32 font_word);
ORV_API u64 Hre2_Wa__HryDru__Cha_KeDru_wu(HriKx_v* ctx, u32, const char* text, u32 bytes);
ORV_API void Hre2_Wa__HryDru__Zz__FeGe__ChyGwa(HriKx_v* ctx, u32, u64 glyphs);
ORV_API void Hre2_Wa__HryDru__Smz__Ta_Yz_wq(HriKx_v* ctx, u32, u32 count);
ORV_API u32 Hre2_Wa__HryDru__SkzDru__WaHro__Yz_q(HriKx_v* ctx, u32, HryMoYx* layout, Hry5_Smz__KaDru_t* frame);
ORV_API void Hre2_Wa__HryDru__Smz__Yi__(HriKx_v* ctx, u32);
ORV_API u64 Hre2_Wa__Sy__Yz_ZxDru_WaJoGo_ChyYu(HriKx_v* ctx, u32, u32, u32);
ORV_API u64 Hre2_Wa__HryDru__Cha_PyDru_wu(HriKx_v* ctx, u32, const char* text, u32 bytes);
ORV_API u64 Hre2_Wa__HryDru__Cha_MzDru_wu(HriKx_v* ctx, u32, const char* text, u32 bytes);
