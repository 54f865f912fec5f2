// The text-value and entry-text services the host launch and its neighbours
// call.
#pragma once

#include "Hre7_Me.h"
#include "RecordStore.h"
#include "TextValues.h"

constexpr u64 LAUNCH_EMPTY_TEXT = DRUVY_FALLBACK;  // {2, 8}: the store's empty text
