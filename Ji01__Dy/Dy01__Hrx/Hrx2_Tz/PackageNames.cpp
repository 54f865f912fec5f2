// Package kinds, their file names and the entry names of the start-up package.
#include "Hrx2_Tz.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"
#include "SystemTables.h"
#include "TextValues.h"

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
// length in that form, past what a file name made from it holds. A part
// longer than HRX2_HOST_PART_MOST keeps its first bytes up to a character's
// end and then "~" and 16 hex digits of a hash of the host's own bytes: every
// part that fitted keeps its form (and its stores their names), and two
// long hosts that differ get parts that differ.
constexpr u32 kHashDigits = 16;
static_assert(HRX2_HOST_PART_MOST + 1 <= HRX2_HOST_PART_ROOM, "the bounded part is read whole");

static u64 HostHash(const char* host) {
  u64 h = 0xCBF29CE484222325ull;  // FNV-1a
  for (const u8* p = (const u8*)host; *p; ++p) h = (h ^ *p) * 0x100000001B3ull;
  return h;
}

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
  u32 length = (u32)strlen(part);
  if (length > HRX2_HOST_PART_MOST) {
    length = HRX2_HOST_PART_MOST - 1 - kHashDigits;
    while (length && ((u8)part[length] & 0xC0) == 0x80) --length;  // cut before a character, not inside one
    static constexpr char kHex[] = "0123456789ABCDEF";
    const u64 h = HostHash(host);
    part[length++] = '~';
    for (u32 i = 0; i < kHashDigits; ++i) part[length++] = kHex[(h >> (60 - 4 * i)) & 15];
    part[length] = 0;
  }
  if (length + 1 > size) return 0;
  memcpy(out, part, length + 1);
  return length + 1;
}

u32 Hrx2_Tz__PackageFileName(u32 kind, u32 number, char* out, u32 size) {
  if (kind >= HRX2_KINDS || !out || !size) return 0;
  const char* user = OrEmpty(SyKi_l.Strings.UniqueUserName);
  if (kind == 5) {
    // The layout state of this user on this host: no name while the host
    // name is unknown (a name made without it is another host's, or none).
    char host[HRX2_HOST_PART_ROOM];
    if (!Hrx2_Tz__HostNamePart(host, sizeof host)) return 0;
    return Utf8_ChyBry__Fo_wu(out, size, "%s.%s.%s.%03X.dm", "DxKo", host, user, number);
  }
  if (Personal(kind))
    return Utf8_ChyBry__Fo_wu(out, size, "%s.%s.%03X.dm", Hrx2_Tz__PackageKindNames[kind], user, number);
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
