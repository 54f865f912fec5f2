// The system store (package 1): the catalogue of its 54 tables, the rows the
// host launch puts in them, and the launch itself.
#pragma once

#include "Orvanta.h"
#include "RecordStore.h"

constexpr u32 TxKu__SyKwi_k = 1;  // the host package
constexpr u32 HRX2_SYSTEM_TABLES = 54;
constexpr u32 HRX2_SYSTEM_ROOM = 108;  // collection records the store keeps room for
constexpr u32 HRX2_BOOTSTRAP_TABLES = 8;  // created block by block, named afterwards

// Identifiers the runtime opens.
constexpr u32 SYKWI_TEXT = 0x400008, SYKWI_RECORDS = 0x400001, SYKWI_BRAINS = 0x40000F,
              SYKWI_POOLS = 0x400010, SYKWI_PACKAGES = 0x400011, SYKWI_MINDS = 0x40001A,
              SYKWI_SITUATIONS = 0x40001B, SYKWI_EDITORS = 0x40000E, SYKWI_KEYS = 0x400009,
              SYKWI_LOCAL_GATES = 0x400012, SYKWI_HOST_BOXES = 0x400013, SYKWI_DEVICE_SUPPORT = 0x400014,
              SYKWI_MEDIA_SUPPORT = 0x400015, SYKWI_PRIORITY = 0x400016, SYKWI_SCHEDULED = 0x400017,
              SYKWI_IDLE = 0x400018, SYKWI_PROFILES = 0x400019, SYKWI_TOPICS = 0x40001C,
              SYKWI_THOUGHTS = 0x40001E, SYKWI_EXAMPLES = 0x40001D, SYKWI_LOG_RING = 0x400020,
              SYKWI_CULTURES = 0x40000A, SYKWI_USERS = 0x40000B, SYKWI_PLACES = 0x40000C,
              SYKWI_HISTORIES = 0x40000D, SYKWI_NOTIFICATIONS = 0x40001F, SYKWI_MEDIA_BANKS = 0x400021,
              SYKWI_POTENTIAL = 0x400022, SYKWI_PROCESSORS = 0x400024,
              SYKWI_SCREENS = 0x400028, SYKWI_AUDIO_TECH = 0x400030, SYKWI_CALC_TECH = 0x400031,
              SYKWI_VISUAL_TECH = 0x400032, SYKWI_NET_GATES = 0x400034, SYKWI_SOUND_ANALYZERS = 0x400035,
              SYKWI_SIGNALS = 0x400002;

// One catalogue row. A layout whose KindWord is 0 is "none".
struct Hrx2_Tz__SystemTable {
  u32 Id;
  u32 Stage;                 // 2-7
  const char* IndexName;     // source name of the index constant; null for stages 2 and 3
  const char* Name;          // the three texts of the table's entry text
  const char* Display;
  const char* Description;
  u32 ItemType;
  const char* ItemTypeName;
  u32 ItemSize;
  const char* ItemSizeName;
  u32 Groups;                // capacity of the 16-byte group block; 0 none
  u32 Present;               // items present at creation (bootstrap tables)
  u32 Items;                 // capacity of the item block; 0 grows on append
  u32 Flags;                 // block flags of the creation
  TaDx ItemLayout;
  TaDx GroupLayout;
};
ORV_API const Hrx2_Tz__SystemTable Hrx2_Tz__SystemTables[HRX2_SYSTEM_TABLES];
// The catalogue row of an identifier, or null.
ORV_API const Hrx2_Tz__SystemTable* Hrx2_Tz__SystemTable_p(u32 id);

// Media banks (rows 0-24 named, 25-34 format rows).
struct Hrx2_Tz__MediaBank {
  const char* Name;
  const char* Display;
  const char* LongText;
  u32 MediaCode;
  u32 Kind;
  u32 Page;
};
constexpr u32 HRX2_NAMED_BANKS = 25, HRX2_BANKS = 35;
ORV_API const Hrx2_Tz__MediaBank Hrx2_Tz__MediaBanks[HRX2_NAMED_BANKS];
struct Hrx2_Tz__FormatBank {
  u16 Format;
  f32 Scale;
};
ORV_API const Hrx2_Tz__FormatBank Hrx2_Tz__FormatBanks[HRX2_BANKS - HRX2_NAMED_BANKS];

// Package keys: the room word, display text, description and file name of
// package kind k (key item k of table 0x400009). Kind 2 has no room text.
struct Hrx2_Tz__PackageRoom {
  const char* Room;
  const char* Display;      // %s: host name; %s %s: version text, host name
  const char* Description;
  const char* FileName;     // %s %s %s: version text, host name, host code
};
constexpr u32 HRX2_PACKAGE_KINDS = 12;
ORV_API const Hrx2_Tz__PackageRoom Hrx2_Tz__PackageRooms[HRX2_PACKAGE_KINDS];

// ---------------------------------------------------------------------------
// The host launch: builds the system store in memory, its registries, the
// runtime defaults of SyKi_l and the HTML log page. Runs once, before the
// system start, on the thread that becomes the admin brain; ctx is used only
// for the fatal reports before brain 1 exists. Every failure is fatal.
ORV_API u32 Hrx2_Tz__TxKu__SyKwi__JxTrz(HriKx_v* ctx);
// The admin brain's context after the launch (item 1 of the brains table), or null.
ORV_API HriKx_v* Hrx2_Tz__SyKwi__Brain_p(void);
// Step 14's table filling, one table: creates it from its catalogue row and
// fills its first rows. 0 or the failing creation's status.
ORV_API u32 Hrx2_Tz__SyKwi__TableMake(HriKx_v* ctx, const Hrx2_Tz__SystemTable* row);

// Sanitises a text for use inside a file name: '/', control bytes and a
// leading dot become '_'. In place; returns text.
ORV_API char* Hrx2_Tz__FileNamePart(char* text);

// The start-up package check: opens the start-up package as the current
// store; 0, else a fatal report.
ORV_API u32 JiKwz_Ha__Hrx2_Tz__TxKu__SyKwi__TrzGry(HriKx_v* ctx);
// The fatal text of the start-up check for a status (out: 512 bytes).
ORV_API u32 Hrx2_Tz__StartupCheckText(char* out, u32 size, i32 status);

// Package header set-up (its owner declares it with the package files).
ORV_API void Hrx2_Tz__BriKo__VzChy(HriKx_v* ctx, TxKu__Header* header, u32 package);
