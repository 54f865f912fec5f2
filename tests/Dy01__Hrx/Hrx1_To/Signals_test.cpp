#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "CreatorStore.h"
#include "Hrx1_To.h"
#include "Hrx2_Tz.h"
#include "Hrx6_Ku.h"

namespace orvanta_test {
namespace {

// Signal records made by the record creator in package 5.
class Signals : public CreatorStore {
 protected:
  JaKo__Ti_t* Signal(u32 id) { return (JaKo__Ti_t*)Record(5, 2, TxVx_Index(id)); }
  u32 MakeSignal(u32 a, u32 b) {
    return Hri7_Tre__TxKo_Chz__TxVx_wu(&Brain, 2, "s", "", "", 0, a, b, nullptr, nullptr, nullptr);
  }
  // Pages of [p, p + n) wholly inside it that are in memory, and all of them.
  static std::pair<u64, u64> Resident(const u8* p, u64 n) {
    const u64 page = (u64)sysconf(_SC_PAGESIZE);
    const u64 from = ((u64)p + page - 1) / page * page, to = ((u64)p + n) / page * page;
    if (to <= from) return {0, 0};
    std::vector<unsigned char> in((to - from) / page);
    if (mincore((void*)from, to - from, in.data()) != 0) return {~0ull, in.size()};
    u64 count = 0;
    for (unsigned char c : in) count += c & 1;
    return {count, in.size()};
  }
  static bool Zero(const u8* p, u64 n) {
    for (u64 k = 0; k < n; ++k)
      if (p[k]) return false;
    return true;
  }
};

TEST_F(Signals, ChangeCounterSkipsZero) {
  const u32 id = MakeSignal(137, 446);
  ASSERT_NE(id, 0u) << All();
  JaKo__Ti_t* s = Signal(id);
  SyKi_l.SysDefaults.SoundSamples = 1000;
  s->ChangeCounter = 0xFFFE;
  const u16 want[] = {0xFFFF, 1, 2};
  for (u16 w : want) {
    JaTrz__SyKwi__PeCho(&Brain, id);
    EXPECT_EQ(s->ChangeCounter, w);
    EXPECT_EQ(s->Width, 1000u);
    EXPECT_EQ(s->PixelBytes, 2000u);
    KuTi* b = TxKo_KuTi(s, 2);
    ASSERT_NE(b->Data, nullptr);
    EXPECT_GE(b->HrxKuHi, 1000u);
    EXPECT_TRUE(Zero(b->Data, 2000));
    memset(b->Data, 0x5A, 2000);  // the next sizing zeroes its fresh buffer
  }
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(Signals, StoreSignalsWithTheDefaultsAndScaledWords) {
  SyKi_l.SysDefaults.SoundSamples = 44100;
  SyKi_l.SysDefaults.ColorSide = 1024;  // 4 MiB: the 32 MiB test pool cannot give 256 MiB
  // Where huge pages are always on, a write to a chunk header would bring in
  // the 2 MiB around it: the count of pages in memory below is of small ones.
  const uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE), region = (uintptr_t)Pool->Memory;
  madvise((void*)((region + page - 1) & ~(page - 1)), kPoolBytes - page, MADV_NOHUGEPAGE);
  ClearLog();
  const u32 before = Collection(5, 2)->JxKz_KuTi.Fo;
  Hrx2_Tz__TxKu__SyKwi__JaTrz(&Brain);
  const u32 sound = TxVx_Make(5, before), color = TxVx_Make(5, before + 1);
  // Package 5 is not package 1: the identifiers differ from a fresh start's.
  EXPECT_FALSE(Find("Store signal \"Store Sound\" is Tx" + [&] {
                  char b[16];
                  snprintf(b, sizeof b, "%X", sound);
                  return std::string(b);
                }() + ", not Tx400000").empty())
      << All();
  JaKo__Ti_t* s = Signal(sound);
  EXPECT_EQ(s->PixelBytes, 88200u);
  EXPECT_EQ(s->Width, 44100u);
  EXPECT_EQ(s->ChangeCounter, 1);
  EXPECT_EQ(s->ElementType[0], 446u);
  EXPECT_EQ(s->ElementType[1], 137u);
  JaKo__Ti_t* c = Signal(color);
  EXPECT_EQ(c->PixelBytes, 4u * 1024 * 1024);
  EXPECT_EQ(c->Width, 1024u);
  EXPECT_EQ(c->Height, 1024u);
  EXPECT_EQ(c->ElementType[0], 447u);
  EXPECT_EQ(c->ElementType[1], 142u);
  // The pool's new memory is zero already: the buffer is not written, so
  // its pages cost nothing until used (a whole colour buffer is 256 MiB).
  // Not under the thread sanitizer, whose calloc writes the zeros of the
  // pool's region itself: every page of it is in memory from the start.
#if !defined(__SANITIZE_THREAD__)
  const auto [resident, pages] = Resident(TxKo_KuTi(c, 2)->Data, 4u * 1024 * 1024);
  EXPECT_LT(resident, pages / 4) << resident << " of " << pages << " pages in memory";
#endif
  EXPECT_TRUE(Zero(TxKo_KuTi(c, 2)->Data, 4u * 1024 * 1024));
  // The formula at the default word: 8,192 x 8,192 x 4 bytes.
  SyKi_l.SysDefaults.ColorSide = 8192;
  EXPECT_EQ((u64)SyKi_l.SysDefaults.ColorSide * SyKi_l.SysDefaults.ColorSide * 4, 268435456u);

  // A refused colour buffer: nothing held, sizes 0, counter kept, status 17.
  const u16 counter = c->ChangeCounter;
  Brain.Status = 0;
  JaTrz__SyKwi__PoCho(&Brain, color);
  EXPECT_EQ(Brain.Status, ORV_ALLOC_FAILED);
  EXPECT_EQ(c->PixelBytes, 0u);
  EXPECT_EQ(c->Width, 0u);
  EXPECT_EQ(c->Height, 0u);
  EXPECT_EQ(c->ChangeCounter, counter);
  EXPECT_EQ(TxKo_KuTi(c, 2)->Data, nullptr);
  EXPECT_EQ(TxKo_KuTi(c, 2)->HrxKuHi, 0u);
  // Past the block limit the pool is not asked.
  SyKi_l.SysDefaults.ColorSide = 0x10000;
  ClearLog();
  JaTrz__SyKwi__PoCho(&Brain, color);
  EXPECT_EQ(c->PixelBytes, 0u);
  EXPECT_FALSE(Find("refused").empty()) << All();
  // A record that cannot be opened: nothing.
  JaTrz__SyKwi__PeCho(&Brain, TxVx_Make(5, 100));
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(Signals, Accessors) {
  const u32 id = MakeSignal(137, 446);
  ASSERT_NE(id, 0u);
  JaKo__Ti_t* s = Signal(id);
  s->Width = 10, s->Height = 20, s->Depth = 30, s->Fourth = 40;
  u32 out[4];
  u64 pair;
  // Sub-block 1 without memory: the record's default description and extents.
  EXPECT_EQ(Hrx1_To__JaKuVe1__KriChe__TaWa_v(s, out, 3), (u8*)s + 664);
  EXPECT_EQ(out[0], 10u);
  EXPECT_EQ(Hrx1_To__JaKuVe2__KriChe__TaWa_v(s, &pair, 3), (u8*)s + 664);
  EXPECT_EQ(pair, 20ull << 32 | 10);
  EXPECT_EQ(Hrx1_To__JaKuVe3__KriChe__TaWa_v(s, out, 3), (u8*)s + 664);
  EXPECT_EQ(out[2], 30u);
  EXPECT_EQ(Hrx1_To__JaKuVe4__KriChe__TaWa_v(s, out, 3), (u8*)s + 664);
  EXPECT_EQ(out[3], 40u);
  // With memory: element 2's extents, u16 widened.
  KuTi* b = TxKo_KuTi(s, 1);
  u8* data = Hrx6_Ku__KuTi__ChzFo_p(&Brain, b, Tx_TiJy__JaKu_k, id, nullptr, 4);
  ASSERT_NE(data, nullptr);
  u8* e = data + 2 * b->ElementSize;
  const u16 four[4] = {0xFFFF, 2, 3, 4};
  memcpy(e + 16, four, 8);
  EXPECT_EQ(Hrx1_To__JaKuVe4__KriChe__TaWa_v(s, out, 2), e);
  EXPECT_EQ(out[0], 0xFFFFu);
  EXPECT_EQ(out[3], 4u);
  EXPECT_EQ(Hrx1_To__JaKuVe3__KriChe__TaWa_v(s, out, 2), e);
  EXPECT_EQ(out[1], 2u);
  EXPECT_EQ(Hrx1_To__JaKuVe1__KriChe__TaWa_v(s, out, 2), e);
  EXPECT_EQ(out[0], 0x2FFFFu);
  EXPECT_EQ(Hrx1_To__JaKuVe2__KriChe__TaWa_v(s, &pair, 2), e);
  EXPECT_EQ(pair, 0x000400030002FFFFull);
}

}  // namespace
}  // namespace orvanta_test
