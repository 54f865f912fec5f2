// Editor records: which package a brain works in, where its texts live and
// which collections it uses by default.
#pragma once

#include "Orvanta.h"

// A row of the editor table (0x40000E). A brain reaches its own through its
// mind and situation; the collection creator reads the stamp (+8) and the
// block flags (+128) of the current one.
struct Hrx7_Trz__SuSpe_t {
  u64 Name;               // "_SyKwi__EDITOR_^HxHo"
  u32 Stamp;              // package << 22 | 0x4481
  u32 AccessKind;         // bits 0-2 the kind 0-4, bit 3 always clear, higher bits kept by a refill
  u64 TextCollection;     // {0, package << 22 | 8}
  u64 Words24[3];
  u32 Couples[4][2];      // (0, 17), (0, 15), (0, 16), (0, 16)
  u64 Word80;
  u64 Record13;           // {0, package << 22 | 13}
  u64 Word96;
  u32 Pool;               // the default pool of new blocks
  u32 Counts[4];          // 16 each
  u32 Pad124;
  u16 BlockFlags;         // flags of the blocks of new collections
  u8 Pad130[6];
  u64 Defaults[16];       // default collections {0, record}
};
static_assert(sizeof(Hrx7_Trz__SuSpe_t) == 264);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, Stamp) == 8);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, AccessKind) == 12);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, TextCollection) == 16);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, Couples) == 48);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, Record13) == 88);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, Pool) == 104);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, Counts) == 108);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, BlockFlags) == 128);
static_assert(offsetof(Hrx7_Trz__SuSpe_t, Defaults) == 136);

constexpr char HRX7_EDITOR_NAME[] = "_SyKwi__EDITOR_^HxHo";

// Clears the record, fills it for package p and access kind k and names it.
ORV_API void Hrx7_Trz__SuSpe__ChyFz(HriKx_v* ctx, Hrx7_Trz__SuSpe_t* editor, u32 package, u32 kind);
// Refills for (p, k) keeping the name, the first word and the access kind's
// higher bits; returns the record.
ORV_API Hrx7_Trz__SuSpe_t* Hrx7_Trz__SuSpe__ChyDe(void* unused, Hrx7_Trz__SuSpe_t* editor, u32 package, u32 kind);
// The current editor record of a brain (mind -> situation -> editor), or null.
ORV_API Hrx7_Trz__SuSpe_t* Hrx7_Trz__SuSpe_p(HriKx_v* ctx);

// ---------------------------------------------------------------------------
// Build tools: source file lists, the folder listing, the package folder
// tree, branding, standard folders and the SDK path. No tool but the
// three-levels-up one changes the working folder (brains share it): they work
// on absolute paths. Walks never follow a symbolic link. Folders a tool
// writes into or removes must lie inside the system's folders.

// Extension tables of the file lists (compared without regard to case).
ORV_API const char* const CODE_vvutf8[22];
ORV_API const char* const NOTES_vvutf8[4];
constexpr u32 HRX7_FILELIST_BYTES = 0x2040000;     // stack of 65,536 offsets, then 32 MiB of paths
constexpr u32 HRX7_FILELIST_STACK = 65536;

// Writes one list file named list_name into root (or root/sub): every folder
// of that tree, depth first, and every regular file whose name ends in one
// of the extensions (any file for a count of 0) as an include line. 1 when
// written, 0 when the folder cannot be reached or lies outside the system's
// folders, or the file cannot be written.
ORV_API u32 Hrx7_Kru__KuTu_ToKz__ChzTa_y(HriKx_v* ctx, const char* list_name, const char* root, const char* sub,
                                         const char* const* extensions, u32 count);
ORV_API u32 Hrx7_Kru__FileListCode(HriKx_v* ctx, const char* list_name, const char* root, const char* sub);
ORV_API u32 Hrx7_Kru__FileListNotes(HriKx_v* ctx, const char* list_name, const char* root, const char* sub);
ORV_API u32 Hrx7_Kru__FileListAll(HriKx_v* ctx, const char* list_name, const char* root);
// The eight project lists of the SDK root the host record names.
ORV_API void KriChe__CUtilgen__Hrx7_Trz__TaKz__PROJ_FILELIST_GEN(HriKx_v* ctx);
// The SDK root folder text of the host record into out (size bytes; "" when
// there is none).
ORV_API void Hrx7_Trz__SdkRoot(HriKx_v* ctx, char* out, u32 size);
// A path text of the host record (the u64 text reference at byte offset)
// under a shared hold in gate slot slot; "" when there is none.
ORV_API void Hrx7_Trz__HostText(HriKx_v* ctx, u32 slot, u32 offset, char* out, u32 size);

// Lists one entry (and, for a folder, its tree) to the log at code 178:
// 1 continue, -1 stop (out of memory). Stat and enumeration failures are
// logged at code 183 and the listing goes on.
ORV_API int Hra6_Ku__ToKz_Fu_wi(HriKx_v* ctx, const char* folder, const char* name);
// Lists a whole folder (its path ending in "/") through the callback above.
ORV_API bool Hra6_Ku__ToKz_List(HriKx_v* ctx, const char* folder);

// The package folder tree: 20 folders made directly in base/sub[/extra],
// each stored as a new text value in the table's entry: the text walked to
// it (no link left in it), only where a folder of its own is there.
ORV_API void Hrx7_Trz__SuKz_KuTu__Chz(HriKx_v* ctx, u64* table, const char* base, const char* sub,
                                      const char* extra);
// Removes the (empty) folders of entries 1-19, then entry 0; clears the table;
// answers the last removal's result (0, or -1 when it failed).
ORV_API int Hrx7_Trz__SuKz_KuTu__Chx(HriKx_v* ctx, u64* table);

// What the branding stores, as text references.
struct Hrz7_Kru__Brand_t {
  u64 Entry;   // entry text: name, short name, description
  u64 Focus;
  u64 Status;
  u64 Folder;  // "<folder as walked to>/Dromelith_Branded"
};
static_assert(sizeof(Hrz7_Kru__Brand_t) == 32);
ORV_API void Hrz7_Kru__KuTu__VzChy(HriKx_v* ctx, Hrz7_Kru__Brand_t* brand, const char* folder);
// Standard folders: eight text references from byte 0 in the order made.
ORV_API void Hrx7_Trz__DiKuTu__Chy(HriKx_v* ctx, u64* record);
// Changes the working folder to three levels above folder; 1 when the new
// working folder could be read.
ORV_API int Hrx7_Trz__TxKu__DiKuTu__Chz(HriKx_v* ctx, const void* unused, const char* folder);
ORV_API void Hrz4_Bu__Yz__FyToKz(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrz7_Kru__ChzTrzKz__GEN_PROJ(HriKx_v* ctx);
ORV_API void JiKwz_Ha__Hrx7_Trz__KeSaTrz__Yy(void);
// A new text value (at most 2,047 bytes) of the brain's text collection into
// *reference; the fallback text when the brain has no editor record.
ORV_API void Hrx7_Trz__NewText(HriKx_v* ctx, u64* reference, const char* text);
