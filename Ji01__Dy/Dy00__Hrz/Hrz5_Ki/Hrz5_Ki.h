// Launch spine: the global system record, the four bridge tables, start-up,
// run loop and shut-down.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"
#include "ViewState.h"
#include "KalRecords.h"
#include <signal.h>
#include <stdarg.h>

// ---------------------------------------------------------------------------
// Bridge tables. Each is an array of 8-byte words: a version word, then the
// services. The slot order is part of the interface between the modules.

typedef f64 (*MoDz__ClockFn)(void);
typedef int (*MoDz__ShellFn)(HriKx_v* ctx, int level, const char* command, char* out, u32 out_size, u32* out_length);
typedef int (*MoDz__NotifyFn)(HriKx_v* ctx, int severity, const char* title, const char* text, const char* icon);
typedef int (*MoDz__AlertFn)(HriKx_v* ctx, const char* title, const char* text, const char* button1,
                             const char* button2, const char* button3, const char* help_page);
typedef int (*MoDz__ProgressFn)(HriKx_v* ctx);
typedef u32 (*MoDz__AssetsMakeFn)(HriKx_v* ctx);
typedef void (*MoDz__AssetsEraseFn)(HriKx_v* ctx);
typedef void (*MoDz__DsoUnloadMemFn)(HriKx_v* ctx, void* handle, int descriptor);
typedef int (*MoDz__DsoUnloadFn)(HriKx_v* ctx, void* handle);
typedef void* (*MoDz__DsoLoadMemFn)(HriKx_v* ctx, const void* data, u32 size, int* out_descriptor);
typedef void* (*MoDz__DsoLoadFn)(HriKx_v* ctx, const char* path);
typedef void* (*MoDz__DsoSymbolFn)(HriKx_v* ctx, void* handle, const char* name);
typedef u32 (*MoDz__DsoSupportedFn)(void);
typedef void* (*MoDz__AllocFn)(HriKx_v* ctx, u64 size);
typedef void (*MoDz__FreeFn)(HriKx_v* ctx, void* pointer);
typedef void* (*MoDz__CopyFn)(void* destination, const void* source, u64 n);
typedef u32 (*MoDz__EqualFn)(const void* a, const void* b, u64 n);
typedef int (*MoDz__MakePathFn)(HriKx_v* ctx, const char* path);
typedef i64 (*MoDz__FileSizeFn)(FILE* file);
typedef FILE* (*MoDz__FileCreateFn)(HriKx_v* ctx, const char* folder, const char* name);
typedef int (*MoDz__FileRemoveFn)(HriKx_v* ctx, const char* folder, const char* name);
typedef int (*MoDz__FileCopyFn)(HriKx_v* ctx, const char* destination_folder, const char* source_folder, const char* name);
typedef void* (*MoDz__FileReadFn)(HriKx_v* ctx, const char* path, u64* out_size);
typedef int (*MoDz__FileWriteFn)(HriKx_v* ctx, const char* folder, const char* name, const void* data, u64 size);
struct Hrx2_Tz__PackageRequest;
typedef int (*MoDz__FileGetFn)(HriKx_v* ctx, Hrx2_Tz__PackageRequest* request);
typedef int (*MoDz__MailJsonFn)(HriKx_v* ctx, const char* attachment, const char* url, const char* domain,
                                const char* token, const char* sender_name, const char* sender_address,
                                const char* recipient_name, const char* recipient_address, const char* subject,
                                const char* text, const char* spare);
typedef u32 (*MoDz__Base64RoomFn)(u32 n);
typedef u32 (*MoDz__Base64Fn)(char* out, u32 out_size, const void* data, u32 n);
typedef void (*MoDz__PrintFn)(const char* format, ...);
typedef void (*MoDz__LogFn)(HriKx_v* ctx, u32 code, const char* format, ...);
typedef void (*MoDz__FatalFn)(int fatal, HriKx_v* ctx, u32 code, u32 sub_code, const char* format, ...);

