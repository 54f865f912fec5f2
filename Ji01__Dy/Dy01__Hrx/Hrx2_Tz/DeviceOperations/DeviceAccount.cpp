// Device reports and the account operations. The account record has one
// word per user for users 0 to 16 only: a higher user index is logged and
// left alone rather than written past the record. The export works on
// absolute paths and never changes the process folder.
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "HandlerFrame.h"
#include "Handlers.h"
#include "Hra6_Ku.h"
#include "Hre7_Me.h"
#include "Hru5_Smz.h"
#include "Hrx1_To.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Dumps.h"
#include "TextValues.h"

namespace {

constexpr Hre7_Me__TextView kView = Hre7_Me__View(0x1000FF001ull);
constexpr u32 kAccountLog = 38, kDeviceLog = 209, kExportLog = 212;
constexpr u32 kCaptureKindAt = 8, kCaptureDoneAt = 208, kCaptureNextAt = 216, kCaptureBytes = 224;
constexpr u32 kScreenshot = 12;
constexpr u32 kAccountRecord = 1, kAccountLane = 3;
constexpr u32 kNameRoom = 128;

u32 User(HriKx_v* ctx) { return ctx->Mind ? ctx->Mind->OptionIndex : 0; }

// Where user u's word lies in the record the open answered, or 0 when the
// record has no room for it.
u32 AccountWordAt(HriKx_v* ctx, u32 user) {
  if (user >= JIWX_ACCOUNT_USERS) {
    ORV_LOG(ctx, kAccountLog, "Quillent__Account word of user %u skipped: the record holds users 0 to %u", user,
            JIWX_ACCOUNT_USERS - 1);
    return 0;
  }
  const JxKo__Ti_t* lane = Hrx2_Tz__Jx_p(0, kAccountLane);
  const u32 at = JIWX_ACCOUNT_WORDS_AT + 8 * user;
  if (!lane || lane->JxKz_KuTi.ElementSize < at + 8) return 0;
  return at;
}

void Speak(HriKx_v* ctx, const char* format, const char* name) {
  char text[kNameRoom + 16];
  Utf8_ChyBry__Fo_wu(text, sizeof text, format, name);
  HruKeDruPe__DruUtf8__VOC_TXT(ctx, 0, text);
}

u32 TextForm(HriKx_v* ctx, const ToVy* reference, char* out, u32 room) {
  out[0] = 0;
  Hre7_Me__DecoderState state{};
  return Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(ctx, &kView, out, room, reference, &state);
}

}  // namespace

u64 JiWx__ToSme__MxJaPeHu(HriKx_v* ctx) {
  JiWx__Sound(ctx, 1, 0);
  return 0;
}

u64 JiWx__ToSme__MxPo__Sma(HriKx_v* ctx) {
  if (u8* request = JiWx__Row(ctx, YXTO_C3, 1, JIWX_CAPTURE_REQUEST, 3, 0, kCaptureBytes, 1)) {
    const u32 kind = kScreenshot;
    const u64 done = Hrx5_Ji__VerbPack(27, 5), next = Hrx5_Ji__VerbPack(24, 54);
    memcpy(request + kCaptureKindAt, &kind, 4);
    memcpy(request + kCaptureDoneAt, &done, 8);
    memcpy(request + kCaptureNextAt, &next, 8);
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, 3);
  return 0;
}

u64 JiWx__ToSme__SmaKzSmu__BLACKBOX_SHOW(HriKx_v* ctx) { return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 5, 7); }

u64 JiWx__ToSme__MoBeVa_HruKeDru(HriKx_v* ctx) {
  if (!ctx->Mind) return 0;
  const u64 situation = ctx->Mind->Situation;
  const Hri1_Sz__WzSx_t* row = (const Hri1_Sz__WzSx_t*)Jx_Te__JxKz_p(ctx, (u32)(situation >> 32), (u32)situation, 1);
  if (!row) return 0;
  const ToVy trait = row->Channel;
  char text[512];
  TextForm(ctx, &trait, text, sizeof text);
  HruKeDruPe__DruUtf8__VOC_TXT(ctx, 0, text);
  ORV_LOG(ctx, kDeviceLog, "Device Trait: %s", text);
  return 0;
}

u64 JiWx__ToSme__SuTe_HruKeDru(HriKx_v* ctx) {
  const JzSpy__Ti_t* operand = JiWx__Operand(ctx, JiWx__Current(ctx), 0);
  if (!JiWx__NonEmpty(ctx, operand)) return 0;
  char text[512];
  TextForm(ctx, &operand->Reference, text, sizeof text);
  HruKeDruPe__DruUtf8__VOC_TXT(ctx, 0, text);
  return 0;
}

u64 JiWx__ToSme__MxJaPoGry(HriKx_v*) { return 0; }
u64 JiWx__ToSme__MxPe__Sma(HriKx_v*) { return 0; }
u64 JiWx__ToSme__KiYz__Sma(HriKx_v*) { return 0; }
u64 JiWx__ToSme__DefI(HriKx_v*) { return 0; }
u64 JiWx__ToSme__GhiI(HriKx_v*) { return 0; }
u64 JiWx__ToSme__JklI(HriKx_v*) { return 0; }
u64 JiWx__ToSme__MnoI(HriKx_v*) { return 0; }
u64 JiWx__ToSme__VxVe__ChyNu(HriKx_v*) { return 0; }

