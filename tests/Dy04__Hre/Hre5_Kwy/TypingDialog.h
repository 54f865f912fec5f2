// The typing dialog's test store: the handlers' store with the attic's
// "Computer Dialog" row, its texts made with room to spare, and a double
// of the term store's hand-over that records what it was given.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "../../Dy01__Hrx/Hrx2_Tz/HandlerStore.h"
#include "Hre5_Kwy.h"
#include "Hre6_Ni.h"
#include "Hre7_Me.h"

namespace orvanta_test {

class TypingDialog : public HandlerStore {
 protected:
  static constexpr Hre7_Me__TextView kView = Hre7_Me__View(0x1000FF001ull);
  // The doubles below capture nothing, so they reach the running test's own records through these
  // static pointers, which are set in SetUp and cleared in TearDown.
  static inline std::vector<std::pair<std::string, u32>>* Handed = nullptr;
  static inline std::vector<std::string>* Loaded = nullptr;
  static inline u32* Left = nullptr;

  TypingTextRecord* Row = nullptr;
  std::vector<std::pair<std::string, u32>> HandedHere;
  std::vector<std::string> LoadedHere;
  u32 LeftHere = 0;

  void SetUp() override {
    HandlerStore::SetUp();
    // A fatal assertion in the base only leaves the base's SetUp, so it has to be checked before
    // the store is used.
    if (HasFatalFailure()) return;
    Row = (TypingTextRecord*)Rows(JIWX_COMPUTER_DIALOG, sizeof(TypingTextRecord), 1, TYPING_TEXT_TYPE);
    ASSERT_NE(Row, nullptr);
    Row->TypedLine = Made("", 4096);
    Row->Transcript = Made("", 4096);
    Row->Phrase = Made("", 2048);
    Row->PhraseCopy = Made("", 2048);
    Row->History = Made("No history yet...!", 64);
    for (TypingTextTerm& t : Row->Terms) t.Text = Made("", 1024);
    // 255 in both cursors lets the first resolution work out their values from the row.
    Row->SelectedTerm = 255;
    Row->SecondCursor = 255;
    Handed = &HandedHere;
    Loaded = &LoadedHere;
    Left = &LeftHere;
    Hre6_Ni__Service_l.Resolve = [](HriKx_v*, const char* word, u32 length, TypingTextRecord*) {
      Handed->emplace_back(word, length);
    };
    Hre6_Ni__Service_l.TypingLoad = [](const char* text, u32 length) { Loaded->emplace_back(text, length); };
    Hre6_Ni__Service_l.TypingLeave = [] { ++*Left; };
  }
  void TearDown() override {
    // The service is reset before the pointers are cleared, because the doubles dereference them
    // without a check.
    Hre6_Ni__ServiceReset();
    Handed = nullptr;
    Loaded = nullptr;
    Left = nullptr;
    // These globals outlive the fixture, so a mode or command left here would carry over into the
    // next test.
    SyKi_l.ModeToggle = 0;
    SyKi_l.LastDialogCommand = 0;
    SyKi_l.KalCounters.ModeCopy = 0;
    HandlerStore::TearDown();
  }

  // A text of the attic's text collection with the given room.
  u64 Made(const char* text, u32 room) {
    Text("");  // makes the collection the first time
    u64 reference = DruVy_Make(TXKU_ATTIC_BASE | kTextBox, 0);
    EXPECT_EQ(Hrx2_Tz__DruVy__Cha__BraHiSpo_Utf8(&Brain, &reference, text, room), 0u);
    return reference;
  }
  std::string Read(u64 reference) {
    // Twice the largest room that SetUp gives a text, 4096 bytes.
    char out[8192];
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &kView, out, sizeof out, reference);
    return out;
  }
  void Write(u64 reference, const std::string& text) {
    Hrx2_Tz__DruVy__Chy_utf8(&Brain, DruVy_Collection(reference), DruVy_Group(reference), text.c_str(), &kView);
  }
  void Type(const std::string& line) { Write(Row->TypedLine, line); }
  // The element number is j + 1, so each entry gets a distinct term. Type 0 leaves the entry
  // unresolved.
  void Term(u32 j, u32 type) { Row->Terms[j].Term = ToVy{j + 1, TXKU_STUDY_BASE | 0x61, {type, 7}}; }
  // Expects a return value of 0; what the resolution did is read from the row and HandedHere.
  void Resolve() { EXPECT_EQ(Hre5_Kwy__DruSmx__Ye__KroNi_y(B, Row), 0u); }
  std::string Entry(u32 j) { return Read(Row->Terms[j].Text); }
  std::string Phrase() { return Read(Row->Phrase); }
};

}  // namespace orvanta_test
