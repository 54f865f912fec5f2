// Timeline and playback keys. The mode is three bits of the scene header's
// mode byte (playing, recording, live); every key rewrites only those and
// keeps the rest. Keys that hand over to a row-17 timeline operation close
// the scene gate first and set the current slot to 2.
#include "Dumps.h"
#include "Handlers.h"
#include "Hrz5_Ki.h"
#include "SceneAccess.h"

using namespace jiwx_scene;

namespace {

constexpr u8 kPlaying = 0x1, kRecording = 0x2, kLive = 0x4, kModeBits = 0x7;
constexpr u32 kTimelineRow = 17, kPause = 54, kPlay = 55, kRecord = 56, kErase = 48;
constexpr u16 kHandOverSlot = 2;
constexpr f32 kSpeed = 1.0f;
constexpr Hro1_Zz__Vec3 kSelfAt{0, 1, -50}, kSelfLooksAt{0, 1, 0}, kUp{0, 1, 0};

struct Mode {
  u8 Clear, Set;
  bool Speed;  // the speed becomes 1.0 too
};

u64 SetMode(HriKx_v* ctx, Mode m) {
  Scene s;
  if (!Enter(ctx, &s)) return 0;
  if (s.Header) {
    Hro2_Wy__SceneHeader h = LoadHeader(s.Header);
    h.Mode = (u8)((h.Mode & ~m.Clear) | m.Set);
    if (m.Speed) h.Speed = kSpeed;
    StoreHeader(s.Header, h);
  }
  Close(ctx, &s);
  return 0;
}

bool Playing(HriKx_v* ctx, bool* known) {
  Scene s;
  *known = Enter(ctx, &s);
  const bool playing = *known && s.Header && (LoadHeader(s.Header).Mode & kPlaying);
  Close(ctx, &s);
  return playing;
}

void HandOver(HriKx_v* ctx, u32 column) {
  ctx->TopicFrame->CurrentSlot = kHandOverSlot;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, kTimelineRow, column);
}

void Log213(HriKx_v* ctx, const char* text) {
  if (SyKi_l.MoDz) ORV_LOG(ctx, 213, "%s", text);
}

// Clear and reset: the speed back to 1.0 with the word after it, then record.
u64 ResetTimeline(HriKx_v* ctx, const char* text) {
  Log213(ctx, text);
  Scene s;
  if (Enter(ctx, &s) && s.Header) {
    Hro2_Wy__SceneHeader h = LoadHeader(s.Header);
    h.Speed = kSpeed;
    h.SpeedWord = 0;
    StoreHeader(s.Header, h);
  }
  Close(ctx, &s);
  HandOver(ctx, kRecord);
  return 0;
}

// Logs the text (execution log, 208), then enters and leaves the scene.
u64 Visit(HriKx_v* ctx, const char* text) {
  if (text) SmaJiWxFe(ctx, 208, text);
  Scene s;
  Enter(ctx, &s);
  Close(ctx, &s);
  return 0;
}

// The subject body of the situation in the entered scene, or null.
u8* Subject(HriKx_v* ctx, const Scene& s) {
  Hri1_Sz__WzSx_t* sx = Situation(ctx);
  return sx ? Body(ctx, s, sx->SubjectBody, 1) : nullptr;
}

u64 WorkToDo(HriKx_v* ctx) {
  SmaJiWxFe(ctx, 209, "WORK_TODO");
  return 0;
}

}  // namespace

// ---- Mode keys -------------------------------------------------------------------------------
u64 JiWx__MoDx__GiBri_Play__Chy(HriKx_v* ctx) { return SetMode(ctx, {kPlaying | kRecording, kPlaying, true}); }
u64 JiWx__MoDx__GiBri_Rec__Chy(HriKx_v* ctx) { return SetMode(ctx, {kPlaying | kRecording, kRecording, false}); }
u64 JiWx__MoDx__GiBri_Pause(HriKx_v* ctx) { return SetMode(ctx, {kModeBits, 0, false}); }
u64 JiWx__MoDx__GiBri_Live(HriKx_v* ctx) { return SetMode(ctx, {kModeBits, kLive, false}); }

// ---- Hand-over keys ------------------------------------------------------------------------------
u64 JiWx__MoDx__GiBri_Play(HriKx_v* ctx) {
  bool known;
  HandOver(ctx, Playing(ctx, &known) ? kPause : kPlay);
  return 0;
}
u64 JiWx__MoDx__GiBri_Record(HriKx_v* ctx) {
  bool known;
  HandOver(ctx, Playing(ctx, &known) ? kPause : kRecord);
  return 0;
}
u64 JiWx__MoDx__GiBri__FuJoDz_ChyStz(HriKx_v* ctx) { return ResetTimeline(ctx, "Clearing Timeline"); }
u64 JiWx__MoDx__GiBri__JoDz_ChyStz(HriKx_v* ctx) { return ResetTimeline(ctx, "Reset Self Timeline"); }
u64 JiWx__MoDx__JoDi__ChyStz(HriKx_v* ctx) {
  Log213(ctx, "Erasing Timeline's Scene");
  HandOver(ctx, kErase);
  return 0;
}

