// Screens: add or find, remove, refresh, source and channel. The screen
// table's gate (B.0) is held across an add and a refresh by number; every
// other record is opened for its own read or write and closed again before
// the next one, so no two gates of these services nest but under B.0.
#include <stdlib.h>
#include <string.h>

#include "HandlerFrame.h"
#include "Hri3_Ne.h"
#include "Hry0_Bri.h"
#include "Hrx0_Ta.h"
#include "Hrx7_Trz.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kLogScreen = 449;
constexpr u32 kChannelMode = 7;
constexpr u32 kChannelType = 380;
constexpr u32 kChannelSourcesAt = 16;     // four element references in a channel row
constexpr u32 kChannelRowBytes = 48;
constexpr u32 kClearedRefsBytes = 80;     // pending, current, previous and alternate references
constexpr u32 kMarkers = TXKU_ATTIC_BASE | 0x10;
constexpr ToVy kDisplayItems{0, HRY5_DISPLAY_LIST, {442, 0x504}};
constexpr u32 kSourceBase[4] = {1, 41, 153, 169};

constexpr u32 kNoDisplay = 0xFFFFFFFF;

void Run(HriKx_v* ctx, u32 row, u32 column) { Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, row, column); }

// The user's study keeps its first channel table at the new-display box's
// number: a display record is appended there only when the box holds display
// records. Appending it to a table of 48-byte channel rows would be refused
// by the add (and would overwrite channels where it was not).
bool NewDisplaysBox() {
  const JxKo__Ti_t* box = Hrx2_Tz__Jx_p(TxVx_Package(HRY5_NEW_DISPLAYS), TxVx_Index(HRY5_NEW_DISPLAYS));
  return box && box->ItemType == HRY5_DISPLAY_TYPE;
}

bool SameDisplay(const Hry5_Smz__Ni_t& a, const Hry5_Smz__Ni_t& b) {
  return a.NativeWidth == b.NativeWidth && a.NativeHeight == b.NativeHeight && a.PositionX == b.PositionX &&
         a.PositionY == b.PositionY && a.OffsetX == b.OffsetX && a.OffsetY == b.OffsetY;
}

struct Match {
  const Hry5_Smz__Ni_t* Wanted;
  bool Found;
  u32 Index;
  Hry5_Smz__Ni_t Display;
};

void CompareDisplay(HriKx_v*, JzSpy__Ti_t* item, void* user) {
  Match* m = (Match*)user;
  if (m->Found || !item->Data) return;
  Hry5_Smz__Ni_t d;
  memcpy(&d, item->Data, sizeof d);
  if (!SameDisplay(d, *m->Wanted)) return;
  m->Found = true;
  m->Index = item->Reference.Ti;
  m->Display = d;
}

// The queue pair and the art bank: lane 1 records of the system store with
// their item layouts (element type, kind word, then layout bits, parts and
// strategy from the creation word).
u32 MakeCollection(HriKx_v* ctx, const char* name, const char* title, const char* text, u32 type, u32 word) {
  TaDx items{};
  items.ElementType = type;
  items.KindWord = 7;
  items.LayoutBits = (u8)word;
  items.Parts = (u8)(word >> 8);
  items.Strategy = (u8)(word >> 16);
  items.Aligned = (u8)(word >> 24);
  return Hri7_Tre__TxKo_Chz__TxVx_wu(ctx, 1, name, title, text, type, 0, 0, &items, nullptr, nullptr);
}

void BuildChannels(HriKx_v* ctx, Hra5_Ka__MxPo_t* s) {
  s->Flags |= MXPO_SKIP;
  Hri3_Ne__HriKu__SuKaFu_ChySuTe(ctx, kChannelMode, s->ArtBank, s->Display.Channel, s->KaDru.ScreenIndex);
  s->Flags &= ~MXPO_SKIP;
}

// The display list's channel word for the screen's display.
void PublishChannel(HriKx_v* ctx, const Hra5_Ka__MxPo_t* s) {
  u8* d = JiWx__Row(ctx, YXTO_C3, 1, HRY5_DISPLAY_LIST, 3, s->DisplayIndex, sizeof(Hry5_Smz__Ni_t), 1);
  if (!d) return;
  memcpy(d + offsetof(Hry5_Smz__Ni_t, Channel), &s->Display.Channel, 8);
  JiWx__Close(ctx, YXTO_C3, 1);
}

struct ChannelOrder {
  u32 Count;
  u32 Index[1024];
};