struct MoDz__BridgeTable {
  u64 Version;                           // +0   0x4481
  MoDz__ClockFn Monotonic;               // +8
  MoDz__ClockFn SinceStart;              // +16
  MoDz__ClockFn Now;                     // +24
  MoDz__ClockFn Local;                   // +32
  MoDz__ShellFn Shell;                   // +40
  MoDz__NotifyFn Notify;                 // +48
  MoDz__AlertFn Alert;                   // +56
  MoDz__ProgressFn Progress;             // +64
  MoDz__AssetsMakeFn ServiceAssetsMake;  // +72
  MoDz__AssetsEraseFn ServiceAssetsErase;// +80
  MoDz__AssetsMakeFn EngineAssetsMake;   // +88
  MoDz__AssetsEraseFn EngineAssetsErase; // +96
  MoDz__DsoUnloadMemFn DsoUnloadMemory;  // +104
  MoDz__DsoUnloadFn DsoUnload;           // +112
  MoDz__DsoLoadMemFn DsoLoadMemory;      // +120
  MoDz__DsoLoadFn DsoLoad;               // +128
  MoDz__DsoSymbolFn DsoSymbol;           // +136
  MoDz__DsoSupportedFn DsoSupported;     // +144
  MoDz__AllocFn Alloc;                   // +152
  MoDz__FreeFn Free;                     // +160
  MoDz__AllocFn Alloc2;                  // +168
  MoDz__FreeFn Free2;                    // +176
  MoDz__CopyFn Copy;                     // +184
  MoDz__EqualFn Equal;                   // +192
  MoDz__MakePathFn MakePath;             // +200
  MoDz__FileSizeFn FileSize;             // +208
  MoDz__FileCreateFn FileCreate;         // +216
  MoDz__FileRemoveFn FileRemove;         // +224
  MoDz__FileRemoveFn FileRecycle;        // +232
  MoDz__FileCopyFn FileCopy;             // +240
  MoDz__FileCopyFn FileMove;             // +248
  MoDz__FileReadFn FileRead;             // +256
  MoDz__FileWriteFn FileWrite;           // +264
  MoDz__FileGetFn FileGet;               // +272
  MoDz__MailJsonFn MailJson;             // +280
  MoDz__Base64RoomFn Base64Room;         // +288
  MoDz__Base64Fn Base64;                 // +296
  MoDz__PrintFn Print;                   // +304
  MoDz__LogFn Log;                       // +312
  MoDz__FatalFn Fatal;                   // +320
  void* Reserved[3];                     // +328 .. +344
};
static_assert(sizeof(MoDz__BridgeTable) == 352);
static_assert(offsetof(MoDz__BridgeTable, Monotonic) == 8);
static_assert(offsetof(MoDz__BridgeTable, Shell) == 40);
static_assert(offsetof(MoDz__BridgeTable, DsoLoadMemory) == 120);
static_assert(offsetof(MoDz__BridgeTable, MakePath) == 200);
static_assert(offsetof(MoDz__BridgeTable, FileGet) == 272);
static_assert(offsetof(MoDz__BridgeTable, Print) == 304);
static_assert(offsetof(MoDz__BridgeTable, Log) == 312);
static_assert(offsetof(MoDz__BridgeTable, Fatal) == 320);

struct Hrx6_Ku__MemoryRecord;
struct Hra7_Ta__PdfReport;  // the report's metrics: unit length, page width, page height
struct Hrx6_Ku__SlotTable;
typedef void (*SyKwi__ConsoleFn)(HriKx_v* ctx);
typedef void (*SyKwi__DesktopFn)(HriKx_v* ctx, u32 request);
typedef void* (*SyKwi__ReallocFn)(HriKx_v* ctx, void* pointer, u64 size);
typedef void* (*SyKwi__CallocFn)(HriKx_v* ctx, u64 size);
typedef void* (*SyKwi__FillFn)(void* pointer, u64 n, int byte);
typedef void* (*SyKwi__ZeroFn)(void* pointer, u64 n);
typedef u32 (*SyKwi__MemMakeFn)(HriKx_v* ctx, Hrx6_Ku__MemoryRecord* record, u64 size);
typedef void (*SyKwi__MemFreeFn)(HriKx_v* ctx, Hrx6_Ku__MemoryRecord* record);
typedef u32 (*SyKwi__MemCarveFn)(HriKx_v* ctx, Hrx6_Ku__MemoryRecord* record, Hrx6_Ku__SlotTable* table, u32 count,
                                  u32 stride);
typedef u32 (*SyKwi__MemTableFn)(HriKx_v* ctx, Hrx6_Ku__MemoryRecord* record, Hrx6_Ku__SlotTable* table);
typedef int (*SyKwi__LayoutSaveFn)(HriKx_v* ctx, u32 kind, u32 number);
typedef int (*SyKwi__PdfReportFn)(HriKx_v* ctx, Hra7_Ta__PdfReport* metrics, const char* folder);
typedef int (*SyKwi__IniCallbackFn)(HriKx_v* ctx, const char* section, const char* key, const char* value, void* user);
typedef int (*SyKwi__IniBrowseFn)(HriKx_v* ctx, SyKwi__IniCallbackFn callback, const char* path, void* user);
typedef int (*SyKwi__IniFileFn)(HriKx_v* ctx, const char* folder, const char* name);
typedef u32 (*SyKwi__NumberTextFn)(char* out, u32 size, u64 value);
typedef u32 (*SyKwi__RealTextFn)(char* out, u32 size, f64 value);
typedef u32 (*SyKwi__EmptyTextFn)(char* out);
typedef u32 (*SyKwi__NothingFn)(void);
typedef int (*SyKwi__SpeakFn)(HriKx_v* ctx, u32 voice, const char* text);

