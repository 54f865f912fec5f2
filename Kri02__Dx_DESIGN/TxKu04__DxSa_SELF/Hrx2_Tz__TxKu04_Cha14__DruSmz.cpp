// The user's dialogue with the system: recent references of interest, the
// saved messages, colour swatches and info mappings. The saved messages are
// name rows; the other three are small fixed blocks filled directly.
#include <string.h>

#include "TxKu04__DxSa_SELF.h"

namespace {

// Passed both by Make and by the index check of the saved messages, so that all four blocks give
// the same source name.
constexpr char kSource[] = "Hrx2_Tz__TxKu04_Cha14__DruSmz";

// What a user has "typed" before typing anything: welcome and release
// notes, field captions, prompts, numbered placeholders, the slides of a
// demonstration deck and the paragraphs of a narrated tour.
constexpr const char* kSavedMessages[] = {
    "Welcome!",
    "Welcome to your study: everything you make is kept here.",
    "Release Notes",
    "This release adds sound tools, device intents and saved messages.",
    "Apps are described in plain sentences, one line each.",
    "Up to 128 lines make one app.",
    "Your bookmarks, swatches and messages are saved with your study.",
    "Press a view key to change the grid of cells.",
    "New: preferences for every group of the system.",
    "New: keyboards, pointers and pads reach your apps through intents.",
    "Fixed: long names are cut and the cut is logged.",
    "Known problem: some sample descriptions answer slowly.",
    "Getting Started",
    "Type a line, then press Enter.",
    "Your first app is one sentence away.",
    "Title",
    "Body",
    "Tags",
    "Notes",
    "Your App Title",
    "Special Extra Notes",
    "For Your Test Only",
    "* START TYPING HERE *...",
    "Next Channel",
    "Next Media",
    "Previous Media",
    "Sync Camera Frame",
    "Toolbar:",
    "#0",
    "#1",
    "#2",
    "#3",
    "#4",
    "#5",
    "#6",
    "#7",
    "#8",
    "#9",
    "Modifier_1",
    "Modifier_2",
    "Modifier_3",
    "Modifier_4",
    "Modifier_5",
    "Modifier_6",
    "Modifier_7",
    "Modifier_8",
    "Color Tint",
    "Challenges ahead:",
    "Slide 1: What is an app here?",
    "An app is a short description and the things it makes.",
    "Slide 2: Describe it",
    "Make an app called Guessing Game.",
    "Add item called Answer.",
    "Set it to Random from 1 to 10.",
    "Hide this.",
    "Slide 3: Run it",
    "The description becomes items, rules and a layout.",
    "Slide 4: Keep it",
    "Every app is saved in your stores and back after a restart.",
    "Slide 5: Share it",
    "Export a page or a report of what you made.",
    "Slide 6: Sound",
    "Voices and sounds are tools you can place like any container.",
    "Slide 7: Devices",
    "Keys, buttons and axes map to what you mean by them.",
    "Slide 8: Pictures",
    "Pictures, captures and swatches live beside your apps.",
    "Slide 9: Questions?",
    "Hello, and thank you for looking at this system with me.",
    "Everything you see on the screen is drawn cell by cell, every frame.",
    "Each cell runs one small program on the graphics processor.",
    "Behind the cells, a set of workers runs the operations of your apps.",
    "An app starts as a few sentences that you type.",
    "The system reads each line and turns it into an item with its rules.",
    "When a line is unclear, the reply says what was understood.",
    "Items can hold numbers, texts, pictures or sounds.",
    "Rules say when an item changes and what it changes into.",
    "A layout places the items in boxes on the screen.",
    "Boxes can hold other boxes, so a layout grows like a tree.",
    "Your study keeps your own content: goals, tools, banks and settings.",
    "Your attic keeps your history: the dialog, scenes and recent values.",
    "Both are saved as packages and opened again at the next start.",
    "The sound tools give your apps voices and effects.",
    "A voice can confirm, reply, warn or give notice.",
    "Input devices are linked to intents when they appear.",
    "A key press, a button or a stick becomes a meaning your app can use.",
    "Preferences hold the defaults of each group of the system.",
    "Bookmarks keep the pages you want to come back to.",
    "Saved messages keep what you typed, so you can use it again.",
    "Swatches keep the colours you like.",
    "Info mappings keep one value up to date with another.",
    "Here is a short example.",
    "We make an app that asks for a number.",
    "We add an answer and hide it.",
    "We add a button that checks the guess.",
    "When the guess is right, a voice says so.",
    "When it is wrong, the reply gives a hint.",
    "That is the whole app: five lines.",
    "You can change any line and run it again at once.",
    "Nothing is lost: every change is kept in your study.",
    "Larger apps are made the same way, one line at a time.",
    "Samples show what a description can do.",
    "You can start from a sample and change it.",
    "The log shows everything the system does, line by line.",
    "A report collects the log and your notes into one page.",
    "When something goes wrong, the log says where and why.",
    "Reports can be sent from inside the system.",
    "The grid of cells can be changed with the view keys.",
    "Each window remembers its place and size.",
    "Some things are not finished yet.",
    "Speech is planned but not every voice speaks.",
    "Some devices report more channels than their intents use.",
    "Large pictures take a moment to load the first time.",
    "We are working on all of these.",
    "Your feedback shapes what comes next.",
    "Write a note, and it goes into your next report.",
    "Goals show what is planned and what is done.",
    "The bug list shows what is known and being fixed.",
    "Every one of them is in your study, too.",
    "That is the tour.",
    "Thank you for watching.",
    "Now it is your turn: type your first line.",
};
// Sizes the row array, bounds the loop that fills it and is the count given to the fill, so the
// three follow the list together. The order of the texts is the order of the rows.
constexpr u32 kSavedMessageCount = sizeof kSavedMessages / sizeof kSavedMessages[0];
static_assert(kSavedMessageCount == 122);

// A text and the 8-byte record that goes with it. Unlike the bookmarks, which have three texts a
// row, a message has one, and so it goes through a different fill.
struct NameRow {
  const char* Name;
  Hrx0_Ta__ElementRef Record;
};
// An 8-byte pointer and an 8-byte reference with no padding: the step between rows is 16, while
// the record size given to the collection is 8.
static_assert(sizeof(NameRow) == 16);

// Interests: items 16 to 31 of the pictures (study collection 98).
constexpr u32 kInterests = 16, kFirstPicture = 16;
constexpr u32 kPictures = TXKU_STUDY_BASE | 98, kPictureType = 868;

// Four single bytes without padding, so the table already has the packed form of the records and
// is passed on directly. The second swatch, for example, is stored as 99 66 33 00.
struct Swatch {
  u8 Red, Green, Blue, Fourth;
};
// The fourth byte is 0 in the first five swatches and 255 in the last five; keep that difference
// when reordering or adding colours.
constexpr Swatch kSwatches[] = {{0, 0, 255, 0},     {153, 102, 51, 0},  {0, 255, 255, 0},   {0, 255, 0, 0},
                                {255, 0, 255, 0},   {255, 128, 0, 255}, {128, 0, 128, 255}, {255, 0, 0, 255},
                                {255, 255, 0, 255}, {255, 255, 255, 255}};
constexpr u32 kSwatchCount = sizeof kSwatches / sizeof kSwatches[0];
static_assert(sizeof(Swatch) == 4 && kSwatchCount == 10);

// Info mapping: the first keeps the target (study collection 29, element 5)
// up to date with host collection 0x400035's first element.
constexpr u32 kMappings = 8, kMappingSize = 96;
// The element comes first and the collection second, the reverse of the argument order of Ref in
// the preferences. Swapping them would still compile.
constexpr ToVy kSubject{0, 0x400035, {711, 0x8907}};
constexpr ToVy kTarget{5, TXKU_STUDY_BASE | 29, {775, 0x507}};

// Creation for the three fixed blocks, with the result passed through KRI_JX_MADE under this
// file's source name. Callers take a zero id as failure and must not fill then. The saved messages
// do not come through here: their id goes to the index check instead.
u32 Make(HriKx_v* ctx, const char* short_name, const char* title, const char* description, u32 type, u32 size,
         u32 capacity, const TaDx* items) {
  return KRI_JX_MADE(ctx,
                     KriChe__Jx_Chz__TiHo__Jx_Cap(ctx, short_name, title, description, type, size, capacity, nullptr,
                                                  nullptr, items),
                     kSource);
}

}  // namespace

