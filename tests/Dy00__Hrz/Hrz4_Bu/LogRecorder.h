// The names some tests use for the shared log recorder (tests/support/LogRecorder.h).
#pragma once

#include "../../support/LogRecorder.h"

namespace log_recorder {

using Record = orvanta_test::LogRecord;
using orvanta_test::RecordingEnv;
inline std::mutex& Mutex() { return orvanta_test::LogMutex(); }
inline std::vector<Record>& Records() { return orvanta_test::LogRecords(); }

}  // namespace log_recorder
