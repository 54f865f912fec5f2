// The host launch's steps and the places it writes in records whose owners
// lay them out elsewhere (minds, situations, processors).
#pragma once

#include <stddef.h>

#include "Hra6_Ku.h"
#include "Hrz4_Bu.h"
#include "SystemTables.h"

constexpr u32 HRX2_LAUNCH_POOL = 1;              // Hrx6_Ku__BreKo_Sz__Launch_k
constexpr u32 HRX2_MIND_SITUATION_AT = 8;        // two u64 situation references
constexpr u32 HRX2_MIND_NAME_AT = 88;            // the mind's entry text
constexpr u32 HRX2_SITUATION_EDITOR_AT = 16;     // the situation's editor reference
// Processors row 0: three text references, a count word, the pair {5, 4}
// (4: the processor count the thread start reads), then the device fields
// the system report reads.
constexpr u32 HRX2_CPU_TEXTS_AT = 0, HRX2_CPU_COUNT_WORD_AT = 24, HRX2_CPU_PAIR_AT = 28,
              HRX2_CPU_DEVICE_COUNT_AT = 56, HRX2_CPU_GHZ_AT = 60, HRX2_CPU_MEMORY_AT = 64, HRX2_CPU_BUS_AT = 72;
// Text fields of the known users (row 0 and 1).
constexpr u32 HRX2_USER_NICK_AT = 0, HRX2_USER_FIRST_AT = 8, HRX2_USER_FAMILY_AT = 16;
// Media bank fields: the rows are the media banks' own records.
constexpr u32 HRX2_BANK_TEXTS_AT = offsetof(Hra6_Ku__SuKo_t, Texts);  // six text references
constexpr u32 HRX2_BANK_PAIR_AT = offsetof(Hra6_Ku__SuKo_t, WordPair);  // {0, 23}
constexpr u32 HRX2_BANK_NAME_AT = offsetof(Hra6_Ku__SuKo_t, EntryText);
constexpr u32 HRX2_BANK_CODE_AT = offsetof(Hra6_Ku__SuKo_t, MediaCode);
constexpr u32 HRX2_BANK_NUMBER_AT = offsetof(Hra6_Ku__SuKo_t, BankNumber);
constexpr u32 HRX2_BANK_KIND_AT = offsetof(Hra6_Ku__SuKo_t, KindWord);  // low 5 bits the kind
constexpr u32 HRX2_BANK_WANTED_AT = offsetof(Hra6_Ku__SuKo_t, Wanted);  // the media scan's wanted index
constexpr u32 HRX2_BANK_FOUND_AT = offsetof(Hra6_Ku__SuKo_t, Found);  // the media scan's found count
constexpr u32 HRX2_BANK_PAGE_AT = offsetof(Hra6_Ku__SuKo_t, PageNumber);
constexpr u32 HRX2_BANK_RATE_AT = offsetof(Hra6_Ku__SuKo_t, Rate);
constexpr u32 HRX2_BANK_FLAGS_AT = offsetof(Hra6_Ku__SuKo_t, FlagsWord);  // bit 7 set, bits 0 and 1 clear
constexpr u32 HRX2_BANK_FORMAT_AT = offsetof(Hra6_Ku__SuKo_t, Format);  // format word (16 bits) and its flag bits
constexpr u32 HRX2_BANK_SCALE_AT = offsetof(Hra6_Ku__SuKo_t, Scale);  // f32
// Technology rows: entry text and the 16-bit word 1285.
constexpr u32 HRX2_TECH_NAME_AT = 0, HRX2_TECH_WORD_AT = 8;
// Package key fields beyond those the store reads: the policy word, the
// name, and the two storage handles (the store file at 152, the companion at
// 238): their kinds (6 a file on disk; 3 and 0 in use by none), the first
// handle's flags, file names and folders.
constexpr u32 HRX2_KEY_HANDLE_AT = 152, HRX2_KEY_HANDLE2_AT = 238;
constexpr u32 HRX2_KEY_POLICY_AT = 56, HRX2_KEY_NAME_AT = 120,
              HRX2_KEY_FLAGS_AT = HRX2_KEY_HANDLE_AT + offsetof(Hra6_Ku__FileRequest, Spare24) + 10,
              HRX2_KEY_KIND_AT = HRX2_KEY_HANDLE_AT + offsetof(Hra6_Ku__FileRequest, Kind),
              HRX2_KEY_KIND2_AT = HRX2_KEY_HANDLE2_AT + offsetof(Hra6_Ku__FileRequest, Kind),
              HRX2_KEY_FILE_AT = HRX2_KEY_HANDLE_AT + offsetof(Hra6_Ku__FileRequest, Name),
              HRX2_KEY_FOLDER_AT = HRX2_KEY_HANDLE_AT + offsetof(Hra6_Ku__FileRequest, Folder),
              HRX2_KEY_FILE2_AT = HRX2_KEY_HANDLE2_AT + offsetof(Hra6_Ku__FileRequest, Name),
              HRX2_KEY_FOLDER2_AT = HRX2_KEY_HANDLE2_AT + offsetof(Hra6_Ku__FileRequest, Folder);
static_assert(HRX2_KEY_FLAGS_AT == 186 && HRX2_KEY_KIND_AT == 188 && HRX2_KEY_KIND2_AT == 274);

// The unexpected-error report of a failed creation in the launch (log code
// 87, sub-code 15), naming the call's source text and the stage's file.
ORV_API void Hrx2_Tz__LaunchUnexpected(HriKx_v* ctx, u32 status, const char* call, const char* stage, int line);
ORV_API void Hrx2_Tz__LaunchHostBox(HriKx_v* ctx);   // step 15
ORV_API void Hrx2_Tz__LaunchRooms(HriKx_v* ctx);     // step 16
ORV_API void Hrx2_Tz__LaunchLogPage(HriKx_v* ctx);   // step 17
// The host record (row 0 of the host boxes), or null.
ORV_API Hrz4_Bu__Yz_t* Hrx2_Tz__HostBox_p(void);
// Version text, host name and host code of the host box, read back and made
// safe for file names (192, 192 and 65 bytes).
struct Hrx2_Tz__HostNames {
  char Version[192];
  char Host[192];
  char Code[65];
};
ORV_API void Hrx2_Tz__HostNamesRead(HriKx_v* ctx, Hrx2_Tz__HostNames* out);
// Entry `entry` of the host box's second folder table (logs, exports), else,
// while the table is not filled, the user's folder of that kind (Logs: the
// Log folder; Pictures and Slideshows: the Pictures folder, else the home's
// "Pictures/"); "" when neither is an absolute path or the entry has no user
// folder. Returns out.
ORV_API char* Hrx2_Tz__HostOutFolder(HriKx_v* ctx, u32 entry, char* out, u32 size);
// The Logs folder of the host box, else the user's Log folder.
ORV_API char* Hrx2_Tz__LogFolder(HriKx_v* ctx, char* out, u32 size);

