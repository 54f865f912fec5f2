// Container content placement: each placement is one row of a table (the
// template, which container, how the content is made) run by one routine,
// so a handler is its row. The container state is read shared and closed
// before anything else is opened; no gate is held when the container
// service or an operation runs. Content that cannot be read for the
// current container is 16 zero bytes: the box is placed all the same.
#include <string.h>

#include "Dumps.h"
#include "HandlerFrame.h"
#include "Handlers.h"
#include "Hri3_Ne.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kTemplates = TXKU_STUDY_BASE | 113;  // rows 50-53: the container templates
constexpr u64 kContentStyle = (u64)(TXKU_STUDY_BASE | 0x4F) << 32 | 129;
constexpr u32 kChoiceTemplate = 53, kChoiceWordAt = 260, kChoiceShift = 14, kChoiceMost = 63;
constexpr u32 kPlaceLog = 208, kRemoveLog = 211, kNoteLog = 209;
constexpr u32 kReferenceMember = 2;  // a member that holds a whole 16-byte reference
constexpr u32 kStepBack = 8;         // a reference member's index is placed this many rows back
constexpr u32 kElementKindsFirst = 866, kElementKindsLast = 877;

enum Container : u8 { kPending, kCurrent };
enum Content : u8 {
  kOperand,     // the operand itself
  kLogged,      // the operand, logged first
  kResolved,    // the operand, its value loaded first
  kMemberValue, // the value the operand's member holds
  kChoices,     // the choice group of the operand's member
  kAt88,        // reference at +88 of the current container's element
  kAt0Member1,  // reference at +0, member 1
  kAt8,         // reference at +8
  kAt0Path,     // reference at +0, member path (2, 32)
  kAt0At184,    // reference at +184 of the element +0 names
  kItself,      // the current container, member 1
};

struct Placement {
  u8 Template;
  Container Where;
  Content What;
};

// Kind word 7 (item) with an optional member path.
constexpr u32 kItem = Tx_TiJy__JxKz_k;

ToVy Reference(HriKx_v* ctx, u64 element, u32 kind) {
  if (!SuTe_Is(element)) return ToVy{};
  ToVy r{SuTe_Index(element), SuTe_Collection(element), {1, kind}};
  r.Brz_NoVy.TiNy_wJy = Hrx2_Tz__ToVy__JyFy_w(ctx, &r);
  return r;
}

// The u64 at `at` of element e, read shared in D.3; 0 when it cannot be read.
u64 WordOf(HriKx_v* ctx, u64 e, u32 at) {
  if (!SuTe_Is(e)) return 0;
  const u8* row = JiWx__Row(ctx, YXTO_D3, 0, SuTe_Collection(e), 3, SuTe_Index(e), at + 8, 0);
  if (!row) return 0;
  u64 word;
  memcpy(&word, row + at, 8);
  JiWx__Close(ctx, YXTO_D3, 0);
  return word;
}

ToVy FromCurrent(HriKx_v* ctx, Content what, u64 current) {
  switch (what) {
    case kAt88:
      return Reference(ctx, WordOf(ctx, current, 88), kItem);
    case kAt0Member1:
      return Reference(ctx, WordOf(ctx, current, 0), kItem | 1 << 8);
    case kAt8:
      return Reference(ctx, WordOf(ctx, current, 8), kItem);
    case kAt0Path: {
      // The path goes on after the type is known; an empty reference keeps
      // only the path.
      const u64 e = WordOf(ctx, current, 0);
      ToVy r = Reference(ctx, e, kItem);
      r.Brz_NoVy.KiTo_q = (SuTe_Is(e) ? kItem : 0) | 2 << 8 | 32 << 14;
      return r;
    }
    case kAt0At184:
      return Reference(ctx, WordOf(ctx, WordOf(ctx, current, 0), 184), kItem);
    default:
      return ToVy{SuTe_Index(current), SuTe_Collection(current), {ART_INSTANCE_TYPE, kItem | 1 << 8}};
  }
}

