// Step 7 of the study build: collections 111-133 in their order, each filled
// right after it is made. A collection's content is checked after its load
// (items, groups, status): the appends go on past a failure, and one missing
// bank item would shift every later item, tree link and reference into the
// bank, so a short load ends the step with the report instead.
#include <stdio.h>
#include <string.h>

#include "Hrx7_Trz.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "ModelBanks.h"
#include "Resolution.h"
#include "TxKu04__DxSa_SELF.h"

namespace {

// Collection k of the table gets index 111 + k, and channel collections begin at 119, so the
// table's position 8 is the channel set of experience 0.
constexpr u32 kFirst = 111, kFirstChannels = 119;
constexpr const char* kBankSource = "HriKy01__SuKa";
constexpr u32 kReportRoom = 160;

// Picks which fill the step runs for an entry, and with it where the expected counts come from.
enum class Content : u8 { Bank, Containers, Channels, Experiences };

// Does two jobs: the texts go to the index check after creation, while Source and Line also label
// the reports of a failed load.
struct Check {
  const char* Left;   // null: the index is not checked
  const char* Right;
  const char* Source;
  int Line;
};
constexpr Check kUnchecked{nullptr, nullptr, kBankSource, 0};
constexpr const char* kChannelLeft = "(( Sme__HriKu__Jx_k ) & TxVx__TxGeVx__ViBra_qk )";
constexpr const char* kChannelRight = "(( Fe__HriKu__Jx_wuk ) & TxVx__TxGeVx__ViBra_qk )";
constexpr Check Channel(int line) { return Check{kChannelLeft, kChannelRight, "HriKy08__HriKu", line}; }

// Bank is set for Content::Bank entries alone, since the step reads its counts there without a
// null test. Capacity is 0, except for the containers, whose room is known up front.
struct Collection {
  const char* Short;
  const char* Title;
  const char* Description;
  u32 Type, Size, Capacity;
  const TaDx* Groups;
  const TaDx* Items;
  Content What;
  const Hri_SuKa__Bank* Bank;
  Check Index;
};

constexpr const char* kTemplateList =
    "Template list of visual aid units included by this user that is meant to be reconfigured into actual user "
    "customized screens of visual and aural art.^HxHo";
constexpr const char* kChannels = "All needed Channels for this experience.^HxHo";
constexpr const TaDx* kBankGroups = &KRI_TADX_TOOL_BANK_CONTAINER_GROUPS;
constexpr const TaDx* kBankItems = &KRI_TADX_BANK_ITEMS;

// Takes the bank by address, which is a constant even though its rows are defined in another
// source file, so the table can stay constexpr.
constexpr Collection Bank(const char* name, const char* title, const char* description,
                          const Hri_SuKa__Bank* rows) {
  return Collection{name,        title,       description, HRI_SUKA_BANK_TYPE, sizeof(Hri_SuKa__BankItem), 0,
                    kBankGroups, kBankItems,  Content::Bank, rows,             kUnchecked};
}
// The literal 48 is the size of HriKu asserted in ModelBanks.h; a change to that record has to be
// repeated here.
constexpr Collection Channels(const char* name, const char* title, int line, const char* description = kChannels) {
  return Collection{name, title, description, 380, 48, 0, nullptr, nullptr, Content::Channels, nullptr,
                    Channel(line)};
}

// In the order of creation: index 111 + position.
constexpr Collection kCollections[] = {
    Bank("Interface Schemes^Hri_SuKa__Ky", "Scheme Model Bank", kTemplateList, &Hri_SuKa__Ky__Schemes),
    Bank("Templates^Hri_SuKa__Ky", "Template Model Bank", kTemplateList, &Hri_SuKa__Ky__Templates),
    {"Containers", "Containers",
     "Groups visual art into purposes and changes visuals such as a what-you-are-doing-icon or produces sound when "
     "various container spaces are entered.^HxHo",
     BYBZ_TYPE, sizeof(ByBz), HRI_BYBZ_ROWS, kBankGroups, &KRI_TADX_CONTAINER_ITEMS, Content::Containers, nullptr,
     {"(( Hri_ByBz__Jx ) & TxVx__TxGeVx__ViBra_qk )", "(( DxSa__Hri_ByBz__Jx ) & TxVx__TxGeVx__ViBra_qk )",
      "HriKy02__ByBz", 636}},
    Bank("Worlds^Hri_SuKa__Jo", "World Model Bank", "List of simulation content.^HxHo", &Hri_SuKa__Jo__Worlds),
    Bank("Interfaces^Hri_SuKa__Ne", "Interface Model Bank", "List of visual interfaces used currently by this Screen.^HxHo",
         &Hri_SuKa__Ne__Interfaces),
    Bank("Device Bank^Hri_SuKa__Ka", "Compute Devices Bank", "List of visual devices used currently by this Screen.^HxHo",
         &Hri_SuKa__Ka__Devices),
    Bank("Marker Bank^Hri_SuKa__Drz", "Marker Model Bank", "List of visual markers used currently by this Screen.^HxHo",
         &Hri_SuKa__Drz__Markers),
    Bank("Broadcast Bank^Hri_SuKa__Mx", "Broadcast Bank",
         "Template list of transmissions for screens, speaker or other emitters.^HxHo", &Hri_SuKa__Mx__Broadcasts),
    Channels("Fz00__Wu", "Orvanta Demo Channels", 111),
    Channels("Fz01__Gri", "Orvanta Safezone Channels", 129),
    Channels("Fz02__KoPy", "Orvanta Play Channels", 139),
    Channels("Fz03__KoKro", "Orvanta Maker Channels", 157),
    Channels("Fz04__Sme", "Examiner Channels", 970),
    Channels("Te00__Jz", "Kestramo Channels", 980),
    Channels("Te01__Sz", "Sorbrevanti Channels", 990),
    Channels("Te02__Dru", "Quenlow Channels", 1000),
    Channels("Te03__Hro", "Spreadsheet Channels", 1010),
    Channels("Dry00__Brelloxa", "Design Channels", 1029,
             "User made experience channels for what can be shown on Screens or Buffers or other formats that have "
             "a sensory-spatial representation.^HxHo"),
    Channels("Dry01__Tazrel", "Tazrel Channels", 1049),
    Channels("Dry02__YORV", "YORV Channels", 1066),
    Channels("Dry03__Vothrendal", "Vothrendal Channels", 1077),
    Channels("Dry04__Prazulet", "Germ Channels", 1088),
    {"BriDz", "Experiences", "User made experiences for what can happen in computing application.^HxHo", 556, 116,
     0, nullptr, nullptr, Content::Experiences, nullptr,
     {"(( Fe__BriDz__Jx ) & TxVx__TxGeVx__ViBra_qk )", "(( DxSa__BriDz__Jx ) & TxVx__TxGeVx__ViBra_qk )",
      "HriKy09__BriDz", 243}},
};
// 8 entries before the channels, 14 channel sets and the experiences give indices 111 to 133. An
// entry inserted or moved shifts the later indices and the experience numbers the step derives
// from position, so kFirstChannels and the references by index must follow.
static_assert(sizeof kCollections / sizeof kCollections[0] == 23);

// One count against its table's: false after the report.
bool Same(HriKx_v* ctx, const char* what, const char* against, const char* title, i64 found, i64 wanted,
          const Check& at) {
  if (found == wanted) return true;
  char left[kReportRoom], right[kReportRoom];
  snprintf(left, sizeof left, "%s of %s", what, title);
  snprintf(right, sizeof right, "%s of %s", against, title);
  // The step's name is spelled out because __func__ here would name this helper.
  Hrz4_Bu__UnexpectedErrorAs(ctx, 87, 15, left, "KrzZe", right, found, wanted, "JiKwz_Ha__Hrx2_Tz__TxKu_Cha07__SuHri",
                             at.Source, at.Line);
  return false;
}

// A loaded collection holds what its table makes, and the load left no status.
bool Loaded(HriKx_v* ctx, u32 id, const Collection& c, u32 items, u32 groups, int line) {
  // Read before the lookup and the reports below, so that only what the load left behind is
  // judged.
  const i32 status = ctx->Status;
  const JxKo__Ti_t* r = (const JxKo__Ti_t*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JxKo_k, id, 1);
  const Check at{nullptr, nullptr, c.Index.Source, c.Index.Line ? c.Index.Line : line};
  // The && stops at the first mismatch, so one failure gives one report: 786 items against the
  // Interface bank's 787 is reported, and its groups and status are then not compared. A missing
  // record counts as 0 items and 0 groups.
  return Same(ctx, "items", "rows", c.Title, r ? r->JxKz_KuTi.Fo : 0, items, at) &&
         Same(ctx, "groups", "group breaks", c.Title, r ? r->JxRe_KuTi.Fo : 0, groups, at) &&
         Same(ctx, "status after", "no status after", c.Title, status, 0, at);
}

// Block creation makes the whole room it is given addressable (Most :=
// capacity, nothing used), and an add appends after the addressable
// elements: loaded as made, the containers would be elements 379-757 and
// every "container k" of the banks would miss. The room stays; the count of
// addressable elements starts at the used count, so row k is element k.
void Addressable(HriKx_v* ctx, u32 id) {
  // For the containers Most drops from 379 to 0, so the first append lands on element 0.
  if (JxKo__Ti_t* r = (JxKo__Ti_t*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JxKo_k, id, 1)) r->JxKz_KuTi.Most = r->JxKz_KuTi.Fo;
}

}  // namespace

