// Attic collections 15 to 19: the computer dialog's one typing-text row, the
// eight container-state rows, the picked infosigns and the two project boxes.
// The dialog's texts are made before its collection, so their indices come
// before anything the collection itself names.
#include "AtticSupport.h"
#include "Hre5_Kwy.h"
#include "Hri3_Ne.h"

using namespace dxdi;

namespace {

// The study store's "Containers" collection; the markers start on its element 288.
constexpr u32 kStudyContainers = TXKU_STUDY_BASE | 113;
constexpr u32 kStartContainer = 288;
constexpr TaDx kPickedItems = KriTaDx(0, 0, 0, 0, 167, 7, 0x00021125);

ContainerState Marker() {
  ContainerState m{};
  m.ViewMode = 0x21;  // mode 1
  m.ViewCode = 20;
  m.PreviousView[0] = 0x22;
  m.PreviousView[1] = 20;
  m.ForwardView[0] = 0x21;
  m.ForwardView[1] = 20;
  m.Words144[0] = 2;
  m.Words144[1] = 41;
  m.Focus = Hrx0_Ta__ElementRefMake(kStudyContainers, kStartContainer);
  m.HitFadeDelay = 500;
  m.HitFadeSpan = 900;
  m.StillFadeDelay = 5000;
  m.StillFadeSpan = 3000;
  return m;
}

}  // namespace

void JiKwz_Ha__Hrx2_Tz__TxKu_Cha15__BriGro(HriKx_v* ctx) {
  const Scheme s = CurrentScheme(ctx);

  TypingTextRecord dialog{};
  for (const DxDi__DialogText& t : DxDi__DialogTexts) {
    u64 text = DruVy_Make(s.Culture, 0xFFFFFFFF);
    if (t.Kind == 0)
      Hrx2_Tz__DruVy__Cha__TiHo(ctx, &text, t.Room);
    else if (t.Kind == 1)
      Hrx2_Tz__DruVy__Cha__TiHo_512(ctx, &text);
    else
      Hrx2_Tz__DruVy__Cha__BraHiSpo_Utf8(ctx, &text, DXDI_NO_HISTORY, t.Room);
    Put(&dialog, t.Offset, text);
  }
  CreateFilled(ctx, DxDi__DruSmz__Jx, __func__, __LINE__, &dialog);

  ContainerState markers[DXDI_MARKER_ROWS];
  for (ContainerState& m : markers) m = Marker();
  CreateFilled(ctx, DxDi__Drz__Jx, __func__, __LINE__, markers);

  // Laid out as the intents are, with typed references for items.
  Create(ctx, DxDi__ToVyNi__Jx, __func__, __LINE__, 4, 16, &KRI_TADX_INTENT_SUPER_GROUPS, &KRI_TADX_INTENT_GROUPS,
         &kPickedItems);

  CreateFilled(ctx, 18, __func__, __LINE__, nullptr);
  CreateFilled(ctx, 19, __func__, __LINE__, nullptr);
}
