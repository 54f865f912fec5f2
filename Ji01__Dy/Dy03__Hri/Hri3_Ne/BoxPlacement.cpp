// Placing a layout box: the template box is copied with its new subject, its
// content group is cloned into a fresh group of the editor's collection, and
// a bank item for the box goes into the container's own group. Every cursor
// changed here is batched (bit 0) so that the container's group sees one
// change notification at the end.
#include <stdlib.h>

#include "BoxSteps.h"
#include "Hrx3_Gu.h"
#include "Hrz0_Yx.h"

using namespace hri3_ne;

namespace {

constexpr u32 kBankThing = 0, kBankKind = 8, kBankState = 56, kBankBytes = 60;
constexpr u32 kBankStateKept = 0xFFDEBFFFu, kBankStatePlaced = 0x588000u;
constexpr u32 kContainerItemAt = 88;
constexpr u32 kEditorCollection = 140, kEditorBoxes = 144, kEditorTexts = 160, kEditorGroups = 184;
constexpr u32 kEditorBytes = 192;
constexpr u32 kGroupRecordType = 442, kGroupMembers = 0x404;
constexpr u16 kBatch = 1;

struct Placing {
  u64 Template;
  u64 Subject[2];
  u64 Box = 0;
  u64 FirstText = 0;
  u64 Connector = 0;
  u64 Container = 0;  // V
  u64 Texts = 0, Groups = 0;
};

// The copied group record carries the source group's item range; the new
// group starts empty, or its first appends would land in the source's items.
void Emptied(HriKx_v* ctx, u64 n) {
  const u32 id = SuTe_Collection(n);
  JxKo__Ti_t* c = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, Tx_KyJy__Jx__Jx, id, 3);
  if (!c) return;
  if (SuTe_Index(n) < c->JxRe_KuTi.Fo && c->JxRe_KuTi.ElementSize >= sizeof(JxRe__Ti_t))
    if (auto* g = (JxRe__Ti_t*)KuTi__TiYy__Frz_p(ctx, &c->JxRe_KuTi, id, Tx_TiJy__JxRe_k, SuTe_Index(n), 1)) {
      g->FirstItem = 0xFFFFFFFFu;
      g->ItemCount = 0;
    }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
}

u64 ElementType(HriKx_v* ctx, u64 r) { return SuTe_Is(r) ? Jx__JxKz_wJy(ctx, SuTe_Collection(r)) : 0; }

// A copy of text element a in the editor's text group, given its subject,
// text mode and colour; 0 when the copy failed.
u64 TextElement(HriKx_v* ctx, const Placing& p, u64 a, const u64 subject[2], u32 mode, u32 colour) {
  u16 s = 0;
  if (!GroupCursor(ctx, p.Texts, &s)) return 0;
  const u64 t = AddCopy(ctx, s, PushElement(ctx, a, HRI3_TEXT_ELEMENT_TYPE), HRI3_TEXT_ELEMENT_TYPE);
  if (u8* e = Writable(ctx, t, 256)) {
    if (subject[0] >> 32) memcpy(e + 16, subject, 16);
    Put<u32>(e, 252, colour);
    Put<u16>(e, 248, (u16)((Get<u16>(e, 248) & 0xFC7F) | mode));
    Written(ctx);
  }
  return t;
}

// A copy of group element a in the editor's group group, naming member 9
// of the new box.
u64 GroupElement(HriKx_v* ctx, const Placing& p, u64 a) {
  u16 s = 0;
  if (!GroupCursor(ctx, p.Groups, &s)) return 0;
  const u64 g = AddCopy(ctx, s, PushElement(ctx, a, HRI3_GROUP_ELEMENT_TYPE), HRI3_GROUP_ELEMENT_TYPE);
  if (SuTe_Is(p.Box))
    if (u8* e = Writable(ctx, g, 32)) {
      const ToVy member9{SuTe_Index(p.Box), SuTe_Collection(p.Box), {BYBZ_TYPE, 0x907}};
      memcpy(e + 16, &member9, 16);
      Written(ctx);
    }
  return g;
}

void Link(HriKx_v* ctx, u64 h, u64 made) {
  if (!SuTe_Is(made)) return;
  if (u8* e = Writable(ctx, h, 8)) {
    Put<u64>(e, kBankThing, made);
    Written(ctx);
  }
}