struct SyKwi__BridgeTable {
  u64 Version;                            // +0   1
  SyKwi__ConsoleFn Console;               // +8
  SyKwi__DesktopFn Uninstall;             // +16
  SyKwi__DesktopFn Install;               // +24
  SyKwi__ReallocFn Realloc;               // +32
  SyKwi__CallocFn Calloc;                 // +40
  SyKwi__FillFn Fill;                     // +48
  SyKwi__ZeroFn Zero;                     // +56
  SyKwi__MemMakeFn MemMake;               // +64
  SyKwi__MemMakeFn MemResize;             // +72
  SyKwi__MemFreeFn MemFree;               // +80
  SyKwi__MemCarveFn MemTake;              // +88
  SyKwi__MemTableFn MemTakeGrow;          // +96
  SyKwi__MemFreeFn MemReset;              // +104
  SyKwi__MemTableFn MemTableTake;         // +112
  SyKwi__MemFreeFn MemTableReset;         // +120
  SyKwi__LayoutSaveFn LayoutSave;         // +128
  SyKwi__PdfReportFn PdfReport;           // +136
  SyKwi__IniBrowseFn IniBrowse;           // +144
  SyKwi__IniFileFn LayoutDefaults;        // +152
  SyKwi__IniCallbackFn LayoutCallback;    // +160
  SyKwi__IniFileFn LayoutWrite;           // +168
  SyKwi__NumberTextFn BinaryText;         // +176
  SyKwi__NumberTextFn HexText;            // +184
  SyKwi__NumberTextFn DecimalText;        // +192
  SyKwi__RealTextFn RealText;             // +200
  SyKwi__EmptyTextFn EmptyText;           // +208
  SyKwi__NothingFn Nothing;               // +216
  SyKwi__SpeakFn Speak;                   // +224
  const char* DialogError;                // +232
};
static_assert(sizeof(SyKwi__BridgeTable) == 240);
static_assert(offsetof(SyKwi__BridgeTable, MemMake) == 64);
static_assert(offsetof(SyKwi__BridgeTable, LayoutSave) == 128);
static_assert(offsetof(SyKwi__BridgeTable, IniBrowse) == 144);
static_assert(offsetof(SyKwi__BridgeTable, BinaryText) == 176);
static_assert(offsetof(SyKwi__BridgeTable, Speak) == 224);
static_assert(offsetof(SyKwi__BridgeTable, DialogError) == 232);

struct SyGwo__BridgeTable {
  u64 Version;    // 1
  void* End;      // null
};

typedef int (*SyTro__BuildFn)(HriKx_v* ctx, const void* ignored, u32 number, const char* folder,
                              const char* configuration, const char* source_name);
typedef void (*SyTro__LibraryFolderFn)(HriKx_v* ctx, const char* executable_name, ...);
struct SyTro__BridgeTable {
  u64 Version;                          // +0  1
  SyTro__BuildFn BuildShaderModule;     // +8
  SyTro__LibraryFolderFn LibraryFolder; // +16
  void* End;                            // +24 null
};
static_assert(sizeof(SyTro__BridgeTable) == 32);

ORV_API const MoDz__BridgeTable MoDz__Table;
ORV_API const SyKwi__BridgeTable SyKwi__Table;
ORV_API const SyGwo__BridgeTable SyGwo__Table;
ORV_API const SyTro__BridgeTable SyTro__Table;

// ---------------------------------------------------------------------------
// The global system record. Zero at load; its start-up fields are written on
// the main thread by the steps of the launch sequence.

struct SyKi__StdCapture {
  i32 OutRead, OutWrite, OutSaved;
  i32 ErrRead, ErrWrite, ErrSaved;
  u32 DrainCount;
  u32 BytesDrained;
};

struct SyKi__Strings {
  char* Language;
  char* Argv0;
  char* LaunchPath;
  char* HostName;
  char* UniqueUserName;
  char* PrivilegeName;
  char* FullUserName;
};

// Folder paths, each ending in "/". The order is fixed.
enum SyKi__PathIndex : u32 {
  SYKI_PATH_RECYCLE, SYKI_PATH_AUTORUN, SYKI_PATH_DATA_COLD, SYKI_PATH_DATA_HOT,
  SYKI_PATH_BRANDED, SYKI_PATH_CUSTOM, SYKI_PATH_CACHE, SYKI_PATH_BACKUP,
  SYKI_PATH_STAGING, SYKI_PATH_SDK, SYKI_PATH_HOME, SYKI_PATH_PROGRAM,
  SYKI_PATH_METADATA, SYKI_PATH_LOG, SYKI_PATH_SECURITY,
  SYKI_PATH_DOWNLOADS, SYKI_PATH_SHARE, SYKI_PATH_DESKTOP, SYKI_PATH_DOCUMENTS,
  SYKI_PATH_MUSIC, SYKI_PATH_PICTURES, SYKI_PATH_MOVIES,
  SYKI_PATH_COUNT
};
static_assert(SYKI_PATH_COUNT == 22);

struct SyKi__ShaderModule {
  void* Handle;
  i32 Descriptor;
  void* Entry;  // "SPV__Trz_y"
};

// ---------------------------------------------------------------------------
// Runtime blocks of the system record, written by the host launch and the
// system start, read by the runtime and the record store.

// Defaults words; only the named ones are read (the sound and colour counts
// of the store signals, the canvas scale, the picture limit).
struct SyKi__SysDefaults {
  u32 Words0[42];
  u32 SoundSamples;   // +168  44,100
  u32 CanvasUnits;    // +172  8,192
  u32 Words44[4];
  u32 ColorSide;      // +192  8,192
  u32 PictureLimit;   // +196  4,096
  u32 Words50[14];
};
static_assert(sizeof(SyKi__SysDefaults) == 256);
static_assert(offsetof(SyKi__SysDefaults, SoundSamples) == 168);
static_assert(offsetof(SyKi__SysDefaults, ColorSide) == 192);

struct SyKi__SlotDefaults {
  ToVy QueueRefs[3];  // the priority, scheduled and idle queues
  u32 Words[8];
};
static_assert(sizeof(SyKi__SlotDefaults) == 80);

// The default pool of table creations (SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu).
struct SyKi__DefaultPool {
  u32 HrxKu_Sz__Gri_wu;
};

