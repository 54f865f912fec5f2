// libFuzzer target: the bytes as a dictionary file read by its reader
// (ReaderFuzzInput.h).
#include "ReaderFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return orvanta_test::ReaderFuzzOne(orvanta_test::ReaderFuzz::kDictionary, "dictionary", data, size);
}
