// Imaging and signals: signed distance fields, packed quads, the magnitude
// spectrum, the CDF 9/7 wavelet, pixel-format conversion, frame grids and the
// page packer.
#pragma once

#include "Orvanta.h"
#include "Hro1_Zz.h"

// ---- Signed distance fields --------------------------------------------------
// Word 0 the distance, word 1 the nearest border pixel (x low 16 bits, y high).
// After the transform the two words are float planes 0 and 1.
struct Hro7_Ja__SdfCell {
  f32 Distance;
  u32 Nearest;
};
static_assert(sizeof(Hro7_Ja__SdfCell) == 8);

struct Hro7_Ja__SdfJob {
  u8 Threshold;     // a picture value below it is inside
  u8 Passes;        // passes run; the low bit names the current plane
  u8 PrePasses;     // smoothing passes at W x H
  u8 PostPasses;    // smoothing passes at W' x H'
  const u8* Input;  // W x H bytes
  u8* Output;       // H' rows of W' bytes, OutStride apart
  Hro7_Ja__SdfCell* Cells;  // W x H cells
  u16 W, H;
  u16 OutW, OutH;
  u32 OutStride;
  f32 OutsideScale;  // for distances >= 0
  f32 InsideScale;   // for distances < 0
};
static_assert(sizeof(Hro7_Ja__SdfJob) == 56);
static_assert(offsetof(Hro7_Ja__SdfJob, Input) == 8 && offsetof(Hro7_Ja__SdfJob, Cells) == 24);
static_assert(offsetof(Hro7_Ja__SdfJob, W) == 32 && offsetof(Hro7_Ja__SdfJob, OutW) == 36);
static_assert(offsetof(Hro7_Ja__SdfJob, OutStride) == 40 && offsetof(Hro7_Ja__SdfJob, InsideScale) == 48);

ORV_API void Hro7_Ja_GwaGeZe_ChyNu(void* ignored, Hro7_Ja__SdfJob* job);
ORV_API void Hro7_Ja_GwaGeZe__DxDeadreck__We(void* ignored, Hro7_Ja__SdfJob* job);
// input_size non-zero: at W x H; zero: at W' x H'.
ORV_API void Hro7_Ja_GwaGeZe__Cyc_Brx(void* ignored, Hro7_Ja__SdfJob* job, i32 input_size);
ORV_API void Hro7_Ja_GwaGeZe__Cyc_BrzZe(void* ignored, Hro7_Ja__SdfJob* job);
ORV_API void Hro7_Ja_GwaGeZe__Cyc_GoRz(void* ignored, Hro7_Ja__SdfJob* job);
ORV_API void Hro7_Ja_GwaGeZe__Si_Chy(void* ignored, Hro7_Ja__SdfJob* job);
ORV_API void Hro7_Ja_GwaGeZe__BrzZo(void);

// ---- Packed quads --------------------------------------------------------------
struct Hro7_Ja__QuadVertex {
  i16 X, Y;
  u16 U, V;
};
struct Hro7_Ja__PackedQuad {
  Hro7_Ja__QuadVertex Vertex[4];
};
static_assert(sizeof(Hro7_Ja__QuadVertex) == 8 && sizeof(Hro7_Ja__PackedQuad) == 32);
static_assert(offsetof(Hro7_Ja__QuadVertex, U) == 4);

ORV_API void Hro7_Ja__GoHeSte__ChyNu_GwzBry__COMP(Hro7_Ja__PackedQuad* quad, i32 rotated, Hro1_Zz__Vec2 p0,
                                                  Hro1_Zz__Vec2 p1, Hro1_Zz__Vec2 t0, Hro1_Zz__Vec2 t1,
                                                  Hro1_Zz__Vec2 scale, f32 shear);
ORV_API void Hro7_Ja__GoHeSte__ChyBra__ChyNu_GwzBry__COMP(Hro7_Ja__PackedQuad* quad, i32 rotated, Hro1_Zz__Vec2 p0,
                                                          Hro1_Zz__Vec2 p1, Hro1_Zz__Vec2 t0, Hro1_Zz__Vec2 t1,
                                                          Hro1_Zz__Vec2 clip_min, Hro1_Zz__Vec2 clip_max,
                                                          Hro1_Zz__Vec2 scale, f32 shear);
ORV_API void Hro7_Ja__GwzBry__COMP__ChyNu_GoHeSte(f32* positions, f32* texture, i32* rotated,
                                                  const Hro7_Ja__PackedQuad* quad, Hro1_Zz__Vec2 scale);

// ---- Spectrum and wavelets ---------------------------------------------------------
// samples: two u16 per step, added.
ORV_API void Hro7_Ja_Freq_DFT(f32* out, const u16* samples, i32 bins, u32 count);
// n even and at least 2; other lengths are left untouched.
ORV_API void fwt97(f64* x, u32 n, f64* scratch);
ORV_API void iwt97(f64* x, i32 n, f64* scratch);
ORV_API void Xfm_HaGri(void* ignored);
ORV_API f64 Calc_BUF__SNR_df(const void* ignored1, const void* ignored2, i32 a, i32 b);
ORV_API f32 Calc_BUF__Img_Vi_wf(void);