// One content item I (already copied to H): what its kind asks for.
void ByKind(HriKx_v* ctx, Placing* p, u32 kind, u64 a, u64 h) {
  const u32 t = (u32)ElementType(ctx, a);
  const bool named = SuTe_Is(a);
  switch (kind) {
    case 0:
      if (t == HRI3_LINK_ELEMENT_TYPE && !p->Connector) {
        p->Connector = h;
        Hrx0_Ta__TiGwe__GwxTru(ctx, h, p->FirstText, p->Container);
      }
      break;
    case 3:
    case 10:
      if (t != HRI3_TEXT_ELEMENT_TYPE) break;
      if (!p->FirstText) p->FirstText = h;
      if (named)
        Link(ctx, h, TextElement(ctx, *p, a, p->Subject, kind == 3 ? 0x080 : 0x380, kind == 3 ? 0x80808080u : 0x8010100Fu));
      break;
    case 4:
    case 6:
      if (t == HRI3_GROUP_ELEMENT_TYPE && named) Link(ctx, h, GroupElement(ctx, *p, a));
      break;
    case 8:
      if (t == HRI3_TEXT_ELEMENT_TYPE && named) {
        const ToVy member{SuTe_Index(p->Template), SuTe_Collection(p->Template), {BYBZ_TYPE, 0x5307}};
        u64 subject[2];
        memcpy(subject, &member, 16);
        Link(ctx, h, TextElement(ctx, *p, a, subject, 0x380, 0x7FFFFFFF));
      }
      break;
    default:
      break;
  }
}

struct Item {
  u64 Ref, Thing, Kind;
};
struct Items {
  Item* E;
  u32 N, Most;
};
void Collect(HriKx_v*, JzSpy__Ti_t* element, void* user) {
  Items* l = (Items*)user;
  if (l->N >= l->Most || !element->Data) return;
  const u8* d = (const u8*)element->Data;
  l->E[l->N++] = {Hrx0_Ta__ElementRefMake(element->Reference.TxVx, element->Reference.Ti), Get<u64>(d, kBankThing),
                  Get<u64>(d, kBankKind)};
}
// Steps 9 and 10: G's items cloned into N through the cursor in slot c3.
void Clone(HriKx_v* ctx, Placing* p, u64 g, u16 c3) {
  const ToVy gref{SuTe_Index(g), SuTe_Collection(g), {441, 6}};
  u32 first = 0, count = 0;
  if (!GroupRange(ctx, g, &first, &count) || !count) return;
  Item* buf = (Item*)calloc(count, sizeof(Item));
  if (!buf) return;
  Items l{buf, 0, count};
  JiWx__Walk(ctx, &gref, HRI3_BANK_ITEM_TYPE, Collect, &l);
  Hrx3_Gu__VxTu* map = l.N ? Hrx3_Gu__VxTu__Ya(ctx, l.N, 6) : nullptr;
  if (!map) {
    free(buf);
    return;
  }
  for (u32 i = 0; i < l.N && ctx->Status == 0; ++i) {
    const u32 kind = (u32)(ElementWord(ctx, YXTO_D3, l.E[i].Kind, 8) & 0xF);
    if (kind >= 11 && kind <= 15) continue;
    const u64 h = AddCopy(ctx, c3, PushElement(ctx, l.E[i].Ref, HRI3_BANK_ITEM_TYPE), HRI3_BANK_ITEM_TYPE);
    if (!h) break;
    Hrx3_Gu__VxTu__Cha_Frz8__Du(nullptr, map, l.E[i].Ref, h);
    ByKind(ctx, p, kind, l.E[i].Thing, h);
  }
  // The copies carry the old items' links; the map turns them into N's.
  for (u32 i = 0; i < l.N; ++i) {
    u64 out;
    if (Hrx3_Gu__VxTu__Fy_Frz8_du(nullptr, map, l.E[i].Ref) != ~0ull)
      Hrx0_Ta__TiGwe__YyChyNu(ctx, map, l.E[i].Ref, &out, nullptr);
  }
  Hrx3_Gu__VxTu__Yi(ctx, map);
  free(buf);
}

