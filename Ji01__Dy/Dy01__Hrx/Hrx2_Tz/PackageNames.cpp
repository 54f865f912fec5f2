// Package kinds, their file names and the entry names of the start-up package.
#include "Hrx2_Tz.h"
#include "Hra6_Ku.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"
#include "SystemTables.h"
#include "TextValues.h"

#include <stdio.h>
#include <string.h>

const char* const Hrx2_Tz__PackageKindNames[HRX2_KINDS] = {
    "SyFz", "SyKwi", "SyGwo", "SyTro", "DxSa", "DxKo", "DxDi", "DxSmu",
    "SmiKry", "SmiSu", "SmiDry", "SmiTrz", "WzBri", "WzDru", "WzSme", "WzDri"};

const char* const EXO__ToKz__Va_vvkutf8[HRX2_ENTRY_COUNT] = {
    "JiYo00__WAIT_ERR_HEX", "JiYo01__WAIT_ERR_INFINITY", "JiYo02__WAIT_RADIAL", "JiYo03__WAIT_BLOB",
    "JiYo04__WAIT_HEX", "JiYo05__WAIT_SPIRAL_CIRC", "JiYo06__WAIT_SPIRAL_SQR", "JiZz01__TiChyPo",
    "JiZz02__GPU_Wz", "JiZz03__BEZIER_A", "JiZz04__BEZIER_B", "JiMz05__SCE_SVG", "JiMz06__SCE_VOX",
    "JiMz07__SCE_SDF", "JiJa00__FeWz", "JiJa01__VxBroHu", "JiJa02__BGRAF", "JiJa03__BLINE", "JiJa04__KOCHFLAKE",
    "JiJa05__BRICK_TUNNEL", "JiJa06__MANDELBROT", "JiJa07__FIREWORX", "JiJa08__MATRIX_TUNNEL_CUBE",
    "JiJa09__WARP_STARS", "JiJa10__FIRE_SPINNER", "JiJa11__OCEAN_WAVES", "JiJa12__STAINED_GLASS",
    "JiJa13__PAINT_SWIRL", "JiJa14__BLUE_MARBLE", "JiJa15__RED_NEBULA", "JiJa16__STARFIELD",
    "JiJa18__CLOUD_FLAT", "JiJa19__SMOKE_RISER", "JiJa20__BALLKARV", "JiJa21__EYEBALL", "JiJa22__HEXPTN",
    "JiJa23__LOHILLZ", "JiJa24__ROBO_SPORTS", "JiJa25__FOURIER_XFORM", "JiJa26__TRI_CONTOUR",
    "JiJa27__SDF_EVAL", "JiJa28__TINY_EARTH", "JiJa29__TENSOR_VIZ", "JiJa30__WOLFENSTEIN",
    "JiJa31__DROSTE_ZOOM", "JiJa32__MATHIEU_CELL", "JiJa33__AURORA", "JiJa34__RADAR", "JiJa35__PAINT_THREAD",
    "JiJa36__WAVE_BANDER", "JiDri00__MARK_RING", "JiDri01__MARK_HEXBALL", "JiDri02__MARK_NOTCH",
    "JiDri03__MARK_CROSSHAIR", "JiDri04__MARK_WIRELOOP", "JiDri05__MARK_STARBALL", "JiJaCha00__Du",
    "JiJaCha03__JaTi", "SPV__LNX_X64", "TxKu01__SyKwi__JaPoGwz00__PROG", "TxKu01__SyKwi__JaPoGwz01__DM",
    "TxKu01__SyKwi__JaPoGwz02__LAB", "TxKu01__SyKwi__JaPoGwz03__TRAY",
};

static constexpr bool Personal(u32 kind) { return kind >= 4 && kind <= 7; }

static const char* OrEmpty(const char* text) { return text ? text : ""; }

