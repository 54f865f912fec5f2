// The description parser's records in the system record: one item per
// description line, four text buffers and the counters. Kept apart from the
// module header so the system record can hold them without the parser's
// functions.
#pragma once

#include "Orvanta.h"

constexpr u32 KAL_ITEMS = 129;          // lines 1-128 and the one line 128 hands on to
constexpr u32 KAL_PARSED_LINES = 128;   // records a parse clears and rebuilds
constexpr u32 KAL_BUFFERS = 4;
constexpr u32 KAL_BUFFER_BYTES = 16384;
constexpr u32 KAL_TEXT_BYTES = 48;      // Label and Name: 47 bytes and the NUL

// One description line. The four style bytes Font, Tint, Detail and Align
// read together are the line's style word.
struct KalItem {
  u8 IdeaKind;        // KAL__IDEA_TYPE_vvutf8
  u8 Named;           // 1: Name holds a custom type name
  u8 ParentItem;      // section item the line sits inside; 0 none
  u8 ModelKind;       // KAL__MODEL_TYPE_vvutf8
  u16 GraphicId;      // panel style, widget art, colour or template element
  u8 LayoutKind;      // KAL__LAYOUT_TYPE_vvutf8
  u8 Slot;            // grid cell, or a code for a larger part
  u8 NewLine;
  u8 Size;            // 0-5
  u8 Verb;            // KAL__VERB_vvutf8
  u8 ToStx_bu;        // subject item
  u8 ToSta_bu;        // target item; the sound or voice number
  u8 RefItem;         // reference item of a condition; 128 none
  f32 Value;
  u8 Font;
  u8 Tint;
  u8 Detail;
  u8 Align;
  f32 State;          // for timers the duration in seconds
  f32 RangeLow;       // condition value or low end; for timers the running flag
  f32 RangeHigh;      // high end; for timers the clock time when set
  u8 Compare;         // 0-5; 14 after Then/Trigger; values: 1 wrap, 0 clamp
  u8 Hidden;
  u16 ReplyStart;     // the line's reply in buffer 0
  u16 ReplyEnd;
  u16 LearntStart;    // the line's learnt block in buffer 1
  u16 LearntEnd;
  char Label[KAL_TEXT_BYTES];
  char Name[KAL_TEXT_BYTES];  // " " when there is none
};
static_assert(sizeof(KalItem) == 144);
static_assert(offsetof(KalItem, GraphicId) == 4);
static_assert(offsetof(KalItem, LayoutKind) == 6);
static_assert(offsetof(KalItem, RefItem) == 13);
static_assert(offsetof(KalItem, Value) == 16);
static_assert(offsetof(KalItem, Font) == 20);
static_assert(offsetof(KalItem, Align) == 23);
static_assert(offsetof(KalItem, State) == 24);
static_assert(offsetof(KalItem, RangeHigh) == 32);
static_assert(offsetof(KalItem, Compare) == 36);
static_assert(offsetof(KalItem, ReplyStart) == 38);
static_assert(offsetof(KalItem, LearntEnd) == 44);
static_assert(offsetof(KalItem, Label) == 46);
static_assert(offsetof(KalItem, Name) == 94);

struct Kal__Counters {
  i16 LineCount;      // LF-terminated lines of the typing text, at most 128
  u16 HideLines;      // trailing lines left out of the parse
  i16 TextLen;        // the decoder's length of the typing text: bytes + 1, 0 for none
  u16 Words;
  u16 Information;
  u16 Sections;
  u16 Texts;
  u16 Graphics;
  u16 Connectors;
  u16 Fonts;
  u16 Colors;
  u16 Panels;
  u16 Voices;
  u8 ModeCopy;
  u8 Pictures;        // pictures imported into the current description
  u8 OpenSection;     // the section item "Inside" lines go into
  u8 Busy;            // 1 while a parse runs; changed by atomic exchange only
};
static_assert(sizeof(Kal__Counters) == 30);
static_assert(offsetof(Kal__Counters, TextLen) == 4);
static_assert(offsetof(Kal__Counters, Voices) == 24);
static_assert(offsetof(Kal__Counters, ModeCopy) == 26);
static_assert(offsetof(Kal__Counters, Busy) == 29);

typedef char KalBuffer[KAL_BUFFER_BYTES];
