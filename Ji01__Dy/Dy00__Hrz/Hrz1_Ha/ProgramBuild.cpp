// Compute programs: the GLSL text of (program, variant) from the start-up
// package, compiled to SPIR-V by the shader-compiler module into the
// program's slot, or taken from an earlier start's compile of the same text.
#include "Hrz1_Ha.h"
#include "Hre7_Me.h"
#include "Hrx2_Tz.h"
#include "Hrz5_Ki.h"

#include <stdlib.h>
#include <string.h>

static constexpr u32 kPreludeA = 56, kPreludeB = 57;

static const Hrx2_Tz__EntryRecord* Entry(u32 n) {
  const Hrx2_Tz__EntryRecord* table = (const Hrx2_Tz__EntryRecord*)SyKi_l.EntryTable;
  if (!table || n >= HRX2_ENTRY_COUNT || !table[n].Offset) return nullptr;
  return &table[n];
}

u32 KiVK__ProgramSource(u32 n, u32 v, char* out, u32 size) {
  const Hrx2_Tz__EntryRecord* parts[3] = {Entry(kPreludeA), Entry(kPreludeB), Entry(n)};
  if (n >= KIVK_PROGRAMS || !parts[0] || !parts[1] || !parts[2]) return 0;
  u32 local = 1u << ((v >> 4) & 7);
  char header[160];
  u32 header_length =
      Utf8_ChyBry__Fo_wu(header, sizeof header,
                         "#version 450\nlayout( local_size_x = %u, local_size_y = %u, local_size_z = 1) in;\n\n",
                         local, local) - 1;
  u64 length = header_length;
  for (const Hrx2_Tz__EntryRecord* e : parts) length += (u32)e->Size;
  length += 1;
  if (length > 0xFFFFFFFFull) return 0;
  if (!out) return (u32)length;
  if (size < length) return 0;
  char* at = out;
  memcpy(at, header, header_length);
  at += header_length;
  for (const Hrx2_Tz__EntryRecord* e : parts) {
    memcpy(at, (const void*)(uintptr_t)e->Offset, (u32)e->Size);
    at += (u32)e->Size;
  }
  *at = 0;
  return (u32)length;
}

void KiVK__ProgramSlotFree(u32 n) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  if (!vk || n >= KIVK_PROGRAMS) return;
  KiVK__ProgramSlot& slot = vk->Programs[n];
  slot.Stamp = 0;
  free(slot.Spirv);
  slot.Spirv = nullptr;
  slot.SpirvSize = 0;
}

void KiVK__ProgramsRebuild(HriKx_v* ctx) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  ORV_LOG(ctx, 43, "Rebuilding Any Changed Local Programs");
  if (!vk) return;
  for (KiVK__ProgramSlot& slot : vk->Programs) slot.Stamp = 0;
}

u32 KiVK__ProgramBuild(HriKx_v* ctx, u32 n, u32 v) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  if (!vk || n >= KIVK_PROGRAMS) return 0;
  KiVK__ProgramSlot& slot = vk->Programs[n];
  if (slot.Stamp && slot.SpirvSize == 0) return 0;

  char name[128];
  Utf8_ChyNy__Fo_wu(name, sizeof name, EXO__ToKz__Va_vvkutf8[n]);
  u32 local = 1u << ((v >> 4) & 7);
  ORV_LOG(ctx, 43, "JiSiChz(SiDaDi): %s Tre_%lu WzGy_%u", name, (unsigned long)slot.Stamp, local);

  u32 length = KiVK__ProgramSource(n, v, nullptr, 0);
  char* source = length ? (char*)malloc(length) : nullptr;
  if (!source) return 0;
  KiVK__ProgramSource(n, v, source, length);

  slot.Stamp = 1;
  char unit[192];
  Utf8_ChyBry__Fo_wu(unit, sizeof unit, "P%03u_%s_%04u", n, name, v);
  if (slot.Spirv && slot.SpirvSize) {
    ORV_LOG(ctx, 40, "GLSL free: %s WzZy_%u Frz_%u", name, local, slot.SpirvSize);
  }
  // Cleared at once, so that a failed compile never leaves a dangling pointer.
  free(slot.Spirv);
  slot.Spirv = nullptr;
  slot.SpirvSize = 0;

  // The same compiler given the same text gives the same words: a start takes
  // them from the cache folder and leaves the compiler idle.
  auto compile = (Hrx2_Tz__CompileFn)SyKi_l.ShaderModule.Entry;
  u32 result = 0;
  if (compile && KiVK__SpirvCacheLoad(ctx, source, length, &slot.SpirvSize, &slot.Spirv)) {
    result = 1;
  } else if (compile && compile(ctx, unit, n, length, source, &slot.SpirvSize, &slot.Spirv) && slot.Spirv &&
             slot.SpirvSize >= 20 && slot.SpirvSize % 4 == 0) {
    KiVK__SpirvCacheStore(ctx, source, length, slot.SpirvSize, slot.Spirv);
    result = 1;
  } else {
    free(slot.Spirv);
    slot.Spirv = nullptr;
    slot.SpirvSize = 0;
    ORV_LOG(ctx, n == KIVK_PLACEHOLDER_PROGRAM ? 47 : 45, "JiSiTrx(spv): Using Placeholder @ %s", unit);
  }
  free(source);
  return result;
}

// Steps through the instructions by their word counts; a zero count ends the
// walk so that a damaged module cannot loop.
u32 KiVK__SpirvWalk(HriKx_v*, const void*, const u32* words, u32 count) {
  u32 at = 5;
  while (at < count) {
    u32 step = words[at] >> 16;
    if (step == 0) break;
    at += step;
  }
  return 1;
}
