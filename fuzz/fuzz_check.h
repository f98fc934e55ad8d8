// The fuzz targets' one way of failing: a rule that must hold for every input, checked in every
// build (not an assert, which a release build drops), whose failure aborts so that libFuzzer
// reports it as a crash and the corpus replay as a failed test.
#ifndef PIXMORA_FUZZ_FUZZ_CHECK_H_
#define PIXMORA_FUZZ_FUZZ_CHECK_H_

#include <cstdio>
#include <cstdlib>

namespace pixmora_fuzz {

[[noreturn]] inline void Fail(const char* file, int line, const char* rule) {
  std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, rule);
  std::fflush(stderr);
  std::abort();
}

}  // namespace pixmora_fuzz

#define FUZZ_CHECK(rule)                                        \
  do {                                                          \
    if (!(rule)) pixmora_fuzz::Fail(__FILE__, __LINE__, #rule); \
  } while (0)

#endif  // PIXMORA_FUZZ_FUZZ_CHECK_H_
