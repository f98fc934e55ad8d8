// A zero-terminated byte string in a buffer of fixed capacity that never grows.
// Every write goes through the appenders below, which refuse or cut rather than run past the
// end.
#ifndef PIXMORA_CORE_TEXT_FIXED_TEXT_H_
#define PIXMORA_CORE_TEXT_FIXED_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace pixmora {

// The capacity of every text the core generates (the source and the listings), 1 MiB,
// terminator included.
inline constexpr size_t kTextCapacity = 0x100000;

template <size_t Capacity>
struct FixedText {
  static constexpr size_t kCapacity = Capacity;  // terminator included
  char bytes[Capacity];
  size_t length;  // bytes before the terminator

  void Clear() {
    length = 0;
    bytes[0] = '\0';
  }
  const char* c_str() const { return bytes; }
  size_t Room() const { return Capacity - 1 - length; }

  // Appends n bytes whole, or nothing when they do not fit; 0 or -1.
  int Append(const char* text, size_t n) {
    if (n > Room()) return -1;
    std::memcpy(bytes + length, text, n);
    length += n;
    bytes[length] = '\0';
    return 0;
  }
  int Append(const char* text) { return Append(text, std::strlen(text)); }
};

// An empty text on the heap, for a caller that holds one for a while. Its bytes are left as
// they are, not cleared: only the pages a builder writes are ever touched.
template <typename Text>
std::unique_ptr<Text> NewText() {
  std::unique_ptr<Text> text(new Text);
  text->Clear();
  return text;
}

// Copies exactly n bytes. The pieces of the generated texts are mostly lines of a few dozen
// bytes, for which a call of the library's memcpy costs more than the copy: fixed-size copies
// that overlap where they meet cover any length without a loop over single bytes.
inline void CopyBytes(char* to, const char* from, size_t n) {
  if (n >= 16) {
    for (; n > 16; n -= 16, to += 16, from += 16) std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

// Writes a text piece by piece after one check, up front, that the whole of it fits. No piece
// can pass the end of the buffer even if that check were wrong: what does not fit is left out
// and the text marked as failed.
class TextCursor {
 public:
  // Writes on from the end of `text`, up to its capacity less the terminator.
  template <size_t Capacity>
  explicit TextCursor(FixedText<Capacity>* text)
      : begin_(text->bytes),
        length_(&text->length),
        at_(text->bytes + text->length),
        end_(text->bytes + Capacity - 1) {}

  void Put(const char* piece, size_t n) {
    size_t room = static_cast<size_t>(end_ - at_);
    if (n > room) {
      n = room;
      failed_ = true;
    }
    CopyBytes(at_, piece, n);
    at_ += n;
  }
  void Put(char c) { Put(&c, 1); }

  // Room for exactly n bytes that the caller then fills, all of them; null (and the text
  // marked as failed) when there is no such room.
  char* Take(size_t n) {
    if (n > static_cast<size_t>(end_ - at_)) {
      failed_ = true;
      return nullptr;
    }
    char* taken = at_;
    at_ += n;
    return taken;
  }

  // Has `fill(char* to)` write into a stretch of `writable` bytes, which it may write whole,
  // and return how many of them are the text's: what it writes past those is written over by
  // the next piece, or lies past the terminator. Copies of a fixed size cost less than copies
  // of exactly the bytes wanted. False, and nothing written, when the stretch does not fit; the
  // caller then puts its bytes another way.
  template <typename Fill>
  bool PutWithin(size_t writable, Fill fill) {
    if (writable > static_cast<size_t>(end_ - at_)) return false;
    size_t n = fill(at_);
    if (n > writable) {  // a fill that keeps its word never gets here
      n = writable;
      failed_ = true;
    }
    at_ += n;
    return true;
  }

  // Ends the text with its terminator and sets its length. 0, or -1 when a piece was cut.
  int Finish() {
    *at_ = '\0';
    *length_ = static_cast<size_t>(at_ - begin_);
    return failed_ ? -1 : 0;
  }

 private:
  char* begin_;
  size_t* length_;
  char* at_;
  char* end_;
  bool failed_ = false;
};

}  // namespace pixmora

#endif  // PIXMORA_CORE_TEXT_FIXED_TEXT_H_
