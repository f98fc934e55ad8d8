// Equality of long texts for GoogleTest, reported as the first place they differ: GoogleTest's
// own diff of texts with thousands of lines takes far too long.
#ifndef PIXMORA_TESTS_SAME_TEXT_H_
#define PIXMORA_TESTS_SAME_TEXT_H_

#include <gtest/gtest.h>

#include <string>

namespace pixmora_test {

testing::AssertionResult SameText(const std::string& actual, const std::string& expected);

}  // namespace pixmora_test

#endif  // PIXMORA_TESTS_SAME_TEXT_H_
