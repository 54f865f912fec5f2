// Collection 118, the Broadcast Bank: 185 header items in 5 groups, one per
// channel family after the lone first row. A family opens with a row on
// container 0 in the place of its channel 0, then its channel containers as
// one range (row r of the family group: container 118 + r).
#include "BankNotation.h"

using namespace suka;

namespace {

constexpr u16 kB = 167;
constexpr Row Family(u32 first, u32 last) { return Run(HRI_SUKA_CONTAINERS, first, last, kB, 'H'); }
constexpr Row kOpening = Open(Box(0, kB, 'l'));

constexpr Row kBroadcasts[] = {
    Open(Box(0, kB, 'H')),           // group 0: row 0
    kOpening, Family(120, 158),      // group 1, world: rows 1-40
    kOpening, Family(160, 270),      // group 2, interface: rows 41-152
    kOpening, Family(272, 286),      // group 3, device: rows 153-168
    kOpening, Family(288, 302),      // group 4, marker: rows 169-184
};
static_assert(Checked(kBroadcasts));

}  // namespace

constexpr Hri_SuKa__Bank Hri_SuKa__Mx__Broadcasts = Counted(kBroadcasts);
static_assert(Hri_SuKa__Mx__Broadcasts.Items == 185 && Hri_SuKa__Mx__Broadcasts.Groups == 5);
