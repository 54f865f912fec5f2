// The operation table: which handler runs at which (row, column). This file
// is the only place where a cell gets its handler: one line per cell in
// kCells, kept in (row, column) order. A stand-in cell is one line here too.
#include <array>

#include "Hre1_Dru.h"
#include "Hre4_Dx.h"
#include "Hre5_Kwy.h"
#include "Hre6_Ni.h"
#include "Hri1_Sz.h"
#include "Hri3_Ne.h"
#include "Hri5_Ye.h"
#include "Hri2_Ke.h"
#include "Hrx0_Ta.h"
#include "Hrx6_Ku.h"
#include "Hrz0_Yx.h"
#include "Hrz1_Ha.h"
#include "Hrz3_By.h"
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"
#include "Hru5_Smz.h"
#include "Hrx5_Ji.h"
#include "Hrx2_Tz.h"
#include "Hra1_Mz.h"
#include "RecordStore.h"
#include "TxKu04__DxSa_SELF.h"
#include "TxKu06__DxDi_HISTORY.h"

namespace {

struct VerbCell {
  u32 Row;
  u32 Column;
  JiWx__Handler Handler;
};

constexpr VerbCell kCells[] = {
    // Runtime: profiles, pulse, samples, pools, topic frames; stand-ins for the
    // cells of later subsystems that the start, the seeding and the hooks use
    {1, 1, JiWx__SyTz0__Hrz__Hrz0_Yx__GiMz__GiHa__TaYu},  // begin profile
    {1, 2, JiWx__SyTz0__Hrz__Hrz0_Yx__GiMz__GiHa__TaYe},  // end profile
    {1, 3, JiWx__SyTz0__Hrz__Hrz0_Yx__GiMz__GiHa__MzYe__Ya},  // begin measurement
    {1, 4, JiWx__SyTz0__Hrz__Hrz0_Yx__GiMz__GiHa__MzYe__Yi},  // end measurement
    {1, 5, JiWx__SyTz0__Hrz__Hrz3_By__YzHa__Ye},  // host update pulse
    {1, 6, Hrz5_Ki__CellStandIn},  // stand-in
    {1, 7, Hrz5_Ki__CellStandIn},  // stand-in
    {1, 8, Hrz5_Ki__CellStandIn},  // stand-in
    {1, 9, JiWx__SyTz0__Hrz__Ha__Gri05__Sme_A},  // sample items
    {1, 10, JiWx__SyTz0__Hrz__Ha__Gri05__Sme_B},
    {1, 11, JiWx__SyTz0__Hrz__Ha__Gri05__Sme_C},
    {1, 12, JiWx__SyTz0__Hrz__Ha__Gri05__Sme_D},
    {1, 13, JiWx__SyTz0__Hrz__Ha__Gri05__Sme_W},
    {1, 14, JiWx__SyTz0__Hrz__Ha__Gri05__Sme_X},
    {1, 15, JiWx__SyTz0__Hrz__Ha__Gri05__Sme_Y},
    {1, 16, JiWx__SyTz0__Hrz__Ha__Gri05__Sme_Z},
    // Collection cursors and their operations
    {2, 2, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Ti_FyDo__ChzTaZz},  // cursor over an element's container
    {2, 3, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Do__ChzTaZz},  // cursor over a container's contents
    {2, 4, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__ChyStz},  // clear
    {2, 5, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Fo},  // count
    {2, 6, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFz},  // first
    {2, 7, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFx},  // last
    {2, 8, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFa},  // next
    {2, 9, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFi},  // previous
    {2, 10, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFaYu},  // next, wrapping
    {2, 11, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiFiYu},  // previous, wrapping
    {2, 12, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__KwzDo},  // stands on an element
    {2, 13, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__FySe},  // exact search
    {2, 14, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__FyGwu},  // nearest search
    {2, 15, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCha__Ya},  // add-begin
    {2, 16, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCha__Yi},  // add-end
    {2, 17, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiChi},  // remove
    {2, 18, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiYe__Ya},  // re-key begin
    {2, 19, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiYe__Yi},  // re-key end
    {2, 20, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiChi},  // take first
    {2, 21, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiCha},  // repeated add over (2,15), (2,16)
    {2, 22, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JxRe__TiCho},  // copy a group's items into another
    {2, 23, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TxKu__Cha_FzJxKo},  // add in place
    // Runtime (continued)
    {2, 66, JiWx__SyTz1__Hrx__Hrx6_Ku__TxKu__GuChyHu},  // pool maintenance
    {2, 67, JiWx__SyTz1__Hrx__Hrx6_Ku__TxKu__GuChyBre},  // its scheduler
    {2, 70, Hrz5_Ki__CellStandIn},  // stand-in
    // Collection walks and single operations: stand-ins until callers fill them
    {2, 72, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCho__Body_StandIn},
    {2, 73, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Na__Ya__JzSpyMy_StandIn},
    {2, 74, JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__Na__Yi_StandIn},
    {3, 1, Hrz5_Ki__CellStandIn},  // stand-in
    {3, 61, Hrz5_Ki__CellStandIn},  // stand-in
    {3, 62, Hrz5_Ki__CellStandIn},  // stand-in
    {3, 74, Hrz5_Ki__CellStandIn},  // stand-in
    {3, 77, Hrz5_Ki__CellStandIn},  // stand-in
    {3, 78, Hrz5_Ki__CellStandIn},  // stand-in
    {4, 4, JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChyNzKro},  // Topic Consider
    {4, 5, JiWx__SyTz3__Hri__Hri1_Sz__JzNz__Stz},  // unwind to the topic's start
    {4, 6, JiWx__SyTz3__Hri__Hri1_Sz__JzNz__Mu},  // Topic Forget
    {4, 37, JiWx__SyTz3__Hri__Hri3_Ne__HriKu__BriYe},  // focus highlight, re-queued each run
    {4, 38, JiWx__SyTz3__Hri__Hri5_Ye__JeDa__BriYe},  // chronicle tick, re-queued each run
    {4, 39, JiWx__SyTz3__Hri__Hri5_Ye__JoGrx__BriYe},  // app-description runtime, re-queued each run
    {5, 4, Hrz5_Ki__CellStandIn},  // stand-in
    // HTML log page: periodic refresh and drain
    {5, 6, JiWx__SyTz4__Hre__Hre5_Kwy__SmaKzSmu__SmzYe},
    {5, 8, JiWx__SyTz4__Hre__Hre5_Kwy__SmaKzSmu__ToKz_Yy},
    // Typing text updates (row 5's columns 16-21)
    {5, 16, JiWx__SyTz4__Hre__Hre5_Kwy__MiDru__Smx__Dru_Mo},  // transcript and command run
    {5, 17, JiWx__SyTz4__Hre__Hre5_Kwy__MiDru__TreDry},       // typing mode on or off
    {5, 18, JiWx__SyTz4__Hre__Hre1_Dru__GrxKy__Phoneme_Upd},
    {5, 19, JiWx__SyTz4__Hre__Hre1_Dru__GrxKy__Grapheme_Upd},
    {5, 20, JiWx__SyTz4__Hre__Hre6_Ni__DruKz__Find},
    {5, 21, JiWx__SyTz4__Hre__Hre6_Ni__DruKz__Replace},
    {6, 21, Hrz5_Ki__CellStandIn},  // stand-in
    {6, 22, Hrz5_Ki__CellStandIn},  // stand-in
    {6, 27, Hrz5_Ki__CellStandIn},  // stand-in
    {7, 14, Hrz5_Ki__CellStandIn},  // stand-in
    {8, 2, JiWx__SyTz7__Hry__Hry5_Smz__MxPo__Yy__HriKu},  // one screen's frame update
    {8, 3, JiWx__SyTz7__Hry__Hry5_Smz__MxPo__Yx},         // screen scheduler
    {8, 4, JiWx__SyTz7__Hry__Hry5_Smz__MxPo__KaYz_Hro},   // target drain
    {30, 1, JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Ya},  // start-up: the user's stores
    {30, 2, JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Yi},  // shut-down: the user's stores saved
    {4, 1, JiWx__SyTz3__Hri__Hri1_Sz__ErrorVerb},  // error operation
    {5, 9, JiWx__SyTz4__Hre__Hre4_Dx__SyYz__Ya},    // term stores: start
    {5, 10, JiWx__SyTz4__Hre__Hre4_Dx__SyYz__Yi},   // term stores: stop
    {5, 11, JiWx__SyTz4__Hre__Hre4_Dx__SyYz__YoMo},  // term stores: pause (empty)
    {5, 12, JiWx__SyTz4__Hre__Hre4_Dx__SyYz__YoMu},  // term stores: resume (empty)
    // Time cycle and voice: the pulse; stand-ins for the voice side's cells
    {7, 4, Hrz5_Ki__CellStandIn},                        // stand-in: pause, third
    {7, 5, Hrz5_Ki__CellStandIn},                        // stand-in: resume, first
    {7, 13, JiWx__SyTz6__Hru__Hru5_Smz__HraKaGry__YxYy},  // time-obtain pulse
    {7, 17, Hrz5_Ki__CellStandIn},                       // stand-in: pause, second
    {7, 18, Hrz5_Ki__CellStandIn},                       // stand-in: resume, second
    {7, 25, Hrz5_Ki__CellStandIn},                       // stand-in: pause, first
    {7, 26, Hrz5_Ki__CellStandIn},                       // stand-in: resume, third
    // Package store files
    {17, 3, JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Kx},  // package loader (type-163 slot)
    {17, 4, JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYa},  // guarded open of the working package
    {17, 5, JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__ChyYy},  // save-all of the working package
    {17, 6, JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Chz},    // create: skeleton and type binding
    {17, 7, JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TraYi},  // close
    {17, 8, JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Hrx3_Gu__KuHu},  // empty body
    {17, 9, JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__TrzSmx__Sme__NxGri__TraYa},  // re-index and reload
    {17, 10, JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxSa__Trz},  // the study's build (person value current)
    {17, 11, JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__DxDi__Trz},  // the attic's build (person value current)
    // ---- The system side's handlers and the named cells of later owners ----
    {1, 0, JiWx__SyTz0__Hrz__SyKwi__Smz_StandIn},      // stand-in: session request
    {1, 17, JiWx__SyTz0__Hrz__Hrz4_Bu__KeSma__DruMe},  // user note
    {1, 18, JiWx__SyTz0__Hrz__Hrz3_By__DoDru__Yy},     // stdout drain, re-queued each run
    {7, 0, JiWx__SyTz6__Hru__Hru5_Smz__HruKeDruPe},    // speak a voice-text row
    // Named by handlers, filled by later owners (a claimant replaces its line)
    {3, 3, Hrz5_Ki__CellStandIn},   {3, 22, Hrz5_Ki__CellStandIn},  {3, 28, Hrz5_Ki__CellStandIn},
    {3, 35, Hrz5_Ki__CellStandIn},  {3, 38, Hrz5_Ki__CellStandIn},  {3, 65, Hrz5_Ki__CellStandIn},
    {3, 66, Hrz5_Ki__CellStandIn},  {3, 68, Hrz5_Ki__CellStandIn},  {3, 69, Hrz5_Ki__CellStandIn},
    {3, 70, Hrz5_Ki__CellStandIn},  {3, 71, Hrz5_Ki__CellStandIn},  {3, 72, Hrz5_Ki__CellStandIn},
    {5, 0, Hrz5_Ki__CellStandIn},   {5, 3, Hrz5_Ki__CellStandIn},   {5, 7, Hrz5_Ki__CellStandIn},
    {7, 21, Hrz5_Ki__CellStandIn},  {7, 22, Hrz5_Ki__CellStandIn},  {9, 0, Hrz5_Ki__CellStandIn},
    {9, 13, Hrz5_Ki__CellStandIn},  {9, 14, Hrz5_Ki__CellStandIn},  {10, 7, Hrz5_Ki__CellStandIn},
    {10, 8, Hrz5_Ki__CellStandIn},  {13, 0, Hrz5_Ki__CellStandIn},  {17, 48, Hrz5_Ki__CellStandIn},
    {17, 54, Hrz5_Ki__CellStandIn}, {17, 55, Hrz5_Ki__CellStandIn}, {17, 56, Hrz5_Ki__CellStandIn},
    {17, 64, Hrz5_Ki__CellStandIn}, {17, 65, Hrz5_Ki__CellStandIn}, {20, 33, Hrz5_Ki__CellStandIn},
    {23, 37, Hrz5_Ki__CellStandIn}, {24, 54, Hrz5_Ki__CellStandIn}, {25, 5, Hrz5_Ki__CellStandIn},
    {26, 0, Hrz5_Ki__CellStandIn},  {26, 1, Hrz5_Ki__CellStandIn},  {26, 2, Hrz5_Ki__CellStandIn},
    {26, 4, Hrz5_Ki__CellStandIn},  {26, 5, Hrz5_Ki__CellStandIn},  {27, 0, Hrz5_Ki__CellStandIn},
    {27, 3, Hrz5_Ki__CellStandIn},  {27, 5, Hrz5_Ki__CellStandIn},  {27, 16, Hrz5_Ki__CellStandIn},
    {27, 17, Hrz5_Ki__CellStandIn}, {34, 4, Hrz5_Ki__CellStandIn},  {34, 20, Hrz5_Ki__CellStandIn},
    {34, 21, Hrz5_Ki__CellStandIn}, {34, 22, Hrz5_Ki__CellStandIn}, {34, 23, Hrz5_Ki__CellStandIn},
    // Row 35: the system menu
    {35, 0, JiWx__SyKwi__BriDzYi},
    {35, 1, JiWx__SyKwi__BriMu},
    {35, 2, JiWx__SyKwi__Poweroff},
    {35, 3, JiWx__SyKwi__Empty_Cache},
    {35, 4, JiWx__SyKwi__Dbg_Toggle},
    {35, 5, JiWx__SyKwi__Exclusive_Smz__Toggle},
    {35, 6, JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__MeSma_SMTP},
    {35, 7, JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__Me_GITHUB},
    {35, 8, JiWx__SyKwi__MxPo__WaJo_Chy},
    {35, 9, JiWx__SyKwi__MxPo__HriKu_Ye},
    {35, 10, JiWx__SyKwi__MxPo__Gry__JoYy},
    {35, 11, JiWx__SyKwi__MxPo__Gry__HriKuYy},
    {35, 12, JiWx__SyKwi__All_MzPo__Upd},
    {35, 13, JiWx__SyKwi__All_MzPe__Upd},
    {35, 14, JiWx__SyKwi__Hry5_Smz__Sma_MoYx},
    {35, 15, JiWx__SyKwi__Hry5_Smz__Sma_SuCho},
    {35, 16, JiWx__SyKwi__Hrx5_Ji__Hry4_Bu__KuChyPo},
    {35, 17, JiWx__SyKwi__Hrx5_Ji__SmiFy},
    {35, 18, JiWx__SyKwi__Hrx5_Ji__TxCho},
    {35, 19, JiWx__SyKwi__Hrx5_Ji__DuCho},
    {35, 20, JiWx__SyKwi__Hrx5_Ji__KeTrzNa},
    {35, 21, JiWx__SyKwi__Hrx5_Ji__DeVa},
    {35, 22, JiWx__SyKwi__Hrx5_Ji__DeTrz},
    {35, 23, JiWx__SyKwi__Hrx5_Ji__Tra02__SmeFu},
    {35, 24, JiWx__SyKwi__Hrx5_Ji__Tra01__Mo__ZzStz},
    {35, 25, JiWx__SyKwi__Hrx5_Ji__Tra01__Mo__ZzStx},
    {35, 26, JiWx__SyKwi__Hrx5_Ji__Tra01__Mo__ZzSta},
    {35, 27, JiWx__SyKwi__Hrx5_Ji__Tra01__Mo__ZzSti},
    {35, 28, JiWx__SyKwi__Hrx5_Ji__JiDruHa__Mo__ZzSte},
    {35, 29, JiWx__SyKwi__Hrx5_Ji__JiDruHa__Mo__ZzSto},
    {35, 30, JiWx__SyKwi__Hrx5_Ji__JiDruHa__Mo__ZzStu},
    {35, 31, JiWx__SyKwi__Hrx5_Ji__JiDruHa__Mo__ZzSty},
    {35, 32, JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__MiKoKri_QLDK},
    {35, 33, JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__HaGri_HALVENDRIX},
    {35, 34, JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFre},
    {35, 35, JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFro},
    {35, 36, JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFru},
    {35, 37, JiWx__SyKwi__Hrx5_Ji__ChyNu__Mo__ZzFry},
    {35, 38, JiWx__SyKwi__MxPe__HriKu_Ye},
    {35, 39, JiWx__SyKwi__Hra4_Bru__Sma__Tu},
    {35, 40, JiWx__SyKwi__Hrz0_Yx__Sma__Wz},
    {35, 41, JiWx__SyKwi__Hrx5_Ji__KoDz__TaVaDu},
    {35, 42, JiWx__SyKwi__Hrx5_Ji__Cha},
    {35, 43, JiWx__SyKwi__Hrx5_Ji__Chi},
    {35, 44, JiWx__SyKwi__Hrx5_Ji__TrzGry},
    {35, 45, JiWx__SyKwi__Hrx5_Ji__Tra00__Ma__ZzStz},
    {35, 46, JiWx__SyKwi__Hrx5_Ji__Hry4_Bu__KuChyPe},
    {35, 47, JiWx__SyKwi__Hri5_Ye__Sma_SuTe},
    {35, 48, JiWx__SyKwi__Hri5_Ye__Sma_JiNa},
    // Row 42: input devices
    {42, 0, JiWx__SyTz2__Hra__Hra1_Mz__MoBe__ChyYe_Wz},  // classify every control, apply the bindings
    {42, 1, JiWx__SyTz3__Hri__Hri3_Ne__DzMo__Wy},        // apply every active device's bindings
    // Row 43: the term stores' build runs and the dictionary import
    {43, 0, JiWx__SyTz4__Hre__Hre6_Ni__BryFy__TxCho},  // build stores 0 and 1
    {43, 1, JiWx__SyTz4__Hre__Hre6_Ni__BryFy__SaCha},  // build store 2
    {43, 2, JiWx__SyTz4__Hre__Hre6_Ni__BryFy__Sme},    // select store 0
    {43, 3, JiWx__SyTz4__Hre__Hre6_Ni__HraKu__Dict},   // import the four dictionary files
    // Row 38: device reports and accounts
    {38, 0, JiWx__ToSme__MxJaPeHu},
    {38, 1, JiWx__ToSme__MxPo__Sma},
    {38, 2, JiWx__ToSme__SmaKzSmu__BLACKBOX_SHOW},
    {38, 3, JiWx__ToSme__MoBeVa_HruKeDru},
    {38, 4, JiWx__ToSme__SuTe_HruKeDru},
    {38, 5, JiWx__ToSme__MxJaPoGry},
    {38, 6, JiWx__ToSme__MxPe__Sma},
    {38, 7, JiWx__ToSme__KiYz__Sma},
    {38, 8, JiWx__ToSme__DefI},
    {38, 9, JiWx__ToSme__GhiI},
    {38, 10, JiWx__ToSme__JklI},
    {38, 11, JiWx__ToSme__MnoI},
    {38, 12, JiWx__ToSme__VxVe__ChyNu},
    {38, 13, JiWx__HriTra__KeHrzBu_Yy},
    {38, 14, JiWx__HriTra__KeTraYa__LOGIN},
    {38, 15, JiWx__HriTra__KeTraYi__LOGOUT},
    {38, 16, JiWx__HriTra__PyDru_DuCho},
    {38, 17, JiWx__HriTra__PyDru_SeHa},
    // Row 39: the placeholder families
    {39, 0, JiWx__KyTru__JoTrz},
    {39, 1, JiWx__DiHa__JoDi_Eval},
    {39, 2, JiWx__ToJe__Bri},
    {39, 3, JiWx__ToJe__Keyval_Cha},
    {39, 4, JiWx__ToJe__Tuple_Cha},
    {39, 5, JiWx__YzBre__JoDz_Breed},
    {39, 6, JiWx__YzBre__JoDz_Term},
    {39, 7, JiWx__YzBre__JoDz_Diagnose},
    {39, 8, JiWx__YzBre__JoDz_Prescribe},
    {39, 9, JiWx__GwiTrz__JoDi_Rec},
    {39, 10, JiWx__PeTrz__Cfg_Song},
    {39, 11, JiWx__PeTrz__HruJaPe__GeChy},
    {39, 12, JiWx__PeTrz__HruJaPe__GyChy},
    {39, 13, JiWx__PeTrz__HruJaPe__GoChy},
    {39, 14, JiWx__PeTrz__HruJaPe__YzYu},
    {39, 15, JiWx__PeTrz__HruJaPe__ToDa},
    {39, 16, JiWx__WaTrz__Form_CSG},
    {39, 17, JiWx__CheSme__Port_Rcv},
    {39, 18, JiWx__CheSme__Port_Snd},
    {39, 19, JiWx__JoSz__JeFaSz},
    {39, 20, JiWx__CheSme__KeHrzBu__SyKwi_KeKri__Clear},
    {39, 21, JiWx__TxDry__VaBry},
    // Row 40: the description operations (stepping, re-parse, clear, the samples)
    {40, 0, JiWx__MoDx__GiBri_KweFz},
    {40, 1, JiWx__MoDx__GiBri_KweFx},
    {40, 2, JiWx__MoDx__GiBri_KweFa},
    {40, 3, JiWx__MoDx__GiBri_KweFi},
    {40, 4, JiWx__MoDx__GiBri_KweTra},
    {40, 5, JiWx__MoDx__GiBri_Kwe__ChyMeNu},
    {40, 6, JiWx__MoDx__GiBri_Kwe__ChyStz},
    {40, 7, JiWx__MoDx__GiBri_Kwe__KeDruMoStz_Trz},
    {40, 8, JiWx__MoDx__GiBri_Kwe__KeDruMoStx_Trz},
    {40, 9, JiWx__MoDx__GiBri_Kwe__KeDruMoSta_Trz},
    {40, 10, JiWx__MoDx__GiBri_Kwe__KeDruMoSti_Trz},
    {40, 11, JiWx__MoDx__GiBri_Kwe__KeDruMoSte_Trz},
    {40, 12, JiWx__MoDx__GiBri_Kwe__KeDruMoSto_Trz},
    {40, 13, JiWx__MoDx__GiBri_Kwe__KeDruMoStu_Trz},
    {40, 14, JiWx__MoDx__GiBri_Kwe__KeDruMoSty_Trz},
    {40, 15, JiWx__MoDx__GiBri_Kwe__KeDruMoFrz_Trz},
    // Model banks: the operation their item descriptor names, run after an add
    // or removal once the bank is loaded
    {23, 40, Hrz5_Ki__CellStandIn},  // stand-in
    // Named cells whose handlers come with their owners (until then the
    // dispatch's "!-CODE TODO-!" report):
    //   (24, 40) super-group change: leaves a result pair (type 543) on the
    //           stack, then works on the slot it names (Hrx1_To.h, JXWY_CHANGE_*)
};

// Columns of each row: room for every address the system names in it.
constexpr u32 kRowCounts[kVerbRows] = {
    0,                                        // row 0: no operation
    32, 80, 80, 48, 32, 32, 32, 16, 16, 16,   // rows 1-10
    16, 16, 16, 16, 16, 16, 72, 16, 16, 40,   // rows 11-20
    16, 16, 41, 64, 16, 16, 18, 16, 16, 8,     // rows 21-30
    16, 16, 16, 24, 64, 16, 16, 24, 24, 16,   // rows 31-40
    16, 16, 16, 16, 16, 16, 16, 16, 16, 16,   // rows 41-50
    16, 16, 16, 16, 16, 16, 16, 16, 16, 16,   // rows 51-60
    16, 16, 16, 16, 16, 16, 16, 16, 16, 16,   // rows 61-70
    16, 16, 16,                               // rows 71-73
};

constexpr u32 RowStart(u32 row) {
  u32 start = 0;
  for (u32 r = 0; r < row; ++r) start += kRowCounts[r];
  return start;
}
constexpr u32 kCellCount = RowStart(kVerbRows);

constexpr bool CellsFit() {
  for (const VerbCell& c : kCells)
    if (c.Row == 0 || c.Row >= kVerbRows || c.Column >= kRowCounts[c.Row]) return false;
  return true;
}
static_assert(CellsFit(), "a cell lies outside its row");

// A second line for one cell would silently replace the first handler.
constexpr bool CellsUnique() {
  for (const VerbCell& a : kCells)
    for (const VerbCell& b : kCells)
      if (&a != &b && a.Row == b.Row && a.Column == b.Column) return false;
  return true;
}
static_assert(CellsUnique(), "a cell has two handlers");

constexpr std::array<JiWx__Handler, kCellCount> BuildCells() {
  std::array<JiWx__Handler, kCellCount> cells{};
  for (const VerbCell& c : kCells) cells[RowStart(c.Row) + c.Column] = c.Handler;
  return cells;
}

std::array<JiWx__Handler, kCellCount> gCells = BuildCells();

}  // namespace

