// The user's contacts, places, connection groups, calendar and planned
// goals: one empty record each. The index is checked after the record is in,
// so a collection that lands at the wrong index still holds its record when
// the report names it.
#include "TxKu04__DxSa_SELF.h"

namespace {

constexpr char kSource[] = "Hrx2_Tz__TxKu04_Cha11__JeDo";
constexpr u32 kLargest = 240;

struct Personal {
  const char* Short;
  const char* Title;
  const char* Description;
  u32 Type, Size;
  u32 Expected;
  const char* Left;
  const char* Right;
  int Line;
};
#define KRI_CHECK(left, name, line) \
  DxSa__##name##__Jx, "(( " #left " ) & TxVx__TxGeVx__ViBra_qk )", "(( DxSa__" #name "__Jx ) & TxVx__TxGeVx__ViBra_qk )", line
constexpr Personal kPersonal[] = {
    {"Contacts", "People or companies Contact Information",
     "Describes details known about people, corporations, or other sapients, etc.^HxHo", 319, 184,
     KRI_CHECK(KeDz__Jx, KeDz, 24)},
    {"Places", "Known locations", "Describes details known about places to go.^HxHo", 318, 240,
     KRI_CHECK(Place__Jx, Place, 32)},
    {"Connection Groups", "Connections between Contacts", "Groups of entities such as people and corporations.^HxHo",
     167, 16, KRI_CHECK(DzKry__Jx, DzKry, 42)},
    {"Calendar", "User's Calendar", "Time & Date based events in the User's Life.^HxHo", 640, 176,
     KRI_CHECK(GiTa__Jx, GiTa, 50)},
    {"Goals", "User's Planned Goals", "Planning reminders in the User's Life.^HxHo", 581, 112,
     KRI_CHECK(Goal__Jx, Goal, 58)},
};
#undef KRI_CHECK

}  // namespace

void JiKwz_Ha__Hrx2_Tz__TxKu_Cha11__JeDo(HriKx_v* ctx) {
  alignas(8) const u8 empty[kLargest] = {};
  for (const Personal& p : kPersonal) {
    const u32 id = KriChe__Jx_Chz__TiHo__Jx_Cap(ctx, p.Short, p.Title, p.Description, p.Type, p.Size, 1, nullptr,
                                                nullptr, nullptr);
    if (id) KriChe__JxKz__VzChy_Fo_Packed(ctx, id, empty, p.Size, 1);
    if (!KriChe__Jx__KrzZe__TxVx(ctx, id, p.Expected, p.Left, p.Right, __func__, kSource, p.Line)) return;
    if (ctx->Status != 0) return;
  }
}
