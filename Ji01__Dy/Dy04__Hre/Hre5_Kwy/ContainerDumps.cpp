// A container element and a container with its box, content and assets. The
// container's words are read with its collection held shared (D.3) for the
// read only; what cannot be read is not a container.
#include <stdio.h>
#include <string.h>

#include "DumpSupport.h"
#include "GroupWalk.h"
#include "Hri3_Ne.h"

using namespace hre5_dump;

namespace {

constexpr u32 kKindWordType = 233, kEditorType = 365;
constexpr u32 kText128 = 128;
// The same bytes that Sma__Hri3_Ne__SuTe reads as word 11, since 8 * 11 = 88.
constexpr u32 kBankItemAt = 88;  // a container's bank item, (index, collection)
constexpr Hre7_Me__TextView kContainerView = View(0x000FF001, 1);

// at counts bytes, not words, and the caller must have at + 8 bytes to read. memcpy keeps the read
// valid at any alignment.
u64 Word(const u8* e, u32 at) {
  u64 v;
  memcpy(&v, e + at, 8);
  return v;
}

void ValueLine(HriKx_v* ctx, u32 code, const char* prefix, const ToVy& r) {
  char text[kText];
  ORV_LOG(ctx, code, "ToVy_Te: %s%s", prefix, Convert(ctx, &kContainerView, &r, text, sizeof text));
}

// The box X a container's bank item shows: its content, connector and editor,
// then the content group's items.
void Box(HriKx_v* ctx, u64 x) {
  u8 box[sizeof(ByBz)];
  // Editor is the furthest field used below, so a read that stops short of its end shows nothing,
  // rather than lines from unset bytes.
  if (ReadElement(ctx, x, box, sizeof box) < offsetof(ByBz, Editor) + 8) return;
  const u64 content = Word(box, offsetof(ByBz, ContentGroup)), connector = Word(box, offsetof(ByBz, AncestorConnector));
  char prefix[64];
  // An address holds the collection in its high half and the index in its low half, and a zero
  // collection counts as no content. 0x0000002A00000007 prints as Content_x2A_x7.
  if (content >> 32) {
    snprintf(prefix, sizeof prefix, "Content_x%X_x%X = ", (u32)(content >> 32), (u32)content);
    ValueLine(ctx, HRE5_DUMP_ACTIVITY, prefix, hri3_ne::Reference(content, JXRE_TYPE, Tx_TiJy__JxRe_k));
  }
  if (connector >> 32)
    ValueLine(ctx, HRE5_DUMP_ASSET, "Ancestor Connector = ",
              hri3_ne::Reference(connector, HRI3_BANK_ITEM_TYPE, Tx_TiJy__JxKz_k));
  ValueLine(ctx, HRE5_DUMP_ASSET, "Editor:",
            hri3_ne::Reference(Word(box, offsetof(ByBz, Editor)), kEditorType, Tx_TiJy__JxKz_k));
  if (!(content >> 32)) return;
  ORV_LOG(ctx, HRE5_DUMP_OPERATION, "Asset_Record:");
  // Items of other types get no line. The prefix buffer is written afresh for each bank item.
  hri3_ne::ForEachItem(ctx, hri3_ne::Reference(content, JXRE_TYPE, Tx_TiJy__JxRe_k), [&](const ToVy& r, u32 type) {
    if (type != HRI3_BANK_ITEM_TYPE) return false;
    snprintf(prefix, sizeof prefix, "Asset_x%X = ", r.Ti);
    ValueLine(ctx, HRE5_DUMP_ASSET, prefix, r);
    return true;
  });
}

}  // namespace

// The caller passes the element's bytes already read, at least 96 of them, since word 11 ends
// there. The address c serves only to find the type and to label the lines.
void Sma__Hri3_Ne__SuTe(HriKx_v* ctx, u64 c, const void* element) {
  if (!LogOpen() || !element) return;
  const u8* e = (const u8*)element;
  const u64 bank_item = Word(e, 8 * 11), shown = Word(e, 0);
  char bank_text[kText128], shown_text[kText128], kind_text[kText128], type_name[kName];
  const ToVy r11 = ElementReference(ctx, bank_item, 0, Tx_TiJy__JxKz_k);
  const ToVy r0 = ElementReference(ctx, shown, 0, Tx_TiJy__JxKz_k);
  const ToVy r1 = ElementReference(ctx, Word(e, 8), kKindWordType, Tx_TiJy__JxKz_k);
  // Each text has a buffer of its own because one log line below shows all of them together.
  Convert(ctx, &kMedium, &r11, bank_text, sizeof bank_text);
  Convert(ctx, &kMedium, &r0, shown_text, sizeof shown_text);
  Convert(ctx, &kMedium, &r1, kind_text, sizeof kind_text);
  // The type comes from the collection half of the address; its package and index then lead to the
  // type's own record, which supplies the name.
  const u32 type = Jx__JxKz_wJy(ctx, (u32)(c >> 32));
  RecordName(ctx, Hrx2_Tz__JxKz_p(TxVx_Package(type), Tx_KyJy__Jy__Jx, TxVx_Index(type)), type_name,
             sizeof type_name);
  const bool box = type == BYBZ_TYPE;
  Rule(ctx, kBlank);
  Rule(ctx, box ? kEqualsRule : kTildeRule);
  ORV_LOG(ctx, HRE5_DUMP_ACTIVITY, "ASSET__SuTe_x%X_x%X %s: %s '%s' @ '%s'ByBz_%d", (u32)(c >> 32), (u32)c, type_name,
          bank_text, shown_text, kind_text, box ? 1 : 0);
  Sma__TiGwe(ctx, HRE5_DUMP_TEK, bank_item, "SuKa");
  Sma__TiGwe(ctx, HRE5_DUMP_TEK, c, "SuTe");
}

// Follows two links: the container's element gives its bank item, and the first eight bytes of
// that item give the box to show.
void Sma__Hri3_Ne__ByBz(HriKx_v* ctx, u64 c) {
  if (!LogOpen() || !ctx || !ctx->TopicFrame || !ctx->Mind) return;
  Rule(ctx, kBlank);
  Rule(ctx, kEqualsRule);
  ORV_LOG(ctx, HRE5_DUMP_CONCERN, "REPORT: CONTAINER SuTe_x%X_x%X", (u32)(c >> 32), (u32)c);
  ValueLine(ctx, HRE5_DUMP_ASSET, " ", hri3_ne::Reference(c, ART_INSTANCE_TYPE, Tx_TiJy__JxKz_k));
  u8 art[kBankItemAt + 8];
  // Stays 0 when the read comes up short, so an unreadable element takes the same way out as one
  // without the box bit.
  u32 state = 0;
  if (ReadElement(ctx, c, art, sizeof art) == sizeof art) memcpy(&state, art + offsetof(ArtInstance, State), 4);
  if (!(state & ART_STATE_BOX)) {
    ORV_LOG(ctx, HRE5_DUMP_ACTIVITY, "NOT A CONTAINER!");
    return;
  }
  // Stored index first, collection second, and joined with the collection on top: {7, 0x2A}
  // becomes 0x0000002A00000007.
  u32 pair[2];
  memcpy(pair, art + kBankItemAt, 8);
  u32 shown[2];
  if (ReadElement(ctx, (u64)pair[1] << 32 | pair[0], shown, sizeof shown) == sizeof shown)
    Box(ctx, (u64)shown[1] << 32 | shown[0]);
  Rule(ctx, kHashRule);
  Rule(ctx, kBlank);
}
