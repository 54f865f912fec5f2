// Reference resolution: from a typed reference to the address of its element,
// loading the package and the block on demand and stamping the block with the
// global tick. Failures log the reference, report the fatal stop and yield
// null (when the fatal slot returns).
#pragma once

#include "RecordStore.h"

// The element's address, or null. Immediates (kind 3) are the caller's.
ORV_API void* TxKu__ToVy__Resolve(HriKx_v* ctx, const ToVy* reference, u32 touch);
// The same with a byte offset added (to the slot's value pointer for lane 0).
ORV_API void* TxKu__ToVy__ResolveAtOffset(HriKx_v* ctx, const ToVy* reference, u32 offset, u32 touch);
// The descriptor of the block holding a (kind, record) pair's elements; null
// for a destroyed record or a missing block.
ORV_API KuTi* TxKu__ToVy__KuTi_p(HriKx_v* ctx, u32 kind, u32 id, TxKu__Header* package);
// The package record of id >> 22, loaded through the package-loader operation
// when needed; null when the package number is outside the registry. While
// this thread holds the loads (below) a package not loaded stays so, without
// the fatal report.
ORV_API TxKu__Header* TxKu_TxVx__TxKuKo_p(HriKx_v* ctx, u32 id);
// Text for the log is made of what is in memory: a log line about a failed
// load must not open the store again (and fail the same way, and log again).
// The dumps hold the package loads of their thread (+1) while they make their
// text and let go (-1) after; the holds nest.
ORV_API void Hrx2_Tz__PackageLoadsHold(i32 step);
// Record TxGe of the kind's lane; lane-0 kinds (3 or less) give the mind.
ORV_API void* TxKu_TxVx__TxKo_p(HriKx_v* ctx, u32 kind, u32 id, u32 touch);
// 1 when the record index is below its lane's used count.
ORV_API u32 Hrx2_Tz__TxKo_Grx_y(HriKx_v* ctx, u32 kind, u32 id);
// (The reference dumps, Sma__ToVy__VzVx and the others, are the log's: Dumps.h.)

// The package-loader operation: given a slot of type 163 holding the package
// number as the current slot, it loads that package.
constexpr u32 TXKU_LOADER_ROW = 17, TXKU_LOADER_COLUMN = 3;
constexpr u32 TXKU_LOAD_REQUEST_TYPE = 163;
