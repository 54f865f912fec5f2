// The parser against its independent Python model (model/parser_model.py):
// every record 0-128, every counter and every written model and body field
// after each of many seeded random descriptions and the quoted lines. ORVANTA_PARSER_MODEL=N sets the count
// (5,000 for the full run).
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "OrvantaTest.h"
#include "ParserStore.h"
#include "RandomDescriptions.h"

using namespace orvanta_test;

namespace {

std::string Json(const char* s) {
  std::string out = "\"";
  for (const unsigned char* p = (const unsigned char*)s; *p; ++p) {
    if (*p == '"' || *p == '\\') {
      out += '\\';
      out += (char)*p;
    } else if (*p < 0x20) {
      char e[8];
      snprintf(e, sizeof e, "\\u%04x", *p);
      out += e;
    } else {
      out += (char)*p;
    }
  }
  return out + "\"";
}

// Seventeen significant digits bring any finite double back to the same value when the text is
// read again, so the comparison loses nothing in the print.
std::string Number(double v) {
  char b[40];
  snprintf(b, sizeof b, "%.17g", v);
  return b;
}

// Fixed descriptions, run before the samples and the random texts. Two mark the edges of line
// splitting: the empty text, and the one whose last line has no line feed.
const char* const kQuoted[] = {
    "Make TROVA #5 called Guessing Game.\nAdd item called Answer. Set it to Random from 1 to 10. Hide this.\n",
    "Add a panel black fill\nInside panel bluprint fill\nadd a panel darkmode\n",
    "Explain DO_SHIFT as text\nCall it Total\nCall it New\nincrease Total by New\n",
    "Call it AWAY_SCORE\nCall it HOME_SCORE\nShow when AWAY_SCORE is greater than HOME_SCORE by 10\n",
    "range 1 to 4 with wrap\nupper 2/3s\ncell 15\nsay with Oliver voice\nThen play buzzer.\n",
    "with Font LCD Red ontop\nshow just valname\naligned to center\nAdd tiny divider.\nAdd text\n",
    "Call it \"88:88\"\nShow when 88:88 equals 1.\nNow \"Reset All\" 88:88\nThen playpause\n",
    "Call it PERIOD\nShow when PERIOD equals 1.\nCall it Calculator\ncel 16\nspeak with Ava.\nshow just number\n",
    "Application Apple Appear\nPanels Lines Linear\nCamera came camp\nAdd a Firework\nAdd a Fire\n",
    "Add a score. Set to\nAdd a score. Set is at 5\nSet \"-+3.25\"\nSet .5\nPut \"1.2.5\"\nGive 7)\nStore #5\n",
    "Myself Mystery Self Me I\nAdd a panel QUIT_TROVA and a score\nWhat about Zorro\nWhat is PERIOD\n",
    "Call it Total\nClearall Total\nplus5 increased +=5\nUse a \"Menu Item\"\nrange 3 big\nAlign\n",
    "Add a section\nAdd a panel\nAdd a panel green\nAdd a window round_orange\nInside text\nOutside\n",
    "Add text\nAdd a score",
    "",
    "Show spinning timer.\nAdd a countdown set to 35\nAdd a clock\nConnect Item_0 to Item_1 big\n",
};

// The clock the picks and timers read: one value per case, so the model
// can make the same picks.
f64 gClock;
// The parser takes its clock as a plain function, which can't carry a value of its own, so the
// value sits in gClock and Case sets it before each parse.
f64 FixedClock() { return gClock; }

// Case runs one parse and writes its inputs and results as one JSON line. The test collects these
// lines in a file and hands it to the Python model, whose exit status decides the result.
class ModelDifferential : public ParserStore {
 protected:
  // The model collections filled with the pattern model/store_model.py
  // expects: every byte from +8 on (the text reference at +0 stays), and the
  // bodies' change counts, one of them at the wrap.
  void FillModels(u32 seed) {
    // One row for each model collection: its element count and the bytes per element. The model
    // repeats the fill, so a change here has to be made there too.
    const struct {
      u32 Collection, Count, Size;
    } fills[] = {{kTextModels, 738, 256}, {kGraphicModels, 430, 192}, {kLineModels, 189, 224}};
    for (const auto& f : fills)
      for (u32 e = 0; e < f.Count; ++e) {
        u8* p = Record(kStudy, f.Collection, e);
        // The sum is cut to its low byte. Neighbouring bytes differ by 7 and the next seed moves
        // each byte by 1, so a field the parser failed to write shows up as the pattern and not as
        // a plausible zero.
        for (u32 k = 8; k < f.Size; ++k) p[k] = (u8)((KAL_STUDY_BASE | f.Collection) * 59 + e * 31 + k * 7 + seed);
      }
    for (u32 e = 0; e < 128; ++e) {
      // Cut to 16 bits, so the counts differ between bodies: with seed 0, body 1 starts at 0x1111
      // and body 16 at 0x1110.
      const u16 changes = e == 5 ? 0xFFFF : (u16)(e * 0x1111 + seed * 3);
      memcpy(Body(e) + 66, &changes, 2);
    }
  }
  static std::string Hex(const u8* p, u32 n) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    // The high half of the byte goes first, so 0xAB becomes "ab", in memory order and not as a
    // number.
    for (u32 k = 0; k < n; ++k) out += kDigits[p[k] >> 4], out += kDigits[p[k] & 15];
    return out;
  }
  // The written elements: text models (with the fixed elements), graphic and
  // line models, and each body's reference, template and change count.
  std::string Elements(u32 seed) {
    // The seed and the study base go along because both enter the fill pattern, and the model
    // needs them to work out the bytes that no write touched.
    std::string out = ",\"seed\":" + std::to_string(seed) + ",\"study\":" + std::to_string(KAL_STUDY_BASE) +
                      ",\"elements\":{\"text\":[";
    auto add = [&out](u32 e, const std::string& hex, bool first) {
      out += (first ? "[" : ",[") + std::to_string(e) + ",\"" + hex + "\"]";
    };
    // The fixed elements come first, then the 128 per-line models from 592 on. Element 4 must stay
    // in front, since the loop below takes it as the start of the list and leaves out its comma.
    std::vector<u32> texts{4, 584, 585, 586, 587};
    for (u32 e = 592; e < 720; ++e) texts.push_back(e);
    for (u32 e : texts) add(e, Hex(TextModel(e), 256), e == 4);
    out += "],\"graphic\":[";
    for (u32 e = 301; e < 429; ++e) add(e, Hex(GraphicModel(e), 192), e == 301);
    out += "],\"line\":[";
    for (u32 e = 60; e < 188; ++e) add(e, Hex(LineModel(e), 224), e == 60);
    out += "],\"bodies\":[";
    // Twelve bytes from the start hold the 8-byte reference and the 4-byte template. The two bytes
    // at 66 are the change count, so a body gives 28 hex digits.
    for (u32 e = 0; e < 128; ++e) add(e, Hex(Body(e), 12) + Hex(Body(e) + 66, 2), e == 0);
    return out + "]}";
  }
  // Numbers the cases of a run. Its low byte is the fill seed, which therefore repeats after 256
  // cases.
  u32 Cases = 0;

