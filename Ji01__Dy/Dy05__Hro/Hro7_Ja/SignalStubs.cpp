#include "Hro7_Ja.h"
#include "Hrz5_Ki.h"

// The signal operations exist only by name so far; the report names their
// own source file and line.
static constexpr u32 kLogError = Orvanta__LogCode(5, 7, 7);
static constexpr const char* kTodo = "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n";
static constexpr const char* kFile = "Hro7_Ja__Tx00__JaKo";

void JiWx__SyTz5__Hro__Hro7_Ja__JaKu__Chy(HriKx_v* ctx) {
  ORV_FATAL(ctx, kLogError, 15, kTodo, "JiWx__SyTz5__Hro__Hro7_Ja__JaKu__Chy", kFile, 19);
}
void JiWx__SyTz5__Hro__Hro7_Ja__JaKu__Mix(HriKx_v* ctx) {
  ORV_FATAL(ctx, kLogError, 15, kTodo, "JiWx__SyTz5__Hro__Hro7_Ja__JaKu__Mix", kFile, 37);
}
void JiWx__SyTz5__Hro__Hro7_Ja__Noise__Fractal(HriKx_v* ctx) {
  ORV_FATAL(ctx, kLogError, 15, kTodo, "JiWx__SyTz5__Hro__Hro7_Ja__Noise__Fractal", kFile, 55);
}
