// Reading back the program's duration texts ("439ms", "1m 15.5s", "2h 0m",
// "500_µs 0.00_ns") as seconds, so that a test compares times, not digits.
#pragma once

#include <string>

namespace orvanta_test {

// Seconds of the duration text at the start of `text` (spaces before it
// skipped): one or more "<number><unit>" parts, one space apart, units y, d,
// h, m, s, ms, _µs, _ns (or " years") from the largest to the smallest, as
// the program's formatter writes them. Whatever follows the last part (the
// end of the line) is not read. -1 when no duration text starts there.
double DurationSeconds(const std::string& text);

// The duration after the first `label` in `out`; -1 without the label or
// without a duration after it.
double DurationAfter(const std::string& out, const std::string& label);

}  // namespace orvanta_test
