// The operation map: every system-side handler sits in exactly one cell, the
// cells the handlers name are never empty, and an empty start cell stops the
// start by its address.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Handlers.h"
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"
#include "LogRecorder.h"

using namespace orvanta_test;

namespace {

class VerbMap : public RecordingEnv {};

#define H(name) {#name, (JiWx__Handler)name}
const std::pair<const char*, JiWx__Handler> kHandlers[] = {
    H(JiWx__SyTz0__Hrz__Hrz4_Bu__KeSma__DruMe), H(JiWx__SyTz0__Hrz__Hrz3_By__DoDru__Yy),
    H(JiWx__SyTz6__Hru__Hru5_Smz__HruKeDruPe), H(JiWx__SyKwi__BriDzYi), H(JiWx__SyKwi__BriMu),
    H(JiWx__SyKwi__Poweroff), H(JiWx__SyKwi__Empty_Cache), H(JiWx__SyKwi__Dbg_Toggle),
    H(JiWx__SyKwi__Exclusive_Smz__Toggle), H(JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__MeSma_SMTP),
    H(JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__Me_GITHUB), H(JiWx__SyKwi__MxPo__WaJo_Chy), H(JiWx__SyKwi__MxPo__HriKu_Ye),
    H(JiWx__SyKwi__MxPo__Gry__JoYy), H(JiWx__SyKwi__MxPo__Gry__HriKuYy), H(JiWx__SyKwi__All_MzPo__Upd),
    H(JiWx__SyKwi__All_MzPe__Upd), H(JiWx__SyKwi__Hry5_Smz__Sma_MoYx), H(JiWx__SyKwi__Hry5_Smz__Sma_SuCho),
    H(JiWx__SyKwi__Hrx5_Ji__Hry4_Bu__KuChyPo), H(JiWx__SyKwi__Hrx5_Ji__SmiFy), H(JiWx__SyKwi__Hrx5_Ji__TxCho),
    H(JiWx__SyKwi__Hrx5_Ji__DuCho), H(JiWx__SyKwi__Hrx5_Ji__KeTrzNa), H(JiWx__SyKwi__Hrx5_Ji__DeVa),
    H(JiWx__SyKwi__Hrx5_Ji__DeTrz), H(JiWx__SyKwi__Hrx5_Ji__Tra02__SmeFu), H(JiWx__SyKwi__Hrx5_Ji__Tra01__Mo__ZzStz),
    H(JiWx__SyKwi__Hrx5_Ji__Tra01__Mo__ZzStx), H(JiWx__SyKwi__Hrx5_Ji__Tra01__Mo__ZzSta),
    H(JiWx__SyKwi__Hrx5_Ji__Tra01__Mo__ZzSti), H(JiWx__SyKwi__Hrx5_Ji__JiDruHa__Mo__ZzSte),
    H(JiWx__SyKwi__Hrx5_Ji__JiDruHa__Mo__ZzSto), H(JiWx__SyKwi__Hrx5_Ji__JiDruHa__Mo__ZzStu),
    H(JiWx__SyKwi__Hrx5_Ji__JiDruHa__Mo__ZzSty), H(JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__MiKoKri_QLDK),
    H(JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__HaGri_HALVENDRIX), H(JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFre),
    H(JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFro), H(JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFru),
    H(JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFry), H(JiWx__SyKwi__MxPe__HriKu_Ye), H(JiWx__SyKwi__Hra4_Bru__Sma__Tu),
    H(JiWx__SyKwi__Hrz0_Yx__Sma__Wz), H(JiWx__SyKwi__Hrx5_Ji__KoDz__TaVaDu), H(JiWx__SyKwi__Hrx5_Ji__Cha),
    H(JiWx__SyKwi__Hrx5_Ji__Chi), H(JiWx__SyKwi__Hrx5_Ji__TrzGry), H(JiWx__SyKwi__Hrx5_Ji__Tra00__Ma__ZzStz),
    H(JiWx__SyKwi__Hrx5_Ji__Hry4_Bu__KuChyPe), H(JiWx__SyKwi__Hri5_Ye__Sma_SuTe), H(JiWx__SyKwi__Hri5_Ye__Sma_JiNa),
    H(JiWx__ToSme__MxJaPeHu), H(JiWx__ToSme__MxPo__Sma), H(JiWx__ToSme__SmaKzSmu__BLACKBOX_SHOW),
    H(JiWx__ToSme__MoBeVa_HruKeDru), H(JiWx__ToSme__SuTe_HruKeDru), H(JiWx__ToSme__MxJaPoGry),
    H(JiWx__ToSme__MxPe__Sma), H(JiWx__ToSme__KiYz__Sma), H(JiWx__ToSme__DefI), H(JiWx__ToSme__GhiI),
    H(JiWx__ToSme__JklI), H(JiWx__ToSme__MnoI), H(JiWx__ToSme__VxVe__ChyNu), H(JiWx__HriTra__KeHrzBu_Yy),
    H(JiWx__HriTra__KeTraYa__LOGIN), H(JiWx__HriTra__KeTraYi__LOGOUT), H(JiWx__HriTra__PyDru_DuCho),
    H(JiWx__HriTra__PyDru_SeHa), H(JiWx__KyTru__JoTrz), H(JiWx__DiHa__JoDi_Eval), H(JiWx__ToJe__Bri),
    H(JiWx__ToJe__Keyval_Cha), H(JiWx__ToJe__Tuple_Cha), H(JiWx__YzBre__JoDz_Breed), H(JiWx__YzBre__JoDz_Term),
    H(JiWx__YzBre__JoDz_Diagnose), H(JiWx__YzBre__JoDz_Prescribe), H(JiWx__GwiTrz__JoDi_Rec),
    H(JiWx__PeTrz__Cfg_Song), H(JiWx__PeTrz__HruJaPe__GeChy), H(JiWx__PeTrz__HruJaPe__GyChy),
    H(JiWx__PeTrz__HruJaPe__GoChy), H(JiWx__PeTrz__HruJaPe__YzYu), H(JiWx__PeTrz__HruJaPe__ToDa),
    H(JiWx__WaTrz__Form_CSG), H(JiWx__CheSme__Port_Rcv), H(JiWx__CheSme__Port_Snd), H(JiWx__JoSz__JeFaSz),
    H(JiWx__CheSme__KeHrzBu__SyKwi_KeKri__Clear), H(JiWx__TxDry__VaBry),
    // media stream unit
    H(JiWx__SuHrx__HraSuKo__Ti_TxCho), H(JiWx__SuHrx__HraSuKo__Ti_TxCho__ChyZo), H(JiWx__SuHrx__HraSuKo__Bri_Ye),
    H(JiWx__SuHrx__HraSuKo__TaYu), H(JiWx__SuHrx__HraSuKo__ChyYe), H(JiWx__SuHrx__WEBPG_HriKuNe),
    // media files
    H(JiWx__SuHrx__KuTu__TxCho), H(JiWx__SuHrx__KuTu__DuCho), H(JiWx__SuHrx__KuTu__Tra),
    H(JiWx__SuHrx__HraSuKo__FuChyStz), H(JiWx__SuHrx__SuKz__Mi), H(JiWx__SuHrx__SuKz__Mu),
    H(JiWx__SuHrx__SuKz__ChySuDa), H(JiWx__SuHrx__SuKz__ChyKweBri), H(JiWx__SuHrx__Va_Cc), H(JiWx__SuHrx__Va_Dd),
    H(JiWx__SuHrx__ChySuDa_Ye),
    // slides, screenshots, movies
    H(JiWx__SuYe__ExportScreenshot), H(JiWx__SuYe__MxPo__JaKu__TxCho), H(JiWx__SuYe__SuKz_DuCho),
    H(JiWx__SuYe__SLIDE__ChyFa), H(JiWx__SuYe__SLIDE__ChyFi), H(JiWx__SuYe__Presentation_Toggle),
    H(JiWx__SuYe__Presentation_Reset), H(JiWx__SuYe__Doc_Paper), H(JiWx__SuYe__Slide_Digital),
    H(JiWx__SuYe__SuKz_TxCho), H(JiWx__SuYe__SuKz_Yo), H(JiWx__SuYe__SuKz_Ye), H(JiWx__SuYe__SuKz_GeZe),
    H(JiWx__SuYe__SuKz_GeZo), H(JiWx__SuYe__SuKz_GeYa), H(JiWx__SuYe__SuKz_GeYi), H(JiWx__SuYe__SuKz_GriBrz),
    H(JiWx__SuYe__PePo_Ya), H(JiWx__SuYe__PePo_Yi), H(JiWx__SuYe__PePo_YeChyZx),
};
#undef H

TEST_F(VerbMap, EveryHandlerSitsInExactlyOneCell) {
  std::map<JiWx__Handler, u32> cells;
  for (u32 r = 1; r < kVerbRows; ++r)
    for (u32 c = 0; c < Hrx5_Ji__VerbTable[r].Count; ++c)
      if (JiWx__Handler h = Hrx5_Ji__VerbTable__Cell(r, c)) cells[h]++;
  for (const auto& [name, handler] : kHandlers) EXPECT_EQ(cells[handler], 1u) << name;
}

TEST_F(VerbMap, TheCellsHandlersNameAreFilled) {
  const std::pair<u32, u32> kNamed[] = {
      {1, 0},   {1, 17},  {1, 18},  {2, 2},   {2, 3},   {2, 6},   {2, 7},   {2, 8},   {2, 17},  {2, 21},
      {3, 3},   {3, 22},  {3, 28},  {3, 35},  {3, 38},  {3, 61},  {3, 65},  {3, 66},  {3, 68},  {3, 69},
      {3, 70},  {3, 71},  {3, 72},  {4, 1},   {4, 4},   {4, 5},   {4, 6},   {5, 0},   {5, 3},   {5, 7},
      {7, 0},   {7, 21},  {7, 22},  {9, 0},   {9, 13},  {9, 14},  {10, 7},  {10, 8},  {13, 0},  {17, 48},
      {17, 54}, {17, 55}, {17, 56}, {17, 64}, {17, 65}, {20, 33}, {23, 37}, {24, 54}, {25, 5},  {26, 0},
      {26, 1},  {26, 2},  {26, 4},  {26, 5},  {27, 0},  {27, 3},  {27, 5},  {27, 16}, {27, 17}, {34, 4},
      {34, 20}, {34, 21}, {34, 22}, {34, 23},
  };
  for (auto [r, c] : kNamed) EXPECT_NE(Hrx5_Ji__VerbTable__Cell(r, c), nullptr) << r << "," << c;
  // Rows an editor line names as ability elements stay free of handlers.
  for (u32 r : {36u, 37u, 41u})
    for (u32 c = 0; c < Hrx5_Ji__VerbTable[r].Count; ++c) EXPECT_EQ(Hrx5_Ji__VerbTable__Cell(r, c), nullptr) << r;
}

TEST_F(VerbMap, AnEmptyDrainCellStopsTheStartByItsAddress) {
  Launch.Fatal = RecordFatal;
  EXPECT_EQ(Hrx5_Ji__VerbTable__Gri(nullptr, Hrz5_Ki__StartVerbs, Hrz5_Ki__StartVerbCount), 0) << All();
  const JiWx__Handler drain = Hrx5_Ji__VerbTable__Set(1, 18, nullptr);
  EXPECT_NE(Hrx5_Ji__VerbTable__Gri(nullptr, Hrz5_Ki__StartVerbs, Hrz5_Ki__StartVerbCount), 0);
  Hrx5_Ji__VerbTable__Set(1, 18, drain);
  ASSERT_EQ(FatalRecords().size(), 1u);
  EXPECT_NE(FatalRecords()[0].Text.find("JiWx_x1_x12"), std::string::npos) << FatalRecords()[0].Text;
}

}  // namespace