// The member the operand designates: its descriptor, type record and value
// address; false when any of them is missing.
struct Member {
  JyKo__Ti_t* Type = nullptr;
  JyNo__Ti_t* Descriptor = nullptr;
  u8* Value = nullptr;
};
bool MemberOf(HriKx_v* ctx, const ToVy& operand, Member* m) {
  u32 offset = 0;
  m->Type = Hrx2_Tz__Va__NoVy__JyKo_v(ctx, operand.Brz_NoVy.TiNy_wJy, operand.Brz_NoVy.KiTo_q, &m->Descriptor, &offset);
  if (!m->Descriptor) return false;
  m->Value = (u8*)ToVy__GeVy__Frz_p(ctx, &operand, offset, 0);
  return m->Value != nullptr;
}

// The value a member holds: a whole reference a few rows back (the log page
// is drained first), else its raw words under the member's own kind.
bool MemberValue(HriKx_v* ctx, const ToVy& operand, ToVy* content) {
  Member m;
  if (!MemberOf(ctx, operand, &m)) return false;
  const u32 kind = (m.Descriptor->Bits >> 8) & 0xFF;
  if (kind == kReferenceMember) {
    memcpy(content, m.Value, sizeof *content);
    content->Ti = content->Ti > kStepBack ? content->Ti - kStepBack : 0;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 5, 8);
    return true;
  }
  u64 raw = 0;
  JyNo__Va__My(ctx, m.Type, nullptr, m.Descriptor, m.Value, &raw);
  *content = ToVy{(u32)raw, (u32)(raw >> 32), {1, kind}};
  content->Brz_NoVy.TiNy_wJy = Hrx2_Tz__ToVy__JyFy_w(ctx, content);
  return true;
}

// The choice group of a member: its super-group's first group, and the
// choice template told how many groups follow (0 to 63 for its six bits).
void Choices(HriKx_v* ctx, const ToVy& operand, ToVy* content) {
  Member m;
  if (!MemberOf(ctx, operand, &m)) return;
  const u16 super_group = m.Descriptor->Field.Word74;
  const u32 collection = m.Descriptor->Word76;
  const auto* sg = (const u32*)Jx_Te__JxWy_p(ctx, collection, super_group, 0);
  if (!sg) return;
  const u32 first = sg[0], groups = sg[1];
  *content = ToVy{first, collection, {1, Tx_TiJy__JxRe_k}};
  content->Brz_NoVy.TiNy_wJy = Hrx2_Tz__ToVy__JyFy_w(ctx, content);
  const u32 last = groups == 0 ? 0 : groups - 1 > kChoiceMost ? kChoiceMost : groups - 1;
  if (u8* row = JiWx__Row(ctx, YXTO_C3, 1, kTemplates, 3, kChoiceTemplate, kChoiceWordAt + 4, 1)) {
    u32 word;
    memcpy(&word, row + kChoiceWordAt, 4);
    word = (word & ~(kChoiceMost << kChoiceShift)) | last << kChoiceShift;
    memcpy(row + kChoiceWordAt, &word, 4);
    JiWx__Close(ctx, YXTO_C3, 1);
  }
}

// The operand's value loaded and touched under its record's shared gate.
void Load(HriKx_v* ctx, const ToVy& operand) {
  if (!Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D0, 1, operand.TxVx, 0)) return;
  ToVy__VuVy__Frz_p(ctx, &operand, 1);
  Hrz_YxTo__Yi__My(ctx, YXTO_D0);
}

// The operand slot (s[0] of the operand list, is-a 240), or null after the
// error convention.
const JzSpy__Ti_t* ArtOperand(HriKx_v* ctx) {
  const JzSpy__Ti_t* operand = JiWx__Operand(ctx, JiWx__Current(ctx), 0);
  return JiWx__IsA(ctx, operand, ART_INSTANCE_TYPE) ? operand : nullptr;
}