u64 Place(HriKx_v* ctx, Placing* p, u64 kind, SuTe c, const void* second) {
  u64 g = ContentGroup(ctx, p->Template);
  u32 first = 0, count = 0;
  if (!GroupRange(ctx, g, &first, &count)) g = 0;
  const u64 editor = ElementWord(ctx, YXTO_D3, p->Template, offsetof(ByBz, Editor));
  const u64 v = ElementWord(ctx, YXTO_D3, c, kContainerItemAt);
  if (!SuTe_Is(v)) return 0;
  p->Container = v;

  ToVy vref{SuTe_Index(v), SuTe_Collection(v), {HRI3_BANK_ITEM_TYPE, Tx_TiJy__JxKz_k}};
  u16 c1 = 0;
  Hrx0_Ta__Cursor* cur = CursorOn(ctx, &vref, &c1, HRX0_TA_OP_ITEM_CURSOR);
  if (!cur) return 0;
  cur->Repeat = 0;
  MakeCurrent(ctx, c1);
  Run(ctx, HRX0_TA_OP_POSITION);
  JzSpy__Ti_t* last = Top(ctx);
  if (ctx->Status != 0) return 0;
  cur = CursorAt(ctx, c1);
  const u32 position = last && last != Slot(ctx, c1) ? last->Reference.Ti : cur->Current;
  cur->Current = position;
  if (SuTe_Is(g) && SuTe_Collection(g) == cur->Container.TxVx && SuTe_Index(g) == cur->Container.Ti) return 0;
  cur->Flags |= kBatch;

  // Stored bank rows use bit 20 for other things: it marks a container only
  // on an item that shows a layout box.
  u64 parent = 0;
  if ((ElementWord(ctx, YXTO_D3, v, kBankState) & HRI3_BANK_ITEM_CONTAINER) &&
      NamesBox(ctx, ElementWord(ctx, YXTO_D3, v, kBankThing)))
    parent = v;
  else
    Hrx0_Ta__TiGwe__ParentRef(ctx, v, &parent);
  if (!SuTe_Is(parent)) parent = 0;

  u8 ed[kEditorBytes] = {};
  if (const u8* e = JiWx__Row(ctx, YXTO_D3, 0, SuTe_Collection(editor), 3, SuTe_Index(editor), kEditorBytes, 0)) {
    memcpy(ed, e, kEditorBytes);
    JiWx__Close(ctx, YXTO_D3, 0);
  }
  p->Texts = Get<u64>(ed, kEditorTexts);
  p->Groups = Get<u64>(ed, kEditorGroups);

  // The new content group: a copy of the last group of the editor's collection.
  ToVy groups{0, Get<u32>(ed, kEditorCollection), {kGroupRecordType, kGroupMembers}};
  u16 gs = 0;
  if (!CursorOn(ctx, &groups, &gs, HRX0_TA_OP_CURSOR)) return 0;
  MakeCurrent(ctx, gs);
  Run(ctx, HRX0_TA_OP_POSITION);
  u16 last_group = 0;
  if (ctx->Status != 0 || !Top(ctx, &last_group) || last_group == gs) return 0;
  const u64 n = AddCopy(ctx, gs, last_group, JXRE_TYPE);
  if (!n) return 0;
  Emptied(ctx, n);
  u16 c3 = 0;
  if (!GroupCursor(ctx, n, &c3)) return 0;
  CursorAt(ctx, c3)->Flags |= kBatch;

  u16 bs = 0;
  if (!GroupCursor(ctx, Get<u64>(ed, kEditorBoxes), &bs)) return 0;
  p->Box = AddCopy(ctx, bs, PushElement(ctx, p->Template, BYBZ_TYPE), BYBZ_TYPE);
  if (!p->Box) return 0;
  if (u8* b = Writable(ctx, p->Box, sizeof(ByBz))) {
    memcpy(b + offsetof(ByBz, Subject), p->Subject, 16);
    memcpy(b + offsetof(ByBz, BoxParams), second, 16);
    Put<u64>(b, offsetof(ByBz, ContentGroup), n);
    Written(ctx);
  }

  const u64 item = AddCopy(ctx, c1, PushElement(ctx, Hrx0_Ta__ElementRefMake(HRI3_BLANK_BANK_ITEMS, 0), HRI3_BANK_ITEM_TYPE),
                           HRI3_BANK_ITEM_TYPE, position);
  if (!item) return 0;
  if (u8* e = Writable(ctx, item, kBankBytes)) {
    Put<u64>(e, kBankThing, p->Box);
    Put<u64>(e, kBankKind, kind);
    Put<u32>(e, kBankState, (Get<u32>(e, kBankState) & kBankStateKept) | kBankStatePlaced);
    Written(ctx);
  }
  if (parent) Hrx0_Ta__TiGwe__DyTru(ctx, item, 2, parent);

  if (SuTe_Is(g)) Clone(ctx, p, g, c3);

  if (u8* b = Writable(ctx, p->Box, sizeof(ByBz))) {
    Put<u64>(b, offsetof(ByBz, AncestorConnector), p->Connector);
    Written(ctx);
  }
  if (Hrx0_Ta__Cursor* x = CursorAt(ctx, c3)) x->Flags &= (u16)~kBatch;
  Hrx0_Ta__Cursor* x = CursorAt(ctx, c1);
  if (!x) return 0;
  x->Flags &= (u16)~kBatch;
  return Hrx0_Ta__JiKy__Tra(ctx, x, 1);
}

}  // namespace

u64 Hri3_Ne__ByBz__Cha(HriKx_v* ctx, u64 template_box, u64 kind, SuTe c, const void* subject, const void* second) {
  if (!SuTe_Is(c)) return 0;
  Placing p{};
  p.Template = template_box;
  memcpy(p.Subject, subject, 16);
  Run(ctx, HRX0_TA_OP_OPEN);
  const u16 base = NextFree(ctx);
  const u64 r = Place(ctx, &p, kind, c, second);
  CloseTopic(ctx, base);
  return r;
}
