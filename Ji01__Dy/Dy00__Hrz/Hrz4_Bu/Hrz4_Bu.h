// Analyze: shell commands, desktop services and the error-number texts.
#pragma once

#include "Orvanta.h"
#include "HostBox.h"  // the host record (row 0 of "Host Boxes")

ORV_API const char* const Hrz4_Bu__TrxVa__LIBC_vkutf8[135];
// The text of an error number; numbers above 134 (and negative ones) give entry 134.
ORV_API const char* Hrz4_Bu__TrxVa__Text(int number);

// A setting (token, password, address): the environment variable "ORVANTA_" +
// upper-case key, else the "key: value" / "key = value" line of
// "Orvanta.settings.ini" in the Security folder, else fallback. The one
// reader of settings (its file read by the file layer's one reader of
// settings and INI files, Hra6_Ku__LookUp); its answer tells the three
// apart, and every caller acts on it:
// - HRZ4_SETTING_FOUND: out holds the value;
// - HRZ4_SETTING_FALLBACK: neither the environment nor the file has the key
//   (no file: ENOENT only, or no Security folder); out holds fallback;
// - HRZ4_SETTING_FAILED: the file is there but could not be read (no right
//   to, a failing disk, no memory, not a plain file, the key's line longer
//   than the 4,096 bytes a settings line may have): nothing is known about
//   the key. out holds fallback; "READ_FAILED: <path>: <reason>" is logged.
// *written (optional) := the length + 1 of what out holds (0 when out is null
// or size 0).
enum Hrz4_Bu__SettingAnswer : int { HRZ4_SETTING_FALLBACK = 0, HRZ4_SETTING_FOUND = 1, HRZ4_SETTING_FAILED = 2 };
ORV_API int Hrz4_Bu__Setting(const char* key, const char* fallback, char* out, u32 size, u32* written)
    __attribute__((warn_unused_result));
// Stores "key: value" in the settings file (made 0600 when new), replacing the
// key's line; other lines stay as they are. 1 when it reached the disk, else 0
// (the failure is logged with the path). The environment still wins on reading.
ORV_API u32 Hrz4_Bu__SettingStore(const char* key, const char* value);

// ---------------------------------------------------------------------------
// Desktop services: programs run as child processes.
//
// Programs always start with posix_spawnp and an argument vector; no shell runs.
// Text from outside (paths, addresses, titles, user input) must only ever be
// passed as one element of an argument vector (Hrz4_Bu__RunArgv,
// Hrz4_Bu__RunArgvLogged). The command-text forms (LAUNCH +40 and
// Hrz4_Bu__Sma__MoSmx_wi) are for texts the system builds from fixed parts:
// they are split into words ('...' and "..." quote, backslash escapes) and a
// text that needs a shell (| & ; < > ( ) $ ` * ? [ { } or a leading ~) is
// refused (logged, result 1).

#include <sys/types.h>

// Runs argv[0] (looked up on PATH) with argv; captures its standard output into
// out (room out_size - 3, "..." ends a cut text; lines are logged at code
// level | 32 when level > 1); *out_length := bytes captured + 1. Returns the
// wait status (as pclose gives it), or 1 when the program cannot be started.
// Every child runs in a process group of its own with its input on /dev/null
// (unless written through Hrz4_Bu__ChildStart); a stop signal
// (Hrz5_Ki__StopSignal) while the program waits for it kills that group, and
// the wait answers the status of the killed child. A run with a setting
// (Hrz4_Bu__ChildRun) has a bound too: a program still running after it is
// ended with its group the same way, and the log says so. A program that
// exits while something it started still holds its output is reaped at once:
// what it wrote before is read, nothing after.
ORV_API int Hrz4_Bu__RunArgv(HriKx_v* ctx, int level, const char* const* argv, char* out, u32 out_size,
                             u32* out_length);
