// The diagnostic dumps: log lines that show a number, a time, memory, a file,
// a typed reference or a runtime or store record in a form a developer reads.
// Every line goes through the log slot with the caller's code; separators and
// blank lines use code 297. Nothing is logged while the log bridge is closed.
// The dumps change nothing but the log, except where a comment says so.
#pragma once

#include "Hre7_Me.h"
#include "Orvanta.h"
#include "RecordStore.h"

struct Hry5_Smz__Sy_t;
struct JzSpy__Ti_t;
struct MoBe;
struct VxGi__GiHa_t;

// Log codes of the dumps (group Hre, module Hre5_Kwy): 296 Tek ... 303 Error.
constexpr u32 HRE5_DUMP_TEK = 296, HRE5_DUMP_ASSET = 297, HRE5_DUMP_OPERATION = 298, HRE5_DUMP_ACTIVITY = 299;
constexpr u32 HRE5_DUMP_CONCERN = 300, HRE5_DUMP_CRITICAL = 302, HRE5_DUMP_ERROR = 303;
// A code with its level raised by k (the level wraps within its three bits).
constexpr u32 Hre5_Kwy__LevelUp(u32 code, u32 k) { return (code & ~7u) | ((code + k) & 7u); }

// ---- Numbers, times, identifiers, sizes ---------------------------------------
// "wf_t %32.32f = %2.23f * 2^%d": x, its mantissa in [0.5, 1) and exponent.
ORV_API void Sma__Vx_wf(HriKx_v* ctx, u32 code, f32 x);
ORV_API void Sma__Vx_df(HriKx_v* ctx, u32 code, f64 x);
ORV_API void Sma__Quad_F4(HriKx_v* ctx, u32 code, const char* label, f32 a, f32 b, f32 c, f32 d);
// The two corners of a packed quad (bytes 8 and 16) as position, size and
// texture rectangle under the given scales.
ORV_API void Sma__Quad_GwzBry__COMP(HriKx_v* ctx, u32 code, const char* label, const void* quad,
                                    const char* second_label, f32 sx, f32 sy, f32 tx, f32 ty);
// "%s %s": the label and the UTC (Do), local (Sa) date and time or the
// duration (Wy, 24-hour days) of the seconds in the style.
ORV_API void SmaGiKuDo(HriKx_v* ctx, u32 code, u32 style, const char* label, f64 seconds);
ORV_API void SmaGiKuSa(HriKx_v* ctx, u32 code, u32 style, const char* label, f64 seconds);
ORV_API void SmaGiWy(HriKx_v* ctx, u32 code, u32 style, const char* label, f64 seconds);
// A profile row: its last duration in msec, its start and its count (pulse).
ORV_API void SmaGiHa(HriKx_v* ctx, u32 code, const VxGi__GiHa_t* profile);
// "%s: '%s'": 32 bytes as 64 hex digits, each byte low nibble first.
ORV_API void SmaUUID(HriKx_v* ctx, u32 code, const char* label, const u8* identifier);
ORV_API void Sma__Frz_SI(HriKx_v* ctx, u32 code, u64 bytes, const char* label);
// Phrase n of entry 4 of the system phrases (status words).
ORV_API void SmaYzSy(HriKx_v* ctx, u32 code, const char* label, u32 n);

// ---- Memory and files -------------------------------------------------------------
// The statistics of pool p, its row held exclusively in gate slot A.2 for the
// whole dump; nothing for a pool that does not exist.
ORV_API void Sma__Hrx6_Ku__BreKo(HriKx_v* ctx, u32 code, u32 pool);
// One line on a block: its owner's description, pool, class size, the four
// status words, owner identifier and kind, address and the brain's status.
ORV_API void Sma__Hrx6_Ku__Vu(HriKx_v* ctx, u32 code, const KuTi__BlockHeader* chunk, const char* label);
// The status of folder + name; nothing when it cannot be opened.
ORV_API void Sma__File_Dtl(HriKx_v* ctx, u32 code, const char* folder, const char* name);

