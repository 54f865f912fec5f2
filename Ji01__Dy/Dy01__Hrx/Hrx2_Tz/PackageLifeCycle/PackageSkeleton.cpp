// The fifteen standard collections every package starts with. Collection k
// keeps its meaning in every package (the lanes 1-7 of the record store rest
// on it), so they are laid down in index order, and the builders of the
// study and attic stores start after them at 15. The collection records
// exist before they are named: records 0, 1 and 8 are made by hand (1
// describes its own block, 8 holds the texts every name goes into) and only
// named afterwards.
#include <string.h>

#include "BoundedLookups.h"
#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx7_Trz.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "TextValues.h"

namespace {

constexpr u32 TxKu_DuKri__Fo_k = 15;
constexpr u32 TxKu__GryFuHi__YaFo_wuk = 186;
constexpr u32 TxKu_DuKri__BraHi__Jx08__DruWy_Kri__SkzDru_Fo_wu = 0x180000;
constexpr u32 TxKu_DuKri__BraHi__Txt__Dru__wJxRe = 16384;
constexpr u16 kPolicyLanes = 7037, kPolicyRest = 91;
constexpr u32 kStandardTextLimit = 96;

constexpr TaDx TxFz__TaDx__JiKy_l{0, 0, JXKO_ITEM_TYPE, Tx_TiJy__JxKz_k, 0, 0x06, 0x10, 4, 1};
constexpr TaDx JxKz__TaDx__JiKy_l{0, 0, 11, Tx_TiJy__JxKz_k, 0, 0x20, 0, 1, 0};
constexpr TaDx JxRe__TaDx__JiKy_l{0, 0, JXRE_TYPE, Tx_TiJy__JxRe_k, 0, 0x40, 0, 0, 0};

constexpr const char* kFunction = "JiKwz_Ha__Hrx2_Tz__TxKu__ChaGryKri";
constexpr const char* kSource = "Hrx2_Tz__TxKuChz03__JxKri";

// Collections 2-7 and 9-14, made empty by the initialiser; the type and
// record symbols only name the call in the fatal report.
struct Standard {
  u32 Index;
  const char* Short;
  const char* Title;
  const char* Description;
  u32 ItemType;
  u32 ItemSize;
  const char* TypeSymbol;
  const char* RecordSymbol;
};
constexpr Standard kLanes[] = {
    {2, "JaKo__Ti", "Signals", "Collections of Samples.^HxHo", 452, 736, "JaKo__Ti__Jy", "JaKo__Ti_t"},
    {3, "JiKo__Ti", "Abilities", "Collections of Actions.^HxHo", 488, 736, "JiKo__Ti__Jy", "JiKo__Ti_t"},
    {4, "JeKo__Ti", "Chronicles", "Collections of Moments, Events, and Changes.^HxHo", 492, 576, "JeKo__Ti__Jy",
     "JeKo__Ti_t"},
    {5, "JoKo__Ti", "Spacetimes", "Collections of Things and Scenes.^HxHo", 508, 720, "JoKo__Ti__Jy", "JoKo__Ti_t"},
    {6, "JuKo__Ti", "Beliefs", "Collections of Concepts, Relations, and Predictions.^HxHo", 515, 592,
     "JuKo__Ti__Jy", "JuKo__Ti_t"},
    {7, "JyKo__Ti", "Ideas", "Collections of other, smaller Ideas.^HxHo", 518, 208, "JyKo__Ti__Jy", "JyKo__Ti_t"},
};
constexpr Standard kTables[] = {
    {9, "TxKu__CheKz", "Dromelith Keys", "How we can locate and open Dromeliths.^HxHo", 527, 324,
     "TxKu__CheKz__Jy", "TxKu__CheKz_t"},
    {10, "Hre__KeBri", "Cultures", "List of  'culture' details, such as language or gesture styles.^HxHo", 314, 24,
     "Hre__KeBri__Jy", "Hre__KeBri_t"},
    {11, "KeBri4__Ke__Dy", "Known Persons & Companies", "List of people & companies know by this Dromelith.^HxHo",
     319, 184, "KeBri4__Ke__Dy__Jy", "KeBri4__Ke__Dy_t"},
    {12, "KeBri6__Ku__Dy", "Known Places", "List of places known by this Dromelith.^HxHo", 318, 240,
     "KeBri6__Ku__Dy__Jy", "KeBri6__Ku__Dy_t"},
    {13, "Hrx2_Tz__TrzJe", "Creators",
     "List of 'creators' who have authored or edited the data in this Dromelith.^HxHo", 343, 72,
     "Hrx2_Tz__TrzJe__Jy", "Hrx2_Tz__TrzJe_t"},
    {14, "Hrx7_Trz__SuSpe", "Editors", "List of editor schemes to make possibilities.^HxHo", 365, 264,
     "Hrx7_Trz__SuSpe__Jy", "Hrx7_Trz__SuSpe_t"},
};
constexpr const char* kStandardTexts[4] = {"__* Text Never Chosen *__^HxHo", " ", "None", "Unknown"};

[[noreturn]] void Failed(HriKx_v* ctx, const char* call, u32 status, int line) {
  Hrz4_Bu__UnexpectedErrorAs(ctx, 87, 22, call, "KrzZe", "Ho_k", (i64)status, 0, kFunction, kSource, line);
  __builtin_unreachable();
}

// The short name as the source pasted it: "JaKo" "__" "Ti".
void Pasted(const char* name, char* out, u32 size) {
  u32 at = 0;
  auto put = [&](const char* s, u32 n) {
    for (u32 i = 0; i < n && at + 1 < size; ++i) out[at++] = s[i];
  };
  put("\"", 1);
  for (const char* p = name; *p;) {
    const char* cut = strstr(p, "__");
    if (!cut) {
      put(p, (u32)strlen(p));
      break;
    }
    put(p, (u32)(cut - p));
    put("\" \"__\" \"", 8);
    p = cut + 2;
  }
  put("\"", 1);
  out[at] = 0;
}

void Initialise(HriKx_v* ctx, u32 base, const Standard& c, const TaDx* layout, int line) {
  const u32 status = KriChe__Jx__VzChy__TiHo__Empty(ctx, base | c.Index, c.Short, c.Title, c.Description,
                                                     c.ItemType, c.ItemSize, layout);
  if (status == 0) return;
  char name[96], call[768];
  Pasted(c.Short, name, sizeof name);
  Utf8_ChyBry__Fo_wu(call, sizeof call,
                     "KriChe__Jx__VzChy__TiHo__Yz_q( HriKx_v, Cur_Jx, %s, \"%s\", \"%s\", %s, ( sizeof( %s ) ), 0, 0, "
                     "0, 0, 0, %s )",
                     name, c.Title, c.Description, c.TypeSymbol, c.RecordSymbol,
                     layout ? "&TxFz__TaDx__JiKy_l" : "0");
  Failed(ctx, call, status, line);
}

u32 Make(HriKx_v* ctx, KuTi* block, u32 id, u32 kind, u16 policy, u32 size, u32 used, u32 capacity,
         const TaDx* layout) {
  const KuTi__Pair pair{id, kind};
  const u32 status =
      KuTi__Chz_Yz(ctx, block, &pair, policy, size, used, capacity, layout, SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu);
  ctx->Status = (i32)status;
  return status;
}

}  // namespace