// What a child gets besides its argument vector; zero-initialised, it starts
// as every other child does: in the program's working folder, with the
// program's environment and no descriptor beyond 0-2, but bounded by
// HRZ4_CHILD_SECONDS. A run without a setting (a dialog the user answers, the
// opener starting a program for the user, a download or git with limits of
// their own) waits until its program ends or a stop comes.
// Passed: the two folders the desktop tools may be handed, and the icon
// themes handed to the icon-cache tool.
constexpr u32 HRZ4_CHILD_VARIABLES = 2, HRZ4_CHILD_PASSED = 66;
// The default bound: long past what a desktop tool takes on a loaded machine.
constexpr u32 HRZ4_CHILD_SECONDS = 30, HRZ4_CHILD_UNBOUNDED = 0xFFFFFFFFu;
struct Hrz4_Bu__ChildSetting {
  const char* Folder;                             // its working folder, or null
  const char* Variables[HRZ4_CHILD_VARIABLES];    // "NAME=value" in place of NAME's value, or null
  int Passed[HRZ4_CHILD_PASSED];                  // the program's descriptors it gets as 3, 4, ...
  u32 PassedCount;
  u32 Seconds;  // its bound: 0 for HRZ4_CHILD_SECONDS, or HRZ4_CHILD_UNBOUNDED
  // Asked while the program runs, at least every tenth of a second (a
  // download's watch on what its program wrote): false ends the program
  // with its group, as its bound does. Null: none.
  bool (*Keeps)(void* data);
  void* KeepsData;
};
// The answer of a run whose program never started (not found, not
// executable, no memory): unlike any wait status, so that a child killed by
// a signal is never taken for one that did not start.
constexpr int HRZ4_NOT_STARTED = -2;
// Hrz4_Bu__RunArgv with a setting (null: none); HRZ4_NOT_STARTED when the
// program could not be started.
ORV_API int Hrz4_Bu__ChildRun(HriKx_v* ctx, int level, const char* const* argv, const Hrz4_Bu__ChildSetting* setting,
                              char* out, u32 out_size, u32* out_length);
// Runs argv as Hrz4_Bu__ChildRun does, capturing into a buffer_size buffer,
// then logs every non-empty output line as "#%d: %s". Returns the wait
// status, HRZ4_NOT_STARTED, or -1 (nothing started) for buffer_size 0 or no
// memory.
ORV_API int Hrz4_Bu__RunArgvLogged(HriKx_v* ctx, int level, u32 buffer_size, const char* const* argv,
                                   const Hrz4_Bu__ChildSetting* setting);
// Starts argv with optional pipes to its standard input and from its standard
// output; 0, or 25 when it cannot be started. Hrz4_Bu__ChildWait reaps it
// (killing its process group when a stop signal comes first).
ORV_API int Hrz4_Bu__ChildStart(const char* const* argv, int* stdin_write, int* stdout_read, pid_t* out_pid);
ORV_API int Hrz4_Bu__ChildWait(pid_t pid);
// Whether a run of the program name could start it: a path that is
// executable, or a name found executable on PATH as the runner searches it.
ORV_API bool Hrz4_Bu__ProgramFound(const char* name);
// Writes all n bytes to a child's input; false when the child stopped reading
// (a closed pipe never raises SIGPIPE in the program).
ORV_API bool Hrz4_Bu__ChildWrite(int descriptor, const char* text, u32 n);
// Splits a fixed command text into words in buffer; returns the word count
// (words[count] = null) or -1 when the text needs a shell or does not fit.
ORV_API int Hrz4_Bu__SplitCommand(const char* command, char* buffer, u32 size, const char** words, u32 capacity);
// Logs each non-empty line of text (LF, CR, U+0085, U+2028 end lines) as "#%d: %s".
ORV_API void Hrz4_Bu__LogLines(HriKx_v* ctx, int level, const char* text);

ORV_API int Hrz4_Bu__MoTra__Smx_wi__KoRi(HriKx_v* ctx, int level, const char* command, char* out, u32 out_size,
                                         u32* out_length);  // LAUNCH +40
ORV_API int Hrz4_Bu__Sma__MoSmx_wi(HriKx_v* ctx, int level, u32 buffer_size, const char* command);
// Opens folder + name (+ "." extension) with xdg-open, or a source file in the
// editor at line; 0 when name is null.
ORV_API int Hrz4_Bu__KeDe__MoTra_wi(HriKx_v* ctx, const char* folder, const char* name, const char* extension,
                                    int line);
ORV_API int SuKz__Zz(HriKx_v* ctx, const char* path);
ORV_API int Hrz4_Bu__SmaKu__KeTra_wi__KoRi(HriKx_v* ctx, const char* title, const char* text, const char* button1,
                                           const char* button2, const char* button3,
                                           const char* help_page);  // LAUNCH +56
