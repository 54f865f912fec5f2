// Operation handlers of the developer commands (F8, F10), the device reports
// and the account operations.
// Each takes the brain context only and answers 0; which cell holds it is
// written in Hrx5_Ji/VerbTable.cpp.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

// Developer commands, also called by the F8 and F10 keys (context null there).
// F8 mails the log file; F10 publishes the SDK tree's post folder with git.
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__MeSma_SMTP(HriKx_v* ctx);
ORV_API u64 JiWx__SyKwi__Hrx5_Ji__DaYy__Mo__Me_GITHUB(HriKx_v* ctx);

// ---- Device reports and accounts -------------------------------------------------------
ORV_API u64 JiWx__ToSme__MxJaPeHu(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__MxPo__Sma(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__SmaKzSmu__BLACKBOX_SHOW(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__MoBeVa_HruKeDru(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__SuTe_HruKeDru(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__MxJaPoGry(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__MxPe__Sma(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__KiYz__Sma(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__DefI(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__GhiI(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__JklI(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__MnoI(HriKx_v* ctx);
ORV_API u64 JiWx__ToSme__VxVe__ChyNu(HriKx_v* ctx);
ORV_API u64 JiWx__HriTra__KeHrzBu_Yy(HriKx_v* ctx);
ORV_API u64 JiWx__HriTra__KeTraYa__LOGIN(HriKx_v* ctx);
ORV_API u64 JiWx__HriTra__KeTraYi__LOGOUT(HriKx_v* ctx);
ORV_API u64 JiWx__HriTra__PyDru_DuCho(HriKx_v* ctx);
ORV_API u64 JiWx__HriTra__PyDru_SeHa(HriKx_v* ctx);
// The account record: item 1 of package 0's lane 3; user u's word at 600 + 8u.
constexpr u32 JIWX_ACCOUNT_WORDS_AT = 600, JIWX_ACCOUNT_USERS = 17, JIWX_ACCOUNT_BYTES = 736;
constexpr u64 JIWX_GREET_ON_LOGOUT = 0x080, JIWX_LOGOUT_OPERATION = 0x100, JIWX_LOGGED_IN = 0x200;
// The export's input is read whole; a larger file is refused.
constexpr u64 JIWX_EXPORT_INPUT_LIMIT = 1u << 20;
