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
#include "Hry0_Bri.h"
#include "Hry5_Smz.h"
#include "Hrz5_Ki.h"
#include "Hru5_Smz.h"
#include "Hrx5_Ji.h"
#include "Hrx2_Tz.h"
#include "Hra1_Mz.h"
#include "Hra7_Ta.h"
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
    {2, 58, JiWx__SyTz1__Hrx__Hrx2_Tz__TxKu__Kx},  // start-up package check: the package loader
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
    // Screenshots and movies: the capture request's operations
    {3, 3, JiWx__SyTz2__Hra__Hra7_Ta__TxChoKi__Yx},             // clone the request onto the screen
    {3, 22, JiWx__SuYe__ExportScreenshot},                      // export, then the page entry
    {3, 35, JiWx__SyTz2__Hra__Hra7_Ta__SuJy13__PePo__DuCho__Ya},  // movie capture start
    {3, 36, JiWx__SyTz2__Hra__Hra7_Ta__SuJy13__PePo__DuCho__Yi},  // movie capture stop
    {3, 71, JiWx__SyTz2__Hra__Hra7_Ta__SuKz__DuCho__Ya},        // by media kind: (3,35)
    {3, 72, JiWx__SyTz2__Hra__Hra7_Ta__SuKz__DuCho__Yi},        // by media kind: (3,36)
    {27, 16, JiWx__SuYe__PePo_Ya},                              // movie begin (timed recording on)
    {27, 17, JiWx__SuYe__PePo_Yi},                              // movie end (timed recording off)
    // Named by handlers, filled by later owners (a claimant replaces its line)
    {3, 28, Hrz5_Ki__CellStandIn},
    {3, 38, Hrz5_Ki__CellStandIn},  {3, 65, Hrz5_Ki__CellStandIn},
    {3, 66, Hrz5_Ki__CellStandIn},  {3, 68, Hrz5_Ki__CellStandIn},  {3, 69, Hrz5_Ki__CellStandIn},
    {3, 70, Hrz5_Ki__CellStandIn},
    {5, 0, Hrz5_Ki__CellStandIn},   {5, 3, Hrz5_Ki__CellStandIn},   {5, 7, Hrz5_Ki__CellStandIn},
    {7, 21, Hrz5_Ki__CellStandIn},  {7, 22, Hrz5_Ki__CellStandIn},  {9, 0, Hrz5_Ki__CellStandIn},
    {9, 13, Hrz5_Ki__CellStandIn},  {9, 14, Hrz5_Ki__CellStandIn},
    // Open for good and run by the chronicle tick every 1/30 s: logged once
    {10, 7, Hrz5_Ki__CellStandInOnce},  {10, 8, Hrz5_Ki__CellStandInOnce},
    {13, 0, Hrz5_Ki__CellStandIn},  {17, 48, Hrz5_Ki__CellStandIn},
    {17, 54, JiWx__MoDx__GiBri_Pause},     {17, 55, JiWx__MoDx__GiBri_Play__Chy},
    {17, 56, JiWx__MoDx__GiBri_Rec__Chy},
    {17, 64, Hrz5_Ki__CellStandIn}, {17, 65, Hrz5_Ki__CellStandIn}, {20, 33, Hrz5_Ki__CellStandIn},
    {23, 37, Hrz5_Ki__CellStandIn}, {25, 5, Hrz5_Ki__CellStandIn},
    {26, 0, Hrz5_Ki__CellStandIn},  {26, 1, Hrz5_Ki__CellStandIn},  {26, 2, Hrz5_Ki__CellStandIn},
    {26, 4, Hrz5_Ki__CellStandInOnce},  // open for good, run every tick: logged once
    {26, 5, Hrz5_Ki__CellStandIn},  {27, 0, Hrz5_Ki__CellStandIn},
    {27, 3, Hrz5_Ki__CellStandIn},  {27, 5, Hrz5_Ki__CellStandIn},
    {34, 4, Hrz5_Ki__CellStandIn},
    // The pick completion (34, 20 + drag step, the step counted up to 3)
    {34, 20, JiWx__MzHra__DroSmx__SeDzTi}, {34, 21, JiWx__MzHra__DroSmx__MoDzTi},
    {34, 22, JiWx__MzHra__DroSmx__Po},     {34, 23, JiWx__MzHra__DroSmx__VxVe},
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
    // Row 69: the screens of the windows (the window road queues it)
    {HRY0_BRI_WINDOW_SCREENS_ROW, HRY0_BRI_WINDOW_SCREENS_COLUMN, JiWx__SyTz7__Hry__Hry0_Bri__BuKu__MxPo_Ye},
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
    // Row 44: the typing dialog
    {44, 0, JiWx__KroMe__KeMe_Smx},
    {44, 1, JiWx__KroMe__KeMe_GiFa},
    {44, 2, JiWx__KroMe__PyHe},
    {44, 3, JiWx__KroMe__DruSmz__Listening_Ye},
    {44, 4, JiWx__KroMe__DruSmz__MoTraFe},
    {44, 5, JiWx__KroMe__DruSmz__MoChyStz},
    {44, 6, JiWx__KroMe__DruSmz__MoTraFe__GiFa__MoChyStz},
    {44, 7, JiWx__KroMe__DruSmz_Yy},
    {44, 8, JiWx__KroMe__DruSmz_My},
    {44, 9, JiWx__KroMe__DruSmz_KraPy},
    {44, 10, JiWx__KroMe__DruSmz_VuVa},
    {44, 11, JiWx__KroMe__MoDru__ToHry},
    {44, 12, JiWx__KroMe__DruSmz_VaChy},
    {44, 13, JiWx__KroMe__DruSmz_Cho},
    {44, 14, JiWx__KroMe__DruSmz_Chi},
    {44, 15, JiWx__KroMe__MoDru__KaHry},
    {44, 16, JiWx__KroMe__MoDru__TyHry},
    {44, 17, JiWx__KroMe__MoDru__MeHry},
    {44, 18, JiWx__KroMe__Reminder__Review_Eval},
    {44, 19, JiWx__KroMe__Schedule__Find_Avail},
    {44, 20, JiWx__KroMe__NxDru_Trz},
    {44, 21, JiWx__KroMe__NxTra},
    {44, 22, JiWx__KroMe__KriSma},
    {44, 23, JiWx__KroMe__SzSma},
    {44, 24, JiWx__KroMe__TraGyStz},
    {44, 25, JiWx__KroMe__TraGySta},
    {44, 26, JiWx__KroMe__TraGySto},
    // Row 45: speech, sound requests and the port
    {45, 0, JiWx__DruMe__DruKz__Mx},
    {45, 1, JiWx__DruMe__DruKz__Me},
    {45, 2, JiWx__DruMe__DruKz__HruKeDruPe},
    {45, 3, JiWx__DruMe__MiDru__HruKeDruPe},
    {45, 4, JiWx__DruMe__VaTa__PeHru},
    {45, 5, JiWx__DruMe__VaTa__KuHru},
    {45, 6, JiWx__DruMe__Sync_GiTa},
    {45, 7, JiWx__DruMe__Sync_Cntct},
    {45, 8, JiWx__DruMe__Sync_Goal},
    {45, 9, JiWx__DruMe__HraKo_Ya},
    {45, 10, JiWx__DruMe__HraKo_Yi},
    {45, 11, JiWx__DruMe__HraKo_Yu},
    {45, 12, JiWx__DruMe__HraKo_Yy},
    {45, 13, JiWx__DruMe__HraKo_ZzSte},
    {45, 14, JiWx__DruMe__HraKo_ZzSto},
    {45, 15, JiWx__DruMe__HraKo_ZzStu},
    {45, 16, JiWx__DruMe__HraKo_Hru_Zx},
    {45, 17, JiWx__DruMe__HraKo_Hru_Smi},
    {45, 18, JiWx__DruMe__HraKo_ZzStz},
    {45, 19, JiWx__DruMe__HraKo_ZzStx},
    {45, 20, JiWx__DruMe__HraKo_ZzSta},
    {45, 21, JiWx__DruMe__HraKo_ZzSti},
    {45, 22, JiWx__DruMe__HraKo_ZzSty},
    // Row 46: container content placement
    {46, 0, JiWx__ToSmi__ByBz__Cha__HriKu},
    {46, 1, JiWx__ToSmi__ByBz__Cha__TxKu},
    {46, 2, JiWx__ToSmi__ByBz__Cha__TxGe},
    {46, 3, JiWx__ToSmi__ByBz__Cha__Sta},
    {46, 4, JiWx__ToSmi__ByBz__Cha__HraKa},
    {46, 5, JiWx__ToSmi__ByBz__Cha__HraKu},
    {46, 6, JiWx__ToSmi__ByBz__Cha__ToBrz_Vz},
    {46, 7, JiWx__ToSmi__ByBz__Cha__ToBrz_Vx},
    {46, 8, JiWx__ToSmi__ByBz__Cha__ToBrz_Va},
    {46, 9, JiWx__ToSmi__ByBz__Cha__ToBrz_Vi},
    {46, 10, JiWx__ToSmi__ByBz__Cha__JyKo},
    {46, 11, JiWx__ToSmi__ByBz__Cha__JaPe},
    {46, 12, JiWx__ToSmi__ByBz__Cha__JaPo},
    {46, 13, JiWx__ToSmi__ByBz__Cha__Jawa},
    {46, 14, JiWx__ToSmi__ByBz__Cha__SuTe_SuKa},
    {46, 15, JiWx__ToSmi__ByBz__Cha__SuTe_KiPy},
    {46, 16, JiWx__ToSmi__ByBz__Cha__SuTe_WaJo},
    {46, 17, JiWx__ToSmi__ByBz__Cha__SuTe_SuKy},
    {46, 18, JiWx__ToSmi__ByBz__Cha__SuTe_SuTy},
    {46, 19, JiWx__ToSmi__ByBz__Cha__SuTe_TiGwe},
    {46, 20, JiWx__ToSmi__ByBz__Cha__ChyNy},
    {46, 21, JiWx__ToSmi__ByBz__Cha__ChyNu},
    {46, 22, JiWx__ToSmi__ByBz__Cha__CheDz},
    {46, 23, JiWx__ToSmi__ByBz__Cha__KuTo},
    {46, 24, JiWx__ToSmi__ByBz__Cha__Sto},
    {46, 25, JiWx__ToSmi__ByBz__Cha__Stu},
    {46, 26, JiWx__ToSmi__ByBz__Chi},
    {46, 27, JiWx__ToSmi__ByBz__Cha__NeKy},
    {46, 28, JiWx__ToSmi__UNUSED_A},
    {46, 29, JiWx__ToSmi__UNUSED_B},
    {46, 30, JiWx__ToSmi__UNUSED_C},
    {46, 31, JiWx__ToSmi__DroMu},
    // Row 47: container views and screen channels
    {47, 0, JiWx__ToSmi__HriKu_Drz__Yz0_TeStz__ChyYz},
    {47, 1, JiWx__ToSmi__HriKu_Drz__Yz1_SeTra__ChyYz},
    {47, 2, JiWx__ToSmi__HriKu_Drz__Yz2_ToTre__ChyYz},
    {47, 3, JiWx__ToSmi__HriKu_Drz__Yz3_HriKu__ChyYz},
    {47, 4, JiWx__ToSmi__HriKu_Drz__Yz4_KeDru__ChyYz},
    {47, 5, JiWx__ToSmi__HriKu_Drz__Yz5_PyDru__ChyYz},
    {47, 6, JiWx__ToSmi__HriKu_Drz__Yz6_GeGy__ChyYz},
    {47, 7, JiWx__ToSmi__HriKu_Drz__Yz7_TiGwe__ChyYz},
    {47, 8, JiWx__ToSmi__HriKu_Drz__YzRi__ChyYz},
    {47, 9, JiWx__ToSmi__HriKu_Drz__YzFi__ChyYz},
    {47, 10, JiWx__ToSmi__MiDru__TreDry},
    {47, 11, JiWx__ToSmi__HriKu__ChyFa},
    {47, 12, JiWx__ToSmi__HriKu__ChyFi},
    {47, 13, JiWx__ToSmi__HriKu__ChyNy},
    {47, 14, JiWx__ToSmi__HriKu_Jo__ChyMx},
    {47, 15, JiWx__ToSmi__HriKu_Ne__ChyMx},
    {47, 16, JiWx__ToSmi__HriKu_Ka__ChyMx},
    {47, 17, JiWx__ToSmi__HriKu_Drz__ChyMx},
    // Row 48: the container drags
    {48, 0, JiWx__ToSmi__DrzTra__Ya},
    {48, 1, JiWx__ToSmi__DrzGe__DriTru},
    {48, 2, JiWx__ToSmi__DrzTra__Yi},
    {48, 3, JiWx__KoSmx__SuKa__Chy_SuKySpy},
    {48, 4, JiWx__KoSmx__SuKa__KruSmo},
    {48, 5, JiWx__ToSmi__SmzNe__FuChyStz},
    {48, 6, JiWx__ToSmi__SmzNe__FuChyZx},
    {48, 7, JiWx__ToSmi__SmzNe__NiFy},
    // Row 49: pointer moves of the current container
    {49, 0, JiWx__KoSmx__Dri__Ge},
    {49, 1, JiWx__KoSmx__Dri__Gy_GzZo},
    {49, 2, JiWx__KoSmx__Dri__Gy_GzZe},
    {49, 3, JiWx__KoSmx__Dri__Gy_GxZo},
    {49, 4, JiWx__KoSmx__Dri__Gy_GxZe},
    {49, 5, JiWx__KoSmx__Dri__Gy_GaZo},
    {49, 6, JiWx__KoSmx__Dri__Gy_GaZe},
    {49, 7, JiWx__KoSmx__Dri__Gy_GxZoGaZo},
    {49, 8, JiWx__KoSmx__Dri__Gy_GxZoGaZe},
    {49, 9, JiWx__KoSmx__Dri__Gy_GxZeGaZo},
    {49, 10, JiWx__KoSmx__Dri__Gy_GxZeGaZe},
    {49, 11, JiWx__KoSmx__Dri__Go},
    {49, 12, JiWx__KoSmx__Dri__GoVuGe},
    {49, 13, JiWx__KoSmx__Dri__ByBz__Kwz_GeChy},
    {49, 14, JiWx__KoSmx__Dri__ByBz__Kwz_GyChy},
    {49, 15, JiWx__KoSmx__SuKa__WaChyDe},
    {49, 16, JiWx__KoSmx__SuKa__HuZx},
    {49, 17, JiWx__KoSmx__Dri__Vu},
    {49, 18, JiWx__KoSmx__SaMi__DruHx},
    {49, 19, JiWx__KoSmx__Smu_Launch__Ack},
    {49, 20, JiWx__KoSmx__Smu_Launch__HyHo},
    {49, 21, JiWx__KoSmx__Smu_Respond},
    {49, 22, JiWx__KoSmx__DrzMi__ToVy},
    {49, 23, JiWx__KoSmx__DrzMi__NoVy},
    {49, 24, JiWx__KoSmx__DrzMi__ToWu},
    {49, 25, JiWx__KoSmx__DrzMi__Smi},
    {49, 26, JiWx__KoSmx__DrzMi__JiWx},
    {49, 27, JiWx__KoSmx__DrzMi__Va},
    {49, 28, JiWx__KoSmx__DrzMi__Vx},
    {49, 29, JiWx__KoSmx__DrzMi__Gwa_Ne},
    {49, 30, JiWx__KoSmx__DrzMi__Gwz_Ne},
    {49, 31, JiWx__KoSmx__DrzMi__Tre_Cha},
    {49, 32, JiWx__KoSmx__DrzMi__Tre_Chi},
    // Row 50: marker navigation, skills and experiences
    {50, 0, JiWx__ToSmi__Drz__JiBy__Dri__Ge},
    {50, 1, JiWx__ToSmi__Drz__JiBy__Dri__Gy},
    {50, 2, JiWx__ToSmi__Drz__JiBy__Dri__Brz},
    {50, 3, JiWx__ToSmi__Drz__JiBy__Dri__Go},
    {50, 4, JiWx__ToSmi__Drz__JiBy__Dri__YzYu},
    {50, 5, JiWx__ToSmi__Drz__JiBy__Dri__ToDa},
    {50, 6, JiWx__ToSmi__Drz__JiBy__Dri__So},
    {50, 7, JiWx__ToSmi__Drz__JiBy__Dri__Se},
    {50, 8, JiWx__ToSmi__Drz__TaJi__ChySi},
    {50, 9, JiWx__ToSmi__DrzKz__DzNa},
    {50, 10, JiWx__ToSmi__HriDz__Chy},
    {50, 11, JiWx__ToSmi__HriDz__Chz},
    {50, 12, JiWx__ToSmi__HriDz__Chx},
    {50, 13, JiWx__ToSmi__KeTreFe__DrzNe},
    {50, 14, JiWx__ToSmi__KeTreFe__DruSmz},
    {50, 15, JiWx__ToSmi__KeTreFe__GwxTru},
    {50, 16, JiWx__ToSmi__KeTreFe__Dri},
    {50, 17, JiWx__ToSmi__KeTreFe__VuTy},
    {50, 18, JiWx__ToSmi__Drz__GeChy},
    {50, 19, JiWx__ToSmi__Drz__SeDry},
    {50, 20, JiWx__ToSmi__Drz__SeYe},
    {50, 21, JiWx__ToSmi__Drz__Mz_Ye},
    {50, 22, JiWx__ToSmi__Drz__SaYe},
    // Row 51: the page emulator
    {51, 0, JiWx__HriYe__YzYe},
    {51, 1, JiWx__HriYe__DroJe_Tra},
    {51, 2, JiWx__HriYe__DrzJe_Trz},
    {51, 3, JiWx__HriYe__DriKzSe},
    {51, 4, JiWx__HriYe__DroJe_Gwo},
    {51, 5, JiWx__HriYe__JaPo_Fy},
    {51, 6, JiWx__HriYe__GeChy},
    {51, 7, JiWx__HriYe__GyChy},
    {51, 8, JiWx__HriYe__TxChoNa},
    {51, 9, JiWx__HriYe__YzYu},
    {51, 10, JiWx__HriYe__JeTi_Fy},
    {51, 11, JiWx__HriYe__HreKz_Fy},
    {51, 12, JiWx__HriYe__JaPe_Fy},
    {51, 13, JiWx__HriYe__DruVyChy},
    {51, 14, JiWx__HriYe__KzFu},
    {51, 15, JiWx__HriYe__KzFy},
    {51, 16, JiWx__HriYe__KzTra},
    // Row 57: scene things (motion requests, steering, touches) and arrangement presets
    {57, 0, JiWx__JoSme__JoDz__Wi_Ye},
    {57, 1, JiWx__JoSme__JoDz__WxWy_Ye},
    {57, 2, JiWx__JoSme__JoDi__GeDryPz},
    {57, 3, JiWx__JoSme__JoDz__Wa_Ye},
    {57, 4, JiWx__JoSme__JoDz__GyWx_Ye},
    {57, 5, JiWx__JoSme__JoDz__Tru_Ye},
    {57, 6, JiWx__JoSme__JoDi__ByBz__Kwz_Ye},
    {57, 7, JiWx__JoSme__We__SmxGry},
    {57, 8, JiWx__JoSme__We__YoMu},
    {57, 9, JiWx__JoSme__We__YoMo},
    {57, 10, JiWx__JoSme__We__SmxKweStx},
    {57, 11, JiWx__KaDri__GoDri__SeHe},
    {57, 12, JiWx__KaDri__GoDri__GaStxGry},
    {57, 13, JiWx__KaDri__GoDri__Se},
    {57, 14, JiWx__KaDri__GoDri__GiTy},
    {57, 15, JiWx__KaDri__KwyCho},
    {57, 16, JiWx__KaDri__GoRz__VaGoSte},
    {57, 17, JiWx__KaDri__GeDri__Gwe},
    {57, 18, JiWx__KaDri__GeDri__Kwu},
    {57, 19, JiWx__KaDri__GeDri__GwuZo},
    {57, 20, JiWx__KaDri__GeDri__GwyZo},
    {57, 21, JiWx__KaDri__Se__XYZ_Stx},
    {57, 22, JiWx__KaDri__Se__XYZ_Sta},
    {57, 23, JiWx__KaDri__Se__XYZ_Sti},
    {57, 24, JiWx__KaDri__Se__XYZ_Ste},
    {57, 25, JiWx__GeDx__ChyYe},
    {57, 26, JiWx__GeDx__MzBz__Snap_To_Frame},
    {57, 27, JiWx__GeDx__ChyStz},
    {57, 28, JiWx__GeDx__GeGu__Grid},
    {57, 29, JiWx__GeDx__GeGu__Ring},
    {57, 30, JiWx__GeDx__GeGu__Spiral},
    {57, 31, JiWx__GeDx__GeGu__Dome},
    {57, 32, JiWx__GeDx__Chain__Watch_Nxt},
    {57, 33, JiWx__GeDx__Chain__Trk_Nxt},
    {57, 34, JiWx__GeDx__All__Watch_One},
    {57, 35, JiWx__GeDx__All__Trk_One},
    // Row 58: camera drive, picks and camera controls
    {58, 0, JiWx__MzHra__MoDri__Mz__JiBy_DriMz},
    {58, 1, JiWx__MzHra__MoDri__Mz__JiBy_DriKz},
    {58, 2, JiWx__MzHra__MoDri__Mz__JiBy_Dri__ChyDry},
    {58, 3, JiWx__MzHra__MoDri__MzSi__JoDz__ChyDry},
    {58, 4, JiWx__MzHra__MoDri__Mz__JoDz},
    {58, 5, JiWx__MzHra__MoDri__Si__JoDz},
    {58, 6, JiWx__MzHra__MoDri__Se__JoDz},
    {58, 7, JiWx__MzHra__MoDri__So__JoDz},
    {58, 8, JiWx__MzHra__MoChy__De__FzMz_JoDz},
    {58, 9, JiWx__MzHra__MoChy__De__ZxMz_JoDz},
    {58, 10, JiWx__MzHra__HryMz__JoDi__ChyYz},
    {58, 11, JiWx__MzHra__HryMz__HruSmz__ChyYe},
    {58, 12, JiWx__MzHra__HryMz__HrySmz__ChyYe},
    {58, 13, JiWx__MzHra__HryMz__DroGwe_Try},
    {58, 14, JiWx__MzHra__HryMz__Dz__DroGwe_Tru},
    {58, 15, JiWx__MzHra__HryMz__Gwa__DroGwe_Tru},
    {58, 16, JiWx__MzHra__JaTry__DroGwe_Tru},
    {58, 17, JiWx__MzHra__DzBra__GeChy},
    {58, 18, JiWx__MzHra__DzBra__DrzNi},
    {58, 19, JiWx__MzHra__DroNe__VuStx},
    {58, 20, JiWx__MzHra__DroNe__VuSta},
    {58, 21, JiWx__MzHra__DroNe__MxPo},
    {58, 22, JiWx__MzHra__DrzNiGry__GeBra},
    {58, 23, JiWx__MzHra__DrzNiGry__PiTi},
    {58, 24, JiWx__MzHra__DrzNiGry__WaTi},
    {58, 25, JiWx__MzHra__DrzNiGry__KwyTi},
    {58, 26, JiWx__MzHra__HryMz__DrzNe__NxChy},
    {58, 27, JiWx__MzHra__DroNe__DzTi},
    {58, 28, JiWx__MzHra__HryMz__KwyDri__ToDa},
    {58, 29, JiWx__MzHra__HryMz__KwyDri__YzYu},
    {58, 30, JiWx__MzHra__HryMz__KwyDri__GyChy},
    {58, 31, JiWx__MzHra__HryMz__KwyDri__GeChy},
    {58, 32, JiWx__MzHra__HryMz__KwyDri__GoChy},
    {58, 33, JiWx__MzHra__HryMz__KwyWx__GeChy},
    {58, 34, JiWx__MzHra__HryMz__KwyWx__GyChy},
    {58, 35, JiWx__MzHra__HryMz__KwyWx__GoChy},
    {58, 36, JiWx__MzHra__HryMz__KwyWx__YzYu},
    {58, 37, JiWx__MzHra__HryMz__KwyWx__ToDa},
    // Row 59: timeline and playback keys
    {59, 0, JiWx__MoDx__GiBri_Live},
    {59, 1, JiWx__MoDx__GiBri_Play},
    {59, 2, JiWx__MoDx__GiBri_Record},
    {59, 3, JiWx__MoDx__GiBri__FuJoDz_ChyStz},
    {59, 4, JiWx__MoDx__GiBri__JoDz_ChyStz},
    {59, 5, JiWx__MoDx__JoDi__ChyStz},
    {59, 6, JiWx__MoDx__JoDi__JoDz_Cha},
    {59, 7, JiWx__MoDx__JoDi__JoDz_Chi},
    {59, 8, JiWx__MoDx__GiBri_Sa_Restore},
    {59, 9, JiWx__MoDx__JoDi__JoDz__ZzStz},
    {59, 10, JiWx__MoDx__JoDi__JoDz__ZzStx},
    {59, 11, JiWx__MoDx__JoDi__JoDz__ZzSta},
    {59, 12, JiWx__MoDx__JoDi__JoDz__ZzSti},
    {59, 13, JiWx__MoDx__JoDi__JoDz__ZzSte},
    {59, 14, JiWx__MoDx__JoDi__JoDz__ZzSto},
    {59, 15, JiWx__MoDx__JoDi__JoDz__ZzStu},
    {59, 16, JiWx__MoDx__JoDi__JoDz__ZzSty},
    {59, 17, JiWx__ToTre__Ta__TiFu__ChyNo},
    {59, 18, JiWx__MoDx__GiBri_Ya},
    {59, 19, JiWx__MoDx__GiBri_Yi},
    {59, 20, JiWx__MoDx__GiBri_Rewind},
    {59, 21, JiWx__MoDx__GiBri_Forward},
    {59, 22, JiWx__MoDx__JoDi__Cho},
    {59, 23, JiWx__MoDx__JoDi__JoSwo_Cha},
    {59, 24, JiWx__MoDx__JoDi__JoSwo_Chi},
    {59, 25, JiWx__MoDx__MeJoDi_Tra00__ChyGiDi},
    {59, 26, JiWx__MoDx__MeJoDi_Tra01__ChyYe},
    {59, 27, JiWx__MoDx__MeJoDi_Tra02__Ha},
    {59, 28, JiWx__MoDx__MeJoDi_Tra03__ChyBrzGy},
    {59, 29, JiWx__MoDx__MeJoDi_Trz00__KyChi},
    {59, 30, JiWx__MoDx__MeJoDi_Trz01__PiKyCha},
    {59, 31, JiWx__MoDx__MeJoDi_Trz02__WaKyCha},
    {59, 32, JiWx__MoDx__MeJoDi_Trz03__KwyKyCha},
    // Row 64: picture, craft and imagined-object manipulation
    {64, 0, JiWx__PoTrz__SuKySpy__ToDa},
    {64, 1, JiWx__PoTrz__SuKySpy__BrzChy},
    {64, 2, JiWx__PoTrz__HryJaPo__GeChy},
    {64, 3, JiWx__PoTrz__HryJaPo__GyChy},
    {64, 4, JiWx__PoTrz__HryJaPo__GoChy},
    {64, 5, JiWx__PoTrz__HryJaPo__YzYu},
    {64, 6, JiWx__PoTrz__HryJaPo__ToDa},
    {64, 7, JiWx__PoTrz__HryJaPo__Fz_JaKuChy},
    {64, 8, JiWx__PoTrz__HryJaPo__Fx_JaKuChy},
    {64, 9, JiWx__PoTrz__HryJaPo__BreSyChy},
    {64, 10, JiWx__PoTrz__HryJaPo__KweBriChy},
    {64, 11, JiWx__PoTrz__HryMiNu__GeChy},
    {64, 12, JiWx__PoTrz__HryMiNu__GyChy},
    {64, 13, JiWx__PoTrz__HryMiNu__GoChy},
    {64, 14, JiWx__PoTrz__HryMiNu__YzYu},
    {64, 15, JiWx__PoTrz__HryMiNu__ToDa},
    {64, 16, JiWx__PoTrz__HryGrz__GeChy},
    {64, 17, JiWx__PoTrz__HryGrz__GyChy},
    {64, 18, JiWx__PoTrz__HryGrz__GoChy},
    {64, 19, JiWx__PoTrz__HryGrz__YzYu},
    {64, 20, JiWx__PoTrz__HryGrz__ToDa},
    {64, 21, JiWx__PoTrz__HryGwx__GeChy},
    {64, 22, JiWx__PoTrz__HryGwx__GyChy},
    {64, 23, JiWx__PoTrz__HryGwx__GoChy},
    {64, 24, JiWx__PoTrz__HryGwx__YzYu},
    {64, 25, JiWx__PoTrz__HryGwx__ToDa},
    // Row 65: input-axis drives
    {65, 0, JiWx__ToTre__KuNe__Vo1D_Gx__X},
    {65, 1, JiWx__ToTre__KuNe__Vo1D_Gx__Y},
    {65, 2, JiWx__ToTre__KuNe__Vo1D_Gx__Z},
    {65, 3, JiWx__ToTre__KuNe__Vo1D_Gx__W},
    {65, 4, JiWx__ToTre__KuNe__Vo1D_Ga__X},
    {65, 5, JiWx__ToTre__KuNe__Vo1D_GaZa__X},
    {65, 6, JiWx__ToTre__KuNe__Vo1D_Ga__Y},
    {65, 7, JiWx__ToTre__KuNe__Vo1D_Ga__Z},
    {65, 8, JiWx__ToTre__KuNe__Vo1D_Ga__W},
    {65, 9, JiWx__ToTre__KuNe__Vo2D__XY},
    {65, 10, JiWx__ToTre__KuNe__Vo2D__YZ},
    {65, 11, JiWx__ToTre__KuNe__Vo2D__ZW},
    {65, 12, JiWx__ToTre__KuNe__Vo2D__WX},
    {65, 13, JiWx__ToTre__ByBz__GeChy},
    {65, 14, JiWx__ToTre__ByBz__GyChy},
    {65, 15, JiWx__ToTre__ByBz__YzYu},
    {65, 16, JiWx__ToTre__ByBz__ToDa},
    {65, 17, JiWx__ToTre__ByBz__GeGyYy},
    {65, 18, JiWx__ToTre__DzSo__ChyZoGi},
    {65, 19, JiWx__ToTre__DzSo__ChyZoGy},
    {65, 20, JiWx__ToTre__DzSo__ChyZoSa},
    {65, 21, JiWx__ToTre__DzSo__ChyZoSaZi},
    // Row 66: text items
    {66, 0, JiWx__DruTre__HryDru__DaFa},
    {66, 1, JiWx__DruTre__HryDru__GeChy},
    {66, 2, JiWx__DruTre__HryDru__GyChy},
    {66, 3, JiWx__DruTre__HryDru__YzYu},
    {66, 4, JiWx__DruTre__HryDru__ToDa},
    {66, 5, JiWx__DruTre__HryDru__GyNi},
    {66, 6, JiWx__DruTre__DruVy__ChoDy},
    {66, 7, JiWx__DruTre__DruVy__ChyFa},
    {66, 8, JiWx__DruTre__DruVy__ToCho},
    {66, 9, JiWx__DruTre__KeDru_Me__Cha},
    {66, 10, JiWx__DruTre__KeDru_Jz__Cha},
    {66, 11, JiWx__DruTre__KeDru_Mx__Cha},
    {66, 12, JiWx__DruTre__KeDru_Je__Cha},
    // Row 67: recognizer stages
    {67, 0, JiWx__TryNi__JaTry__SxDe__Fa},
    {67, 1, JiWx__TryNi__JaTry__KzDy_Ne},
    {67, 2, JiWx__TryNi__JaTry__JoSka__Ne},
    {67, 3, JiWx__TryNi__JaTry__JaKro_Zo},
    {67, 4, JiWx__TryNi__JaTry__Sx_KzDy_Chy},
    {67, 5, JiWx__TryNi__JaTry__Sx_JoSka_Chy},
    {67, 6, JiWx__TryNi__JaTry__Sx_JaKrx_Chy},
    {67, 7, JiWx__TryNi__JaTry__Sx__VaNi_Chy},
    // Row 68: art metrics
    {68, 0, JiWx__SpeTru__SuKa__JaHa},
    {68, 1, JiWx__SpeTru__HriKu_Jx__ChzStz},
    {68, 2, JiWx__SpeTru__SuKy__DaChyFa},
    {68, 3, JiWx__SpeTru__SuKa__KyFy__DxStz},
    {68, 4, JiWx__SpeTru__SuKa__KyFy__DxStx},
    {68, 5, JiWx__SpeTru__SuKa__KyFy__DxSta},
    {68, 6, JiWx__SpeTru__SuKa__KyFy__DxSti},
    // Row 61: the media stream unit
    {61, 0, JiWx__SuHrx__HraSuKo__Ti_TxCho},         // provider update tick
    {61, 1, JiWx__SuHrx__HraSuKo__Ti_TxCho__ChyZo},  // step to the next or previous item
    {61, 2, JiWx__SuHrx__HraSuKo__Bri_Ye},           // timed update
    {61, 3, JiWx__SuHrx__HraSuKo__TaYu},             // stop
    {61, 4, JiWx__SuHrx__HraSuKo__ChyYe},            // the unit's item changed
    {61, 5, JiWx__SuHrx__WEBPG_HriKuNe},             // web-page element to the media folder
    // Row 62: media file import and export, viewer copies, replica purge
    {62, 0, JiWx__SuHrx__KuTu__TxCho},        // import a chosen media file
    {62, 1, JiWx__SuHrx__KuTu__DuCho},        // export path
    {62, 2, JiWx__SuHrx__KuTu__Tra},          // the maker's page
    {62, 3, JiWx__SuHrx__HraSuKo__FuChyStz},  // replica purge
    {62, 4, JiWx__SuHrx__SuKz__Mi},
    {62, 5, JiWx__SuHrx__SuKz__Mu},
    {62, 6, JiWx__SuHrx__SuKz__ChySuDa},
    {62, 7, JiWx__SuHrx__SuKz__ChyKweBri},
    {62, 8, JiWx__SuHrx__Va_Cc},
    {62, 9, JiWx__SuHrx__Va_Dd},
    {62, 10, JiWx__SuHrx__ChySuDa_Ye},        // value copy
    // Row 63: slides, screenshots and movie recording
    {63, 0, JiWx__SuYe__MxPo__JaKu__TxCho},     // screenshot request
    {63, 1, JiWx__SuYe__SuKz_DuCho},            // share the exported image
    {63, 2, JiWx__SuYe__SLIDE__ChyFa},          // slide step
    {63, 3, JiWx__SuYe__SLIDE__ChyFi},          // no body
    {63, 4, JiWx__SuYe__Presentation_Toggle},
    {63, 5, JiWx__SuYe__Presentation_Reset},
    {63, 6, JiWx__SuYe__Doc_Paper},
    {63, 7, JiWx__SuYe__Slide_Digital},
    {63, 8, JiWx__SuYe__SuKz_TxCho},            // capture import
    {63, 9, JiWx__SuYe__SuKz_Yo},               // presets 28, 27, 30, 29, 25, 26
    {63, 10, JiWx__SuYe__SuKz_Ye},
    {63, 11, JiWx__SuYe__SuKz_GeZe},
    {63, 12, JiWx__SuYe__SuKz_GeZo},
    {63, 13, JiWx__SuYe__SuKz_GeYa},
    {63, 14, JiWx__SuYe__SuKz_GeYi},
    {63, 15, JiWx__SuYe__SuKz_GriBrz},          // no body
    {63, 16, JiWx__SuYe__PePo_YeChyZx},         // timed recording toggle
    // Model banks: the operation their item descriptor names, run after an add
    // or removal once the bank is loaded
    {23, 40, Hrz5_Ki__CellStandIn},  // stand-in
    // Row 24: the calculator keys, column = the description verb that names them
    {24, 0, JiWx__KoHa__Zz__My},
    {24, 1, JiWx__KoHa__Eval_Flops},
    {24, 2, JiWx__KoHa__Test__Lex_Find},
    {24, 3, JiWx__KoHa__Test__Org_Sort},
    {24, 4, JiWx__KoHa__Zz__ChyNy},
    {24, 5, JiWx__KoHa__Zz__ChyDry},
    {24, 6, JiWx__KoHa__Zz__Za},
    {24, 7, JiWx__KoHa__Zz__Stz},
    {24, 8, JiWx__KoHa__Zz__VxFa},
    {24, 9, JiWx__KoHa__Zz__VxFi},
    {24, 10, JiWx__KoHa__Zz__Zo},
    {24, 11, JiWx__KoHa__Zz__Ze},
    {24, 12, JiWx__KoHa__Zz__Zu},
    {24, 13, JiWx__KoHa__Zz__ZiZu},
    {24, 14, JiWx__KoHa__Zz__Zy},
    {24, 15, JiWx__KoHa__Zz__ZyZi},
    {24, 16, JiWx__KoHa__Zz__SQRT},
    {24, 17, JiWx__KoHa__Zz__StxZi},
    {24, 18, JiWx__KoHa__Zz__SIN},
    {24, 19, JiWx__KoHa__Zz__COS},
    {24, 20, JiWx__KoHa__Zz__TAN},
    {24, 21, JiWx__KoHa__Zz__ChyFraZuZo},
    {24, 22, JiWx__KoHa__Zz__ChyFraZiZo},
    {24, 23, JiWx__KoHa__Zz__ChyFraStuZuZo},
    {24, 24, JiWx__KoHa__Zz__CLEAR_ALL},
    {24, 25, JiWx__KoHa__Zz__FyHi},
    {24, 26, JiWx__KoHa__Zz__FuZo},
    {24, 27, JiWx__KoHa__Zz__NxHi},
    {24, 28, JiWx__KoHa__Zz__NxHe},
    {24, 29, JiWx__KoHa__Zz__NxHu},
    {24, 30, JiWx__KoHa__Zz__ATTIME},
    {24, 31, JiWx__KoHa__Zz__Nx},
    {24, 32, JiWx__KoHa__Zz__KeDruHruToStx},
    {24, 33, JiWx__KoHa__Zz__HruSmz__JaPe},
    {24, 34, JiWx__KoHa__Zz__OP_XX},
    {24, 35, JiWx__KoHa__Zz__OP_YY},
    {24, 36, JiWx__KoHa__Zz__STYLE_A},
    {24, 37, JiWx__KoHa__Zz__STYLE_B},
    {24, 38, JiWx__KoHa__Zz__THEMIFY},
    {24, 39, JiWx__KoHa__Zz__CYCLE},
    {24, 40, JiWx__KoHa__Zz__TIME_RESTART},
    {24, 41, JiWx__KoHa__Zz__TIME_PLAYPAUSE},
    {24, 42, JiWx__KoHa__KAL__DzChyNy},
    {24, 43, JiWx__KoHa__KAL__DzChyZo},
    {24, 44, JiWx__KoHa__KAL__DzChyDri},
    {24, 45, JiWx__KoHa__Zz__Chy_REVEAL},
    {24, 46, JiWx__KoHa__Zz__Chy_CONCEAL},
    {24, 47, JiWx__KoHa__Zz__OP_AA},
    {24, 48, JiWx__KoHa__Zz__FuZoWy},
    {24, 49, JiWx__KoHa__Zz__COMPOUND_INTEREST},
    {24, 50, JiWx__KoHa__Zz__OP_DD},
    {24, 51, JiWx__KoHa__Zz__OP_EE},
    {24, 52, JiWx__KoHa__Zz__OP_FF},
    {24, 53, JiWx__KoHa__Zz__OP_GG},
    {24, 54, JiWx__KoHa__Zz__SmaTrx},
    // Row 52: typed value operations and the value browser
    {52, 0, JiWx__ToHa__Mz__KiPy},
    {52, 1, JiWx__ToHa__Mz__JiSx},
    {52, 2, JiWx__ToHa__Mz__JzKo},
    {52, 3, JiWx__ToHa__Mz__JzNz},
    {52, 4, JiWx__ToHa__Mz__JzSpy},
    {52, 5, JiWx__ToHa__Mz__ToVy},
    {52, 6, JiWx__ToHa__Mz__Dz},
    {52, 7, JiWx__ToTre__Tu__ChyNy},
    {52, 8, JiWx__ToTre__KiPy__ByBz__JiTra},
    {52, 9, JiWx__ToTre__KiPy__ByBz__Sma},
    {52, 10, JiWx__ToTre__KiPy__ToVy_Ye},
    {52, 11, JiWx__ToHa__ToVy__VuWy},
    {52, 12, JiWx__ToTre__Tu__ChyStz},
    {52, 13, JiWx__ToTre__Tu__ChyDe},
    {52, 14, JiWx__ToTre__Tu__MyTuFa__ChzJz},
    {52, 15, JiWx__ToTre__Tu__JyNo_ChyStz},
    {52, 16, JiWx__ToTre__Ta__SoHo__Fy},
    {52, 17, JiWx__ToTre__Vu__ChyNy},
    {52, 18, JiWx__ToTre__Vu__ChyTu},
    {52, 19, JiWx__ToTre__Vu__ChyDry},
    {52, 20, JiWx__ToTre__Vu__ChyNy_ChiVu},
    {52, 21, JiWx__ToTre__KiPy__ByBz__Se__ChySi},
    {52, 22, JiWx__ToTre__Vu__ChyZo},
    {52, 23, JiWx__ToTre__Vu__ChyZu},
    {52, 24, JiWx__ToTre__Vu__ChyZy},
    {52, 25, JiWx__ToTre__Vu__ChyNxHi},
    {52, 26, JiWx__ToTre__Vu__ChyNxHu},
    {52, 27, JiWx__ToTre__Vu__ChyZoStxKz},
    {52, 28, JiWx__ToTre__Vu__ChyZeStxKz},
    {52, 29, JiWx__ToTre__Vu__ChyStz},
    {52, 30, JiWx__ToTre__Vu__ChyJyDe},
    {52, 31, JiWx__ToTre__Vu__ChyJyHi},
    {52, 32, JiWx__ToTre__Vu__ChyJyHu},
    {52, 33, JiWx__ToTre__Vu__ChyJyBreHe},
    {52, 34, JiWx__ToTre__Vu__ChySaVuDry},
    {52, 35, JiWx__ToTre__Vu__ChyFa},
    {52, 36, JiWx__ToTre__Vu__ChyFi},
    {52, 37, JiWx__ToTre__Ta__JzChz_TiFe},
    {52, 38, JiWx__ToTre__Ta__JzChz_TiFz},
    {52, 39, JiWx__ToTre__Ta__JzChz_TiFx},
    {52, 40, JiWx__ToTre__Tu__ChyDry},
    {52, 41, JiWx__ToTre__KiPy__Ji_Ye},
    {52, 42, JiWx__ToHa__ToVy__TuYe},
    // Row 53: add-item commands and the screen captures into pictures
    {53, 0, JiWx__MoDx__HriKu_Trz00__ChaBriDz},
    {53, 1, JiWx__MoDx__HriKu_Trz01__ChaGwaKz},
    {53, 2, JiWx__MoDx__HriKu_Trz02__ChaGiKz},
    {53, 3, JiWx__MoDx__HriKu_Trz03__ChaJoDz},
    {53, 4, JiWx__MoDx__HriKu_Trz04__ChaNeTa},
    {53, 5, JiWx__MoDx__HriKu_Trz05__ChaJyKz},
    {53, 6, JiWx__MoDx__HriKu_Trz06__ChaJiWx},
    {53, 7, JiWx__MoDx__HriKu_Trz07__ChaGrxSz},
    {53, 8, JiWx__MoDx__HriKu_Trz08__ChaHriNeHriKu},
    {53, 9, JiWx__MoDx__HriKu_Trz09__ChaMxSuKa},
    {53, 10, JiWx__MoDx__HriKu_Trz10__ChaByBz},
    {53, 11, JiWx__MoDx__HriKu_Trz11__ChaSuKaGro},
    {53, 12, JiWx__MoDx__HriKu_Trz12__ChaByBz},
    {53, 13, JiWx__MoDx__HriKu_Trz13__ChaSuKaGwe},
    {53, 14, JiWx__MoDx__HriKu_Trz14__ChaHryDru},
    {53, 15, JiWx__MoDx__HriKu_Trz15__ChaHyHo},
    {53, 16, JiWx__MoDx__HriKu_Trz16__ChaVoGe},
    {53, 17, JiWx__MoDx__HriKu_Trz17__ChaHruKy},
    {53, 18, JiWx__MoDx__HriKu_Trz18__ChaHryKy},
    {53, 19, JiWx__MoDx__HriKu_Trz19__ChaHryJaPo_KiCho},
    {53, 20, JiWx__MoDx__HriKu_Trz20__ChyHryJaPo_KiCho},
    {53, 21, JiWx__MoDx__HriKu_Trz21__Cha_BB},
    {53, 22, JiWx__MoDx__HriKu_Trz22__Cha_CC},
    {53, 23, JiWx__MoDx__HriKu_Trz23__Cha_DD},
    {53, 24, JiWx__MoDx__HriKu_Tre00__HryDru__ChySuCho},
    {53, 25, JiWx__ToTre__ByBz__KwzChy__SuKa},
    {17, 25, JiWx__MoDx__HriKu_Tre01__HryJaPo__ChyKiCho},  // the capture into a picture completes here
    // Row 54: things added from a bank item and removed with their tree
    {54, 0, JiWx__ToTre__SuKa__Do__Cha},
    {54, 1, JiWx__ToTre__SuKa__HriKu_Gu__ChyDry},
    {54, 2, JiWx__ToTre__SuKa__Do__Chi},
    {54, 3, JiWx__ToTre__SuKa__Do__TiGwe_ChyTru},
    {54, 4, JiWx__ToTre__SuKa__Do__TiGwe_ChyTry},
    // Named cells whose handlers come with their owners (until then the
    // dispatch's "!-CODE TODO-!" report):
    //   (56, 0) super-group change: leaves a result pair (type 543) on the
    //           stack, then works on the slot it names (Hrx1_To.h, JXWY_CHANGE_*)
};

// Columns of each row: room for every address the system names in it.
constexpr u32 kRowCounts[kVerbRows] = {
    0,                                        // row 0: no operation
    32, 80, 80, 48, 32, 32, 32, 16, 16, 16,   // rows 1-10
    16, 16, 16, 16, 16, 16, 72, 16, 16, 40,   // rows 11-20
    16, 16, 41, 64, 16, 16, 18, 16, 16, 8,     // rows 21-30
    16, 16, 16, 24, 64, 16, 16, 24, 24, 16,   // rows 31-40
    16, 16, 16, 32, 32, 32, 24, 16, 40, 24,   // rows 41-50
    24, 48, 32, 16, 16, 16, 40, 40, 40, 16,   // rows 51-60
    16, 16, 24, 32, 24, 16, 16, 16, 16, 16,   // rows 61-70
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