// Four blocks are made in a fixed order: interests, saved messages, swatches, mappings. A failure
// in one returns at once, so the later ones are not made, and nothing here removes the earlier
// ones.
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha14__DruSmz(HriKx_v* ctx) {
  const u32 culture = KriChe__TxKu__Culture_w(ctx);

  ToVy interests[kInterests];
  // Each entry refers to a picture and holds no copy of it: i = 0 gives element 16 and i = 15
  // gives element 31, all in the same collection and with the same type.
  for (u32 i = 0; i < kInterests; ++i) interests[i] = ToVy{kFirstPicture + i, kPictures, {kPictureType, 7}};
  const u32 recent = Make(ctx, "Quillent Interests", "Recents DruSmz Interests",
                          "A list of the recent ToVys of interest.^HxHo", 167, sizeof(ToVy), kInterests, nullptr);
  // The fill writes as many records as the capacity given above, 16, so the list is full from the
  // start.
  if (!recent || KriChe__JxKz__VzChy_Fo_Packed(ctx, recent, interests, sizeof(ToVy), kInterests) != 0) return;

  // The rows are built on the stack, 122 * 16 = 1952 bytes, and are gone after the return; the
  // texts they point to are literals and remain.
  NameRow rows[kSavedMessageCount];
  for (u32 i = 0; i < kSavedMessageCount; ++i) rows[i] = NameRow{kSavedMessages[i], KRI_NAME_UNCHOSEN};
  // The 8 is the size of the record in NameRow, not of the whole row, and must agree with the 8 in
  // the fill. As with the bookmarks, the capacity is 0 and the row count goes to the fill.
  const u32 DruSmz__KeyQuotes_Jx =
      KriChe__Jx_Chz__TiHo__Jx_Cap(ctx, "Media__DruSmz__KeyQuotes", "User Saved Messages",
                                   "Lists of recently typed messages.^HxHo", 13, 8, 0, nullptr, nullptr,
                                   &KRI_TADX_SAVED_MESSAGE_ITEMS);
  if (DruSmz__KeyQuotes_Jx)
    Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz(ctx, culture, DruSmz__KeyQuotes_Jx, 13, rows, sizeof(NameRow), 8,
                                          kSavedMessageCount);
  // Runs even when creation gave zero and the fill was skipped. Unlike the bookmarks, the result
  // matters here, because a false one keeps the swatches and mappings from being made.
  if (!KriChe__Jx__KrzZe__TxVx(ctx, DruSmz__KeyQuotes_Jx, DxSa__DruSmz__KeyQuotes__Jx,
                               "(( DruSmz__KeyQuotes_Jx ) & TxVx__TxGeVx__ViBra_qk )",
                               "(( DxSa__DruSmz__KeyQuotes__Jx ) & TxVx__TxGeVx__ViBra_qk )", __func__, kSource, 388))
    return;
  // The fill above gives no result that is looked at, so the status is read as well: a nonzero one
  // stops the remaining blocks even when the index was right.
  if (ctx->Status != 0) return;

  const u32 colours =
      Make(ctx, "DruSmz__Theme_Clr", "Swatches of Color", "HxDe.^HxHo", 146, sizeof(Swatch), kSwatchCount, nullptr);
  if (!colours || KriChe__JxKz__VzChy_Fo_Packed(ctx, colours, kSwatches, sizeof(Swatch), kSwatchCount) != 0) return;

  // Eight records of 96 bytes, 768 in all. Only the first gets contents; the other seven stay zero
  // and are stored as empty places.
  alignas(8) u8 mappings[kMappings * kMappingSize] = {};
  // Subject at offset 16 and target at 32, both within the first record. A ToVy may thus take at
  // most 16 bytes, or the second copy would overwrite the end of the first.
  memcpy(mappings + 16, &kSubject, sizeof kSubject);
  memcpy(mappings + 32, &kTarget, sizeof kTarget);
  const u32 info = Make(ctx, "KiPy", "Info Mapping",
                        "Automatically updating target information with changes to subject information.^HxHo", 174,
                        kMappingSize, kMappings, nullptr);
  // The last step, so its result is not tested: there is nothing left to hold back.
  if (info) KriChe__JxKz__VzChy_Fo_Packed(ctx, info, mappings, kMappingSize, kMappings);
}
