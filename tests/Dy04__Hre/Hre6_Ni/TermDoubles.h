// A term store service double for the module's tests: it records every call
// as a short line ("open 0", "begin 2", ...), answers open for the stores in
// Present, knows the parts of speech in Known and keeps the added words. The
// service is one process-wide table: one double at a time is installed.
#pragma once

#include <stdio.h>

#include <set>
#include <string>
#include <vector>

#include "Hre6_Ni.h"
#include "LogRecorder.h"
#include "RecordStore.h"

namespace orvanta_test {

struct TermDouble {
  std::set<u32> Present;
  std::set<std::string> Known;
  std::vector<std::string> Calls;
  std::vector<std::string> Words;  // the word network's words, when it is doubled
  bool Echo = false;               // print each call on stderr too (death tests)
  inline static TermDouble* Current = nullptr;

  void Note(const std::string& call) {
    Calls.push_back(call);
    if (Echo) fprintf(stderr, "%s\n", call.c_str());
  }
  static std::string N(const char* what, u32 store) { return std::string(what) + " " + std::to_string(store); }

  // The store service doubled; the word network too when words is set (else
  // its placeholder's fatal report stays).
  void Install(bool words = false) {
    Current = this;
    Hre6_Ni__Service_l.Open = [](HriKx_v*, u32 s) -> u32 {
      Current->Note(N("open", s));
      return Current->Present.count(s) ? 1 : 0;
    };
    Hre6_Ni__Service_l.Close = [](HriKx_v*, u32 s) { Current->Note(N("close", s)); };
    Hre6_Ni__Service_l.CreateBegin = [](HriKx_v*, u32 s) { Current->Note(N("begin", s)); };
    Hre6_Ni__Service_l.CreateEnd = [](HriKx_v*, u32 s) { Current->Note(N("end", s)); };
    Hre6_Ni__Service_l.Add = [](HriKx_v*, u32 s, const char* term, u32 length, const ToVy* meaning, const char* a,
                                const char* b, const char* c) {
      Current->Note(N("add", s) + " " + std::string(term) + " " + std::to_string(length) + " " +
                    std::to_string(meaning ? meaning->TxVx : 0) + " " + a + " " + b + " " + c);
    };
    Hre6_Ni__Service_l.Move = [](HriKx_v*, u32 s, char* folder, u32 load) -> u64 {
      Current->Note(N(load ? "load" : "save", s) + " " + folder);
      return 0x5A0 + s;
    };
    Hre6_Ni__Service_l.Export = [](HriKx_v*, u32 s, u64 saved) {
      Current->Note(N("export", s) + " " + std::to_string(saved));
    };
    Hre6_Ni__Service_l.PartOfSpeechKnown = [](HriKx_v*, u32, const char* field) -> u32 {
      return Current->Known.count(field) ? 1 : 0;
    };
    if (words)
      Hre6_Ni__Service_l.WordAdd = [](HriKx_v*, const char* word, const ToVy* r) {
        Current->Words.push_back(word ? word : "#" + std::to_string(r->Ti));
      };
  }
  ~TermDouble() {
    Hre6_Ni__ServiceReset();
    Current = nullptr;
  }
};

// The texts logged with one code, in order.
inline std::vector<std::string> CodeLines(u32 code) {
  std::vector<std::string> out;
  for (auto& [c, text] : LogLines())
    if (c == code) out.push_back(text);
  return out;
}

}  // namespace orvanta_test
