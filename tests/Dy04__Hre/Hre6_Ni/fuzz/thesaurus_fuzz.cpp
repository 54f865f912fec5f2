// libFuzzer target: the bytes as a thesaurus file read by its reader
// (ReaderFuzzInput.h). A broken rule aborts with its text; sanitizer reports
// end the run by themselves.
#include <stdio.h>
#include <stdlib.h>

#include "ReaderFuzzInput.h"

namespace {

orvanta_test::ReaderFuzz& Fixture() {
  static orvanta_test::ReaderFuzz* fixture = [] {
    auto* f = new orvanta_test::ReaderFuzz;
    f->Start();
    return f;
  }();
  return *fixture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string broken = Fixture().Run(orvanta_test::ReaderFuzz::kThesaurus, data, size);
  if (!broken.empty()) {
    fprintf(stderr, "thesaurus fuzz: %s\n", broken.c_str());
    abort();
  }
  return 0;
}
