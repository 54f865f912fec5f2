// Several brains over one to three requests, checked against a model of the
// file requests' contract after every call: what each call answers, what a
// read reads, what each file holds and that no temporary has a name. The
// model is the contract as the module header states it:
// - create ends the request's stream (a created file said whole is
//   committed, one not said whole dropped), clears the brain's own drop and
//   makes it the writer of an empty file; open ends it the same way and reads
//   the file as it was then (25 when there is none);
// - a write goes into the file being created (26 without one); a read reads
//   an opened file (26 past its end), and while a file is being created the
//   one the request had open when the create came (26 when it had none);
// - Whole marks the file being created (26 without one);
// - close commits a file being created when its writer closes or it was said
//   whole, else drops it (26); a plain stream just closes; the writer's own
//   close of a file created over one the request had open leaves the request
//   reading the committed file (until its next open or close);
// - a writer whose file another brain dropped hears 26 from its next write,
//   Whole and close (the close ends that), and touches nothing then.
// Sequences of one dropped writer after another are fixed cases; random runs
// follow, longer through ORVANTA_FILE_MODEL_STEPS.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FileRequests.h"

using namespace orvanta_test;

namespace {

enum Op { kCreate, kOpen, kWrite, kAppend, kRead, kWhole, kClose, kOps };
constexpr const char* kOpNames[kOps] = {"create", "open", "write at", "append", "read", "Whole", "close"};
const std::string kNames[] = {"a", "b", "c"};

struct Call {
  Op Do;
  u32 Brain;    // an index of the fixture's Brains
  u32 Request;  // 0 .. requests - 1
  std::string Name;
  u64 At = 0;      // write, read
  u32 Length = 0;  // write, read
  std::string Say() const {
    std::ostringstream out;
    out << "B" << Brain << " R" << Request << " " << kOpNames[Do];
    if (Do == kCreate || Do == kOpen) out << " " << Name;
    if (Do == kWrite || Do == kRead) out << " " << Length << " bytes at " << At;
    if (Do == kAppend) out << " " << Length << " bytes";
    return out.str();
  }
};

// The contract's view of one request.
struct ModelRequest {
  enum { kNone, kReading, kCreating } Stream = kNone;
  u32 Owner = 0;      // the writer, or the brain that opened it
  std::string Name;   // the file created
  std::string Bytes;  // what was written, or what an open reads
  bool Whole = false;
  std::set<u32> Dropped;
  bool Made = false;  // a record: create and open make it, the others answer 22 without one
  std::optional<std::string> Kept;  // while creating: the file the request had open, for reads
};

struct Model {
  std::map<std::string, std::string> Disk;
  std::vector<ModelRequest> Requests;

  // A created file ended by another operation than its writer's close.
  void End(ModelRequest& q, u32 brain, bool own_close) {
    bool read_on = false;
    if (q.Stream == ModelRequest::kCreating) {
      if (q.Whole || (own_close && q.Owner == brain)) {
        Disk[q.Name] = q.Bytes;
        read_on = own_close && q.Owner == brain && q.Kept;
      } else if (q.Owner != brain) {
        q.Dropped.insert(q.Owner);
      }
    }
    q.Stream = read_on ? ModelRequest::kReading : ModelRequest::kNone;
    q.Kept.reset();
  }
  u32 Apply(const Call& c, const std::string& data, std::string* read) {
    ModelRequest& q = Requests[c.Request];
    const bool dropped = q.Dropped.count(c.Brain) > 0;
    if (c.Do != kCreate && c.Do != kOpen && !q.Made) return 22;
    q.Made = true;
    switch (c.Do) {
      case kCreate: {
        std::optional<std::string> kept = q.Stream == ModelRequest::kReading ? std::optional<std::string>(q.Bytes)
                                                                              : q.Kept;
        End(q, c.Brain, false);
        q.Dropped.erase(c.Brain);
        q = {ModelRequest::kCreating, c.Brain, c.Name, "", false, q.Dropped, true, kept};
        return 0;
      }
      case kOpen:
        End(q, c.Brain, false);
        q.Dropped.erase(c.Brain);
        if (!Disk.count(c.Name)) return 25;
        q.Stream = ModelRequest::kReading;
        q.Owner = c.Brain;
        q.Bytes = Disk[c.Name];
        return 0;
      case kWrite:
      case kAppend: {
        if (dropped || q.Stream != ModelRequest::kCreating) return 26;
        const u64 at = c.Do == kAppend ? q.Bytes.size() : c.At;
        if (q.Bytes.size() < at + data.size()) q.Bytes.resize(at + data.size(), '\0');
        q.Bytes.replace(at, data.size(), data);
        return 0;
      }
      case kRead: {
        const std::string* from = q.Stream == ModelRequest::kReading ? &q.Bytes
                                  : q.Stream == ModelRequest::kCreating && q.Kept ? &*q.Kept
                                                                                 : nullptr;
        if (!from || c.At + c.Length > from->size()) return 26;
        *read = from->substr(c.At, c.Length);
        return 0;
      }
      case kWhole:
        if (dropped || q.Stream != ModelRequest::kCreating) return 26;
        q.Whole = true;
        return 0;
      case kClose:
        if (dropped) {
          q.Dropped.erase(c.Brain);
          return 26;
        }
        if (q.Stream == ModelRequest::kCreating && !q.Whole && q.Owner != c.Brain) {
          End(q, c.Brain, true);
          return 26;
        }
        End(q, c.Brain, true);
        return 0;
      case kOps:
        break;
    }
    return 99;
  }
};

class FileRequestsModel : public FileRequests {
 protected:
  std::vector<std::unique_ptr<OtherBrain>> Others;
  // B0 the launch road (no context), B1 the fixture's brain (2), B2 and B3
  // brains 3 and 4.
  std::vector<HriKx_v*> Brains;

