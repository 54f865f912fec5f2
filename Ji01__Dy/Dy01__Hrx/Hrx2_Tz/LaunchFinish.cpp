// Steps 15 to 17 of the host launch: the host box, the package rooms and the
// HTML log page. Host name and version text come from outside (gethostname,
// the OS query), so they are made safe before they become parts of file names.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <initializer_list>

#include "FileAccess.h"
#include "Hra7_Ta.h"
#include "Hrx2_Tz.h"
#include "Hre5_Kwy.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx7_Trz.h"
#include "Hrz5_Ki.h"
#include "LaunchSteps.h"
#include "LaunchTexts.h"

namespace {

constexpr const char* kStage7 = "SyKwi__JxTrz7__Dru";
constexpr Hre7_Me__TextView kPlainView = Hre7_Me__View(0x1000FF001ull);
// The view the file services read folder texts with.
constexpr Hre7_Me__TextView kFolderView = Hre7_Me__View(0x100003001ull);
constexpr const char* kVersionTexts[4] = {"v4.18_r1", "2025 Mar 12 01:23:46AM EDT", "Tressimor",
                                          "v4.18_r1 2025 Mar 12 01:23:46AM EDT Tressimor"};

// The user's folder that stands in for an entry of the host's second folder
// table while that is empty (slides are pictures too), and the folder of the
// user's home it is when the desktop names none (the media-folder search
// makes that one).
constexpr struct {
  u32 Entry, Path;
  const char* InHome;
} kUserFolders[] = {
    {HOST_FOLDER_LOGS, SYKI_PATH_LOG, nullptr},
    {HOST_FOLDER_PICTURES, SYKI_PATH_PICTURES, "Pictures/"},
    {HOST_FOLDER_SLIDESHOWS, SYKI_PATH_PICTURES, "Pictures/"},
};

void Text(HriKx_v* ctx, u64* field, const char* text, u32 limit) {
  *field = (u64)SYKWI_TEXT << 32 | 0xFFFFFFFFu;
  Hrx2_Tz__DruVy__Cha__NxDy_Utf8(ctx, field, text, limit);
}

// A folder's text, read back as the file services read it: interning codes
// a bounded number of bytes, and a folder cut there is another folder (its
// parent, or one that does not exist). Such a folder leaves the field 0, as
// an unknown one does; false then.
bool FolderText(HriKx_v* ctx, u64* field, const char* folder) {
  Text(ctx, field, folder, HRA6_PATH_ROOM);
  static char back[HRA6_PATH_ROOM + 1];  // large for a stack that may be a worker's
  const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kFolderView, back, sizeof back, *field);
  if (n && n < sizeof back && strcmp(back, folder) == 0) return true;
  *field = 0;
  return false;
}

// The log page's file name: the page is made under it and the run records
// it, so both come from this one text. Its room follows from its parts'
// bounds, so nothing is cut here; a name longer than its readers hold (a
// file name of 255 bytes with its terminator) is refused, never cut into
// another file's name.
constexpr char kPageFormat[] = "Orvanta_LOG__%s_%s__%s.html";
constexpr u32 kPageExtension = 5;  // ".html"
constexpr u32 kPageNameRoom = sizeof kPageFormat + sizeof(Hrx2_Tz__HostNames::Version) +
                              sizeof(Hrx2_Tz__HostNames::Host) + sizeof(Hrx2_Tz__HostNames::Code);
constexpr u32 kPageNameMost = 254;
static_assert(kPageNameRoom > kPageNameMost, "a name the readers cannot hold is seen whole, and refused");

