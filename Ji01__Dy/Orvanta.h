// Orvanta: the types and result codes every module shares.
#pragma once

#include <stdint.h>
#include <stddef.h>
#include <stdio.h>

typedef uint8_t u8;
typedef uint16_t u16;
typedef uint32_t u32;
typedef uint64_t u64;
typedef int8_t i8;
typedef int16_t i16;
typedef int32_t i32;
typedef int64_t i64;
typedef float f32;
typedef double f64;

// Result codes shared by service return values and a brain's status word.
enum Orvanta__Result : i32 {
  ORV_OK = 0,
  ORV_ALLOC_FAILED = 17,
  ORV_PLAN_NOT_ADDED = 19,
  ORV_FOLDER_NOT_MADE = 20,
  ORV_TRANSFER_FAILED = 21,
  ORV_INVALID = 22,
  ORV_READ_ONLY = 23,
  ORV_OUT_OF_RANGE = 24,
  ORV_NOT_FOUND = 25,
  ORV_WRONG_KIND = 26,
  ORV_ALL_FAILED = 27,
  ORV_SLOT_WRONG_TYPE = 28,
  ORV_TOPIC_TOO_DEEP = 29,
  ORV_STACK_FULL = 30,
  ORV_DATA_FULL = 31,
};

// The brain context: the first argument of nearly every function. Null on the
// launch road. Its first 32-bit word (the brain number) is what the log shows.
struct HriKx_v;

// A log code: group (3 bits) << 6 | module (3 bits) << 3 | level (3 bits).
constexpr u32 Orvanta__LogCode(u32 group, u32 module, u32 level) {
  return (group & 7u) << 6 | (module & 7u) << 3 | (level & 7u);
}

#define ORV_API extern "C"
