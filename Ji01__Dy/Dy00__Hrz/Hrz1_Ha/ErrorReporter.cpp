// The renderer's one error reporter: every Vulkan failure is named, counted
// per class and ends in the fatal report.
#include "Hrz1_Ha.h"
#include "Hrz5_Ki.h"

void KiVK__ReportError(HriKx_v* ctx, const char* what, i32 result, u32 error_class, u32 index) {
  const char* result_text = KiVK__EnumName(0, result);
  const char* class_text = KiVK__EnumName(1, error_class);
  ORV_LOG(ctx, 47, "vkErr[ %s ]: %s @ %s Kz_#%u", result_text, what, class_text, index);
  KiVK* vk = (KiVK*)SyKi_l.KiVK_v;
  if (vk && error_class < KIVK_ERROR_CLASSES) vk->ErrorCounts[error_class] += 1;
  ORV_FATAL(ctx, 47, 14, "TODO: Add Error RECOVERY\n%s\n%s\n%s", result_text, what, class_text);
}
