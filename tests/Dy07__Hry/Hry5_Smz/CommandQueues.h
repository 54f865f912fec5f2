// The handlers' store with a model of the command queues: (2,3), (2,4),
// (2,6), (2,8) and (2,21) work on a std::deque per collection id, so the
// layout engine's appends and the frame's emission can be read back.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "../../Dy01__Hrx/Hrx2_Tz/HandlerStore.h"
#include "HandlerFrame.h"
#include "Hrx0_Ta.h"
#include "Hry5_Smz.h"

namespace orvanta_test {

struct Emitted {
  u64 Frame;
  HryVisualCommand Command;
};

struct QueueModel {
  std::map<u32, std::deque<HryVisualCommand>> Queues;
  std::vector<Emitted> Out;
  f64 Now = 10.0;
  u32 Bound = 1, Stops = 0;
  u32 StopAfter = 0;  // sets the stop flag at this command (0: never)
  u32 Counts = 0;     // queues counted through (2,5)
  static inline QueueModel* Current = nullptr;
};

class CommandQueueStore : public HandlerStore {
 protected:
  QueueModel Queue;

  static Hrx0_Ta__Cursor* CursorAt(HriKx_v* ctx) {
    return (Hrx0_Ta__Cursor*)Hri1_Sz__JzSpy_At(ctx, ctx->TopicFrame->CurrentSlot)->Data;
  }
  static void Stand(HriKx_v* ctx, Hrx0_Ta__Cursor* c) {
    JzSpy__Ti_t* s = Hri1_Sz__JzSpy_At(ctx, c->ElementSlot);
    std::deque<HryVisualCommand>& q = QueueModel::Current->Queues[c->Container.TxVx];
    if (c->Current < q.size()) {
      s->Kind = 2;
      s->Reference = ToVy{c->Current, c->Container.TxVx, {HRY_VISUAL_COMMAND_TYPE, 7}};
      s->Data = &q[c->Current];
    } else {
      s->Reference = ToVy{};
    }
  }

  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    QueueModel::Current = &Queue;
    Cell(2, 3, [](HriKx_v* ctx) -> u64 {
      ToVy r;
      memcpy(&r, Hri1_Sz__JzSpy_At(ctx, ctx->TopicFrame->CurrentSlot)->Data, sizeof r);
      const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, 543, nullptr);
      auto* c = (Hrx0_Ta__Cursor*)Hri1_Sz__JzSpy_At(ctx, n)->Data;
      c->Container = r;
      return 0;
    });
    Cell(2, 6, [](HriKx_v* ctx) -> u64 {
      Hrx0_Ta__Cursor* c = CursorAt(ctx);
      c->Current = 0;
      c->ElementSlot = Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(ctx);
      Stand(ctx, c);
      return 0;
    });
    Cell(2, 8, [](HriKx_v* ctx) -> u64 {
      Hrx0_Ta__Cursor* c = CursorAt(ctx);
      c->Current++;
      Stand(ctx, c);
      return 0;
    });
    Cell(2, 4, [](HriKx_v* ctx) -> u64 {
      QueueModel::Current->Queues[CursorAt(ctx)->Container.TxVx].clear();
      return 0;
    });
    Cell(2, 5, [](HriKx_v* ctx) -> u64 {
      const u32 n = (u32)QueueModel::Current->Queues[CursorAt(ctx)->Container.TxVx].size();
      QueueModel::Current->Counts++;
      Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, HRX0_TA_COUNT_TYPE, &n);
      return 0;
    });
    Cell(2, 21, [](HriKx_v* ctx) -> u64 {
      Hrx0_Ta__Cursor* c = CursorAt(ctx);
      std::deque<HryVisualCommand>& q = QueueModel::Current->Queues[c->Container.TxVx];
      q.push_back(*(const HryVisualCommand*)Hri1_Sz__JzSpy_At(ctx, c->ElementSlot)->Data);
      const ToVy added{(u32)q.size() - 1, c->Container.TxVx, {HRY_VISUAL_COMMAND_TYPE, 7}};
      Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(ctx, JZSPY_KIND_REFERENCE, &added, &q.back());
      return 0;
    });
  }
  void TearDown() override {
    QueueModel::Current = nullptr;
    HandlerStore::TearDown();
  }

  // Binds the layout context's command block and a cursor over queue as the
  // element dispatch does; the caller closes the topic with (4,6).
  void Bind(HryMoYx* L, u32 queue) {
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, 4, 4);
    const ToVy command{0, 0, {HRY_VISUAL_COMMAND_TYPE, 0}};
    L->CommandSlot = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(B, JZSPY_KIND_REFERENCE, &command, &L->Command);
    ToVy q{0, queue, {442, 0x504}};
    B->TopicFrame->CurrentSlot = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(B, JIWX_MEMBER_REFERENCE, &q);
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, 2, 3);
    L->QueueSlot = (u16)(B->TopicFrame->NextFree - 1);
  }

  // The operation codes of a queue, in order.
  std::vector<u32> CodesOf(u32 queue) {
    std::vector<u32> v;
    for (const HryVisualCommand& c : Queue.Queues[queue]) v.push_back(c.Mode & 0x3F);
    return v;
  }
};

}  // namespace orvanta_test