struct SyKi__Record {
  i32 ExitCode;
  i32 ArgCount;
  i32 EnvCount;
  char** ArgVector;
  char** EnvVector;
  SyKi__StdCapture StdCapture;
  i64 ProcessId;
  void* KiSDL_v;
  void* KiVK_v;
  SyKi__SysDefaults SysDefaults;
  JxKo__Ti_t* PackageRegistry;  // packages table: item n is package n's TxKu__Header
  JxKo__Ti_t* BrainTable;       // brains table: item n is brain n's HriKx_v
  JxKo__Ti_t* PoolRegistry;     // pools table: item p is pool p (76-byte rows)
  JxKo__Ti_t* LogRing;          // "Blackbox Log"
  FILE* HtmlLogFile;
  i32 ErrorBoxFlag;             // 1 once the host launch is done
  u32 LaunchWords[2];
  i32 ProcessPriority;
  // From Flags through HtmlExportOn the system stop clears the block.
  u32 Flags;               // bits 3-4: user role (0 CORE, 8 GHOST, 16 KIOSK, 24 PRO); 0x2 runtime started
  SyKi__DefaultPool Hrz5_Ki__Ko;
  f64 TimeScale;
  f64 LocalClockOffset;
  f64 WallClockOffset;
  f64 StartClock;
  f32 StartupTimes[4];
  // The phase block: changed by atomic exchange or add, read with plain loads.
  f32 ProfileRate;         // 0.25
  u32 ActiveBrains;        // worker brains that acknowledge a phase
  u32 PhaseAcks;
  u32 Tick;                // global tick, the last-use stamp of blocks (3 after the launch)
  u32 Phase;               // global phase 0 to 15; 15 shutting down
  u32 ExitLevel;
  SyKi__SlotDefaults SlotDefaults;
  u32 LogSequence;         // atomically incremented by the log
  u64 RecorderName;        // text handle
  u16 HtmlExportOn;
  u32 HtmlLogDrained;
  u32 VersionRecord[8];
  const MoDz__BridgeTable* MoDz;
  const SyKwi__BridgeTable* SyKwi;
  const SyGwo__BridgeTable* SyGwo;
  const SyTro__BridgeTable* SyTro;
  void* EntryTable;
  SyKi__ShaderModule ShaderModule;
  u8 CommandFlags[4];      // quiet, install request, erase request, task count
  i32 UserIds[2];          // records' owner (SUDO_UID/PKEXEC_UID aware), real user id
  FILE* LogFile;
  SyKi__Strings Strings;
  char* Paths[SYKI_PATH_COUNT];
  Hrz4_Bu__ViewState ViewState;  // window layout edited by the hot keys, saved as the layout-state file
  f64 PauseClock;          // seconds since start when the system paused
  struct sigaction SignalAction;
  i32 ModuleCounter;       // run-time modules (Hrx5_Ji__JiSwiGryJiKo__Cha/Chi)
  i32 LogoutDone;          // 1 after the first logout (atomic exchange); the stop leaves it
  const char* AlertTitle;
  const char* AlertButtonText;
  // The description parser's blocks: written by a parse, read by others
  // only while KalCounters.Busy is 0.
  KalBuffer KalBuffers[KAL_BUFFERS];
  KalItem KalItems[KAL_ITEMS];
  Kal__Counters KalCounters;
  // The typing dialog: 1 while the typed line is bound to a text element,
  // and the last command the transcript update ran, so each is announced once.
  u8 ModeToggle;
  u32 ModeWord;            // 1 or 2 while a source call asked for view mode 4 or 5 (atomic exchange)
  u64 LastDialogCommand;   // operation (column, row) read as one u64; 0 at start
};

ORV_API SyKi__Record SyKi_l;

// SyKi_l.Flags, read as the atomic it is: brains set and clear its bits
// while others run (the window's screens, a package close and its reopen).
inline u32 SyKi_Flags(void) { return __atomic_load_n(&SyKi_l.Flags, __ATOMIC_ACQUIRE); }

// User roles in SyKi_l.Flags bits 3-4.
constexpr u32 SYKI_ROLE_MASK = 0x18;
constexpr u32 SYKI_ROLE_KIOSK = 0x10;  // makes no persistent changes: no layout file, no store saved
inline bool SyKi_Kiosk(void) { return (SyKi_Flags() & SYKI_ROLE_MASK) == SYKI_ROLE_KIOSK; }
ORV_API const char* const Hrz5_Ki__KeSzGri__KuEN_vvkutf8[4];

// ---------------------------------------------------------------------------
// A work plan (type 578). Binding reads the argument type, the argument mode
// (flags & 3), the four argument references and the operation, which reads as
// one u64 row << 32 | column at +80.
struct Hrz5_Ki__WzSz_t {
  u64 Head;
  u32 ArgumentType;      // +8
  u32 Flags;             // +12 bits 0-1: argument mode
  ToVy Arguments[4];     // +16 .. +79
  u32 Column;            // +80
  u32 Row;               // +84
  i32 CallerWord1;       // +88
  i32 CallerWord2;       // +92
  f64 StartTime;         // +96 seconds since start (scheduled queue)
  u64 Reserved;          // +104
  u8 Tail[72];
};
static_assert(sizeof(Hrz5_Ki__WzSz_t) == 184);
static_assert(offsetof(Hrz5_Ki__WzSz_t, ArgumentType) == 8);
static_assert(offsetof(Hrz5_Ki__WzSz_t, Flags) == 12);
static_assert(offsetof(Hrz5_Ki__WzSz_t, Arguments) == 16);
static_assert(offsetof(Hrz5_Ki__WzSz_t, Column) == 80);
static_assert(offsetof(Hrz5_Ki__WzSz_t, Row) == 84);
static_assert(offsetof(Hrz5_Ki__WzSz_t, StartTime) == 96);
static_assert(offsetof(Hrz5_Ki__WzSz_t, Reserved) == 104);

