// Chain positions 2-26: what a line makes (the app, texts, numbers, custom
// types, sections, panels, dividers, connectors, clocks and widgets).
#include "KeywordSupport.h"

using namespace kal;

namespace {

// The model kind decides which step in Models.cpp builds the line: 0 a section frame, 1 a text, 2
// a picture body, 4 a graphic copied from a template, 9 a connector line.
void Item(KalItem* r, u8 idea, u8 model) { r->IdeaKind = idea, r->ModelKind = model; }

// Layout 3 picks its template by Size, so size 0 gives 700 and size 5 gives 696. Verb 0 makes the
// model carry no operation.
void App(Kal__Line* l, const char*, u32) {
  Item(l->Item, 1, 1);
  l->Item->Verb = 0, l->Item->LayoutKind = 3;
  l->WordKind = KAL_WK_MODEL;
}

// Only the two kinds and WordKind change; Verb, layout and label keep what the line already holds,
// unlike in App.
void Text(Kal__Line* l, const char*, u32) {
  Item(l->Item, 1, 1);
  l->WordKind = KAL_WK_MODEL;
}

// The answer goes into Label, cut to 47 bytes.
void Query(Kal__Line* l, const char*, u32) {
  KalItem* r = l->Item;
  // Set before the next word is read, so a query with nothing behind it still has a label, such as
  // QUERY_5 on record 5.
  KindLabel(l, "QUERY");
  Item(r, 1, 1);
  r->Verb = 0;
  l->WordKind = KAL_WK_MODEL;
  const char* w = Next(l);
  if (!w) return;
  ORV_LOG(l->Ctx, KAL_LOG_TEK, "WHAT ABOUT_%d = %s", r->ToStx_bu, w);
  // Both lookups run, but a custom type name wins over a label when the word matches both. Only a
  // name hit sets CustomFound.
  const i32 by_name = KAL__ItemFindByName(w, (i32)l->Index);
  const i32 by_label = ByLabel(l, w);
  if (by_name >= 0) l->CustomFound = 1;
  char text[256];
  if (by_name >= 0 || by_label >= 0) {
    const KalItem& f = SyKi_l.KalItems[by_name >= 0 ? by_name : by_label];
    // Kinds from 13 up share entry 12 of the name table, which keeps the index in range.
    const char* model = f.ModelKind < 13 ? KAL__MODEL_TYPE_vvutf8[f.ModelKind] : KAL__MODEL_TYPE_vvutf8[12];
    Utf8_ChyBry__Fo_wu(text, sizeof text, by_name >= 0 ? "Idea \"%s\" is %s as %s" : "Thing \"%s\" is %s as %s", w,
             KAL__IdeaName(f.IdeaKind), model);
  } else {
    Utf8_ChyBry__Fo_wu(text, sizeof text, "Not clear what \"%s\" means!", w);
  }
  KAL__TextCopy(r->Label, text);
}

void Number(Kal__Line* l, const char*, u32) {
  Item(l->Item, 2, 1);
  l->WordKind = KAL_WK_MODEL;
}

void Percent(Kal__Line* l, const char*, u32) {
  // Turns a percentage already in Value into a growth factor: 20 gives 1.2, -50 gives 0.5, and 0
  // gives 1, which changes nothing when multiplied.
  l->Item->Value = l->Item->Value * 0.01f + 1;
  Item(l->Item, 2, 1);
  l->WordKind = KAL_WK_NUMBER;
}

// The word after the keyword becomes the custom type name, cut to 47 bytes. With no word left,
// Name, Named and WordKind stay as they were.
void Define(Kal__Line* l, const char*, u32) {
  const char* w = Next(l);
  if (!w) return;
  KAL__TextCopy(l->Item->Name, w);
  l->Item->Named = 1;
  l->WordKind = KAL_WK_CUSTOM;
}

// For model kind 0 the body refers straight to frame element GraphicId, so the caller's number is
// the frame itself and no template is copied. OpenSection moves to this line, replacing the
// section opened before it.
void Section(Kal__Line* l, const char* kind, u16 graphic) {
  KalItem* r = l->Item;
  KindLabel(l, kind);
  Item(r, 7, 0);
  r->Verb = 0, r->GraphicId = graphic;
  Counters().OpenSection = (u8)l->Index;
  l->WordKind = KAL_WK_MODEL;
}
void Padding(Kal__Line* l, const char*, u32) { Section(l, "PADDING", 7); }
void Area(Kal__Line* l, const char*, u32) { Section(l, "AREA", 6); }

// Prefix tests where the first hit wins: "Photoshop" passes "Photosho" and gives 162. An entry
// that begins with another entry's text must stand before it to get a value of its own. The values
// are the graphic elements GraphicModels copies as templates.
constexpr Entry kPanelStyles[] = {
    {"SCREEN", 173},     {"Airbrand", 157},   {"Cartoon", 158},     {"Paint", 159},       {"Brushe", 159},
    {"Iron", 160},       {"Journalty", 161},  {"Photosho", 162},    {"Indust", 162},      {"Blueprin", 163},
    {"Bluprin", 163},    {"Cyber", 164},      {"Stereo", 165},      {"Neon", 166},        {"STOS", 167},
    {"Star", 167},       {"StarTrek", 167},   {"Star-Trek", 167},   {"STNG", 168},        {"NextGen", 168},
    {"Next-Gen", 168},   {"Dark", 169},       {"Mode", 170},        {"Light", 171},       {"Console", 172},
    {"Mac", 173},        {"Win95", 174},      {"Amiga", 175},       {"Unix", 176},        {"Round_Dark", 261},
    {"Round_Grey", 262}, {"Round_Orange", 263}, {"Round_Blue", 264}, {"Normal", 285},     {"Window", 285},
    {"Text", 288}};
constexpr Entry kPanelColours[] = {
    {"CLEAR", 1},   {"BLACK", 2},     {"GREY", 3},       {"WHITE", 17},      {"RED", 18},   {"GREEN", 19},
    {"BLUE", 20},   {"CYAN", 21},     {"MAGENTA", 22},   {"YELLOW", 23},     {"TANGERINE", 24},
    {"ORANGE", 25}, {"PINK", 26},     {"MINT", 27},      {"SPRING", 28},     {"CHARTREUSE", 28},
    {"SLATE", 30},  {"INDIGO", 31},   {"AZURE", 32}};

// Three outcomes for the art: a known style or colour word sets its own element, an unknown word
// gives 173, and no word at all leaves 19.
void Panel(Kal__Line* l, const char*, u32) {
  KalItem* r = l->Item;
  KindLabel(l, "PANEL");
  Item(r, 8, 4);
  r->Verb = 0, r->GraphicId = 19;
  Counters().Panels++;
  l->WordKind = KAL_WK_MODEL;
  const char* w = Next(l);
  if (w) {
    i32 g = FirstPassing(w, kPanelStyles);
    // Colours are tried only after every style has failed, and only a colour hit is counted.
    // "Blueprint" stops at style 163, while "Blue" is too short for that entry and goes on to
    // colour 20.
    if (g < 0 && (g = FirstPassing(w, kPanelColours)) >= 0) Counters().Colors++;
    if (g < 0) {
      // No style: the word is the line's next word, the panel the default one.
      StepBack(l);
      g = 173;
    }
    r->GraphicId = (u16)g;
  }
  ORV_LOG(l->Ctx, KAL_LOG_TEK, "PANEL[%d] = %s @ Ky #%d", l->Index, w ? w : "DEFAULT", r->GraphicId);
}

// Layout 12 takes template 674 plus Slot, so a divider in slot 0 uses 674.
void Divider(Kal__Line* l, const char*, u32) {
  KalItem* r = l->Item;
  KindLabel(l, "DIVDER");
  Item(r, 10, 4);
  r->Verb = 0, r->GraphicId = 1, r->LayoutKind = 12, r->NewLine = 1;
  l->WordKind = KAL_WK_MODEL;
}

void Connector(Kal__Line* l, const char*, u32) {
  KalItem* r = l->Item;
  KindLabel(l, "CONNECTOR");
  r->ModelKind = 9, r->Verb = 0, r->LayoutKind = 13, r->NewLine = 1, r->IdeaKind = 11;
  // The ends are read in order, subject then target. A word that is no label is stepped back, so
  // the second call reads the same word again. An end not found keeps its earlier value, and
  // Connectors links nothing if an end is this line or both ends are equal.
  Reference(l, &r->ToStx_bu);
  Reference(l, &r->ToSta_bu);
  r->GraphicId = 1;
  ORV_LOG(l->Ctx, KAL_LOG_TEK, "%d CONNECTs %d to %d", l->Index, r->ToStx_bu, r->ToSta_bu);
  l->WordKind = KAL_WK_MODEL;
}

// The idea kind selects the timing in TextModels: with Value 5, a timer (13) runs 300 seconds and
// a countdown (14) 5 seconds, while a clock (12) gets the clock face copied over its model.
void Timepiece(Kal__Line* l, const char* kind, u8 idea) {
  KalItem* r = l->Item;
  KindLabel(l, kind);
  r->ModelKind = 1, r->IdeaKind = idea, r->Verb = 0, r->Detail = 3;
  l->WordKind = KAL_WK_MODEL;
}
void Clock(Kal__Line* l, const char*, u32) { Timepiece(l, "CLOCK", 12); }
void Timer(Kal__Line* l, const char*, u32) { Timepiece(l, "TIMER", 13); }
void Countdown(Kal__Line* l, const char*, u32) { Timepiece(l, "COUNTDOWN", 14); }

// Sets the standard art, which WidgetArt may replace afterwards. Verb is left alone, so a caller
// that needs a fixed one sets it itself; Button keeps the line's verb.
void Widget(Kal__Line* l, const char* kind, u8 idea, u16 graphic) {
  KindLabel(l, kind);
  Item(l->Item, idea, 4);
  l->Item->GraphicId = graphic;
  l->WordKind = KAL_WK_MODEL;
}
void Button(Kal__Line* l, const char*, u32) { Widget(l, "BUTTON", 15, 249); }
void Switch(Kal__Line* l, const char*, u32) {
  Widget(l, "SWITCH", 16, 259);
  l->Item->Verb = 39;
}

// The art follows from the next word; any other word is the line's next word.
void WidgetArt(Kal__Line* l, u16 standard, const Entry* entries, u32 n) {
  // With no word left, the art set by Widget stays. A matching word is used up here and is not
  // classified again.
  const char* w = Next(l);
  if (!w) return;
  for (u32 k = 0; k < n; ++k)
    if (KAL__Prefix(w, entries[k].Text)) {
      l->Item->GraphicId = (u16)entries[k].Value;
      return;
    }
  l->Item->GraphicId = standard;
  StepBack(l);
}

constexpr Entry kArrows[] = {{"left", 258}, {"right", 257}};
void Arrow(Kal__Line* l, const char*, u32) {
  // Shares idea kind 16 and verb 39 with Switch, so both get graphic state 200; only label and art
  // differ.
  Widget(l, "ARROW", 16, 112);
  WidgetArt(l, 112, kArrows, 2);
  l->Item->Verb = 39;
}

constexpr Entry kSliders[] = {{"Notch", 227}, {"People", 228}, {"Ramp", 225},   {"Solid", 226},
                              {"Ruler", 235}, {"LED", 253},    {"Battery", 240}};
void Slider(Kal__Line* l, const char*, u32) {
  Widget(l, "SLIDER", 17, 227);
  // The count is passed by hand and must follow the table's length: too large reads past its end,
  // too small hides the last entries.
  WidgetArt(l, 227, kSliders, 7);
  l->Item->Verb = 44;
}

void Dial(Kal__Line* l, const char* word, u32) {
  // The keyword itself picks the art: a word starting with "dial" gives 251, the position's other
  // keyword, "knob", gives 252.
  Widget(l, "DIAL", 18, KAL__Prefix(word, "dial") ? 251 : 252);
  l->Item->Verb = 44;
}

// BodyRef uses picture element 0 for idea 19 and 98 for idea 20, whatever GraphicId holds; only an
// import (21) needs GraphicId.
void Picture(Kal__Line* l, const char* kind, u8 idea) {
  KindLabel(l, kind);
  Item(l->Item, idea, 2);
  l->Item->Verb = 0;
  l->WordKind = KAL_WK_MODEL;
}
void Camera(Kal__Line* l, const char*, u32) { Picture(l, "CAMERA", 19); }
void Browser(Kal__Line* l, const char*, u32) { Picture(l, "WEB_BROSWER", 20); }
void Import(Kal__Line* l, const char*, u32) {
  Picture(l, "IMPORT", 21);
  // Pictures is read but not advanced here: with 2 pictures counted, the line refers to
  // KAL_FIRST_PICTURE + 2.
  l->Item->GraphicId = (u16)(KAL_FIRST_PICTURE + Counters().Pictures);
}

// Idea 3 always gets graphic state 40, whatever the art, and verb 0 leaves the decoration without
// an operation.
void Decoration(Kal__Line* l, const char* kind, u16 graphic) {
  Widget(l, kind, 3, graphic);
  l->Item->Verb = 0;
}
void Sparkle(Kal__Line* l, const char*, u32) { Decoration(l, "SPARKLE", 114); }
void Fireworks(Kal__Line* l, const char*, u32) { Decoration(l, "FIREWORKS", 59); }
void Fire(Kal__Line* l, const char*, u32) { Decoration(l, "FIRE", 61); }

// The 0 asks for a prefix test that ignores ASCII case, so "App" also takes "application". Short
// keywords therefore catch many words; 1 would demand the whole word.
KAL_KEYS(kApp, {"App", 0}, {"Trova", 0}, {"Game", 0}, {"Program", 0}, {"Software", 0});
KAL_KEYS(kText, {"Text", 0}, {"Word", 0}, {"Item", 0}, {"Print", 0}, {"Thing", 0});
KAL_KEYS(kQuery, {"What", 0}, {"About", 0});
KAL_KEYS(kNumber, {"Score", 0}, {"Counter", 0}, {"Variable", 0}, {"Numb", 0});
KAL_KEYS(kPercent, {"Percent", 0});
KAL_KEYS(kDefine, {"Define", 0}, {"Explain", 0});
KAL_KEYS(kPadding, {"Frame", 0}, {"Blank", 0}, {"Pad", 0}, {"Space", 0});
KAL_KEYS(kArea, {"Sect", 0}, {"Area", 0}, {"Container", 0});
KAL_KEYS(kPanel, {"Pane", 0}, {"Background", 0}, {"Window", 0});
KAL_KEYS(kDivider, {"Divider", 0}, {"Line", 0});
KAL_KEYS(kConnector, {"Connect", 0}, {"Join", 0});
KAL_KEYS(kClock, {"Clock", 0});
KAL_KEYS(kTimer, {"Timer", 0});
KAL_KEYS(kCountdown, {"Countdown", 0});
KAL_KEYS(kButton, {"Pushbtn", 0}, {"Pushbutton", 0}, {"Clickable", 0});
KAL_KEYS(kSwitch, {"Switch", 0}, {"Flipper", 0});
KAL_KEYS(kArrow, {"Arrow", 0}, {"Triangle", 0});
KAL_KEYS(kSlider, {"Slide", 0});
KAL_KEYS(kDial, {"dial", 0}, {"knob", 0});
KAL_KEYS(kCamera, {"cam", 0});
KAL_KEYS(kBrowser, {"web", 0}, {"browser", 0});
KAL_KEYS(kSparkle, {"Sparkle", 0}, {"Glitter", 0});
KAL_KEYS(kFireworks, {"Firework", 0}, {"Explosion", 0});
// "Fireworks" passes this test as well as the one for kFireworks, which stands one position
// earlier in the table.
KAL_KEYS(kFire, {"Fire", 0}, {"Flames", 0});
KAL_KEYS(kImport, {"import", 0});

}  // namespace

