// Serve: the desktop integration of the current user.
#pragma once

#include "Hra6_Ku.h"
#include "Hrz4_Bu.h"
#include "Orvanta.h"

ORV_API void Hrz7_Kru__BriDz__Chz__KoRi(HriKx_v* ctx, u32 request);  // ENTRY +24: install
ORV_API void Hrz7_Kru__BriDz__Chx__KoRi(HriKx_v* ctx, u32 request);  // ENTRY +16: uninstall
ORV_API void Hrz7_Kru__DesktopInstall(HriKx_v* ctx, u32 request);
ORV_API void Hrz7_Kru__DesktopUninstall(HriKx_v* ctx, u32 request);
ORV_API void Hrz7_Kru__DesktopCachesUpdate(HriKx_v* ctx);

// The file texts, exported for the checks of the install. The desktop
// entry's is 0 (out empty) when a path holds what no desktop file can hold
// (a control character other than a tab, a line feed or a carriage return,
// or bytes that are not UTF-8).
ORV_API u32 Hrz7_Kru__MimeXmlText(char* out, u32 size);
ORV_API u32 Hrz7_Kru__DesktopEntryText(char* out, u32 size, const char* installed_exe, const char* log_path);

// Installed files: 1 when the file at path holds exactly these bytes (or the
// same bytes as another file); a copy through a temporary file beside the
// destination, put in place by the durable replace only when whole (0, else
// the errno, with the path in the way noted in way unless it is null).
ORV_API u32 Hrz7_Kru__FileHolds(const char* path, const void* data, u64 size);
ORV_API u32 Hrz7_Kru__FilesEqual(const char* a, const char* b);
// Reads the regular file at path (a link at its name not followed) into out
// when it holds at most size bytes: their count, else -1 with errno (EFBIG
// for a longer file, of which nothing past size + 1 bytes is read).
ORV_API i64 Hrz7_Kru__FileReadWithin(const char* path, void* out, u64 size);
ORV_API int Hrz7_Kru__FileCopyWhole(const char* destination, const char* source, u32 mode, Hra6_Ku__InTheWay* way);

// What the desktop tools made for the package type: the refreshes whose
// files (in the user's data folder, or the desktop entries' folder for the
// desktop database) are missing, empty or do not name the type, as bits.
// Both folders end in "/".
constexpr u32 HRZ7_REFRESH_MIME_DATABASE = 1, HRZ7_REFRESH_DESKTOP_DATABASE = 2;
ORV_API u32 Hrz7_Kru__ToolOutputsMissing(const char* data_folder, const char* applications_folder);
// Puts what the tools wrote below both folders on the disk (a sync of each
// file system holding one); a failure is logged, and answers false.
ORV_API bool Hrz7_Kru__ToolOutputsSync(HriKx_v* ctx, const char* data_folder, const char* applications_folder);

// ---------------------------------------------------------------------------
// One install's or uninstall's runs of the desktop tools (DesktopTools.cpp).
// Open reads what an earlier run left unsynced; Status runs one tool (with
// its output logged when capture) and answers the runner's status; End
// opens the modes of the icon items the icon tool made, syncs what the tools
// wrote when one ran (or an earlier run left it unsynced) and closes.
// All the tools of a run share one bound of HRZ4_CHILD_SECONDS: a tool still
// running when it passes is ended, and none starts after it. Such a run
// leaves its record, marked to be run again: the next start runs every
// step's tools whatever their files say.
struct Hrz7_Kru__ToolRun {
  Hrz4_Bu__ChildSetting Setting;  // the tools' folder, and the folders handed to them
  u32 Started;                    // tools that started
  u32 Made;                       // bits of the icon items the icon tool made, this run or the unsynced one
  bool Pending;                   // an earlier run's tools were never synced
  bool Marked;                    // this run's record is written
  bool Usable;                    // the folders could be handed over
  bool Refused;                   // a tool was not run (said once)
  bool Spent;                     // the run's bound passed: no tool starts any more (said once)
  bool Cut;                       // a tool was ended by the bound, or not run for it
  bool Again;                     // an earlier run was cut: every step runs its tools, whatever its files say
  bool Foreign;                   // something not the install's record is at its name: left as it is
  bool RecordKnown;               // the record's file (read or written) is RecordDevice, RecordInode
  u64 RecordDevice, RecordInode;
  f64 Deadline;                   // monotonic seconds: every tool of the run has ended by then
  char Data[4096];                // the integration's data folder (Hrz7_Kru__DataFolder)
  char ToolData[4096];            // the same as the tools are told it
  char ToolSecurity[4096];        // the Security folder as the tools are told it
  char Variable[4096 + 16];       // XDG_DATA_HOME=<ToolData> for the tools
  char Record[4096];              // the run's record in the Security folder ("" when its path does not fit)
};
ORV_API void Hrz7_Kru__ToolRunOpen(HriKx_v* ctx, Hrz7_Kru__ToolRun* run);
ORV_API int Hrz7_Kru__ToolRunStatus(HriKx_v* ctx, Hrz7_Kru__ToolRun* run, const char* const* argv, bool capture);
ORV_API void Hrz7_Kru__ToolRunEnd(HriKx_v* ctx, Hrz7_Kru__ToolRun* run);
ORV_API void Hrz7_Kru__ToolRunClose(Hrz7_Kru__ToolRun* run);
// A folder the desktop tools write in below the run's data folder ("icons",
// "icons/hicolor/256x256/apps", "mime"), each of its folders opened from
// the data folder with no link followed: its descriptor, or -1 with errno
// (ENOENT: one of them is not there yet; anything else, a link or no folder
// on the way, logged: no tool may act there, for it would write where the
// link leads). Usable: the folder is reached so, or is not there yet for
// the tool to make.
ORV_API int Hrz7_Kru__ToolFolderOpen(HriKx_v* ctx, const Hrz7_Kru__ToolRun* run, const char* folder);
ORV_API bool Hrz7_Kru__ToolFolderUsable(HriKx_v* ctx, const Hrz7_Kru__ToolRun* run, const char* folder);
// The MIME folder ("mime") as Hrz7_Kru__ToolFolderOpen opens it, only when
// "mime/packages" is usable too and no name in it is a link to a folder
// (update-mime-database writes in a folder of each media type by its
// name): else -1 with errno ELOOP, logged (ENOENT: "mime" is not there yet).
ORV_API int Hrz7_Kru__MimeFolderOpen(HriKx_v* ctx, const Hrz7_Kru__ToolRun* run);
ORV_API bool Hrz7_Kru__MimeFolderUsable(HriKx_v* ctx, const Hrz7_Kru__ToolRun* run);
// The data folder of the desktop integration, ending in "/" ("" without a
// home folder): the home folder's ".local/share/", where the desktop entries'
// folder lies. The tools are given it as XDG_DATA_HOME, so the entry, its
// cache, the icons and the MIME database lie in one folder whatever
// XDG_DATA_HOME says (the program's own data follows that variable).
ORV_API void Hrz7_Kru__DataFolder(char* out, u32 size);
// The data folder below home, and the deepest folder the tools make below it
// (the theme's icons): the start leaves room in home for a name of any length
// there.
constexpr const char* HRZ7_DATA_IN_HOME = ".local/share/";
constexpr const char* HRZ7_DEEPEST_TOOL_FOLDER = "icons/hicolor/256x256/mimetypes/";