// ---------------------------------------------------------------------------
// Work queues. A queue is named by the mind slot holding its cursor: 7
// priority, 8 scheduled, 9 idle; slot 10 holds the plan being run.
constexpr u32 HRZ5_QUEUE_PRIORITY = 7, HRZ5_QUEUE_SCHEDULED = 8, HRZ5_QUEUE_IDLE = 9;
constexpr u32 HRZ5_RUNNING_SLOT = 10;
constexpr u32 HRZ5_PLAN_TYPE = 578;
constexpr u32 HRZ5_NOT_ADDED = 0xFFFFFFFF;

// Adds a copy of the scratch plan for (row, column) to queue q; answers its
// index in the queue or HRZ5_NOT_ADDED (status 28 for a slot that holds no
// cursor or a periodic add without a running plan, 19 when the append gave no
// plan, 22 for a NaN start on the scheduled queue). On the scheduled queue a
// start >= 0 is due at max(now, start); a negative start is a period: the
// plan repeats the running one.
ORV_API u32 Hrz5_Ki__WzSz__Cha__wTi(HriKx_v* ctx, u32 q, u32 row, u32 column, u32 commit, i32 word2, f64 start,
                                   i32 word1);
ORV_API u32 Hrz5_Ki__AddPriorityWork(HriKx_v* ctx, u32 row, u32 column);
// Takes the next due plan of queue q and runs it between the profile timers;
// 1 when one ran.
ORV_API u32 Hrz5_Ki__WzTra_y(HriKx_v* ctx, u32 q);
// "JiWx_x%X_x%X" into a 96-byte buffer.
ORV_API u32 Hrz5_Ki__WzSz__Va__ChyUtf8(HriKx_v* ctx, char* out, u32 row, u32 column);
// Seeds the initial plans, then the start-up operation (30,1).
ORV_API void Hrz5_Ki__WzSz__Ya__ChyDe(HriKx_v* ctx);
// The start-up and shut-down argument record ({1, 8}, a cleared type-557
// value, the known-users reference) pushed and (row, column) run with it;
// 0, or 28 when a pushed value has another type.
ORV_API i32 Hrz5_Ki__StartRecord__Run(HriKx_v* ctx, u32 row, u32 column);

// The host update pulse's period (the single-precision 1/60 widened); also
// the pace of a repeating plan whose own period is unusable.
constexpr f64 HRZ5_PULSE_PERIOD = (f64)(1.0f / 60.0f);
// The period of a plan (row, column) that repeats itself: the f32 that
// leads element 0 of the preference record, study box 0x8D (shared gate D.0), or 0
// when the record holds no element 0. A stored period that is 0, negative,
// NaN or infinite would make the plan due at once again and again, or never:
// the pulse period stands in, and the first use of each such value is logged
// (*said keeps the value logged last).
ORV_API f64 Hrz5_Ki__StoredPeriod(HriKx_v* ctx, u32 row, u32 column, u64* said);

// A change of the queues: committing a plan raises a counter that idle
// workers sleep on. A phase change wakes them all (WorkWake), a new plan one
// of them (WorkAdded). An idle worker waits in WorkIdle: one at a time keeps
// the short watch for scheduled plans coming due, the others sleep until a
// plan is added, the watch is handed on, or `seconds` pass.
ORV_API u32 Hrz5_Ki__WorkSeen(void);
ORV_API void Hrz5_Ki__WorkWake(void);
ORV_API void Hrz5_Ki__WorkAdded(void);
ORV_API void Hrz5_Ki__WorkWait(u32 seen, f64 seconds);
ORV_API void Hrz5_Ki__WorkIdle(u32 seen, f64 seconds);
// The due times the watch sleeps by: a scheduled plan committed with its
// start (DueAdded, which stands for WorkAdded there), a scheduled take that found nothing due at `at`
// (DueNone: times up to it are gone), the first time still known (DueFirst:
// +inf with none, NaN when more were added than are kept), and a fresh
// start of the queues (DueForget).
ORV_API void Hrz5_Ki__DueAdded(f64 start);
ORV_API void Hrz5_Ki__DueNone(f64 at);
ORV_API f64 Hrz5_Ki__DueFirst(void);
ORV_API void Hrz5_Ki__DueForget(void);

// The operation addresses the seeding fills the queues with, in order.
struct Hrz5_Ki__Seed {
  u8 Queue;       // 7 priority, 9 idle
  u8 Argument;    // 0 as left, 1 the Processors table, 2 the five idle arguments
  u16 Row;
  u32 Column;
};
ORV_API const Hrz5_Ki__Seed Hrz5_Ki__SeedPlans[];
ORV_API const u32 Hrz5_Ki__SeedPlanCount;

// ---------------------------------------------------------------------------
// Launch sequence.