// Row k holds position k + 2, from App at index 0 to Import at index 24. KAL_AT takes the key
// count from the array itself, so a keyword can be added to a list without touching its row.
const Kal__Position KAL__ObjectKeywords[25] = {
    KAL_AT(2, kApp, App),          KAL_AT(3, kText, Text),          KAL_AT(4, kQuery, Query),
    KAL_AT(5, kNumber, Number),    KAL_AT(6, kPercent, Percent),    KAL_AT(7, kDefine, Define),
    KAL_AT(8, kPadding, Padding),  KAL_AT(9, kArea, Area),          KAL_AT(10, kPanel, Panel),
    KAL_AT(11, kDivider, Divider), KAL_AT(12, kConnector, Connector), KAL_AT(13, kClock, Clock),
    KAL_AT(14, kTimer, Timer),     KAL_AT(15, kCountdown, Countdown), KAL_AT(16, kButton, Button),
    KAL_AT(17, kSwitch, Switch),   KAL_AT(18, kArrow, Arrow),       KAL_AT(19, kSlider, Slider),
    KAL_AT(20, kDial, Dial),       KAL_AT(21, kCamera, Camera),     KAL_AT(22, kBrowser, Browser),
    KAL_AT(23, kSparkle, Sparkle), KAL_AT(24, kFireworks, Fireworks), KAL_AT(25, kFire, Fire),
    KAL_AT(26, kImport, Import)};