// ---- Typed references ----------------------------------------------------------------
ORV_API void Sma__ToVy__VzVx(HriKx_v* ctx, u32 code, const ToVy* reference, const char* label);
ORV_API void Sma__ToVy__SiSo(HriKx_v* ctx, u32 code, const Hre7_Me__TextView* view, const ToVy* reference,
                             const char* label);
ORV_API void Sma__TxVy(HriKx_v* ctx, u32 code, const KuTi__Pair* pair, const char* label);
// A null view is the short view.
ORV_API void Sma__ToVy__Te(HriKx_v* ctx, u32 code, const Hre7_Me__TextView* view, const ToVy* reference,
                           const char* label);
// The value, then every member below it, one line each (immediates: the
// value line only).
ORV_API void Sma__ToVy__JyNoGry_Te(HriKx_v* ctx, u32 code, const Hre7_Me__TextView* view, const ToVy* reference,
                                   const char* label);
// Form 0 address, 1 value, 2 traits, 3 "LOG INFOSIGN SKIPPED", else nothing.
ORV_API void Sma__ToVy(HriKx_v* ctx, u32 code, const Hre7_Me__TextView* view, const ToVy* reference, u32 form);
// Outside data of a type, shown through a slot of a topic opened and closed.
ORV_API void Sma__KoVy__Sme(HriKx_v* ctx, u32 code, const Hre7_Me__TextView* view, u32 type, void* data,
                            const char* label);
ORV_API void Sma__KoVy__De(HriKx_v* ctx, u32 code, u32 type, void* data, const char* label);

// ---- Container records -------------------------------------------------------------
// The element's tree node (collection high, index low): its four links as
// MiFz, HeFa, HeFi, MeFz. The collection is held exclusively (C.3) for the
// read and the element touched; nothing when it cannot be opened or keeps no
// tree.
ORV_API void Sma__TiGwe(HriKx_v* ctx, u32 code, u64 element, const char* label);

// ---- Records by identifier, text tables -----------------------------------------------
// "KiTo_x%X = %s" (type records), "TxJx_x%X = %s" (collections), "TxJi_x%X = %s"
// (ability tables); a missing record shows the empty name.
ORV_API void Sma__KiTo(HriKx_v* ctx, u32 code, u32 id);
ORV_API void Sma__TxJx(HriKx_v* ctx, u32 code, u32 id);
ORV_API void Sma__TxJi(HriKx_v* ctx, u32 code, u32 id);
// Entry e of a text collection: its title and phrases in three views.
ORV_API void Sma__JxWy__TiFu(HriKx_v* ctx, u32 code, u32 collection, u32 entry);

// ---- The runtime -------------------------------------------------------------------------
// The brain, its status and phase words and every gate it holds.
ORV_API void Sma__HriKx__Yz(HriKx_v* ctx, u32 code);
ORV_API void SmaJzSpy(HriKx_v* ctx, u32 slot_index);
// The mind, its topic and all the topic's slots; only while the runtime runs
// (flag 0x2).
ORV_API void SmaJzKo(HriKx_v* ctx, const char* label);
// The execution line of an operation handler: the operation's two texts, the
// topic's slots, the mind's four words and the comment.
ORV_API void SmaJiWxFe(HriKx_v* ctx, u32 code, const char* comment);

// ---- Collections and packages -------------------------------------------------------------
// Walks a collection through the working stack: form 0 addresses, 1 values,
// 2 traits, 3 the count only; a group flag walks it group-wise. A fetch that
// gives no cursor follows the error convention (status 28); the topic the
// report opened is closed on every way out.
ORV_API void Sma__Ta(HriKx_v* ctx, u32 code, const Hre7_Me__TextView* view, const ToVy* reference, u32 form,
                     u32 grouped);