void CollectChannel(HriKx_v*, JzSpy__Ti_t* item, void* user) {
  ChannelOrder* o = (ChannelOrder*)user;
  if (o->Count < sizeof o->Index / sizeof o->Index[0]) o->Index[o->Count++] = item->Reference.Ti;
}

}  // namespace

void Hry0_Bri__MxPo__HriKu__Chz(HriKx_v* ctx, u32 n, u32, u32 publish) {
  Run(ctx, 4, 4);
  auto* s = (Hra5_Ka__MxPo_t*)JiWx__Row(ctx, YXTO_B0, 1, JIWX_SCREENS, 3, n, sizeof(Hra5_Ka__MxPo_t), 1);
  if (!s) {
    Run(ctx, 4, 6);
    return;
  }
  s->StatisticsWindow = 24;
  s->FrameCount = s->DueCount = 0;
  s->KaDru.ScreenIndex = (u16)n;

  Match m{&s->Display, false, 0, {}};
  // A display list that cannot be walked (the user's study reserves it
  // without a layout) is skipped like any record that cannot be opened; its
  // status must not fail the collections made below.
  const i32 status = ctx->Status;
  JiWx__Walk(ctx, &kDisplayItems, HRY5_DISPLAY_TYPE, CompareDisplay, &m);
  ctx->Status = status;
  const char* prefix = "Found";
  if (m.Found) {
    s->DisplayIndex = m.Index;
    s->Display = m.Display;
  } else if (ctx->Status == 0) {
    prefix = "Added New";
    s->DisplayIndex = kNoDisplay;
    s->Display.Channel = (u64)HRY5_NEW_DISPLAYS << 32;
    if (NewDisplaysBox()) {
      const ToVy box{0, HRY5_NEW_DISPLAYS, {442, 0x504}};
      u32 index = 0;
      if (void* added = Hrx7_Trz__SuSpe__Ti_Cha__Frz_p(ctx, &box, &index, HRY5_DISPLAY_TYPE, 0)) {
        memcpy(added, &s->Display, sizeof s->Display);
        s->DisplayIndex = index;
      }
    }
  }

  if (Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx)) editor->Stamp = HRY5_SYSTEM_STORE_WORD;
  s->ArtBank = MakeCollection(ctx, "KaMx HriKu", "Screen Art Bank", "Collection of art instances for Cxp & Cui.^HxHo",
                              HRY5_ART_INSTANCE_TYPE, HRY5_ART_DESCRIPTOR);
  s->KaDru.ReadQueue = MakeCollection(ctx, "MoJiDru_Even", "Vis Even Commands",
                                      "Even queue of commands to either read from or write into.^HxHo",
                                      HRY_VISUAL_COMMAND_TYPE, HRY5_QUEUE_DESCRIPTOR);
  s->KaDru.WriteQueue = MakeCollection(ctx, "MoJiDru_Odd", "Vis Odd Commands",
                                       "Odd queue of commands to either read from or write into.^HxHo",
                                       HRY_VISUAL_COMMAND_TYPE, HRY5_QUEUE_DESCRIPTOR);
  s->KaDru.PreviousElementCount = s->KaDru.ElementCount = 0;
  Hry0_Bri__KaDru__Ye(ctx, &s->KaDru, 1, 0);
  ORV_LOG(ctx, kLogScreen, "%s Screen #%d on Channel %d Ni_ID %d", prefix, (int)n, (int)(u32)s->Display.Channel,
          (int)s->DisplayIndex);
  Run(ctx, 4, 6);

  BuildChannels(ctx, s);
  s->Flags = (s->Flags & ~MXPO_PUBLISH) | ((publish & 1) ? MXPO_PUBLISH : 0);
  JiWx__Close(ctx, YXTO_B0, 1);
}

void Hry0_Bri__MxPo__HriKu__Chx(HriKx_v* ctx, void* screen) {
  auto* s = (Hra5_Ka__MxPo_t*)screen;
  Run(ctx, 4, 4);
  const u32 ids[3] = {s->KaDru.ReadQueue, s->KaDru.WriteQueue, s->ArtBank};
  for (u32 id : ids)
    if (id) Tre__TxKo_Chx(ctx, 1, id);
  Run(ctx, 4, 6);
  s->KaDru.ReadQueue = s->KaDru.WriteQueue = s->ArtBank = 0;
  free(s->KaDru.WriteVertices);
  free(s->KaDru.ReadVertices);
  free(s->KaDru.IndexList);
  s->KaDru.IndexListLength = s->KaDru.IndicesInUse = 0;
  Hry0_Bri__KaDru__Ye(ctx, &s->KaDru, 0, 0);
  s->Active = 0;
}