// The longest names made from the host's part fit a file name: the log page
// (kPageNameMost) and the user's stores' companions ("HISTORY__...____<id>.dmc",
// 255 bytes), with the version's part as the host box gives it ("0000") and
// the host id's 64 digits. HRX2_HOST_PART_MOST is the most the page's name
// holds: every part that short kept its form, so stores already made keep
// their names. The names a refused store and its companion are kept under
// are longer still; they are bounded where they are made
// (Hrx2_Tz__TxKu__KeptName), which keeps these names as they are.
constexpr u32 kVersionPart = 4;
constexpr u32 kIdDigits = 64;
static_assert(sizeof "Orvanta_LOG__" - 1 + kVersionPart + 1 + HRX2_HOST_PART_MOST + 2 + kIdDigits + kPageExtension ==
                  kPageNameMost,
              "the log page's name holds the longest host part");
static_assert(sizeof "HISTORY__" - 1 + kVersionPart + 2 + HRX2_HOST_PART_MOST + 4 + kIdDigits + sizeof ".dmc" - 1 <= 255,
              "a store's companion's name holds the longest host part");

// The page's name into out; false when it is longer than kPageNameMost.
bool PageName(const Hrx2_Tz__HostNames& names, char (&out)[kPageNameRoom]) {
  const int n = snprintf(out, sizeof out, kPageFormat, names.Version, names.Host, names.Code);
  return n > (int)kPageExtension && (u32)n < sizeof out && (u32)n <= kPageNameMost;
}

// The user's stores whose names say which host id they were made under.
constexpr const char* kStoreKinds[] = {"SELF", "HISTORY"};
constexpr u32 kIdsSeen = 4;

struct StoreIds {
  u32 Count = 0;
  char Code[kIdsSeen][65];
};

// The id in name when it is one of the user's stores of this version and
// host name ("<kind>__<version>__<host>____<64 hex digits>.dm"), else null.
const char* StoreIdOf(const char* name, const Hrx2_Tz__HostNames& names) {
  for (const char* kind : kStoreKinds) {
    char prefix[sizeof names.Version + sizeof names.Host + 16];
    const int n = snprintf(prefix, sizeof prefix, "%s__%s__%s____", kind, names.Version, names.Host);
    if (n <= 0 || (u32)n >= sizeof prefix || strncmp(name, prefix, (size_t)n) != 0) continue;
    const char* id = name + n;
    if (strlen(id) != 64 + 3 || strcmp(id + 64, ".dm") != 0) continue;
    bool hex = true;
    for (u32 i = 0; i < 64 && hex; ++i) hex = (id[i] >= '0' && id[i] <= '9') || (id[i] >= 'A' && id[i] <= 'F');
    if (hex) return id;
  }
  return nullptr;
}

// The ids the user's stores in folder were made under, into ids; 0, or the
// errno of the failure to read the folder (a folder that is not there holds
// none).
int StoreIdsRead(const char* folder, const Hrx2_Tz__HostNames& names, StoreIds* ids) {
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? 0 : errno;
  DIR* dir = fdopendir(fd);
  if (!dir) {
    const int error = errno;
    close(fd);
    return error;
  }
  int error = 0;
  for (;;) {
    errno = 0;
    const dirent* e = readdir(dir);
    if (!e) {
      error = errno;
      break;
    }
    const char* id = StoreIdOf(e->d_name, names);
    if (!id) continue;
    bool seen = false;
    for (u32 i = 0; i < ids->Count && !seen; ++i) seen = strncmp(ids->Code[i], id, 64) == 0;
    if (seen || ids->Count == kIdsSeen) continue;
    memcpy(ids->Code[ids->Count], id, 64);
    ids->Code[ids->Count++][64] = 0;
  }
  closedir(dir);
  return error;
}

u8 HexDigit(char c) { return (u8)(c <= '9' ? c - '0' : c - 'A' + 10); }