  void SetUp() override {
    FileRequests::SetUp();
    Brains = {nullptr, &Brain};
    for (u32 n = 3; n < 5; ++n) {
      Others.push_back(std::make_unique<OtherBrain>(n));
      Brains.push_back(&Others.back()->Ctx);
    }
  }
  void TearDown() override {
    Others.clear();
    FileRequests::TearDown();
  }

  // The files of the folder but the file layer's temporaries, and how many of those.
  std::map<std::string, std::string> Files(size_t* parts) {
    std::map<std::string, std::string> files;
    *parts = 0;
    for (const auto& e : std::filesystem::directory_iterator(Inside)) {
      const std::string name = e.path().filename().string();
      if (Hra6_Ku__TempNameIs(name.c_str()))
        ++*parts;
      else
        files[name] = ReadFile(e.path().string());
    }
    return files;
  }

  // Runs the calls on requests of their own from the files as they are,
  // comparing after each; ends them all with their writers' closes. False
  // at the first difference (its step named).
  // Random calls of the brains over one to three requests, a few hundred at
  // a time from the files as they were; false at the first difference. A
  // brain goes on with its request more often than another comes, unless
  // each call's brain is drawn afresh (many: creates come as often as
  // writes, so that many writers wait to be told at once).
  bool RandomRuns(u32 seed, bool many = false);

