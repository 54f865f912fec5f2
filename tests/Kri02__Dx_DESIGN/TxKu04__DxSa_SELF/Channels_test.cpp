/*
 * Reads back the channels, their texts and the experiences that own them, and follows the
 * references between them. Channel collections 119 to 132 belong in order to experiences 0 to 13
 * of collection 133. A channel refers to its experience and to four rows of collection 118; a row
 * there leads to a container in 113, whose content is a group in one of the collections 114 to
 * 117. Exact texts are compared for chosen rows, while the references are followed for all
 * channels.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModelBankStore.h"

namespace orvanta_test {
namespace {

class Channels : public ModelBankStore {
 protected:
  void SetUp() override {
    ModelBankStore::SetUp();
    StepDone();
    if (HasFatalFailure()) return;
  }
  // A description as written, with the closing mark the text view leaves out.
  std::string Description(u32 index, u32 k) { return Form(index, k, 4) + "^HxHo"; }
  // The Broadcast Bank row a channel's family item names.
  u32 Item(u32 index, u32 k, u32 family) {
    // The four item references start at byte 16, 8 bytes apart, so family 3 is read at byte 40.
    // The upper half of a reference names the collection and the lower half the row; the half that
    // is dropped on return is checked first.
    const u64 r = At<u64>(index, k, 16 + 8 * family);
    EXPECT_EQ((u32)(r >> 32), kStudyBase | 118);
    return (u32)r;
  }
};

// A null Description leaves that text unchecked; the other texts and the items of the row are
// still compared.
struct Row {
  u32 Collection, K;
  const char* Short;
  const char* Title;
  const char* Description;
  u32 Items[4];
};
// Exact texts of rows that show each form: menus, placeholders and the
// slides with their trailing blanks and line feeds.
const Row kTold[] = {
    {119, 0, "Cha", "?", "? Channel^HxHo", {20, 89, 154, 170}},
    {132, 0, "Cha", "?", "? Channel^HxHo", {20, 89, 154, 170}},
    {120, 0, "A00", "About Quillent", "Details on version, limitations, notes, etc.^HxHo", {23, 73, 154, 170}},
    {120, 7, "A07", "Provide Feedback", "Provide Anonymous Feedback^HxHo", {23, 80, 154, 170}},
    {122, 0, "E00", "Exhibit", "Welcome to quillent.^3Lobby to begin any quillent activities^HxHo", {20, 66, 154, 170}},
    {122, 3, "E03", "Edit", "Edit an Experience^HxHo", {25, 69, 154, 170}},
    {122, 6, "E06", "Emergency", "Provide Help, Feedback, and Testing^HxHo", {20, 41, 154, 170}},
    {122, 7, "E07", "Exit", "Leave with Cleanup Conditions^HxHo", {20, 41, 154, 170}},
    {128, 0, "I0", "Home Channel", "Welcome to Brelloxa.^3^HxHo", {1, 81, 154, 170}},
    {128, 7, "I7", "Web Channel", "Select Webpage.^3^HxHo", {1, 88, 154, 170}},
    {123, 0, "SDF00", "#1.0 WELCOME",
     "Subtitle\n\nContents:\n* 1.0 DEFINE: !\n* 2.0 GAINS: \n* 3.0 ISSUES: \n* 4.0 FUTURE: \n^HxHo",
     {2, 149, 154, 170}},
    {123, 1, "SDF01", "#1.1 TODAY'S DEMO",
     "* Mac M1 Laptop using GLSL v3.0\n* Mobile-Friendly Tech\n* Single Shader Solution (~1500 lines)\n"
     "* Using libChromium & Cameras for Inputs\n^HxHo",
     {2, 151, 153, 170}},
    {123, 4, "SDF04", "#2.0 INDIE-POSSIBLE",
     "* Production is possible w/o massive art team\n* Hand-drawn or live cameras are possible\n"
     "* Scenes are small text files with fast upload\n* Models can be Images or Volumes\n"
     "* Custom Art Styles emerge with post processing\n^HxHo",
     {2, 152, 153, 170}},
    {123, 6, "SDF06", "#2.2 PHYSICS",
     "* Distance Cone delivers collision contacts\n"
     "* Field Data can derive Inertial Tensor and frame for mass distribution \n"
     "* Skeletons/Rigs are independent of render shape \n"
     "* Deformation is low cost to recompute for physical changes\n"
     "* However, complex articulated shapes remain un-demo'd\n^HxHo",
     {2, 149, 153, 170}},
    {123, 10, "SDF10", "# 3.2 TOOLS", nullptr, {2, 149, 153, 170}},
    {123, 14, "SDF14", "#4.2LIGHTS", nullptr, {2, 149, 153, 170}},
};

TEST_F(Channels, RowsHoldTheirTextsAndItems) {
  for (const Row& r : kTold) {
    SCOPED_TRACE(testing::Message() << r.Collection << "/" << r.K);
    EXPECT_EQ(Form(r.Collection, r.K, 1), r.Short);
    EXPECT_EQ(Form(r.Collection, r.K, 2), r.Title);
    if (r.Description) EXPECT_EQ(Description(r.Collection, r.K), r.Description);
    for (u32 f = 0; f < 4; ++f) EXPECT_EQ(Item(r.Collection, r.K, f), r.Items[f]) << f;
  }
  // The closing slide is pinned by its beginning and its end; the text between them is not
  // compared.
  const std::string last = Description(123, 15);
  EXPECT_EQ(last.rfind("* Huge thanks for listening\n", 0), 0u) << last;
  EXPECT_NE(last.find("\n* Credit to libChromium, libPNG, libJPEG, and ZStd for Libraries.* Until next time...\n^HxHo"),
            std::string::npos)
      << last;
  EXPECT_EQ(Item(123, 15, 0), 38u);
  EXPECT_EQ(Item(123, 15, 1), 150u);
  // Texts are stored letter for letter, so these spellings have to come through unchanged.
  EXPECT_NE(Form(123, 2, 4).find("visibilty"), std::string::npos);
  EXPECT_NE(Form(123, 7, 4).find("Realwolrd"), std::string::npos);
}

// Every channel points back at its experience and through its four items,
// each in its own family, at a container whose content is a group of that
// family's bank holding items; a family's opening row is container 0.
TEST_F(Channels, ItemsLeadThroughTheBroadcastBankToGroupsThatHoldItems) {
  // First row of each family, with 185 as the end of the last: 1 to 40, 41 to 152, 153 to 168, 169
  // to 184. For example, item 20 is in the first family, so its container is 118 + 20 = 138 and
  // its content is group 20 - 1 = 19 of collection 114. Item 154 gives container 272 and group 1
  // of collection 116.
  const u32 families[5] = {1, 41, 153, 169, 185};
  u32 total = 0;
  for (u32 i = 0; i < 14; ++i) {
    const u32 index = 119 + i;
    for (u32 k = 0; k < Items(index).Fo; ++k, ++total) {
      SCOPED_TRACE(testing::Message() << index << "/" << k);
      EXPECT_EQ(At<u64>(index, k, 8), Ref(133, i));
      for (u32 f = 0; f < 4; ++f) {
        const u32 item = Item(index, k, f);
        EXPECT_GE(item, families[f]);
        EXPECT_LT(item, families[f + 1]);
        const auto* b = (const Hri_SuKa__BankItem*)ModelBankStore::Item(118, item);
        ASSERT_EQ((u32)(b->Thing >> 32), kStudyBase | 113);
        const u32 box = (u32)b->Thing;
        // The opening row of a family points at container 0, which stands for no particular group,
        // so the walk ends here. Item 41 of the second family is such a row.
        if (item == families[f]) {
          EXPECT_EQ(box, 0u);
          continue;
        }
        EXPECT_EQ(box, 118 + item);
        const u64 content = At<u64>(113, box, 240);
        EXPECT_EQ(content, Ref(114 + f, item - families[f])) << "container " << box;
        const u32 group = (u32)content;
        // The group number must be within the count before its address is asked for.
        ASSERT_LT(group, Groups(114 + f).Fo);
        const auto* g = (const JxRe__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&Groups(114 + f), group);
        EXPECT_GT(g->ItemCount, 0u) << "group " << group << " of " << 114 + f;
      }
    }
  }
  // Without this total, empty channel collections would let the loops above pass with nothing
  // checked.
  EXPECT_EQ(total, 50u);
}

TEST_F(Channels, ExperiencesHoldTheirWordsAndChannels) {
  const char* kShort[] = {"Fz00__Wu",      "Fz01__Gri",     "Fz02__KoPy",        "Fz03__KoKro",    "Fz04__Sme",
                          "Te00__Jz",      "Te01__Sz",      "Te02__Dru",         "Te03__Hro",      "Dry00__Brelloxa",
                          "Dry01__Tazrel", "Dry02__YORV",   "Dry03__Vothrendal", "Dry04__Prazulet"};
  for (u32 i = 0; i < 14; ++i) {
    SCOPED_TRACE(i);
    const auto* e = (const BriDz__Experience*)ModelBankStore::Item(133, i);
    EXPECT_EQ(Form(133, i, 1), kShort[i]);
    EXPECT_EQ(e->Package, 0x01004481u);
    EXPECT_EQ(e->One, 1u);
    EXPECT_EQ(e->Zero16, 0u);
    EXPECT_EQ(e->Experiences, 14u);
    // Experience 1 takes row 0 of collection 25, the others row 12, and both theme entries are the
    // same.
    EXPECT_EQ(e->Theme[0], Ref(25, i == 1 ? 0 : 12));
    EXPECT_EQ(e->Theme[1], e->Theme[0]);
    EXPECT_EQ(e->Chosen, i < 2 ? 0u : 1u);
    EXPECT_EQ(e->Word44, 37u);
    // All channel entries start out at the first channel of the experience's own collection:
    // experience 3 refers to row 0 of collection 122.
    for (u64 c : e->Channel) EXPECT_EQ(c, Ref(119 + i, 0));
    for (u8 z : e->Zero72) EXPECT_EQ(z, 0);
  }
  EXPECT_EQ(Form(133, 1, 2), "Orvanta Safezone");
  EXPECT_EQ(Description(133, 9), "Curated media media import, edit, and playback experience.^HxHo");
  EXPECT_EQ(Description(133, 12), "Curated science fiction video game experience.^HxHo");
  // The last two experiences share one description, so the exact text checked for 12 covers 13
  // too.
  EXPECT_EQ(Form(133, 13, 4), Form(133, 12, 4));
}

}  // namespace
}  // namespace orvanta_test