ORV_API void Hrz5_Ki__LaunchOpen(HriKx_v* ctx);
// The exit statuses of a start-up that ends before its log.
constexpr int HRZ5_EXIT_ALREADY_RUNNING = 1;    // another instance of this user holds the lock
constexpr int HRZ5_EXIT_ARGUMENTS = 2;          // the command line was refused
constexpr int HRZ5_EXIT_FOLDERS_REFUSED = 255;  // a folder cannot hold the program's files (a failed start's status)
constexpr int HRZ5_EXIT_LIMIT_REFUSED = 255;    // a resource limit the start cannot run under
// The main thread's stack the start needs, in KiB: its deepest path (the
// folders' step, the packages' reads and the store's install) ran in about
// 400 KiB. AddressSanitizer's guard zones around each local make the same
// path take about 700 KiB, so a build with it asks for 2 MiB.
#if defined(__SANITIZE_ADDRESS__)
constexpr unsigned long HRZ5_START_STACK_KIB = 2048;
#else
constexpr unsigned long HRZ5_START_STACK_KIB = 512;
#endif
// The start's first check: the soft stack limit is at least that need, raised
// where the hard limit lets it, and the threads' default stack size too
// (every thread made without a size of its own gets it). False when either
// cannot hold, after its line on standard output; to be called before any
// thread is made.
ORV_API bool Hrz5_Ki__StackLimitHolds(void);
// Ends such a start-up (help, version, a refused command line or start):
// the lock is released when this process holds it, the output flushed.
ORV_API [[noreturn]] void Hrz5_Ki__LaunchEnd(int status);
// The start's sweep of the journals a kill left (Hra6_Ku__JournalSweep), run
// in a child process that holds nothing of the start's (its locks, its
// output) and waited for at most `seconds` and until a stop signal: a file
// system that does not answer (a share whose server is gone) holds the child,
// never the start. At the bound or a stop the child is killed; one that does
// not end within a short grace is left (Left), holding nothing. What the sweep
// did not settle stays for its file's next open.
constexpr int HRZ5_SWEEP_DONE = 0;        // the sweep ended and answered 0
constexpr int HRZ5_SWEEP_FAILED = 1;      // it answered -1 (Error its errno, 0 unnamed), or a signal ended it (Signal)
constexpr int HRZ5_SWEEP_UNFINISHED = 2;  // still running at the bound: killed
constexpr int HRZ5_SWEEP_STOPPED = 3;     // a stop signal (Signal) came first: killed, or never started
constexpr int HRZ5_SWEEP_NOT_RUN = 4;     // the child could not be made or waited for (Error)
struct Hrz5_Ki__SweepRun {
  i32 Result;  // HRZ5_SWEEP_*
  i32 Error;
  i32 Signal;
  i32 Left;    // the killed child's pid while it is not reaped, else -1
};
// The start's bound on the sweep: the sweep of 10,000 kept journals takes
// about 0.45 s, so a sweep of real journals ends well within it even on a
// slow, loaded machine, while a start beside a file system that never answers
// goes on after a few seconds.
constexpr f64 HRZ5_SWEEP_SECONDS = 5.0;
ORV_API Hrz5_Ki__SweepRun Hrz5_Ki__JournalSweepBounded(f64 seconds);
// The start's step: the sweep bounded by HRZ5_SWEEP_SECONDS, with a line on
// the console for every end but DONE. After a stop the start goes on to its
// orderly end, as after a stop at any other of its steps.
ORV_API void Hrz5_Ki__StartSweep(void);
ORV_API void Hrz5_Ki__EntryOpen(HriKx_v* ctx);
ORV_API void Hrz5_Ki__RunLoop(HriKx_v* ctx);
// The no-window task road: 1 when it ran the runtime, else 0.
ORV_API u32 Hrz5_Ki__TaskRun(HriKx_v* ctx);
ORV_API void Hrz5_Ki__RunLoopCopy(HriKx_v* ctx);
ORV_API void Hrz5_Ki__EntryClose(HriKx_v* ctx);
ORV_API void Hrz5_Ki__LaunchClose(HriKx_v* ctx);
ORV_API void Hrz5_Ki__ClockStart(HriKx_v* ctx);
ORV_API void Hrz5_Ki__LaunchBannerOpen(HriKx_v* ctx);
ORV_API void Hrz5_Ki__LaunchBannerClose(HriKx_v* ctx);
ORV_API void Hrz5_Ki__EntryBannerOpen(HriKx_v* ctx);
ORV_API void Hrz5_Ki__EntryBannerClose(HriKx_v* ctx);
ORV_API int Hrz5_Ki__Main(int argc, char** argv);
// SIGINT, SIGTERM and SIGHUP ask the run loop or the task run to end in the
// orderly shut-down (signals the starter ignored stay ignored);
// Hrz5_Ki__StopSignal is the first stop signal seen, else 0. The note is safe
// inside a signal handler. Hrz5_Ki__StopWait waits up to `seconds`, or less
// when a stop signal comes (at once when one came before): answers that signal,
// else 0.
ORV_API void Hrz5_Ki__StopSignalsInstall(void);
ORV_API int Hrz5_Ki__StopSignal(void);
ORV_API void Hrz5_Ki__StopSignalNote(int signal);
ORV_API int Hrz5_Ki__StopWait(f64 seconds);
// The stop signals as a set (for a wait that lets them in only while it waits).
ORV_API void Hrz5_Ki__StopSignalSet(sigset_t* out);

