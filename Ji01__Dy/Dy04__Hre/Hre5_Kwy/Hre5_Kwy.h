// Propose: console print, the leveled log, the log file, the fatal report and
// the typing-text row.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"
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
// The console texts begin with their line feed, so the last one ends without:
// at the program's exit a line feed follows it, unless the last byte given
// to the console was one, so that a shell's prompt starts on a line of its own.
ORV_API void Hre5_Kwy__ConsoleEnd(void);
ORV_API void Hre5_Kwy__ConsoleFatalLine(HriKx_v* ctx, u32 code, u32 sequence, const char* text);
ORV_API u32 Hre5_Kwy__LogFileOpen(HriKx_v* ctx);
ORV_API void Hre5_Kwy__LogFileClose(HriKx_v* ctx);
// The log file's last line (a leveled log line): the held-back counts, the
// repeat summaries, the line and the file's release from the log are one
// step under the log's lock, so that a line logged beside it lands before
// them all, or after the file is gone (on the console only). Answers the file
// the log let go (null when none was open); the caller closes it.
ORV_API FILE* Hre5_Kwy__LogFileLast(HriKx_v* ctx, u32 code, const char* format, ...);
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
// Console text is shown, never obeyed. Copies text into out (size bytes, NUL
// terminated) with C0 controls but line feed and tab, and DEL, as "\xNN",
// C1 controls as "\u00NN" and bytes that begin no well-formed UTF-8
// sequence as "\xNN"; an escape or a character that does not fit ends the
// copy. Answers the bytes written; *used gets the bytes of text taken.
ORV_API u32 Hre5_Kwy__ConsoleEscape(char* out, u32 size, const char* text, u32* used);

// ---------------------------------------------------------------------------
// Repeated lines. Each destination of the log (console, log file, HTML page)
// keeps a window of the last HRE5_REPEAT_KEYS distinct lines it wrote; a line
// equal in code and text to one of them is counted instead of written. The
// counts come out as one summary line: at the first line HRE5_REPEAT_PERIOD
// or more after the counting began, when the destination flushes (its end, a
// section), and before the next line that is not in the window when the run
// counts a line no summary has listed yet, when that line is an error, or
// when it takes the place of a counted line. A steady run beside the window
// repeats thousands of lines a second, and its summary lists up to every key:
// ten seconds apart they keep the log small and still show the run going on.
// A run of lines that summaries listed before goes on past the new lines
// written meanwhile: a start beside the window writes hundreds of lines that
// carry their time between frames that repeat the same lines, and a summary
// before each of them would list those lines again. The summary
// stands in for the last counted line (its code, sequence and context) and
// reads "last message repeated N times" when only the line written last
// repeated, else "last messages repeated N times: #S xN, ..." listing each
// repeated line by the sequence number it was written with. Errors are never
// counted: they flush and are written.
constexpr u32 HRE5_REPEAT_KEYS = 256;
constexpr u32 HRE5_REPEAT_HEAD = 88;            // text bytes kept beside the hash to tell lines apart
constexpr u32 HRE5_REPEAT_SUMMARY = 8192;       // room a caller gives a summary: every key listed
constexpr f64 HRE5_REPEAT_PERIOD = 10.0;        // seconds between summaries of a steady run

struct Hre5_Kwy__RepeatLine {
  u32 Code;
  u32 Sequence;
  i32 Context;   // first word of the caller's context, 0 without one
  f64 Seconds;   // since start
  const char* Text;
  // The text's hash and length once Hashed is 1: a line checked against the
  // flood limit is not hashed again by the windows it is offered to.
  u64 Hash;
  u32 Length;
  u32 Hashed;
};

struct Hre5_Kwy__RepeatEntry {
  u32 Length;
  u32 Code;
  u32 Written;   // sequence the line was written with
  u32 Count;     // counted since the last summary
  u32 LastUse;
  u32 Listed;    // 1 once a summary listed the line
  char Head[HRE5_REPEAT_HEAD];
};
static_assert(sizeof(Hre5_Kwy__RepeatEntry) == 112);

// Open-addressed slots of entry numbers + 1 (0 free) at their hash's low
// bits: a line is looked up at a few slots, not against every entry.
constexpr u32 HRE5_REPEAT_INDEX = 2 * HRE5_REPEAT_KEYS;
static_assert((HRE5_REPEAT_INDEX & (HRE5_REPEAT_INDEX - 1)) == 0 && HRE5_REPEAT_INDEX > HRE5_REPEAT_KEYS);

