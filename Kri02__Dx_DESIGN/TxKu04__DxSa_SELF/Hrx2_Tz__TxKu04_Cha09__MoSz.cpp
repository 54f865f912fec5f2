// The default intents of the input devices. Group k of the first
// super-group holds the intents of device class k, so each class group is
// checked for its index before it is appended: a group too many or too few
// anywhere would hand one class another class's intents.
//
// The rows are one static table of runs: a run is a stretch of rows on
// consecutive channels that share their flags, axis and weight, which is
// how the rows come (key blocks, button banks, axis pairs). Each row is
// built on the stack from its run and appended on its own.
#include "Hri3_Ne.h"
#include "Hrz4_Bu.h"
#include "Resolution.h"
#include "TxKu04__DxSa_SELF.h"

namespace {

constexpr char kSource[] = "Hrx2_Tz__TxKu04_Cha09__MoSz";
constexpr int kCheckLine = 325;
constexpr int kFirstClassLine = 338, kClassLineStep = 8;

constexpr u32 kButton = 0x80, kAxis = 0x180, kPadAxis = 0x100, kGesture = 0x300;
constexpr u16 kFromChannel = 0xFFFF;  // second index = channel - 4

struct IntentRun {
  u16 Count;
  u16 Channel;     // of the first row; +1 per row
  u16 Second;      // of the first row, +1 per row; kFromChannel: channel - 4
  u16 Axis;        // k of {k, 27}
  u32 Descriptor;  // of the first row
  u32 Step;        // descriptor step per row
  u32 ClassFlags;
  f32 Weight;
};
struct IntentGroup {
  const IntentRun* Runs;
  u32 RunCount;
};

// Keys (class 2 and its copy in the second super-group).
constexpr IntentRun kKeys[] = {
    {4, 12, kFromChannel, 0, 0x00007012, 1, kButton, 5.0f},
    {8, 4, kFromChannel, 0, 0x00007001, 1, kButton, 1.0f},
    {60, 16, kFromChannel, 0, 0x00007020, 1, kButton, 1.0f},
    {1, 109, kFromChannel, 0, 0x00007070, 0, kButton, 1.0f},
};
// Pointer: twelve buttons on channels 6 to 16, four axes on 4 and 5.
constexpr IntentRun kPointer[] = {
    {11, 6, kFromChannel, 0, 0x00407001, 1, kButton, 1.0f},
    {1, 6, kFromChannel, 0, 0x00407010, 0, kButton, 1.0f},
    {2, 4, kFromChannel, 7, 0x20804022, 1, kAxis, 0.0f},
    {2, 4, kFromChannel, 7, 0x20805022, 1, kAxis, 0.0f},
};
constexpr IntentRun kJoystick[] = {{1, 4, kFromChannel, 0, 0x00003022, 0, MzMo__TraKy__Joy_k, 0.0f}};
// Pad: seven buttons, four axes on channels 20 and 21 counted from 0.
constexpr IntentRun kPad[] = {
    {7, 4, kFromChannel, 0, 0x0100F001, 1, kButton, 5.0f},
    {2, 20, 0, 5, 0x02017022, 1, kPadAxis, 5.0f},
    {2, 20, 2, 5, 0x02018022, 1, kPadAxis, 5.0f},
};
constexpr IntentRun kStick[] = {{1, 4, kFromChannel, 0, 0x02019022, 0, kAxis | MzMo__TraKy__MzJoDri_Fz_k, 0.0f},
                                {1, 4, kFromChannel, 0, 0x0201A022, 0, kAxis | MzMo__TraKy__MzJoDri_Fz_k, 0.0f}};
// Gauntlets: channels counted from 0.
constexpr IntentRun kGauntletFz[] = {
    {5, 4, 0, 0, 0x00409001, 1, MzMo__TraKy__Gauntlet_Fz_k, 0.0f},
    {10, 9, 5, 0, 0x00409010, 1, kButton | MzMo__TraKy__Gauntlet_Fz_k, 2.0f},
    {5, 4, 15, 0, 0x0040A001, 1, kPadAxis | MzMo__TraKy__Gauntlet_Fz_k, 3.0f},
};
constexpr IntentRun kGauntletZx[] = {
    {5, 5, 0, 0, 0x0040B001, 1, MzMo__TraKy__Gauntlet_Zx_k, 0.0f},
    {5, 14, 5, 0, 0x0040B010, 1, kButton | MzMo__TraKy__Gauntlet_Zx_k, 2.0f},
};
constexpr IntentRun kGestureFz[] = {
    {4, 4, kFromChannel, 0, 0x0040C001, 1, kButton, 1.0f},
    {10, 8, kFromChannel, 6, 0x62A15022, 1, kAxis, 1.0f},
};
constexpr IntentRun kGestureZx[] = {
    {5, 4, kFromChannel, 0, 0x0040D001, 1, kButton | MzMo__TraKy__GESTR_Zx_k, 1.0f},
    {4, 9, kFromChannel, 6, 0x62A16022, 1, kGesture | MzMo__TraKy__GESTR_Zx_k, 1.0f},
};
// Key rows that require a keyboard: the command keys (the third
// super-group), the eight function rows, the spoken keys (the ninth).
constexpr u32 kKeyboardKey = kButton | MzMo__TraKy__MzBuDru_k;
constexpr IntentRun kCommandKeys[] = {
    {106, 4, kFromChannel, 0, 0x00017001, 1, kKeyboardKey, 0.0f},
    {8, 4, kFromChannel, 8, 0x00018001, 1, kKeyboardKey, 0.0f},
    {8, 4, kFromChannel, 9, 0x00019001, 1, kKeyboardKey, 0.0f},
    {9, 12, kFromChannel, 0, 0x0001A001, 1, kKeyboardKey, 0.0f},
};
constexpr IntentRun kFunctionRows[] = {{8, 61, kFromChannel, 0, 0x0001B001, 1, kButton, 0.0f}};
constexpr IntentRun kSpokenKeys[] = {{64, 4, kFromChannel, 0, 0x0001C001, 1, kKeyboardKey, 0.0f}};

#define KRI_RUNS(r) IntentGroup{r, sizeof r / sizeof r[0]}
constexpr IntentGroup kNone{nullptr, 0};

// Group k of the first super-group, by class.
constexpr IntentGroup kClassGroups[MzMo__TraKy__Count] = {
    kNone,  kNone,  KRI_RUNS(kKeys), KRI_RUNS(kPointer), kNone, kNone, kNone, KRI_RUNS(kJoystick),
    kNone,  KRI_RUNS(kPad), kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,
    kNone,  kNone,  KRI_RUNS(kStick), kNone, KRI_RUNS(kGauntletFz), KRI_RUNS(kGauntletZx),
    KRI_RUNS(kGestureFz), KRI_RUNS(kGestureZx), kNone, kNone, kNone, kNone,
};
// Super-groups 2 to 12 with their groups.
struct LaterSuperGroup {
  IntentGroup Groups[2];
  u32 GroupCount;
};
constexpr LaterSuperGroup kLater[] = {
    {{KRI_RUNS(kKeys)}, 1},                            // 2: group 34
    {{KRI_RUNS(kCommandKeys), KRI_RUNS(kFunctionRows)}, 2},  // 3: groups 35, 36
    {{}, 0}, {{}, 0}, {{}, 0}, {{}, 0}, {{}, 0},          // 4 to 8
    {{KRI_RUNS(kSpokenKeys)}, 1},                      // 9: group 37
    {{}, 0}, {{}, 0}, {{}, 0},                         // 10 to 12
};
#undef KRI_RUNS

#define KRI_CLASS_NAME(k) "MzMo__TraKy__" #k "_k"
constexpr const char* kClassNames[MzMo__TraKy__Count] = {
    KRI_CLASS_NAME(Synth),      KRI_CLASS_NAME(Meter),       KRI_CLASS_NAME(MzBuDru),
    KRI_CLASS_NAME(MzBuDri_Fz), KRI_CLASS_NAME(MzBuDri_Zx),  KRI_CLASS_NAME(Tpad_Fz),
    KRI_CLASS_NAME(Tpad_Zx),    KRI_CLASS_NAME(Joy),         KRI_CLASS_NAME(Wheel),
    KRI_CLASS_NAME(Gamepad),    KRI_CLASS_NAME(MzPe),        KRI_CLASS_NAME(Recog),
    KRI_CLASS_NAME(MzPo),       KRI_CLASS_NAME(KaMzGz),      KRI_CLASS_NAME(Glove_Fz),
    KRI_CLASS_NAME(Glove_Zx),   KRI_CLASS_NAME(Bci),         KRI_CLASS_NAME(GoMz),
    KRI_CLASS_NAME(Facetrk),    KRI_CLASS_NAME(Figtrk),      KRI_CLASS_NAME(Handtrk_Fz),
    KRI_CLASS_NAME(Handtrk_Zx), KRI_CLASS_NAME(Spctrk),      KRI_CLASS_NAME(Walktrk),
    KRI_CLASS_NAME(MzJoDri_Fz), KRI_CLASS_NAME(MzJoDri_Zx),  KRI_CLASS_NAME(Gauntlet_Fz),
    KRI_CLASS_NAME(Gauntlet_Zx), KRI_CLASS_NAME(GESTR_Fz),   KRI_CLASS_NAME(GESTR_Zx),
    KRI_CLASS_NAME(Unk_Z),      KRI_CLASS_NAME(Unk_W),       KRI_CLASS_NAME(Unk_A),
    KRI_CLASS_NAME(Unk_B),
};
#undef KRI_CLASS_NAME

constexpr u32 Rows(const IntentGroup& g) {
  u32 n = 0;
  for (u32 i = 0; i < g.RunCount; ++i) n += g.Runs[i].Count;
  return n;
}
constexpr u32 AllRows() {
  u32 n = 0;
  for (const IntentGroup& g : kClassGroups) n += Rows(g);
  for (const LaterSuperGroup& s : kLater)
    for (u32 i = 0; i < s.GroupCount; ++i) n += Rows(s.Groups[i]);
  return n;
}
static_assert(AllRows() == 432);
static_assert(Rows(kClassGroups[MzMo__TraKy__MzBuDru_k]) == 73 && Rows(kClassGroups[MzMo__TraKy__MzBuDri_Fz_k]) == 16);
static_assert(Rows(kClassGroups[MzMo__TraKy__Gauntlet_Fz_k]) == 20 && Rows(kClassGroups[MzMo__TraKy__GESTR_Zx_k]) == 9);
static_assert(Rows(kLater[1].Groups[0]) == 131 && Rows(kLater[7].Groups[0]) == 64);

// The group's items, in table order.
void AppendRows(HriKx_v* ctx, u32 id, const IntentGroup& g) {
  for (u32 r = 0; r < g.RunCount; ++r) {
    const IntentRun& run = g.Runs[r];
    for (u32 i = 0; i < run.Count && ctx->Status == 0; ++i) {
      MoSz__Intent_t row{};
      row.Axis[0] = run.Axis;
      row.Axis[1] = MOSZ_INTENT_AXIS_COLLECTION;
      row.Descriptor = run.Descriptor + i * run.Step;
      row.ClassFlags = run.ClassFlags;
      row.Channel = (u16)(run.Channel + i);
      row.Second = (u16)(run.Second == kFromChannel ? row.Channel - 4 : run.Second + i);
      row.Weight = run.Weight;
      Hrx2_Tz__Cha__JxKz(ctx, id, &row);
    }
  }
}

void AppendGroup(HriKx_v* ctx, u32 id, const IntentGroup& g) {
  Hrx2_Tz__Cha__JxRe(ctx, id);
  if (ctx->Status == 0) AppendRows(ctx, id, g);
}

}  // namespace

