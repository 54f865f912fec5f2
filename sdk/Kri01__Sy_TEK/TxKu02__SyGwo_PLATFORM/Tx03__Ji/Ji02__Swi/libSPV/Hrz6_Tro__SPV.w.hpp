// Shader-compiler module: the headers it is built on (precompiled).
#ifndef HRZ6_TRO__SPV_W_HPP
#define HRZ6_TRO__SPV_W_HPP

#include <dlfcn.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>

#endif