struct Hre5_Kwy__RepeatWindow {
  u64 Hash[HRE5_REPEAT_KEYS];
  u16 Index[HRE5_REPEAT_INDEX];
  Hre5_Kwy__RepeatEntry Entry[HRE5_REPEAT_KEYS];
  u32 Used;
  u32 Clock;
  u32 Counted;                 // lines counted since the last summary
  u32 LastWritten;             // sequence of the line written last
  f64 CountingSince;
  Hre5_Kwy__RepeatLine Last;   // the line counted last (Text not kept)
};

// A window starts zeroed, or is emptied here (a new log file, a new page).
ORV_API void Hre5_Kwy__RepeatReset(Hre5_Kwy__RepeatWindow* w);
// Offers a line to the window. Answers bit 0 when the line is to be written,
// bit 1 when the summary in *summary (summary_size bytes, text in summary_text
// of HRE5_REPEAT_SUMMARY bytes) is to be written first.
constexpr u32 HRE5_REPEAT_WRITE = 1, HRE5_REPEAT_SUMMARISE = 2;
ORV_API u32 Hre5_Kwy__RepeatOffer(Hre5_Kwy__RepeatWindow* w, const Hre5_Kwy__RepeatLine* line,
                                  Hre5_Kwy__RepeatLine* summary, char* summary_text);
// Whether the window would count the line as a repeat (and not write it);
// keeps the line's hash in it for the offers that follow.
ORV_API u32 Hre5_Kwy__RepeatKnown(const Hre5_Kwy__RepeatWindow* w, Hre5_Kwy__RepeatLine* line);
// The summary of the lines counted so far, if any (answers 1 and fills it).
ORV_API u32 Hre5_Kwy__RepeatFlush(Hre5_Kwy__RepeatWindow* w, f64 seconds, Hre5_Kwy__RepeatLine* summary,
                                  char* summary_text);
// The console and log-file summaries of the lines counted so far, written
// now; with forget both windows are emptied after them (a log file opens or
// closes: its lines are no reference for the next one's).
ORV_API void Hre5_Kwy__LogRepeatsFlush(u32 forget);
// The log's numbering starts again (SyKi_l.LogSequence 0: the next line is
// line 1). The console's and the log file's repeat counts are written first
// and both windows emptied, so that a later summary names only lines written
// since, by their new numbers.
ORV_API void Hre5_Kwy__LogSequenceRestart(void);

// ---------------------------------------------------------------------------
// Floods. Lines that carry a time or a count all differ, and the repeat
// windows cannot fold them. A line the console's repeat window would write
// (not a repeat) takes one of its log code's burst for the window:
// HRE5_LIMIT_BURST, HRE5_LIMIT_ERROR_BURST at level 7; past it the line is held
// back: counted, given no sequence number and written nowhere (console, file,
// ring, page), so the numbers stay gap-free for the ring's readers. Repeats
// are folded as before and take no burst. The window (HRE5_LIMIT_WINDOW
// seconds of the monotonic clock, LAUNCH slot +8) is one for all codes; the
// first log call after it ends writes, at each code with held-back lines,
// "Held back N lines of log code C (group/module/level) in the last S s" and
// starts the next; the log file's open and close write what is pending (at
// the close before its last line). The burst is sized from the distinct lines
// a start beside the window writes of one code (324) and a make (64); the
// window is long enough that a run of a few minutes sees one burst of a flood
// (about 350 bytes a line in the file and the page): a skipped-frame line at
// hundreds a second adds some 170 KB to the log folder in five minutes.
constexpr u32 HRE5_LIMIT_CODES = 512;
constexpr u32 HRE5_LIMIT_BURST = 512;
constexpr u32 HRE5_LIMIT_ERROR_BURST = 2048;
constexpr f64 HRE5_LIMIT_WINDOW = 300.0;
constexpr u32 HRE5_LIMIT_SUMMARY = 192;  // room for a summary text

// Kept under the caller's lock (the log's repeat lock); starts zeroed.
struct Hre5_Kwy__LogLimit {
  f64 WindowStart;                  // monotonic seconds
  u32 Started;                      // 0 until the first roll
  u32 Reserved;
  u32 Passed[HRE5_LIMIT_CODES];     // lines written in this window
  u32 Held[HRE5_LIMIT_CODES];       // lines held back in this window
};
static_assert(sizeof(Hre5_Kwy__LogLimit) == 16 + 8 * HRE5_LIMIT_CODES);