// Shorthands for the LAUNCH services; valid only while the bridge is open.
#define ORV_LOG(ctx, code, ...) SyKi_l.MoDz->Log((ctx), (code), __VA_ARGS__)
#define ORV_PRINT(...) SyKi_l.MoDz->Print(__VA_ARGS__)
#define ORV_FATAL(ctx, code, sub, ...) SyKi_l.MoDz->Fatal(1, (ctx), (code), (sub), __VA_ARGS__)
// A stand-in's one line: "Fn STUB_ONLY = %s" with a name, always at this code.
#define ORV_STUB_ONLY_CODE 45
#define ORV_STUB_ONLY_NAMED(ctx, name) ORV_LOG((ctx), ORV_STUB_ONLY_CODE, "Fn STUB_ONLY = %s", (name))
#define ORV_STUB_ONLY(ctx) ORV_STUB_ONLY_NAMED((ctx), __func__)
#define ORV_CODE_TODO(ctx, code, sub) \
  ORV_FATAL((ctx), (code), (sub), "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n", __func__, __FILE__, __LINE__)

// ---------------------------------------------------------------------------
// The single-instance lock, the version file and the last two bridges.
ORV_API int Hrz5_Ki__SingleInstance(HriKx_v* ctx);
// The lock in the state folder ("Orvanta.lock" in Data_Hot), taken once the
// folders are set: 1 when this process holds it; 0 when another instance or
// start holds it or it cannot be taken, its lines printed (the start ends).
ORV_API int Hrz5_Ki__SingleInstanceFolder(HriKx_v* ctx);
// The lock object of this user: "/Orvanta.<effective user id>".
ORV_API void Hrz5_Ki__SingleInstanceName(char* out, u32 size);
ORV_API void Hrz5_Ki__SingleInstanceUnlink(void);
// In a child of a fork that must not hold the instance (the start's sweep):
// the locks' descriptors and the lock's page let go of in the child alone,
// nothing removed, so that a child that lives on keeps no start out.
ORV_API void Hrz5_Ki__SingleInstanceLetGo(void);
ORV_API u32 Hrz5_Ki__VersionFileExport(HriKx_v* ctx);
ORV_API void Hrz5_Ki__PlatformOpen(HriKx_v* ctx);
ORV_API void Hrz5_Ki__PlatformClose(HriKx_v* ctx);
ORV_API void Hrz5_Ki__WeldOpen(HriKx_v* ctx);
ORV_API void Hrz5_Ki__WeldClose(HriKx_v* ctx);
// The layout-state version word read from the node package (1 when current).
ORV_API u32 Hrz5_Ki__LayoutVersion(void);

// ---------------------------------------------------------------------------
// Places in the first row of the "Processors" table that the runtime reads
// and writes, until that record is laid out by its owner.
constexpr u32 HRZ5_PROCESSORS_TABLE = 0x400024;
constexpr u32 HRZ5_PROCESSORS_COUNT_AT = 32;   // u32 logical processor count
constexpr u32 HRZ5_PROCESSORS_POOLS_AT = 40;   // u64 pool bytes used, then u64 usable
constexpr u32 HRZ5_PROCESSORS_CLOCK_AT = 36;   // f32 processor clock in GHz
constexpr u32 HRZ5_PROCESSORS_MEMORY_AT = 56;  // u64 shared memory bytes, then u64 bus value
constexpr u32 HRZ5_HOST_BOXES = 0x400013;

// ---------------------------------------------------------------------------
// Ending on a fault. A level of 8 or less ends the calling brain after (5,8);
// above 9 the first caller raises the exit level, notifies the desktop and
// exits 255, while every later caller waits for that exit.
ORV_API void Hrz5_Ki__BriDz__Yi(HriKx_v* ctx, u32 unused, u32 level, const char* message);
// The launch close and the exit after it run once, whichever threads end the
// process (the main thread's return, a brain's fatal report): the first
// thread to ask holds the shut-down and answers 1; asked again on that thread
// (a fatal report from inside the shut-down) it answers 0, so that the caller
// ends the process at once; on any other thread it never returns.
ORV_API u32 Hrz5_Ki__StopHold(void);
// Test hook: called on a thread that finds the shut-down held by another,
// just before it waits for the end (null: nothing).
ORV_API void (*Hrz5_Ki__StopHeldElsewhere)(void);
// The runtime's signal handling: a signal thread takes SIGINT, SIGTERM,
// SIGHUP, SIGUSR2 and SIGXCPU while the runtime runs, each that the process
// does not ignore when it starts; SIGSEGV, SIGILL, SIGFPE, SIGBUS and SIGABRT
// write their text and end with 255. SIGINT, SIGTERM and SIGHUP are stop
// signals: noted (Hrz5_Ki__StopSignalNote) for the orderly shut-down, never a
// fatal report.
ORV_API void Hrz__SyBri__OnSignal(int signal, siginfo_t* info);
ORV_API void Hrz5_Ki__SignalsStart(HriKx_v* ctx);
// The fault handler runs on a stack of its own, so that a stack overflow
// still writes its text: each thread that may fault (the main thread, every
// brain) makes one once; it is given back when the thread ends.
ORV_API void Hrz5_Ki__FaultStackEnsure(void);
// The first step of a start: each of descriptors 0, 1 and 2 that the system
// says is closed (EBADF) gets /dev/null; any other is left as it is.
ORV_API void Hrz5_Ki__StandardDescriptorsEnsure(void);
ORV_API void Hrz5_Ki__SignalsStop(void);
// The text of a signal's report (empty for SIGCHLD, the unknown-signal form
// for others) and its sub-code; *action is what the signal does.
constexpr int HRZ5_SIGNAL_LOG = 0, HRZ5_SIGNAL_FATAL = 1, HRZ5_SIGNAL_STOP = 2;
ORV_API const char* Hrz5_Ki__SignalText(int signal, u32* sub_code, int* action);