// The stores decide the host id when they were made under another: until
// this version the id followed the address the host name resolved to. The
// user's stores of this version and host name are looked for in the custom
// package folder. Stores of this id, or none at all: the id stays. Stores of
// one other id: they are the user's, and their id is taken for this run (the
// host's files keep their names). Stores of several ids and none of this
// one, or a folder or host id that cannot be read: the start cannot tell
// which stores are the user's; it says so and ends rather than make new empty
// ones. False then.
bool StoresHostId(HriKx_v* ctx, Hrz4_Bu__Yz_t* host) {
  char reason[256];
  if (const int error = Hrz4_Bu__HostIdError()) {
    // The one open for reading answers EINVAL for what is neither a file
    // nor a folder (a FIFO, a socket, a device).
    ORV_FATAL(ctx, 47, 12, "The host id that names the user's stores cannot be read from /etc/hostid: %s.",
              error == EINVAL ? "it is not a regular file" : Hre5_Kwy__ErrorReason(error, reason, sizeof reason));
    return false;
  }
  const char* folder = SyKi_l.Paths[SYKI_PATH_CUSTOM];
  if (!folder) return true;
  Hrx2_Tz__HostNames names;
  Hrx2_Tz__HostNamesRead(ctx, &names);
  StoreIds ids;
  if (const int error = StoreIdsRead(folder, names, &ids)) {
    ORV_FATAL(ctx, 47, 12, "The user's stores in %s cannot be told: the folder cannot be read: %s.", folder,
              Hre5_Kwy__ErrorReason(error, reason, sizeof reason));
    return false;
  }
  for (u32 i = 0; i < ids.Count; ++i)
    if (strcmp(ids.Code[i], names.Code) == 0) return true;
  if (ids.Count == 0) return true;
  if (ids.Count > 1) {
    ORV_FATAL(ctx, 47, 12, "The user's stores cannot be told apart: %s holds stores of host %s made under %u host ids "
              "(%s and %s%s), none of them this host's %s; move aside those that are not the user's.",
              folder, names.Host, ids.Count, ids.Code[0], ids.Code[1], ids.Count > 2 ? " and more" : "", names.Code);
    return false;
  }
  for (u32 i = 0; i < 32; ++i)
    host->HostId[i] = (u8)(HexDigit(ids.Code[0][2 * i]) | HexDigit(ids.Code[0][2 * i + 1]) << 4);
  ORV_LOG(ctx, 41, "HOST_ID: the user's stores were made under host id %s; it names this host's files", ids.Code[0]);
  return true;
}

}  // namespace

Hrz4_Bu__Yz_t* Hrx2_Tz__HostBox_p(void) {
  JxKo__Ti_t* t = Hrx2_Tz__Jx_p(TxVx_Package(SYKWI_HOST_BOXES), TxVx_Index(SYKWI_HOST_BOXES));
  if (!t || !t->ItemType || t->JxKz_KuTi.ElementSize < sizeof(Hrz4_Bu__Yz_t)) return nullptr;
  return (Hrz4_Bu__Yz_t*)Hrx2_Tz__KuTi_Ti_p(&t->JxKz_KuTi, 0);
}

static_assert(sizeof(Hrx2_Tz__HostNames::Host) == HRX2_HOST_PART_ROOM, "the host's part is read whole");

void Hrx2_Tz__HostNamesRead(HriKx_v* ctx, Hrx2_Tz__HostNames* out) {
  memset(out, 0, sizeof *out);
  Hrz4_Bu__Yz_t* host = Hrx2_Tz__HostBox_p();
  if (!host) return;
  Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kPlainView, out->Version, sizeof out->Version, host->OsVersionText);
  Hrx2_Tz__HostNamePart(out->Host, sizeof out->Host);
  Utf8__Vx_Code__Fo_wu(out->Code, sizeof out->Code, host->HostId);
  Hrx2_Tz__FileNamePart(out->Version);
}

