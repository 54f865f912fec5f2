// The choosers of a swapchain build: image count, format, composite alpha and
// the extent the surface allows.
#include "Hrz1_Ha.h"

// Three images when the surface allows more than three, else as many as it
// allows (a maximum of 0 means no limit and counts as the minimum).
u32 KiVK__ImageCountChoose(u32 min_count, u32 max_count) {
  u32 upper = max_count > min_count ? max_count : min_count;
  if (upper > 3) return min_count > 3 ? min_count : 3;
  return upper;
}

// Entry 0 unless B8G8R8A8_UNORM is offered; the last such entry wins.
u32 KiVK__SurfaceFormatChoose(const VkSurfaceFormatKHR* formats, u32 count, VkSurfaceFormatKHR* out) {
  if (count == 0 || (count == 1 && formats[0].format == VK_FORMAT_UNDEFINED)) {
    *out = {VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR};
    return 1;
  }
  *out = formats[0];
  for (u32 i = 0; i < count; ++i)
    if (formats[i].format == VK_FORMAT_B8G8R8A8_UNORM) *out = formats[i];
  return 0;
}

VkCompositeAlphaFlagBitsKHR KiVK__CompositeAlphaChoose(u32 transparent, VkCompositeAlphaFlagsKHR supported) {
  if (transparent && (supported & VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR))
    return VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR;
  if (supported & VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR) return VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR;
  return VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
}

static u32 Clamp(u32 v, u32 lo, u32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

void KiVK__ExtentClamp(const VkSurfaceCapabilitiesKHR* caps, u32* width, u32* height) {
  *width = Clamp(*width, caps->minImageExtent.width, caps->maxImageExtent.width);
  *height = Clamp(*height, caps->minImageExtent.height, caps->maxImageExtent.height);
}
