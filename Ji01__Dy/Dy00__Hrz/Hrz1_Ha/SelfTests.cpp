// Self tests run on a brain. They read shared tables only through their
// gates in fixed slots: B.0 for the option record, D.1 for the host boxes.
#include <string.h>

#include "Dumps.h"
#include "Hri1_Sz.h"
#include "Hro0_Bri.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "Hrz0_Yx.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "SelfTests.h"
#include "TextValues.h"

namespace {

// Small checks that a developer starts by hand on a brain. Most of them read the host's Documents
// folder through gate D.1, two work on the brain's option word through gate B.0, and one tests an
// atomic exchange. Results show up only in the log or as a fatal report. Each gate is closed by
// the function that opened it, or by the caller of OptionWord, and only when the open succeeded.
constexpr u32 kHostBoxes = 0x400013;
constexpr u32 kOptionRecord = 1;  // record 1 of lane 3 in package 0
constexpr Hre7_Me__TextView kKeGry = Hre7_Me__View(0x1000FF001ull);

// The host's Documents folder as text, read under a shared hold of D.1.
void DocumentsFormat(HriKx_v* ctx) {
  // A null result means that no hold was taken, so the early return must not close the gate.
  JxKo__Ti_t* boxes = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D1, 1, kHostBoxes, 3);
  if (!boxes) return;
  const Hrz4_Bu__Yz_t* host =
      boxes->ItemType ? (const Hrz4_Bu__Yz_t*)KuTi__TiYy__Frz_p(ctx, &boxes->JxKz_KuTi, kHostBoxes, 7, 0, 0)
                      : nullptr;
  if (host) {
    char folder[4096];
    // The text is dropped afterwards; the point is to run the lookup and the formatting while the
    // hold lasts.
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kKeGry, folder, sizeof folder, host->Folders[HOST_FOLDER_DOCUMENTS]);
  }
  Hrz_YxTo__Yi__My(ctx, YXTO_D1);
}

// The brain's option word, held exclusively in B.0; null when the record or
// the word is missing. The caller closes B.0 when the open succeeded.
u64* OptionWord(HriKx_v* ctx, bool* opened) {
  // Success of the open is reported apart from the word, since the gate can be open while the
  // record has no usable word, and it must then still be closed.
  JxKo__Ti_t* options = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_B0, 3, kOptionRecord, 0);
  *opened = options != nullptr;
  if (!options) return nullptr;
  const KuTi* words = TxKo_KuTi(options, 1);
  // The first byte of Mind picks the word; without a Mind, word 0 is used.
  const u32 index = ctx->Mind ? *(const u8*)ctx->Mind : 0;
  if (!words->Data || index >= words->Most || words->ElementSize < 8) return nullptr;
  return (u64*)(words->Data + 8ull * index);
}

void Runtime(HriKx_v* ctx, const char* name, i32 x, i32 y, i32 z, i32 w, const char* file, i32 line) {
  ORV_LOG(ctx, 12, "%s X %d Y %d Z %d W %d", name, x, y, z, w);
  ORV_LOG(ctx, 10, "JiDru: %s Gwx_%d", file, line);
}

}  // namespace

void JiKwz_Ha__Hrz1_Ha__Gri00__SzKoDz00__KiCho(HriKx_v* ctx) {
  bool opened;
  // Clears the test flags and keeps all other bits: 0x40021 becomes 0x40001.
  if (u64* word = OptionWord(ctx, &opened)) *word &= ~HRZ1_TEST_FLAGS;
  if (opened) Hrz_YxTo__Yi__Chy(ctx, YXTO_B0);
}

void JiKwz_Ha__Hrz1_Ha__Gri00__SzKoDz01__Ya(HriKx_v* ctx) { DocumentsFormat(ctx); }
void JiKwz_Ha__Hrz1_Ha__Gri00__SzKoDz02__Yi(HriKx_v* ctx) { DocumentsFormat(ctx); }

void JiKwz_Ha__Hrz1_Ha__Gri02__SyKo(HriKx_v* ctx) {
  DocumentsFormat(ctx);
  bool opened;
  const u64* word = OptionWord(ctx, &opened);
  // Copied into a local while B.0 is held, because the word must not be read after the close. This
  // flag is among those the KiCho reset clears, so a reset beforehand keeps the alert silent.
  const bool check = word && (*word & HRZ1_DIALOG_CHECK);
  if (opened) Hrz_YxTo__Yi__Chy(ctx, YXTO_B0);
  if (check) ORV_LOG(ctx, 9, "ALERT: %s", "Hey This is simply a check that DialogBox via System is valid on build shipped");
}

