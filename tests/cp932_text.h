// Japanese texts as the tests write them (UTF-8 literals) converted to code page 932 by the
// system, so that an expectation never comes from the core's own byte table.
#ifndef PIXMORA_TESTS_CP932_TEXT_H_
#define PIXMORA_TESTS_CP932_TEXT_H_

#include <string>

namespace pixmora_test {

// The code page 932 bytes of a UTF-8 text; "<unconvertible>" when the system cannot say.
std::string Cp932FromUtf8(const std::string& utf8);

}  // namespace pixmora_test

#endif  // PIXMORA_TESTS_CP932_TEXT_H_