// The stand-in of an operation cell whose subsystem is not built yet: logs
// "Fn STUB_ONLY = JiWx_x%X_x%X" with its address.
ORV_API u64 Hrz5_Ki__CellStandIn(HriKx_v* ctx);
// The same for a cell that stays open for good and is called periodically:
// its line is logged once per process.
ORV_API u64 Hrz5_Ki__CellStandInOnce(HriKx_v* ctx);
// True the first time a cell address (row << 32 | column) asks, false after:
// what logs once per cell, for the process's life.
ORV_API bool Hrz5_Ki__CellFirstNamed(u64 address);

// ---------------------------------------------------------------------------
// System start, stop, pause and resume: the Hrz group's four hooks, run by
// the admin brain (row 1 of the brain table, made by the host launch).
ORV_API void Hrz__SyBri__Ya(HriKx_v* admin);
ORV_API void Hrz__SyBri__Yi(HriKx_v* admin);
ORV_API u64 Hrz__SyBri__YoMo(HriKx_v* admin);
ORV_API u64 Hrz__SyBri__YoMu(HriKx_v* admin);
// The admin's broadcast of a phase at a start, pause, resume or stop: the
// admin holds no address it looked up there, so it waits for the workers
// offline (Hrz0_Yx.h, Grace) and is online again when it returns.
ORV_API void Hrz5_Ki__AdminBroadcast(u32 phase);
// Every operation address the start relies on, checked before anything is
// started: the seeding, (30,1), (30,2), the timers, the pulse, the pool
// plans, the samples, the queue and topic protocols, (4,1), (5,8) and the
// hooks' operations.
ORV_API const u64 Hrz5_Ki__StartVerbs[];
ORV_API const u32 Hrz5_Ki__StartVerbCount;
// The hook orders (group order of each event).
typedef void (*Hrz5_Ki__Hook)(HriKx_v* ctx);
typedef u64 (*Hrz5_Ki__PauseHook)(HriKx_v* ctx);
ORV_API const Hrz5_Ki__Hook Hrz5_Ki__StartHooks[7];
ORV_API const Hrz5_Ki__Hook Hrz5_Ki__StopHooks[6];   // the Hrx stop hook runs last, on its own
ORV_API const Hrz5_Ki__PauseHook Hrz5_Ki__PauseHooks[7];
ORV_API const Hrz5_Ki__PauseHook Hrz5_Ki__ResumeHooks[7];
// A time point ("%s %s": label, local time in style 1) and a duration
// (label, elapsed text in style 1), at log code 26.
ORV_API void Hrz5_Ki__TimePoint(HriKx_v* ctx, const char* label);
ORV_API void Hrz5_Ki__Duration(HriKx_v* ctx, const char* label, f64 seconds);
// The task run. A make task starts the runtime on the calling thread, makes
// its object, saves both user stores, stops the runtime at once and prints
// one line of what was made and where (or why not: exit code 1);
// runtime_task_seconds above 0 bounds it. A report or xform task with the
// setting above 0 runs the runtime that long (at most 3,600 s), pauses,
// resumes and stops it. Answers whether the runtime ran.
// A stop signal cuts the waits short: the runtime stops at once (none starts
// after one that came during the launch) and the exit code becomes
// 128 + the signal. A make it ended before anything was made still prints
// its line, with that reason.
ORV_API int Hrz5_Ki__RuntimeTaskRun(HriKx_v* ctx);
// The fatal report's part in a make: the make's one line, "MAKE FAILED:
// "<name>" not made: " and the report's text (on one line), printed before
// the shut-down. Nothing when no make was asked for or its line is out.
ORV_API void Hrz5_Ki__MakeFatal(const char* reason);
// The setting runtime_task_seconds: 0 when unset or not above 0, at most 3,600.
ORV_API f64 Hrz5_Ki__RuntimeTaskSeconds(void);
// The setting runtime_window ("0" unless set): 1 when above 0.
ORV_API u32 Hrz5_Ki__RuntimeWindow(void);
// The one runtime start of both roads: the host launch, then the system start
// with brain 1 (the calling thread) as admin. The admin brain once every
// brain runs in phase 5, else null (the failure is logged by the step that
// failed). `before_run` (may be null) runs on the admin brain after the start,
// while the workers still wait for phase 5.
ORV_API HriKx_v* Hrz5_Ki__RuntimeStart(HriKx_v* ctx, void (*before_run)(HriKx_v* admin));

// ---- Services of the store, the log page and the notes that start and stop call --
ORV_API void Hrx2_Tz__TxKu__SyKwi__JaTrz(HriKx_v* ctx);
ORV_API void Hre5_Kwy__SmuKzSma__Sect__Cha(HriKx_v* ctx, const char* title);
ORV_API void Hre5_Kwy__SmuKzSma__Yi(HriKx_v* ctx);
ORV_API void Hrz4_Bu__KeSma__DruMe__Vi(HriKx_v* ctx, u32 code, u32 table, u32 row, u32 column);