// ---- Pixel-format conversion ---------------------------------------------------
// Source codes 2..20; destination codes 13 (bytes as c0, c1, c2, c3) and 14
// (c2, c1, c0, c3). Multi-byte samples are little-endian.
typedef i32 Hro7_Ja__PixelFormat;

struct Hro7_Ja__PixelJob {
  u32* Destination;  // height rows of width pixels, no gap
  const u8* Source;
  Hro7_Ja__PixelFormat SourceFormat;
  Hro7_Ja__PixelFormat DestinationFormat;
  u32 Start;         // first source pixel, in source pixels
  u32 MaxDimension;  // geometry step only
  u32 Width;
  u32 Height;
  i32 Step;     // source pixels between output pixels
  i32 RowStep;  // source pixels added after a row, on top of width x step
  u8 Orientation;  // 0 plain, 1 transposed read, 2 transposed write
  u8 Flip;         // 1: source rows bottom-up (orientation 0)
};
static_assert(sizeof(Hro7_Ja__PixelJob) == 56);
static_assert(offsetof(Hro7_Ja__PixelJob, SourceFormat) == 16 && offsetof(Hro7_Ja__PixelJob, Start) == 24);
static_assert(offsetof(Hro7_Ja__PixelJob, Width) == 32 && offsetof(Hro7_Ja__PixelJob, Step) == 40);
static_assert(offsetof(Hro7_Ja__PixelJob, Orientation) == 48 && offsetof(Hro7_Ja__PixelJob, Flip) == 49);

// Inclusive bounds.
struct Hro7_Ja__PixelRect {
  i32 Left, Right, Top, Bottom;
};
static_assert(sizeof(Hro7_Ja__PixelRect) == 16);

// Width and height on entry are the picture's size; rect (may be null) is
// clamped into the picture. Writes width, height, step, row step and start;
// a walk that would read outside the picture (or an orientation above 2)
// leaves them all 0, so the conversion writes nothing.
ORV_API void Hro7_Ja__MiNu_Ve2__ChyVeTy(Hro7_Ja__PixelJob* job, const Hro7_Ja__PixelRect* rect);
// Writes nothing for a null destination or a destination other than 13/14;
// zero-fills for a source outside 2..20.
ORV_API void Hro7_Ja__MiNu_Ve2__ChyNu(Hro7_Ja__PixelJob* job);
// Converts into signal record request[1] (request[0], the mode, must be 0):
// the job is complete but for its destination, which becomes the record's
// pixel block (kept when it holds width x height pixels, else made anew).
ORV_API void Hro7_Ja__TxCho__JaTiVe2(HriKx_v* ctx, const u32* request, Hro7_Ja__PixelJob* job);
// Copies frame (low 32 bits) of signal record (high 32 bits) bottom-up in
// BGRA into a new buffer left in job->Destination (the caller frees it).
// Answers its size in bytes; 0 when nothing was made.
ORV_API u32 Hro7_Ja__DuCho__JaKuVe2__Frz_wu(HriKx_v* ctx, u64 frame, Hro7_Ja__PixelJob* job);
// Sets the signal record's pixels-written flag (JaKo__Ti_t.PixelsWritten).
ORV_API void Hro7_Ja__SignalPixelsWritten(HriKx_v* ctx, void* record);
// Bytes per source pixel, 0 outside 2..20.
ORV_API u32 Hro7_Ja__PixelFormat__Bytes(Hro7_Ja__PixelFormat format);

// ---- Frames, the page packer and size fitting ------------------------------------
// One frame of a signal record's first block. The extent from byte 16 is one
// i32 (1-D, 20-byte frames), two i32 (2-D) or u16s (3-D, 4-D). A packed item
// keeps its page frame index in word 0 and its size in Extent; a page frame
// its storage offset and size in words 0 and 1.
struct Hro7_Ja__GridFrame {
  u32 Word0;
  u32 Word1;
  u16 X, Y, Z;
  u16 Marker;
  union {
    i32 Extent[2];
    u32 Size[2];
    u16 Extent16[4];
  };
};
static_assert(sizeof(Hro7_Ja__GridFrame) == 24);
static_assert(offsetof(Hro7_Ja__GridFrame, X) == 8 && offsetof(Hro7_Ja__GridFrame, Marker) == 14);
static_assert(offsetof(Hro7_Ja__GridFrame, Extent) == 16);