// Stops at the first failure with a status set. Collections made before that point stay; nothing
// here removes them.
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha07__SuHri(HriKx_v* ctx) {
  const Hrx7_Trz__SuSpe_t* editor = Hrx7_Trz__SuSpe_p(ctx);
  if (!editor) {
    ctx->Status = ORV_NOT_FOUND;
    return;
  }
  // Clears the index bits of the editor's stamp, leaving the package part; a study reference is
  // then base | index.
  const u32 base = editor->Stamp & ~TxVx__TxGeVx__ViBra_qk;
  const u32 culture = (u32)(editor->TextCollection >> 32);

  // The container rows live on this stack until their one load.
  alignas(8) u8 rows[HRI_BYBZ_ROWS * HRI_BYBZ_STRIDE];
  // The rows point into this array, so it must live as long as they do. Together the two take
  // 133,408 + 18,192 = 151,600 bytes of stack.
  char names[HRI_BYBZ_ROWS * HRI_BYBZ_NAME_ROOM];
  // Reused by each channel collection; only the first n rows of a pass count, and what lies beyond
  // may be left from the previous one.
  HriKu__Row channels[HRI_KU_MOST_ROWS];
  BriDz__Row experiences[BRIDZ_EXPERIENCES];

  for (u32 k = 0; k < sizeof kCollections / sizeof kCollections[0]; ++k) {
    const Collection& c = kCollections[k];
    if (c.What == Content::Containers) {
      // Hri_ByBz__Rows relies on the caller for zeroed rows.
      memset(rows, 0, sizeof rows);
      Hri_ByBz__Rows(ctx, base, rows, names);
    }
    const u32 made = KriChe__Jx_Chz__TiHo__Jx_Cap(ctx, c.Short, c.Title, c.Description, c.Type, c.Size, c.Capacity,
                                                  nullptr, c.Groups, c.Items);
    // Entries with check texts have their new index compared with 111 + k; the banks take the
    // other branch.
    const u32 id = c.Index.Left ? KriChe__Jx__KrzZe__TxVx(ctx, made, kFirst + k, c.Index.Left, c.Index.Right,
                                                          __func__, c.Index.Source, c.Index.Line)
                                : KRI_JX_MADE(ctx, made, c.Index.Source);
    if (id == 0) {
      ctx->Status = ORV_WRONG_KIND;
      return;
    }
    switch (c.What) {
      case Content::Bank:
        // Returns nothing, so a failed append shows only in the counts and status that Loaded
        // compares.
        Hri_SuKa__Bank__TaBrz(ctx, base, id, c.Bank);
        if (!Loaded(ctx, id, c, c.Bank->Items, c.Bank->Groups, __LINE__)) {
          ctx->Status = ORV_WRONG_KIND;
          return;
        }
        break;
      case Content::Containers:
        // Has to come between creation and load: once rows are appended their element numbers are
        // settled.
        Addressable(ctx, id);
        // The stride exceeds sizeof(ByBz) because each row starts with its name pointer.
        Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz(ctx, culture, id, BYBZ_TYPE, rows, HRI_BYBZ_STRIDE, sizeof(ByBz),
                                              HRI_BYBZ_ROWS);
        // The whole table goes in as one group, hence the 1.
        if (!Loaded(ctx, id, c, HRI_BYBZ_ROWS, 1, __LINE__)) {
          ctx->Status = ORV_WRONG_KIND;
          return;
        }
        ORV_LOG(ctx, 81, "Made %d Containers", (int)HRI_BYBZ_ROWS);
        break;
      case Content::Channels: {
        // Te00__Jz at position 13 gives 111 + 13 - 119 = 5, experience 5.
        const u32 experience = kFirst + k - kFirstChannels;
        const u32 n = HriKu__Rows(base, experience, channels);
        Hrx2_Tz__Cha__JxRe_JxKz__ChannelRows(ctx, culture, id, channels, n);
        // Channels are loaded without groups, so 0 is expected.
        if (!Loaded(ctx, id, c, n, 0, __LINE__)) {
          ctx->Status = ORV_WRONG_KIND;
          return;
        }
        // Logged once, after the last channel collection has passed. The number is the constant
        // 50, not a sum of the n.
        if (experience == BRIDZ_EXPERIENCES - 1) ORV_LOG(ctx, 81, "Made %d Channels", (int)HRI_KU_CHANNELS);
        break;
      }
      case Content::Experiences:
        // Written before the load, so this log line does not show that the experiences arrived.
        ORV_LOG(ctx, 81, "Made %d Trovas", (int)BRIDZ_EXPERIENCES);
        BriDz__Rows(base, experiences);
        // c.Size is the 116-byte record; the rows themselves lie 144 bytes apart, with three text
        // pointers in front and 4 bytes of padding behind.
        Hrx2_Tz__Cha__JxRe_JxKz__RowTable(ctx, culture, id, c.Type, experiences, c.Size, BRIDZ_EXPERIENCES);
        if (!Loaded(ctx, id, c, BRIDZ_EXPERIENCES, 0, __LINE__)) {
          ctx->Status = ORV_WRONG_KIND;
          return;
        }
        break;
    }
  }
}