// The pending (or current) container of the container state; 0 when the
// state cannot be read.
SuTe ContainerOf(HriKx_v* ctx, Container where) {
  const auto* s = (const ContainerState*)JiWx__Row(ctx, YXTO_D3, 0, HRI3_MARKERS, 3, 0, sizeof(ContainerState), 0);
  if (!s) return 0;
  const SuTe c = where == kPending ? s->Pending : s->Current;
  JiWx__Close(ctx, YXTO_D3, 0);
  return c;
}

u64 Place(HriKx_v* ctx, const Placement& p) {
  const JzSpy__Ti_t* slot = ArtOperand(ctx);
  if (!slot) return 0;
  const ToVy operand = slot->Reference;
  if (p.What == kLogged) Sma__ToVy__Te(ctx, kPlaceLog, nullptr, &operand, "InfoSpace");
  const SuTe container = ContainerOf(ctx, p.Where);
  if (!SuTe_Is(container)) return 0;
  ToVy content = operand;
  switch (p.What) {
    case kOperand:
    case kLogged:
      break;
    case kResolved:
      Load(ctx, operand);
      break;
    case kMemberValue:
      if (!MemberValue(ctx, operand, &content)) return 0;
      break;
    case kChoices:
      Choices(ctx, operand, &content);
      break;
    default:
      content = FromCurrent(ctx, p.What, container);
      break;
  }
  JiWx__ToSmi__Box_l(ctx, (u64)kTemplates << 32 | p.Template, kContentStyle, container, &content, &operand);
  return 0;
}

constexpr Placement kHriKu{51, kPending, kOperand}, kTxKu{52, kPending, kOperand}, kTxGe{50, kPending, kOperand},
    kToBrzVa{51, kPending, kMemberValue}, kToBrzVi{53, kPending, kChoices}, kJyKo{52, kPending, kResolved},
    kKuTo{52, kPending, kLogged}, kSuKa{52, kCurrent, kAt88}, kKiPy{52, kCurrent, kAt0Member1},
    kWaJo{52, kCurrent, kAt8}, kSuKy{52, kCurrent, kAt0Path}, kSuTy{52, kCurrent, kAt0At184},
    kTiGwe{52, kCurrent, kItself};

}  // namespace

JiWx__BoxService JiWx__ToSmi__Box_l = Hri3_Ne__ByBz__Cha;

u64 JiWx__ToSmi__ByBz__Cha__HriKu(HriKx_v* ctx) { return Place(ctx, kHriKu); }
u64 JiWx__ToSmi__ByBz__Cha__TxKu(HriKx_v* ctx) { return Place(ctx, kTxKu); }
u64 JiWx__ToSmi__ByBz__Cha__TxGe(HriKx_v* ctx) { return Place(ctx, kTxGe); }
u64 JiWx__ToSmi__ByBz__Cha__Sta(HriKx_v* ctx) { return Place(ctx, kTxKu); }
u64 JiWx__ToSmi__ByBz__Cha__HraKa(HriKx_v* ctx) { return Place(ctx, kTxKu); }
u64 JiWx__ToSmi__ByBz__Cha__HraKu(HriKx_v* ctx) { return Place(ctx, kTxKu); }
u64 JiWx__ToSmi__ByBz__Cha__ToBrz_Vz(HriKx_v* ctx) { return Place(ctx, kTxKu); }
u64 JiWx__ToSmi__ByBz__Cha__ToBrz_Vx(HriKx_v* ctx) { return Place(ctx, kHriKu); }
u64 JiWx__ToSmi__ByBz__Cha__ToBrz_Va(HriKx_v* ctx) { return Place(ctx, kToBrzVa); }
u64 JiWx__ToSmi__ByBz__Cha__ToBrz_Vi(HriKx_v* ctx) { return Place(ctx, kToBrzVi); }
u64 JiWx__ToSmi__ByBz__Cha__JyKo(HriKx_v* ctx) { return Place(ctx, kJyKo); }
u64 JiWx__ToSmi__ByBz__Cha__JaPe(HriKx_v* ctx) { return Place(ctx, kTxKu); }
u64 JiWx__ToSmi__ByBz__Cha__JaPo(HriKx_v* ctx) { return Place(ctx, kTxKu); }
u64 JiWx__ToSmi__ByBz__Cha__Jawa(HriKx_v* ctx) { return Place(ctx, kTxKu); }
u64 JiWx__ToSmi__ByBz__Cha__SuTe_SuKa(HriKx_v* ctx) { return Place(ctx, kSuKa); }
u64 JiWx__ToSmi__ByBz__Cha__SuTe_KiPy(HriKx_v* ctx) { return Place(ctx, kKiPy); }
u64 JiWx__ToSmi__ByBz__Cha__SuTe_WaJo(HriKx_v* ctx) { return Place(ctx, kWaJo); }
u64 JiWx__ToSmi__ByBz__Cha__SuTe_SuKy(HriKx_v* ctx) { return Place(ctx, kSuKy); }
u64 JiWx__ToSmi__ByBz__Cha__SuTe_SuTy(HriKx_v* ctx) { return Place(ctx, kSuTy); }
u64 JiWx__ToSmi__ByBz__Cha__SuTe_TiGwe(HriKx_v* ctx) { return Place(ctx, kTiGwe); }
u64 JiWx__ToSmi__ByBz__Cha__ChyNy(HriKx_v* ctx) { return Place(ctx, kTxKu); }
u64 JiWx__ToSmi__ByBz__Cha__ChyNu(HriKx_v* ctx) { return Place(ctx, kTxKu); }
u64 JiWx__ToSmi__ByBz__Cha__CheDz(HriKx_v* ctx) { return Place(ctx, kTxKu); }
u64 JiWx__ToSmi__ByBz__Cha__KuTo(HriKx_v* ctx) { return Place(ctx, kKuTo); }
u64 JiWx__ToSmi__ByBz__Cha__Sto(HriKx_v* ctx) { return Place(ctx, kTxKu); }
u64 JiWx__ToSmi__ByBz__Cha__Stu(HriKx_v* ctx) { return Place(ctx, kTxKu); }

