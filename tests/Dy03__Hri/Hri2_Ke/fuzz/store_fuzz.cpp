// libFuzzer target: a mode byte and the attic's store file, its CRC chain
// made right when the mode asks, opened, parsed again, saved and opened once
// more (StoreFuzzInput.h). A broken rule aborts
// with its text; sanitizer reports end the run by themselves. With
// ORVANTA_STORE_FUZZ_SEED set to a folder, the start writes the fixture's
// saved attic there as "saved_attic": the seed corpus.
#include <stdio.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "StoreFuzzInput.h"

namespace {

orvanta_test::StoreFuzzStore& Store() {
  static orvanta_test::StoreFuzzStore* store = [] {
    auto* s = new orvanta_test::StoreFuzzStore;
    s->Start();
    return s;
  }();
  return *store;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* seed = getenv("ORVANTA_STORE_FUZZ_SEED");
  if (!seed) return 0;
  const std::vector<u8> bytes = Store().Seed();
  std::ofstream f(std::string(seed) + "/saved_attic", std::ios::binary | std::ios::trunc);
  f.write((const char*)bytes.data(), (std::streamsize)bytes.size());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string broken = Store().Run(data, size);
  if (!broken.empty()) {
    fprintf(stderr, "store fuzz: %s\n", broken.c_str());
    abort();
  }
  return 0;
}