struct Hro7_Ja__PackState {
  void* Record;  // the signal record whose frames are packed
  u8* Elements;  // element 0 of the frame array
  u32 TextStore;
  u32 StorageOffset;
  u32 ItemIndex;
  u32 Cursor;
  u32 ItemWidth, ItemHeight;  // set by the caller before each placement
  u32 PreviousShelfStart;
  u32 ShelfStart;
  u32 PageStart;
  u32 PageCount;
  u32 FirstPageIndex;
  u32 UsedWidth, UsedHeight;
  u32 PageWidth, PageHeight;
};
static_assert(sizeof(Hro7_Ja__PackState) == 80);
static_assert(offsetof(Hro7_Ja__PackState, TextStore) == 16 && offsetof(Hro7_Ja__PackState, ItemWidth) == 32);
static_assert(offsetof(Hro7_Ja__PackState, FirstPageIndex) == 56 && offsetof(Hro7_Ja__PackState, PageHeight) == 72);

// Signal-record fields the packer reads: width and height, and the frame
// block descriptor (element size, capacity, name part).
constexpr u32 HRO7_JA__SIGNAL_WIDTH = 680;
constexpr u32 HRO7_JA__SIGNAL_HEIGHT = 684;
constexpr u32 HRO7_JA__SIGNAL_FRAMES = 104;

ORV_API void Hro7_Ja__TaWaGry__Smz_Ya(void* ignored, Hro7_Ja__PackState* state, void* record, u8* elements,
                                      u32 first_page_index, u32 text_store);
ORV_API void Hro7_Ja__TaWaGry__JaKu_Cha(HriKx_v* ctx, Hro7_Ja__PackState* state);
ORV_API void Hro7_Ja__TaWaGry__JaVz_Cha(HriKx_v* ctx, Hro7_Ja__PackState* state);
ORV_API void Hro7_Ja__TaWaGry__Smz_Yi(HriKx_v* ctx, Hro7_Ja__PackState* state);
// size and box are (width, height) pairs; size is read and written.
ORV_API void Hro7_Ja__VeFy__SuYe(u32* size, const u32* box, u32 orient, u32 shift, u32 minimum, f32 aspect);
// Stores the page count and the first page frame index in the signal
// record (JAKO_PAGE_COUNT, JAKO_FIRST_PAGE); nothing without a record.
ORV_API void Hro7_Ja__PackResult(HriKx_v* ctx, void* record, u32 page_count, u32 first_page_index);

// ---- Signal-module placeholders: each ends the process with "!-CODE TODO-!" ---------
ORV_API void JiWx__SyTz5__Hro__Hro7_Ja__JaKu__Chy(HriKx_v* ctx);
ORV_API void JiWx__SyTz5__Hro__Hro7_Ja__JaKu__Mix(HriKx_v* ctx);
ORV_API void JiWx__SyTz5__Hro__Hro7_Ja__Noise__Fractal(HriKx_v* ctx);

// ---- Frame grid (the part that needs no record store) --------------------------------
// Fills the grid frames of a signal record's frame block in place: dims from
// the counts, steps truncated from width / count in single precision, frame
// 0 of a 2-D grid the whole picture. frames holds capacity elements of
// element_size bytes. Answers the frame count written, or 0 with a log line
// when a count is above 65535 or the block cannot hold the frames.
struct Hro7_Ja__GridSource {
  u32 Extent[4];          // width, height, depth, fourth extent
  u8 DefaultFrame[16];    // copied into frame 0 of a 2-D grid
  u64 Name;               // the record's own name reference
};
ORV_API u32 Hro7_Ja__GridFrames__Fill(HriKx_v* ctx, const Hro7_Ja__GridSource* source, const u32* counts,
                                      u8* frames, u32 element_size, u32 capacity, u32 name_offset);
// The next frame name from text at *position (advanced past what it used):
// runs of CR and LF separate lines, leading spaces and dashes are skipped,
// "#" lines are comments, a line of only spaces and dashes is used up
// without a name. Answers the name's length (0: no name) and writes at most
// 511 bytes and a terminating zero into name[512].
ORV_API u32 Hro7_Ja__GridNames__Next(const char* text, u32 length, u32* position, char* name);

// ---- Frame grid of a signal record -------------------------------------------------
// Cuts signal record `record` into a grid of counts[0..3] (X, Y, Z, W) frames,
// named line by line from the text file at path (may be null).
ORV_API void Hro7_Ja__TxCho__JaKu__TaVe__Va(HriKx_v* ctx, u32 record, const u32* counts, const char* path);
// The same with the names' text already read (text may be null) and the text
// collection the names are made in.
ORV_API void Hro7_Ja__GridBuild(HriKx_v* ctx, u32 record, const u32* counts, const char* text, u32 length,
                                u32 text_store);
// The text collection the names are made in: the one of the editor the
// brain's work situation names; 0 without an editor (the names then take the
// fallback text).
ORV_API u32 Hro7_Ja__NameStore(HriKx_v* ctx);
// Stores the packed frame counts (X, Y, Z, W in 16 bits each) in the signal
// record (JaKo__Ti_t.FrameCounts).
ORV_API void Hro7_Ja__SignalFrameCounts(HriKx_v* ctx, void* record, u64 packed);
