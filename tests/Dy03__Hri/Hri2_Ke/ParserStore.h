// The store fixture with the study and attic stores added (packages 4 and 6):
// the typing row in the attic's "Computer Dialog" collection, the picture
// collection of the study store, and a text collection holding the typed
// description and the four output texts.
#pragma once

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "Hri1_Sz.h"
#include "Hri2_Ke.h"
#include "StoreFixture.h"
#include "TextValues.h"

namespace orvanta_test {

class ParserStore : public StoreFixture {
 protected:
  static constexpr u32 kStudy = KAL_STUDY_BASE >> 22, kAttic = KAL_ATTIC_BASE >> 22;
  static constexpr u32 kCollectionRecords = 128;  // the picture box is 0x62
  static constexpr u32 kTexts = 20;
  static constexpr u32 kTextId = KAL_ATTIC_BASE | kTexts;
  static constexpr u32 kPictureElements = 160;
  static constexpr u32 kOutputRoom = 20000;

  void SetUp() override {
    StoreFixture::SetUp();
    if (HasFatalFailure()) return;
    GrowRegistry(8);
    for (u32 n : {kStudy, kAttic}) {
      MakePackage(n);
      GrowCollections(n, kCollectionRecords);
    }
    JxKo__Ti_t* texts = MakeCollection(kAttic, kTexts, DRUVY_ITEM_TYPE, 1, 0, 1);
    ASSERT_NE(texts, nullptr);
    texts->JxRe_KuTi.Most = texts->JxRe_KuTi.Fo = 0;
    ASSERT_NE(MakeCollection(kAttic, KAL_TYPING_TEXT & 0x3FFFFF, TYPING_TEXT_TYPE, sizeof(TypingTextRecord), 1, 0),
              nullptr);
    ASSERT_NE(MakeCollection(kStudy, KAL_PICTURES & 0x3FFFFF, 900, 128, kPictureElements, 0), nullptr);
    // The model collections with the rows a parse writes (the study store's
    // sizes), the bodies with their tree nodes.
    ASSERT_NE(MakeCollection(kStudy, kTextModels, 867, 256, 738, 0), nullptr);
    ASSERT_NE(MakeCollection(kStudy, kGraphicModels, 870, 192, 430, 0), nullptr);
    ASSERT_NE(MakeCollection(kStudy, kLineModels, 875, 224, 189, 0), nullptr);
    ASSERT_NE(MakeCollection(kStudy, kFrames, 379, 344, 4, 0), nullptr);
    ASSERT_NE(MakeTreeCollection(kStudy, kBodies, 238, 88, 128), nullptr);
    Row()->TypedLine = DRUVY_FALLBACK;
    // One input text with room for the longest typed line, rewritten by every
    // Type: the text collection does not grow with the number of parses.
    Typed = DruVy_Make(kTextId, 0);
    ASSERT_EQ(Hrx2_Tz__DruVy__Cha__TiHo(&Brain, &Typed, DRUVY_MAX_BYTES), 0u);
    for (u32 k = 0; k < 4; ++k) {
      u64 ref = DruVy_Make(kTextId, 0);
      ASSERT_EQ(Hrx2_Tz__DruVy__Cha__TiHo(&Brain, &ref, kOutputRoom), 0u);
      Row()->ParserTexts[k] = ref;
    }
    memset(&SyKi_l.KalItems, 0, sizeof SyKi_l.KalItems);
    memset(&SyKi_l.KalCounters, 0, sizeof SyKi_l.KalCounters);
    Brain.Status = 0;
  }

  TypingTextRecord* Row() { return (TypingTextRecord*)Record(kAttic, KAL_TYPING_TEXT & 0x3FFFFF, 0); }
  u8* Picture(u32 e) { return Record(kStudy, KAL_PICTURES & 0x3FFFFF, e); }
  static constexpr u32 kTextModels = 0x61, kGraphicModels = 0x64, kLineModels = 0x69, kBodies = 0x6F, kFrames = 0x71;
  u8* TextModel(u32 e) { return Record(kStudy, kTextModels, e); }
  u8* GraphicModel(u32 e) { return Record(kStudy, kGraphicModels, e); }
  u8* LineModel(u32 e) { return Record(kStudy, kLineModels, e); }
  u8* Body(u32 e) { return Record(kStudy, kBodies, e); }

  // Stores a description as the typed line, through the text service.
  void Type(const char* text) {
    Hrx2_Tz__DruVy__Chy_utf8(&Brain, DruVy_Collection(Typed), DruVy_Group(Typed), text, &KAL__TextView);
    Row()->TypedLine = Typed;
  }
  void Type(const std::string& text) { Type(text.c_str()); }
  void Parse(const std::string& text) {
    Type(text);
    KAL__DruKzMy_KriYe_Smx__PARSE(&Brain);
  }
  std::string Show(u64 reference) {
    std::string out(70000, '\0');
    const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &KAL__TextView, out.data(), (u32)out.size(), reference);
    out.resize(n ? n - 1 : 0);
    return out;
  }
  const KalItem& Item(u32 i) { return SyKi_l.KalItems[i]; }
  u64 Typed = 0;  // the input text
  Kal__Counters& Counts() { return SyKi_l.KalCounters; }

  // A log sink for fuzz runs, which make millions of lines: each is
  // formatted as the log would format it, then dropped.
  static void DropLine(HriKx_v*, u32, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    FormatLine(format, ap);
    va_end(ap);
  }
  // The line as the log would format it, in one buffer that the next line
  // reuses.
  static const char* FormatLine(const char* format, va_list ap) {
    static char line[1 << 17];
    vsnprintf(line, sizeof line, format, ap);
    return line;
  }

 private:
  // The registry made with rows for packages 0-7; the loaded rows move along.
  void GrowRegistry(u32 rows) {
    KuTi grown{};
    TaDx layout{};
    const KuTi__Pair registry{TxVx_Make(0, 2), Tx_TiJy__JxKz_k};
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, &grown, &registry, 0, sizeof(TxKu__Header), rows, rows, &layout, 1), 0u);
    memcpy(grown.Data, PackageTable.JxKz_KuTi.Data, PackageTable.JxKz_KuTi.Most * sizeof(TxKu__Header));
    PackageTable.JxKz_KuTi = grown;
    PackageTable.JxKz_KuTi.Most = rows;
  }
  // Package n's collection records, made room for `count` of them.
  void GrowCollections(u32 n, u32 count) {
    TxKu__Header* h = Package(n);
    KuTi grown{};
    TaDx records{};
    records.ElementType = JXKO_ITEM_TYPE;
    records.KindWord = Tx_TiJy__JxKo_k;
    const KuTi__Pair pair{TxVx_Make(n, 1), Tx_TiJy__JxKz_k};
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, &grown, &pair, KUTI_FLAGS_PACKAGE, sizeof(JxKo__Ti_t), count, count, &records, 1),
              0u);
    memcpy(grown.Data, h->Collections.Data, h->Collections.Most * sizeof(JxKo__Ti_t));
    h->Collections = grown;
    Collection(n, 1)->JxKz_KuTi = grown;
  }
};

}  // namespace orvanta_test