u32 JiKwz_Ha__Hrx2_Tz__TxKu__ChaGryKri(HriKx_v* ctx) {
  // Step 1: the package named by the current editor scheme.
  Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx);
  if (!editor) Failed(ctx, "Hrx7_Trz__SuSpe_p( HriKx_v )", ORV_NOT_FOUND, __LINE__);
  const u32 n = TxVx_Package(editor->Stamp);
  const u32 b = TxVx_Make(n, 0);
  TxKu__Header* P = hrx2_tz::PackageHeader(n);
  if (!P) Failed(ctx, "TxKu__BriKo_p( HriKx_v, TxKu_v )", ORV_OUT_OF_RANGE, __LINE__);
  const TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(n);

  Hrx2_Tz__BriKo__VzChy(ctx, P, n);  // step 2
  Hrx7_Trz__SuSpe__ChyDe(nullptr, editor, n, 0);  // step 3
  editor->BlockFlags = kPolicyLanes;

  // Step 4: the collection records, every record they can hold zeroed.
  KuTi records{};
  if (Make(ctx, &records, b | Tx_KyJy__Jx__Jx, Tx_TiJy__JxKz_k, editor->BlockFlags, sizeof(JxKo__Ti_t),
           TxKu_DuKri__Fo_k, TxKu__GryFuHi__YaFo_wuk + 32, &TxFz__TaDx__JiKy_l))
    Failed(ctx,
           "KuTi__Chz_Yz ( HriKx_v , &MuKy__JxKuTi_l , &Fe_TxVy , SuSpe_v->HrxKu_Dx.KuDx_q , ( sizeof( JxKo__Ti_t ) ) "
           ", TxKu_DuKri__Fo_k , TxKu__GryFuHi__YaFo_wuk + 32 , &TxFz__TaDx__JiKy_l , "
           "SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu )",
           (u32)ctx->Status, __LINE__);
  memset(records.Data, 0, (size_t)records.ElementSize * records.HrxKuHi);
  JxKo__Ti_t* jx = (JxKo__Ti_t*)records.Data;
  jx[1].JxKz_KuTi = records;  // step 5: collection 1 describes its own items

  // Step 6: the text collection, which every later name goes into.
  JxKo__Ti_t* texts = &jx[8];
  texts->ItemType = texts->ItemTypeCopy = 11;
  texts->NameRef = (u64)(b | 8) << 32;
  if (Make(ctx, &texts->JxKz_KuTi, b | 8, Tx_TiJy__JxKz_k, editor->BlockFlags, 1, 0,
           TxKu_DuKri__BraHi__Jx08__DruWy_Kri__SkzDru_Fo_wu, &JxKz__TaDx__JiKy_l))
    Failed(ctx,
           "KuTi__Chz_Yz ( HriKx_v , &Jx08_v->JxKz_KuTi , &Fe_TxVy , SuSpe_v->HrxKu_Dx.KuDx_q , 1 , 0 , "
           "TxKu_DuKri__BraHi__Jx08__DruWy_Kri__SkzDru_Fo_wu , &JxKz__TaDx__JiKy_l , "
           "SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu )",
           (u32)ctx->Status, __LINE__);
  if (Make(ctx, &texts->JxRe_KuTi, b | 8, Tx_TiJy__JxRe_k, editor->BlockFlags, sizeof(JxRe__Ti_t), 0,
           TxKu_DuKri__BraHi__Txt__Dru__wJxRe, &JxRe__TaDx__JiKy_l))
    Failed(ctx,
           "KuTi__Chz_Yz ( HriKx_v , &Jx08_v->JxRe_KuTi , &Fe_TxVy , SuSpe_v->HrxKu_Dx.KuDx_q , ( sizeof( JxRe__Ti_t "
           ") ) , 0 , TxKu_DuKri__BraHi__Txt__Dru__wJxRe , &JxRe__TaDx__JiKy_l , "
           "SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu )",
           (u32)ctx->Status, __LINE__);

  // Step 7: from here on the package is loaded and its records resolve.
  editor->TextCollection = (u64)(b | 8) << 32;
  TxKu_ChangeBegins(P);
  P->Collections = records;
  KuTi__Changed();
  TxKu_ChangeEnds(P);

  if (n == 0) {  // step 8: text references without a package name these
    for (const char* text : kStandardTexts) {
      u64 reference = (u64)(b | 8) << 32;
      Hrx2_Tz__DruVy__Cha__DyCho_Utf8(ctx, &reference, text, kStandardTextLimit);
    }
  }
  P->DisplayName = P->DisplayName2 = key ? key->DisplayName : 0;  // step 9

  // Step 10.
  KriChe__JxDuKri__ChyNy_ToBrz__ChyYe_KuTi(ctx, b | 0, "Ho", "None", "Idea of Nothing.^HxHo", 0);
  KriChe__JxDuKri__ChyNy_ToBrz__ChyYe_KuTi(ctx, b | 1, "JxKo__Ti", "Records", "Collection of Possibility Records.^HxHo",
                                           JXKO_ITEM_TYPE);
  P->Collections = hrx2_tz::Collection(n, 1)->JxKz_KuTi;

  // Step 11: the lanes; the type lane and all later blocks take policy 91.
  for (const Standard& c : kLanes) {
    editor->BlockFlags = c.Index == 7 ? kPolicyRest : kPolicyLanes;
    TaDx layout = TxFz__TaDx__JiKy_l;
    layout.ElementType = c.ItemType;
    Initialise(ctx, b, c, &layout, __LINE__);
  }
  KriChe__JxDuKri__ChyNy_ToBrz__ChyYe_KuTi(
      ctx, b | 8, "Jx08__DruWy_Kri", "Common English",
      "All the names and text descriptions of things in the User's Native Language.^HxHo", 11);  // step 12
  for (const Standard& c : kTables) Initialise(ctx, b, c, nullptr, __LINE__);  // step 13

  // Step 14: the package's own editor scheme.
  Hrx7_Trz__SuSpe_t* own = (Hrx7_Trz__SuSpe_t*)KriChe__Jx_Cha__JxKz_Frz_p(ctx, b | 14);
  if (!own)
    Failed(ctx, "KriChe__Jx_Cha__JxKz_Frz_p( HriKx_v, ( Hrx7_Trz__SuSpe__Jx | Cur_TxKu ) )",
           ctx->Status ? (u32)ctx->Status : (u32)ORV_ALLOC_FAILED, __LINE__);
  memset(own, 0, sizeof *own);
  Hrx7_Trz__SuSpe__ChyDe(nullptr, own, n, 0);

  // Step 15.
  const u32 count = hrx2_tz::PackageHeader(n)->Collections.Fo;
  if (count != TxKu_DuKri__Fo_k)
    Hrz4_Bu__UnexpectedErrorAs(ctx, 87, 22, "Tre__BriKo_v->FzJx_KuTi.Fo_wu", "KrzZe", "TxKu_DuKri__Fo_k", count,
                               TxKu_DuKri__Fo_k, kFunction, kSource, __LINE__);
  return count;
}