char* Hrx2_Tz__HostOutFolder(HriKx_v* ctx, u32 entry, char* out, u32 size) {
  out[0] = 0;
  if (entry >= HRZ4_BU_HOST_FOLDERS) return out;
  if (Hrz4_Bu__Yz_t* host = Hrx2_Tz__HostBox_p())
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kPlainView, out, size, host->OutFolders[entry]);
  // Until the host's folder tables are filled (no step of the launch fills
  // them yet): the user's folder of that kind. A relative folder would put
  // the file in the working folder: never.
  for (const auto& f : kUserFolders) {
    if (f.Entry != entry || out[0] == '/') continue;
    if (SyKi_l.Paths[f.Path])
      Utf8_ChyNy__Fo_wu(out, size, SyKi_l.Paths[f.Path]);
    else if (f.InHome && SyKi_l.Paths[SYKI_PATH_HOME])
      Utf8_ChyBry__Fo_wu(out, size, "%s%s", SyKi_l.Paths[SYKI_PATH_HOME], f.InHome);
  }
  if (out[0] != '/') out[0] = 0;
  return out;
}

char* Hrx2_Tz__LogFolder(HriKx_v* ctx, char* out, u32 size) {
  return Hrx2_Tz__HostOutFolder(ctx, HOST_FOLDER_LOGS, out, size);
}

void Hrx2_Tz__LaunchHostBox(HriKx_v* ctx) {
  Hrz4_Bu__Yz_t* host = Hrx2_Tz__HostBox_p();
  if (!host) {
    Hrx2_Tz__LaunchUnexpected(ctx, ORV_NOT_FOUND, "Jx_Te__JxKz_p( HriKx, SyKwi__Hrz4_Bu__Yz__Jx, 0 )", kStage7,
                              __LINE__);
    return;
  }
  Hrz4_Bu__VzChy(ctx, host);
  if (!StoresHostId(ctx, host)) return;
  u64* fields[4] = {&host->VersionText, &host->BuildDateText, &host->BuildNameText, &host->FullVersionText};
  for (u32 i = 0; i < 4; ++i) Text(ctx, fields[i], kVersionTexts[i], 2048);
  // The folders the stores and the SDK tools change into: the term stores
  // return to the launch folder when they stop, and the term store tree and
  // the project lists lie under the SDK folder. A folder that is unknown, or
  // too long for a text value (a cut path names another folder), leaves its
  // field empty, as its readers expect.
  char folder[4096];
  const char* launch = SyKi_l.Strings.LaunchPath;
  if (!launch || !*launch) launch = getcwd(folder, sizeof folder);
  const char* const paths[2] = {launch, SyKi_l.Paths[SYKI_PATH_SDK]};
  u64* const targets[2] = {&host->ReturnFolder, &host->SdkRoot};
  for (u32 i = 0; i < 2; ++i)
    if (paths[i] && *paths[i]) FolderText(ctx, targets[i], paths[i]);
}

