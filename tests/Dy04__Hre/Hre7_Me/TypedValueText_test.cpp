/*
 * Checks how a typed reference becomes text, from plain numbers and dates to nested references,
 * records, command phrases and the log backlog. A typical case rewrites the descriptor A[1],
 * stores raw bytes in an element, and lets Convert follow a reference to that member and return
 * the text. The wording comes from the phrase record and the system phrase table that the shared
 * fixture fills, so the wanted strings depend on both. Descriptors and element bytes last through
 * a whole test: writing a new descriptor clears the old one but leaves the stored value in place.
 * The three fixtures differ only in the helpers they add for building names, references and record
 * sub-blocks.
 */
#include <math.h>
#include <pthread.h>
#include <algorithm>
#include <stdlib.h>
#include <time.h>

#include "Hre4_Dx.h"
#include "Hrx0_Ta.h"
#include "Hrx5_Ji.h"
#include "TestBrain.h"
#include "TypedTextStore.h"

namespace orvanta_test {
namespace {

constexpr u64 kPlain = 0x100005001ull;     // the system's short view
constexpr u64 kBrackets = 0x100005101ull;  // with the bracket option

class TypedValueText : public TypedTextStore {};

TEST_F(TypedValueText, NumbersWithUnitsAndFormats) {
  // The fields from type to unit are passed to Number in the order it takes them, apart from width
  // and components, which are listed after mode as Number has them. A width of 5 means 32-bit
  // values and 6 means 64-bit ones.
  struct Row {
    const char* what;
    u32 type, mode, width, components, format, unit;
    std::vector<f64> values;  // stored by the member's width
    u64 view;
    const char* want;
  };
  // Format f picks phrase slot 66 + f, so format 12 reads slot 78, "%x", and 255 becomes "ff".
  // Format 5 reads slot 71, which the fixture leaves empty, and the value falls back to a general
  // float form. A scale word is picked from the entry's five phrases by the value: 0.5 gives index
  // 2, "mid", and 1.0 gives index 4, "full". Several components are joined without a separator,
  // and only they get parentheses under the bracket option.
  const Row rows[] = {
      {"511 bytes", 2001, 2, 6, 1, 0, 1, {511}, kPlain, "511.0B"},
      {"512 bytes", 2001, 2, 6, 1, 0, 1, {512}, kPlain, "0.5KiB"},
      {"2^19 bytes", 2001, 2, 6, 1, 0, 1, {524288}, kPlain, "0.5MiB"},
      {"2^59 bytes", 2001, 2, 6, 1, 0, 1, {576460752303423488.0}, kPlain, "0.5EiB"},
      {"negative bytes", 2001, 2, 6, 1, 0, 1, {-5}, kPlain, "0.0B"},
      {"rate", 2001, 2, 6, 1, 0, 3, {1536}, kPlain, "1.5KiB/sec"},
      {"pixels", 2001, 2, 6, 1, 0, 5, {100}, kPlain, "100.0PIX"},
      {"mega pixels", 2001, 2, 6, 1, 0, 5, {3145728}, kPlain, "3.0MiPIX"},
      {"three byte components", 2001, 2, 6, 3, 0, 1, {1, 1024, 1048576}, kPlain, "1.0B1.0KiB1.0MiB"},
      {"three components bracketed", 2001, 2, 6, 3, 0, 1, {1, 1024, 1048576}, kBrackets, "(1.0B1.0KiB1.0MiB)"},
      {"one component never bracketed", 2001, 2, 6, 1, 0, 1, {2048}, kBrackets, "2.0KiB"},
      {"ratio", 2001, 2, 5, 1, 0, 29, {1.5}, kPlain, "1.50X"},
      {"scale word at 1.0", 2001, 2, 5, 1, 0, kUnitEntry, {1.0}, kPlain, "100% full"},
      {"scale word at 0.5", 2001, 2, 5, 1, 0, kUnitEntry, {0.5}, kPlain, "50% mid"},
      {"scale word at 0", 2001, 2, 5, 1, 0, kUnitEntry, {0}, kPlain, " 0% none"},
      {"scale unit without entry", 2001, 2, 5, 1, 0, kUnitEntry + 1, {0.5}, kPlain, ""},
      {"format 0", 2001, 0, 5, 1, 0, 0, {42}, kPlain, "42"},
      {"format 1", 2001, 0, 5, 1, 1, 0, {42}, kPlain, "00042"},
      {"format 2 signed", 2001, 1, 5, 1, 2, 0, {-7}, kPlain, "-7"},
      {"format 3 percentage", 2001, 2, 5, 1, 3, 0, {0.5}, kPlain, "50.2%"},
      {"format 4 f32", 2001, 2, 5, 1, 4, 0, {3.14159}, kPlain, "3.14"},
      {"format 5 without a phrase", 2001, 2, 5, 1, 5, 0, {0.25}, kPlain, "0.25"},
      {"format 6 f64", 2001, 2, 6, 1, 6, 0, {2.5}, kPlain, "2.500"},
      {"format 12 u32", 2001, 0, 5, 1, 12, 0, {255}, kPlain, "ff"},
      {"two components", 2001, 2, 5, 2, 4, 0, {1, 2}, kPlain, "1.002.00"},
      {"two components bracketed", 2001, 2, 5, 2, 4, 0, {1, 2}, kBrackets, "(1.002.00)"},
  };
  for (const Row& r : rows) {
    // The descriptor has to match the bytes stored below it, since the converter reads the element
    // by the descriptor's mode and width.
    Number(r.type, r.mode, r.width, r.components, r.format, r.unit);
    for (u32 c = 0; c < r.values.size(); ++c) {
      // Components lie one after another at their own width: 8 bytes apart for 64-bit values, 4
      // bytes apart for the rest.
      if (r.width == 6) Value(r.values[c], 0, 8 * c);
      else if (r.mode == 2) Value((f32)r.values[c], 0, 4 * c);
      else if (r.mode == 1) Value((i32)r.values[c], 0, 4 * c);
      else Value((u32)r.values[c], 0, 4 * c);
    }
    EXPECT_EQ(Convert(Ref(0), r.view), r.want) << r.what;
  }
  // Even the unit with no phrase entry must end quietly as empty text, not as a fatal record.
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(TypedValueText, InvalidReferenceGivesOnlyItsWord) {
  // Each row breaks a different part of the reference, and all of them must give the same word.
  // That word is phrase slot 19, so it depends on the view having a phrase record.
  const ToVy rows[] = {
      Ref(9),                                          // element past the block
      ToVy{0, TxVx_Make(5, 31), {kA, 7 | 1 << 8}},     // collection never made
      ToVy{0, ElementsId, {kB, 7 | 1 << 8}},           // type other than the items'
      ToVy{0, TxVx_Make(9, kElements), {kA, 7}},       // package outside the registry
  };
  for (const ToVy& r : rows) EXPECT_EQ(Convert(r), "<INVALID>") << r.Ti << " " << std::hex << r.TxVx;
  // A view without a phrase record: nothing at all.
  const Hre7_Me__TextView none = {{0x5001, 1}, {0, (u64)TxVx_Make(5, 31) << 32, 0}};
  char out[64];
  Hre7_Me__DecoderState state{};
  // This call goes below the entry that raises the depth, so the state is set by hand to what the
  // entry would pass at the top level.
  state.Depth = 1;
  const ToVy bad = Ref(9);
  // The 1 returned is the terminator alone.
  EXPECT_EQ(Hre7_Me__TypedValueToText(&Brain, &none, out, sizeof out, &bad, &state), 1u);
  EXPECT_STREQ(out, "");
}

TEST_F(TypedValueText, Times) {
  const f64 when = 1000000123.0;  // 2001, with seconds: the long forms
  char want[256], got[256];
  // Builds the wanted date with the C library in the same time zone mode, so the test holds in
  // whatever zone it runs. Each call overwrites the shared buffer and returns a copy.
  auto strf = [&](const char* format, f64 seconds, bool utc) {
    const time_t t = (time_t)seconds;
    struct tm parts;
    if (utc) gmtime_r(&t, &parts);
    else localtime_r(&t, &parts);
    strftime(want, sizeof want, format, &parts);
    return std::string(want);
  };
  Number(107, 2, 6, 1);
  // The added 0.75 second must not change the text, since the form shows only the date.
  Value(when + 0.75);
  EXPECT_EQ(Convert(Ref(0)), strf("%a %b %d %Y", when, false));
  Number(109, 2, 6, 1);
  Value(when);
  EXPECT_EQ(Convert(Ref(0)), strf("%Y %b %d %a %I:%M:%S%p %Z", when, true));
  Number(110, 2, 6, 1);
  // No new value is stored: Number clears only the descriptor, so this reads the same seconds as
  // the UTC case above and differs only in the zone.
  EXPECT_EQ(Convert(Ref(0)), strf("%Y %b %d %a %I:%M:%S%p %Z", when, false));
  Number(108, 2, 6, 1);
  Value(when / 86400.0);
  // The value is stored in days. Dividing and multiplying here in the same way gives the wanted
  // text the same rounding as the conversion.
  Utf8__Timedate__Local__Fo_wu(got, sizeof got, 0, when / 86400.0 * 86400.0);
  EXPECT_EQ(Convert(Ref(0)), got);
  // Class 0's 111: local date and time in style 3.
  Member(111, JYNO_STRUCTURED);
  Value(when);
  EXPECT_EQ(Convert(Ref(0)), strf("%Y %B %d, %A  %I:%M:%S%p %Z", when, false));

  // Durations: the value times the type's factor.
  const struct {
    u32 type;
    f64 factor;
    u32 style;
    f64 hours;
  } durations[] = {
      {106, 1, 0, 24},    {111, 1, 0, 24},   {112, 1, 0, 24},   {113, 1, 0, 24},
      {114, 1, 0, 24},    {115, 1e-9, 0, 24}, {116, 1e-6, 0, 24}, {117, 0.001, 0, 24},
      {118, 0.001, 0, 24}, {119, 0.009999999776482582, 0, 24}, {120, 1, 9, 24}, {121, 1, 0, 8},
  };
  for (auto& d : durations) {
    // 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds, so every field is filled. 3.6e14
    // still leaves 360,000 seconds after the 1e-9 factor of type 115.
    for (f64 v : {93784.0, 3.6e14, 12345678.0}) {
      Number(d.type, 2, 6, 1);
      Value(v);
      // The wanted text comes from the elapsed-time formatter itself, so this loop checks the
      // choice of factor, style and hours, not the formatter's wording.
      Utf8__Timeelapsed__Fo_wu(want, sizeof want, d.style, v * d.factor, d.hours);
      EXPECT_EQ(Convert(Ref(0)), want) << d.type << " " << v;
    }
  }
  // 119 takes 0.01 in single precision: a value where that shows.
  Number(119, 2, 6, 1);
  // 864,000,000 hundredths are exactly 100 days with a factor of 0.01, but the single-precision
  // factor gives about 0.19 seconds less, which falls before the full day.
  Value(8640000.0 * 100);
  Utf8__Timeelapsed__Fo_wu(want, sizeof want, 0, 8640000.0 * 100 * 0.009999999776482582, 24);
  EXPECT_EQ(Convert(Ref(0)), want);
}

TEST_F(TypedValueText, ImmediatesAndStackKinds) {
  // An immediate carries its value inside the reference: the float's bits take the place of the
  // element index. The type code is packed around the kind, with its package bits kept at 22 and
  // up and its low 17 bits moved to bits 5 to 21, so code 114 adds 114 << 5 to the kind.
  auto immediate = [](u32 code, f32 v) {
    ToVy r{};
    memcpy(&r.Ti, &v, 4);
    r.Brz_NoVy.KiTo_q = (code & 0xFFC00000u) | (code & 0x1FFFF) << 5 | Tx_TiJy__JzGre_k;
    return r;
  };
  const struct {
    ToVy r;
    const char* want;
  } rows[] = {
      {immediate(114, 125.0f), "02:05"},
      {immediate(114, 59.9f), "00:59"},
      {immediate(66, 7.0f), "07"},
      {immediate(40, 2.6f), "3"},
      {ToVy{0, 0, {0, Tx_TiJy__JzKo_k}}, "_MIND_"},
  };
  for (auto& row : rows) EXPECT_EQ(Convert(row.r), row.want);
}

TEST_F(TypedValueText, WorkingStackSlots) {
  // The stack has 20 slots, which is the bound the lambda below tests before it touches one.
  TestBrain brain(1, 20);
  HriKx_v* ctx = &brain.Ctx;
  const Hre7_Me__TextView view = Hre7_Me__View(kPlain);
  auto show = [&](u32 slot) {
    char out[256];
    Hre7_Me__DecoderState state{};
    // For a slot that exists the reference must carry the slot's own type word. Slot 30 lies past
    // the end, so its type is left at 0 and the slot is not read.
    const ToVy r{slot, 0, {slot < 20 ? Hri1_Sz__JzSpy__Jy_wu(&brain.Slot(slot)) : 0, Tx_TiJy__JzSpy_k}};
    Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(ctx, &view, out, sizeof out, &r, &state);
    EXPECT_EQ(state.Depth, 0);
    return std::string(out);
  };
  // Slot 3 holds a reference to element 0 with its value bytes; slot 4 the
  // same reference without data; slot 5 is empty.
  Number(2001, 0, 5, 1);
  Value(77u);
  brain.Slot(3).Reference = Ref(0);
  brain.Slot(3).Data = Element(0);
  brain.Slot(4).Reference = Ref(0);
  brain.Slot(4).Data = nullptr;
  brain.Slot(5).Reference = ToVy{0, 0, {0, Tx_TiJy__JzGre_k}};
  EXPECT_EQ(show(5), "<INVALID>");
  // A reference without data cannot show a value, so the text names the slot by its number
  // instead.
  EXPECT_EQ(show(4), "SRC = THOT_#4");
  EXPECT_EQ(show(3), "77");
  EXPECT_EQ(show(30), "<INVALID>");  // beyond the topic's next free
  // The description of a slot reference describes the slot's own reference.
  NameRecord(1, kElements, "Elements");
  NameRecord(7, 100, "TypeA");
  // Bit 1 of the flags turns on the full description. The fixture's TearDown clears it again, so
  // the setting does not reach the next test.
  SyKi_l.Flags |= 2;
  char out[512];
  const ToVy r{3, 0, {Hri1_Sz__JzSpy__Jy_wu(&brain.Slot(3)), Tx_TiJy__JzSpy_k}};
  // The index shown as Ti_x0 is that of the element the slot refers to, and the slot's own number
  // appears only at the end, as Jz_x3.
  Hre7_Me__Utf8_ChyToVy__So__Fo_wu(ctx, &view, out, sizeof out, &r, nullptr);
  EXPECT_STREQ(out,
               "INFOSIGN \"Elements\" ( Lane1 Kind7 ) TxVx_x1D Ti_x0 [ JyNo 1 0 0 0 ] [ Jy_TypeA ] [ TxKu {} #5 ] "
               "[ Momentary Jz_x3 ]");
}

TEST_F(TypedValueText, HostileFormatsFallBack) {
  // A phrase serves as a number format only if it holds exactly one conversion that suits the
  // value being passed. Otherwise the number is printed with a default. One argument is passed, so
  // a format that asks for two, takes its width from an argument or expects another type would
  // read something that was not given. Literal text, "%%" and a small width are kept.
  const struct {
    u32 format_slot;
    const char* format;
    u32 mode;
    const char* want;
  } rows[] = {
      {66, "%n", 0, "42"},         {66, "%s", 0, "42"},        {66, "%d%d", 0, "42"},  {66, "%*d", 0, "42"},
      {66, "%.*d", 0, "42"},       {66, "%ld", 0, "42"},       {66, "%f", 0, "42"},    {66, "%9999d", 0, "42"},
      {66, "n=%u!", 0, "n=42!"},   {66, "%%%u%%", 0, "%42%"},  {66, "%", 0, "42"},     {66, "%-4u|", 0, "42  |"},
      {70, "%d", 2, "42"},         {70, "%n%f", 2, "42"},      {70, "%.1f%.1f", 2, "42"},
  };
  for (auto& r : rows) {
    SetSlot(r.format_slot, r.format);
    // The descriptor holds the format as an offset from the first format slot, so the slot is
    // turned back into that offset.
    Number(2001, r.mode, 5, 1, r.format_slot - HRE7_VIEW_FORMATS);
    if (r.mode == 2) Value(42.0f);
    else Value(42u);
    EXPECT_EQ(Convert(Ref(0)), r.want) << r.format;
  }
  EXPECT_STREQ(Hre7_Me__NumberFormat__Checked("%5.2f", HRE7_READ_FLOAT), "%5.2f");
  // The fallback depends on how the number is read: "%u" for unsigned, "%d" for signed and "%g"
  // for floating point. A null phrase and one without a conversion fall back in the same way.
  EXPECT_STREQ(Hre7_Me__NumberFormat__Checked("%5.2f", HRE7_READ_U32), "%u");
  EXPECT_STREQ(Hre7_Me__NumberFormat__Checked("%x", HRE7_READ_I32), "%x");
  EXPECT_STREQ(Hre7_Me__NumberFormat__Checked(nullptr, HRE7_READ_I32), "%d");
  EXPECT_STREQ(Hre7_Me__NumberFormat__Checked("plain", HRE7_READ_FLOAT), "%g");
}

TEST_F(TypedValueText, LogBacklog) {
  static MoDz__BridgeTable launch;  // outlives the test: its tear-down may log
  // The launch table is copied before its clock is changed, so the table the fixture set up keeps
  // its own.
  launch = *SyKi_l.MoDz;
  launch.Monotonic = WindowPerReading;  // thousands of lines of one code
  SyKi_l.MoDz = &launch;
  CaptureOutput quiet(Home / "console.txt");
  for (u32 s = 1; s <= 10; ++s) Hre5_Kwy__SmaDx__ChyKeDru__KoRi(&Brain, 40, "line %u", s);
  // For the log ring the element index is a count: this asks for the newest three lines. 0x400020
  // is package 1 (1 << 22) with collection 0x20, where the fixture put the ring.
  const ToVy three{3, 0x400020, {442, Tx_TiJy__JxKo_k}};
  EXPECT_EQ(Convert(three), "8>line 8.\n9>line 9.\n10>line 10.\n");
  u32 result = 99;
  EXPECT_EQ(Convert(ToVy{0, 0x400020, {442, Tx_TiJy__JxKo_k}}, kPlain, 256, &result), "");
  // Asking for no lines returns 0, not the 1 that an empty terminated text would give.
  EXPECT_EQ(result, 0u);
  // More than were logged: the ten there are.
  std::string all = Convert(ToVy{50, 0x400020, {442, Tx_TiJy__JxKo_k}});
  EXPECT_EQ(all.substr(0, 9), "1>line 1.");
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 10);
  // A room that ends inside a line: cut there, terminated.
  EXPECT_EQ(Convert(three, kPlain, 12), "8>line 8.\n9");

  // 5,000 lines: no slot shows a line older than the last 4,096.
  for (u32 s = 11; s <= 5000; ++s) Hre5_Kwy__SmaDx__ChyKeDru__KoRi(&Brain, 40, "line %u", s);
  std::vector<char> big(1 << 20);
  const u32 n = Hre7_Me__LogBacklog__Fo_wu(big.data(), (u32)big.size(), 10000);
  ASSERT_GT(n, 1u);
  const std::string text(big.data());
  // 10,000 lines are asked for, but the ring has 4,096 slots. After 5,000 lines the oldest one
  // left is 5000 - 4096 + 1 = 905.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4096);
  EXPECT_EQ(text.substr(0, 14), "905>line 905.\n");
  EXPECT_NE(text.find("5000>line 5000.\n"), std::string::npos);
  // A slot whose sequence word names another line is left out.
  JxRe__Ti_t* groups = (JxRe__Ti_t*)SyKi_l.LogRing->JxRe_KuTi.Data;
  groups[(4999 - 1) & 0xFFF].ItemRoom = 4999 - 4096;
  const std::string two = Convert(ToVy{2, 0x400020, {442, Tx_TiJy__JxKo_k}});
  EXPECT_EQ(two, "5000>line 5000.\n");
  // A slot whose offset leaves the pool is not read.
  groups[(5000 - 1) & 0xFFF].FirstItem = HRE5_RING_SLOTS * HRE5_RING_SLOT_BYTES - 4;
  // The offset now points 4 bytes before the end of the pool, where a 128-byte slot would run past
  // it, so the line is dropped.
  EXPECT_EQ(Convert(ToVy{1, 0x400020, {442, Tx_TiJy__JxKo_k}}), "");

  // A 300-byte line is cut at a character boundary.
  std::string longline;
  while (longline.size() < 300) longline += "\xC3\xA9";  // é
  Hre5_Kwy__SmaDx__ChyKeDru__KoRi(&Brain, 40, "%s", longline.c_str());
  const std::string last = Convert(ToVy{1, 0x400020, {442, Tx_TiJy__JxKo_k}});
  ASSERT_EQ(last.substr(0, 5), "5001>");
  // Removes the 5 bytes of "5001>" and the 2 bytes that close the line. Each character of the body
  // is 2 bytes long, so an odd size would mean that one was cut in half.
  const std::string body = last.substr(5, last.size() - 7);
  EXPECT_EQ(body.size() % 2, 0u);
  EXPECT_EQ(body, longline.substr(0, body.size()));
}

}  // namespace
}  // namespace orvanta_test

