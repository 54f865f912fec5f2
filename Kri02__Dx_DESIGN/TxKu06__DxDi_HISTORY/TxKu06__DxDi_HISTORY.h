// The attic store (HISTORY, package 6): its build entry, the nine category
// builders and the collection table they follow. The collection order is the
// stored format: every fixed identifier into the attic is base | index.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

// ---------------------------------------------------------------------------
// Collection indices. The DxDi__ names are what a builder expects its new
// collection to receive; the short names are the identifiers handlers use.

constexpr u32 DxDi__DruSmz__Jx = 15;
constexpr u32 DxDi__Drz__Jx = 16;
constexpr u32 DxDi__ToVyNi__Jx = 17;
constexpr u32 DxDi__Choreo_Spawn__Jx = 20;
constexpr u32 DxDi__Choreo_Motor__Jx = 21;
constexpr u32 DxDi__Choreo_Tracker__Jx = 22;
constexpr u32 DxDi__Choreo_Frustum__Jx = 23;
constexpr u32 DxDi__So__WzSx__Jx = 25;
constexpr u32 DxDi__Ye__WzSx__Jx = 26;
constexpr u32 DxDi__MoSz__VeNe__Fe__Jx = 27;
constexpr u32 DxDi__KeDz__JiFi__Jx = 28;
constexpr u32 DxDi__JaTry_KzDy__Jx = 29;

constexpr u32 DruSmz__Jx = TXKU_ATTIC_BASE | DxDi__DruSmz__Jx;
constexpr u32 Drz__Jx = TXKU_ATTIC_BASE | DxDi__Drz__Jx;
constexpr u32 ToVyNi_Jx = TXKU_ATTIC_BASE | DxDi__ToVyNi__Jx;
constexpr u32 Choreo_Spawn__Jx = TXKU_ATTIC_BASE | DxDi__Choreo_Spawn__Jx;
constexpr u32 Choreo_Motor__Jx = TXKU_ATTIC_BASE | DxDi__Choreo_Motor__Jx;
constexpr u32 Choreo_Tracker__Jx = TXKU_ATTIC_BASE | DxDi__Choreo_Tracker__Jx;
constexpr u32 Choreo_Frustum__Jx = TXKU_ATTIC_BASE | DxDi__Choreo_Frustum__Jx;
constexpr u32 So__WzSx__Jx = TXKU_ATTIC_BASE | DxDi__So__WzSx__Jx;
constexpr u32 Ye__WzSx__Jx = TXKU_ATTIC_BASE | DxDi__Ye__WzSx__Jx;
constexpr u32 MoSz__VeNe__Fe__Jx = TXKU_ATTIC_BASE | DxDi__MoSz__VeNe__Fe__Jx;
constexpr u32 KeDz__JiFi__Jx = TXKU_ATTIC_BASE | DxDi__KeDz__JiFi__Jx;
constexpr u32 JaTry_KzDy__Jx = TXKU_ATTIC_BASE | DxDi__JaTry_KzDy__Jx;

// The attic holds the fifteen standard collections and these 21: 36 in all.
constexpr u32 DXDI_FIRST = 15;
constexpr u32 DXDI_COUNT = 36;

// One collection the builders create, as the table gives it. Check is 0 for
// a collection whose index nobody checks; else both expression texts of the
// report and the source file that defines it.
struct DxDi__Collection {
  const char* ShortName;
  const char* Title;
  const char* Description;
  u32 Type, Size, Capacity;
  const char* Left;   // "(( DruSmz__Jx ) & TxVx__TxGeVx__ViBra_qk )", or null: not checked
  const char* Right;
  const char* Source;
};
// Collections 15 to 35 in index order (row i is collection 15 + i).
ORV_API const DxDi__Collection DxDi__Collections[DXDI_COUNT - DXDI_FIRST];

// ---------------------------------------------------------------------------
// The build. The entry is an operation without operands: the editor is
// pointed at package 6, the package made with its skeleton (17,6), the nine
// builders run in step order with the status tested after each, the package
// saved (17,5), and the duration and "LAUNCH_SERV: Made New Attic" logged.
// A pushed package value of another type is status 28: nothing is made.
ORV_API u64 JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxDi__Trz(HriKx_v* ctx);
// Its cell is HRX2_CELL_ATTIC_BUILD (RecordStore.h); the attic ensure runs it.

ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha15__BriGro(HriKx_v* ctx);  // dialog, markers, infosigns, projects
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha16__GeDx(HriKx_v* ctx);    // motion and arrangement presets
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha17__JaPo(HriKx_v* ctx);    // Snapshots and Drawings in Signals
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha18__Jo(HriKx_v* ctx);      // situations and the current spacetime
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha19__JaTry(HriKx_v* ctx);   // recognizer
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha20__SaVx(HriKx_v* ctx);    // user numbers
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha21__SaVy(HriKx_v* ctx);    // user handles
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha22__Je(HriKx_v* ctx);      // current chronologies
ORV_API void JiKwz_Ha__Hrx2_Tz__TxKu_Cha23__Ju(HriKx_v* ctx);      // current beliefs

// ---------------------------------------------------------------------------
// Fixed contents the handlers and tests read back.

// The dialog row's texts: (offset, room) in creation order; the third text
// (offset 128) is made holding DXDI_NO_HISTORY.
struct DxDi__DialogText {
  u16 Offset;
  u16 Kind;    // 0 empty of Room bytes, 1 empty of 512, 2 holding DXDI_NO_HISTORY
  u32 Room;
};
constexpr u32 DXDI_DIALOG_TEXTS = 33;
ORV_API const DxDi__DialogText DxDi__DialogTexts[DXDI_DIALOG_TEXTS];
constexpr char DXDI_NO_HISTORY[] = "No history yet...!";

// Stored rows that are written by offset (the records' owners declare them).
constexpr u32 DXDI_FRUSTUM_ROWS = 32, DXDI_ARRANGEMENT_ROWS = 8, DXDI_MARKER_ROWS = 8, DXDI_SITUATION_ROWS = 4;
constexpr u32 DXDI_THINGS = 12;