ORV_API int Hrz4_Bu__NOTIZ_BriYy__Cha__KoRi(HriKx_v* ctx, int severity, const char* title, const char* text,
                                            const char* icon);  // LAUNCH +48
ORV_API int Hrz4_Bu__PBAR_VoYe__Cha__KoRi(HriKx_v* ctx);       // LAUNCH +64
ORV_API void Hrz4_Bu__PBAR_VoYe__Chz__KoRi(HriKx_v* ctx);
ORV_API void Hrz4_Bu__PBAR_VoYe__Chx__KoRi(HriKx_v* ctx);

// File-dialog options; null fields mean none.
struct Hrz4_Bu__DialogOptions {
  const char* Title;             // null: "Open File" / "Save File"
  const char* StartPath;
  const char* FilterName;
  const char* FilterPatterns;    // "*.png|*.jpg"
  const char* DefaultExtension;  // without the dot
};
static_assert(sizeof(Hrz4_Bu__DialogOptions) == 40);
static_assert(offsetof(Hrz4_Bu__DialogOptions, DefaultExtension) == 32);
// The chosen path (one static 2,048-byte buffer, valid until the next dialog)
// or null; the reason is left for sfd_get_error.
ORV_API const char* Hrz4_Bu__FileDialogRun(const Hrz4_Bu__DialogOptions* options, int save);
ORV_API const char* Hrz4_Bu__ToKz__KeSmz_Fy_vutf8(const Hrz4_Bu__DialogOptions* options);
ORV_API const char* Hrz4_Bu__ToKz__KeSmz_Chz_vutf8(const Hrz4_Bu__DialogOptions* options);
// The last dialog error ("no err" at start), cleared by the call.
ORV_API const char* sfd_get_error(void);

// ---------------------------------------------------------------------------
// SDL host: the one host window, its small host surface and the devices.

#include <SDL3/SDL.h>

// A display's area, or a window's.
struct Hrz4_Bu__Rect {
  i32 X, Y, W, H;
};
static_assert(sizeof(Hrz4_Bu__Rect) == 16);

constexpr u32 KISDL_WINDOWS = 4;       // one per view-state window record
constexpr u32 KISDL_CAMERAS = 8;
constexpr u32 KISDL_DISPLAYS = 16;     // usable bounds kept for the first 16 displays
constexpr u32 KISDL_SURFACE_SIDE = 256;

// The SDL host record, pointed to by SyKi_l.KiSDL_v while the host runs.
struct KiSDL {
  u32 VideoFlag;                                // 1 once the start has begun
  SDL_Window* Windows[KISDL_WINDOWS];           // the host opens window 0
  u32 FrameCount;                               // host frames run
  u32 WindowCount;                              // 1 once the window exists
  SDL_Surface* HostSurface;                     // 256 x 256 over HostPixels
  u8 HostPixels[KISDL_SURFACE_SIDE * KISDL_SURFACE_SIDE * 4];  // BGRA8888, 1,024-byte rows
  u32 CameraCount;
  SDL_Camera* Cameras[KISDL_CAMERAS];
  u32 CameraFrames[KISDL_CAMERAS];
  u32 CurrentCamera;
  SDL_AudioDeviceID* AudioCaptureDevices;
  SDL_AudioDeviceID* AudioOutputDevices;
  u32 DisplayCount;
  Hrz4_Bu__Rect DisplayUsable[KISDL_DISPLAYS];
  SDL_DisplayID* Displays;
  SDL_JoystickID* Joysticks;
  SDL_Joystick* OpenedJoystick;
  SDL_HapticID* Haptics;
  SDL_Haptic* MxBe__Ka_v;                       // haptic device of the opened joystick
  SDL_TouchID* TouchDevices;
  void* FurtherDevices;
};
static_assert(offsetof(KiSDL, VideoFlag) == 0);
static_assert(offsetof(KiSDL, Windows) == 8);
static_assert(offsetof(KiSDL, FrameCount) == 40);
static_assert(offsetof(KiSDL, WindowCount) == 44);
static_assert(offsetof(KiSDL, HostSurface) == 48);
static_assert(offsetof(KiSDL, HostPixels) == 56);
static_assert(offsetof(KiSDL, CameraCount) == 56 + 262144);
static_assert(offsetof(KiSDL, Cameras) == 262208);
static_assert(offsetof(KiSDL, CameraFrames) == 262272);
static_assert(offsetof(KiSDL, CurrentCamera) == 262304);
static_assert(offsetof(KiSDL, AudioCaptureDevices) == 262312);
static_assert(offsetof(KiSDL, DisplayCount) == 262328);
static_assert(offsetof(KiSDL, DisplayUsable) == 262332);
static_assert(offsetof(KiSDL, Displays) == 262592);
static_assert(offsetof(KiSDL, MxBe__Ka_v) == 262624);
static_assert(offsetof(KiSDL, FurtherDevices) == 262640);
static_assert(sizeof(KiSDL) == 262648);

