// Dumps of records by identifier and of the entries of a text table. Lookups
// are bounded and load nothing: a record that is not there shows "".
#include "DumpSupport.h"

using namespace hre5_dump;

namespace {

const void* LaneRecord(u32 lane, u32 id) { return Hrx2_Tz__JxKz_p(TxVx_Package(id), lane, TxVx_Index(id)); }

void NameLine(HriKx_v* ctx, u32 code, u32 lane, u32 id, const char* format) {
  if (!LogOpen()) return;
  char name[kName];
  ORV_LOG(ctx, code, format, id, RecordName(ctx, LaneRecord(lane, id), name, sizeof name));
}

}  // namespace

void Sma__KiTo(HriKx_v* ctx, u32 code, u32 id) { NameLine(ctx, code, Tx_KyJy__Jy__Jx, id, "KiTo_x%X = %s"); }
void Sma__TxJx(HriKx_v* ctx, u32 code, u32 id) { NameLine(ctx, code, Tx_KyJy__Jx__Jx, id, "TxJx_x%X = %s"); }
void Sma__TxJi(HriKx_v* ctx, u32 code, u32 id) { NameLine(ctx, code, Tx_KyJy__Ji__Jx, id, "TxJi_x%X = %s"); }

// Group g + n of the collection is a text; each is shown in the short,
// medium and long views.
void Sma__JxWy__TiFu(HriKx_v* ctx, u32 code, u32 collection, u32 entry) {
  if (!LogOpen()) return;
  Rule(ctx, kEqualsRule);
  const JxKo__Ti_t* c = Hrx2_Tz__Jx_p(TxVx_Package(collection), TxVx_Index(collection));
  const auto* e = c ? (const JxWy__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&c->JxWy_KuTi, entry) : nullptr;
  char long_text[2048], medium[128], short_text[96];
  long_text[0] = medium[0] = short_text[0] = 0;
  auto texts = [&](u32 group) {
    const u64 r = DruVy_Make(collection, group);
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kLong, long_text, sizeof long_text, r);
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kMedium, medium, sizeof medium, r);
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kShort, short_text, sizeof short_text, r);
  };
  if (e) texts(e->FirstGroup);
  ORV_LOG(ctx, code, "JxWy#%2d: ( %s )( %s )( %s )", (int)entry, short_text, medium, long_text);
  for (u32 n = 1; e && n < e->GroupCount; ++n) {
    texts(e->FirstGroup + n);
    ORV_LOG(ctx, code, "Q#%2d:  [ %s ][ %s ][ %s ]", (int)(n - 1), short_text, medium, long_text);
  }
}