namespace orvanta_test {
namespace {

class TypedReferences : public TypedTextStore {
 protected:
  // A collection of package 5 whose items are named texts.
  void NamedItems(u32 c, u32 item_type, u32 size, const std::vector<std::string>& names) {
    ASSERT_NE(MakeCollection(5, c, item_type, size, (u32)names.size(), 0), nullptr);
    // Zeroing the items leaves everything after the text reference empty, so a case sees only the
    // name in the first 8 bytes.
    memset(Collection(5, c)->JxKz_KuTi.Data, 0, size * names.size());
    for (u32 i = 0; i < names.size(); ++i) {
      const u64 ref = Text(names[i]);
      memcpy(Hrx2_Tz__JxKz_p(5, c, i), &ref, 8);
    }
  }
  // Declaring this overload hides the inherited one that assumes package 5, so calls in this
  // fixture must give the package.
  void NameRecord(u32 package, u32 lane, u32 index, const std::string& name) {
    const u64 ref = Text(name);
    memcpy(Record(package, lane, index) + 8, &ref, 8);
  }
  // Width 6 describes a packed 64-bit reference and 7 a whole 16-byte one. The value stored
  // afterwards must have the same size.
  void ReferenceMember(u32 type, u32 kind, u32 sub, u32 width = 6) {
    Member(type, JYNO_REFERENCE | width << 3 | kind << 8 | sub << 16);
  }
};

TEST_F(TypedReferences, ReferenceMembers) {
  NamedItems(11, 228, 16, {"first", "second", "third"});
  const u32 items = TxVx_Make(5, 11);
  NameRecord(5, 1, 11, "Choices");
  NameRecord(5, 7, 100, "TypeA");
  const u64 text = Text("hello");
  struct Row {
    const char* what;
    u32 type, kind, sub;
    u64 raw;  // element low, record high
    u64 view;
    const char* want;
  };
  // The type picks the wording for an empty reference, and the record half decides what is empty:
  // the "choice empty" row has element 1 but record 0. In the "thought" row the low half 0x123 is
  // shown in full and also as #35, which is its low byte, 0x23.
  const Row rows[] = {
      {"text", 13, 6, 0, text, kPlain, "hello"},
      {"text bracketed", 13, 6, 0, text, kBrackets, "<hello>"},
      {"choice", 228, 7, 0, (u64)items << 32 | 1, kPlain, "second"},
      {"choice empty", 228, 7, 0, 1, kPlain, "Choice Empty"},
      {"skill empty", 376, 7, 0, 0, kPlain, "Skill Empty"},
      {"simspace empty", 380, 7, 0, 0, kPlain, "SimSpace Empty"},
      {"action empty", 486, 13, 0, 0, kPlain, "Action Empty"},
      {"signal form empty", 444, 9, 0, 0, kPlain, "Signal Form Empty"},
      {"asset none", 240, 7, 0, 0, kPlain, "No Asset"},
      {"body none", 198, 22, 0, 0, kPlain, "No-Name"},
      {"thought", 5, 0, 0, 0x0000000700000123ull, kPlain, "< Thought #35 [VaTi_x7_x123] >"},
      {"has-a idea", 5, 29, 0, 0x41, kPlain, "< Has-a Idea #65>"},
      {"version", 5, 7, 2, 0, kPlain, "[ TODO VER_INFOSIGN  ]"},
      {"exact", 5, 7, 3, 0, kPlain, "[ TODO EXACT_INFOSIGN  ]"},
      {"record", 700, 4, 0, (u64)items << 32 | 2, kPlain, "[Choices =  @ TxKu5 TxKo_xB Ti_2 Jy[ Ve_3_Ky1_Ti7_Tz0 ]]"},
      {"record of type 167", 167, 4, 0, (u64)items << 32 | 2, kPlain,
       "[Choices =  @Ku5_TxB__Ti2 JyNo_1.0.0.0 [ Ve3_Ky1_Ti7_Tz0 ]]"},
  };
  for (const Row& r : rows) {
    ReferenceMember(r.type, r.kind, r.sub);
    Value(r.raw);
    EXPECT_EQ(Convert(Ref(0), r.view), r.want) << r.what;
  }
  // A member designator (sub-kinds 4-7): type name, lane and kind names, path.
  ReferenceMember(5, 7, 5);
  // The low half is the type and the high half packs a kind with a member path: 3 at bit 8 and 2
  // at bit 14 print as "3 2 0 0". Kind 7 belongs to lane 1 because a kind is lane * 4 + sub-block.
  Value((u64)(7u | 3u << 8 | 2u << 14) << 32 | kA);
  EXPECT_EQ(Convert(Ref(0)), "NoVy_[ TypeA ][( Tx Lane1 Kind7 ) JyNo 3 2 0 0 ]");
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(TypedReferences, GarbageReferenceIsFatal) {
  const struct {
    u32 id;
    const char* what;
  } rows[] = {{0x55555555, "Unwritten"}, {0xAAAAAAAA, "Uncleared"}};
  // The handler is a plain function pointer, so its lambda cannot capture a local, and the counter
  // has to be static. It is reset for when the test is repeated in one process.
  static int faults = 0;
  faults = 0;
  // Replaces a process-wide verb with one that only counts. The old handler is kept so it can be
  // put back for later tests.
  const JiWx__Handler old = Hrx5_Ji__VerbTable__Set(5, 8, [](HriKx_v*) -> u64 { return ++faults, 0; });
  for (auto& r : rows) {
    FatalRecords().clear();
    ReferenceMember(700, 4, 0);
    // Both ids are fill patterns with the same byte repeated, and the converter must report them
    // as unwritten or uncleared memory instead of looking them up.
    Value((u64)r.id << 32 | 9);
    Convert(Ref(0));
    ASSERT_EQ(FatalRecords().size(), 1u);
    EXPECT_EQ(FatalRecords()[0].Code, 319u);
    EXPECT_EQ(FatalRecords()[0].Sub, 22u);
    const std::string want = std::string("ToVy_GARBAGE: Addresses [") + r.what + "] Memory TxVx_x" +
                             (r.id == 0x55555555 ? "55555555" : "AAAAAAAA") + " So__ToVy_[ FAIL => KyJy_1 VeJy_3";
    // Only the start of the message is compared, up to the fields that follow the kind.
    EXPECT_EQ(FatalRecords()[0].Text.substr(0, want.size()), want);
  }
  Hrx5_Ji__VerbTable__Set(5, 8, old);
  // Each garbage reference must reach the handler exactly once.
  EXPECT_EQ(faults, 2);
}

TEST_F(TypedReferences, NestingStopsAtTheThirdLevel) {
  // Element i's member 1 holds a reference to element i + 1; the last one
  // points back to the first, so only the depth ends the walk.
  ReferenceMember(1, 7, 1, 7);
  A[1].Head[0] = 0;
  const u64 name = Text("m");
  memcpy(A[1].Head, &name, 8);
  for (u32 i = 0; i < 4; ++i) {
    const ToVy next = Ref((i + 1) % 4);
    Value(next, i);
  }
  // This view also asks for the member's name and class prefix, so every level visited leaves one
  // "mC2:". Three of them show that the walk ended after the third level.
  EXPECT_EQ(Convert(Ref(0), 0x100100005001ull), "mC2:mC2:mC2:");
  // The entry itself refuses a state already three deep.
  Hre7_Me__DecoderState state{};
  state.Depth = 3;
  char out[64] = "x";
  const Hre7_Me__TextView view = Hre7_Me__View(kPlain);
  const ToVy r = Ref(0);
  EXPECT_EQ(Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(&Brain, &view, out, sizeof out, &r, &state), 0u);
  EXPECT_STREQ(out, "");
  // A refused call has already raised the depth and leaves it at 4. Calls that go through restore
  // it, so a caller must not go on using the state after a refusal.
  EXPECT_EQ(state.Depth, 4);
}

TEST_F(TypedReferences, Enumerations) {
  ASSERT_NE(MakeTextCollection(5, 12), nullptr);
  // The enumeration shows one of these words: its value plus the base gives the position in this
  // collection, so with base 0 the value 1 is "green".
  const u32 words = TxVx_Make(5, 12);
  std::vector<u64> refs;
  for (const char* w : {"red", "green", "blue"}) {
    u64 ref = DruVy_Make(words, 0);
    ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &ref, w, 64), 0u);
    refs.push_back(ref);
  }
  NameRecord(5, 3, 2, "Abilities");
  NameRecord(5, 7, 100, "TypeA");
  struct Row {
    const char* what;
    u32 type, kind;
    u32 value;
    u64 view;
    const char* want;
  };
  const Row rows[] = {
      {"text of a group", 13, 6, 1, kPlain, "green"},
      {"text of a group bracketed", 13, 6, 2, kBrackets, "<<blue>>"},
      {"element related", 8, 6, 0, kPlain, "ELEMENT RELATED"},
      {"record name", 5, 12, TxVx_Make(5, 2), kPlain, "Abilities"},
      {"mind matters", 5, 0, 0, kPlain, "MIND_MATTERS"},
      {"falls back to the type name", TxVx_Make(5, 100), 7, 0, kPlain, "TypeA"},
  };
  for (const Row& r : rows) {
    Member(r.type, JYNO_ENUMERATION | 5 << 3 | r.kind << 8);
    // These two words must be set after Member, which clears the whole descriptor.
    A[1].Word72 = 0;  // base
    A[1].Word76 = words;
    Value(r.value);
    EXPECT_EQ(Convert(Ref(0), r.view), r.want) << r.what;
  }
}

TEST_F(TypedReferences, OtherTypes) {
  NameRecord(5, 1, kElements, "Elements");
  // 13: the text held.
  Member(13, JYNO_STRUCTURED);
  Value(Text("said"));
  EXPECT_EQ(Convert(Ref(0)), "said");
  // 156: 64 hex digits, low nibble first, only with more than 64 bytes left.
  Member(156, JYNO_STRUCTURED);
  u8 id[32];
  // The nibbles of the first bytes differ, so a swapped order would show: 0x12 must come out as
  // "21".
  for (u32 i = 0; i < 32; ++i) id[i] = (u8)(0x12 + 0x11 * i);
  Value(id);
  std::string want;
  for (u32 i = 0; i < 32; ++i) {
    want += "0123456789ABCDEF"[id[i] & 15];
    want += "0123456789ABCDEF"[id[i] >> 4];
  }
  // The 64 digits need 65 bytes with the terminator. With one byte less nothing is written but an
  // empty text.
  EXPECT_EQ(Convert(Ref(0), kPlain, 64), "");
  EXPECT_EQ(Convert(Ref(0), kPlain, 65), want);
  // 166: a member designator with its KiTo label.
  Member(166, JYNO_STRUCTURED);
  // Kind 28 is lane 7, sub-block 0 (7 * 4), and the path is member 1 of type B.
  Value((u64)(28u | 1u << 8) << 32 | kB);
  NameRecord(5, 7, 101, "TypeB");
  EXPECT_EQ(Convert(Ref(0)), "NoVy_[ TypeB ][( Tx Lane7 Kind28 ) KiTo 1 0 0 0 ]");
  // Any other type: the kind text, bracketed on request.
  Member(700, JYNO_STRUCTURED);
  // The element has no name of its own here, so the name of its collection's record stands in.
  EXPECT_EQ(Convert(Ref(0)), "Elements");
  EXPECT_EQ(Convert(Ref(0), kBrackets), "{Elements}");
  // 441 on a text collection: the text the reference names.
  ASSERT_NE(MakeTextCollection(5, 12), nullptr);
  u64 ref = DruVy_Make(TxVx_Make(5, 12), 0);
  ASSERT_EQ(Hrx2_Tz__DruVy__Cha__DyCho_Utf8(&Brain, &ref, "grouped", 64), 0u);
  // The reference names a text by its group in the collection, so the group is taken out of the
  // text's own reference.
  const ToVy group{DruVy_Group(ref), TxVx_Make(5, 12), {JXRE_TYPE, Tx_TiJy__JxRe_k}};
  EXPECT_EQ(Convert(group), "grouped");
}

TEST_F(TypedReferences, ReferenceDescription) {
  NameRecord(5, 1, kElements, "Elements");
  NameRecord(5, 7, 100, "TypeA");
  TxKu__CheKz_t* key = Hrx2_Tz__TxKu__CheKz_p(5);
  ASSERT_NE(key, nullptr);
  key->DisplayName = Text("Five");
  const Hre7_Me__TextView view = Hre7_Me__View(kPlain);
  char out[1024];
  const ToVy r = Ref(2);
  // Without the flag the call still writes a raw line into the buffer but returns 0, so a caller
  // that goes by the count treats it as no text.
  EXPECT_EQ(Hre7_Me__Utf8_ChyToVy__So__Fo_wu(&Brain, &view, out, sizeof out, &r, nullptr), 0u);
  EXPECT_STREQ(out,
               " INVALID DROMELITH => KyJy_1 VeJy_3 TzJy_0 TxKu_x5 TxGe_x1D Ti_x2 [ JyNo 1 0 0 0 ] Jy_x1400064");
  SyKi_l.Flags |= 2;
  const u32 n = Hre7_Me__Utf8_ChyToVy__So__Fo_wu(&Brain, &view, out, sizeof out, &r, nullptr);
  const std::string want =
      "INFOSIGN \"Elements\" ( Lane1 Kind7 ) TxVx_x1D Ti_x2 [ JyNo 1 0 0 0 ] [ Jy_TypeA ] [ TxKu {Five} #5 ] "
      "[ Permanent Jz_x0 ]";
  EXPECT_EQ(out, want);
  EXPECT_EQ(n, want.size() + 1);
  const ToVy bad = Ref(9);
  Hre7_Me__Utf8_ChyToVy__So__Fo_wu(&Brain, &view, out, sizeof out, &bad, nullptr);
  EXPECT_EQ(std::string(out).substr(0, 15), " INVALID SIGN =");
  // Bit 7 of the view puts the description before the value.
  Number(2001, 0, 5, 1);
  Value(5u, 2);
  // The value follows the description directly, with no separator and without the terminator
  // counted between them.
  EXPECT_EQ(Convert(Ref(2), kPlain | 0x80), want + "5");
  // Working-stack kinds: the raw line with their label.
  const ToVy mind{0, 0, {0, Tx_TiJy__JzKo_k}};
  Hre7_Me__Utf8_ChyToVy__So__Fo_wu(&Brain, &view, out, sizeof out, &mind, nullptr);
  EXPECT_EQ(std::string(out).substr(0, 33), " MIND => KyJy_0 VeJy_0 TzJy_0 TxK");
}

TEST_F(TypedReferences, CommandPhrases) {
  // The ability table: lane-3 record 2 of package 5 with three abilities
  // whose third 64-bit word is the format.
  NameRecord(5, 3, 2, "Abilities");
  const u32 table = TxVx_Make(5, 2);
  u8* record = Record(5, 3, 2);
  // Abilities are the elements of sub-block 1 of the record, and it has to be allocated before the
  // formats can be written into it.
  KuTi* abilities = TxKo_KuTi(record, 1);
  TaDx layout{};
  layout.ElementType = 486;
  layout.KindWord = Tx_TiJy__JiWx_k;
  const KuTi__Pair pair{table, Tx_TiJy__JiWx_k};
  ASSERT_EQ(KuTi__Chz_Yz(&Brain, abilities, &pair, KUTI_FLAGS_PACKAGE, 64, 4, 4, &layout, 1), 0u);
  memset(abilities->Data, 0, 4 * 64);
  const char* formats[4] = {"%s takes %s from %s", "%s: %s %s %s %s!", "100%% %s", ""};
  for (u32 i = 0; i < 4; ++i) {
    // An empty format is stored as reference 0, which makes the whole phrase come back as nothing.
    const u64 f = *formats[i] ? Text(formats[i]) : 0;
    memcpy(abilities->Data + 64 * i + 16, &f, 8);
  }
  // The operands: member 1 of the B inside elements 1 and 2.
  Value(11.0f, 1, 256);
  Value(22.0f, 2, 256);
  Hre7_Me__CommandPhrase phrase{};
  phrase.Name = Text("Pat");
  // Both operands go through two members: member 2 of A is the B at byte 256, and member 1 of that
  // B is its number. The number's format slot holds "%u", which does not suit a float, so the
  // fallback prints "11" and "22".
  const ToVy one{1, ElementsId, {kA, 7 | 2 << 8 | 1 << 14}}, two{2, ElementsId, {kA, 7 | 2 << 8 | 1 << 14}};
  memcpy(phrase.Operands[0], &one, 16);
  // The third operand stays zero from the initialisation above, and the phrase shows it as a
  // question mark.
  memcpy(phrase.Operands[1], &two, 16);
  phrase.AbilityTable = table;
  const Hre7_Me__TextView view = Hre7_Me__View(kPlain);
  auto text = [&](u32 ability) {
    phrase.AbilityElement = ability;
    char out[256];
    Hre7_Me__DecoderState state{};
    const u32 n = Hre7_Me__Utf8_ChyKiPy_Te__Fo_wu(&Brain, &view, out, sizeof out, &phrase, &state);
    return n ? std::string(out) : std::string("<none>");
  };
  EXPECT_EQ(text(0), "Pat takes 11 from 22");
  EXPECT_EQ(text(1), "Pat: 11 22 ? %s!");  // operand 3 absent; a fifth %s stays
  EXPECT_EQ(text(2), "100% Pat");
  EXPECT_EQ(text(3), "<none>");
  phrase.AbilityTable = 0;
  phrase.AbilityElement = 0x2A;
  // With no ability table the phrase cannot be formed, and the text gives the raw table and
  // ability numbers in hex.
  EXPECT_EQ(text(0x2A), "No Use JiWx_x0_x2A");

  // The parts: name first, an operand, and recursion.
  phrase.AbilityTable = table;
  phrase.AbilityElement = 0;
  char out[256];
  Hre7_Me__DecoderState state{};
  u32 n = Hre7_Me__Utf8_ChyKiPy__DruDx__Te__Fo_wu(&Brain, &view, out, sizeof out, &phrase, &state, 2, 1);
  EXPECT_STREQ(out, "Pat  22");
  // The count adds up the parts with a terminator for each: "Pat  " gives 6 and "22" gives 3. It
  // is therefore larger than the 8 bytes the joined text takes.
  EXPECT_EQ(n, 6u + 3u);
  EXPECT_EQ(state.Depth, 0);
  Hre7_Me__Utf8_ChyKiPy__DruDx__Te__Fo_wu(&Brain, &view, out, sizeof out, &phrase, &state, 7, 0);
  EXPECT_STREQ(out, "Pat takes 11 from 22");
  Hre7_Me__Utf8_ChyKiPy__DruDx__Te__Fo_wu(&Brain, &view, out, sizeof out, &phrase, &state, 5, 0);
  EXPECT_STREQ(out, "TODO: DruDx__Si Verb!");
  // A part number that is not known gives 0, and the depth must still be restored.
  EXPECT_EQ(Hre7_Me__Utf8_ChyKiPy__DruDx__Te__Fo_wu(&Brain, &view, out, sizeof out, &phrase, &state, 9, 0), 0u);
  EXPECT_EQ(state.Depth, 0);
  // A depth above zero means that the parts are being formed from inside another phrase. The call
  // answers with a fixed text and leaves the depth raised.
  state.Depth = 1;
  Hre7_Me__Utf8_ChyKiPy__DruDx__Te__Fo_wu(&Brain, &view, out, sizeof out, &phrase, &state, 0, 0);
  EXPECT_STREQ(out, "Self-Recursed  ");
  EXPECT_EQ(state.Depth, 2);
  // A phrase held as a value (type 174).
  Member(174, JYNO_STRUCTURED);
  Value(phrase, 3);
  EXPECT_EQ(Convert(Ref(3)), "Pat takes 11 from 22");
}

TEST_F(TypedReferences, TemplateIsLiteralButForPercentS) {
  // Null and empty texts are both shown as a question mark. There are four texts, so a fifth "%s"
  // has nothing to take and stays as it is.
  const char* texts[4] = {"a", "", nullptr, "d"};
  char out[64];
  const struct {
    const char* format;
    const char* want;
  } rows[] = {
      {"%s-%s-%s-%s-%s", "a-?-?-d-%s"}, {"%n%d%x%%", "%n%d%x%"}, {"%*s %s", "%*s a"}, {"", ""}, {"%", "%"},
  };
  for (auto& r : rows) {
    Hre7_Me__Utf8_ChyTemplate__Fo_wu(out, sizeof out, r.format, texts);
    EXPECT_STREQ(out, r.want) << r.format;
  }
  Hre7_Me__Utf8_ChyTemplate__Fo_wu(out, 4, "%s%s", texts);
  EXPECT_STREQ(out, "a?");
}

TEST_F(TypedReferences, TaskSlotText) {
  NameRecord(5, 1, kElements, "Elements");
  Number(2001, 0, 5, 1);
  Value(9u, 1);
  KuTi block{};
  // The low two bits hold 2, which picks the phrase Fill2, and the next three hold 1, which picks
  // Free1. Alg3 comes from the strategy below, not from these flags.
  block.Flags = 0x2 | 1 << 2 | 1 << 5 | 1 << 8;
  block.Ta.Strategy = 3;
  Hrx0_Ta__Cursor task{};
  task.Block = &block;
  task.ElementBlock = Ref(1);
  const Hre7_Me__TextView view = Hre7_Me__View(kPlain);
  char out[512];
  Hre7_Me__DecoderState state{};
  Hre7_Me__Utf8_ChyTaSx(&Brain, &view, out, sizeof out, &task, &state);
  EXPECT_STREQ(out,
               "Ta: Elements Jy: '9' [ ALG Alg3 / Fill2 / Free1 TaKu HELD: Yes TaKu ELEMENT: No Guard: No "
               "Priority: Yes ToBrz: Yes ToVy: No ]");
  EXPECT_EQ(state.Depth, 0);
  // Naming the record of a block with flag bit 9 is unfinished: reported in
  // the log, the text goes on without a name and nothing ends.
  block.Flags |= 0x200;
  Hre7_Me__Utf8_ChyTaSx(&Brain, &view, out, sizeof out, &task, &state);
  EXPECT_TRUE(FatalRecords().empty());
  EXPECT_FALSE(Find("!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: Hre7_Me__Utf8_ChyTaSx\n- ToKz: Hre7_Me__KiCho5__utf8\n- Gwx: 599").empty())
      << All();
  // A match at position 0 makes this a prefix check. The two spaces after "Ta:" are where the
  // missing name would stand.
  EXPECT_EQ(std::string(out).rfind("Ta:  Jy: '9'", 0), 0u) << out;
  block.Flags &= ~0x200;
  task.ElementBlock = Ref(9);
  Hre7_Me__Utf8_ChyTaSx(&Brain, &view, out, sizeof out, &task, &state);
  EXPECT_STREQ(out, "<INVALID>");
  // A reference that names no collection counts as an empty slot and gives no text at all, unlike
  // one whose element is out of range.
  task.ElementBlock.TxVx = 0;
  Hre7_Me__Utf8_ChyTaSx(&Brain, &view, out, sizeof out, &task, &state);
  EXPECT_STREQ(out, "");
}

}  // namespace
}  // namespace orvanta_test

