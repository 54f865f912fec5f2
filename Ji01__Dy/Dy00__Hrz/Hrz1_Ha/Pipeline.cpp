// Compute pipelines per (GPU, program, variant), made on first use.
#include "Hrz1_Ha.h"
#include "Hrx2_Tz.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

// Makes a compute pipeline the first time it is asked for and keeps it in the GPU's table at
// program * KIVK_VARIANTS + variant. KiVK__PipelineGet returns 1 at once for an existing pipeline;
// otherwise it checks the local size, has the SPIR-V built if needed, clears the entry and creates
// module, cache and pipeline in that order. The size check turns an exponent into a square side: 3
// gives 8 by 8, or 64 invocations, multiplied in 64 bits.
u32 KiVK__LocalSizeFits(const KiVK__ComputeLimits* l, u32 e) {
  u32 side = 1u << e;
  return side <= l->GroupSize[0] && side <= l->GroupSize[1] && (u64)side * side <= l->Invocations;
}

// Resets the whole entry, its stamp included. It does not wait for the GPU, so the caller must
// know that the pipeline is no longer in use.
void KiVK__DestroyProgramPipeline(HriKx_v*, KiVK__KaBx* g, u32 index) {
  if (index >= KIVK_PROGRAMS * KIVK_VARIANTS) return;
  KiVK__PipelineEntry& e = g->Pipelines[index];
  if (g->Device) {
    if (e.Cache) g->Fn.DestroyPipelineCache(g->Device, e.Cache, nullptr);
    if (e.Pipeline) g->Fn.DestroyPipeline(g->Device, e.Pipeline, nullptr);
    if (e.Module) g->Fn.DestroyShaderModule(g->Device, e.Module, nullptr);
  }
  e = KiVK__PipelineEntry{};
}

u32 KiVK__PipelineGet(HriKx_v* ctx, KiVK__KaBx* g, u32 layout, u32 n, u32 v) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  if (!vk || g->State != KIVK_READY || n >= KIVK_PROGRAMS || v >= KIVK_VARIANTS || layout >= KIVK_OBJECT_SLOTS)
    return 0;
  u32 index = n * KIVK_VARIANTS + v;
  KiVK__PipelineEntry& e = g->Pipelines[index];
  if (e.Pipeline) return 1;

  // A local size the device cannot run is never built: the frame shows the
  // placeholder instead. The entry is marked so that this is said only once.
  u32 exponent = (v >> 4) & 7;
  if (!KiVK__LocalSizeFits(&g->Limits, exponent)) {
    if (e.Stamp == 0) {
      char unit[192];
      Utf8_ChyBry__Fo_wu(unit, sizeof unit, "P%03u_%s_%04u", n, EXO__ToKz__Va_vvkutf8[n], v);
      ORV_LOG(ctx, 45, "JiSiTrx(spv): Using Placeholder @ %s", unit);
      e.Stamp = 1;
    }
    return 0;
  }

  KiVK__ProgramSlot& slot = vk->Programs[n];
  // The slot holds one SPIR-V per program, not per variant, so an entry with stamp 0 has it built
  // even when the slot already has words.
  if (!(e.Stamp != 0 && e.Stamp == slot.Stamp && slot.SpirvSize)) {
    if (!KiVK__ProgramBuild(ctx, n, v)) return 0;
  }
  KiVK__DestroyProgramPipeline(ctx, g, index);
  // Set after the reset above, which zeroes it. If a creation below fails, the next call finds
  // matching stamps and retries without compiling.
  e.Stamp = slot.Stamp;

  const KiVK__DeviceFunctions& f = g->Fn;
  VkShaderModuleCreateInfo module{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
  module.codeSize = slot.SpirvSize;
  module.pCode = slot.Spirv;
  VkResult r = f.CreateShaderModule(g->Device, &module, nullptr, &e.Module);
  if (r != VK_SUCCESS) {
    e.Module = VK_NULL_HANDLE;
    KiVK__ReportError(ctx, "Create Shader Module", r, 8, n);
    return 0;
  }
  VkPipelineCacheCreateInfo cache{VK_STRUCTURE_TYPE_PIPELINE_CACHE_CREATE_INFO};
  // The cache is optional: a null handle is valid for pipeline creation.
  if (f.CreatePipelineCache(g->Device, &cache, nullptr, &e.Cache) != VK_SUCCESS) e.Cache = VK_NULL_HANDLE;

  VkComputePipelineCreateInfo info{VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO};
  info.stage.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
  info.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
  info.stage.module = e.Module;
  info.stage.pName = "main";
  info.layout = g->PipelineLayouts[layout];
  info.basePipelineIndex = -1;
  r = f.CreateComputePipelines(g->Device, e.Cache, 1, &info, nullptr, &e.Pipeline);
  if (r != VK_SUCCESS) {
    e.Pipeline = VK_NULL_HANDLE;
    KiVK__ReportError(ctx, "Add Pipeline Object", r, 7, index);
    return 0;
  }
  return 1;
}
