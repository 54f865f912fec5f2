// Propose: console print, the leveled log, the log file and the fatal report.
#pragma once

#include "Orvanta.h"
#include <pthread.h>
#include <stdarg.h>

// Log levels (bits 0-2 of a log code).
enum Hre5_Kwy__LogLevel : u32 {
  HRE5_TEK, HRE5_ASSET, HRE5_OPERATION, HRE5_ACTIVITY,
  HRE5_CONCERN, HRE5_WARNING, HRE5_CRITICAL, HRE5_ERROR
};

ORV_API const char* const Hre5_Kwy__LevelColours[8];
ORV_API pthread_mutex_t Hre5_Kwy__PrintMutex;

ORV_API void Hre5_Kwy__SmaHe__ChyKeDru__KoRi(const char* format, ...);                  // LAUNCH +304
ORV_API void Hre5_Kwy__SmaDx__ChyKeDru__KoRi(HriKx_v* ctx, u32 code, const char* format, ...);  // +312
ORV_API void Hre5_Kwy__SmaTrx__NxGriHo__KoRi(int fatal, HriKx_v* ctx, u32 code, u32 sub_code,
                                             const char* format, ...);                  // +320
ORV_API void Hre5_Kwy__ConsolePuts(const char* text);
ORV_API void Hre5_Kwy__ConsoleFatalLine(HriKx_v* ctx, u32 code, u32 sequence, const char* text);
ORV_API u32 Hre5_Kwy__LogFileOpen(HriKx_v* ctx);
ORV_API void Hre5_Kwy__LogFileClose(HriKx_v* ctx);
ORV_API void Hre5_Kwy__LogFileHeader(HriKx_v* ctx);
// The log file stopped taking records (error: errno): one console line per
// opened log file names its path and the reason.
ORV_API void Hre5_Kwy__LogFileFailed(int error);

// A failed write: logs "WRITE_FAILED: <path>: <reason>" at code (the caller's
// module and level) with strerror's text of error (errno; 0 for a short write
// without one).
ORV_API void Hre5_Kwy__WriteFailed(HriKx_v* ctx, u32 code, const char* path, int error);
// strerror's text of error into out ("incomplete write" for 0).
ORV_API const char* Hre5_Kwy__ErrorReason(int error, char* out, u32 size);

// Pieces of the log, exported for tests and the HTML log page.
// The console line of a record; returns length + 1.
ORV_API u32 Hre5_Kwy__ConsoleLine(char* out, u32 size, HriKx_v* ctx, u32 code, u32 sequence, const char* text);
// The file record of a record (length field filled in); returns its length.
ORV_API u32 Hre5_Kwy__FileRecord(char* out, u32 size, HriKx_v* ctx, u32 code, u32 sequence, f64 seconds,
                                 const char* text);
// Formats a message as the log does: a text longer than keep + 3 characters is
// cut to keep characters and " ..."; a bad format gives "?". out holds keep + 5
// bytes. Returns the length.
ORV_API u32 Hre5_Kwy__FormatMessage(char* out, u32 keep, const char* format, va_list args);

// ---------------------------------------------------------------------------
// The log ring (SyKi_l.LogRing, the "Blackbox Log" table): once it is set,
// line s also goes to slot (s - 1) & 0xFFF: at byte 128 k of its items the
// header, then the UTF-8 text cut at a character boundary with its NUL; the
// slot's group holds {128 k, text bytes + 1, s}, the last two stored last
// (release).
constexpr u32 HRE5_RING_SLOTS = 4096;
constexpr u32 HRE5_RING_SLOT_BYTES = 128;
struct Hre5_Kwy__RingHeader {
  f32 Seconds;   // since start
  u16 Context;   // brain number, 0 without a context
  u16 Code;      // the log code
};
static_assert(sizeof(Hre5_Kwy__RingHeader) == 8);
constexpr u32 HRE5_RING_TEXT_ROOM = HRE5_RING_SLOT_BYTES - sizeof(Hre5_Kwy__RingHeader) - 1;
ORV_API void Hre5_Kwy__RingWrite(HriKx_v* ctx, u32 code, u32 sequence, f32 seconds, const char* text);
// Bytes of text kept from text in room bytes: all of it when it fits, else
// room bytes backed up to a character boundary.
ORV_API u32 Hre5_Kwy__RingCut(const char* text, u32 room);

// ---------------------------------------------------------------------------
// The HTML log page (SyKi_l.HtmlLogFile). Every page write holds the log
// ring's gate in slot A.1 (the page lock); without a brain or a ring the
// lock is not taken (PageLock answers false) and the write goes on unlocked.
ORV_API bool Hre5_Kwy__PageLock(HriKx_v* ctx);
ORV_API void Hre5_Kwy__PageUnlock(HriKx_v* ctx, bool held);
// The page lock for an export entry written to stream (released with
// PageUnlock). Written to the page while its log table is open, the entries up
// to the next log row, section row or the table's end share one row of one
// header cell spanning the table, so that a browser keeps them in place.
ORV_API bool Hre5_Kwy__EntryLock(HriKx_v* ctx, FILE* stream);
// The head: four console lines, then the title block, the search box and the
// table "TBL_0" with its header row.
ORV_API void Hre5_Kwy__SmuKzSma__Ya(HriKx_v* ctx);
// Runs (5,8), prints the title on the console and writes a section row.
ORV_API void Hre5_Kwy__SmuKzSma__Sect__Cha(HriKx_v* ctx, const char* title);
// Writes every line logged since the last drain as a row (the caller holds
// the page lock), flushes and answers the previous drained count. A line whose
// slot is not written yet ends the drain (it comes with the next one); a line
// whose slot a later line reused is skipped. ID# is the line's number.
ORV_API u32 Hre5_Kwy__SmuKzSma__TaTiYx__Yu(HriKx_v* ctx);
// The table end and the feedback form (address: setting "feedback_address").
ORV_API void Hre5_Kwy__SmuKzSma__Cha_Closure(HriKx_v* ctx);
// "-the end-" on the console; with a page: the closing, the end mark, the
// picture, and the page is closed.
ORV_API void Hre5_Kwy__SmuKzSma__Yi(HriKx_v* ctx);
// The MIND_WHEN cell's minutes and seconds within the minute.
ORV_API u32 Hre5_Kwy__MindWhenMinutes(f32 seconds);
ORV_API f32 Hre5_Kwy__MindWhenSeconds(f32 seconds);
// One log row (escaping the text); answers its length.
ORV_API u32 Hre5_Kwy__LogRow(char* out, u32 size, u32 number, const Hre5_Kwy__RingHeader* header,
                             const char* module, const char* level, const char* row_class, const char* text);
// (5,8) drain under the page lock while HtmlExportOn; viewer (runs (5,8),
// then hands the page to the desktop opener when the runtime runs); (5,6)
// refresh (runs (5,8) and re-queues itself with the period of the row of
// preference record 0xC0008D).
ORV_API u64 JiWx__SyTz4__Hre__Hre5_Kwy__SmaKzSmu__ToKz_Yy(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz4__Hre__Hre5_Kwy__SmaKzSmu__Tra(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz4__Hre__Hre5_Kwy__SmaKzSmu__SmzYe(HriKx_v* ctx);
