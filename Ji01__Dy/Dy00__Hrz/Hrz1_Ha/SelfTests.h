// Self tests that developers run on a brain, and the package text export.
// Nothing else in the system calls them.
#pragma once

#include <stdio.h>

#include "Orvanta.h"

// The option-word test flags (bits 5 to 17) the reset clears.
constexpr u64 HRZ1_TEST_FLAGS = 0x3FFE0;
constexpr u64 HRZ1_DIALOG_CHECK = 0x20;

ORV_API void JiKwz_Ha__Hrz1_Ha__Gri00__SzKoDz00__KiCho(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrz1_Ha__Gri00__SzKoDz01__Ya(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrz1_Ha__Gri00__SzKoDz02__Yi(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrz1_Ha__Gri02__SyKo(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrz1_Ha__Gri03__TxKu__VaDy(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrz1_Ha__Gri04__SyTz00__Hrz(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrz1_Ha__Gri04__SyTz01__Hrx(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrz1_Ha__Gri04__SyTz02__Hra(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrz1_Ha__Gri04__SyTz03__Hri(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrz1_Ha__Gri04__SyTz04__Hre(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrz1_Ha__Gri04__SyTz05__Hro(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrz1_Ha__Gri04__SyTz06__Hru(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrz1_Ha__Gri04__SyTz07__Hry(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrz1_Ha__Gri07__HriKi00__BroHu(HriKx_v* ctx);
ORV_API void Ha__Gri06__BriYz__A(HriKx_v* ctx, u32 table, u32 group, i32 a, i32 b, const char* file, i32 line);
ORV_API void Ha__Gri06__BriYz__B(HriKx_v* ctx, i32 x, i32 y, i32 z, i32 w, const char* file, i32 line);
ORV_API void Ha__Gri06__BriYz__C(HriKx_v* ctx, i32 x, i32 y, i32 z, i32 w, const char* file, i32 line);
ORV_API void Ha__Gri06__BriYz__D(HriKx_v* ctx, i32 x, i32 y, i32 z, i32 w, const char* file, i32 line);
// The atomic exchange check: 1 when the exchanged value reads back.
ORV_API u32 Hrz1_Ha__AtomicExchangeCheck(void);

// The text round trip over the ten output styles; record's first field
// points to the UTF-8 text.
struct Hre7_Me__RoundTripRecord {
  const char* Text;
};
ORV_API void Hre7_Me__DruKz__KiCho__Gri(HriKx_v* ctx, const Hre7_Me__RoundTripRecord* record);
struct Hrz1_Ha__TextStyle {
  const char* Label;
  u64 Style;
};
ORV_API const Hrz1_Ha__TextStyle Hrz1_Ha__TextStyles[10];

// ---- Package text export (".o_o") ---------------------------------------------
// The file name of a package's export: N1 kept to [A-Za-z0-9._-] (others '_',
// no leading dot), at most 128 bytes, then ".o_o". Returns out.
ORV_API char* Hrz1_Ha__ExportName(char* out, u32 size, const char* package_name);
// Writes the export of package g to file (N1: name in the VaSy style, N2 in
// the VaDe style). 0 when every write reached the stream.
ORV_API u32 Hrz1_Ha__PackageTextWrite(HriKx_v* ctx, FILE* file, u32 package, const char* n1, const char* n2);
// The element list of a block: "  - B_j__xJ: \"value\"" lines, an empty line
// after every element j with j & 7 == 7, and one after the last. value
// writes element j's value text into out.
typedef void (*Hrz1_Ha__ElementValue)(void* user, u32 j, char* out, u32 size);
ORV_API void Hrz1_Ha__ElementListWrite(FILE* file, const char* label, u32 count, Hrz1_Ha__ElementValue value,
                                       void* user);