namespace orvanta_test {
namespace {

class TypedRecords : public TypedTextStore {
 protected:
  void NamedItems(u32 c, u32 item_type, u32 size, const std::vector<std::string>& names) {
    ASSERT_NE(MakeCollection(5, c, item_type, size, (u32)names.size(), 0), nullptr);
    memset(Collection(5, c)->JxKz_KuTi.Data, 0, size * names.size());
    for (u32 i = 0; i < names.size(); ++i) {
      const u64 ref = Text(names[i]);
      memcpy(Hrx2_Tz__JxKz_p(5, c, i), &ref, 8);
    }
  }
  // Sub-block `sub` of record `index` of `lane` with `count` zeroed elements.
  u8* SubBlock(u32 lane, u32 index, u32 sub, u32 size, u32 count) {
    // The pair and the layout must name the same lane and sub-block as the block itself, packed as
    // lane * 4 + sub. The returned pointer goes straight into the block's data, so callers fill
    // elements by byte offset.
    KuTi* b = TxKo_KuTi(Record(5, lane, index), sub);
    TaDx layout{};
    layout.KindWord = lane << 2 | sub;
    const KuTi__Pair pair{TxVx_Make(5, index), lane << 2 | sub};
    EXPECT_EQ(KuTi__Chz_Yz(&Brain, b, &pair, KUTI_FLAGS_PACKAGE, size, count, count, &layout, 1), 0u);
    memset(b->Data, 0, (size_t)size * count);
    return b->Data;
  }
  void ReferenceMember(u32 type, u32 kind) { Member(type, JYNO_REFERENCE | 6 << 3 | kind << 8); }
};

TEST_F(TypedRecords, RecordsNamedByReferences) {
  NamedItems(11, 228, 16, {"first", "second", "third"});
  const u32 items = TxVx_Make(5, 11);
  NameRecord(1, 11, "Choices");
  // Assets: item 0 names item 1 of the choices; item 1 names nothing.
  ASSERT_NE(MakeCollection(5, 13, 240, 16, 2, 0), nullptr);
  const u32 assets = TxVx_Make(5, 13);
  // The element index comes first and the collection second: item 1 of the choices, shown as its
  // own name and then the collection's.
  const u32 asset0[4] = {1, items, 0, 0};
  memcpy(Hrx2_Tz__JxKz_p(5, 13, 0), asset0, 16);
  memset(Hrx2_Tz__JxKz_p(5, 13, 1), 0, 16);
  // A moving body: its own text and two items by (index, collection) at
  // words 20/21 and 30/31.
  u8* bodies = SubBlock(5, 4, 2, 128, 2);
  const u64 bob = Text("Bob");
  memcpy(bodies, &bob, 8);
  // The first pair goes to byte 80 and the second to byte 120, which are words 20 and 30. They
  // name "first" and "third", the two names in the parentheses after "Bob".
  const u32 pairs[4] = {0, items, 2, items};
  memcpy(bodies + 80, pairs, 8);
  memcpy(bodies + 120, pairs + 2, 8);
  // An ability table with one action text.
  NameRecord(3, 2, "Abilities");
  u8* abilities = SubBlock(3, 2, 1, 64, 2);
  const u64 jump = Text("Jump");
  memcpy(abilities, &jump, 8);
  // A signal whose frames keep names at byte 16 of each frame.
  NameRecord(2, 3, "Sig");
  u8* frames = SubBlock(2, 3, 1, 24, 2);
  // Tells the converter where in a frame its name lies. Only frame 1 is given one, so frame 0 must
  // fall back to the signal's name and its number.
  TxKo_KuTi(Record(5, 2, 3), 1)->PrefixOffset = 16;
  const u64 walk = Text("Walk");
  memcpy(frames + 24 + 16, &walk, 8);
  Record(5, 2, 3)[157] = 2;

  struct Row {
    const char* what;
    u32 type, kind;
    u64 raw;
    const char* want;
  };
  // The rows marked "by kind" use type 700, which has no wording of its own, so the reference kind
  // alone must lead to the same text.
  const Row rows[] = {
      {"asset", 240, 7, (u64)assets << 32 | 0, "second Choices"},
      {"asset naming nothing", 240, 7, (u64)assets << 32 | 1, "No Asset"},
      {"body", 198, 22, (u64)TxVx_Make(5, 4) << 32 | 0, "Bob (first, third)"},
      {"action", 486, 13, (u64)TxVx_Make(5, 2) << 32 | 0, "Jump"},
      {"action by kind", 700, 13, (u64)TxVx_Make(5, 2) << 32 | 0, "Jump"},
      {"signal form named", 444, 9, (u64)TxVx_Make(5, 3) << 32 | 1, "Walk"},
      {"signal form unnamed", 449, 9, (u64)TxVx_Make(5, 3) << 32 | 0, "Sig Form #0"},
      {"signal form by kind", 700, 9, (u64)TxVx_Make(5, 3) << 32 | 1, "Walk"},
  };
  for (const Row& r : rows) {
    ReferenceMember(r.type, r.kind);
    Value(r.raw);
    EXPECT_EQ(Convert(Ref(0)), r.want) << r.what;
  }
  // With this byte at 0 the name of frame 1 is ignored although it is still stored, and the
  // numbered form is used.
  Record(5, 2, 3)[157] = 0;
  ReferenceMember(444, 9);
  Value((u64)TxVx_Make(5, 3) << 32 | 1);
  EXPECT_EQ(Convert(Ref(0)), "Sig Form #1");
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(TypedRecords, ClassZeroContentActionsAndKinds) {
  // Content: the reference's own item (element 0 of the elements) names item 1
  // of a collection of 192-byte items.
  ASSERT_NE(MakeCollection(5, 14, 238, 192, 2, 0), nullptr);
  u8* box = (u8*)Hrx2_Tz__JxKz_p(5, 14, 1);
  memset(box, 0, 192);
  const u64 name = Text("Box");
  memcpy(box, &name, 8);
  // The three numbers sit at bytes 182, 108 and 104 of the item. Different values show that none
  // is read from another's place.
  const u16 me = 7, davu = 8, sudy = 9;
  memcpy(box + 182, &me, 2);
  memcpy(box + 108, &davu, 2);
  memcpy(box + 104, &sudy, 2);
  const u32 content[2] = {1, TxVx_Make(5, 14)};
  for (u32 type : {238u, 240u}) {
    Member(type, JYNO_STRUCTURED);
    Value(content);
    EXPECT_EQ(Convert(Ref(0)), type == 238 ? "Box( Me_7 DaVu_8 SuDy_9 )_SuKa" : "Box( Me_7 DaVu_8 SuDy_9 )_SuTe");
    // The collection has only two items, so index 5 names none of them. The type still decides
    // which of the two empty texts appears.
    const u32 missing[2] = {5, TxVx_Make(5, 14)};
    Value(missing);
    EXPECT_EQ(Convert(Ref(0)), type == 238 ? "No Content_Body" : "No Content_Instance");
  }
  // 486 held as a value: empty, or bracketed with the ability table's name.
  NameRecord(3, 2, "Abilities");
  Member(486, JYNO_STRUCTURED);
  const u32 none[2] = {0, 0};
  Value(none);
  EXPECT_EQ(Convert(Ref(0)), "Action Empty");
  // The table record has a name but no abilities were made for it, so nothing stands after the
  // colon.
  const u32 action[2] = {0, TxVx_Make(5, 2)};
  Value(action);
  EXPECT_EQ(Convert(Ref(0), kBrackets), "[Abilities : ]");
  // 167: the description of the reference held; without the debug flag its
  // "INVALID DROMELITH" line is not part of the text.
  Member(167, JYNO_STRUCTURED);
  Value(Ref(1));
  u32 result = 0;
  EXPECT_EQ(Convert(Ref(0), kPlain, 4096, &result), "");
  // The text is empty, but the value was converted, so the terminator is counted.
  EXPECT_EQ(result, 1u);
  // A named element: its layout carries a name part at byte 400.
  KuTi* elements = &Collection(5, kElements)->JxKz_KuTi;
  elements->Ta.LayoutBits |= 0x80;
  // The offset works together with the layout bit set above: it is where each element keeps its
  // name. Byte 400 is clear of the members at 0 and 256.
  elements->PrefixOffset = 400;
  Member(700, JYNO_STRUCTURED);
  Value(Text("Named"), 0, 400);
  EXPECT_EQ(Convert(Ref(0)), "Named");
  // A type record as a reference: the MIND_ kind text.
  const ToVy type{0, kA, {518, Tx_TiJy__JyKo_k}};
  EXPECT_EQ(Convert(type, kBrackets), "{MIND_x1400064_x0}");
}

TEST_F(TypedRecords, NameAndClassPrefix) {
  const u64 name = Text("size");
  memcpy(A[1].Head, &name, 8);
  Number(2001, 0, 5, 1);
  // Number has just cleared the whole descriptor, name included, so the name has to be written
  // again.
  memcpy(A[1].Head, &name, 8);
  Value(42u);
  EXPECT_EQ(Convert(Ref(0), 0x100100005001ull), "sizeC1:42");
  A[1].Bits |= JYNO_FLAG;  // the alternate layout takes the other numeric prefix
  // Only the prefix is compared, because the flag also changes how the value is read.
  EXPECT_EQ(Convert(Ref(0), 0x100100005001ull).substr(0, 8), "sizeC1n:");
  // No markup in word 0: the name alone.
  EXPECT_EQ(Convert(Ref(0), 0x100100000001ull), "size");
  Member(5, JYNO_ENUMERATION | 5 << 3);
  memcpy(A[1].Head, &name, 8);
  EXPECT_EQ(Convert(Ref(0), 0x100100005001ull), "sizeC3:MIND_MATTERS");
}

// The deepest conversion (three levels, the last an enumeration with its
// 64 KiB word buffer) on a thread with a 1 MiB stack, as brains have.
TEST_F(TypedRecords, DepthThreeOnABrainSizedStack) {
  Member(1, JYNO_REFERENCE | 7 << 3 | 7 << 8 | 1 << 16);
  const ToVy second = Ref(1);
  // This reference goes straight to member 1 of the B in element 2. The levels are therefore
  // element 0, element 1 and the enumeration.
  const ToVy inner{2, ElementsId, {kA, 7 | 2 << 8 | 1 << 14}};
  Value(second, 0);
  Value(inner, 1);
  B[1].Bits = JYNO_ENUMERATION | 5 << 3;
  B[1].JyNy_wJy = 5;
  // The fixture's type named here: inside the local class, `this` would be
  // outside any member function.
  using Fixture = std::remove_pointer_t<decltype(this)>;
  struct Job {
    Fixture* Self;
    std::string Text;
  } job{this, ""};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // The size must be set before the thread is created. A conversion that needs more than 1 MiB
  // would end the process instead of failing a check.
  pthread_attr_setstacksize(&attr, 1 << 20);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attr,
                [](void* p) -> void* {
                  Job* j = (Job*)p;
                  j->Text = j->Self->Convert(j->Self->Ref(0));
                  return nullptr;
                },
                &job),
            0);
  // The text may only be read after the join, which also keeps job and the fixture alive while the
  // thread uses them.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  // The plain view adds no name or prefix, so the outer two levels leave nothing of their own in
  // the text.
  EXPECT_EQ(job.Text, "MIND_MATTERS");
}

}  // namespace
}  // namespace orvanta_test
