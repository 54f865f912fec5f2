/*
 * Defines the global system record and the four constant bridge tables through which modules call
 * each other's services. Callers go through a table pointer kept in the record, as the logging
 * shorthand does with MoDz->Log, so that pointer must be set before the first call. The tables are
 * filled by position, so the entries must follow the order of the struct's fields.
 */
#include "Hrz5_Ki.h"
#include "Hra4_Bru.h"
#include "Hre7_Me.h"
#include "Hru6_Kry.h"
#include "Hrx2_Tz.h"
#include "Hrz4_Bu.h"
#include "Hrz7_Kru.h"
#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hre5_Kwy.h"
#include "Hrx5_Ji.h"
#include "Hrx6_Ku.h"
#include "Hrz0_Yx.h"
#include "Hrz6_Tro.h"

// Static storage makes it zero at load, so the bridge pointers start null, which the open
// functions test.
SyKi__Record SyKi_l;

// Indexed by the role in Flags bits 3-4: 0x10 >> 3 = 2 gives KIOSK.
const char* const Hrz5_Ki__KeSzGri__KuEN_vvkutf8[4] = {"CORE", "GHOST", "KIOSK", "PRO"};

// The header's asserts check field offsets, not which function fills a slot: FileCopy at +240 and
// FileMove at +248 share a type and would compile swapped.
const MoDz__BridgeTable MoDz__Table = {
    0x4481,
    Hrz0_Yx__GiKaBz__GiPa_df__KoRi,
    Hrz0_Yx__GiBriDz__GiPa_df__KoRi,
    Hrz0_Yx__GiDuFe__GiPa_df__KoRi,
    Hrz0_Yx__GiSaKu__GiPa_df__KoRi,
    Hrz4_Bu__MoTra__Smx_wi__KoRi,
    Hrz4_Bu__NOTIZ_BriYy__Cha__KoRi,
    Hrz4_Bu__SmaKu__KeTra_wi__KoRi,
    Hrz4_Bu__PBAR_VoYe__Cha__KoRi,
    Hrz6_Tro__SySmz__Chz_wu__KoRi,
    Hrz6_Tro__SySmz__Chx__KoRi,
    Hrz6_Tro__KiSmz__Chz_wu__KoRi,
    Hrz6_Tro__KiSmz__Chx__KoRi,
    Hrx5_Ji__JiSwiTre__Yi_HrxKu__KoRi,
    Hrx5_Ji__JiSwiTre__Yi_ToKz__KoRi,
    Hrx5_Ji__JiSwiTre__Ya_HrxKu__KoRi,
    Hrx5_Ji__JiSwiTre__Ya_ToKz__KoRi,
    Hrx5_Ji__JiSwiTre___MyJiKo__KoRi,
    Hrx5_Ji__JiSwiTre___TaMyJiKo__KoRi,
    Hrx6_Ku__KaBz__ChzFrzBu_p__KoRi,
    Hrx6_Ku__KaBz__ChxFrzBu__KoRi,
    Hrx6_Ku__KaBz__ChzFrzKa_p__KoRi,
    Hrx6_Ku__KaBz__ChxFrzKa__KoRi,
    Hrx6_Ku__FuChyNy__Frz__KoRi,
    Hrx6_Ku__KrzHe_y__KoRi,
    Hra6_Ku__KuTu_Chz_Yz_wq__KoRi,
    Hra6_Ku__ToKzKy__FrzHa_du__KoRi,
    Hra6_Ku__ToKz__Chz__ToKzKy_l__KoRi,
    Hra6_Ku__ToKz__ChxSpo_Yz_wq__KoRi,
    Hra6_Ku__ToKz__ChxYu_Yz_wq__KoRi,
    Hra6_Ku__ToKz__Cho_Yz_wq__KoRi,
    Hra6_Ku__ToKz__ChyGe_Yz_wq__KoRi,
    Hra6_Ku__ToKz__TxCho__KuToChz__Frz_p__KoRi,
    Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi,
    Hra6_Ku__ToKzMi__Yz_q__KoRi,
    Hra4_Bru__NETSERV__KeDruMe__JSON__Yz_q__KoRi,
    Hra7_Ta__TaBra64__KiCho__BraHi_wu__KoRi,
    Hra7_Ta__TaBra64__KiCho__Frz_wu__KoRi,
    Hre5_Kwy__SmaHe__ChyKeDru__KoRi,
    Hre5_Kwy__SmaDx__ChyKeDru__KoRi,
    Hre5_Kwy__SmaTrx__NxGriHo__KoRi,
    {nullptr, nullptr, nullptr},
};

// Uninstall comes before Install, and both have the same type, so the compiler would accept a
// swap. The last slot is text, not a function.
const SyKwi__BridgeTable SyKwi__Table = {
    1,
    Hrz4_Bu__CLI__MoSmx__KoRi,
    Hrz7_Kru__BriDz__Chx__KoRi,
    Hrz7_Kru__BriDz__Chz__KoRi,
    Hrx6_Ku__KaBz_ChyGy_p__KoRi,
    Hrx6_Ku__KaBz_ChzFrz_ChyStz_p__KoRi,
    Hrx6_Ku__FuChyDu__KoRi,
    Hrx6_Ku__FuChyStz__KoRi,
    Hrx6_Ku__GwxFrz__ChzFrz_y__KoRi,
    Hrx6_Ku__GwxFrz__ChyGy_y__KoRi,
    Hrx6_Ku__GwxFrz__ChxFrz__KoRi,
    Hrx6_Ku__GwxFrz__TaMi_y__KoRi,
    Hrx6_Ku__GwxFrz__TaChyGy_y__KoRi,
    Hrx6_Ku__GwxFrz__TaMe__KoRi,
    Hrx6_Ku__GwxTa__TiMi_y__KoRi,
    Hrx6_Ku__GwxTa__TiMe__KoRi,
    Hrx2_Tz__TxKu__ChyYy__KoRi,
    Hra7_Ta__PDF__Chy_y__KoRi,
    Hra7_Ta__ToJy_INI__FuTi_y__KoRi,
    Hra7_Ta__INI_TxKu__ChzDe__KoRi,
    Hra7_Ta__INI_TxKu__My_y__KoRi,
    Hra7_Ta__INI_TxKu__Chy_y__KoRi,
    Hre7_Me__Utf8_VxKz__ChyMeHy_wu__KoRi,
    Hre7_Me__Utf8_VxKz__ChyMeVy_wu__KoRi,
    Hre7_Me__Utf8_VxKz__ChyMeFra_wu__KoRi,
    Hre7_Me__Utf8_VxKra__ChyMeFra_wu__KoRi,
    Hre7_Me__KwzTry_wu__KoRi,
    Hre7_Me__KwzChy_wu__KoRi,
    Hru6_Kry__KeDru_Chz__KoRi,
    "no err",
};

// Offers no services; its address in the record marks the bridge as open.
const SyGwo__BridgeTable SyGwo__Table = {1, nullptr};

// WeldOpen calls the third word, LibraryFolder, through this table.
const SyTro__BridgeTable SyTro__Table = {1, Hrz6_Tro__MoDz__Trz_CC__KoRi, Hrz6_Tro__KoDruTi_Mz__KoRi, nullptr};