u32 KriChe__MoSz__ClassGroup(HriKx_v* ctx, u32 id, u32 k) {
  if (k >= MzMo__TraKy__Count) return 0;
  const JxKo__Ti_t* c = (const JxKo__Ti_t*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JxKo_k, id, 1);
  const u32 groups = c ? c->JxRe_KuTi.Fo : 0xFFFFFFFF;
  if (groups != k) {
    Hrz4_Bu__UnexpectedErrorAs(ctx, 87, 15, "MoSz__JxKo_v->JxRe_KuTi.Fo_wu", "KrzZe", kClassNames[k], (i64)groups,
                               (i64)k, "JiKwz_Ha__Hrx2_Tz__TxKu_Cha09__MoSz", kSource,
                               kFirstClassLine + kClassLineStep * (int)k);
    return 0;
  }
  AppendGroup(ctx, id, kClassGroups[k]);
  return 1;
}

void JiKwz_Ha__Hrx2_Tz__TxKu_Cha09__MoSz(HriKx_v* ctx) {
  const u32 Intent_Jx = KriChe__Jx_Chz__TiHo__Jx_Cap(
      ctx, "Intent", "User Intents", "List of device features mapped to User intents.^HxHo", MOSZ_INTENT_TYPE,
      sizeof(MoSz__Intent_t), 0, &KRI_TADX_INTENT_SUPER_GROUPS, &KRI_TADX_INTENT_GROUPS, &KRI_TADX_INTENT_ITEMS);
  if (!KriChe__Jx__KrzZe__TxVx(ctx, Intent_Jx, DxSa__MoSz__Jx, "(( Intent_Jx ) & TxVx__TxGeVx__ViBra_qk )",
                               "(( DxSa__MoSz__Jx ) & TxVx__TxGeVx__ViBra_qk )", __func__, kSource, kCheckLine))
    return;
  Hrx2_Tz__Cha__JxWy(ctx, Intent_Jx);
  for (u32 k = 0; k < MzMo__TraKy__Count && ctx->Status == 0; ++k)
    if (!KriChe__MoSz__ClassGroup(ctx, Intent_Jx, k)) return;
  for (const LaterSuperGroup& s : kLater) {
    if (ctx->Status != 0) return;
    Hrx2_Tz__Cha__JxWy(ctx, Intent_Jx);
    for (u32 i = 0; i < s.GroupCount && ctx->Status == 0; ++i) AppendGroup(ctx, Intent_Jx, s.Groups[i]);
  }
}