u64 JiWx__HriTra__KeHrzBu_Yy(HriKx_v* ctx) {
  ORV_LOG(ctx, 35, "Syncing User Accounts on this Operating System");
  return 0;
}

u64 JiWx__HriTra__KeTraYa__LOGIN(HriKx_v* ctx) {
  if (!JiWx__Exact(ctx, JiWx__Current(ctx), JIWX_USER_NOTE)) return 0;
  char name[kNameRoom] = "";
  Hrz4_Bu__KeVa__My(ctx, name, sizeof name);
  ORV_LOG(ctx, kAccountLog, "Quillent__Login for %s", name);
  if (const u32 at = AccountWordAt(ctx, User(ctx))) {
    if (u8* record = (u8*)Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_B0, kAccountLane, kAccountRecord, 0)) {
      u64 word;
      memcpy(&word, record + at, 8);
      word |= JIWX_LOGGED_IN | JIWX_GREET_ON_LOGOUT;
      memcpy(record + at, &word, 8);
      Hrz_YxTo__Yi__Chy(ctx, YXTO_B0);
      Speak(ctx, "Hello %s", name);
    }
  }
  const ToVy banks{0, JIWX_MEDIA_BANKS, {JIWX_CONTINUATION_ENTRY, 7}};
  JiWx__PushReference(ctx, 2, &banks);
  return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 26, 5);
}

u64 JiWx__HriTra__KeTraYi__LOGOUT(HriKx_v* ctx) {
  if (__atomic_load_n(&SyKi_l.LogoutDone, __ATOMIC_ACQUIRE) == 1) return 0;
  char name[kNameRoom] = "";
  Hrz4_Bu__KeVa__My(ctx, name, sizeof name);
  ORV_LOG(ctx, kAccountLog, "Quillent__Logout for %s", name);
  if (const u32 at = AccountWordAt(ctx, User(ctx))) {
    if (const u8* record = (const u8*)Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_B1, kAccountLane, kAccountRecord, 0)) {
      u64 word;
      memcpy(&word, record + at, 8);
      Hrz_YxTo__Yi__My(ctx, YXTO_B1);
      if (word & JIWX_LOGOUT_OPERATION) Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 25, 5);
      if (word & JIWX_GREET_ON_LOGOUT) Speak(ctx, "Goodbye %s", name);
    }
  }
  __atomic_exchange_n(&SyKi_l.LogoutDone, 1, __ATOMIC_ACQ_REL);
  return 0;
}

u64 JiWx__HriTra__PyDru_DuCho(HriKx_v* ctx) {
  char folder[4096] = "";
  if (const u8* host = JiWx__Row(ctx, YXTO_D1, 0, JIWX_HOST_BOXES, 3, 0, sizeof(Hrz4_Bu__Yz_t), 0)) {
    u64 text;
    memcpy(&text, host + offsetof(Hrz4_Bu__Yz_t, ExportFolder), 8);
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kView, folder, sizeof folder, text);
    JiWx__Close(ctx, YXTO_D1, 0);
  }
  if (folder[0] != '/') return 0;  // paths are absolute: the process folder is nobody's
  const char* slash = folder[strlen(folder) - 1] == '/' ? "" : "/";
  char input[4200], output[4200];
  Utf8_ChyBry__Fo_wu(input, sizeof input, "%s%s%s", folder, slash, "Sme_PyDru__TeBe.txt");
  Utf8_ChyBry__Fo_wu(output, sizeof output, "%s%s%s", folder, slash, "Sme_PyDru__DuCho.txt");
  struct stat st;
  if (stat(input, &st) != 0 || st.st_size == 0) return 0;
  if ((u64)st.st_size > JIWX_EXPORT_INPUT_LIMIT) {
    ORV_LOG(ctx, kExportLog, "Spoken Text Export refused: %s holds %llu bytes, at most %llu", input,
            (unsigned long long)st.st_size, (unsigned long long)JIWX_EXPORT_INPUT_LIMIT);
    return 0;
  }
  u64 length = 0, capacity = 0;
  char* file = (char*)Hra6_Ku__ToKz__TxCho__KuToChzBroHi8__Frz_p(ctx, input, &length, &capacity);
  if (!file) return 0;
  if (length == 0 || length > JIWX_EXPORT_INPUT_LIMIT) {
    free(file);
    return 0;
  }
  const u32 room = (u32)(2 * length);
  SkzDru_t* coded = (SkzDru_t*)Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(ctx, room);
  u8* plain = (u8*)Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(ctx, room);
  Hre7_Me__DecoderState state{};
  const u32 coded_length = Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(ctx, coded, room, file, (u32)length, &state, &kView);
  const u32 n = Hre7_Me__SkzDru_ChyBra__Fo_wu(nullptr, plain, room, coded, coded_length);
  if (n) {
    if (FILE* page = Hre7_Me__DruDz__Ya__DruDz_l(ctx, 19, folder, "Sme_PyDru__DuCho", "Orvanta_Export.png", nullptr)) {
      Hre7_Me__DruDz__PyDruKeDru_Cha(ctx, page, plain, n);
      Hre7_Me__DruDz__Yi(ctx, page, 0);
    }
  }
  Hre7_Me__DruDz__PyDruGru_Cha(ctx, output, plain, n);
  Hri1_Sz__JzKo_v__WzSx_Chi(ctx, plain, room);
  Hri1_Sz__JzKo_v__WzSx_Chi(ctx, coded, room);
  free(file);
  return 0;
}

u64 JiWx__HriTra__PyDru_SeHa(HriKx_v*) { return 0; }