  // Sets up the whole starting state, parses, then writes one line with inputs and results. The
  // setup must be complete before Parse, because the model starts from the same state and has no
  // knowledge of earlier cases.
  void Case(FILE* out, const std::string& text, u16 hide, u8 pictures, u8 open, u8 mode = 0, f64 clock = 12.5) {
    gClock = clock;
    Launch.SinceStart = FixedClock;
    // Cleared so that no record carries fields over from the case before.
    memset(&SyKi_l.KalItems, 0, sizeof SyKi_l.KalItems);
    // These four are inputs: a parse reads them as they stand and doesn't reset them, so they are
    // set anew for each case and also written out for the model.
    Counts().HideLines = hide, Counts().Pictures = pictures, Counts().OpenSection = open, Counts().ModeCopy = mode;
    const u32 seed = Cases++ & 0xFF;
    FillModels(seed);
    ClearLog();
    Parse(text);
    // The model reads what the parser read: the text decoded into 16 KiB.
    static char decoded[KAL_BUFFER_BYTES];
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &KAL__TextView, decoded, sizeof decoded, Row()->TypedLine);
    // Ends the text even when it fills the buffer to the last byte, as Json reads on to a NUL.
    decoded[sizeof decoded - 1] = 0;
    const Kal__Counters& c = Counts();
    // The first part repeats what went in, and the buffers, counters and records that follow are
    // what came out. HideLines, Pictures, OpenSection and ModeCopy thus appear twice, before and
    // after the parse.
    std::string line = "{\"text\":" + Json(decoded) + ",\"hide\":" + std::to_string(hide) +
                       ",\"pictures\":" + std::to_string(pictures) + ",\"open\":" + std::to_string(open) + ",\"mode\":" + std::to_string(mode) + ",\"clock\":" + Number(clock) +
                       ",\"buffers\":[" + Json(SyKi_l.KalBuffers[0]) + "," + Json(SyKi_l.KalBuffers[1]) + "]" +
                       ",\"counters\":{\"LineCount\":" + std::to_string(c.LineCount) +
                       ",\"TextLen\":" + std::to_string(c.TextLen) + ",\"Words\":" + std::to_string(c.Words) +
                       ",\"Sections\":" + std::to_string(c.Sections) + ",\"Fonts\":" + std::to_string(c.Fonts) +
                       ",\"Colors\":" + std::to_string(c.Colors) + ",\"Panels\":" + std::to_string(c.Panels) +
                       ",\"Voices\":" + std::to_string(c.Voices) + ",\"OpenSection\":" + std::to_string(c.OpenSection) +
                       ",\"HideLines\":" + std::to_string(c.HideLines) + ",\"Information\":" +
                       std::to_string(c.Information) + ",\"Texts\":" + std::to_string(c.Texts) +
                       ",\"Graphics\":" + std::to_string(c.Graphics) + ",\"Connectors\":" +
                       std::to_string(c.Connectors) + ",\"Pictures\":" + std::to_string(c.Pictures) +
                       ",\"ModeCopy\":" + std::to_string(c.ModeCopy) + ",\"Busy\":" + std::to_string(c.Busy) +
                       "},\"records\":[";
    for (u32 i = 0; i < KAL_ITEMS; ++i) {
      const KalItem& r = Item(i);
      // Room for the numeric fields alone. The label and name are added to the string below, since
      // escaping can make them up to six times longer.
      char head[600];
      snprintf(head, sizeof head,
               "%s{\"IdeaKind\":%u,\"Named\":%u,\"ParentItem\":%u,\"ModelKind\":%u,\"GraphicId\":%u,"
               "\"LayoutKind\":%u,\"Slot\":%u,\"NewLine\":%u,\"Size\":%u,\"Verb\":%u,\"ToStx\":%u,\"ToSta\":%u,"
               "\"RefItem\":%u,\"Font\":%u,\"Tint\":%u,\"Detail\":%u,\"Align\":%u,\"Compare\":%u,\"Hidden\":%u,"
               "\"ReplyStart\":%u,\"ReplyEnd\":%u,\"LearntStart\":%u,\"LearntEnd\":%u,",
               i ? "," : "", r.IdeaKind, r.Named, r.ParentItem, r.ModelKind, r.GraphicId, r.LayoutKind, r.Slot,
               r.NewLine, r.Size, r.Verb, r.ToStx_bu, r.ToSta_bu, r.RefItem, r.Font, r.Tint, r.Detail, r.Align,
               r.Compare, r.Hidden, r.ReplyStart, r.ReplyEnd, r.LearntStart, r.LearntEnd);
      line += head;
      line += "\"Value\":" + Number(r.Value) + ",\"State\":" + Number(r.State) + ",\"RangeLow\":" +
              Number(r.RangeLow) + ",\"RangeHigh\":" + Number(r.RangeHigh) + ",\"Label\":" + Json(r.Label) +
              ",\"Name\":" + Json(r.Name) + "}";
    }
    // The line feed closes the case: the file holds one JSON object per line.
    line += "]" + Elements(seed) + "}\n";
    fputs(line.c_str(), out);
  }
};

