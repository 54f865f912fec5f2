// libFuzzer target: bytes typed into the description, a parse, then the word
// readers (ParserFuzzInput.h). A broken rule aborts with its text; sanitizer
// reports end the run by themselves.
#include <stdio.h>
#include <stdlib.h>

#include "ParserFuzzInput.h"

namespace {

orvanta_test::ParserFuzzStore& Store() {
  static orvanta_test::ParserFuzzStore* store = [] {
    auto* s = new orvanta_test::ParserFuzzStore;
    s->Start();
    s->Quiet();
    return s;
  }();
  return *store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string broken = Store().Run(data, size);
  if (!broken.empty()) {
    fprintf(stderr, "parser fuzz: %s\n", broken.c_str());
    abort();
  }
  return 0;
}
