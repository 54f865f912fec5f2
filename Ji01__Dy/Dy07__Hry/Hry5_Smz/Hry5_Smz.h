// Layout engine: the layout context one screen's frame update fills and every
// layout routine reads and writes, the visual command record it builds, the
// image fitting on it and its small lookups.
#pragma once

#include <stddef.h>

#include "Orvanta.h"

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