void Hry0_Bri__MxPo__Vy__HriKu_Ye(HriKx_v* ctx, void* screen) {
  auto* s = (Hra5_Ka__MxPo_t*)screen;
  BuildChannels(ctx, s);
  u8* state = JiWx__Row(ctx, YXTO_C3, 1, kMarkers, 3, 0, sizeof(ContainerState), 1);
  if (!state) return;
  memset(state + offsetof(ContainerState, Pending), 0, kClearedRefsBytes);
  memset(state + offsetof(ContainerState, ViewArea), 0, sizeof(ContainerState::ViewArea));
  JiWx__Close(ctx, YXTO_C3, 1);
}

i32 Hry0_Bri__MxPo__YxTo__HriKu_Ye(HriKx_v* ctx, u32 n) {
  void* s = JiWx__Row(ctx, YXTO_B0, 1, JIWX_SCREENS, 3, n, sizeof(Hra5_Ka__MxPo_t), 1);
  if (!s) return 24;  // no such screen: nothing to refresh
  Hry0_Bri__MxPo__Vy__HriKu_Ye(ctx, s);
  JiWx__Close(ctx, YXTO_B0, 1);
  return 0;
}

void Hry0_Bri__MxPo__HriKu_ChyMx(HriKx_v* ctx, void* screen, u64 channel, u64 b, u64 c, u32 no_refresh) {
  auto* s = (Hra5_Ka__MxPo_t*)screen;
  const u32 ch = (u32)(c >> 32);
  const bool view_mode = ch == 4 || ch == 5;
  if (__atomic_load_n(&SyKi_l.ModeToggle, __ATOMIC_ACQUIRE)) {
    if (!view_mode) Run(ctx, 5, 0);
  } else if (view_mode) {
    __atomic_exchange_n(&SyKi_l.ModeWord, ch == 5 ? 2u : 1u, __ATOMIC_ACQ_REL);
    Run(ctx, 5, 0);
  }
  Run(ctx, 4, 4);
  if (channel >> 32) {
    s->Display.Channel = channel;
    PublishChannel(ctx, s);
  }
  const u32 table = (u32)(s->Display.Channel >> 32), index = (u32)s->Display.Channel;
  if (table) {
    u8* row = JiWx__Row(ctx, YXTO_C3, 1, table, 3, index, kChannelRowBytes, 1);
    if (row) {
      const u32 halves[4] = {(u32)b, (u32)(b >> 32), (u32)c, (u32)(c >> 32)};
      for (u32 k = 0; k < 4; ++k) {
        if ((i32)halves[k] < 0) continue;
        const u64 source = (u64)HRY5_BROADCAST_BANK << 32 | (u32)(halves[k] + kSourceBase[k]);
        memcpy(row + kChannelSourcesAt + 8 * k, &source, 8);
      }
      JiWx__Close(ctx, YXTO_C3, 1);
    }
  }
  Run(ctx, 4, 6);
  if (!no_refresh) Hry0_Bri__MxPo__Vy__HriKu_Ye(ctx, s);
}

// The channel table's own order decides the neighbours; stepping past either
// end wraps.
void Hry0_Bri__MxPo__HriKu_Zo(HriKx_v* ctx, void* screen, i32 delta) {
  if (__atomic_load_n(&SyKi_l.ModeToggle, __ATOMIC_ACQUIRE)) return;
  auto* s = (Hra5_Ka__MxPo_t*)screen;
  const u32 table = (u32)(s->Display.Channel >> 32);
  if (delta != 0 && table) {
    Run(ctx, 4, 4);
    static thread_local ChannelOrder order;
    order.Count = 0;
    const ToVy members{0, table, {442, 0x504}};
    JiWx__Walk(ctx, &members, kChannelType, CollectChannel, &order);
    u32 at = 0;
    while (at < order.Count && order.Index[at] != (u32)s->Display.Channel) ++at;
    if (order.Count && at < order.Count) {
      const i64 n = order.Count;
      const i64 next = (((i64)at + delta) % n + n) % n;
      s->Display.Channel = (u64)table << 32 | order.Index[next];
      PublishChannel(ctx, s);
    }
    Run(ctx, 4, 6);
  }
  Hry0_Bri__MxPo__Vy__HriKu_Ye(ctx, s);
}