  bool Run(const std::vector<Call>& calls, u32 requests, u32 seed) {
    Model model;
    for (const std::string& name : {std::string("a"), std::string("b")}) {
      WriteFile(Inside + name, "OLD-" + name);
      model.Disk[name] = "OLD-" + name;
    }
    std::filesystem::remove(Inside + "c");
    std::vector<Hra6_Ku__FileRequest> r(requests, Request());
    model.Requests.resize(requests);
    const int descriptors = OpenDescriptors();
    std::string history;
    for (size_t i = 0; i < calls.size(); ++i) {
      const Call& c = calls[i];
      history += "\n  " + std::to_string(i) + ": " + c.Say();
      const std::string data(c.Length, (char)('A' + (seed + i) % 26));
      std::string expected_read, read(c.Length, '?');
      const u32 expected = model.Apply(c, data, &expected_read);
      HriKx_v* b = Brains[c.Brain];
      Hra6_Ku__FileRequest* q = &r[c.Request];
      u64 at = c.At;
      u32 answer = 99;
      switch (c.Do) {
        case kCreate: answer = Hra6_Ku__SuKro__ChzAt(b, q, Inside.c_str(), c.Name.c_str()); break;
        case kOpen: answer = Hra6_Ku__SuKro__TraYaAt(b, q, Inside.c_str(), c.Name.c_str()); break;
        case kWrite:
        case kAppend:
          answer = Hra6_Ku__SuKro__ChyTre_Yz_wq(b, q, &at, data.data(), c.Length, c.Do == kAppend);
          break;
        case kRead: answer = Hra6_Ku__SuKro__MyGra_Yz_wq(b, q, c.At, read.data(), c.Length); break;
        case kWhole: answer = Hra6_Ku__SuKro__Whole(b, q); break;
        case kClose: answer = Hra6_Ku__SuKro__TraYi_Yz_wq(b, q); break;
        case kOps: break;
      }
      size_t parts = 0;
      const auto files = Files(&parts);
      std::string wrong;
      if (answer != expected)
        wrong = "answered " + std::to_string(answer) + ", the contract " + std::to_string(expected);
      else if (expected == 0 && c.Do == kRead && read != expected_read) wrong = "read other bytes";
      else if (files != model.Disk) wrong = "the files differ";
      else if (parts != 0) wrong = std::to_string(parts) + " temporaries with a name";
      if (!wrong.empty()) {
        ADD_FAILURE() << "seed " << seed << ", step " << i << " (" << c.Say() << "): " << wrong << history;
        return false;
      }
    }
    // Every writer's own close (and those of the brains told of drops) ends
    // what is left.
    for (u32 q = 0; q < requests; ++q)
      for (HriKx_v* b : Brains) Hra6_Ku__SuKro__TraYi_Yz_wq(b, &r[q]);
    size_t parts = 0;
    Files(&parts);
    EXPECT_EQ(parts, 0u) << "seed " << seed;
    EXPECT_EQ(OpenDescriptors(), descriptors) << "seed " << seed;
    return !HasFailure();
  }
};

Call Make(Op op, u32 brain, const std::string& name = "", u32 request = 0) { return {op, brain, request, name}; }
Call AppendOf(u32 brain, u32 length, u32 request = 0) { return {kAppend, brain, request, "", 0, length}; }
Call ReadOf(u32 brain, u32 length, u32 request = 0) { return {kRead, brain, request, "", 0, length}; }

// One dropped writer after another on one request: each still hears 26 and
// touches nothing of the files or streams that came after.
TEST_F(FileRequestsModel, EachDroppedWriterHearsOfItWhateverCameAfter) {
  const std::vector<Call> kCases[] = {
      {Make(kCreate, 1, "c"), Make(kCreate, 0, "c"), Make(kOpen, 3, "a"), Make(kClose, 1), ReadOf(3, 5)},
      {Make(kCreate, 3, "a"), Make(kCreate, 1, "b"), Make(kCreate, 2, "a"), AppendOf(3, 4097), Make(kClose, 2)},
      {Make(kCreate, 1, "a"), Make(kCreate, 3, "b"), Make(kCreate, 0, "a"), Make(kWhole, 1), Make(kClose, 3),
       Make(kClose, 0)},
      {Make(kCreate, 1, "b"), Make(kCreate, 0, "b"), Make(kCreate, 2, "c"), Make(kClose, 1), AppendOf(2, 5),
       Make(kClose, 2)},
      // Two requests creating one name, closed in both orders.
      {Make(kCreate, 2, "a", 0), AppendOf(2, 11, 0), Make(kCreate, 3, "a", 1), AppendOf(3, 3, 1),
       Make(kClose, 2, "", 0), AppendOf(3, 5, 1), Make(kClose, 3, "", 1)},
      {Make(kCreate, 2, "a", 0), AppendOf(2, 11, 0), Make(kCreate, 3, "a", 1), AppendOf(3, 3, 1),
       Make(kClose, 3, "", 1), Make(kClose, 2, "", 0)},
  };
  for (const auto& calls : kCases) {
    u32 requests = 1;
    for (const Call& c : calls) requests = std::max(requests, c.Request + 1);
    if (!Run(calls, requests, (u32)(&calls - kCases))) return;
  }
}

u32 Steps(u32 fallback) {
  const char* v = getenv("ORVANTA_FILE_MODEL_STEPS");
  const long n = v ? strtol(v, nullptr, 10) : 0;
  return n > 0 ? (u32)n : fallback;
}

bool FileRequestsModel::RandomRuns(u32 seed, bool many) {
  constexpr u32 kRun = 200;
  const u32 brains = (u32)Brains.size();
  const u32 runs = std::max(1u, Steps(3000) / kRun);
  std::mt19937 random(seed);
  for (u32 run = 0; run < runs; ++run) {
    const u32 requests = 1 + run % 3;
    std::vector<Call> calls;
    u64 written = 0;  // a rough end, so that writes and reads land near the data
    // Transfers come more often than the calls that end a stream.
    const Op kDrawn[] = {kCreate, kOpen, kWrite, kWrite, kAppend, kAppend, kAppend, kRead, kRead, kWhole, kClose};
    const Op kMany[] = {kCreate, kCreate, kCreate, kAppend, kAppend, kAppend, kWhole, kClose};
    const u32 kLengths[] = {1, 3, 10, 100, 4096, 5000};
    u32 last[3] = {0, 1, 2};  // a brain goes on with its request more often than another comes
    for (u32 i = 0; i < kRun; ++i) {
      const u32 request = (u32)(random() % requests);
      const u32 brain = random() % 4 && !many ? last[request] : (u32)(random() % brains);
      last[request] = brain;
      const Op op = many ? kMany[random() % std::size(kMany)] : kDrawn[random() % std::size(kDrawn)];
      Call c{op, brain, request, kNames[random() % 3]};
      c.Length = kLengths[random() % (c.Do == kRead ? 3 : std::size(kLengths))];
      if (c.Do == kCreate) written = 0;
      if (c.Do == kWrite || c.Do == kAppend) written += c.Length;
      c.At = random() % (c.Do == kRead ? 6 : written + 8);
      calls.push_back(c);
    }
    if (!Run(calls, requests, run)) return false;
  }
  return true;
}

// Random calls of four brains over one to three requests, a few hundred at a
// time from the files as they were.
TEST_F(FileRequestsModel, RandomCallsOfSeveralBrainsKeepTheContract) { RandomRuns(104); }

// The same with nine brains numbered from 100 up: more writers than any
// fixed set of marks would name, each dropped and told in its own time.
TEST_F(FileRequestsModel, RandomCallsOfNineHighNumberedBrainsKeepTheContract) {
  Others.clear();
  Brains.clear();
  for (u32 n = 100; n < 109; ++n) {
    Others.push_back(std::make_unique<OtherBrain>(n));
    Brains.push_back(&Others.back()->Ctx);
  }
  RandomRuns(115, true);
}

}  // namespace
