/*
 * Compares the texts whole first, then scans once for the first differing byte and quotes up to 40
 * bytes of each from around it.
 */
#include "tests/same_text.h"

namespace pixmora_test {

testing::AssertionResult SameText(const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  // A difference at 50 quotes from byte 30, one at 5 from byte 0.
  size_t from = at < 20 ? 0 : at - 20;
  return testing::AssertionFailure()
         << "lengths " << actual.size() << " and " << expected.size() << ", first difference at "
         << at << ": " << testing::PrintToString(actual.substr(from, 40)) << " instead of "
         << testing::PrintToString(expected.substr(from, 40));
}

}  // namespace pixmora_test