void Hrx2_Tz__LaunchRooms(HriKx_v* ctx) {
  Hrx2_Tz__HostNames names;
  Hrx2_Tz__HostNamesRead(ctx, &names);
  for (u32 k = 0; k < HRX2_PACKAGE_KINDS; ++k) {
    const Hrx2_Tz__PackageRoom& room = Hrx2_Tz__PackageRooms[k];
    u8* key = (u8*)Hrx2_Tz__JxKz_p(TxVx_Package(SYKWI_KEYS), TxVx_Index(SYKWI_KEYS), k);
    if (!key || !room.Room) continue;
    char display[2048], file[255];
    const bool pair = strstr(room.Display, "%s %s") != nullptr;
    if (pair) Utf8_ChyBry__Fo_wu(display, sizeof display, room.Display, names.Version, names.Host);
    else Utf8_ChyBry__Fo_wu(display, sizeof display, room.Display, names.Host);
    if (strstr(room.FileName, "%s__%s____%s"))
      Utf8_ChyBry__Fo_wu(file, sizeof file, room.FileName, names.Version, names.Host, names.Code);
    else Utf8_ChyBry__Fo_wu(file, sizeof file, room.FileName, names.Host);
    u64 name = 0;
    Hre7_Me__ToBrz__JxCha_utf8(ctx, &name, SYKWI_TEXT, room.Room, display, room.Description);
    memcpy(key + HRX2_KEY_NAME_AT, &name, 8);
    u64 file_ref;
    Text(ctx, &file_ref, file, sizeof file);
    memcpy(key + HRX2_KEY_FILE_AT, &file_ref, 8);
    // The companion is the store's name with "c" after it, in the same
    // folder: the user's stores (4 to 7) in the custom package folder,
    // every other package in the branded one.
    char companion[sizeof file + 1];
    Utf8_ChyBry__Fo_wu(companion, sizeof companion, "%sc", file);
    Text(ctx, &file_ref, companion, sizeof companion);
    memcpy(key + HRX2_KEY_FILE2_AT, &file_ref, 8);
    // The user's folders were refused at the start when their texts would
    // not carry them: a folder that does not is none.
    const char* folder = SyKi_l.Paths[k >= 4 && k <= 7 ? SYKI_PATH_CUSTOM : SYKI_PATH_BRANDED];
    u64 folder_ref = 0;
    if (folder) FolderText(ctx, &folder_ref, folder);
    memcpy(key + HRX2_KEY_FOLDER_AT, &folder_ref, 8);
    memcpy(key + HRX2_KEY_FOLDER2_AT, &folder_ref, 8);
  }
  TxKu__Header* store = Hrx2_Tz__TxKu_p(TxKu__SyKwi_k);
  const u8* entry = (const u8*)Hrx2_Tz__JxKz_p(TxVx_Package(SYKWI_KEYS), TxVx_Index(SYKWI_KEYS), 1);
  Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx);
  if (!store || !entry) return;
  memcpy(&store->DisplayName, entry + HRX2_KEY_NAME_AT, 8);
  memcpy(&store->DisplayName2, entry + HRX2_KEY_NAME_AT, 8);
  if (editor) memcpy(store->Reserved2, &editor->Record13, 8);
}

void Hrx2_Tz__LaunchLogPage(HriKx_v* ctx) {
  Hrx2_Tz__HostNames names;
  Hrx2_Tz__HostNamesRead(ctx, &names);
  char file[kPageNameRoom], base[kPageNameRoom];
  if (!PageName(names, file)) {
    ORV_FATAL(ctx, 87, 10, "Failed to create SmaKzSmu Log file: its name %s is longer than a file's name may be",
              file);
    return;
  }
  memcpy(base, file, strlen(file) - kPageExtension);
  base[strlen(file) - kPageExtension] = 0;
  static char scripts[65534];  // large for a stack that may be a worker's
  char* cursor = scripts;
  u32 left = sizeof scripts;
  for (u32 (*writer)(HriKx_v*, char*, u32) : {Hra7_Ta__HTML__JS__BEEP__Fo_wu, Hra7_Ta__HTML__JS__TBL_TXTFLT__Fo_wu,
                                    Hra7_Ta__HTML__JS__TBL_NMBSORT__Fo_wu, Hra7_Ta__HTML__JS__TBL_TXTSORT__Fo_wu}) {
    cursor[0] = 0;
    const u32 n = writer(ctx, cursor, left);
    if (n > 1 && n <= left) cursor += n - 1, left -= n - 1;
  }
  char folder[4096];
  Hrx2_Tz__LogFolder(ctx, folder, sizeof folder);
  // No picture address: a local log page must not call a server.
  FILE* page = folder[0] ? Hre7_Me__DruDz__Ya__DruDz_l(ctx, 22, folder, base, "", scripts) : nullptr;
  __atomic_store_n(&SyKi_l.HtmlLogFile, page, __ATOMIC_SEQ_CST);
  if (!page) {
    ORV_FATAL(ctx, 87, 10, "%s", "Failed to create SmaKzSmu Log file");
    return;
  }
  if (Hrz4_Bu__Yz_t* host = Hrx2_Tz__HostBox_p()) Text(ctx, &host->PageName, file, kPageNameMost + 1);
  Hre5_Kwy__SmuKzSma__Ya(ctx);
}
