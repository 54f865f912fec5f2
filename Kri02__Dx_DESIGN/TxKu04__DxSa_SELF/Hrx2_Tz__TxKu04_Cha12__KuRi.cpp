// The default web bookmarks: text rows whose records are all zero; the
// three texts are the bookmark (short name, the name with a note, the
// address). Row 0 is the empty page. The addresses lie under the reserved
// example domain: the rows keep their order and names, and none leads
// anywhere outside.
#include "TxKu04__DxSa_SELF.h"

namespace {

// Bytes in one record. The row type, the creation of the collection and the fill all take the size
// from here, so the three cannot drift apart.
constexpr u32 kRecord = 406;

// One row carries its texts as pointers to string literals, which live as long as the program, and
// its record in place behind them. The table can therefore be constant data that is handed over as
// it stands, with no row built at run time.
struct BookmarkRow {
  // The order is fixed by position alone: short name, name with note, address. Two texts swapped
  // by mistake would still compile. The third text ends in ^HxHo in every row, as the collection
  // descriptions do; the first two carry no such ending.
  const char* Texts[3];
  // The empty braces in each row zero all 406 bytes, so a bookmark differs from its neighbours
  // only in its texts.
  u8 Record[kRecord];
};
// With 8-byte pointers the texts take 24 bytes and the record 406, which makes 430; alignment to 8
// rounds that up to 432. The last two bytes are padding and belong to no record, which is why the
// step between rows and the record size are separate numbers in the fill. With 4-byte pointers the
// sum differs and the build stops here.
static_assert(sizeof(BookmarkRow) == 432);

// From row 1 on, the two digits in the address are the row's index, so a row put in the middle
// means renumbering all addresses after it. Short names are not unique: "Doom" is both row 21 and
// row 47, and "Image Search" comes five times. The number is also what keeps rows 62 and 63 apart,
// as both addresses end in "apple". A lookup by short name alone would therefore be ambiguous.
constexpr BookmarkRow kBookmarks[] = {
    {{" Control ", " Control   PanZoom ", "about:blank^HxHo"}, {}},
    {{"Image Search", "Image Search   Pictures", "https://example.org/bookmarks/01-image-search^HxHo"}, {}},
    {{"SDF Basic", "SDF Basic   Distance Diagram", "https://example.org/bookmarks/02-sdf-basic^HxHo"}, {}},
    {{"SDF Isect", "SDF Isect   Distance Diagram", "https://example.org/bookmarks/03-sdf-isect^HxHo"}, {}},
    {{"SDF Step", "SDF Step   Distance Diagram", "https://example.org/bookmarks/04-sdf-step^HxHo"}, {}},
    {{"Image Search", "Image Search   Pictures", "https://example.org/bookmarks/05-image-search^HxHo"}, {}},
    {{"Image Search", "Image Search   Pictures", "https://example.org/bookmarks/06-image-search^HxHo"}, {}},
    {{"Asteroid 1", "Asteroid 1   Game", "https://example.org/bookmarks/07-asteroid-1^HxHo"}, {}},
    {{"Asteroid 2", "Asteroid 2   Game", "https://example.org/bookmarks/08-asteroid-2^HxHo"}, {}},
    {{"Game 1", "Game 1   Game", "https://example.org/bookmarks/09-game-1^HxHo"}, {}},
    {{"Game 2", "Game 2   Game", "https://example.org/bookmarks/10-game-2^HxHo"}, {}},
    {{"Drawing Test", "Drawing Test   Demo", "https://example.org/bookmarks/11-drawing-test^HxHo"}, {}},
    {{"Draw Test", "Draw Test   Demo", "https://example.org/bookmarks/12-draw-test^HxHo"}, {}},
    {{"SuperFriends", "SuperFriends   Watch", "https://example.org/bookmarks/13-superfriends^HxHo"}, {}},
    {{"Image Search", "Image Search   Pictures", "https://example.org/bookmarks/14-image-search^HxHo"}, {}},
    {{"Netflix", "Netflix   Watch", "https://example.org/bookmarks/15-netflix^HxHo"}, {}},
    {{"Image Search", "Image Search   Pictures", "https://example.org/bookmarks/16-image-search^HxHo"}, {}},
    {{"Particle Test", "Particle Test   Demo", "https://example.org/bookmarks/17-particle-test^HxHo"}, {}},
    {{"SuperFriends", "SuperFriends   Watch", "https://example.org/bookmarks/18-superfriends^HxHo"}, {}},
    {{"The Herculoids", "The Herculoids   Watch", "https://example.org/bookmarks/19-the-herculoids^HxHo"}, {}},
    {{"Hunt the Wumpus Video", "Hunt the Wumpus Video   Watch", "https://example.org/bookmarks/20-hunt-the-wumpus-video^HxHo"}, {}},
    {{"Doom", "Doom   Game", "https://example.org/bookmarks/21-doom^HxHo"}, {}},
    {{"Standard Animations", "Standard Animations   Watch", "https://example.org/bookmarks/22-standard-animations^HxHo"}, {}},
    {{"Grinch", "Grinch   Watch", "https://example.org/bookmarks/23-grinch^HxHo"}, {}},
    {{"Donkey Kong", "Donkey Kong   Game", "https://example.org/bookmarks/24-donkey-kong^HxHo"}, {}},
    {{"Pitfall", "Pitfall   Game", "https://example.org/bookmarks/25-pitfall^HxHo"}, {}},
    {{"TI99-4A", "TI99-4A   Emulator", "https://example.org/bookmarks/26-ti99-4a^HxHo"}, {}},
    {{"National Geo Image", "National Geo Image   Watch", "https://example.org/bookmarks/27-national-geo-image^HxHo"}, {}},
    {{"NASA Astromony", "NASA Astromony   Watch", "https://example.org/bookmarks/28-nasa-astromony^HxHo"}, {}},
    {{"Hunt the Wumpus Video", "Hunt the Wumpus Video   Watch", "https://example.org/bookmarks/29-hunt-the-wumpus-video^HxHo"}, {}},
    {{"Atari 2600 Suite", "Atari 2600 Suite   Emulator", "https://example.org/bookmarks/30-atari-2600-suite^HxHo"}, {}},
    {{"Atari Twenty Six Hundred", "Atari Twenty Six Hundred   Emulator", "https://example.org/bookmarks/31-atari-twenty-six-hundred^HxHo"}, {}},
    {{"Asteroids HriYe", "Asteroids HriYe   Game", "https://example.org/bookmarks/32-asteroids-hriye^HxHo"}, {}},
    {{"Giant Pac-Man", "Giant Pac-Man   Game", "https://example.org/bookmarks/33-giant-pac-man^HxHo"}, {}},
    {{"Atari ET", "Atari ET   Game", "https://example.org/bookmarks/34-atari-et^HxHo"}, {}},
    {{"X-Men Arcade", "X-Men Arcade   Game", "https://example.org/bookmarks/35-x-men-arcade^HxHo"}, {}},
    {{"Congo Bongo", "Congo Bongo   Game", "https://example.org/bookmarks/36-congo-bongo^HxHo"}, {}},
    {{"Bionic Commando", "Bionic Commando   Game", "https://example.org/bookmarks/37-bionic-commando^HxHo"}, {}},
    {{"Pac Man", "Pac Man   Game", "https://example.org/bookmarks/38-pac-man^HxHo"}, {}},
    {{"Space Invaders", "Space Invaders   Game", "https://example.org/bookmarks/39-space-invaders^HxHo"}, {}},
    {{"Donkey Kong", "Donkey Kong   Game", "https://example.org/bookmarks/40-donkey-kong^HxHo"}, {}},
    {{"Frogger", "Frogger   Game", "https://example.org/bookmarks/41-frogger^HxHo"}, {}},
    {{"Star Wars Battle", "Star Wars Battle   Game", "https://example.org/bookmarks/42-star-wars-battle^HxHo"}, {}},
    {{"Maniac Mansion", "Maniac Mansion   Game", "https://example.org/bookmarks/43-maniac-mansion^HxHo"}, {}},
    {{"Indiana Jones", "Indiana Jones   Game", "https://example.org/bookmarks/44-indiana-jones^HxHo"}, {}},
    {{"Sierra On-Line Adventures", "Sierra On-Line Adventures   Game", "https://example.org/bookmarks/45-sierra-on-line-adventures^HxHo"}, {}},
    {{"Neuromancer", "Neuromancer   Game", "https://example.org/bookmarks/46-neuromancer^HxHo"}, {}},
    {{"Doom", "Doom   Game", "https://example.org/bookmarks/47-doom^HxHo"}, {}},
    {{"Quake Walk", "Quake Walk   Game", "https://example.org/bookmarks/48-quake-walk^HxHo"}, {}},
    {{"Sy ken 3", "Sy ken 3   Game", "https://example.org/bookmarks/49-sy-ken-3^HxHo"}, {}},
    {{"Mortal Kombat", "Mortal Kombat   Game", "https://example.org/bookmarks/50-mortal-kombat^HxHo"}, {}},
    {{"Legend of Zelda 2", "Legend of Zelda 2   Game", "https://example.org/bookmarks/51-legend-of-zelda-2^HxHo"}, {}},
    {{"Buck Rogers RPG", "Buck Rogers RPG   Game", "https://example.org/bookmarks/52-buck-rogers-rpg^HxHo"}, {}},
    {{"Voxel Invaders", "Voxel Invaders   Game", "https://example.org/bookmarks/53-voxel-invaders^HxHo"}, {}},
    {{"Xenophobe", "Xenophobe   Game", "https://example.org/bookmarks/54-xenophobe^HxHo"}, {}},
    {{"Dune", "Dune   Game", "https://example.org/bookmarks/55-dune^HxHo"}, {}},
    {{"X-Com Enemy Unknown", "X-Com Enemy Unknown   Game", "https://example.org/bookmarks/56-x-com-enemy-unknown^HxHo"}, {}},
    {{"Drawing Test", "Drawing Test   Demo", "https://example.org/bookmarks/57-drawing-test^HxHo"}, {}},
    {{"SVG Test", "SVG Test   Demo", "https://example.org/bookmarks/58-svg-test^HxHo"}, {}},
    {{"Gigantic Zoom In Photo Test", "Gigantic Zoom In Photo Test   Demo", "https://example.org/bookmarks/59-gigantic-zoom-in-photo-test^HxHo"}, {}},
    {{"Windows 98 HriYe", "Windows 98 HriYe   Emulator", "https://example.org/bookmarks/60-windows-98-hriye^HxHo"}, {}},
    {{"SCUMM VM", "SCUMM VM   Emulator", "https://example.org/bookmarks/61-scumm-vm^HxHo"}, {}},
    {{"Apple ][", "Apple ][   Emulator", "https://example.org/bookmarks/62-apple^HxHo"}, {}},
    {{"Apple ][+", "Apple ][+   Emulator", "https://example.org/bookmarks/63-apple^HxHo"}, {}},
    {{"Commodore Vic20", "Commodore Vic20   Emulator", "https://example.org/bookmarks/64-commodore-vic20^HxHo"}, {}},
    {{"PC Jr", "PC Jr   Emulator", "https://example.org/bookmarks/65-pc-jr^HxHo"}, {}},
    {{"Mac OS System 7", "Mac OS System 7   Emulator", "https://example.org/bookmarks/66-mac-os-system-7^HxHo"}, {}},
    {{"TRS-80", "TRS-80   Emulator", "https://example.org/bookmarks/67-trs-80^HxHo"}, {}},
    {{"Amiga", "Amiga   Emulator", "https://example.org/bookmarks/68-amiga^HxHo"}, {}},
    {{"PC DOS 5.0 with Games", "PC DOS 5.0 with Games   Emulator", "https://example.org/bookmarks/69-pc-dos-5-0-with-games^HxHo"}, {}},
    {{"Original Macintosh Computer", "Original Macintosh Computer   Emulator", "https://example.org/bookmarks/70-original-macintosh-computer^HxHo"}, {}},
    {{"PC Windows 3.0", "PC Windows 3.0   Emulator", "https://example.org/bookmarks/71-pc-windows-3-0^HxHo"}, {}},
};
// The empty page and the numbered rows 1 to 71. A row lost or added by accident stops the build; a
// deliberate change must alter this number too.
static_assert(sizeof kBookmarks / sizeof kBookmarks[0] == 72);

}  // namespace

