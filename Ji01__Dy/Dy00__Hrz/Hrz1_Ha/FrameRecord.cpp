// Recording one frame of a presenter: clear by mode, one dispatch per cell
// of the window's grid, the selection frame, labels and the mouse mark, with
// a timestamp pair per cell; then the frame and GPU timings.
#include "Hrz1_Ha.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <SDL3/SDL_mouse.h>
#include <float.h>

namespace {

// The state of one recording: what is bound and the push block so far.
struct Recorder {
  const KiVK__DeviceFunctions* Fn;
  VkCommandBuffer Cb;
  VkPipelineLayout Layout;
  const KiVK__ComputeLimits* Limits;
  VkPipeline Bound;
  KiVK__PushBlock Block;
};

// The pipeline of (program, variant), else the placeholder's at exponent 3;
// null when neither exists.
VkPipeline PipelineOf(const KiVK__KaBx* g, u32 n, u32 v, u32* exponent) {
  VkPipeline own = g->Pipelines[n * KIVK_VARIANTS + v].Pipeline;
  if (own) {
    *exponent = (v >> 4) & 7;
    return own;
  }
  *exponent = 3;
  return g->Pipelines[KIVK_PLACEHOLDER_PROGRAM * KIVK_VARIANTS + KIVK_FIXED_VARIANT].Pipeline;
}

void Dispatch(Recorder& r, VkPipeline pipeline, const KiVK__Rect& rect, u32 exponent) {
  if (!pipeline) return;
  u32 gx = KiVK__Groups(rect.W, exponent, r.Limits->GroupCount[0]);
  u32 gy = KiVK__Groups(rect.H, exponent, r.Limits->GroupCount[1]);
  if (!gx || !gy) return;
  if (pipeline != r.Bound) {
    r.Fn->CmdBindPipeline(r.Cb, VK_PIPELINE_BIND_POINT_COMPUTE, pipeline);
    r.Bound = pipeline;
  }
  KiVK__PushRect(&r.Block, &rect);
  r.Fn->CmdPushConstants(r.Cb, r.Layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, KIVK_PUSH_BYTES, &r.Block);
  r.Fn->CmdDispatch(r.Cb, gx, gy, 1);
}

// A fixed-role program at variant 48 over rect, clipped to the image.
void DispatchFixed(Recorder& r, const KiVK__KaBx* g, u32 program, KiVK__Rect rect, i32 width, i32 height) {
  if (!KiVK__RectClip(&rect, width, height)) return;
  u32 exponent;
  VkPipeline pipeline = PipelineOf(g, program, KIVK_FIXED_VARIANT, &exponent);
  Dispatch(r, pipeline, rect, exponent);
}

u32 Variant(const u16* pane) { return (u32)(pane[1] & 7) << 4 | (u32)(pane[2] & 3) << 2 | (u32)(pane[3] & 3); }

void EnsurePipeline(HriKx_v* ctx, KiVK__KaBx* g, u32 n, u32 v) {
  if (g->Pipelines[n * KIVK_VARIANTS + v].Stamp == 0) KiVK__PipelineGet(ctx, g, 0, n, v);
}

}  // namespace

