// A table whose rows are defined in one file and read everywhere else, with its length taken
// from the rows themselves.
#ifndef PIXMORA_CORE_TEXT_TABLE_ROWS_H_
#define PIXMORA_CORE_TEXT_TABLE_ROWS_H_

#include <cstddef>

namespace pixmora {

template <typename Row>
struct TableRows {
  const Row* first;
  size_t count;

  const Row* begin() const { return first; }
  const Row* end() const { return first + count; }
  size_t size() const { return count; }
  const Row& operator[](size_t i) const { return first[i]; }
};

}  // namespace pixmora

#endif  // PIXMORA_CORE_TEXT_TABLE_ROWS_H_