// Makes the collection, fills it, then compares its index with the expected one. No step returns
// early: a failed creation only skips the fill, and the comparison still runs with the zero id.
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha12__KuRi(HriKx_v* ctx) {
  const u32 culture = KriChe__TxKu__Culture_w(ctx);
  // The capacity is given as 0, unlike the preferences, which state their four records here; the
  // number of rows goes to the fill instead. Type 606 and the record size are repeated in the fill
  // and must match what is given here.
  const u32 Default__KuRi__Jx = KriChe__Jx_Chz__TiHo__Jx_Cap(
      ctx, "Bookmarks", "Webpage Bookmarks",
      "Save Webpage bookmakrs for finding locations and settings in browsing the web.^HxHo", 606, kRecord, 0,
      nullptr, nullptr, &KRI_TADX_BOOKMARK_ITEMS);
  // The sizes passed are the step from one row to the next, 432, and the record within it, 406.
  // Passing 406 for both would put the second row 26 bytes too early. The count is taken from the
  // table, so it follows when rows are added.
  if (Default__KuRi__Jx)
    Hrx2_Tz__Cha__JxRe_JxKz__ToBrz__TaBrz(ctx, culture, Default__KuRi__Jx, 606, kBookmarks, sizeof(BookmarkRow),
                                          kRecord, sizeof kBookmarks / sizeof kBookmarks[0]);
  // Comes after the fill, so a collection at an unexpected index already has its rows when it is
  // compared. The result is not used because nothing follows that could be stopped. The number
  // 1032 is a constant, not __LINE__, so it stays the same when code here moves.
  KriChe__Jx__KrzZe__TxVx(ctx, Default__KuRi__Jx, DxSa__KuRi__Jx, "(( Default__KuRi__Jx ) & TxVx__TxGeVx__ViBra_qk )",
                          "(( DxSa__KuRi__Jx ) & TxVx__TxGeVx__ViBra_qk )", __func__,
                          "Hrx2_Tz__TxKu04_Cha12__KuRi__URL", 1032);
}