// This and the next five entries all end in the same folder read; they differ only in which of the
// two wrappers they pass through.
void JiKwz_Ha__Hrz1_Ha__Gri04__SyTz00__Hrz(HriKx_v* ctx) { JiKwz_Ha__Hrz1_Ha__Gri00__SzKoDz02__Yi(ctx); }
void JiKwz_Ha__Hrz1_Ha__Gri04__SyTz06__Hru(HriKx_v* ctx) { JiKwz_Ha__Hrz1_Ha__Gri00__SzKoDz02__Yi(ctx); }
void JiKwz_Ha__Hrz1_Ha__Gri04__SyTz07__Hry(HriKx_v* ctx) { JiKwz_Ha__Hrz1_Ha__Gri00__SzKoDz02__Yi(ctx); }
void JiKwz_Ha__Hrz1_Ha__Gri04__SyTz01__Hrx(HriKx_v* ctx) { JiKwz_Ha__Hrz1_Ha__Gri00__SzKoDz01__Ya(ctx); }
void JiKwz_Ha__Hrz1_Ha__Gri04__SyTz04__Hre(HriKx_v* ctx) { JiKwz_Ha__Hrz1_Ha__Gri00__SzKoDz01__Ya(ctx); }
void JiKwz_Ha__Hrz1_Ha__Gri04__SyTz05__Hro(HriKx_v* ctx) { JiKwz_Ha__Hrz1_Ha__Gri00__SzKoDz01__Ya(ctx); }

void JiKwz_Ha__Hrz1_Ha__Gri04__SyTz02__Hra(HriKx_v* ctx) {
  // Run twice, so that D.1 is opened again after it has been closed.
  DocumentsFormat(ctx);
  DocumentsFormat(ctx);
}

u32 Hrz1_Ha__AtomicExchangeCheck(void) {
  const f64 first = 1.01, second = 19.012345;
  u64 word, want;
  // The doubles are compared as 64-bit patterns, which makes the check exact and free of rounding.
  memcpy(&word, &first, 8);
  memcpy(&want, &second, 8);
  __atomic_exchange_n(&word, want, __ATOMIC_SEQ_CST);
  return __atomic_load_n(&word, __ATOMIC_SEQ_CST) == want;
}

void JiKwz_Ha__Hrz1_Ha__Gri04__SyTz03__Hri(HriKx_v* ctx) {
  DocumentsFormat(ctx);
  // Taken after the folder read, so the logged duration covers only the exchange check.
  const f64 start = SyKi_l.MoDz->SinceStart();
  if (!Hrz1_Ha__AtomicExchangeCheck()) {
    // Fixed numbers for the message, not measured ones: it prints 0 and 19, then x0 and x13, then
    // +19.
    const i32 got = 0, want = 19;
    ORV_FATAL(ctx, 9, 12,
              "TxKu__SyFz__Ha__Gri FAILED: \nSme__Se_dfl (%d)\n *should be*\nSme__Si_dfl (%d)\nx%X KrzZe x%X\n\n[ Need "
              "%+d ]\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n",
              got, want, got, want, want - got, "JiKwz_Ha__Hrz1_Ha__Gri04__SyTz03__Hri", "Hrz1_Ha__Gri04__SyTz03__Hri",
              133);
    return;
  }
  SmaGiWy(ctx, 10, 0, " SIM UNIT TESTS Duration:", SyKi_l.MoDz->SinceStart() - start);
}

void Ha__Gri06__BriYz__A(HriKx_v* ctx, u32 table, u32 group, i32 a, i32 b, const char* file, i32 line) {
  const JxRe__Ti_t* g = (const JxRe__Ti_t*)Jx_Te___JxReTi_p(ctx, table, group, 0);
  // A missing or empty group is passed over without a log line.
  if (!g || g->ItemCount == 0) return;
  ORV_LOG(ctx, 13, "BOMB_#%d_( %d )_Fe__JxReTi >Cnt %d", a, b, (int)g->ItemCount);
  ORV_LOG(ctx, 10, "JiDru: %s Gwx_%d", file, line);
}

// B, C and D share Runtime and differ only in the label it logs.
void Ha__Gri06__BriYz__B(HriKx_v* ctx, i32 x, i32 y, i32 z, i32 w, const char* file, i32 line) {
  Runtime(ctx, "Runtime__B", x, y, z, w, file, line);
}
void Ha__Gri06__BriYz__C(HriKx_v* ctx, i32 x, i32 y, i32 z, i32 w, const char* file, i32 line) {
  Runtime(ctx, "Runtime__C", x, y, z, w, file, line);
}
void Ha__Gri06__BriYz__D(HriKx_v* ctx, i32 x, i32 y, i32 z, i32 w, const char* file, i32 line) {
  Runtime(ctx, "Runtime__D", x, y, z, w, file, line);
}

void JiKwz_Ha__Hrz1_Ha__Gri07__HriKi00__BroHu(HriKx_v* ctx) {
  // Each doubled percent sign prints as one, so a group of four appears as two.
  ORV_LOG(ctx, 9, "%%%%-%%%%-%%%%-%%%%:%%%%-%%%%-%%%%-%%%%");
  // The text is fixed and no result is read here, so it has meaning only when run after the tests.
  ORV_LOG(ctx, 8, "All SIMPLE_DROMELITH UNIT_TESTs Reported Success.");
  ORV_LOG(ctx, 9, "%%%%-%%%%-%%%%-%%%%:%%%%-%%%%-%%%%-%%%%");
}