ORV_API void Smz_KiSDL__Smz_BriYa(HriKx_v* ctx);
// SDL with events and video; false when no display would take it.
ORV_API bool Hrz4_Bu__SdlInitVideo(HriKx_v* ctx);
// Xlib protocol errors are logged instead of ending the process; 0 without X.
ORV_API int Hrz4_Bu__XErrorLog__Ya(void);
// Whether a window manager runs on the display named (null: the environment's
// X display; a Wayland compositor counts as one). False without a display.
ORV_API bool Hrz4_Bu__WindowManagerRuns(const char* display);
ORV_API void Hrz4_Bu__HostEnd(HriKx_v* ctx);
ORV_API int Hrz4_Bu__MessageBox(const char* title, const char* text, const char* button1, const char* button2,
                                const char* button3);
ORV_API void Hrz4_Bu__SdlLogOutput(void* ctx, int category, SDL_LogPriority priority, const char* message);
ORV_API void Hrz4_Bu__SdlLogSetup(HriKx_v* ctx);
ORV_API bool Hrz4_Bu__BriDz_SmuHi(void* ctx, SDL_Event* event);
ORV_API SDL_HitTestResult Hrz4_Bu__BuKu__Dro_y(SDL_Window* window, const SDL_Point* point, void* host_surface);
ORV_API const char* Hrz4_Bu__SdlEnumName(u32 category, i64 value);
ORV_API void Hrz4_Bu__ListKeyboards(HriKx_v* ctx);
ORV_API void Hrz4_Bu__ListMice(HriKx_v* ctx);
// Steps of the host start: displays; audio outputs and captures; touch,
// haptic and joystick devices (the window receives the keyboard reset).
ORV_API void Hrz4_Bu__ListDisplays(HriKx_v* ctx, KiSDL* host);
ORV_API void Hrz4_Bu__ListAudioDevices(HriKx_v* ctx, KiSDL* host);
ORV_API void Hrz4_Bu__ListControllers(HriKx_v* ctx, KiSDL* host, SDL_Window* window);
// The view-state words ("BuKu" record) of host window w; null past the records.
ORV_API u16* Hrz4_Bu__WindowWords(u32 window);
// Window placement. rect's sides kept between the minimum window side and
// area's, then rect moved so that the whole of it lies inside area.
ORV_API void Hrz4_Bu__RectFit(Hrz4_Bu__Rect* rect, const Hrz4_Bu__Rect* area);
// The opening rectangle of a window from its saved words ("Coord Left" ..
// "Pixels Height" at 4..7) and the displays' full and usable bounds: the saved
// size (960 x 540 when none) kept within 256 and the display's usable size; at
// the saved position moved fully onto the display under it, or centred on the
// primary display when the position was never stored or lies on no display.
// Returns 1 when centred (out holds the centred position), 0 when placed.
ORV_API u32 Hrz4_Bu__WindowPlace(const u16* saved, const Hrz4_Bu__Rect* bounds, const Hrz4_Bu__Rect* usable,
                                 u32 count, u32 primary, Hrz4_Bu__Rect* out);
// Sets the window's size, kept within its display's usable area, and moves it
// onto that area when it would run past it.
ORV_API void Hrz4_Bu__WindowResize(SDL_Window* window, int width, int height);
ORV_API void Hrz4_Bu__PushTestKey(void);
ORV_API void Hrz4_Bu__LAUNCHBAR__BriYa(void);
// The unexpected-error report: a fatal report of a failed check "a KrzHe b"
// (or, with reached set, of a bound "a >= b"). Never returns.
ORV_API void Hrz4_Bu__UnexpectedError(HriKx_v* ctx, u32 code, u32 sub_code, const char* a_text, const char* b_text,
                                      i64 a, i64 b, const char* function, const char* file, int line, int reached);