u64 JiWx__ToSmi__ByBz__Chi(HriKx_v* ctx) {
  ORV_LOG(ctx, kRemoveLog, "CONTAINER REMOVE");
  const SuTe pending = ContainerOf(ctx, kPending);
  if (!SuTe_Is(pending)) return 0;
  u64 parent = 0;
  Hrx0_Ta__TiGwe__MyTu(ctx, pending, 0, &parent);
  Hri3_Ne__ByBz__Chi_y(ctx, SuTe_Is(parent) ? parent : 0);
  return 0;
}

u64 JiWx__ToSmi__ByBz__Cha__NeKy(HriKx_v* ctx) {
  const JzSpy__Ti_t* slot = ArtOperand(ctx);
  if (!slot) return 0;
  const ToVy operand = slot->Reference;
  ORV_LOG(ctx, kNoteLog, " ");
  ORV_LOG(ctx, kRemoveLog, "ToSmi OPEN CHOICES:  Changes Container's Sequence");
  const u32 type = operand.Brz_NoVy.TiNy_wJy;
  if (type >= kElementKindsFirst && type <= kElementKindsLast) Load(ctx, operand);
  return 0;
}

u64 JiWx__ToSmi__UNUSED_A(HriKx_v* ctx) {
  const f32* w = ctx->Mind ? ctx->Mind->NeWx : nullptr;
  ORV_LOG(ctx, kNoteLog, "UNUSED_A %2.2f, %2.2f, %2.2f, %2.2f", w ? w[0] : 0.0, w ? w[1] : 0.0, w ? w[2] : 0.0,
          w ? w[3] : 0.0);
  return 0;
}
u64 JiWx__ToSmi__UNUSED_B(HriKx_v* ctx) {
  ORV_LOG(ctx, kNoteLog, "ALERT: %s", "UNUSED_B: Replace this feature");
  return 0;
}
u64 JiWx__ToSmi__UNUSED_C(HriKx_v* ctx) {
  ORV_LOG(ctx, kNoteLog, "ALERT: %s", "UNUSED_C: Replace this feature");
  return 0;
}
u64 JiWx__ToSmi__DroMu(HriKx_v*) { return 0; }