u32 KiVK__RecordCells(HriKx_v* ctx, KiVK__KaGwa* p, u32 s, u32 k) {
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  KiVK__KaBx* g = &vk->Gpus[p->Gpu];
  const KiVK__DeviceFunctions& f = g->Fn;
  u32 pi = (u32)(p - vk->Presenters);
  i32 W = (i32)p->Width, H = (i32)p->Height;
  Hrz4_Bu__ViewState& view = SyKi_l.ViewState;
  u32 w = p->Window >= 0 ? (u32)p->Window : pi;
  u32 cols = 0, rows = 0;
  if (w < VIEW_WINDOWS) {
    cols = view.BuKu[w][VIEW_WIN_COLUMNS] + 1u;
    rows = view.BuKu[w][VIEW_WIN_ROWS] + 1u;
    if (cols > KIVK_GRID_MAX) cols = KIVK_GRID_MAX;
    if (rows > KIVK_GRID_MAX) rows = KIVK_GRID_MAX;
  }
  u32 cells = cols * rows;
  u32 mode = view.Hri[VIEW_HRI_MODE];
  u32 hilite = view.Hri[VIEW_HRI_HILITE] % KIVK_PROGRAMS;

  EnsurePipeline(ctx, g, KIVK_PLACEHOLDER_PROGRAM, KIVK_FIXED_VARIANT);
  EnsurePipeline(ctx, g, KIVK_LABEL_PROGRAM, KIVK_FIXED_VARIANT);
  EnsurePipeline(ctx, g, KIVK_MARK_PROGRAM, KIVK_FIXED_VARIANT);
  EnsurePipeline(ctx, g, hilite, KIVK_FIXED_VARIANT);
  for (u32 j = 0; j < cells; ++j) {
    const u16* pane = view.BuKuMz[w][j];
    EnsurePipeline(ctx, g, pane[0] % KIVK_PROGRAMS, Variant(pane));
  }

  VkCommandBuffer cb = g->Roles[KIVK_GRAPHICS].CommandBuffers[p->FirstIndex + s];
  VkResult r = f.ResetCommandBuffer(cb, 0);
  if (r != VK_SUCCESS) {
    KiVK__ReportError(ctx, "Reset Cmd Buf", r, 2, pi);
    return 0;
  }
  VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
  begin.flags = VK_COMMAND_BUFFER_USAGE_SIMULTANEOUS_USE_BIT;
  r = f.BeginCommandBuffer(cb, &begin);
  if (r != VK_SUCCESS) {
    KiVK__ReportError(ctx, "Begin Cmd Buf", r, 2, pi);
    return 0;
  }

  // A timestamp stops a software device until all work before it is done, and
  // costs the CPU as much as a small dispatch: a pair per cell only where the
  // cells' own times are shown (the label modes), else one pair around the
  // grid for the window's time.
  bool per_cell = mode == 1 || mode == 2;
  u32 pairs = per_cell ? cells : 1;
  u32 query_first = 0;
  bool timed = cells && KiVK__QueryRange(vk, p, s, pairs, &query_first);
  if (timed) f.CmdResetQueryPool(cb, g->QueryPool, query_first, 2 * pairs);

  KiVK__Grid grid;
  KiVK__GridLayout(W, H, cols, rows, &grid);

  VkImage image = p->Images[k];
  KiVK__BarrierImage(ctx, g, cb, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, VK_IMAGE_LAYOUT_UNDEFINED,
                     VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, image);
  VkClearColorValue clear;
  KiVK__ClearColour(mode, clear.float32);
  VkImageSubresourceRange range{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  f.CmdClearColorImage(cb, image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &clear, 1, &range);
  KiVK__BarrierImage(ctx, g, cb, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT,
                     VK_ACCESS_SHADER_WRITE_BIT, VK_IMAGE_LAYOUT_GENERAL, image);

  // An image past this presenter's own descriptor sets is only cleared.
  bool drawn = k < p->SlotRange;
  Recorder rec{&f, cb, g->PipelineLayouts[0], &g->Limits, VK_NULL_HANDLE, {}};
  KiVK__PushBlockReset(&rec.Block, (f32)p->AnimationClock);
  if (drawn) {
    f.CmdBindDescriptorSets(cb, VK_PIPELINE_BIND_POINT_COMPUTE, rec.Layout, 0, 1,
                            &g->DescriptorSets[p->FirstIndex + k], 0, nullptr);
    u32 selected = cells ? view.BuKu[w][VIEW_WIN_ROW] * cols + view.BuKu[w][VIEW_WIN_COLUMN] : ~0u;
    bool selection = mode == 2 && w == view.Hri[VIEW_HRI_WINDOW];
    for (u32 row = 0; row < rows; ++row) {
      for (u32 col = 0; col < cols; ++col) {
        u32 j = row * cols + col;
        const u16* pane = view.BuKuMz[w][j];
        KiVK__Rect cell;
        // A cell that does not fit is skipped but keeps its timestamp pair,
        // so that the frame's queries are all written.
        bool fits = KiVK__CellRect(&grid, W, H, row, col, &cell);
        u32 pair = per_cell ? j : 0;
        if (timed && (per_cell || j == 0))
          f.CmdWriteTimestamp(cb, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, g->QueryPool, query_first + 2 * pair);
        if (fits) {
          u32 n = pane[0] % KIVK_PROGRAMS, v = Variant(pane);
          if (g->Pipelines[n * KIVK_VARIANTS + v].Stamp == 0) KiVK__PipelineGet(ctx, g, 0, n, v);
          u32 exponent;
          VkPipeline pipeline = PipelineOf(g, n, v, &exponent);
          Dispatch(rec, pipeline, cell, exponent);
        }
        if (timed && (per_cell || j + 1 == cells))
          f.CmdWriteTimestamp(cb, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, g->QueryPool, query_first + 2 * pair + 1);
        if (!fits) continue;
        if (selection && j == selected) {
          KiVK__Rect strips[4];
          KiVK__SelectionStrips(&cell, strips);
          for (const KiVK__Rect& strip : strips) DispatchFixed(rec, g, hilite, strip, W, H);
        }
        if (mode == 1 || mode == 2) {
          rec.Block.GpuMs = (f32)(pane[VIEW_PANE_REFRESH16] * 0.0625);
          rec.Block.Label = KiVK__LabelNumber(mode, j, pane);
          DispatchFixed(rec, g, KIVK_LABEL_PROGRAM, {cell.X + 8, cell.Y + 8, 240, 64}, W, H);
        }
      }
    }
    float mx = 0.0f, my = 0.0f;
    SDL_GetMouseState(&mx, &my);
    KiVK__Rect mark;
    if (KiVK__MouseMark(mx, my, W, H, &mark)) DispatchFixed(rec, g, KIVK_MARK_PROGRAM, mark, W, H);
  }

  KiVK__BarrierImage(ctx, g, cb, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, VK_ACCESS_SHADER_WRITE_BIT,
                     VK_IMAGE_LAYOUT_GENERAL, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_ACCESS_MEMORY_READ_BIT,
                     VK_IMAGE_LAYOUT_PRESENT_SRC_KHR, image);
  r = f.EndCommandBuffer(cb);
  if (r != VK_SUCCESS) {
    KiVK__ReportError(ctx, "End Cmd Buf", r, 2, pi);
    return 0;
  }

  // Reading query results can idle the whole device (software drivers do),
  // so the times are refreshed every KIVK_TIMING_PERIOD frames, not every frame.
  if (timed && p->FramesPresented > p->ImageCount && p->FramesPresented % KIVK_TIMING_PERIOD == 0) {
    u64 stamps[2 * KIVK_GRID_MAX * KIVK_GRID_MAX];
    r = f.GetQueryPoolResults(g->Device, g->QueryPool, query_first, 2 * pairs, 2 * pairs * sizeof(u64), stamps,
                              sizeof(u64), VK_QUERY_RESULT_64_BIT);
    if (r == VK_SUCCESS) {
      f64 first = FLT_MAX, last = -FLT_MAX;
      f64 period = g->TimestampPeriod;
      for (u32 j = 0; j < pairs; ++j) {
        if (per_cell) {
          f64 ms = (f64)(stamps[2 * j + 1] - stamps[2 * j]) * period * 1e-6;
          u16& cell16 = view.BuKuMz[w][j][VIEW_PANE_REFRESH16];
          cell16 = KiVK__Smooth16(cell16 * 0.0625, ms);
        }
        if ((f64)stamps[2 * j] < first) first = (f64)stamps[2 * j];
        if ((f64)stamps[2 * j + 1] > last) last = (f64)stamps[2 * j + 1];
      }
      u16& visual16 = view.BuKu[w][VIEW_WIN_VISUAL16];
      visual16 = KiVK__Smooth16(visual16 * 0.0625, (last - first) * period * 1e-6);
    } else if (r != VK_NOT_READY) {
      ORV_LOG(ctx, 47, "PROBE_MISS KaGwa_%u (unexpected)", pi);
    }
  }
  return 1;
}