// The same report with its own relation word between the two sides (the
// package builders write "KrzZe").
ORV_API void Hrz4_Bu__UnexpectedErrorAs(HriKx_v* ctx, u32 code, u32 sub_code, const char* a_text,
                                        const char* relation, const char* b_text, i64 a, i64 b, const char* function,
                                        const char* file, int line);

// ---------------------------------------------------------------------------
// Host frame and the event-handler table.

typedef void (*Hrz4_Bu__EventHandler)(HriKx_v* ctx, const SDL_Event* event);
ORV_API const Hrz4_Bu__EventHandler Hrz4_Bu__EventHandlers[16];
ORV_API int Hrz4_Bu__HostFrame(HriKx_v* ctx);
ORV_API void Hrz4_Bu__JeDruMi(HriKx_v* ctx, const SDL_Event* event);
ORV_API void Hrz4_Bu__OnWindowEvent(HriKx_v* ctx, const SDL_Event* event);
ORV_API void Hrz4_Bu__OnDropEvent(HriKx_v* ctx, const SDL_Event* event);
ORV_API void Hrz4_Bu__OnEventIgnored(HriKx_v* ctx, const SDL_Event* event);
// The window title of the current edit position and frame statistics; returns
// length + 1.
ORV_API u32 Hrz4_Bu__TitleFormat(HriKx_v* ctx, KiSDL* host, char* out, u32 size);
// The key handler (slot 3): hot keys that edit the view state.
ORV_API void Hrz4_Bu__OnKeyEvent(HriKx_v* ctx, const SDL_Event* event);

// ---------------------------------------------------------------------------
// View state (SyKi_l.ViewState): word names, mode names and the edit position.

#include "ViewState.h"

ORV_API const char* const EXO__TiHreJo__Va_vvkutf8[VIEW_HRI_WORDS];   // Hri words
ORV_API const char* const EXO__TiBuKu__Va_vvkutf8[VIEW_WINDOW_WORDS]; // window words
ORV_API const char* const EXO__TiMz__Va_vvkutf8[VIEW_PANE_WORDS];     // pane words
ORV_API const char* const EXO__TiJoDi__Va_vvkutf8[8];                 // scene words, two empty
ORV_API const char* const EXO__TiDz__Va_vvkutf8[VIEW_THING_WORDS];    // thing words
ORV_API const char* const EXO__TreYz__Va_vvkutf8[VIEW_MODES];         // "LAYOUT" .. "THING"
ORV_API const char* const EXO__BuKuGy__Va_vvkutf8[8];                 // window-size presets
ORV_API const char* const Hrz4_Bu__ViewModeLabels[VIEW_MODES];        // "Layout", "Chip", "Vis", "Scene", "Thing"

// The current edit position. Every index is kept inside its array whatever
// the words hold (a hand-edited layout file can hold anything).
struct Hrz4_Bu__ViewEdit {
  u32 Window;               // current window record
  u32 Pane;                 // current pane record of that window
  u32 Scene;                // scene record named by the pane
  u32 Thing;                // thing record named by the scene's subject
  u32 Mode;                 // Hri "Mode" as stored
  u32 Reachable;            // words the mode reaches; 0 for a mode outside 0..4
  u16* WindowWords;
  u16* PaneWords;
  u16* SceneWords;
  u16* ThingWords;
  u16* Field;               // the mode's selected-field word (Hri 15 + mode); null outside 0..4
  u16* Record;              // the record the mode edits; null outside 0..4
  u16* Word;                // the selected detail word; null unless the field is below Reachable
  const char* const* Names; // display names of the record's words; null outside 0..4
  const char* Label;        // the mode's title label; null outside 0..4
};
ORV_API void Hrz4_Bu__ViewEditFind(Hrz4_Bu__ViewState* view, Hrz4_Bu__ViewEdit* out);
// Grid columns and rows of a window record (each 1..8).
ORV_API u32 Hrz4_Bu__ViewColumns(const u16* window_words);
ORV_API u32 Hrz4_Bu__ViewRows(const u16* window_words);

