// Operation handlers of the scene and its camera: motion requests, steering,
// arrangement presets, camera drive, picks and camera controls.
// Which cell holds each handler is written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

// ---- Scene things: motion requests, steering, scene touches -------------------------
ORV_API u64 JiWx__JoSme__JoDz__Wi_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__JoDz__WxWy_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__JoDi__GeDryPz(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__JoDz__Wa_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__JoDz__GyWx_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__JoDz__Tru_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__JoDi__ByBz__Kwz_Ye(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__We__SmxGry(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__We__YoMu(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__We__YoMo(HriKx_v* ctx);
ORV_API u64 JiWx__JoSme__We__SmxKweStx(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GoDri__SeHe(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GoDri__GaStxGry(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GoDri__Se(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GoDri__GiTy(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__KwyCho(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GoRz__VaGoSte(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GeDri__Gwe(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GeDri__Kwu(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GeDri__GwuZo(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__GeDri__GwyZo(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__Se__XYZ_Stx(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__Se__XYZ_Sta(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__Se__XYZ_Sti(HriKx_v* ctx);
ORV_API u64 JiWx__KaDri__Se__XYZ_Ste(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__ChyYe(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__MzBz__Snap_To_Frame(HriKx_v* ctx);

// ---- Shape arrangement presets (item 0 := a preset or the default, then (13,0)) ------
ORV_API u64 JiWx__GeDx__ChyStz(HriKx_v* ctx);
// Copies item 2 over item 0 but puts back the u16 at byte 192 of item 0, as the other presets do;
// the default overwrites that too. Items smaller than 264 bytes are left alone.
ORV_API u64 JiWx__GeDx__GeGu__Grid(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__GeGu__Ring(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__GeGu__Spiral(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__GeGu__Dome(HriKx_v* ctx);
// This and the next three change nothing and return 0.
ORV_API u64 JiWx__GeDx__Chain__Watch_Nxt(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__Chain__Trk_Nxt(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__All__Watch_One(HriKx_v* ctx);
ORV_API u64 JiWx__GeDx__All__Trk_One(HriKx_v* ctx);

// ---- Camera drive and pointer picks (the results sit in (34, 20-23)) ----------------
ORV_API u64 JiWx__MzHra__MoDri__Mz__JiBy_DriMz(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__MoDri__Mz__JiBy_DriKz(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__MoDri__Mz__JiBy_Dri__ChyDry(HriKx_v* ctx);
// Toggles the driven body: with CameraBody 4 and AlternateBody 9, a CurrentBody of 4 becomes 9,
// and 9 or any other value becomes 4.
ORV_API u64 JiWx__MzHra__MoDri__MzSi__JoDz__ChyDry(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__MoDri__Mz__JoDz(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__MoDri__Si__JoDz(HriKx_v* ctx);
// Replaces only the low 32 bits of DriveBody, the index; the high word stays, and ViewSource then
// takes the whole result.
ORV_API u64 JiWx__MzHra__MoDri__Se__JoDz(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__MoDri__So__JoDz(HriKx_v* ctx);
// DriveBody follows SubjectBody, but ViewSource comes from the scene header, so without a header
// neither is changed.
ORV_API u64 JiWx__MzHra__MoChy__De__FzMz_JoDz(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__MoChy__De__ZxMz_JoDz(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__JoDi__ChyYz(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__HruSmz__ChyYe(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__HrySmz__ChyYe(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__DroGwe_Try(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__Dz__DroGwe_Tru(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__Gwa__DroGwe_Tru(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__JaTry__DroGwe_Tru(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DzBra__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DzBra__DrzNi(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DroNe__VuStx(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DroNe__VuSta(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DroNe__MxPo(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DrzNiGry__GeBra(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DrzNiGry__PiTi(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DrzNiGry__WaTi(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DrzNiGry__KwyTi(HriKx_v* ctx);
// Writes the camera's PickId to its reference record, or JIWX_NO_PICK if either low bit of
// PickFlags is set. The camera row is closed first, since both rows open in the same slot.
ORV_API u64 JiWx__MzHra__HryMz__DrzNe__NxChy(HriKx_v* ctx);
// View sizes are checked before anything is written. With a half width of 400 the frame is 800
// wide: x = 0 gives pixel 400, x = 1 gives 799. Drag steps 0 to 3 select completion columns 20 to
// 23, and larger steps stay at 23.
ORV_API u64 JiWx__MzHra__DroNe__DzTi(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DroSmx__SeDzTi(HriKx_v* ctx);
// Picking the current body again returns the drive to CameraBody and links the rig to index 0. An
// index above 63 changes neither, yet the pick is still counted and the pick slot reset.
ORV_API u64 JiWx__MzHra__DroSmx__MoDzTi(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DroSmx__Po(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__DroSmx__VxVe(HriKx_v* ctx);

// ---- Camera move, zoom and rotate --------------------------------------------------
ORV_API u64 JiWx__MzHra__HryMz__KwyDri__ToDa(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__KwyDri__YzYu(HriKx_v* ctx);
// For x = 2 a self-driving camera adds 0.25 to its reference's zoom member, a driven body gets 1.
// Only the self-driving case uses y and z, unscaled.
ORV_API u64 JiWx__MzHra__HryMz__KwyDri__GyChy(HriKx_v* ctx);
// The scene is closed before the move is added, because the value setter takes its own lock.
ORV_API u64 JiWx__MzHra__HryMz__KwyDri__GeChy(HriKx_v* ctx);
// Does nothing without a camera row, unlike move and zoom, which fall back to the operand's own
// reference.
ORV_API u64 JiWx__MzHra__HryMz__KwyDri__GoChy(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__KwyWx__GeChy(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__KwyWx__GyChy(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__KwyWx__GoChy(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__KwyWx__YzYu(HriKx_v* ctx);
ORV_API u64 JiWx__MzHra__HryMz__KwyWx__ToDa(HriKx_v* ctx);
