// The operation map: every system-side handler sits in exactly one cell, the
// cells the handlers name are never empty, and an empty start cell stops the
// start by its address.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Handlers.h"
#include "Hrx1_To.h"
#include "Hri3_Ne.h"
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"
#include "LogRecorder.h"

using namespace orvanta_test;

namespace {

// The fixture adds no members of its own to RecordingEnv. The tests share one process-wide table,
// reached through Hrx5_Ji__VerbTable and its Cell and Set functions: the first three only read it,
// while the last one changes a cell for a moment and has to put it back, or the order in which the
// tests run would start to matter.
class VerbMap : public RecordingEnv {};

// #name turns the argument into text just as it is written, so a failed check can print the
// handler's own name instead of a bare address. The cast gives every entry the one pointer type
// the table's cells have. It also silences the compiler about a handler whose parameters differ
// from that type, so this list proves where a handler sits, not that its signature fits.
#define H(name) {#name, (JiWx__Handler)name}
// The list is kept by hand and pairs a printable name with a function address. Its order carries
// no meaning, because each entry is looked up by address. A name that is no longer declared breaks
// the build here, but a new handler that is put in the table and not added here is counted and
// then never checked, so both places must change together. An entry written twice does no harm:
// the same count is just compared twice.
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
    H(JiWx__ToSmi__DrzTra__Ya), H(JiWx__ToSmi__DrzGe__DriTru), H(JiWx__ToSmi__DrzTra__Yi),
    H(JiWx__KoSmx__SuKa__Chy_SuKySpy), H(JiWx__KoSmx__SuKa__KruSmo), H(JiWx__ToSmi__SmzNe__FuChyStz),
    H(JiWx__ToSmi__SmzNe__FuChyZx), H(JiWx__ToSmi__SmzNe__NiFy), H(JiWx__KoSmx__Dri__Ge),
    H(JiWx__KoSmx__Dri__Gy_GzZo), H(JiWx__KoSmx__Dri__Gy_GzZe), H(JiWx__KoSmx__Dri__Gy_GxZo),
    H(JiWx__KoSmx__Dri__Gy_GxZe), H(JiWx__KoSmx__Dri__Gy_GaZo), H(JiWx__KoSmx__Dri__Gy_GaZe),
    H(JiWx__KoSmx__Dri__Gy_GxZoGaZo), H(JiWx__KoSmx__Dri__Gy_GxZoGaZe), H(JiWx__KoSmx__Dri__Gy_GxZeGaZo),
    H(JiWx__KoSmx__Dri__Gy_GxZeGaZe), H(JiWx__KoSmx__Dri__Go), H(JiWx__KoSmx__Dri__GoVuGe),
    H(JiWx__KoSmx__Dri__ByBz__Kwz_GeChy), H(JiWx__KoSmx__Dri__ByBz__Kwz_GyChy), H(JiWx__KoSmx__SuKa__WaChyDe),
    H(JiWx__KoSmx__SuKa__HuZx), H(JiWx__KoSmx__Dri__Vu), H(JiWx__KoSmx__SaMi__DruHx),
    H(JiWx__KoSmx__Smu_Launch__Ack), H(JiWx__KoSmx__Smu_Launch__HyHo), H(JiWx__KoSmx__Smu_Respond),
    H(JiWx__KoSmx__DrzMi__ToVy), H(JiWx__KoSmx__DrzMi__NoVy), H(JiWx__KoSmx__DrzMi__ToWu),
    H(JiWx__KoSmx__DrzMi__Smi), H(JiWx__KoSmx__DrzMi__JiWx), H(JiWx__KoSmx__DrzMi__Va), H(JiWx__KoSmx__DrzMi__Vx),
    H(JiWx__KoSmx__DrzMi__Gwa_Ne), H(JiWx__KoSmx__DrzMi__Gwz_Ne), H(JiWx__KoSmx__DrzMi__Tre_Cha),
    H(JiWx__KoSmx__DrzMi__Tre_Chi), H(JiWx__ToSmi__Drz__JiBy__Dri__Ge), H(JiWx__ToSmi__Drz__JiBy__Dri__Gy),
    H(JiWx__ToSmi__Drz__JiBy__Dri__Brz), H(JiWx__ToSmi__Drz__JiBy__Dri__Go), H(JiWx__ToSmi__Drz__JiBy__Dri__YzYu),
    H(JiWx__ToSmi__Drz__JiBy__Dri__ToDa), H(JiWx__ToSmi__Drz__JiBy__Dri__So), H(JiWx__ToSmi__Drz__JiBy__Dri__Se),
    H(JiWx__ToSmi__Drz__TaJi__ChySi), H(JiWx__ToSmi__DrzKz__DzNa), H(JiWx__ToSmi__HriDz__Chy),
    H(JiWx__ToSmi__KeTreFe__DrzNe), H(JiWx__ToSmi__Drz__GeChy), H(JiWx__ToSmi__Drz__SeDry),
    H(JiWx__ToSmi__HriDz__Chz), H(JiWx__ToSmi__HriDz__Chx), H(JiWx__ToSmi__Drz__SeYe), H(JiWx__ToSmi__Drz__Mz_Ye),
    H(JiWx__ToSmi__Drz__SaYe), H(JiWx__ToSmi__KeTreFe__DruSmz), H(JiWx__ToSmi__KeTreFe__GwxTru),
    H(JiWx__ToSmi__KeTreFe__Dri), H(JiWx__ToSmi__KeTreFe__VuTy), H(JiWx__HriYe__YzYe), H(JiWx__HriYe__DroJe_Tra),
    H(JiWx__HriYe__DrzJe_Trz), H(JiWx__HriYe__DriKzSe), H(JiWx__HriYe__DroJe_Gwo), H(JiWx__HriYe__JaPo_Fy),
    H(JiWx__HriYe__GeChy), H(JiWx__HriYe__GyChy), H(JiWx__HriYe__TxChoNa), H(JiWx__HriYe__YzYu),
    H(JiWx__HriYe__JeTi_Fy), H(JiWx__HriYe__HreKz_Fy), H(JiWx__HriYe__JaPe_Fy), H(JiWx__HriYe__DruVyChy),
    H(JiWx__HriYe__KzFu), H(JiWx__HriYe__KzFy), H(JiWx__HriYe__KzTra),
    // Scene things, presets, the camera and the timeline
    H(JiWx__JoSme__JoDz__Wi_Ye), H(JiWx__JoSme__JoDz__WxWy_Ye), H(JiWx__JoSme__JoDi__GeDryPz),
    H(JiWx__JoSme__JoDz__Wa_Ye), H(JiWx__JoSme__JoDz__GyWx_Ye), H(JiWx__JoSme__JoDz__Tru_Ye),
    H(JiWx__JoSme__JoDi__ByBz__Kwz_Ye), H(JiWx__JoSme__We__SmxGry), H(JiWx__JoSme__We__YoMu),
    H(JiWx__JoSme__We__YoMo), H(JiWx__JoSme__We__SmxKweStx), H(JiWx__KaDri__GoDri__SeHe),
    H(JiWx__KaDri__GoDri__GaStxGry), H(JiWx__KaDri__GoDri__Se), H(JiWx__KaDri__GoDri__GiTy), H(JiWx__KaDri__KwyCho),
    H(JiWx__KaDri__GoRz__VaGoSte), H(JiWx__KaDri__GeDri__Gwe), H(JiWx__KaDri__GeDri__Kwu),
    H(JiWx__KaDri__GeDri__GwuZo), H(JiWx__KaDri__GeDri__GwyZo), H(JiWx__KaDri__Se__XYZ_Stx),
    H(JiWx__KaDri__Se__XYZ_Sta), H(JiWx__KaDri__Se__XYZ_Sti), H(JiWx__KaDri__Se__XYZ_Ste), H(JiWx__GeDx__ChyYe),
    H(JiWx__GeDx__MzBz__Snap_To_Frame), H(JiWx__GeDx__ChyStz), H(JiWx__GeDx__GeGu__Grid), H(JiWx__GeDx__GeGu__Ring),
    H(JiWx__GeDx__GeGu__Spiral), H(JiWx__GeDx__GeGu__Dome), H(JiWx__GeDx__Chain__Watch_Nxt),
    H(JiWx__GeDx__Chain__Trk_Nxt), H(JiWx__GeDx__All__Watch_One), H(JiWx__GeDx__All__Trk_One),
    H(JiWx__MzHra__MoDri__Mz__JiBy_DriMz), H(JiWx__MzHra__MoDri__Mz__JiBy_DriKz),
    H(JiWx__MzHra__MoDri__Mz__JiBy_Dri__ChyDry), H(JiWx__MzHra__MoDri__MzSi__JoDz__ChyDry),
    H(JiWx__MzHra__MoDri__Mz__JoDz), H(JiWx__MzHra__MoDri__Si__JoDz), H(JiWx__MzHra__MoDri__Se__JoDz),
    H(JiWx__MzHra__MoDri__So__JoDz), H(JiWx__MzHra__MoChy__De__FzMz_JoDz), H(JiWx__MzHra__MoChy__De__ZxMz_JoDz),
    H(JiWx__MzHra__HryMz__JoDi__ChyYz), H(JiWx__MzHra__HryMz__HruSmz__ChyYe), H(JiWx__MzHra__HryMz__HrySmz__ChyYe),
    H(JiWx__MzHra__HryMz__DroGwe_Try), H(JiWx__MzHra__HryMz__Dz__DroGwe_Tru), H(JiWx__MzHra__HryMz__Gwa__DroGwe_Tru),
    H(JiWx__MzHra__JaTry__DroGwe_Tru), H(JiWx__MzHra__DzBra__GeChy), H(JiWx__MzHra__DzBra__DrzNi),
    H(JiWx__MzHra__DroNe__VuStx), H(JiWx__MzHra__DroNe__VuSta), H(JiWx__MzHra__DroNe__MxPo),
    H(JiWx__MzHra__DrzNiGry__GeBra), H(JiWx__MzHra__DrzNiGry__PiTi), H(JiWx__MzHra__DrzNiGry__WaTi),
    H(JiWx__MzHra__DrzNiGry__KwyTi), H(JiWx__MzHra__HryMz__DrzNe__NxChy), H(JiWx__MzHra__DroNe__DzTi),
    H(JiWx__MzHra__DroSmx__SeDzTi), H(JiWx__MzHra__DroSmx__MoDzTi), H(JiWx__MzHra__DroSmx__Po),
    H(JiWx__MzHra__DroSmx__VxVe), H(JiWx__MzHra__HryMz__KwyDri__ToDa), H(JiWx__MzHra__HryMz__KwyDri__YzYu),
    H(JiWx__MzHra__HryMz__KwyDri__GyChy), H(JiWx__MzHra__HryMz__KwyDri__GeChy), H(JiWx__MzHra__HryMz__KwyDri__GoChy),
    H(JiWx__MzHra__HryMz__KwyWx__GeChy), H(JiWx__MzHra__HryMz__KwyWx__GyChy), H(JiWx__MzHra__HryMz__KwyWx__GoChy),
    H(JiWx__MzHra__HryMz__KwyWx__YzYu), H(JiWx__MzHra__HryMz__KwyWx__ToDa), H(JiWx__MoDx__GiBri_Play__Chy),
    H(JiWx__MoDx__GiBri_Rec__Chy), H(JiWx__MoDx__GiBri_Pause), H(JiWx__MoDx__GiBri_Live), H(JiWx__MoDx__GiBri_Play),
    H(JiWx__MoDx__GiBri_Record), H(JiWx__MoDx__GiBri__FuJoDz_ChyStz), H(JiWx__MoDx__GiBri__JoDz_ChyStz),
    H(JiWx__MoDx__JoDi__ChyStz), H(JiWx__MoDx__JoDi__JoDz_Cha), H(JiWx__MoDx__JoDi__JoDz_Chi),
    H(JiWx__MoDx__GiBri_Sa_Restore), H(JiWx__MoDx__JoDi__JoDz__ZzStz), H(JiWx__MoDx__JoDi__JoDz__ZzStx),
    H(JiWx__MoDx__JoDi__JoDz__ZzSta), H(JiWx__MoDx__JoDi__JoDz__ZzSti), H(JiWx__MoDx__JoDi__JoDz__ZzSte),
    H(JiWx__MoDx__JoDi__JoDz__ZzSto), H(JiWx__MoDx__JoDi__JoDz__ZzStu), H(JiWx__MoDx__JoDi__JoDz__ZzSty),
    H(JiWx__ToTre__Ta__TiFu__ChyNo), H(JiWx__MoDx__GiBri_Ya), H(JiWx__MoDx__GiBri_Yi), H(JiWx__MoDx__GiBri_Rewind),
    H(JiWx__MoDx__GiBri_Forward), H(JiWx__MoDx__JoDi__Cho), H(JiWx__MoDx__JoDi__JoSwo_Cha),
    H(JiWx__MoDx__JoDi__JoSwo_Chi), H(JiWx__MoDx__MeJoDi_Tra00__ChyGiDi), H(JiWx__MoDx__MeJoDi_Tra01__ChyYe),
    H(JiWx__MoDx__MeJoDi_Tra02__Ha), H(JiWx__MoDx__MeJoDi_Tra03__ChyBrzGy), H(JiWx__MoDx__MeJoDi_Trz00__KyChi),
    H(JiWx__MoDx__MeJoDi_Trz01__PiKyCha), H(JiWx__MoDx__MeJoDi_Trz02__WaKyCha), H(JiWx__MoDx__MeJoDi_Trz03__KwyKyCha),
    // Typed values, the calculator, the add commands and the things.
    H(JiWx__ToHa__Mz__KiPy), H(JiWx__ToHa__Mz__JiSx), H(JiWx__ToHa__Mz__JzKo), H(JiWx__ToHa__Mz__JzNz),
    H(JiWx__ToHa__Mz__JzSpy), H(JiWx__ToHa__Mz__ToVy), H(JiWx__ToHa__Mz__Dz), H(JiWx__ToTre__Tu__ChyNy),
    H(JiWx__ToTre__KiPy__ByBz__JiTra), H(JiWx__ToTre__KiPy__ByBz__Sma), H(JiWx__ToTre__KiPy__ToVy_Ye),
    H(JiWx__ToHa__ToVy__VuWy), H(JiWx__ToTre__Tu__ChyStz), H(JiWx__ToTre__Tu__ChyDe),
    H(JiWx__ToTre__Tu__MyTuFa__ChzJz), H(JiWx__ToTre__Tu__JyNo_ChyStz), H(JiWx__ToTre__Ta__SoHo__Fy),
    H(JiWx__ToTre__Vu__ChyNy), H(JiWx__ToTre__Vu__ChyTu), H(JiWx__ToTre__Vu__ChyDry),
    H(JiWx__ToTre__Vu__ChyNy_ChiVu), H(JiWx__ToTre__KiPy__ByBz__Se__ChySi), H(JiWx__ToTre__Vu__ChyZo),
    H(JiWx__ToTre__Vu__ChyZu), H(JiWx__ToTre__Vu__ChyZy), H(JiWx__ToTre__Vu__ChyNxHi), H(JiWx__ToTre__Vu__ChyNxHu),
    H(JiWx__ToTre__Vu__ChyZoStxKz), H(JiWx__ToTre__Vu__ChyZeStxKz), H(JiWx__ToTre__Vu__ChyStz),
    H(JiWx__ToTre__Vu__ChyJyDe), H(JiWx__ToTre__Vu__ChyJyHi), H(JiWx__ToTre__Vu__ChyJyHu),
    H(JiWx__ToTre__Vu__ChyJyBreHe), H(JiWx__ToTre__Vu__ChySaVuDry), H(JiWx__ToTre__Vu__ChyFa),
    H(JiWx__ToTre__Vu__ChyFi), H(JiWx__ToTre__Ta__JzChz_TiFe), H(JiWx__ToTre__Ta__JzChz_TiFz),
    H(JiWx__ToTre__Ta__JzChz_TiFx), H(JiWx__ToTre__Tu__ChyDry), H(JiWx__ToTre__KiPy__Ji_Ye),
    H(JiWx__ToHa__ToVy__TuYe), H(JiWx__KoHa__Zz__My), H(JiWx__KoHa__Eval_Flops), H(JiWx__KoHa__Test__Lex_Find),
    H(JiWx__KoHa__Test__Org_Sort), H(JiWx__KoHa__Zz__ChyNy), H(JiWx__KoHa__Zz__ChyDry), H(JiWx__KoHa__Zz__Za),
    H(JiWx__KoHa__Zz__Stz), H(JiWx__KoHa__Zz__VxFa), H(JiWx__KoHa__Zz__VxFi), H(JiWx__KoHa__Zz__Zo),
    H(JiWx__KoHa__Zz__Ze), H(JiWx__KoHa__Zz__Zu), H(JiWx__KoHa__Zz__ZiZu), H(JiWx__KoHa__Zz__Zy),
    H(JiWx__KoHa__Zz__ZyZi), H(JiWx__KoHa__Zz__SQRT), H(JiWx__KoHa__Zz__StxZi), H(JiWx__KoHa__Zz__SIN),
    H(JiWx__KoHa__Zz__COS), H(JiWx__KoHa__Zz__TAN), H(JiWx__KoHa__Zz__ChyFraZuZo), H(JiWx__KoHa__Zz__ChyFraZiZo),
    H(JiWx__KoHa__Zz__ChyFraStuZuZo), H(JiWx__KoHa__Zz__FyHi), H(JiWx__KoHa__Zz__FuZo), H(JiWx__KoHa__Zz__NxHi),
    H(JiWx__KoHa__Zz__NxHe), H(JiWx__KoHa__Zz__NxHu), H(JiWx__KoHa__Zz__ATTIME), H(JiWx__KoHa__Zz__Nx),
    H(JiWx__KoHa__Zz__OP_XX), H(JiWx__KoHa__Zz__OP_YY), H(JiWx__KoHa__Zz__THEMIFY), H(JiWx__KoHa__Zz__CYCLE),
    H(JiWx__KoHa__Zz__OP_AA), H(JiWx__KoHa__Zz__FuZoWy), H(JiWx__KoHa__Zz__COMPOUND_INTEREST),
    H(JiWx__KoHa__Zz__OP_DD), H(JiWx__KoHa__Zz__OP_EE), H(JiWx__KoHa__Zz__OP_FF), H(JiWx__KoHa__Zz__OP_GG),
    H(JiWx__KoHa__Zz__SmaTrx), H(JiWx__KoHa__Zz__CLEAR_ALL), H(JiWx__KoHa__Zz__TIME_RESTART),
    H(JiWx__KoHa__Zz__TIME_PLAYPAUSE), H(JiWx__KoHa__Zz__STYLE_A), H(JiWx__KoHa__Zz__STYLE_B),
    H(JiWx__KoHa__Zz__Chy_REVEAL), H(JiWx__KoHa__Zz__Chy_CONCEAL), H(JiWx__KoHa__KAL__DzChyDri),
    H(JiWx__KoHa__KAL__DzChyNy), H(JiWx__KoHa__KAL__DzChyZo), H(JiWx__KoHa__Zz__HruSmz__JaPe),
    H(JiWx__KoHa__Zz__KeDruHruToStx), H(JiWx__MoDx__HriKu_Trz00__ChaBriDz), H(JiWx__MoDx__HriKu_Trz01__ChaGwaKz),
    H(JiWx__MoDx__HriKu_Trz02__ChaGiKz), H(JiWx__MoDx__HriKu_Trz03__ChaJoDz), H(JiWx__MoDx__HriKu_Trz04__ChaNeTa),
    H(JiWx__MoDx__HriKu_Trz05__ChaJyKz), H(JiWx__MoDx__HriKu_Trz06__ChaJiWx), H(JiWx__MoDx__HriKu_Trz07__ChaGrxSz),
    H(JiWx__MoDx__HriKu_Trz08__ChaHriNeHriKu), H(JiWx__MoDx__HriKu_Trz09__ChaMxSuKa),
    H(JiWx__MoDx__HriKu_Trz10__ChaByBz), H(JiWx__MoDx__HriKu_Trz11__ChaSuKaGro),
    H(JiWx__MoDx__HriKu_Trz12__ChaByBz), H(JiWx__MoDx__HriKu_Trz13__ChaSuKaGwe),
    H(JiWx__MoDx__HriKu_Trz14__ChaHryDru), H(JiWx__MoDx__HriKu_Trz15__ChaHyHo), H(JiWx__MoDx__HriKu_Trz16__ChaVoGe),
    H(JiWx__MoDx__HriKu_Trz17__ChaHruKy), H(JiWx__MoDx__HriKu_Trz18__ChaHryKy),
    H(JiWx__MoDx__HriKu_Trz19__ChaHryJaPo_KiCho), H(JiWx__MoDx__HriKu_Trz20__ChyHryJaPo_KiCho),
    H(JiWx__MoDx__HriKu_Trz21__Cha_BB), H(JiWx__MoDx__HriKu_Trz22__Cha_CC), H(JiWx__MoDx__HriKu_Trz23__Cha_DD),
    H(JiWx__MoDx__HriKu_Tre00__HryDru__ChySuCho), H(JiWx__MoDx__HriKu_Tre01__HryJaPo__ChyKiCho),
    H(JiWx__ToTre__ByBz__KwzChy__SuKa), H(JiWx__ToTre__SuKa__Do__Cha), H(JiWx__ToTre__SuKa__HriKu_Gu__ChyDry),
    H(JiWx__ToTre__SuKa__Do__Chi), H(JiWx__ToTre__SuKa__Do__TiGwe_ChyTru), H(JiWx__ToTre__SuKa__Do__TiGwe_ChyTry),
    H(JiWx__KroMe__KeMe_Smx), H(JiWx__KroMe__KeMe_GiFa), H(JiWx__KroMe__PyHe), H(JiWx__KroMe__DruSmz__Listening_Ye),
    H(JiWx__KroMe__DruSmz__MoTraFe), H(JiWx__KroMe__DruSmz__MoChyStz),
    H(JiWx__KroMe__DruSmz__MoTraFe__GiFa__MoChyStz), H(JiWx__KroMe__DruSmz_Yy), H(JiWx__KroMe__DruSmz_My),
    H(JiWx__KroMe__DruSmz_KraPy), H(JiWx__KroMe__DruSmz_VuVa), H(JiWx__KroMe__MoDru__ToHry),
    H(JiWx__KroMe__DruSmz_VaChy), H(JiWx__KroMe__DruSmz_Cho), H(JiWx__KroMe__DruSmz_Chi),
    H(JiWx__KroMe__MoDru__KaHry), H(JiWx__KroMe__MoDru__TyHry), H(JiWx__KroMe__MoDru__MeHry),
    H(JiWx__KroMe__Reminder__Review_Eval), H(JiWx__KroMe__Schedule__Find_Avail), H(JiWx__KroMe__NxDru_Trz),
    H(JiWx__KroMe__NxTra), H(JiWx__KroMe__KriSma), H(JiWx__KroMe__SzSma), H(JiWx__KroMe__TraGyStz),
    H(JiWx__KroMe__TraGySta), H(JiWx__KroMe__TraGySto), H(JiWx__DruMe__DruKz__Mx), H(JiWx__DruMe__DruKz__Me),
    H(JiWx__DruMe__DruKz__HruKeDruPe), H(JiWx__DruMe__MiDru__HruKeDruPe), H(JiWx__DruMe__VaTa__PeHru),
    H(JiWx__DruMe__VaTa__KuHru), H(JiWx__DruMe__Sync_GiTa), H(JiWx__DruMe__Sync_Cntct), H(JiWx__DruMe__Sync_Goal),
    H(JiWx__DruMe__HraKo_Ya), H(JiWx__DruMe__HraKo_Yi), H(JiWx__DruMe__HraKo_Yu), H(JiWx__DruMe__HraKo_Yy),
    H(JiWx__DruMe__HraKo_ZzSte), H(JiWx__DruMe__HraKo_ZzSto), H(JiWx__DruMe__HraKo_ZzStu),
    H(JiWx__DruMe__HraKo_Hru_Zx), H(JiWx__DruMe__HraKo_Hru_Smi), H(JiWx__DruMe__HraKo_ZzStz),
    H(JiWx__DruMe__HraKo_ZzStx), H(JiWx__DruMe__HraKo_ZzSta), H(JiWx__DruMe__HraKo_ZzSti),
    H(JiWx__DruMe__HraKo_ZzSty), H(JiWx__ToSmi__ByBz__Cha__HriKu), H(JiWx__ToSmi__ByBz__Cha__TxKu),
    H(JiWx__ToSmi__ByBz__Cha__TxGe), H(JiWx__ToSmi__ByBz__Cha__Sta), H(JiWx__ToSmi__ByBz__Cha__HraKa),
    H(JiWx__ToSmi__ByBz__Cha__HraKu), H(JiWx__ToSmi__ByBz__Cha__ToBrz_Vz), H(JiWx__ToSmi__ByBz__Cha__ToBrz_Vx),
    H(JiWx__ToSmi__ByBz__Cha__ToBrz_Va), H(JiWx__ToSmi__ByBz__Cha__ToBrz_Vi), H(JiWx__ToSmi__ByBz__Cha__JyKo),
    H(JiWx__ToSmi__ByBz__Cha__JaPe), H(JiWx__ToSmi__ByBz__Cha__JaPo), H(JiWx__ToSmi__ByBz__Cha__Jawa),
    H(JiWx__ToSmi__ByBz__Cha__SuTe_SuKa), H(JiWx__ToSmi__ByBz__Cha__SuTe_KiPy),
    H(JiWx__ToSmi__ByBz__Cha__SuTe_WaJo), H(JiWx__ToSmi__ByBz__Cha__SuTe_SuKy),
    H(JiWx__ToSmi__ByBz__Cha__SuTe_SuTy), H(JiWx__ToSmi__ByBz__Cha__SuTe_TiGwe), H(JiWx__ToSmi__ByBz__Cha__ChyNy),
    H(JiWx__ToSmi__ByBz__Cha__ChyNu), H(JiWx__ToSmi__ByBz__Cha__CheDz), H(JiWx__ToSmi__ByBz__Cha__KuTo),
    H(JiWx__ToSmi__ByBz__Cha__Sto), H(JiWx__ToSmi__ByBz__Cha__Stu), H(JiWx__ToSmi__ByBz__Chi),
    H(JiWx__ToSmi__ByBz__Cha__NeKy), H(JiWx__ToSmi__UNUSED_A), H(JiWx__ToSmi__UNUSED_B), H(JiWx__ToSmi__UNUSED_C),
    H(JiWx__ToSmi__DroMu), H(JiWx__ToSmi__HriKu_Drz__Yz0_TeStz__ChyYz), H(JiWx__ToSmi__HriKu_Drz__Yz1_SeTra__ChyYz),
    H(JiWx__ToSmi__HriKu_Drz__Yz2_ToTre__ChyYz), H(JiWx__ToSmi__HriKu_Drz__Yz3_HriKu__ChyYz),
    H(JiWx__ToSmi__HriKu_Drz__Yz4_KeDru__ChyYz), H(JiWx__ToSmi__HriKu_Drz__Yz5_PyDru__ChyYz),
    H(JiWx__ToSmi__HriKu_Drz__Yz6_GeGy__ChyYz), H(JiWx__ToSmi__HriKu_Drz__Yz7_TiGwe__ChyYz),
    H(JiWx__ToSmi__HriKu_Drz__YzRi__ChyYz), H(JiWx__ToSmi__HriKu_Drz__YzFi__ChyYz), H(JiWx__ToSmi__MiDru__TreDry),
    H(JiWx__ToSmi__HriKu__ChyFa), H(JiWx__ToSmi__HriKu__ChyFi), H(JiWx__ToSmi__HriKu__ChyNy),
    H(JiWx__ToSmi__HriKu_Jo__ChyMx), H(JiWx__ToSmi__HriKu_Ne__ChyMx), H(JiWx__ToSmi__HriKu_Ka__ChyMx),
    H(JiWx__ToSmi__HriKu_Drz__ChyMx),
    // Picture and craft manipulation, input-axis drives, text items, recognizer stages, art metrics.
    H(JiWx__PoTrz__SuKySpy__ToDa), H(JiWx__PoTrz__SuKySpy__BrzChy), H(JiWx__PoTrz__HryJaPo__GeChy),
    H(JiWx__PoTrz__HryJaPo__GyChy), H(JiWx__PoTrz__HryJaPo__GoChy), H(JiWx__PoTrz__HryJaPo__YzYu),
    H(JiWx__PoTrz__HryJaPo__ToDa), H(JiWx__PoTrz__HryJaPo__Fz_JaKuChy), H(JiWx__PoTrz__HryJaPo__Fx_JaKuChy),
    H(JiWx__PoTrz__HryJaPo__BreSyChy), H(JiWx__PoTrz__HryJaPo__KweBriChy), H(JiWx__PoTrz__HryMiNu__GeChy),
    H(JiWx__PoTrz__HryMiNu__GyChy), H(JiWx__PoTrz__HryMiNu__GoChy), H(JiWx__PoTrz__HryMiNu__YzYu),
    H(JiWx__PoTrz__HryMiNu__ToDa), H(JiWx__PoTrz__HryGrz__GeChy), H(JiWx__PoTrz__HryGrz__GyChy),
    H(JiWx__PoTrz__HryGrz__GoChy), H(JiWx__PoTrz__HryGrz__YzYu), H(JiWx__PoTrz__HryGrz__ToDa),
    H(JiWx__PoTrz__HryGwx__GeChy), H(JiWx__PoTrz__HryGwx__GyChy), H(JiWx__PoTrz__HryGwx__GoChy),
    H(JiWx__PoTrz__HryGwx__YzYu), H(JiWx__PoTrz__HryGwx__ToDa), H(JiWx__ToTre__KuNe__Vo1D_Gx__X),
    H(JiWx__ToTre__KuNe__Vo1D_Gx__Y), H(JiWx__ToTre__KuNe__Vo1D_Gx__Z), H(JiWx__ToTre__KuNe__Vo1D_Gx__W),
    H(JiWx__ToTre__KuNe__Vo1D_Ga__X), H(JiWx__ToTre__KuNe__Vo1D_GaZa__X), H(JiWx__ToTre__KuNe__Vo1D_Ga__Y),
    H(JiWx__ToTre__KuNe__Vo1D_Ga__Z), H(JiWx__ToTre__KuNe__Vo1D_Ga__W), H(JiWx__ToTre__KuNe__Vo2D__XY),
    H(JiWx__ToTre__KuNe__Vo2D__YZ), H(JiWx__ToTre__KuNe__Vo2D__ZW), H(JiWx__ToTre__KuNe__Vo2D__WX),
    H(JiWx__ToTre__ByBz__GeChy), H(JiWx__ToTre__ByBz__GyChy), H(JiWx__ToTre__ByBz__YzYu),
    H(JiWx__ToTre__ByBz__ToDa), H(JiWx__ToTre__ByBz__GeGyYy), H(JiWx__ToTre__DzSo__ChyZoGi),
    H(JiWx__ToTre__DzSo__ChyZoGy), H(JiWx__ToTre__DzSo__ChyZoSa), H(JiWx__ToTre__DzSo__ChyZoSaZi),
    H(JiWx__DruTre__HryDru__DaFa), H(JiWx__DruTre__HryDru__GeChy), H(JiWx__DruTre__HryDru__GyChy),
    H(JiWx__DruTre__HryDru__YzYu), H(JiWx__DruTre__HryDru__ToDa), H(JiWx__DruTre__HryDru__GyNi),
    H(JiWx__DruTre__DruVy__ChoDy), H(JiWx__DruTre__DruVy__ChyFa), H(JiWx__DruTre__DruVy__ToCho),
    H(JiWx__DruTre__KeDru_Me__Cha), H(JiWx__DruTre__KeDru_Jz__Cha), H(JiWx__DruTre__KeDru_Mx__Cha),
    H(JiWx__DruTre__KeDru_Je__Cha), H(JiWx__TryNi__JaTry__SxDe__Fa), H(JiWx__TryNi__JaTry__KzDy_Ne),
    H(JiWx__TryNi__JaTry__JoSka__Ne), H(JiWx__TryNi__JaTry__JaKro_Zo), H(JiWx__TryNi__JaTry__Sx_KzDy_Chy),
    H(JiWx__TryNi__JaTry__Sx_JoSka_Chy), H(JiWx__TryNi__JaTry__Sx_JaKrx_Chy), H(JiWx__TryNi__JaTry__Sx__VaNi_Chy),
    H(JiWx__SpeTru__SuKa__JaHa), H(JiWx__SpeTru__HriKu_Jx__ChzStz), H(JiWx__SpeTru__SuKy__DaChyFa),
    H(JiWx__SpeTru__SuKa__KyFy__DxStz), H(JiWx__SpeTru__SuKa__KyFy__DxStx), H(JiWx__SpeTru__SuKa__KyFy__DxSta),
    H(JiWx__SpeTru__SuKa__KyFy__DxSti),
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

// The test turns the table inside out: it first counts, for each function address, how many cells
// hold it, then looks up each listed handler in those counts. A handler that was never placed
// reads 0 and one that was pasted into two cells reads 2, and both fail. The position is not
// looked at, so a handler moved to another cell still passes here; the tests below pin the cells
// whose position matters.
TEST_F(VerbMap, EveryHandlerSitsInExactlyOneCell) {
  // The map relies on operator[] creating a missing entry with the value 0. That makes the first
  // increment give 1, and it lets the lookup of a handler found in no cell answer 0 instead of
  // failing in some other way.
  std::map<JiWx__Handler, u32> cells;
  // The walk begins at row 1, so a handler present only in row 0 would count as missing. Rows
  // differ in width, which is why the inner loop takes its bound from the row's own Count. Empty
  // cells are passed over, so null never becomes a key in the map.
  for (u32 r = 1; r < kVerbRows; ++r)
    for (u32 c = 0; c < Hrx5_Ji__VerbTable[r].Count; ++c)
      if (JiWx__Handler h = Hrx5_Ji__VerbTable__Cell(r, c)) cells[h]++;
  // EXPECT rather than ASSERT lets the loop run to the end, so a single run names all misplaced
  // handlers and not just the first. Since the key is the address, two names that stand for one
  // and the same function would share a count.
  for (const auto& [name, handler] : kHandlers) EXPECT_EQ(cells[handler], 1u) << name;
}

// Here the check goes the other way from the test above: it starts from the address and asks
// whether something is there. A cell can lose its handler while that handler still counts once,
// for example when it slides from column 17 to column 16, and only a check by address notices the
// hole left behind. The second half asks the opposite of three whole rows, where a single filled
// cell is a failure.
TEST_F(VerbMap, TheCellsHandlersNameAreFilled) {
  // Each pair is {row, column} in decimal, sorted by row and then by column so that an address is
  // quick to find. When code begins to refer to a cell by its numbers, its pair belongs here. The
  // pair {1, 18} is also the cell that the last test empties for a moment, so this test would fail
  // after it if the handler were not put back.
  const std::pair<u32, u32> kNamed[] = {
      {1, 0},   {1, 17},  {1, 18},  {2, 2},   {2, 3},   {2, 6},   {2, 7},   {2, 8},   {2, 17},  {2, 21},
      {3, 3},   {3, 22},  {3, 28},  {3, 35},  {3, 38},  {3, 61},  {3, 65},  {3, 66},  {3, 68},  {3, 69},
      {3, 70},  {3, 71},  {3, 72},  {4, 1},   {4, 4},   {4, 5},   {4, 6},   {5, 0},   {5, 3},   {5, 7},
      {7, 0},   {7, 21},  {7, 22},  {9, 0},   {9, 13},  {9, 14},  {10, 7},  {10, 8},  {13, 0},  {17, 48},
      {17, 54}, {17, 55}, {17, 56}, {17, 64}, {17, 65}, {20, 33}, {23, 37}, {24, 54}, {25, 5},  {26, 0},
      {26, 1},  {26, 2},  {26, 4},  {26, 5},  {27, 0},  {27, 3},  {27, 5},  {27, 16}, {27, 17}, {34, 4},
      {34, 20}, {34, 21}, {34, 22}, {34, 23},
  };
  // Only presence is tested, so two handlers that trade places within this list go unnoticed. The
  // row and column are streamed into the message because a failed comparison with null would not
  // tell which cell was empty.
  for (auto [r, c] : kNamed) EXPECT_NE(Hrx5_Ji__VerbTable__Cell(r, c), nullptr) << r << "," << c;
  // Rows an editor line names as ability elements stay free of handlers.
  for (u32 r : {36u, 37u, 41u})
    for (u32 c = 0; c < Hrx5_Ji__VerbTable[r].Count; ++c) EXPECT_EQ(Hrx5_Ji__VerbTable__Cell(r, c), nullptr) << r;
}

// A description stores {verb, record 24} and runs (24, verb): every verb up
// to 54 has its key, and the capture's completions name real cells.
TEST_F(VerbMap, EveryDescriptionVerbHasItsCalculatorCell) {
  // The bound is inclusive: columns 0 to 54 make 55 cells, and column 54 is the one used by the
  // check on JIWX_CLONE_SECOND below. A description refers to its verb by column number alone, so
  // a hole anywhere in this range would leave some stored verb with nothing to run. The column is
  // printed to show where the hole is.
  for (u32 c = 0; c <= 54; ++c) EXPECT_NE(Hrx5_Ji__VerbTable__Cell(24, c), nullptr) << c;
  // The loop above would still pass if the whole row had shifted by one, since the cells would all
  // be filled. Naming the exact handler catches that: a cell inserted before column 40 pushes this
  // handler to column 41, and stored verbs with the number 40 would then run something else.
  EXPECT_EQ(Hrx5_Ji__VerbTable__Cell(24, 40), (JiWx__Handler)JiWx__KoHa__Zz__TIME_RESTART);
  // This pins the far end of the range. A cell inserted between columns 41 and 54 leaves the check
  // on column 40 content but moves this handler to column 55, so the two checks together cover
  // shifts over the whole row.
  EXPECT_EQ(Hrx5_Ji__VerbTable__Cell(24, 54), (JiWx__Handler)JiWx__KoHa__Zz__SmaTrx);
  // Cell (17, 25) is neither in the list of named cells above nor in the row that the loop walks,
  // so this line alone holds it in place. It names the handler and not just a filled cell, because
  // the constant JIWX_CLONE_COMPLETION below stands for this very address.
  EXPECT_EQ(Hrx5_Ji__VerbTable__Cell(17, 25), (JiWx__Handler)JiWx__MoDx__HriKu_Tre01__HryJaPo__ChyKiCho);
  // The constant is compared with the packed form of the same row and column that were checked
  // against their handler two lines earlier. Together the two checks tie the constant to the
  // handler: if the handler moves and only the table is edited, the cell check fails, and if only
  // the constant is edited, this one does.
  EXPECT_EQ(Hrx5_Ji__VerbPack(24, 54), JIWX_CLONE_SECOND);
  // The same tie for the second constant, through cell (17, 25). To move that handler safely,
  // change the table, the constant and both of these expectations in one step.
  EXPECT_EQ(Hrx5_Ji__VerbPack(17, 25), JIWX_CLONE_COMPLETION);
  // Row 24 is where the verbs of a description are looked up, so a change address inside that row
  // could be mistaken for one of them. Giving the change row the number 24 fails here, whatever
  // its column is.
  EXPECT_NE(JXWY_CHANGE_ROW, 24u);
  // The change address must name a cell without a handler. Placing one there, even a correct one
  // that passes the count in the first test, would give the address a second meaning, and this
  // check stops it.
  EXPECT_EQ(Hrx5_Ji__VerbTable__Cell(JXWY_CHANGE_ROW, JXWY_CHANGE_COLUMN), nullptr);
}

// The start check is run twice on the same table, first whole and then with one cell emptied, so
// the second result can only come from that cell. The order of the steps matters: install the
// recorder, prove that the whole table passes, empty the cell, check again, refill the cell, and
// only then look at what was recorded.
TEST_F(VerbMap, AnEmptyDrainCellStopsTheStartByItsAddress) {
  // The recorder has to be in place before the checks run, because the last two lines read the
  // message from what it has collected.
  Launch.Fatal = RecordFatal;
  // A result of 0 means that all the start verbs found their handlers. Without this first pass, a
  // table that was already broken elsewhere would make the second check fail for the wrong reason
  // and the test would look fine. On failure the recorded lines are printed to show what was
  // found.
  EXPECT_EQ(Hrx5_Ji__VerbTable__Gri(nullptr, Hrz5_Ki__StartVerbs, Hrz5_Ki__StartVerbCount), 0) << All();
  // Set hands back the handler that the cell held, and that value is the only copy the test has
  // for refilling it. From here until the second Set the shared table has a hole, so nothing in
  // between may leave the test early.
  const JiWx__Handler drain = Hrx5_Ji__VerbTable__Set(1, 18, nullptr);
  // Any result other than 0 will do; the exact number is left open. This must stay an EXPECT: an
  // ASSERT that failed would return from the test at once, skip the refill below and leave cell
  // (1, 18) empty for the tests that run afterwards.
  EXPECT_NE(Hrx5_Ji__VerbTable__Gri(nullptr, Hrz5_Ki__StartVerbs, Hrz5_Ki__StartVerbCount), 0);
  // The refill comes before the ASSERT on the records for the same reason: that one may end the
  // test, and by then the table has to be whole again.
  Hrx5_Ji__VerbTable__Set(1, 18, drain);
  // One empty cell must give one message, and the pass over the whole table must have given none,
  // so the total is exactly 1. It is an ASSERT because the next line reads element 0, which does
  // not exist when nothing was recorded.
  ASSERT_EQ(FatalRecords().size(), 1u);
  // The message writes the address in hexadecimal, while the tests use decimal: row 1 becomes x1,
  // and column 18, being 16 + 2, becomes x12. An empty cell (1, 17) would read JiWx_x1_x11
  // instead. Only this part is searched for, so the wording around it can change freely.
  EXPECT_NE(FatalRecords()[0].Text.find("JiWx_x1_x12"), std::string::npos) << FatalRecords()[0].Text;
}

}  // namespace