// ---------------------------------------------------------------------------
// Text console and terminal tests.
ORV_API void Hrz4_Bu__CLI__MoSmx__KoRi(HriKx_v* ctx);  // ENTRY +8
ORV_API void Hrz4_Bu__CLI__Wa_BOX(HriKx_v* ctx);
ORV_API void Hrz4_Bu__CLI__Wa_DIM(void);

// ---------------------------------------------------------------------------
// Command line and environment (start-up, before the user folders).

constexpr u32 HRZ4_BU_USER_NAME_MAX = 64;  // bytes of a -u user name
// Reads the options and then the environment into SyKi_l; 1 on success, 0 on
// failure. -h and -v print their block and end the process with status 0
// (through Hrz5_Ki__LaunchEnd).
ORV_API int Hrz4_Bu__ParseCommandLine(HriKx_v* ctx);
// Whether the reading will reach -h or -v (before any option it refuses):
// the start-up then needs no lock.
ORV_API bool Hrz4_Bu__InfoRequested(void);
// The object of the first "-t make" task, or null.
ORV_API const char* Hrz4_Bu__MakeObject(void);
// Runtime folder, environment count, host, role, user ids and names, language.
ORV_API int Hrz4_Bu__EnvironmentRead(HriKx_v* ctx, const char* user_name);
// A folder an environment variable names: null when it is unset or empty,
// and for an XDG base-directory variable ("XDG_...") when it is relative,
// which that convention makes invalid: ignored, as if unset. Every read of an
// XDG variable goes through here; the environment read also drops such a
// variable, so that the tools the program runs see it unset too.
ORV_API const char* Hrz4_Bu__EnvironmentFolder(const char* name);
// 1 when a -u name can serve as a folder and file name; else prints why and 0.
ORV_API int Hrz4_Bu__UserNameCheck(const char* name);
ORV_API void Hrz4_Bu__HelpPrint(void);
ORV_API void Hrz4_Bu__VersionPrint(void);

// ---------------------------------------------------------------------------
// Host probe and small runtime services.

// Fills the host record's OS and host fields (host table shared in D.1).
ORV_API void Hrz4_Bu__VzChy(HriKx_v* ctx, Hrz4_Bu__Yz_t* host);
// The system-value query: a placeholder that writes its default text (or
// leaves the buffer when there is none); length + 1 of what it wrote, else 0.
ORV_API u32 Hrz4_Bu__Ty__Fo_wu(const char* key, char* out, u32 size, const char* fallback);
// Host release at stop: not done yet; logged, and the stop goes on.
ORV_API void Hrz4_Bu__Release(HriKx_v* ctx);
ORV_API u32 Hrz_Estimate__Cpu_Fo_wu(void);      // online processors
ORV_API u32 Hrz_Estimate__Mem_MiB_wu(void);     // available memory in KiB units
ORV_API u32 Schedule_Check(void);
// The scheduling test on processor a (root: real-time priority). Exits the
// process with status 1 when the affinity cannot be read.
ORV_API u32 Test_Fn(u32 a);
ORV_API void Hrz_HriKx__Kdbg_MoJiDru(HriKx_v* ctx);
ORV_API void Hrz4_Bu__PoYy__PALETTE_SYNC(HriKx_v* ctx);

// ---------------------------------------------------------------------------
// The system report the runtime start writes into the log (codes 32-34):
// start-up durations, OS, access level, product and build, computer, chips,
// user, folders and drives from the host record and the device record. Host
// table 0x400013 is held shared throughout; without it nothing is written.
ORV_API u32 Hrz4_Bu__Sma_Yz_wq(HriKx_v* ctx);
// Raw system calls: the kernel's result, a negative errno on failure.
ORV_API long _syscall1(long number, long a1);
ORV_API long _syscall2(long number, long a1, long a2);
ORV_API long _syscall3(long number, long a1, long a2, long a3);
ORV_API long _syscall4(long number, long a1, long a2, long a3, long a4);
ORV_API long _syscall5(long number, long a1, long a2, long a3, long a4, long a5);
ORV_API long _syscall6(long number, long a1, long a2, long a3, long a4, long a5, long a6);
// The needle within the first length bytes of the haystack (NULs there do
// not end the search); the haystack for an empty needle; else null.
ORV_API char* strnstr(const char* haystack, const char* needle, size_t length);