// A loaded package and a report of every block with elements (or its HTML
// table with the flag while the HTML export is on). Nothing during a stop.
// Stamps the brain's work-situation item with (p << 22) | 0x4481.
ORV_API void Sma__TxKu(HriKx_v* ctx, u32 code, const Hre7_Me__TextView* view, u32 package, u32 html);

// ---- Input channels --------------------------------------------------------------------
// "%s Si#%d MoBe#%d [%s]  @ %u msec  [ %1.2f %1.2f %1.2f %1.2f ]": nothing for a
// zero value unless forced.
ORV_API void Sma__Mz__MoBe(HriKx_v* ctx, const MoBe* sample, const char* label, u32 force);
// A device's summaries (its records 1-3, from record 0): the sums as "Avg_Val",
// the peak as "Peak_Val", the peak change as "Peak_Chy", each only when not zero.
ORV_API void Sma__Hra1_Mz__MoBe_Smx(HriKx_v* ctx, const MoBe* records);

// ---- Timelines, motion decisions, containers, replicas ---------------------------------
// The visual commands of a collection (its items, walked through the working
// stack in a topic of its own): section markers (kind 4, sub-kind 1) as
// headings by level, every other command as "__#%3d[ Ti_%d ] Mo_%d.%d [ %s: %s ]"
// with its kind name (phrases of entry 156) and sub-kind name (entry
// base + kind - 1, base for kind 0), with the detail flag one more line of its
// words; a blank after each command of the stop kind and sub-kind (-1: any).
// Sets the walked cursor's position to none.
ORV_API void Sma__MoYx__Jx(HriKx_v* ctx, const char* label, u32 ms, u32 collection, u32 base, u32 stop_kind,
                           i32 stop_sub, u32 detail);
// The motion records of group {collection high, index low}, their super-
// groups' groups and traits with samples, options and choices. Leaves the
// mind's situation reference and bytes 48, 104 and 176 of the situation item
// pointing at what it showed last.
ORV_API void Sma__MoDx(HriKx_v* ctx, u64 group);
// "__Deed__[ ... ]": a command phrase's ability value and name, the motion
// kind's phrase (entry 138) and the decision item's text, the slot kind's
// phrase (entry 12), the value in percent, option, mode and bit 11 of the
// trait's flag word. The sample is not shown.
ORV_API void Sma__Deed__Choice(HriKx_v* ctx, const void* trait, const MoBe* sample,
                               const Hre7_Me__CommandPhrase* phrase, const void* decision, u32 option, f32 value,
                               u32 mode, u32 motion_kind, u32 slot_kind);
// A container element c (collection high, index low) given its words: the
// texts of its bank item, thing and kind, its type's name and the tree nodes
// of its bank item ("SuKa") and of c ("SuTe").
ORV_API void Sma__Hri3_Ne__SuTe(HriKx_v* ctx, u64 c, const void* element);
// A container: its value, then (when it is one) its box's content group,
// ancestor connector, editor and the content's items; else "NOT A CONTAINER!".
ORV_API void Sma__Hri3_Ne__ByBz(HriKx_v* ctx, u64 c);
// "SPATIAL__REPLICAS = %s @ %2.2fs" and the collection reports of the target's
// queue slots 0 and 2 and its three further collections (none for an
// identifier of 0).
ORV_API void Sma__HrySuCho__Sy(HriKx_v* ctx, const char* label, u32 ms, const Hry5_Smz__Sy_t* target);

// ---- Platform failures -------------------------------------------------------------------
// The fatal report of a failed platform call (log code 303, sub-code 20):
// "Tech-Power_Api[ domain_code ] Fail @ File[ ... ] Fn[ ... Gwx#line ] Status[ ... ]",
// the names phrases of entry 156 and of entry base + domain - 1 (base for
// domain 0); "|" both for a domain above 7. Ends the process.
ORV_API void Hre5_Kwy__Mo__SmzDru_Trx(HriKx_v* ctx, u32 base, const char* status, const char* file,
                                      const char* function, u32 line, u32 domain, u32 code);