// The host box keeps the host name as a text of the record store, and the
// stores' names were made from that text read back: coded as interning codes
// it (bytes that are not UTF-8 come back U+FFFD) and read into the room the
// names take it in. The same round trip here gives every name the part the
// stores have always had, whatever bytes the host chose.
constexpr Hre7_Me__TextView kInternView = Hre7_Me__View(0x100003001ull);
constexpr Hre7_Me__TextView kPlainView = Hre7_Me__View(0x1000FF001ull);
constexpr u32 kHostCodedRoom = 129;  // the host box interns at most 128 coded bytes

// A host name of many bytes that are not UTF-8 grows to three times its
// length in that form, past what a file name made from it holds, and a user
// name is as long as the password database has it. A part longer than its
// bound keeps its first bytes up to a character's end and then "~" and 16
// hex digits of a hash of the name's own bytes: every part that fitted keeps
// its form (and its files their names), and two long names that differ get
// parts that differ.
constexpr u32 kHashDigits = HRX2_PART_HASH - 1;
static_assert(HRX2_HOST_PART_MOST + 1 <= HRX2_HOST_PART_ROOM, "the bounded part is read whole");

static u64 NameHash(const char* name) {
  u64 h = 0xCBF29CE484222325ull;  // FNV-1a
  for (const u8* p = (const u8*)name; *p; ++p) h = (h ^ *p) * 0x100000001B3ull;
  return h;
}

u32 Hrx2_Tz__NamePartBound(char* part, u32 length, const char* raw, u32 most, bool changed) {
  if (length <= most && !changed) return length;
  if (most < HRX2_PART_HASH) return 0;
  if (length > most - HRX2_PART_HASH) length = most - HRX2_PART_HASH;
  while (length && ((u8)part[length] & 0xC0) == 0x80) --length;  // cut before a character, not inside one
  static constexpr char kHex[] = "0123456789ABCDEF";
  const u64 h = NameHash(raw ? raw : "");
  part[length++] = '~';
  for (u32 i = 0; i < kHashDigits; ++i) part[length++] = kHex[(h >> (60 - 4 * i)) & 15];
  part[length] = 0;
  return length;
}

// Each byte of part FILEGET refuses in a name (Hra6_Ku__FileNameValid: a
// control byte, "/" and the other ten) becomes "_"; true when one did. A
// name holding such a byte is never found again: the start makes its file
// anew each time, or cannot make it at all (the log page).
static bool Refused(char* part, u32 length) {
  bool changed = false;
  for (u32 i = 0; i < length; ++i)
    if (!Hra6_Ku__FileNameValid(nullptr, &part[i], 1)) {
      part[i] = '_';
      changed = true;
    }
  return changed;
}

// A host part the safe form left as it was keeps it. The bytes that form
// already changed ("/", control bytes, a "." first) became "_" without a
// hash, and the stores of such hosts are named so: they keep those names.
// A part that held any other byte FILEGET refuses never got past the log
// page's name, so no store or layout state was ever found under it, and its
// hashed form loses nothing.
u32 Hrx2_Tz__HostNamePart(char* out, u32 size) {
  if (!out || !size) return 0;
  out[0] = 0;
  const char* host = SyKi_l.Strings.HostName;
  if (!host) return 0;
  char part[HRX2_HOST_PART_ROOM];
  part[0] = 0;
  SkzDru_t coded[kHostCodedRoom];
  Hre7_Me__DecoderState state{};
  const u32 n = Hre7_Me__TxCho_ChyNu__Utf8__Frz_wu(nullptr, coded, sizeof coded, host, 0, &state, &kInternView);
  Hre7_Me__DecoderState read{};
  if (n) Hre7_Me__Utf8__KiCho_ChyNu__Fo_wu(nullptr, &kPlainView, part, sizeof part, coded, n, &read);
  part[sizeof part - 1] = 0;
  Hrx2_Tz__FileNamePart(part);
  const u32 whole = (u32)strlen(part);
  const bool changed = Refused(part, whole);
  const u32 length = Hrx2_Tz__NamePartBound(part, whole, host, HRX2_HOST_PART_MOST, changed);
  if (length + 1 > size) return 0;
  memcpy(out, part, length + 1);
  return length + 1;
}