// Constant-initialised, so that a dispatch during another file's start-up
// already finds every row.
#define ROW(r) {gCells.data() + RowStart(r), kRowCounts[r]}
#define ROWS10(b) ROW(b), ROW(b + 1), ROW(b + 2), ROW(b + 3), ROW(b + 4), ROW(b + 5), ROW(b + 6), ROW(b + 7), \
                  ROW(b + 8), ROW(b + 9)
constinit Hrx5_Ji__VerbRow Hrx5_Ji__VerbTable[kVerbRows] = {
    ROWS10(0), ROWS10(10), ROWS10(20), ROWS10(30), ROWS10(40), ROWS10(50), ROWS10(60),
    ROW(70),   ROW(71),    ROW(72),    ROW(73),
};
#undef ROWS10
#undef ROW

JiWx__Handler Hrx5_Ji__VerbTable__Set(u32 row, u32 column, JiWx__Handler handler) {
  if (row >= kVerbRows || column >= Hrx5_Ji__VerbTable[row].Count) return nullptr;
  JiWx__Handler old = Hrx5_Ji__VerbTable[row].Cells[column];
  Hrx5_Ji__VerbTable[row].Cells[column] = handler;
  return old;
}

JiWx__Handler Hrx5_Ji__VerbTable__Cell(u32 row, u32 column) {
  if (row >= kVerbRows || column >= Hrx5_Ji__VerbTable[row].Count) return nullptr;
  return Hrx5_Ji__VerbTable[row].Cells[column];
}