// The burst of a code's window.
ORV_API u32 Hre5_Kwy__LimitBurst(u32 code);
// Answers 1 when a line of code is to be written (it takes one of the burst),
// 0 when it is held back (it is counted).
ORV_API u32 Hre5_Kwy__LimitAdmit(Hre5_Kwy__LogLimit* l, u32 code);
// Before a line at now: when the window has ended (or with force), the held-
// back counts go to held (HRE5_LIMIT_CODES entries), the window's length to
// *seconds, and a new window starts at now. Answers the number of codes with
// held-back lines; 0 also while the window goes on (held and *seconds are then
// untouched). The first call only starts the first window.
ORV_API u32 Hre5_Kwy__LimitRoll(Hre5_Kwy__LogLimit* l, f64 now, u32 force, u32* held, f64* seconds);
// The summary text of held lines of code (size bytes); answers its length.
ORV_API u32 Hre5_Kwy__LimitSummary(char* out, u32 size, u32 code, u32 held, f64 seconds);
// The log's held-back counts pending now, written; a new window starts.
ORV_API void Hre5_Kwy__LogLimitFlush(void);

// ---------------------------------------------------------------------------
// The log ring (SyKi_l.LogRing, the "Blackbox Log" table): once it is set,
// line s also goes to slot (s - 1) & 0xFFF: at byte 128 k of its items the
// header, then the UTF-8 text cut at a character boundary with its NUL; the
// slot's group holds {128 k, text bytes + 1, s}. While a line is written
// into a slot, its sequence word reads 0; s is stored last (release).
// RingWrite's callers take turns (the log's lock).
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
// Line `sequence` read back without a lock: HRE5_RING_COPIED with its header
// and text (NUL-ended; room HRE5_RING_SLOT_BYTES) when its slot held that
// line unchanged from before to after the copy; HRE5_RING_NOT_YET when the
// slot holds an older line or none (being written); HRE5_RING_GONE when a
// later line took the slot, or the ring is not one the launch makes.
enum : u32 { HRE5_RING_COPIED = 0, HRE5_RING_NOT_YET = 1, HRE5_RING_GONE = 2 };
ORV_API u32 Hre5_Kwy__RingRead(const JxKo__Ti_t* ring, u32 sequence, Hre5_Kwy__RingHeader* header, char* text);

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
// preference record, study box 0x8D).
ORV_API u64 JiWx__SyTz4__Hre__Hre5_Kwy__SmaKzSmu__ToKz_Yy(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz4__Hre__Hre5_Kwy__SmaKzSmu__Tra(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz4__Hre__Hre5_Kwy__SmaKzSmu__SmzYe(HriKx_v* ctx);

// ---------------------------------------------------------------------------
// The typing-text row (type 651, 1,384 bytes, saved with the attic store):
// element 0 of the "Computer Dialog" collection. Text references are u64,
// text index low and text collection high; term references are ToVy.
// Fields marked "kept" are carried in the row but not read by this system's
// functions.
struct TypingTextCommand {
  u64 Text;
  u64 Kept;
  ToVy Term;
};
static_assert(sizeof(TypingTextCommand) == 32);

struct TypingTextTerm {
  u64 Text;         // the term's explanation line
  u8 Kept[24];
  ToVy Term;
};
static_assert(sizeof(TypingTextTerm) == 48);

struct TypingTextRecord {
  u16 Flags;              // 0x1 listening, 0x2 typing (bound), 0x10, 0x180 command state
  u16 CursorWord[2];      // a u32 kept as two halves at its 2-byte place
  u16 CursorHalf;
  u8 TermCount;           // 0-10
  u8 LastGrownTerm;
  u8 SelectedTerm;        // 255: the last term
  u8 SecondCursor;        // 255: take SecondLimit
  u8 SecondLimit;
  u8 Kept13[3];
  u64 TypedLine;          // the parser's input
  u64 Transcript;
  u64 Kept32[2];          // two 192-byte texts
  ToVy BoundElement;      // the text element the typed line is bound to
  u64 BoundText;          // its own text, kept while bound
  u64 Phrase;
  u64 Kept80;             // a 512-byte text
  u64 Acknowledgement;
  u8 ResetTo10[3];
  u8 FirstObject;         // 10 = none, as the next four
  u8 SecondObject;
  u8 FirstUnresolved;
  u8 CommandEntry;        // 9 when the selected command is shown
  u8 LastVerb;
  u8 Kept104[16];
  u64 PhraseCopy;
  u64 History;
  u8 Kept136[416];
  TypingTextCommand Commands[10];
  TypingTextTerm Terms[10];
  u64 ParserTexts[4];     // the parser's four output texts (reply, learnt, 2, 3)
};
static_assert(sizeof(TypingTextRecord) == 1384);
static_assert(offsetof(TypingTextRecord, Flags) == 0);
static_assert(offsetof(TypingTextRecord, CursorWord) == 2);
static_assert(offsetof(TypingTextRecord, CursorHalf) == 6);
static_assert(offsetof(TypingTextRecord, TermCount) == 8);
static_assert(offsetof(TypingTextRecord, LastGrownTerm) == 9);
static_assert(offsetof(TypingTextRecord, SelectedTerm) == 10);
static_assert(offsetof(TypingTextRecord, SecondCursor) == 11);
static_assert(offsetof(TypingTextRecord, SecondLimit) == 12);
static_assert(offsetof(TypingTextRecord, TypedLine) == 16);
static_assert(offsetof(TypingTextRecord, Transcript) == 24);
static_assert(offsetof(TypingTextRecord, Kept32) == 32);
static_assert(offsetof(TypingTextRecord, BoundElement) == 48);
static_assert(offsetof(TypingTextRecord, BoundText) == 64);
static_assert(offsetof(TypingTextRecord, Phrase) == 72);
static_assert(offsetof(TypingTextRecord, Kept80) == 80);
static_assert(offsetof(TypingTextRecord, Acknowledgement) == 88);
static_assert(offsetof(TypingTextRecord, ResetTo10) == 96);
static_assert(offsetof(TypingTextRecord, FirstObject) == 99);
static_assert(offsetof(TypingTextRecord, SecondObject) == 100);
static_assert(offsetof(TypingTextRecord, FirstUnresolved) == 101);
static_assert(offsetof(TypingTextRecord, CommandEntry) == 102);
static_assert(offsetof(TypingTextRecord, LastVerb) == 103);
static_assert(offsetof(TypingTextRecord, Kept104) == 104);
static_assert(offsetof(TypingTextRecord, PhraseCopy) == 120);
static_assert(offsetof(TypingTextRecord, History) == 128);
static_assert(offsetof(TypingTextRecord, Kept136) == 136);
static_assert(offsetof(TypingTextRecord, Commands) == 552);
static_assert(offsetof(TypingTextCommand, Term) == 16 && offsetof(TypingTextTerm, Term) == 32);
static_assert(offsetof(TypingTextRecord, Terms) == 872);
static_assert(offsetof(TypingTextRecord, ParserTexts) == 1352);
constexpr u32 TYPING_TEXT_TYPE = 651;

// ---------------------------------------------------------------------------
// Element status codes for the layout engine's error overlay: the class of a
// code (0 and 9 -> 1, 1-8 -> 0, 10-15 -> 2, 16-19 -> 3, 20 -> 4, 21-24 -> 5,
// 25-27 -> 6, 28 and above -> 7), and the last entry of [first, end) that is
// not all ones, scanning backward (all ones when there is none).
ORV_API u32 Hre5_Kwy__Yz__Do_q(u32 code);
ORV_API u32 Hre5_Kwy__Mo__MoTiCha__Se_wTi(const u32* first, const u32* end);
constexpr u16 TYPING_TEXT_TYPING = 0x0002;     // Flags: the typed line is bound to a text element
constexpr u16 TYPING_TEXT_BOUND_NEW = 0x0010;  // Flags: cleared when a binding is made

// ---------------------------------------------------------------------------
// Term resolution: classifies the typed line's words (at most ten, at white
// space, without '[', ']' and '|') by the terms on their entries, writes
// the entry lines, the phrase (+72, +120), empties +128, clears the entries
// past the count but the shown command, moves the cursors to the newest
// word and hands the selected word to the term store. The caller holds the
// row exclusive (C.0) and fetched for writing. Answers 0.
ORV_API u32 Hre5_Kwy__DruSmx__Ye__KroNi_y(HriKx_v* ctx, TypingTextRecord* row);

// Typing text updates (operations; no operand):
// the finished line into the transcript, then the command its last verb
// names (announced once: SyKi_l.LastDialogCommand); a command whose address
// is not in the operation table runs nothing (status 24).
ORV_API u64 JiWx__SyTz4__Hre__Hre5_Kwy__MiDru__Smx__Dru_Mo(HriKx_v* ctx);
// Typing mode on or off: the typed line takes the place of the current text
// element's own text, and gives it back when the mode ends.
ORV_API u64 JiWx__SyTz4__Hre__Hre5_Kwy__MiDru__TreDry(HriKx_v* ctx);
// Find and replace in the typed text: nothing to do.
ORV_API u64 JiWx__SyTz4__Hre__Hre6_Ni__DruKz__Find(HriKx_v* ctx);
ORV_API u64 JiWx__SyTz4__Hre__Hre6_Ni__DruKz__Replace(HriKx_v* ctx);
