// The first rows of the system tables that are data: the media banks and the
// package rooms.
#include "SystemTables.h"

// Rows are told apart by position, and a first column may repeat, as in the first two. The last
// number is 0 except in the Webpg rows, where it follows the name's suffix while the title runs
// one ahead: Webpg__Te3 has 3 and is "Website 4".
const Hrx2_Tz__MediaBank Hrx2_Tz__MediaBanks[HRX2_NAMED_BANKS] = {
    {"JaPo_ToKz", "START Port", "JaPo File", 0x100806, 12, 0},
    {"JaPo_ToKz", "Picture Files", "JaPo File", 0x100806, 12, 0},
    {"JaPo_HrzBu__Gwz", "Picture Thumbnails", "JaPo Dmini", 0x0E0401, 12, 0},
    {"JaPo_HrzBu__Ky", "Picture Formats", "JaPo Dfmt", 0x0D0401, 12, 0},
    {"JaPo_HrzBu__Py", "System Symbols", "JaPo Dsym", 0x0C0401, 12, 0},
    {"Movie_File", "Movies", "JaPePo File", 0x100806, 17, 0},
    {"HryGrz", "Conjures", "JiDru Code", 0x160C03, 20, 0},
    {"MzPo", "Color Cameras", "JaPo Dev", 0x110808, 12, 0},
    {"KaMzGz", "Depth Cameras", "JaPo Dev", 0x110808, 12, 0},
    {"Calendar", "Calendar", "ToKz Webelm", 0x1C0C12, 4, 0},
    {"Webelm", "Web Elements", "ToKz Webelm", 0x1C0C12, 4, 0},
    {"DzKry", "Connections", "JaPo DzKry", 0x0A0401, 12, 0},
    {"Alibaba", "Alibaba", "ToKz Alibaba", 0x180C12, 4, 0},
    {"Albumart", "Album Art", "JaPo Albumart", 0x211001, 12, 0},
    {"Photos", "Photos", "JaPo Photos", 0x1D1001, 12, 0},
    {"Twitter", "Twitter", "ToKz Twitter", 0x2C1412, 4, 0},
    {"TencentWeibo", "TencentWeibo", "ToKz TencentWeibo", 0x2E1412, 4, 0},
    {"Webpg__Te0", "Website #1", "ToKz Webpg", 0x1C0C12, 4, 0},
    {"Webpg__Te1", "Website 2", "ToKz Webpg", 0x1C0C12, 4, 1},
    {"Webpg__Te2", "Website 3", "ToKz Webpg", 0x1C0C12, 4, 2},
    {"Webpg__Te3", "Website 4", "ToKz Webpg", 0x1C0C12, 4, 3},
    {"Webpg__Te4", "Website 5", "ToKz Webpg", 0x1C0C12, 4, 4},
    {"Webpg__Te5", "Website 6", "ToKz Webpg", 0x1C0C12, 4, 5},
    {"Webpg__Te6", "Website 7", "ToKz Webpg", 0x1C0C12, 4, 6},
    {"Webpg__Te7", "Website 8", "ToKz Webpg", 0x1C0C12, 4, 7},
};

// Sized as the banks left over after the named ones. Raising HRX2_NAMED_BANKS without HRX2_BANKS
// shrinks this table, and its ten rows then no longer fit and fail to compile.
const Hrx2_Tz__FormatBank Hrx2_Tz__FormatBanks[HRX2_BANKS - HRX2_NAMED_BANKS] = {
    {32, 0.0f}, {38, 0.0f}, {24, 1.0f}, {30, 0.0f}, {48, 4.0f},
    {52, 4.0f}, {40, 1.0f}, {44, 1.0f}, {56, 0.25f}, {60, 0.25f},
};

// The row's position is the package kind, so the empty third row must stay to keep later kinds in
// place, and its null strings must not be formatted. The number of %s differs by row and column:
// SELF takes two in its title and three in its file name, ENTRY one and none.
const Hrx2_Tz__PackageRoom Hrx2_Tz__PackageRooms[HRX2_PACKAGE_KINDS] = {
    {"ORIGIN", "Foundation", "Origins of Computer Meaning.^HxHo", "ORIGIN.dm"},
    {"ENTRY", "Foyer: %s", "Entry to run on this Computer.^HxHo", "ENTRY.dm"},
    {nullptr, nullptr, nullptr, nullptr},
    {"PLATFORM", "Cellar: %s", "Computer Platform Available.^HxHo", "PLATFORM__%s.dm"},
    {"SELF", "Study @ %s %s", "Your Everywhere Rules.^HxHo", "SELF__%s__%s____%s.dm"},
    {"NODE", "Bedroom @ %s %s", "Rules for This Machine Only.^HxHo", "NODE__%s__%s____%s.dm"},
    {"HISTORY", "Attic @ %s %s", "Your Historical Experiences.^HxHo", "HISTORY__%s__%s____%s.dm"},
    {"VAULT", "Vault @ %s %s", "Private Storage Only Experiences.^HxHo", "VAULT__%s__%s____%s.dm"},
    {"LOBBY", "Lobby", "Lobby Connects to all Experiences.^HxHo", "LOBBY.dm"},
    {"BROWSE", "Library", "Browse Content Networks.^HxHo", "BROWSE.dm"},
    {"TRADE", "Market", "Trade on various Experience Networks.^HxHo", "TRADE.dm"},
    {"MAKE", "Kitchen", "Create, Edit, Tweak or Understand Dromeliths.^HxHo", "MAKE.dm"},
};

// Linear search in which the first matching Id wins. The answer points into the table itself, or
// is null for an unknown id.
const Hrx2_Tz__SystemTable* Hrx2_Tz__SystemTable_p(u32 id) {
  for (const Hrx2_Tz__SystemTable& t : Hrx2_Tz__SystemTables)
    if (t.Id == id) return &t;
  return nullptr;
}

// Works in place and keeps the length, so text must be writable and zero-terminated. ".a/b"
// becomes "_a_b", while "a.b" keeps its dot because only a leading one is replaced. An empty text
// stays empty.
char* Hrx2_Tz__FileNamePart(char* text) {
  // Read as unsigned bytes so that UTF-8 bytes from 0x80 up do not turn negative and fall under
  // the < 0x20 test.
  for (u8* p = (u8*)text; *p; ++p)
    if (*p == '/' || *p < 0x20 || *p == 0x7F || (p == (u8*)text && *p == '.')) *p = '_';
  return text;
}