TEST_F(ModelDifferential, EveryFieldAgrees) {
  const char* many = getenv("ORVANTA_PARSER_MODEL");
  // A value that isn't a number gives 0 here, which leaves the quoted lines and the samples as the
  // whole run.
  const u32 runs = many ? (u32)atoi(many) : 60;
  TempDir dir;
  const std::string path = dir / "cases.jsonl";
  FILE* out = fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  for (const char* quoted : kQuoted) Case(out, quoted, 0, 0, 0);
  // The samples as their loaders type them: each line behind its number.
  for (const Kal__Sample& sample : KAL__Samples) {
    std::string numbered;
    u32 n = 1;
    // Cuts the sample at its line feeds, so "a\nb\n" becomes "1) a\n2) b\n". Text behind the last
    // line feed is dropped, because strchr then finds nothing and the loop ends.
    for (const char *p = sample.Text, *e; (e = strchr(p, '\n')); p = e + 1)
      numbered += std::to_string(n++) + ") " + std::string(p, e - p + 1);
    Case(out, numbered, 0, 0, 0);
  }
  // The fixed seed repeats the same texts on each run, and a larger count continues the shorter
  // run's sequence, so a failing case can be found again.
  std::mt19937 rng(53);
  for (u32 k = 0; k < runs; ++k) {
    const std::string text = RandomDescription(rng);
    // About one case in four hides lines. The count goes up to 139, past the 128 lines a parse
    // takes, to reach the case where more is hidden than exists.
    const u16 hide = rng() % 4 == 0 ? (u16)(rng() % 140) : 0;
    // Dividing by 1024 keeps the clock exact in binary, so the model reads the very value the
    // parser used.
    Case(out, text, hide, (u8)(rng() % 9), (u8)(rng() % 3), (u8)(rng() % 2), (rng() % 1000000) / 1024.0);
  }
  // Closing writes out what is still buffered. Before this the model could read a file with its
  // end cut off.
  fclose(out);
  // The copy is made before the model runs, so the cases are kept whether or not it agrees.
  if (const char* keep = getenv("ORVANTA_PARSER_MODEL_CASES")) orvanta_test::Run({"cp", path, keep});
  const RunResult r = orvanta_test::Run({"python3", ORVANTA_SOURCE_DIR "/tests/Dy03__Hri/Hri2_Ke/model/parser_model.py", path}, {},
                          600);
  EXPECT_EQ(r.Status, 0) << r.Out;
}

}  // namespace
