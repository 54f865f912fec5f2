// Collection 114, the World Model Bank: 87 items in 40 groups, plain rows
// only (no header, tree, owner or connector). Written group by group
// (BankNotation.h); groups 0 and 23 are empty.
#include "BankNotation.h"

using namespace suka;

namespace {

constexpr Row kWorlds[] = {
    Break,  // group 0: empty
    Open(R(100, 14, 168)),  // group 1: row 0
    Open(R(98, 98, 168)),  // group 2: row 1
    Open(R(100, 49, 214)), R(100, 50, 215), R(100, 51, 216), R(100, 52, 217),  // group 3: rows 2-5
    Open(R(100, 81, 373)), R(100, 82, 374), R(100, 83, 375), R(100, 84, 376), R(100, 85, 385), R(100, 86, 386),
    R(100, 87, 387), R(100, 88, 388), R(100, 192, 186),  // group 4: rows 6-14
    Open(R(100, 73, 373)), R(100, 74, 377), R(100, 75, 381), R(100, 76, 385), R(100, 77, 376), R(100, 78, 380),
    R(100, 79, 384), R(100, 80, 388), R(100, 189, 191),  // group 5: rows 15-23
    Open(R(98, 98, 168)),  // group 6: row 24
    Open(R(98, 99, 185)), R(98, 98, 186),  // group 7: rows 25-26
    Open(R(98, 99, 190)), R(98, 98, 191),  // group 8: rows 27-28
    Open(R(98, 98, 168)),  // group 9: row 29
    Open(R(100, 189, 200)), R(100, 189, 202), R(98, 98, 350), R(98, 99, 353),  // group 10: rows 30-33
    Open(R(100, 189, 216)), R(98, 99, 208), R(98, 98, 207),  // group 11: rows 34-36
    Open(R(100, 189, 168)), R(98, 99, 388), R(98, 98, 385),  // group 12: rows 37-39
    Open(R(98, 98, 210)), R(98, 99, 211),  // group 13: rows 40-41
    Open(R(98, 98, 212)), R(98, 99, 213),  // group 14: rows 42-43
    Open(R(98, 98, 168)),  // group 15: row 44
    Open(R(98, 98, 205)), R(98, 99, 206), R(98, 102, 207), R(98, 105, 208),  // group 16: rows 45-48
    Open(R(100, 11, 168)),  // group 17: row 49
    Open(R(98, 0, 168)),  // group 18: row 50
    Open(R(100, 256, 168)),  // group 19: row 51
    Open(R(100, 75, 168)),  // group 20: row 52
    Open(R(100, 93, 168)), R(100, 255, 168),  // group 21: rows 53-54
    Open(R(100, 98, 168)),  // group 22: row 55
    Break,  // group 23: empty
    Open(R(98, 98, 168)),  // group 24: row 56
    Open(R(100, 2, 168)),  // group 25: row 57
    Open(R(100, 2, 168)),  // group 26: row 58
    Open(R(100, 2, 168)),  // group 27: row 59
    Open(R(100, 2, 168)),  // group 28: row 60
    Open(R(98, 8, 176)),  // group 29: row 61
    Open(R(98, 9, 176)),  // group 30: row 62
    Open(R(98, 12, 168)),  // group 31: row 63
    Open(R(98, 13, 168)),  // group 32: row 64
    Open(R(100, 251, 168)),  // group 33: row 65
    Open(R(100, 73, 168)), R(100, 246, 358), R(100, 113, 359), R(100, 114, 360),  // group 34: rows 66-69
    Open(R(100, 178, 168)), R(100, 253, 355), R(100, 253, 356), R(100, 253, 357), R(100, 252, 358),
    R(100, 252, 359), R(100, 252, 360), R(100, 251, 361), R(100, 251, 362), R(100, 251, 363),  // group 35: rows 70-79
    Open(R(100, 256, 205)), R(100, 101, 206), R(100, 103, 207), R(100, 254, 208),  // group 36: rows 80-83
    Open(R(100, 73, 168)),  // group 37: row 84
    Open(R(100, 98, 168)),  // group 38: row 85
    Open(R(100, 84, 168)),  // group 39: row 86
};
static_assert(Checked(kWorlds));

}  // namespace

constexpr Hri_SuKa__Bank Hri_SuKa__Jo__Worlds = Counted(kWorlds);
static_assert(Hri_SuKa__Jo__Worlds.Items == 87 && Hri_SuKa__Jo__Worlds.Groups == 40);
