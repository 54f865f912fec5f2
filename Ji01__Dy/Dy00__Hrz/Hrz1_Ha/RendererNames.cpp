// Display texts of Vulkan values and of the renderer's own codes.
#include "Hrz1_Ha.h"

namespace {

// Turns a numeric code into a display text. The caller gives a category, which says what kind of
// code it has, and a value; KiVK__EnumName looks the pair up in one flat table and falls back to a
// single text per category when the value is not listed. The two tables are tied together only by
// the category number, which is a matched field in kNames and an array index in kOther, so both
// must number the categories alike. All of the data is constant, so lookups need no lock and no
// set-up call.
struct VkName {
  // Needed because one value can mean different things: 1000268000 is "VK_THREAD_IDLE_KHR" in
  // category 0 and "VK_OBJECT_TYPE_DEFERRED_OPERATION_KHR" in category 4. It must stay below the
  // number of entries in kOther, or the lookup returns before it reaches the row.
  u32 Category;
  // Signed and 64 bits wide, so that negative VkResult codes, vendor ids and feature bits share
  // one column. A VkResult must be widened with its sign: VK_ERROR_DEVICE_LOST passed as -4 is
  // found, while the same bits sent through a u32 arrive as 4294967292 and give "VkResult
  // Unknown".
  i64 Value;
  // Points to a string literal, so a caller may keep the pointer for the life of the program and
  // must not free it. The text is for display: some rows hold the Vulkan identifier, others the
  // renderer's own wording, and the row {1, 0} contains line breaks.
  const char* Text;
};

// The rows are grouped by category for the reader only; the lookup compares both fields of each
// row and does not rely on sorting. Every pair occurs once, so moving rows changes no result, but
// a second row with the same pair would be hidden by the earlier one. A new value needs just a row
// here. A new category also needs an entry at the same index in kOther. Category 13 holds single
// bits, so a caller has to split a feature mask and ask for one bit at a time.
constexpr VkName kNames[] = {
    // 0: VkResult
    {0, 0, "VK_SUCCESS"}, {0, 1, "VK_NOT_READY"}, {0, 2, "VK_TIMEOUT"}, {0, 3, "VK_EVENT_SET"},
    {0, 4, "VK_EVENT_RESET"}, {0, 5, "VK_INCOMPLETE"},
    {0, -1, "VK_ERROR_OUT_OF_HOST_MEMORY"}, {0, -2, "VK_ERROR_OUT_OF_DEVICE_MEMORY"},
    {0, -3, "VK_ERROR_INITIALIZATION_FAILED"}, {0, -4, "VK_ERROR_DEVICE_LOST"},
    {0, -5, "VK_ERROR_MEMORY_MAP_FAILED"}, {0, -6, "VK_ERROR_LAYER_NOT_PRESENT"},
    {0, -7, "VK_ERROR_EXTENSION_NOT_PRESENT"}, {0, -8, "VK_ERROR_FEATURE_NOT_PRESENT"},
    {0, -9, "VK_ERROR_INCOMPATIBLE_DRIVER"}, {0, -10, "VK_ERROR_TOO_MANY_OBJECTS"},
    {0, -11, "VK_ERROR_FORMAT_NOT_SUPPORTED"}, {0, -12, "VK_ERROR_FRAGMENTED_POOL"},
    {0, -13, "Driver Unknown Issue"}, {0, -14, "NULL instead of Initialized"},
    {0, 1000001003, "VK_SUBOPTIMAL_KHR"}, {0, -1000001004, "VK_ERROR_OUT_OF_DATE_KHR"},
    {0, -1000000000, "VK_ERROR_SURFACE_LOST_KHR"}, {0, -1000000001, "VK_ERROR_NATIVE_WINDOW_IN_USE_KHR"},
    {0, -1000003001, "VK_ERROR_INCOMPATIBLE_DISPLAY_KHR"}, {0, -1000011001, "VK_ERROR_VALIDATION_FAILED_EXT"},
    {0, -1000012000, "VK_ERROR_INVALID_SHADER_NV"},
    {0, -1000023000, "VK_ERROR_IMAGE_USAGE_NOT_SUPPORTED_KHR"},
    {0, -1000023001, "VK_ERROR_VIDEO_PICTURE_LAYOUT_NOT_SUPPORTED_KHR"},
    {0, -1000023002, "VK_ERROR_VIDEO_PROFILE_OPERATION_NOT_SUPPORTED_KHR"},
    {0, -1000023003, "VK_ERROR_VIDEO_PROFILE_FORMAT_NOT_SUPPORTED_KHR"},
    {0, -1000023004, "VK_ERROR_VIDEO_PROFILE_CODEC_NOT_SUPPORTED_KHR"},
    {0, -1000023005, "VK_ERROR_VIDEO_STD_VERSION_NOT_SUPPORTED_KHR"},
    {0, -1000069000, "VK_ERROR_OUT_OF_POOL_MEMORY"},
    {0, -1000158000, "VK_ERROR_INVALID_DRM_FORMAT_MODIFIER_PLANE_LAYOUT_EXT"},
    {0, -1000174001, "VK_ERROR_NOT_PERMITTED_KHR"},
    {0, -1000255000, "VK_ERROR_FULL_SCREEN_EXCLUSIVE_MODE_LOST_EXT"},
    {0, -1000299000, "VK_ERROR_INVALID_VIDEO_STD_PARAMETERS_KHR"},
    {0, -1000338000, "VK_ERROR_COMPRESSION_EXHAUSTED_EXT"},
    {0, 1000268000, "VK_THREAD_IDLE_KHR"}, {0, 1000268001, "VK_THREAD_DONE_KHR"},
    {0, 1000268002, "VK_OPERATION_DEFERRED_KHR"}, {0, 1000268003, "VK_OPERATION_NOT_DEFERRED_KHR"},
    {0, 1000482000, "VK_ERROR_INCOMPATIBLE_SHADER_BINARY_EXT"},

    // 1: error classes
    {1, 0, "No Connection to the Vulkan Library;\nDrivers are either too old or not found.\nPlease see your OS update "
           "or Softwre Drivers to install or upgrade.\n"},
    {1, 1, "Chip Create Failed and will be Skipped"},
    {1, 2, "Display Create Failed and will be Skipped"},
    {1, 3, "Application Memory needs replanning"},
    {1, 4, "Chip Memory needs replanning"},
    {1, 5, "Command Buffer needs replanning"},
    {1, 6, "Copy data must be redone"},
    {1, 7, "Tasks needs a remake"},
    {1, 8, "Program needs modification"},
    {1, 9, "Presenter needs a remake"},

    // 2: vendor ids
    {2, 0x1002, "AMD"}, {2, 0x1010, "ImgTec"}, {2, 0x10DE, "NVIDIA"}, {2, 0x13B5, "ARM"},
    {2, 0x5143, "Qualcomm"}, {2, 0x8086, "INTEL"}, {2, 0x10001, "Vivante"},
    {2, 0x10002, "Virtual Server Instance"}, {2, 0x10003, "Kazan RISCV CPU"}, {2, 0x10004, "Codeplay Cluster"},
    {2, 0x10005, "MESA"}, {2, 0x10006, "Portable OpenCL"}, {2, 0x10007, "Mobileye Automated Driving Chips"},

    // 3: device types
    {3, 0, "alt-GPU"}, {3, 1, "i-GPU"}, {3, 2, "d-GPU"}, {3, 3, "virtual-GPU"}, {3, 4, "std-CPU"},

    // 4: object types
    {4, 1, "Swi"}, {4, 2, "KaSpy"}, {4, 3, "KaSpu"}, {4, 4, "Tru"}, {4, 5, "YyTru"}, {4, 6, "KuBry"},
    {4, 7, "YyKa"}, {4, 8, "HrxKu"}, {4, 9, "Jx"}, {4, 10, "Ja"}, {4, 11, "Je"}, {4, 12, "TaMa"},
    {4, 13, "VK_OBJECT_TYPE_BUFFER_VIEW"}, {4, 14, "VK_OBJECT_TYPE_IMAGE_VIEW"},
    {4, 15, "VK_OBJECT_TYPE_SHADER_MODULE"}, {4, 16, "VK_OBJECT_TYPE_PIPELINE_CACHE"},
    {4, 17, "VK_OBJECT_TYPE_PIPELINE_LAYOUT"}, {4, 18, "VK_OBJECT_TYPE_RENDER_PASS"},
    {4, 19, "VK_OBJECT_TYPE_PIPELINE"}, {4, 20, "VK_OBJECT_TYPE_DESCRIPTOR_SET_LAYOUT"},
    {4, 21, "VK_OBJECT_TYPE_SAMPLER"}, {4, 22, "TaSo"}, {4, 23, "DzSo"}, {4, 24, "JaPoMx"},
    {4, 25, "TaBry"},
    {4, 1000000000, "VK_OBJECT_TYPE_SURFACE_KHR"}, {4, 1000001000, "VK_OBJECT_TYPE_SWAPCHAIN_KHR"},
    {4, 1000002000, "VK_OBJECT_TYPE_DISPLAY_KHR"}, {4, 1000002001, "VK_OBJECT_TYPE_DISPLAY_MODE_KHR"},
    {4, 1000011000, "VK_OBJECT_TYPE_DEBUG_REPORT_CALLBACK_EXT"}, {4, 1000023000, "VK_OBJECT_TYPE_VIDEO_SESSION_KHR"},
    {4, 1000023001, "VK_OBJECT_TYPE_VIDEO_SESSION_PARAMETERS_KHR"}, {4, 1000029000, "VK_OBJECT_TYPE_CU_MODULE_NVX"},
    {4, 1000029001, "VK_OBJECT_TYPE_CU_FUNCTION_NVX"},
    {4, 1000085000, "VK_OBJECT_TYPE_DESCRIPTOR_UPDATE_TEMPLATE"},
    {4, 1000128000, "VK_OBJECT_TYPE_DEBUG_UTILS_MESSENGER_EXT"},
    {4, 1000150000, "VK_OBJECT_TYPE_ACCELERATION_STRUCTURE_KHR"},
    {4, 1000156000, "VK_OBJECT_TYPE_SAMPLER_YCBCR_CONVERSION"},
    {4, 1000160000, "VK_OBJECT_TYPE_VALIDATION_CACHE_EXT"},
    {4, 1000165000, "VK_OBJECT_TYPE_ACCELERATION_STRUCTURE_NV"},
    {4, 1000210000, "VK_OBJECT_TYPE_PERFORMANCE_CONFIGURATION_INTEL"},
    {4, 1000268000, "VK_OBJECT_TYPE_DEFERRED_OPERATION_KHR"},
    {4, 1000277000, "VK_OBJECT_TYPE_INDIRECT_COMMANDS_LAYOUT_NV"},
    {4, 1000295000, "VK_OBJECT_TYPE_PRIVATE_DATA_SLOT"},
    {4, 1000307000, "VK_OBJECT_TYPE_CUDA_MODULE_NV"}, {4, 1000307001, "VK_OBJECT_TYPE_CUDA_FUNCTION_NV"},
    {4, 1000366000, "VK_OBJECT_TYPE_BUFFER_COLLECTION_FUCHSIA"},
    {4, 1000396000, "VK_OBJECT_TYPE_MICROMAP_EXT"},
    {4, 1000464000, "VK_OBJECT_TYPE_OPTICAL_FLOW_SESSION_NV"},
    {4, 1000482000, "VK_OBJECT_TYPE_SHADER_EXT"},

    // 5: allocation scopes
    {5, 0, "CMD"}, {5, 1, "OBJ"}, {5, 2, "CACHE"}, {5, 3, "CHIP"}, {5, 4, "LIB"},

    // 6: memory locations
    {6, 0, "Shared MEM"}, {6, 1, "Local GPU VRAM"}, {6, 2, "Remote CPU RAM"},

    // 7: memory uses
    {7, 0, "Fast-Cache"}, {7, 1, "Slow-Direct"}, {7, 2, "Auto-Sync"}, {7, 3, "Flush-Updates"},

    // 8: layers
    {8, 0, "VK_LAYER_KHRONOS_validation"}, {8, 1, "VK_LAYER_KHRONOS_profiles"},

    // 9: instance extensions
    {9, 0, "VK_EXT_debug_utils"}, {9, 1, "VK_KHR_surface"}, {9, 2, "VK_EXT_swapchain_colorspace"},
    {9, 3, "VK_KHR_display"}, {9, 4, "VK_EXT_display_surface_counter"},

    // 10: device extension purposes
    {10, 0, "Swap Chain"}, {10, 1, "8bit storage"}, {10, 2, "16bit storage"},
    {10, 3, "Host Reset Queries allows use of timestamp probes"}, {10, 4, "Descriptor Indexing"},

    // 11: colour spaces
    {11, 0, "Standard sRGB Gamma"}, {11, 1000104001, "P3 NonLinear"}, {11, 1000104002, "Xtended sRGB Linear"},
    {11, 1000104003, "P3 Linear"}, {11, 1000104004, "DCI P3 NonLinear"}, {11, 1000104005, "BT709 Linear"},
    {11, 1000104006, "BT709 NonLinear"}, {11, 1000104007, "BT2020 Linear"}, {11, 1000104008, "HDR10-ST2084"},
    {11, 1000104009, "Dolby Vision"}, {11, 1000104010, "HRD10-HLG"}, {11, 1000104011, "Adobe RGB Linear"},
    {11, 1000104012, "Adobe RGB NonLinear"}, {11, 1000104013, "Pass Through"},
    {11, 1000104014, "Xtended sRGB NonLinear"}, {11, 1000213000, "AMD Native Display Color"},

    // 12: formats
    {12, 9, "VK_FORMAT_R8_UNORM"}, {12, 16, "VK_FORMAT_R8G8_UNORM"}, {12, 37, "VK_FORMAT_R8G8B8A8_UNORM"},
    {12, 44, "VK_FORMAT_B8G8R8A8_UNORM"}, {12, 50, "VK_FORMAT_B8G8R8A8_SRGB"},
    {12, 64, "VK_FORMAT_A2B10G10R10_UNORM_PACK32"}, {12, 68, "VK_FORMAT_A2B10G10R10_UINT_PACK32"},
    {12, 70, "VK_FORMAT_R16_UNORM"}, {12, 74, "VK_FORMAT_R16_UINT"}, {12, 76, "VK_FORMAT_R16_SFLOAT"},
    {12, 77, "VK_FORMAT_R16G16_UNORM"}, {12, 81, "VK_FORMAT_R16G16_UINT"}, {12, 83, "VK_FORMAT_R16G16_SFLOAT"},
    {12, 91, "VK_FORMAT_R16G16B16A16_UNORM"}, {12, 95, "VK_FORMAT_R16G16B16A16_UINT"},
    {12, 97, "VK_FORMAT_R16G16B16A16_SFLOAT"}, {12, 98, "VK_FORMAT_R32_UINT"}, {12, 100, "VK_FORMAT_R32_SFLOAT"},
    {12, 101, "VK_FORMAT_R32G32_UINT"}, {12, 103, "VK_FORMAT_R32G32_SFLOAT"},
    {12, 107, "VK_FORMAT_R32G32B32A32_UINT"}, {12, 109, "VK_FORMAT_R32G32B32A32_SFLOAT"},
    {12, 122, "VK_FORMAT_B10G11R11_UFLOAT_PACK32"}, {12, 131, "VK_FORMAT_BC1_RGB_UNORM_BLOCK"},
    {12, 145, "VK_FORMAT_BC7_UNORM_BLOCK"}, {12, 147, "VK_FORMAT_ETC2_R8G8B8_UNORM_BLOCK"},
    {12, 151, "VK_FORMAT_ETC2_R8G8B8A8_UNORM_BLOCK"}, {12, 157, "VK_FORMAT_ASTC_4x4_UNORM_BLOCK"},
    {12, 165, "VK_FORMAT_ASTC_6x6_UNORM_BLOCK"},

    // 13: format feature bits
    {13, 0x1, "VK_FORMAT_FEATURE_SAMPLED_IMAGE_BIT specifies that an image view can be sampled from."},
    {13, 0x2, "VK_FORMAT_FEATURE_STORAGE_IMAGE_BIT specifies that an image view can be used as a storage image."},
    {13, 0x4, "VK_FORMAT_FEATURE_STORAGE_IMAGE_ATOMIC_BIT specifies that an image view can be used as storage image "
              "that supports atomic operations."},
    {13, 0x8, "VK_FORMAT_FEATURE_UNIFORM_TEXEL_BUFFER_BIT specifies that the format can be used to create a buffer "
              "view that can be bound to a VK_DESCRIPTOR_TYPE_UNIFORM_TEXEL_BUFFER descriptor."},
    {13, 0x10, "VK_FORMAT_FEATURE_STORAGE_TEXEL_BUFFER_BIT specifies that the format can be used to create a buffer "
               "view that can be bound to a VK_DESCRIPTOR_TYPE_STORAGE_TEXEL_BUFFER descriptor."},
    {13, 0x20, "VK_FORMAT_FEATURE_STORAGE_TEXEL_BUFFER_ATOMIC_BIT specifies that atomic operations are supported on "
               "VK_DESCRIPTOR_TYPE_STORAGE_TEXEL_BUFFER with this format."},
    {13, 0x400, "Src can vkCmdBlitImage"}, {13, 0x800, "Dst can vkCmdBlitImage"},
    {13, 0x1000, "VK_FORMAT_FEATURE_SAMPLED_IMAGE_FILTER_LINEAR_BIT specifies that if "
                 "VK_FORMAT_FEATURE_SAMPLED_IMAGE_BIT is also set, an image view can be used with a sampler that has "
                 "either of magFilter or minFilter set to VK_FILTER_LINEAR, or mipmapMode set to "
                 "VK_SAMPLER_MIPMAP_MODE_LINEAR."},
    {13, 0x4000, "Src can Clear/Copy Cmd"}, {13, 0x8000, "Dst can Clear/Copy Cmd"},
    {13, 0x10000, "VK_FORMAT_FEATURE_SAMPLED_IMAGE_FILTER_MINMAX_BIT specifies VkImage can be used as a sampled "
                  "image with a min or max VkSamplerReductionMode."},
};

// Indexed by category, so the order must follow the numbers in the kNames group comments: entry 2
// answers for vendor ids, entry 12 for formats. Not each entry says "unknown": for category 1 an
// unlisted value reads as no recovery being needed, and for 8 to 10 the text is a title for the
// whole group. If the array size is raised without adding a text, the new entry is a null pointer,
// which the lookup would hand to its caller.
constexpr const char* kOther[14] = {
    "VkResult Unknown",
    "Vulkan Recovery Not Needed.",
    "Vendor Unknown",
    "Device Unknown",
    "Object Type Unknown.",
    "Memory Scope Unknown.",
    "Mem Location Unknown",
    "Mem Use Unknown",
    "VK SESSION LAYERS",
    "VK SESSION EXTENSIONS",
    "VK CHIP EXTENSIONS",
    "Colorspace Type Unused",
    "Format Type Unused",
    "Format Useage Unused",
};

}  // namespace

// Gives a non-null text for any input, so the result can go straight into a "%s". For example,
// category 3 with value 2 gives "d-GPU", category 3 with value 9 gives "Device Unknown", and
// category 14 gives "Quality Unknown" whatever the value is.
const char* KiVK__EnumName(u32 category, i64 value) {
  // Guards the kOther index used at the end. The limit is computed from the array, 14 at present,
  // so it follows when an entry is added. Because category is unsigned, a negative number passed
  // by mistake becomes very large and is caught here too.
  if (category >= sizeof kOther / sizeof kOther[0]) return "Quality Unknown";
  // A linear scan over the whole table in the worst case, which is the case for an unlisted value.
  // The match is exact: in category 13, 0x1 and 0x2 each have a row, but the combined mask 0x3
  // matches neither and ends in the fallback text.
  for (const VkName& n : kNames)
    if (n.Category == category && n.Value == value) return n.Text;
  // Reached only with a category that passed the range check, so the index is valid. The value
  // itself is lost in this text; a caller that needs an unlisted code in its message has to print
  // the number as well.
  return kOther[category];
}
