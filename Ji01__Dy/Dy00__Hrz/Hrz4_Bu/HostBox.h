// The host record: row 0 of the "Host Boxes" table (0x400013) describes the
// host the system runs on. Kept apart from Hrz4_Bu.h so that record-store code
// can hold it without pulling in SDL; Hrz4_Bu.h includes this file.
//
// Rows are stored as they are in memory, so every offset below is part of the
// stored layout: other modules read text references at fixed bytes (store
// folders 232/240, return 744, export 752, export path 792, SDK root 928, host
// name 984, user names 1056/1064). Text fields are text-value references
// (u64: group index in the low half, text collection in the high half).
#pragma once

#include "Orvanta.h"

constexpr u32 HRZ4_BU_HOST_FOLDERS = 20;

// Entries of the two folder tables, in the order of the package folder tree.
enum Hrz4_Bu__HostFolder : u32 {
  HOST_FOLDER_PACKAGE = 0,
  HOST_FOLDER_LIST = 1,
  HOST_FOLDER_DATABASES = 2,
  HOST_FOLDER_DOCUMENTS = 3,
  HOST_FOLDER_LOGS = 4,
  HOST_FOLDER_SOUNDS = 5,
  HOST_FOLDER_SCORES = 6,
  HOST_FOLDER_MUSIC = 7,
  HOST_FOLDER_PICTURES = 8,
  HOST_FOLDER_SHAPEFIELDS = 9,
  HOST_FOLDER_FONTS = 10,
  HOST_FOLDER_SLIDESHOWS = 11,
  HOST_FOLDER_ENVIRONMENTS = 12,
  HOST_FOLDER_MOVIES = 13,
  HOST_FOLDER_MESHES = 14,
  HOST_FOLDER_SCANS = 15,
  HOST_FOLDER_CODE = 16,
  HOST_FOLDER_GRAPHS = 17,
  HOST_FOLDER_DATAMODEL = 18,
  HOST_FOLDER_CORVALINES = 19,
};

struct Hrz4_Bu__Yz_t {
  u64 Name;                                  // 0: the row's name text
  // Clock fields (f64 seconds); the launch sets Time and StartMark to the
  // wall-clock time of creation, the work pulse refreshes the rest.
  f64 Time;                                  // 8: wall-clock seconds
  f64 StartMark;                             // 16
  f64 TotalTime;                             // 24: Time - StartMark
  f64 ActiveTime;                            // 32: seconds since start
  f64 LaunchTotal;                           // 40: Time - StartMark at launch
  f64 EndMark;                               // 48
  f64 Remaining;                             // 56: EndMark - Time
  u64 Folders[HRZ4_BU_HOST_FOLDERS];         // 64: first folder table (media scan)
  u64 Reserved224;                           // 224
  u64 StoreFolder;                           // 232: fallback folder of store files
  u64 CompanionFolder;                       // 240: fallback folder of companion files
  u64 OutFolders[HRZ4_BU_HOST_FOLDERS];      // 248: second folder table (logs, exports)
  u64 VersionText;                           // 408: system-version text ("v4.18_r1")
  u64 BuildDateText;                         // 416
  u64 BuildNameText;                         // 424
  u64 FullVersionText;                       // 432: the three joined
  u64 PageName;                              // 440: file name of the HTML log page
  u64 FontBaseFolder;                        // 448: the Fonts folder lies directly under it
  // What the system report shows beside the probe's fields.
  u64 ProductText;                           // 456: entry text (moniker, label, definition)
  u64 BuildFocus;                            // 464
  u64 BuildNotes;                            // 472
  u64 ComputerModel;                         // 480
  f64 ComputerBirth;                         // 488: epoch seconds
  f64 ComputerRetired;                       // 496
  f64 LastPowerCycle;                        // 504
  f64 LastSlept;                             // 512
  f64 LastWoke;                              // 520
  f64 Uptime;                                // 528: seconds
  u64 AppFolders[8];                         // 536: launch path, program, local data, cache, temp, recycle,
                                             //      required, tools
  u64 MediaFolders[4];                       // 600: permanent, public, custom, private
  u64 Drives[8];                             // 632: OS, applications, local content, archive, cache, maker,
                                             //      work, shared content
  u8 Reserved696[744 - 696];
  u64 ReturnFolder;                          // 744: folder to return to when the stores stop
  u64 ExportFolder;                          // 752
  u8 Reserved760[792 - 760];
  u64 ExportPath;                            // 792: settings text holding the export path
  u8 Reserved800[928 - 800];
  u64 SdkRoot;                               // 928: SDK root / term root folder
  u8 Reserved936[976 - 936];
  // OS and host fields, filled by the host probe.
  u16 OsMajor;                               // 976
  u16 OsMinor;                               // 978
  u32 OsPatch;                               // 980
  u64 HostName;                              // 984
  u8 HostId[32];                             // 992: OS version text head, gethostid, zeros
  u64 OsVersionText;                         // 1024
  u64 OsVersionText2;                        // 1032
  u8 Reserved1040[1056 - 1040];
  u64 UserName;                              // 1056
  u64 UserDisplayName;                       // 1064
  u8 Reserved1072[1152 - 1072];
};
static_assert(offsetof(Hrz4_Bu__Yz_t, Time) == 8);
static_assert(offsetof(Hrz4_Bu__Yz_t, StartMark) == 16);
static_assert(offsetof(Hrz4_Bu__Yz_t, TotalTime) == 24);
static_assert(offsetof(Hrz4_Bu__Yz_t, ActiveTime) == 32);
static_assert(offsetof(Hrz4_Bu__Yz_t, LaunchTotal) == 40);
static_assert(offsetof(Hrz4_Bu__Yz_t, EndMark) == 48);
static_assert(offsetof(Hrz4_Bu__Yz_t, Remaining) == 56);
static_assert(offsetof(Hrz4_Bu__Yz_t, Folders) == 64);
static_assert(offsetof(Hrz4_Bu__Yz_t, StoreFolder) == 232);
static_assert(offsetof(Hrz4_Bu__Yz_t, CompanionFolder) == 240);
static_assert(offsetof(Hrz4_Bu__Yz_t, OutFolders) == 248);
static_assert(offsetof(Hrz4_Bu__Yz_t, VersionText) == 408);
static_assert(offsetof(Hrz4_Bu__Yz_t, FullVersionText) == 432);
static_assert(offsetof(Hrz4_Bu__Yz_t, PageName) == 440);
static_assert(offsetof(Hrz4_Bu__Yz_t, FontBaseFolder) == 448);
static_assert(offsetof(Hrz4_Bu__Yz_t, ProductText) == 456);
static_assert(offsetof(Hrz4_Bu__Yz_t, ComputerBirth) == 488);
static_assert(offsetof(Hrz4_Bu__Yz_t, Uptime) == 528);
static_assert(offsetof(Hrz4_Bu__Yz_t, AppFolders) == 536);
static_assert(offsetof(Hrz4_Bu__Yz_t, MediaFolders) == 600);
static_assert(offsetof(Hrz4_Bu__Yz_t, Drives) == 632);
static_assert(offsetof(Hrz4_Bu__Yz_t, ReturnFolder) == 744);
static_assert(offsetof(Hrz4_Bu__Yz_t, ExportFolder) == 752);
static_assert(offsetof(Hrz4_Bu__Yz_t, ExportPath) == 792);
static_assert(offsetof(Hrz4_Bu__Yz_t, SdkRoot) == 928);
static_assert(offsetof(Hrz4_Bu__Yz_t, OsMajor) == 976);
static_assert(offsetof(Hrz4_Bu__Yz_t, OsMinor) == 978);
static_assert(offsetof(Hrz4_Bu__Yz_t, OsPatch) == 980);
static_assert(offsetof(Hrz4_Bu__Yz_t, HostName) == 984);
static_assert(offsetof(Hrz4_Bu__Yz_t, HostId) == 992);
static_assert(offsetof(Hrz4_Bu__Yz_t, OsVersionText) == 1024);
static_assert(offsetof(Hrz4_Bu__Yz_t, OsVersionText2) == 1032);
static_assert(offsetof(Hrz4_Bu__Yz_t, UserName) == 1056);
static_assert(offsetof(Hrz4_Bu__Yz_t, UserDisplayName) == 1064);
static_assert(sizeof(Hrz4_Bu__Yz_t) == 1152);