// Only the bytes a part may not hold are changed: a user whose part was a
// name FILEGET takes keeps it, so a layout state made before stays its own.
// One whose name held a byte FILEGET refuses was never read back (its
// layout was made anew at every start), so its new name loses nothing.
u32 Hrx2_Tz__UserNamePart(u32 rule, u32 most, char* out, u32 size) {
  if (!out || !size) return 0;
  out[0] = 0;
  const char* user = OrEmpty(SyKi_l.Strings.UniqueUserName);
  if (most > HRA6_NAME_MAX) most = HRA6_NAME_MAX;
  char part[HRA6_NAME_MAX + 1];
  bool changed = false;
  u32 length = 0;
  for (; length < most && user[length]; ++length) {
    part[length] = user[length];
    if (rule == HRX2_USER_FOLDER && part[length] == '/') {
      part[length] = '_';
      changed = true;
    }
  }
  part[length] = 0;
  if (rule == HRX2_USER_IN_NAME) changed = Refused(part, length);
  if (rule == HRX2_USER_FOLDER && (strcmp(part, ".") == 0 || strcmp(part, "..") == 0)) changed = true;
  if (user[length]) ++length;  // longer than most: the bound cuts it
  length = Hrx2_Tz__NamePartBound(part, length, user, most, changed);
  if (!length && *user) return 0;
  if (length + 1 > size) return 0;
  memcpy(out, part, length + 1);
  return length + 1;
}

// The user's part takes what the name's other parts leave of a file name
// (HRA6_NAME_MAX): a name that fitted keeps its form.
static u32 WithUser(char* out, u32 size, const char* format, const char* first, const char* second, u32 number) {
  const int rest = second ? snprintf(nullptr, 0, format, first, second, "", number)
                          : snprintf(nullptr, 0, format, first, "", number);
  if (rest < 0 || (u32)rest >= HRA6_NAME_MAX) return 0;
  char user[HRA6_NAME_MAX + 1];
  if (!Hrx2_Tz__UserNamePart(HRX2_USER_IN_NAME, HRA6_NAME_MAX - (u32)rest, user, sizeof user)) return 0;
  return second ? Utf8_ChyBry__Fo_wu(out, size, format, first, second, user, number)
                : Utf8_ChyBry__Fo_wu(out, size, format, first, user, number);
}

u32 Hrx2_Tz__PackageFileName(u32 kind, u32 number, char* out, u32 size) {
  if (kind >= HRX2_KINDS || !out || !size) return 0;
  if (kind == 5) {
    // The layout state of this user on this host: no name while the host
    // name is unknown (a name made without it is another host's, or none).
    char host[HRX2_HOST_PART_ROOM];
    if (!Hrx2_Tz__HostNamePart(host, sizeof host)) return 0;
    return WithUser(out, size, "%s.%s.%s.%03X.dm", "DxKo", host, number);
  }
  if (Personal(kind)) return WithUser(out, size, "%s.%s.%03X.dm", Hrx2_Tz__PackageKindNames[kind], nullptr, number);
  return Utf8_ChyBry__Fo_wu(out, size, "%s.%03X.dm", Hrx2_Tz__PackageKindNames[kind], number);
}

u32 Hrx2_Tz__PackageName(HriKx_v*, u32 kind, u32 number, Hrx2_Tz__PackageRequest* request) {
  if (kind >= HRX2_KINDS || !request || !request->Name) return 0;
  if (Personal(kind)) {
    request->Flags |= 4;
    request->Folder = SyKi_l.Paths[SYKI_PATH_CUSTOM];
  } else {
    request->Flags &= (u8)~4;
    request->Folder = SyKi_l.Paths[SYKI_PATH_BRANDED];
  }
  return Hrx2_Tz__PackageFileName(kind, number, request->Name, HRX2_NAME_BUFFER) ? 1 : 0;
}
