// Collection 116, the Compute Devices Bank: 18 items in 16 groups, one tree
// (row 10, a header on container 11, with the six rows after it). Groups 0,
// 4-6 and 8-15 are empty.
#include "BankNotation.h"

using namespace suka;

namespace {

constexpr Row kDevices[] = {
    Break,                                                              // group 0: empty
    Open(R(98, 15, 163)), R(98, 19, 164), R(98, 14, 165),               // group 1: rows 0-2
    Open(R(98, 0, 567)), R(98, 15, 163), R(98, 19, 164), R(98, 14, 165),  // group 2: rows 3-6
    Open(R(98, 15, 163)), R(98, 19, 164), R(98, 14, 165), Box(11, 532, 'H'), Parent(R(97, 187, 607, 'D'), 10),
    Parent(R(97, 60, 615, 's'), 10), Parent(Run(97, 62, 63, 615, 's'), 10), Parent(R(97, 68, 615, 's'), 10),
    Parent(R(97, 736, 616, 's'), 10),                                   // group 3: rows 7-16
    Break, Break, Break,                                                // groups 4-6: empty
    Open(R(98, 0, 168)),                                                // group 7: row 17
    Break, Break, Break, Break, Break, Break, Break, Break,              // groups 8-15: empty
};
static_assert(Checked(kDevices));

}  // namespace

constexpr Hri_SuKa__Bank Hri_SuKa__Ka__Devices = Counted(kDevices);
static_assert(Hri_SuKa__Ka__Devices.Items == 18 && Hri_SuKa__Ka__Devices.Groups == 16);