// The host id the probe stores at HostId + 16, which names the user's stores:
// /etc/hostid's as gethostid reads it, else one derived from host_name alone
// (never from an address). 0, or the errno of a failure to read /etc/hostid
// (id 0 then: none is known).
ORV_API int Hrz4_Bu__HostIdRead(const char* host_name, u32* id);
// The errno of the last probe's failure to read the host id, else 0.
ORV_API int Hrz4_Bu__HostIdError(void);
// The host name, read once a run into SyKi_l.Strings.HostName (by the first
// caller; every later one takes that read): 0, or the errno of the read's
// failure (the name is then unknown, never "").
ORV_API int Hrz4_Bu__HostNameRead(void);

// ---------------------------------------------------------------------------
// The "Host Session" row: element 0 of host table 0x400023, 112 bytes, one
// zeroed row made at launch. Only the fields other modules address are named;
// the rest stays reserved bytes of the stored layout.
constexpr u32 HRZ4_BU_HOST_SESSION = 0x400023;
constexpr u16 HRZ4_BU_SESSION_LISTENING = 0x20;  // in SessionFlags: the dialog is listening

constexpr u16 HRZ4_BU_SESSION_FORCE_UPDATES = 0x80;  // in SessionFlags: every screen updates every frame

struct SyKwi__Smz_t {
  u8 Reserved0[16];
  u32 PixelCount;                            // 16: published by a screen's metrics
  u32 Size[2];                               // 20: width, height
  f32 PixelRatios[4];                        // 28: of 640x480, 1920x1080, 3840x2160, 7680x4320
  u8 Reserved44[4];
  f32 FramesPerSecond;                       // 48: published by a screen's statistics
  u16 MsPerFrame;                            // 52
  u8 Reserved54[2];
  u64 PixelRate;                             // 56
  u8 Reserved64[82 - 64];
  u16 SessionFlags;                          // 82: 0x20 listening, 0x80 force updates
  u8 Reserved84[88 - 84];
  f32 Pointer[2];                            // 88: pointer position in arrangement space
  u8 Reserved96[108 - 96];
  u16 CurrentScreen;                         // 108: index of the current screen
  u8 Reserved110[112 - 110];
};
static_assert(offsetof(SyKwi__Smz_t, PixelCount) == 16 && offsetof(SyKwi__Smz_t, PixelRatios) == 28);
static_assert(offsetof(SyKwi__Smz_t, FramesPerSecond) == 48 && offsetof(SyKwi__Smz_t, MsPerFrame) == 52);
static_assert(offsetof(SyKwi__Smz_t, PixelRate) == 56 && offsetof(SyKwi__Smz_t, Pointer) == 88);
static_assert(offsetof(SyKwi__Smz_t, SessionFlags) == 82);
static_assert(offsetof(SyKwi__Smz_t, CurrentScreen) == 108);
static_assert(sizeof(SyKwi__Smz_t) == 112);