// ---- Body keys -----------------------------------------------------------------------------------
u64 JiWx__MoDx__JoDi__JoDz_Cha(HriKx_v* ctx) { return Visit(ctx, " Cha-ZZZ "); }

u64 JiWx__MoDx__JoDi__JoDz_Chi(HriKx_v* ctx) {
  SmaJiWxFe(ctx, 208, " Chi-ZZZ ");
  Scene s;
  if (!Enter(ctx, &s)) return 0;
  if (u8* row = Subject(ctx, s)) SetFlags(row, Hro2_Wy__JoDz__KriChi_WxHri);
  Close(ctx, &s);
  return 0;
}

// The self body back at its start: at (0, 1, -50) looking at (0, 1, 0). The
// look-at is built apart: it clears the translation row it writes into.
u64 JiWx__MoDx__GiBri_Sa_Restore(HriKx_v* ctx) {
  Scene s;
  if (!Enter(ctx, &s)) return 0;
  if (u8* row = Subject(ctx, s)) {
    Hro2_Wy__MovingBody b = Load(row);
    b.Transform.m[3][0] = kSelfAt.x;
    b.Transform.m[3][1] = kSelfAt.y;
    b.Transform.m[3][2] = kSelfAt.z;
    Hro1_Zz__Matrix4 look{};
    Hro1_Zz__Do09__TaVe__RzChyGzGa(&look, &kSelfAt, &kSelfLooksAt, &kUp);
    Hro1_Zz__Do09__TaVe__GoGru__ChyTaVe(&b.Transform, &look);
    Hro2_Wy__JoDz__KriChy_GeDryPz(&b);
    Store(row, b);
  }
  Close(ctx, &s);
  return 0;
}

// ---- Slot keys -------------------------------------------------------------------------------------
u64 JiWx__MoDx__JoDi__JoDz__ZzStz(HriKx_v* ctx) { return Visit(ctx, " JoDz_ZzStz"); }
u64 JiWx__MoDx__JoDi__JoDz__ZzStx(HriKx_v* ctx) { return Visit(ctx, " JoDz_ZzStx"); }
u64 JiWx__MoDx__JoDi__JoDz__ZzSta(HriKx_v* ctx) { return Visit(ctx, " JoDz_ZzSta"); }
u64 JiWx__MoDx__JoDi__JoDz__ZzSti(HriKx_v* ctx) { return Visit(ctx, " JoDz_ZzSti"); }
u64 JiWx__MoDx__JoDi__JoDz__ZzSte(HriKx_v* ctx) { return Visit(ctx, " JoDz_ZzSte"); }
u64 JiWx__MoDx__JoDi__JoDz__ZzSto(HriKx_v* ctx) { return Visit(ctx, " JoDz_ZzSto"); }
u64 JiWx__MoDx__JoDi__JoDz__ZzStu(HriKx_v* ctx) { return Visit(ctx, " JoDz_ZzStu"); }
u64 JiWx__MoDx__JoDi__JoDz__ZzSty(HriKx_v* ctx) { return Visit(ctx, " JoDz_ZzSty"); }
u64 JiWx__ToTre__Ta__TiFu__ChyNo(HriKx_v* ctx) { return Visit(ctx, nullptr); }

// ---- Placeholders and empty keys -------------------------------------------------------------------
u64 JiWx__MoDx__GiBri_Ya(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__MoDx__GiBri_Yi(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__MoDx__GiBri_Rewind(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__MoDx__GiBri_Forward(HriKx_v* ctx) { return WorkToDo(ctx); }
u64 JiWx__MoDx__JoDi__Cho(HriKx_v*) { return 0; }
u64 JiWx__MoDx__JoDi__JoSwo_Cha(HriKx_v*) { return 0; }
u64 JiWx__MoDx__JoDi__JoSwo_Chi(HriKx_v*) { return 0; }
u64 JiWx__MoDx__MeJoDi_Tra00__ChyGiDi(HriKx_v*) { return 0; }
u64 JiWx__MoDx__MeJoDi_Tra01__ChyYe(HriKx_v*) { return 0; }
u64 JiWx__MoDx__MeJoDi_Tra02__Ha(HriKx_v*) { return 0; }
u64 JiWx__MoDx__MeJoDi_Tra03__ChyBrzGy(HriKx_v*) { return 0; }
u64 JiWx__MoDx__MeJoDi_Trz00__KyChi(HriKx_v*) { return 0; }
u64 JiWx__MoDx__MeJoDi_Trz01__PiKyCha(HriKx_v*) { return 0; }
u64 JiWx__MoDx__MeJoDi_Trz02__WaKyCha(HriKx_v*) { return 0; }
u64 JiWx__MoDx__MeJoDi_Trz03__KwyKyCha(HriKx_v*) { return 0; }
