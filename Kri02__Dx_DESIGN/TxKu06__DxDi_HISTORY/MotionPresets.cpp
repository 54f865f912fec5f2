// Attic collections 20 to 24: the motion boxes (Spawn, Motor, Tracker start
// empty, Frustum with its 32 rows) and the shape-arrangement presets that the
// arrangement operations copy. Each is filled directly with all its rows.
#include <initializer_list>

#include "AtticSupport.h"

using namespace dxdi;

namespace {

constexpr u32 kFrustumSize = 40, kArrangementSize = 264;

// Frustum rows: the far plane at 12, then 24, 28 and 32; rows 1 and 2 differ.
struct FrustumRow {
  f32 At12, At24, At28, At32;
};
constexpr u32 kFarPlaneBits = 0x445CD623;  // 883.3459
constexpr FrustumRow kFrustumNear{2.0f, 1.0f, 1.0f, 1.0f}, kFrustumFar{100.0f, 0.5f, 0.5f, -1.0f};

// Arrangement rows: the word at 192, the four counts at 196 to 202, and the
// count n the row's spacing follows from (2(n + 1) at 204, 1/(n + 1) at 208 to
// 216): the largest count, except rows 0, 2 and 5, which fix it.
struct Arrangement {
  u16 Word192;
  u16 Counts[4];
  u32 N;
};
constexpr Arrangement kArrangements[DXDI_ARRANGEMENT_ROWS] = {
    {0x1F, {7, 6, 1, 0}, 7},   {0x1F, {0, 0, 64, 0}, 64}, {0x1F, {4, 4, 3, 0}, 4}, {0x1E, {0, 0, 0, 11}, 11},
    {0x1F, {0, 0, 64, 0}, 64}, {0x1F, {7, 5, 0, 0}, 7},   {0x1C, {0, 0, 0, 0}, 0}, {0x1C, {0, 0, 0, 0}, 0},
};
// Further floats of single rows: (row, offset, value).
struct Extra {
  u32 Row, Offset;
  f32 Value;
};
constexpr Extra kExtras[] = {{4, 232, 5.0f}, {5, 224, 0.5f}, {5, 228, 0.25f}};

void FrustumFill(u8* row, const FrustumRow& f) {
  Put(row, 12, f.At12);
  Put(row, 24, f.At24);
  Put(row, 28, f.At28);
  Put(row, 32, f.At32);
}

}  // namespace

void JiKwz_Ha__Hrx2_Tz__TxKu_Cha16__GeDx(HriKx_v* ctx) {
  CreateFilled(ctx, DxDi__Choreo_Spawn__Jx, __func__, __LINE__, nullptr);
  CreateFilled(ctx, DxDi__Choreo_Motor__Jx, __func__, __LINE__, nullptr);
  CreateFilled(ctx, DxDi__Choreo_Tracker__Jx, __func__, __LINE__, nullptr);

  u8 frustum[DXDI_FRUSTUM_ROWS][kFrustumSize] = {};
  for (u32 k = 0; k < DXDI_FRUSTUM_ROWS; ++k) {
    FrustumFill(frustum[k], FrustumRow{0, 0.5f, 0.5f, 1.0f});
    PutF32Bits(frustum[k], 12, kFarPlaneBits);
  }
  FrustumFill(frustum[1], kFrustumNear);
  FrustumFill(frustum[2], kFrustumFar);
  CreateFilled(ctx, DxDi__Choreo_Frustum__Jx, __func__, __LINE__, frustum);

  u8 arrangements[DXDI_ARRANGEMENT_ROWS][kArrangementSize] = {};
  for (u32 k = 0; k < DXDI_ARRANGEMENT_ROWS; ++k) {
    u8* row = arrangements[k];
    const Arrangement& a = kArrangements[k];
    Put(row, 192, a.Word192);
    Put<u16>(row, 194, 64);
    for (u32 i = 0; i < 4; ++i) Put(row, 196 + 2 * i, a.Counts[i]);
    const f32 spacing = 1.0f / (f32)(a.N + 1);
    Put(row, 204, 2.0f * (f32)(a.N + 1));
    for (u32 at : {208u, 212u, 216u}) Put(row, at, spacing);
    Put(row, 220, 0.5f);
    Put(row, 236, 0.25f);
    Put(row, 240, 1.0f);
    Put(row, 248, 0.0f);
    Put(row, 252, 3.0f);
    Put(row, 256, 5.0f);
    Put(row, 260, 1.0f);
  }
  for (const Extra& e : kExtras) Put(arrangements[e.Row], e.Offset, e.Value);
  CreateFilled(ctx, 24, __func__, __LINE__, arrangements);
}
