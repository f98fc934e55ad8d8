/*
 * Turns message ids with parameters into the UTF-8 lines that the converter and the page show, in
 * English or Japanese. A constant table holds one row of texts per message; MessagePattern picks a
 * text by language and front end, converting code page 932 where needed, and MessageText then puts
 * the parameters in place of the numbered marks. Failed header checks and file errors come in as
 * codes and leave as messages or finished texts, which FormatFileMessages joins into lines behind
 * the program's name. Nothing here keeps state between calls, so they need no set order.
 */
#include "core/messages.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/strip/image_check.h"
#include "core/strip/messages_cp932.h"
#include "core/strip/strip_font.h"
#include "files/text_encoding.h"

namespace pixmora {

namespace {

// The dialog's text as UTF-8, without the carriage return that stacks it in a message box.
std::string DialogText(const char* cp932) {
  // The length is taken up to the terminator, so the text has to be a non-null, zero-terminated
  // string. Counting bytes instead of characters is enough here: the loop below looks at single
  // bytes, and the conversion is given a byte count.
  size_t length = std::strlen(cp932);
  while (length > 0 && (cp932[length - 1] == '\r' || cp932[length - 1] == '\n')) --length;
  // Cutting single bytes from the end cannot split a two-byte character, because the second byte
  // of a code page 932 character is 0x40 or above; a trailing 0x0D or 0x0A is therefore a
  // character of its own. Of a text of 12 bytes that ends in one carriage return, 11 are
  // converted. A text made up of line ends alone shrinks to length 0, and a line end in the middle
  // of a text stays.
  return Utf8FromCp932(cp932, length);
}

// The two signature bytes as a quoted text, unprintable bytes as \xNN.
std::string QuotedSignature(const char* signature) {
  // The view is given its length of 2, so a zero byte in the signature is quoted like any other
  // byte instead of ending the text. A file that begins with 0x42 0x00 still shows both bytes. The
  // pointer must have two readable bytes behind it, which the three-byte signature of HeaderFields
  // provides.
  return "\"" + PrintableText(std::string_view(signature, 2)) + "\"";
}

// One row of the table of message texts: its English and Japanese texts, for the converter and,
// where they differ because they name what the user sets, for the page; and the dialog's text
// that a Japanese line starts with, for the strip's checks.
struct MessageRow {
  // RowOf finds a row by this value and not by its position, so the rows may be grouped freely.
  // Two rules remain: an id belongs in one row, because the search stops at the first match and
  // would not reach a second, and the first row doubles as the answer for an id that has no row.
  MessageId id;
  // Goes out exactly as stored, without conversion, so it has to be valid UTF-8, which plain ASCII
  // is. It must not be null, as it is the text used whenever englishPage is null. The marks %1, %2
  // and so on name the parameters by position, counted from 1, and need not appear in that order.
  const char* english;
  // Set where the converter's wording names command-line options: "larger cells need --size"
  // becomes "larger cells need a Size". Both wordings draw on one parameter list but may use
  // different entries of it. SettingNotChoice begins with %1 for the converter and with %2 for the
  // page, so whoever builds that message has to supply both names, each in its place.
  const char* englishPage;  // null: as the converter's
  // A hexadecimal escape takes in every hexadecimal digit that follows it, so a literal has to be
  // closed and opened again where the next character of the text is a digit or a letter from A to
  // F. Joined, "\x81\x41" and "1 " would read as one overlong escape. MessagePattern measures this
  // text with strlen, so it must be neither null nor hold a zero byte inside.
  const char* japanese;     // code page 932
  // Null where the page uses the converter's Japanese text. It is looked at independently of
  // englishPage, so a row may give the page its own text in one language and not in the other.
  // When set, it replaces the whole Japanese text; the dialog's text, if the row has one, still
  // goes in front of it.
  const char* japanesePage;
  // Set for the five header checks, CheckSignature to CheckPixelOffset, and null in the other
  // rows. MessagePattern puts it before the Japanese text with ": " between them, whichever front
  // end asks; English texts go without it. A line end at its close is removed by DialogText, so it
  // may be stored with one.
  const char* dialog;  // code page 932, or null
};

// The Japanese texts are code page 932 bytes, the readable text in the comment above each row.
constexpr MessageRow kMessageRows[] = {
    // %1、"BM" でなければなりません
    {MessageId::CheckSignature, "signature is %1, must be \"BM\"", nullptr,
     "%1\x81\x41\"BM\" "
     "\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, kWrongSignature},
    // 縦 %1 ドット、%2 ドットでなければなりません
    {MessageId::CheckHeight, "height is %1 pixels, must be %2", nullptr,
     "\x8F\x63 %1 \x83\x68\x83\x62\x83\x67\x81\x41%2 "
     "\x83\x68\x83\x62\x83\x67\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82"
     "\xB9\x82\xF1",
     nullptr, kWrongHeight},
    // 横 %1 ドット、%2 ドットでなければなりません
    {MessageId::CheckWidth, "width is %1 pixels, must be %2", nullptr,
     "\x89\xA1 %1 \x83\x68\x83\x62\x83\x67\x81\x41%2 "
     "\x83\x68\x83\x62\x83\x67\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82"
     "\xB9\x82\xF1",
     nullptr, kWrongWidth},
    // 1 ドット %1 ビット、1 ビットでなければなりません
    {MessageId::CheckBitDepth, "bit depth is %1 bits per pixel, must be 1", nullptr,
     "1 \x83\x68\x83\x62\x83\x67 %1 \x83\x72\x83\x62\x83\x67\x81\x41"
     "1 "
     "\x83\x72\x83\x62\x83\x67\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82"
     "\xB9\x82\xF1",
     nullptr, kNotTwoLevel},
    // 画素データの開始位置は %1、%2 以下でなければなりません
    {MessageId::CheckPixelOffset, "pixel data offset is %1, must be at most %2", nullptr,
     "\x89\xE6\x91\x66\x83\x66\x81\x5B\x83\x5E\x82\xCC\x8A\x4A\x8E\x6E\x88\xCA\x92\x75\x82\xCD "
     "%1\x81\x41%2 "
     "\x88\xC8\x89\xBA\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82"
     "\xF1",
     nullptr, kWrongPixelOffset},
    // このファイルは --from %1 で読めます
    // このファイルは From で %1 を選ぶと読めます (the page)
    {MessageId::ReadsAs, "this file reads with --from %1 (%2)",
     "choose From: %1 to read this file (%2)",
     "\x82\xB1\x82\xCC\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCD --from %1 "
     "\x82\xC5\x93\xC7\x82\xDF\x82\xDC\x82\xB7",
     "\x82\xB1\x82\xCC\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCD From \x82\xC5 %1 "
     "\x82\xF0\x91\x49\x82\xD4\x82\xC6\x93\xC7\x82\xDF\x82\xDC\x82\xB7",
     nullptr},
    // --from auto が読める形式（%1）のフォントファイルではありません
    // From の auto が読める形式（%1）のフォントファイルではありません (the page)
    {MessageId::NotRecognised, "not a font file of a format --from auto recognises (%1)",
     "not a font file of a format From: auto recognises (%1)",
     "--from auto "
     "\x82\xAA\x93\xC7\x82\xDF\x82\xE9\x8C\x60\x8E\xAE\x81\x69%"
     "1\x81\x6A\x82\xCC\x83\x74\x83\x48\x83\x93\x83\x67\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xC5\x82"
     "\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     "From \x82\xCC auto "
     "\x82\xAA\x93\xC7\x82\xDF\x82\xE9\x8C\x60\x8E\xAE\x81\x69%"
     "1\x81\x6A\x82\xCC\x83\x74\x83\x48\x83\x93\x83\x67\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xC5\x82"
     "\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr},
    // %1 形式はファイルの中身からは読みません
    {MessageId::NotReadFromBytes, "the %1 format is not read from bytes", nullptr,
     "%1 "
     "\x8C\x60\x8E\xAE\x82\xCD\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x92\x86\x90\x67\x82\xA9\x82"
     "\xE7\x82\xCD\x93\xC7\x82\xDD\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // 警告: %2 ドットのうち %1 ドットがインクです。白黒が逆の絵のようです（パレットの 0
    // 番が黒?）。--invert でインクと背景が入れ替わり、--quiet でこの警告は出なくなります
    // 警告: %2 ドットのうち %1 ドットがインクです。白黒が逆の絵のようです（パレットの 0
    // 番が黒?）。Invert でインクと背景が入れ替わります (the page)
    {MessageId::InkShare,
     "warning: %1 of %2 pixels are ink: the drawing is probably inverted (black at palette index "
     "0?); --invert swaps ink and background, --quiet silences this",
     "warning: %1 of %2 pixels are ink: the drawing is probably inverted (black at palette index "
     "0?); Invert swaps ink and background",
     "\x8C\x78\x8D\x90: %2 \x83\x68\x83\x62\x83\x67\x82\xCC\x82\xA4\x82\xBF %1 "
     "\x83\x68\x83\x62\x83\x67\x82\xAA\x83\x43\x83\x93\x83\x4E\x82\xC5\x82\xB7\x81\x42\x94\x92\x8D"
     "\x95\x82\xAA\x8B\x74\x82\xCC\x8A\x47\x82\xCC\x82\xE6\x82\xA4\x82\xC5\x82\xB7\x81\x69\x83\x70"
     "\x83\x8C\x83\x62\x83\x67\x82\xCC 0 \x94\xD4\x82\xAA\x8D\x95?\x81\x6A\x81\x42--invert "
     "\x82\xC5\x83\x43\x83\x93\x83\x4E\x82\xC6\x94\x77\x8C\x69\x82\xAA\x93\xFC\x82\xEA\x91\xD6\x82"
     "\xED\x82\xE8\x81\x41--quiet "
     "\x82\xC5\x82\xB1\x82\xCC\x8C\x78\x8D\x90\x82\xCD\x8F\x6F\x82\xC8\x82\xAD\x82\xC8\x82\xE8\x82"
     "\xDC\x82\xB7",
     "\x8C\x78\x8D\x90: %2 \x83\x68\x83\x62\x83\x67\x82\xCC\x82\xA4\x82\xBF %1 "
     "\x83\x68\x83\x62\x83\x67\x82\xAA\x83\x43\x83\x93\x83\x4E\x82\xC5\x82\xB7\x81\x42\x94\x92\x8D"
     "\x95\x82\xAA\x8B\x74\x82\xCC\x8A\x47\x82\xCC\x82\xE6\x82\xA4\x82\xC5\x82\xB7\x81\x69\x83\x70"
     "\x83\x8C\x83\x62\x83\x67\x82\xCC 0 \x94\xD4\x82\xAA\x8D\x95?\x81\x6A\x81\x42Invert "
     "\x82\xC5\x83\x43\x83\x93\x83\x4E\x82\xC6\x94\x77\x8C\x69\x82\xAA\x93\xFC\x82\xEA\x91\xD6\x82"
     "\xED\x82\xE8\x82\xDC\x82\xB7",
     nullptr},
    // %1 バイト: Download で保存します
    {MessageId::OutputBytes, "%1 bytes: use Download", nullptr,
     "%1 \x83\x6F\x83\x43\x83\x67: Download \x82\xC5\x95\xDB\x91\xB6\x82\xB5\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // %1 文字の PSF フォントには %2 バイト要りますが、ファイルは %3 バイトです
    {MessageId::PsfCutShort, "PSF font of %1 glyphs needs %2 bytes, the file has %3", nullptr,
     "%1 \x95\xB6\x8E\x9A\x82\xCC PSF \x83\x74\x83\x48\x83\x93\x83\x67\x82\xC9\x82\xCD %2 "
     "\x83\x6F\x83\x43\x83\x67\x97\x76\x82\xE8\x82\xDC\x82\xB7\x82\xAA\x81\x41\x83\x74\x83\x40\x83"
     "\x43\x83\x8B\x82\xCD %3 \x83\x6F\x83\x43\x83\x67\x82\xC5\x82\xB7",
     nullptr, nullptr},
    // PSF1 のヘッダーが途中で切れています: %1 バイト、4 バイト要ります
    {MessageId::Psf1HeaderShort, "PSF1 header is cut short: %1 bytes, needs 4", nullptr,
     "PSF1 "
     "\x82\xCC\x83\x77\x83\x62\x83\x5F\x81\x5B\x82\xAA\x93\x72\x92\x86\x82\xC5\x90\xD8\x82\xEA\x82"
     "\xC4\x82\xA2\x82\xDC\x82\xB7: %1 \x83\x6F\x83\x43\x83\x67\x81\x41"
     "4 \x83\x6F\x83\x43\x83\x67\x97\x76\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // PSF2 のヘッダーが途中で切れています: %1 バイト、32 バイト要ります
    {MessageId::Psf2HeaderShort, "PSF2 header is cut short: %1 bytes, needs 32", nullptr,
     "PSF2 "
     "\x82\xCC\x83\x77\x83\x62\x83\x5F\x81\x5B\x82\xAA\x93\x72\x92\x86\x82\xC5\x90\xD8\x82\xEA\x82"
     "\xC4\x82\xA2\x82\xDC\x82\xB7: %1 \x83\x6F\x83\x43\x83\x67\x81\x41"
     "32 \x83\x6F\x83\x43\x83\x67\x97\x76\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // 文字は %1 x %2 ドット、縦横とも 1-255 でなければなりません
    {MessageId::PsfGlyphSize, "glyphs are %1 x %2 pixels, each side must be 1-255", nullptr,
     "\x95\xB6\x8E\x9A\x82\xCD %1 x %2 \x83h\x83"
     "b\x83g\x81"
     "A\x8F"
     "c\x89\xA1\x82\xC6\x82\xE0 1-255 "
     "\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // PSF2 のバージョンは %1、0 でなければなりません
    {MessageId::Psf2Version, "PSF2 version %1, must be 0", nullptr,
     "PSF2 \x82\xCC\x83\x6F\x81\x5B\x83\x57\x83\x87\x83\x93\x82\xCD %1\x81\x41"
     "0 \x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // 1 文字 %1 バイト、%3 x %4 ドットなら %2 バイトでなければなりません
    {MessageId::PsfGlyphBytes, "glyphs take %1 bytes each, must be %2 for %3 x %4 pixels", nullptr,
     "1 \x95\xB6\x8E\x9A %1 \x83o\x83"
     "C\x83g\x81"
     "A%3 x %4 \x83h\x83"
     "b\x83g\x82\xC8\x82\xE7 %2 \x83o\x83"
     "C\x83g\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // PSF2 のヘッダーの大きさは %1、32 以上でなければなりません
    {MessageId::Psf2HeaderSize, "PSF2 header size %1, must be at least 32", nullptr,
     "PSF2 \x82\xCC\x83\x77\x83\x62\x83\x5F\x81\x5B\x82\xCC\x91\xE5\x82\xAB\x82\xB3\x82\xCD "
     "%1\x81\x41"
     "32 "
     "\x88\xC8\x8F\xE3\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82"
     "\xF1",
     nullptr, nullptr},
    // PSF フォントではありません: PSF1 (36 04) の識別子も PSF2 (72 B5 4A 86) の識別子もありません
    {MessageId::NotPsf, "not a PSF font: no PSF1 (36 04) or PSF2 (72 B5 4A 86) signature", nullptr,
     "PSF "
     "\x83\x74\x83\x48\x83\x93\x83\x67\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1: "
     "PSF1 (36 04) \x82\xCC\x8E\xAF\x95\xCA\x8E\x71\x82\xE0 PSF2 (72 B5 4A 86) "
     "\x82\xCC\x8E\xAF\x95\xCA\x8E\x71\x82\xE0\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // gzip ファイルではありません
    {MessageId::NotGzip, "not a gzip file", nullptr,
     "gzip "
     "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // gzip の圧縮方式は %1、8 (deflate) でなければなりません
    {MessageId::GzipMethod, "gzip compression method %1, must be 8 (deflate)", nullptr,
     "gzip \x82\xCC\x88\xB3\x8F\x6B\x95\xFB\x8E\xAE\x82\xCD %1\x81\x41"
     "8 (deflate) \x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // gzip のヘッダーがファイルの終わりを越えています
    {MessageId::GzipHeaderShort, "gzip header runs past the end of the file", nullptr,
     "gzip "
     "\x82\xCC\x83\x77\x83\x62\x83\x5F\x81\x5B\x82\xAA\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x8F"
     "\x49\x82\xED\x82\xE8\x82\xF0\x89\x7A\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // gzip ファイルの中身は %1 バイトとありますが、読むのは %2 バイトまでです
    {MessageId::GzipTooLarge, "gzip file gives its contents as %1 bytes, at most %2 are read",
     nullptr,
     "gzip \x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x92\x86\x90\x67\x82\xCD %1 "
     "\x83\x6F\x83\x43\x83\x67\x82\xC6\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x82\xAA\x81\x41\x93\xC7\x82"
     "\xDE\x82\xCC\x82\xCD %2 \x83\x6F\x83\x43\x83\x67\x82\xDC\x82\xC5\x82\xC5\x82\xB7",
     nullptr, nullptr},
    // gzip ファイルの中身は %1 バイトとありますが、圧縮された %2 バイトにそれだけは入りません
    {MessageId::GzipImpossible,
     "gzip file gives its contents as %1 bytes, more than %2 compressed bytes can hold", nullptr,
     "gzip \x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x92\x86\x90\x67\x82\xCD %1 "
     "\x83\x6F\x83\x43\x83\x67\x82\xC6\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x82\xAA\x81\x41\x88\xB3\x8F"
     "\x6B\x82\xB3\x82\xEA\x82\xBD %2 "
     "\x83\x6F\x83\x43\x83\x67\x82\xC9\x82\xBB\x82\xEA\x82\xBE\x82\xAF\x82\xCD\x93\xFC\x82\xE8\x82"
     "\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // gzip のデータが壊れています
    {MessageId::GzipDamaged, "damaged gzip data", nullptr,
     "gzip "
     "\x82\xCC\x83\x66\x81\x5B\x83\x5E\x82\xAA\x89\xF3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // BMP の画像でも PNG の画像でもありません
    {MessageId::NotImage, "not a BMP or PNG image", nullptr,
     "BMP \x82\xCC\x89\xE6\x91\x9C\x82\xC5\x82\xE0 PNG "
     "\x82\xCC\x89\xE6\x91\x9C\x82\xC5\x82\xE0\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // 画像を読めません: %1
    {MessageId::ImageUnreadable, "image cannot be read: %1", nullptr,
     "\x89\xE6\x91\x9C\x82\xF0\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1: %1", nullptr, nullptr},
    // 画像は %1 x %2 ドットで、1 辺 1-64 ドットのマスの横一列（256 マス）でも 16 x 16
    // マスでもありません（8 x 8 のマスなら 2048 x 8 か 128 x 128、それより大きいマスは --size
    // で指定します）
    // 画像は %1 x %2 ドットで、1 辺 1-64 ドットのマスの横一列（256 マス）でも 16 x 16
    // マスでもありません（8 x 8 のマスなら 2048 x 8 か 128 x 128、それより大きいマスは Size
    // で指定します） (the page)
    {MessageId::ImageSize,
     "image is %1 x %2 pixels, neither a strip of 256 cells nor a sheet of 16 x 16 cells of 1-64 "
     "pixels a side (2048 x 8 or 128 x 128 for 8 x 8 cells; larger cells need --size)",
     "image is %1 x %2 pixels, neither a strip of 256 cells nor a sheet of 16 x 16 cells of 1-64 "
     "pixels a side (2048 x 8 or 128 x 128 for 8 x 8 cells; larger cells need a Size)",
     "\x89\xE6\x91\x9C\x82\xCD %1 x %2 \x83h\x83"
     "b\x83g\x82\xC5\x81"
     "A1 \x95\xD3 1-64 \x83h\x83"
     "b\x83g\x82\xCC\x83}\x83X\x82\xCC\x89\xA1\x88\xEA\x97\xF1\x81i256 "
     "\x83}\x83X\x81j\x82\xC5\x82\xE0 16 x 16 "
     "\x83}\x83X\x82\xC5\x82\xE0\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81i8 x 8 "
     "\x82\xCC\x83}\x83X\x82\xC8\x82\xE7 2048 x 8 \x82\xA9 128 x 128\x81"
     "A\x82\xBB\x82\xEA\x82\xE6\x82\xE8\x91\xE5\x82\xAB\x82\xA2\x83}\x83X\x82\xCD --size "
     "\x82\xC5\x8Ew\x92\xE8\x82\xB5\x82\xDC\x82\xB7\x81j",
     "\x89\xE6\x91\x9C\x82\xCD %1 x %2 \x83h\x83"
     "b\x83g\x82\xC5\x81"
     "A1 \x95\xD3 1-64 \x83h\x83"
     "b\x83g\x82\xCC\x83}\x83X\x82\xCC\x89\xA1\x88\xEA\x97\xF1\x81i256 "
     "\x83}\x83X\x81j\x82\xC5\x82\xE0 16 x 16 "
     "\x83}\x83X\x82\xC5\x82\xE0\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81i8 x 8 "
     "\x82\xCC\x83}\x83X\x82\xC8\x82\xE7 2048 x 8 \x82\xA9 128 x 128\x81"
     "A\x82\xBB\x82\xEA\x82\xE6\x82\xE8\x91\xE5\x82\xAB\x82\xA2\x83}\x83X\x82\xCD Size "
     "\x82\xC5\x8Ew\x92\xE8\x82\xB5\x82\xDC\x82\xB7\x81j",
     nullptr},
    // 画像を復号できません: %1
    {MessageId::ImageUndecodable, "image cannot be decoded: %1", nullptr,
     "\x89\xE6\x91\x9C\x82\xF0\x95\x9C\x8D\x86\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1: %1",
     nullptr, nullptr},
    // %1 行目: コメントが閉じていません
    {MessageId::CCommentOpen, "line %1: comment never closed", nullptr,
     "%1 \x8D\x73\x96\xDA: "
     "\x83\x52\x83\x81\x83\x93\x83\x67\x82\xAA\x95\xC2\x82\xB6\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82"
     "\xF1",
     nullptr, nullptr},
    // '{' で始まるリストが閉じていません
    {MessageId::CListOpen, "the list opened by '{' is never closed", nullptr,
     "'{' "
     "\x82\xC5\x8E\x6E\x82\xDC\x82\xE9\x83\x8A\x83\x58\x83\x67\x82\xAA\x95\xC2\x82\xB6\x82\xC4\x82"
     "\xA2\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // %1 行目: 前に値のないコンマがあります
    {MessageId::CCommaFirst, "line %1: a comma without a value before it", nullptr,
     "%1 \x8D\x73\x96\xDA: "
     "\x91\x4F\x82\xC9\x92\x6C\x82\xCC\x82\xC8\x82\xA2\x83\x52\x83\x93\x83\x7D\x82\xAA\x82\xA0\x82"
     "\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // %1 行目: 二つの値の間にコンマがありません
    {MessageId::CCommaMissing, "line %1: a comma is missing between two values", nullptr,
     "%1 \x8D\x73\x96\xDA: "
     "\x93\xF1\x82\xC2\x82\xCC\x92\x6C\x82\xCC\x8A\xD4\x82\xC9\x83\x52\x83\x93\x83\x7D\x82\xAA\x82"
     "\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // %1 行目: 文字定数の書き方が正しくありません
    {MessageId::CBadCharacter, "line %1: malformed character literal", nullptr,
     "%1 \x8D\x73\x96\xDA: "
     "\x95\xB6\x8E\x9A\x92\xE8\x90\x94\x82\xCC\x8F\x91\x82\xAB\x95\xFB\x82\xAA\x90\xB3\x82\xB5\x82"
     "\xAD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // %1 行目: バイトの値があるべきところに '%2' があります
    {MessageId::CNotValue, "line %1: '%2' where a byte value was expected", nullptr,
     "%1 \x8D\x73\x96\xDA: "
     "\x83\x6F\x83\x43\x83\x67\x82\xCC\x92\x6C\x82\xAA\x82\xA0\x82\xE9\x82\xD7\x82\xAB\x82\xC6\x82"
     "\xB1\x82\xEB\x82\xC9 '%2' \x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // %1 行目: '%2' は数ではありません
    {MessageId::CNotNumber, "line %1: '%2' is not a number", nullptr,
     "%1 \x8D\x73\x96\xDA: '%2' "
     "\x82\xCD\x90\x94\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // %1 行目: 値 %2 は 0-255 の範囲を外れています
    {MessageId::COutOfRange, "line %1: value %2 is outside 0-255", nullptr,
     "%1 \x8D\x73\x96\xDA: \x92\x6C %2 \x82\xCD 0-255 "
     "\x82\xCC\x94\xCD\x88\xCD\x82\xF0\x8A\x4F\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // 中かっこで囲んだバイト値のリストがありません
    {MessageId::CNoList, "no brace-enclosed list of byte values", nullptr,
     "\x92\x86\x82\xA9\x82\xC1\x82\xB1\x82\xC5\x88\xCD\x82\xF1\x82\xBE\x83\x6F\x83\x43\x83\x67\x92"
     "\x6C\x82\xCC\x83\x8A\x83\x58\x83\x67\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // リストの値は %1 個、%2 個でなければなりません
    {MessageId::CCount, "the list holds %1 values, must be %2", nullptr,
     "\x83\x8A\x83\x58\x83\x67\x82\xCC\x92\x6C\x82\xCD %1 \x8C\xC2\x81\x41%2 "
     "\x8C\xC2\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // リストの値は %1 個、%2 個（%3 文字 x 8）でなければなりません
    {MessageId::CCountOfRange, "the list holds %1 values, must be %2 (%3 codes x 8)", nullptr,
     "\x83\x8A\x83\x58\x83\x67\x82\xCC\x92\x6C\x82\xCD %1 \x8C\xC2\x81\x41%2 \x8C\xC2\x81\x69%3 "
     "\x95\xB6\x8E\x9A x "
     "8\x81\x6A\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // 空のファイルで、BDF フォントではありません
    {MessageId::BdfEmpty, "empty file, not a BDF font", nullptr,
     "\x8B\xF3\x82\xCC\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xC5\x81\x41"
     "BDF \x83\x74\x83\x48\x83\x93\x83\x67\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // BDF %1 行目: STARTFONT で始まっていません
    {MessageId::BdfNoStartFont, "BDF line %1: does not start with STARTFONT", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: STARTFONT "
     "\x82\xC5\x8E\x6E\x82\xDC\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // BDF %1 行目: FONTBOUNDINGBOX には数が四つ要ります
    {MessageId::BdfFontBoxNumbers, "BDF line %1: FONTBOUNDINGBOX needs four numbers", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: FONTBOUNDINGBOX "
     "\x82\xC9\x82\xCD\x90\x94\x82\xAA\x8E\x6C\x82\xC2\x97\x76\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // BDF %1 行目: 前の文字の ENDCHAR より前に STARTCHAR があります
    {MessageId::BdfStartCharInGlyph,
     "BDF line %1: STARTCHAR before the ENDCHAR of the glyph before", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: \x91\x4F\x82\xCC\x95\xB6\x8E\x9A\x82\xCC ENDCHAR "
     "\x82\xE6\x82\xE8\x91\x4F\x82\xC9 STARTCHAR \x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // BDF %1 行目: ENCODING には数が要ります
    {MessageId::BdfEncodingNumber, "BDF line %1: ENCODING needs a number", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: ENCODING "
     "\x82\xC9\x82\xCD\x90\x94\x82\xAA\x97\x76\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // BDF %1 行目: BBX には数が四つ要ります
    {MessageId::BdfBbxNumbers, "BDF line %1: BBX needs four numbers", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: BBX "
     "\x82\xC9\x82\xCD\x90\x94\x82\xAA\x8E\x6C\x82\xC2\x97\x76\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // BDF %1 行目: BBX の幅と高さは負の数であってはなりません
    {MessageId::BdfBbxNegative, "BDF line %1: BBX width and height must not be negative", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: BBX "
     "\x82\xCC\x95\x9D\x82\xC6\x8D\x82\x82\xB3\x82\xCD\x95\x89\x82\xCC\x90\x94\x82\xC5\x82\xA0\x82"
     "\xC1\x82\xC4\x82\xCD\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // BDF %1 行目: 文字の BBX より前に BITMAP があります
    {MessageId::BdfBitmapBeforeBbx, "BDF line %1: BITMAP before the glyph's BBX", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: \x95\xB6\x8E\x9A\x82\xCC BBX \x82\xE6\x82\xE8\x91\x4F\x82\xC9 "
     "BITMAP \x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // BDF %1 行目: STARTCHAR のない ENDCHAR があります
    {MessageId::BdfEndCharAlone, "BDF line %1: ENDCHAR without STARTCHAR", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: STARTCHAR \x82\xCC\x82\xC8\x82\xA2 ENDCHAR "
     "\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // BDF %1 行目: 文字の途中でファイルが終わっています
    {MessageId::BdfEndsInGlyph, "BDF line %1: the file ends inside a glyph", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: "
     "\x95\xB6\x8E\x9A\x82\xCC\x93\x72\x92\x86\x82\xC5\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8F"
     "\x49\x82\xED\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // BDF %1 行目: ENDFONT がないままファイルが終わっています
    {MessageId::BdfNoEndFont, "BDF line %1: the file ends without ENDFONT", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: ENDFONT "
     "\x82\xAA\x82\xC8\x82\xA2\x82\xDC\x82\xDC\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8F\x49\x82"
     "\xED\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // BDF %1 行目: BITMAP の中に空の行があります
    {MessageId::BdfEmptyRow, "BDF line %1: empty line in a BITMAP", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: BITMAP "
     "\x82\xCC\x92\x86\x82\xC9\x8B\xF3\x82\xCC\x8D\x73\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // BDF %1 行目: '%2' は 16 進の行ではありません
    {MessageId::BdfNotHexRow, "BDF line %1: '%2' is not a hexadecimal row", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: '%2' \x82\xCD 16 "
     "\x90\x69\x82\xCC\x8D\x73\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // BDF %1 行目: BITMAP の行が BBX の高さ %2 より多くあります
    {MessageId::BdfTooManyRows, "BDF line %1: more BITMAP rows than the BBX height %2", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: BITMAP \x82\xCC\x8D\x73\x82\xAA BBX \x82\xCC\x8D\x82\x82\xB3 %2 "
     "\x82\xE6\x82\xE8\x91\xBD\x82\xAD\x82\xA0\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // BDF %1 行目: ENCODING のない文字があります
    {MessageId::BdfNoEncoding, "BDF line %1: glyph without ENCODING", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: ENCODING "
     "\x82\xCC\x82\xC8\x82\xA2\x95\xB6\x8E\x9A\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // BDF %1 行目: BBX のない文字があります
    {MessageId::BdfNoBbx, "BDF line %1: glyph without BBX", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: BBX "
     "\x82\xCC\x82\xC8\x82\xA2\x95\xB6\x8E\x9A\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // BDF %1 行目: 文字の BITMAP は %2 行、BBX では %3 行です
    {MessageId::BdfRowCount, "BDF line %1: glyph has %2 BITMAP rows, its BBX says %3", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: \x95\xB6\x8E\x9A\x82\xCC BITMAP \x82\xCD %2 \x8D\x73\x81\x41"
     "BBX \x82\xC5\x82\xCD %3 \x8D\x73\x82\xC5\x82\xB7",
     nullptr, nullptr},
    // BDF %1 行目: コード %2 の文字が二つあります
    {MessageId::BdfSecondGlyph, "BDF line %1: a second glyph for code %2", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: \x83\x52\x81\x5B\x83\x68 %2 "
     "\x82\xCC\x95\xB6\x8E\x9A\x82\xAA\x93\xF1\x82\xC2\x82\xA0\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // BDF %1 行目: FONTBOUNDINGBOX より前に文字があります
    {MessageId::BdfGlyphBeforeFontBox, "BDF line %1: glyph before the FONTBOUNDINGBOX", nullptr,
     "BDF %1 \x8D\x73\x96\xDA: FONTBOUNDINGBOX "
     "\x82\xE6\x82\xE8\x91\x4F\x82\xC9\x95\xB6\x8E\x9A\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // BDF %1 行目: 文字 %2 は %3 x %4 ドットで %5 列目、%6 行目にあり、%7 x %8 のマスに収まりません
    {MessageId::BdfGlyphOutside,
     "BDF line %1: glyph %2 is %3 x %4 pixels at column %5, row %6; it must fit the %7 x %8 cell",
     nullptr,
     "BDF %1 \x8Ds\x96\xDA: \x95\xB6\x8E\x9A %2 \x82\xCD %3 x %4 \x83h\x83"
     "b\x83g\x82\xC5 %5 \x97\xF1\x96\xDA\x81"
     "A%6 \x8Ds\x96\xDA\x82\xC9\x82\xA0\x82\xE8\x81"
     "A%7 x %8 \x82\xCC\x83}\x83X\x82\xC9\x8E\xFB\x82\xDC\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // PCF フォントではありません: PCF の識別子 (01 66 63 70) がありません
    {MessageId::PcfNotPcf, "not a PCF font: no PCF signature (01 66 63 70)", nullptr,
     "PCF \x83\x74\x83\x48\x83\x93\x83\x67\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1"
     ": PCF \x82\xCC\x8E\xAF\x95\xCA\x8E\x71 (01 66 63 70) \x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82"
     "\xB9\x82\xF1",
     nullptr, nullptr},
    // PCF のヘッダーが途中で切れています: %1 バイト、8 バイト要ります
    {MessageId::PcfHeaderShort, "PCF header is cut short: %1 bytes, needs 8", nullptr,
     "PCF \x82\xCC\x83\x77\x83\x62\x83\x5F\x81\x5B\x82\xAA\x93\x72\x92\x86\x82\xC5\x90\xD8\x82\xEA"
     "\x82\xC4\x82\xA2\x82\xDC\x82\xB7: %1 \x83\x6F\x83\x43\x83\x67\x81\x41"
     "8 \x83\x6F\x83\x43"
     "\x83\x67\x97\x76\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // PCF の目次 (%1 項目) がファイルの終わりを越えています
    {MessageId::PcfContentsPast,
     "PCF table of contents of %1 entries runs past the end of the file", nullptr,
     "PCF \x82\xCC\x96\xDA\x8E\x9F (%1 \x8D\x80\x96\xDA) \x82\xAA\x83\x74\x83\x40\x83\x43\x83\x8B"
     "\x82\xCC\x8F\x49\x82\xED\x82\xE8\x82\xF0\x89\x7A\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // PCF の %1 表 (位置 %2、%3 バイト) がファイルの終わり (%4 バイト) を越えています
    {MessageId::PcfTablePast,
     "PCF %1 table at offset %2 of %3 bytes runs past the end of the file (%4 bytes)", nullptr,
     "PCF \x82\xCC %1 \x95\x5C (\x88\xCA\x92\x75 %2\x81\x41%3 \x83\x6F\x83\x43\x83\x67) \x82\xAA"
     "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x8F\x49\x82\xED\x82\xE8 (%4 \x83\x6F\x83\x43\x83"
     "\x67) \x82\xF0\x89\x7A\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // PCF フォントに %1 表がありません
    {MessageId::PcfNoTable, "PCF font without its %1 table", nullptr,
     "PCF \x83\x74\x83\x48\x83\x93\x83\x67\x82\xC9 %1 \x95\x5C\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82"
     "\xB9\x82\xF1",
     nullptr, nullptr},
    // PCF の %1 表は %2 バイトで、形式の語も入りません
    {MessageId::PcfTableShort, "PCF %1 table of %2 bytes, too short for its format", nullptr,
     "PCF \x82\xCC %1 \x95\x5C\x82\xCD %2 \x83\x6F\x83\x43\x83\x67\x82\xC5\x81\x41\x8C\x60\x8E\xAE"
     "\x82\xCC\x8C\xEA\x82\xE0\x93\xFC\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // PCF の metrics の形式は %1、0 か 256 (圧縮) でなければなりません
    {MessageId::PcfMetricsFormat, "PCF metrics of format %1, must be 0 or 256 (compressed)",
     nullptr,
     "PCF \x82\xCC metrics \x82\xCC\x8C\x60\x8E\xAE\x82\xCD %1\x81\x41"
     "0 \x82\xA9 256 (\x88\xB3"
     "\x8F\x6B) \x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // PCF の metrics 表 (%1 バイト) に %2 文字分は入りません
    {MessageId::PcfMetricsCount, "PCF metrics table of %1 bytes cannot hold %2 glyphs", nullptr,
     "PCF \x82\xCC metrics \x95\x5C (%1 \x83\x6F\x83\x43\x83\x67) \x82\xC9 %2 \x95\xB6\x8E\x9A\x95"
     "\xAA\x82\xCD\x93\xFC\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // PCF の文字 %1 は左右の端が %2 から %3、上 %4、下 %5 で、幅か高さが負になります
    {MessageId::PcfNegativeGlyph,
     "PCF glyph %1 has bearings %2 to %3 and ascent %4, descent %5: a negative width or height",
     nullptr,
     "PCF \x82\xCC\x95\xB6\x8E\x9A %1 \x82\xCD\x8D\xB6\x89\x45\x82\xCC\x92\x5B\x82\xAA %2 \x82\xA9"
     "\x82\xE7 %3\x81\x41\x8F\xE3 %4\x81\x41\x89\xBA %5 \x82\xC5\x81\x41\x95\x9D\x82\xA9\x8D\x82"
     "\x82\xB3\x82\xAA\x95\x89\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // PCF の bitmaps の形式は %1、0 でなければなりません
    {MessageId::PcfBitmapsFormat, "PCF bitmaps of format %1, must be 0", nullptr,
     "PCF \x82\xCC bitmaps \x82\xCC\x8C\x60\x8E\xAE\x82\xCD %1\x81\x41"
     "0 \x82\xC5\x82\xC8\x82"
     "\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // PCF の bitmaps 表は %1 文字、metrics 表は %2 文字です
    {MessageId::PcfBitmapsCount, "PCF bitmaps table holds %1 glyphs, its metrics %2", nullptr,
     "PCF \x82\xCC bitmaps \x95\x5C\x82\xCD %1 \x95\xB6\x8E\x9A\x81\x41metrics \x95\x5C\x82\xCD %2"
     " \x95\xB6\x8E\x9A\x82\xC5\x82\xB7",
     nullptr, nullptr},
    // PCF の bitmaps 表 (%1 バイト) に %2 文字分の位置は入りません
    {MessageId::PcfOffsetsCount, "PCF bitmaps table of %1 bytes cannot hold %2 offsets", nullptr,
     "PCF \x82\xCC bitmaps \x95\x5C (%1 \x83\x6F\x83\x43\x83\x67) \x82\xC9 %2 \x95\xB6\x8E\x9A\x95"
     "\xAA\x82\xCC\x88\xCA\x92\x75\x82\xCD\x93\xFC\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // PCF のビットマップ (%1 バイト) が表の終わりを越えています
    {MessageId::PcfBitmapDataPast, "PCF bitmap data of %1 bytes runs past its table", nullptr,
     "PCF \x82\xCC\x83\x72\x83\x62\x83\x67\x83\x7D\x83\x62\x83\x76 (%1 \x83\x6F\x83\x43\x83\x67) "
     "\x82\xAA\x95\x5C\x82\xCC\x8F\x49\x82\xED\x82\xE8\x82\xF0\x89\x7A\x82\xA6\x82\xC4\x82\xA2\x82"
     "\xDC\x82\xB7",
     nullptr, nullptr},
    // PCF の文字 %1 (%2 x %3 ドット、位置 %4) がビットマップ (%5 バイト) の終わりを越えています
    {MessageId::PcfGlyphPast,
     "PCF glyph %1 of %2 x %3 pixels at offset %4 runs past the bitmap data (%5 bytes)", nullptr,
     "PCF \x82\xCC\x95\xB6\x8E\x9A %1 (%2 x %3 \x83\x68\x83\x62\x83\x67\x81\x41\x88\xCA\x92\x75 %4"
     ") \x82\xAA\x83\x72\x83\x62\x83\x67\x83\x7D\x83\x62\x83\x76 (%5 \x83\x6F\x83\x43\x83\x67) "
     "\x82\xCC\x8F\x49\x82\xED\x82\xE8\x82\xF0\x89\x7A\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // PCF の encodings はバイト %1-%2 と %3-%4 で、どちらも 0-255 の範囲でなければなりません
    {MessageId::PcfEncodingRanges,
     "PCF encodings give bytes %1-%2 and %3-%4, each must be a range within 0-255", nullptr,
     "PCF \x82\xCC encodings \x82\xCD\x83\x6F\x83\x43\x83\x67 %1-%2 \x82\xC6 %3-%4 \x82\xC5\x81"
     "\x41\x82\xC7\x82\xBF\x82\xE7\x82\xE0 0-255 \x82\xCC\x94\xCD\x88\xCD\x82\xC5\x82\xC8\x82\xAF"
     "\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // PCF の encodings 表 (%1 バイト) に %2 コード分は入りません
    {MessageId::PcfEncodingsCount, "PCF encodings table of %1 bytes cannot hold %2 codes", nullptr,
     "PCF \x82\xCC encodings \x95\x5C (%1 \x83\x6F\x83\x43\x83\x67) \x82\xC9 %2 \x83\x52\x81\x5B"
     "\x83\x68\x95\xAA\x82\xCD\x93\xFC\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // PCF のコード %1 の encoding は文字 %2 を指していますが、フォントの文字は %3 個です
    {MessageId::PcfEncodingGlyph, "PCF encoding of code %1 names glyph %2, the font has %3",
     nullptr,
     "PCF \x82\xCC\x83\x52\x81\x5B\x83\x68 %1 \x82\xCC encoding \x82\xCD\x95\xB6\x8E\x9A %2 \x82"
     "\xF0\x8E\x77\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x82\xAA\x81\x41\x83\x74\x83\x48\x83\x93"
     "\x83\x67\x82\xCC\x95\xB6\x8E\x9A\x82\xCD %3 \x8C\xC2\x82\xC5\x82\xB7",
     nullptr, nullptr},
    // 文字 %1 は %2 x %3 ドットで %4 列目、%5 行目にあり、%6 x %7 のマスに収まりません
    {MessageId::PcfGlyphOutside,
     "glyph %1 is %2 x %3 pixels at column %4, row %5; it must fit the %6 x %7 cell", nullptr,
     "\x95\xB6\x8E\x9A %1 \x82\xCD %2 x %3 \x83h\x83"
     "b\x83g\x82\xC5 %4 \x97\xF1\x96\xDA\x81"
     "A%5 \x8Ds\x96\xDA\x82\xC9\x82\xA0\x82\xE8\x81"
     "A%6 x %7 \x82\xCC\x83}\x83X\x82\xC9\x8E\xFB\x82\xDC\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // 32 MiB を超えています。このプログラムが読むどのフォントファイルよりも大きなファイルです
    {MessageId::FontFileTooLarge, "larger than 32 MiB, more than any font file this program reads",
     nullptr,
     "32 MiB \x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81"
     "B\x82\xB1\x82\xCC\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xAA\x93\xC7\x82\xDE\x82\xC7\x82\xCC"
     "\x83t\x83H\x83\x93\x83g\x83t\x83@\x83"
     "C\x83\x8B\x82\xE6\x82\xE8\x82\xE0\x91\xE5\x82\xAB\x82\xC8\x83t\x83@\x83"
     "C\x83\x8B\x82\xC5\x82\xB7",
     nullptr, nullptr},
    // 文字 %1 のインクは %2 x %3 ドットで %4 列目、%5 行目にあり、%6 x %7 のマスに収まりません
    {MessageId::GlyphInkOutside,
     "glyph %1 has ink of %2 x %3 pixels at column %4, row %5; it must fit the %6 x %7 cell",
     nullptr,
     "\x95\xB6\x8E\x9A %1 \x82\xCC\x83"
     "C\x83\x93\x83N\x82\xCD %2 x %3 \x83h\x83"
     "b\x83g\x82\xC5 %4 \x97\xF1\x96\xDA\x81"
     "A%5 \x8Ds\x96\xDA\x82\xC9\x82\xA0\x82\xE8\x81"
     "A%6 x %7 \x82\xCC\x83}\x83X\x82\xC9\x8E\xFB\x82\xDC\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // BDF %1 行目: FONTBOUNDINGBOX は %2 x %3 ドットで、縦横とも 1-255 でなければなりません
    {MessageId::BdfFontBoxSize,
     "BDF line %1: FONTBOUNDINGBOX of %2 x %3 pixels, each side must be 1-255", nullptr,
     "BDF %1 \x8Ds\x96\xDA: FONTBOUNDINGBOX \x82\xCD %2 x %3 \x83h\x83"
     "b\x83g\x82\xC5\x81"
     "A\x8F"
     "c\x89\xA1\x82\xC6\x82\xE0 1-255 "
     "\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // PCF フォントの枠は %1 x %2 ドットで、縦横とも 1-255 でなければなりません
    {MessageId::PcfBoxSize, "PCF font box of %1 x %2 pixels, each side must be 1-255", nullptr,
     "PCF \x83t\x83H\x83\x93\x83g\x82\xCC\x98g\x82\xCD %1 x %2 \x83h\x83"
     "b\x83g\x82\xC5\x81"
     "A\x8F"
     "c\x89\xA1\x82\xC6\x82\xE0 1-255 "
     "\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // 画像は %1 x %2 ドットで、%3 x %4 のマスの横一列とも %5 x %6 のマスの 16 x 16 とも読めます:
    // --size で大きさを指定してください
    // 画像は %1 x %2 ドットで、%3 x %4 のマスの横一列とも %5 x %6 のマスの 16 x 16 とも読めます:
    // Size で大きさを選んでください (the page)
    {MessageId::ImageAmbiguous,
     "image of %1 x %2 pixels reads as a strip of %3 x %4 cells or a sheet of 16 x 16 cells of %5 "
     "x %6: give --size",
     "image of %1 x %2 pixels reads as a strip of %3 x %4 cells or a sheet of 16 x 16 cells of %5 "
     "x %6: choose a Size",
     "\x89\xE6\x91\x9C\x82\xCD %1 x %2 \x83h\x83"
     "b\x83g\x82\xC5\x81"
     "A%3 x %4 \x82\xCC\x83}\x83X\x82\xCC\x89\xA1\x88\xEA\x97\xF1\x82\xC6\x82\xE0 %5 x %6 "
     "\x82\xCC\x83}\x83X\x82\xCC 16 x 16 \x82\xC6\x82\xE0\x93\xC7\x82\xDF\x82\xDC\x82\xB7: --size "
     "\x82\xC5\x91\xE5\x82\xAB\x82\xB3\x82\xF0\x8Ew\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3"
     "\x82\xA2",
     "\x89\xE6\x91\x9C\x82\xCD %1 x %2 \x83h\x83"
     "b\x83g\x82\xC5\x81"
     "A%3 x %4 \x82\xCC\x83}\x83X\x82\xCC\x89\xA1\x88\xEA\x97\xF1\x82\xC6\x82\xE0 %5 x %6 "
     "\x82\xCC\x83}\x83X\x82\xCC 16 x 16 \x82\xC6\x82\xE0\x93\xC7\x82\xDF\x82\xDC\x82\xB7: Size "
     "\x82\xC5\x91\xE5\x82\xAB\x82\xB3\x82\xF0\x91I\x82\xF1\x82\xC5\x82\xAD\x82\xBE\x82\xB3\x82"
     "\xA2",
     nullptr},
    // 画像は %1 x %2 ドット、%7 x %8 のマスなら %3 x %4（横一列）か %5 x %6（16 x 16
    // マス）でなければなりません
    {MessageId::ImageSizeOfCell,
     "image is %1 x %2 pixels, must be %3 x %4 (a strip) or %5 x %6 (16 x 16 cells) for cells of "
     "%7 x %8",
     nullptr,
     "\x89\xE6\x91\x9C\x82\xCD %1 x %2 \x83h\x83"
     "b\x83g\x81"
     "A%7 x %8 \x82\xCC\x83}\x83X\x82\xC8\x82\xE7 %3 x "
     "%4\x81i\x89\xA1\x88\xEA\x97\xF1\x81j\x82\xA9 %5 x %6\x81i16 x 16 "
     "\x83}"
     "\x83X\x81j\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // リストの値は %1 個、%2 個（%3 文字 x %4 バイト、%5 x %6 のマス）でなければなりません
    {MessageId::CCountOfSize,
     "the list holds %1 values, must be %2 (%3 codes x %4 bytes of a %5 x %6 cell)", nullptr,
     "\x83\x8A\x83X\x83g\x82\xCC\x92l\x82\xCD %1 \x8C\xC2\x81"
     "A%2 \x8C\xC2\x81i%3 \x95\xB6\x8E\x9A x %4 \x83o\x83"
     "C\x83g\x81"
     "A%5 x %6 "
     "\x82\xCC\x83}"
     "\x83X\x81j\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // %1 '%3': %4 のどれかでなければなりません
    // %2 '%3': %4 のどれかでなければなりません (the page)
    {MessageId::SettingNotChoice, "%1 '%3': must be one of %4", "%2 '%3': must be one of %4",
     "%1 '%3': %4 \x82\xCC\x82\xC7\x82\xEA\x82\xA9\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE"
     "\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     "%2 '%3': %4 \x82\xCC\x82\xC7\x82\xEA\x82\xA9\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE"
     "\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr},
    // %1 '%3': 印字できる文字の 1 行でなければなりません
    // %2 '%3': 印字できる文字の 1 行でなければなりません (the page)
    {MessageId::SettingNotWords, "%1 '%3': must be one line of printable text",
     "%2 '%3': must be one line of printable text",
     "%1 '%3': \x88\xF3\x8E\x9A\x82\xC5\x82\xAB\x82\xE9\x95\xB6\x8E\x9A\x82\xCC 1 \x8Ds\x82"
     "\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     "%2 '%3': \x88\xF3\x8E\x9A\x82\xC5\x82\xAB\x82\xE9\x95\xB6\x8E\x9A\x82\xCC 1 \x8Ds\x82"
     "\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr},
    // %1 '%3': C の識別子でないか、C か C++ のキーワードです
    // %2 '%3': C の識別子でないか、C か C++ のキーワードです (the page)
    {MessageId::SettingNotIdentifier, "%1 '%3': not a C identifier, or a keyword of C or C++",
     "%2 '%3': not a C identifier, or a keyword of C or C++",
     "%1 '%3': C \x82\xCC\x8E\xAF\x95\xCA\x8Eq\x82\xC5\x82\xC8\x82\xA2\x82\xA9\x81"
     "AC \x82\xA9 C++ \x82\xCC\x83L\x81[\x83\x8F\x81[\x83h\x82\xC5\x82\xB7",
     "%2 '%3': C \x82\xCC\x8E\xAF\x95\xCA\x8Eq\x82\xC5\x82\xC8\x82\xA2\x82\xA9\x81"
     "AC \x82\xA9 C++ \x82\xCC\x83L\x81[\x83\x8F\x81[\x83h\x82\xC5\x82\xB7",
     nullptr},
    // オプション '%1' にはファイル名が要ります
    // %2 にはファイル名が要ります (the page)
    {MessageId::SettingNoFileName, "option '%1' needs a file name", "%2 needs a file name",
     "\x83I\x83v\x83V\x83\x87\x83\x93 '%1' \x82\xC9\x82\xCD\x83t\x83@\x83"
     "C\x83\x8B\x96\xBC\x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7",
     "%2 \x82\xC9\x82\xCD\x83t\x83@\x83"
     "C\x83\x8B\x96\xBC\x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7",
     nullptr},
    // %1 '%3': 先頭-末尾 の形でなければなりません
    // %2 '%3': 先頭-末尾 の形でなければなりません (the page)
    {MessageId::RangeNotPair, "%1 '%3': must be FIRST-LAST", "%2 '%3': must be FIRST-LAST",
     "%1 '%3': \x90\xE6\x93\xAA-\x96\x96\x94\xF6 \x82\xCC\x8C`\x82\xC5\x82\xC8\x82\xAF\x82"
     "\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     "%2 '%3': \x90\xE6\x93\xAA-\x96\x96\x94\xF6 \x82\xCC\x8C`\x82\xC5\x82\xC8\x82\xAF\x82"
     "\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr},
    // %1 '%3': '%4' は 10 進のコードでも 0x のコードでもありません
    // %2 '%3': '%4' は 10 進のコードでも 0x のコードでもありません (the page)
    {MessageId::RangeNotCode, "%1 '%3': '%4' is not a decimal or 0x code",
     "%2 '%3': '%4' is not a decimal or 0x code",
     "%1 '%3': '%4' \x82\xCD 10 \x90i\x82\xCC\x83R\x81[\x83h\x82\xC5\x82\xE0 0x \x82\xCC\x83"
     "R\x81[\x83h\x82\xC5\x82\xE0\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     "%2 '%3': '%4' \x82\xCD 10 \x90i\x82\xCC\x83R\x81[\x83h\x82\xC5\x82\xE0 0x \x82\xCC\x83"
     "R\x81[\x83h\x82\xC5\x82\xE0\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr},
    // %1 '%3': %4 は 0-0xFFFF の範囲を外れています
    // %2 '%3': %4 は 0-0xFFFF の範囲を外れています (the page)
    {MessageId::RangeOutside, "%1 '%3': %4 is outside 0-0xFFFF", "%2 '%3': %4 is outside 0-0xFFFF",
     "%1 '%3': %4 \x82\xCD 0-0xFFFF \x82\xCC\x94\xCD\x88\xCD\x82\xF0\x8AO\x82\xEA\x82\xC4\x82"
     "\xA2\x82\xDC\x82\xB7",
     "%2 '%3': %4 \x82\xCD 0-0xFFFF \x82\xCC\x94\xCD\x88\xCD\x82\xF0\x8AO\x82\xEA\x82\xC4\x82"
     "\xA2\x82\xDC\x82\xB7",
     nullptr},
    // %1 '%3': 先頭のコードが末尾のコードより後です
    // %2 '%3': 先頭のコードが末尾のコードより後です (the page)
    {MessageId::RangeReversed, "%1 '%3': the first code is after the last",
     "%2 '%3': the first code is after the last",
     "%1 '%3': \x90\xE6\x93\xAA\x82\xCC\x83R\x81[\x83h\x82\xAA\x96\x96\x94\xF6\x82\xCC\x83R"
     "\x81[\x83h\x82\xE6\x82\xE8\x8C\xE3\x82\xC5\x82\xB7",
     "%2 '%3': \x90\xE6\x93\xAA\x82\xCC\x83R\x81[\x83h\x82\xAA\x96\x96\x94\xF6\x82\xCC\x83R"
     "\x81[\x83h\x82\xE6\x82\xE8\x8C\xE3\x82\xC5\x82\xB7",
     nullptr},
    // %1 '%3': 幅x高さ (8x16 など) の形でなければなりません
    // %2 '%3': 幅x高さ (8x16 など) の形でなければなりません (the page)
    {MessageId::SizeNotPair, "%1 '%3': must be WIDTHxHEIGHT, as 8x16",
     "%2 '%3': must be WIDTHxHEIGHT, as 8x16",
     "%1 '%3': \x95\x9Dx\x8D\x82\x82\xB3 (8x16 \x82\xC8\x82\xC7) \x82\xCC\x8C`\x82\xC5\x82\xC8"
     "\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     "%2 '%3': \x95\x9Dx\x8D\x82\x82\xB3 (8x16 \x82\xC8\x82\xC7) \x82\xCC\x8C`\x82\xC5\x82\xC8"
     "\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr},
    // %1 '%3': %4 は 1-255 の範囲を外れています
    // %2 '%3': %4 は 1-255 の範囲を外れています (the page)
    {MessageId::SizeOutside, "%1 '%3': %4 is outside 1-255", "%2 '%3': %4 is outside 1-255",
     "%1 '%3': %4 \x82\xCD 1-255 \x82\xCC\x94\xCD\x88\xCD\x82\xF0\x8AO\x82\xEA\x82\xC4\x82"
     "\xA2\x82\xDC\x82\xB7",
     "%2 '%3': %4 \x82\xCD 1-255 \x82\xCC\x94\xCD\x88\xCD\x82\xF0\x8AO\x82\xEA\x82\xC4\x82"
     "\xA2\x82\xDC\x82\xB7",
     nullptr},
    // オプション '%1' は --order %3 では意味がありません（列の並びだけのものです）
    // %2 は Order の %3 では意味がありません（列の並びだけのものです） (the page)
    {MessageId::ColumnBytesNeedColumns,
     "option '%1' means nothing for --order %3 (only for the columns orders)",
     "%2 means nothing for Order: %3 (only for the columns orders)",
     "\x83I\x83v\x83V\x83\x87\x83\x93 '%1' \x82\xCD --order %3 \x82\xC5\x82\xCD\x88\xD3\x96"
     "\xA1\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81i\x97\xF1\x82\xCC\x95\xC0\x82"
     "\xD1\x82\xBE\x82\xAF\x82\xCC\x82\xE0\x82\xCC\x82\xC5\x82\xB7\x81j",
     "%2 \x82\xCD Order \x82\xCC %3 \x82\xC5\x82\xCD\x88\xD3\x96\xA1\x82\xAA\x82\xA0\x82\xE8"
     "\x82\xDC\x82\xB9\x82\xF1\x81i\x97\xF1\x82\xCC\x95\xC0\x82\xD1\x82\xBE\x82\xAF\x82\xCC"
     "\x82\xE0\x82\xCC\x82\xC5\x82\xB7\x81j",
     nullptr},
    // %1 '%3': 10 進のアドレスでも 0x のアドレスでもありません
    // %2 '%3': 10 進のアドレスでも 0x のアドレスでもありません (the page)
    {MessageId::AddressNotNumber, "%1 '%3': not a decimal or 0x address",
     "%2 '%3': not a decimal or 0x address",
     "%1 '%3': 10 \x90i\x82\xCC\x83"
     "A\x83h\x83\x8C\x83X\x82\xC5\x82\xE0 0x \x82\xCC\x83"
     "A\x83h\x83\x8C\x83X\x82\xC5\x82\xE0\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     "%2 '%3': 10 \x90i\x82\xCC\x83"
     "A\x83h\x83\x8C\x83X\x82\xC5\x82\xE0 0x \x82\xCC\x83"
     "A\x83h\x83\x8C\x83X\x82\xC5\x82\xE0\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr},
    // %1 '%3': Intel HEX の 32 ビットのアドレスを越えています
    // %2 '%3': Intel HEX の 32 ビットのアドレスを越えています (the page)
    {MessageId::AddressTooLarge, "%1 '%3': beyond the 32-bit addresses of Intel HEX",
     "%2 '%3': beyond the 32-bit addresses of Intel HEX",
     "%1 '%3': Intel HEX \x82\xCC 32 \x83r\x83"
     "b\x83g\x82\xCC\x83"
     "A\x83h\x83\x8C\x83X\x82\xF0\x89z\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7",
     "%2 '%3': Intel HEX \x82\xCC 32 \x83r\x83"
     "b\x83g\x82\xCC\x83"
     "A\x83h\x83\x8C\x83X\x82\xF0\x89z\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7",
     nullptr},
    // %1 '%3': %4 のラベルにはなりません
    // %2 '%3': %4 のラベルにはなりません (the page)
    {MessageId::SettingNotLabel, "%1 '%3': not a label of %4", "%2 '%3': not a label of %4",
     "%1 '%3': %4 \x82\xCC\x83\x89\x83x\x83\x8B\x82\xC9\x82\xCD\x82\xC8\x82\xE8\x82\xDC\x82"
     "\xB9\x82\xF1",
     "%2 '%3': %4 \x82\xCC\x83\x89\x83x\x83\x8B\x82\xC9\x82\xCD\x82\xC8\x82\xE8\x82\xDC\x82"
     "\xB9\x82\xF1",
     nullptr},
    // %1 '%3': %4 のセクション名にはなりません
    // %2 '%3': %4 のセクション名にはなりません (the page)
    {MessageId::SettingNotSection, "%1 '%3': not a section name of %4",
     "%2 '%3': not a section name of %4",
     "%1 '%3': %4 \x82\xCC\x83Z\x83N\x83V\x83\x87\x83\x93\x96\xBC\x82\xC9\x82\xCD\x82\xC8"
     "\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     "%2 '%3': %4 \x82\xCC\x83Z\x83N\x83V\x83\x87\x83\x93\x96\xBC\x82\xC9\x82\xCD\x82\xC8"
     "\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr},
    // オプション '%1': %3 バイトがアドレス 0xFFFFFFFF を越えてしまいます
    // %2: %3 バイトがアドレス 0xFFFFFFFF を越えてしまいます (the page)
    {MessageId::BasePastEnd, "option '%1': the %3 bytes would run past address 0xFFFFFFFF",
     "%2: the %3 bytes would run past address 0xFFFFFFFF",
     "\x83I\x83v\x83V\x83\x87\x83\x93 '%1': %3 \x83o\x83"
     "C\x83g\x82\xAA\x83"
     "A\x83h\x83\x8C\x83X 0xFFFFFFFF \x82\xF0\x89z\x82\xA6\x82\xC4\x82\xB5\x82\xDC\x82\xA2"
     "\x82\xDC\x82\xB7",
     "%2: %3 \x83o\x83"
     "C\x83g\x82\xAA\x83"
     "A\x83h\x83\x8C\x83X 0xFFFFFFFF \x82\xF0\x89z\x82\xA6\x82\xC4\x82\xB5\x82\xDC\x82\xA2"
     "\x82\xDC\x82\xB7",
     nullptr},
    // %1 のうち一つだけを選んでください
    {MessageId::KindsChooseOne, "choose only one of %1", nullptr,
     "%1 \x82\xCC\x82\xA4\x82\xBF\x88\xEA\x82\xC2\x82\xBE\x82\xAF\x82\xF0\x91I\x82\xF1\x82"
     "\xC5\x82\xAD\x82\xBE\x82\xB3\x82\xA2",
     nullptr, nullptr},
    // オプション '--to-bmp' と --format %1 では出力が二つになります
    // BMP の絵と Format の %1 では出力が二つになります (the page)
    {MessageId::ToBmpAndFormat, "option '--to-bmp' and --format %1 ask for two outputs",
     "a BMP picture and Format: %1 ask for two outputs",
     "\x83I\x83v\x83V\x83\x87\x83\x93 '--to-bmp' \x82\xC6 --format %1 \x82\xC5\x82\xCD\x8Fo"
     "\x97\xCD\x82\xAA\x93\xF1\x82\xC2\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB7",
     "BMP \x82\xCC\x8AG\x82\xC6 Format \x82\xCC %1 \x82\xC5\x82\xCD\x8Fo\x97\xCD\x82\xAA\x93"
     "\xF1\x82\xC2\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB7",
     nullptr},
    // オプション '--hexdump' と '--header' が読むのは BMP ファイルだけで、--from %1 は読みません
    // 16 進ダンプとヘッダーの値が読むのは BMP ファイルだけで、From の %1 は読みません (the page)
    {MessageId::BmpOnlyKinds,
     "options '--hexdump' and '--header' read BMP files only, not --from %1",
     "the hex dump and the header fields read BMP files only, not From: %1",
     "\x83I\x83v\x83V\x83\x87\x83\x93 '--hexdump' \x82\xC6 '--header' \x82\xAA\x93\xC7\x82"
     "\xDE\x82\xCC\x82\xCD BMP \x83t\x83@\x83"
     "C\x83\x8B\x82\xBE\x82\xAF\x82\xC5\x81"
     "A--from %1 \x82\xCD\x93\xC7\x82\xDD\x82\xDC\x82\xB9\x82\xF1",
     "16 \x90i\x83_\x83\x93\x83v\x82\xC6\x83w\x83"
     "b\x83_\x81[\x82\xCC\x92l\x82\xAA\x93\xC7\x82\xDE\x82\xCC\x82\xCD BMP \x83t\x83@\x83"
     "C\x83\x8B\x82\xBE\x82\xAF\x82\xC5\x81"
     "AFrom \x82\xCC %1 \x82\xCD\x93\xC7\x82\xDD\x82\xDC\x82\xB9\x82\xF1",
     nullptr},
    // オプション '%1' は --format %3 では意味がありません（%4 だけのものです）
    // %2 は Format の %3 では意味がありません（%4 だけのものです） (the page)
    {MessageId::SettingMeansNothing, "option '%1' means nothing for --format %3 (only for %4)",
     "%2 means nothing for Format: %3 (only for %4)",
     "\x83I\x83v\x83V\x83\x87\x83\x93 '%1' \x82\xCD --format %3 \x82\xC5\x82\xCD\x88\xD3\x96"
     "\xA1\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81i%4 \x82\xBE\x82\xAF\x82\xCC"
     "\x82\xE0\x82\xCC\x82\xC5\x82\xB7\x81j",
     "%2 \x82\xCD Format \x82\xCC %3 \x82\xC5\x82\xCD\x88\xD3\x96\xA1\x82\xAA\x82\xA0\x82"
     "\xE8\x82\xDC\x82\xB9\x82\xF1\x81i%4 \x82\xBE\x82\xAF\x82\xCC\x82\xE0\x82\xCC\x82\xC5"
     "\x82\xB7\x81j",
     nullptr},
    // オプション '%1' には -o が要ります: ソースはヘッダーを名前でインクルードします
    // %2 には出力のファイル名が要ります: ソースはヘッダーを名前でインクルードします (the page)
    {MessageId::HeaderNeedsOutput, "option '%1' needs -o: the source includes the header by name",
     "%2 needs a named output: the source includes the header by name",
     "\x83I\x83v\x83V\x83\x87\x83\x93 '%1' \x82\xC9\x82\xCD -o \x82\xAA\x97v\x82\xE8\x82\xDC"
     "\x82\xB7: \x83\\\x81[\x83X\x82\xCD\x83w\x83"
     "b\x83_\x81[\x82\xF0\x96\xBC\x91O\x82\xC5\x83"
     "C\x83\x93\x83N\x83\x8B\x81[\x83h\x82\xB5\x82\xDC\x82\xB7",
     "%2 \x82\xC9\x82\xCD\x8Fo\x97\xCD\x82\xCC\x83t\x83@\x83"
     "C\x83\x8B\x96\xBC\x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7: \x83\\\x81[\x83X\x82\xCD\x83w"
     "\x83"
     "b\x83_\x81[\x82\xF0\x96\xBC\x91O\x82\xC5\x83"
     "C\x83\x93\x83N\x83\x8B\x81[\x83h\x82\xB5\x82\xDC\x82\xB7",
     nullptr},
    // オプション '%1' が出力ファイルそのものを指しています
    // %2 が出力ファイルそのものを指しています (the page)
    {MessageId::HeaderIsOutput, "option '%1' names the output file itself",
     "%2 names the output file itself",
     "\x83I\x83v\x83V\x83\x87\x83\x93 '%1' \x82\xAA\x8Fo\x97\xCD\x83t\x83@\x83"
     "C\x83\x8B\x82\xBB\x82\xCC\x82\xE0\x82\xCC\x82\xF0\x8Ew\x82\xB5\x82\xC4\x82\xA2\x82\xDC"
     "\x82\xB7",
     "%2 \x82\xAA\x8Fo\x97\xCD\x83t\x83@\x83"
     "C\x83\x8B\x82\xBB\x82\xCC\x82\xE0\x82\xCC\x82\xF0\x8Ew\x82\xB5\x82\xC4\x82\xA2\x82\xDC"
     "\x82\xB7",
     nullptr},
    // オプション '%1' はソースの出力にだけ使えます
    // %2 はソースの出力にだけ使えます (the page)
    {MessageId::HeaderSourceOnly, "option '%1' goes with the source only",
     "%2 goes with the source only",
     "\x83I\x83v\x83V\x83\x87\x83\x93 '%1' \x82\xCD\x83\\\x81[\x83X\x82\xCC\x8Fo\x97\xCD\x82"
     "\xC9\x82\xBE\x82\xAF\x8Eg\x82\xA6\x82\xDC\x82\xB7",
     "%2 \x82\xCD\x83\\\x81[\x83X\x82\xCC\x8Fo\x97\xCD\x82\xC9\x82\xBE\x82\xAF\x8Eg\x82\xA6"
     "\x82\xDC\x82\xB7",
     nullptr},
    // 出力は %1 バイトになり、書き出せる 67108864 バイト (64 MiB) を越えます
    {MessageId::OutputTooLarge,
     "the output would be %1 bytes, more than the 67108864 (64 MiB) written at most", nullptr,
     "\x8Fo\x97\xCD\x82\xCD %1 \x83o\x83"
     "C\x83g\x82\xC9\x82\xC8\x82\xE8\x81"
     "A\x8F\x91\x82\xAB\x8Fo\x82\xB9\x82\xE9 67108864 \x83o\x83"
     "C\x83g (64 MiB) \x82\xF0\x89z\x82\xA6\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // オプション '%1' は 8x8 のフォントのソースにだけ使えます（%3 のセルには使えません）
    // 番号付きのリストは 8x8 のフォントのソースにだけあります（%3 のセルにはありません） (the page)
    {MessageId::ListingEightByEight,
     "option '%1' numbers the source of 8x8 fonts only, not of %3 cells",
     "the numbered listing is of the source of 8x8 fonts only, not of %3 cells",
     "\x83I\x83v\x83V\x83\x87\x83\x93 '%1' \x82\xCD 8x8 "
     "\x82\xCC\x83t\x83H\x83\x93\x83g\x82\xCC\x83\x5C\x81["
     "\x83X\x82\xC9\x82\xBE\x82\xAF\x8Eg\x82\xA6\x82\xDC\x82\xB7\x81i%3 "
     "\x82\xCC\x83Z\x83\x8B\x82\xC9\x82\xCD\x8Eg\x82\xA6\x82\xDC\x82\xB9\x82\xF1\x81j",
     "\x94\xD4\x8D\x86\x95t\x82\xAB\x82\xCC\x83\x8A\x83X\x83g\x82\xCD 8x8 "
     "\x82\xCC\x83t\x83H\x83\x93\x83g\x82\xCC\x83\x5C\x81[\x83X\x82\xC9\x82\xBE\x82\xAF"
     "\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81i%3 \x82\xCC\x83Z\x83\x8B\x82\xC9\x82\xCD\x82"
     "\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81j",
     nullptr},
    // オプション '%1' は '--hexdump' と '--header'
    // では意味がありません（ファイルをそのまま示します）
    // %2 は16進のリストとヘッダーの項目では意味がありません（ファイルをそのまま示します） (the
    // page)
    {MessageId::SizeNotForFileKinds,
     "option '%1' means nothing for '--hexdump' and '--header', which show the file as it is",
     "%2 means nothing for the hex listing and the header fields, which show the file as it is",
     "\x83I\x83v\x83V\x83\x87\x83\x93 '%1' \x82\xCD '--hexdump' \x82\xC6 '--header' "
     "\x82\xC5\x82\xCD\x88\xD3\x96\xA1\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81i\x83t"
     "\x83@\x83"
     "C\x83\x8B\x82\xF0\x82\xBB\x82\xCC\x82\xDC\x82\xDC\x8E\xA6\x82\xB5\x82\xDC\x82\xB7\x81j",
     "%2 \x82\xCD"
     "16\x90i\x82\xCC\x83\x8A\x83X\x83g\x82\xC6\x83w\x83"
     "b\x83_\x81[\x82\xCC\x8D\x80"
     "\x96\xDA\x82\xC5\x82\xCD\x88\xD3\x96\xA1\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1"
     "\x81i\x83t\x83@\x83"
     "C\x83\x8B\x82\xF0\x82\xBB\x82\xCC\x82\xDC\x82\xDC\x8E\xA6\x82\xB5\x82\xDC"
     "\x82\xB7\x81j",
     nullptr},
    // TrueType and OpenType
    // %1 '%3': %4 の範囲の整数でなければなりません
    // %2 '%3': %4 の範囲の整数でなければなりません (the page)
    {MessageId::SettingNumberOutside, "%1 '%3': must be a whole number within %4",
     "%2 '%3': must be a whole number within %4",
     "%1 '%3': %4 "
     "\x82\xCC\x94\xCD\x88\xCD\x82\xCC\x90\xAE\x90\x94\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82"
     "\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     "%2 '%3': %4 "
     "\x82\xCC\x94\xCD\x88\xCD\x82\xCC\x90\xAE\x90\x94\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82"
     "\xC8\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr},
    // オプション '%1' は --from %3 では意味がありません（%4 だけのものです）
    // %2 は From の %3 では意味がありません（%4 だけのものです） (the page)
    {MessageId::SettingForOtherInput, "option '%1' means nothing for --from %3 (only for %4)",
     "%2 means nothing for From: %3 (only for %4)",
     "\x83I\x83v\x83V\x83\x87\x83\x93 '%1' \x82\xCD --from %3 "
     "\x82\xC5\x82\xCD\x88\xD3\x96\xA1\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81i%4 "
     "\x82\xBE\x82\xAF\x82\xCC\x82\xE0\x82\xCC\x82\xC5\x82\xB7\x81j",
     "%2 \x82\xCD From \x82\xCC %3 "
     "\x82\xC5\x82\xCD\x88\xD3\x96\xA1\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81i%4 "
     "\x82\xBE\x82\xAF\x82\xCC\x82\xE0\x82\xCC\x82\xC5\x82\xB7\x81j",
     nullptr},
    // オプション '%1' には --antialias が要ります
    // %2 には Antialias が要ります (the page)
    {MessageId::ThresholdNeedsAntialias, "option '%1' needs --antialias", "%2 needs Antialias",
     "\x83I\x83v\x83V\x83\x87\x83\x93 '%1' \x82\xC9\x82\xCD --antialias "
     "\x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7",
     "%2 \x82\xC9\x82\xCD Antialias \x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7", nullptr},
    // TrueType フォントには --pixel-size か --size が要ります
    // TrueType フォントには Pixel size か Size が要ります (the page)
    {MessageId::TrueTypeNeedsSize, "a TrueType font needs --pixel-size or --size",
     "a TrueType font needs a Pixel size or a Size",
     "TrueType \x83t\x83H\x83\x93\x83g\x82\xC9\x82\xCD --pixel-size \x82\xA9 --size "
     "\x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7",
     "TrueType \x83t\x83H\x83\x93\x83g\x82\xC9\x82\xCD Pixel size \x82\xA9 Size "
     "\x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7",
     nullptr},
    // TrueType でも OpenType でもありません: 先頭が %1 です（00 01 00 00、"OTTO"、"true"、"ttcf"
    // のどれでもありません）
    {MessageId::TrueTypeNotSfnt,
     "not a TrueType or OpenType font: it starts with %1, not 00 01 00 00, \"OTTO\", \"true\" or "
     "\"ttcf\"",
     nullptr,
     "TrueType \x82\xC5\x82\xE0 OpenType \x82\xC5\x82\xE0\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1: "
     "\x90\xE6\x93\xAA\x82\xAA %1 \x82\xC5\x82\xB7\x81i00 01 00 00\x81"
     "A\x22OTTO\x22\x81"
     "A\x22true\x22\x81"
     "A\x22ttcf\x22 "
     "\x82\xCC\x82\xC7\x82\xEA\x82\xC5\x82\xE0\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81j",
     nullptr, nullptr},
    // フェイス %1 はありません: このファイルのフェイスは 0 から数えて %2 個です
    {MessageId::TrueTypeNoFace, "the file has no face %1: it holds %2, numbered from 0", nullptr,
     "\x83t\x83"
     "F\x83"
     "C\x83X %1 \x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1: \x82\xB1\x82\xCC\x83t\x83@\x83"
     "C\x83\x8B\x82\xCC\x83t\x83"
     "F\x83"
     "C\x83X\x82\xCD 0 \x82\xA9\x82\xE7\x90\x94\x82\xA6\x82\xC4 %2 \x8C\xC2\x82\xC5\x82\xB7",
     nullptr, nullptr},
    // このフォントには Unicode の文字マップがありません
    {MessageId::TrueTypeNoUnicode, "the font has no Unicode character map", nullptr,
     "\x82\xB1\x82\xCC\x83t\x83H\x83\x93\x83g\x82\xC9\x82\xCD Unicode "
     "\x82\xCC\x95\xB6\x8E\x9A\x83}\x83"
     "b\x83v\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // 高さ %1 ドット以下のセルになるピクセルサイズがありません
    {MessageId::TrueTypeNoSizeFits, "no pixel size gives cells at most %1 pixels high", nullptr,
     "\x8D\x82\x82\xB3 %1 \x83h\x83"
     "b\x83g\x88\xC8\x89\xBA\x82\xCC\x83Z\x83\x8B\x82\xC9\x82\xC8\x82\xE9\x83s\x83N\x83Z\x83\x8B"
     "\x83T\x83"
     "C\x83Y\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // セルが %1 x %2 ドットになります: 各辺は 1-255 の範囲でなければなりません
    {MessageId::TrueTypeCellSize,
     "the cells would be %1 x %2 pixels; each side must be within 1-255", nullptr,
     "\x83Z\x83\x8B\x82\xAA %1 x %2 \x83h\x83"
     "b\x83g\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB7: \x8A"
     "e\x95\xD3\x82\xCD 1-255 "
     "\x82\xCC\x94\xCD\x88\xCD\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE8\x82\xDC\x82"
     "\xB9\x82\xF1",
     nullptr, nullptr},
    // コード %1 のグリフはこのサイズで %2 x %3 ドットです: グリフの各辺は %4 ドットまでです
    {MessageId::TrueTypeGlyphTooLarge,
     "the glyph of code %1 is %2 x %3 pixels at this size; no glyph may pass %4 pixels a side",
     nullptr,
     "\x83R\x81[\x83h %1 \x82\xCC\x83O\x83\x8A\x83t\x82\xCD\x82\xB1\x82\xCC\x83T\x83"
     "C\x83Y\x82\xC5 %2 x %3 \x83h\x83"
     "b\x83g\x82\xC5\x82\xB7: \x83O\x83\x8A\x83t\x82\xCC\x8A"
     "e\x95\xD3\x82\xCD %4 \x83h\x83"
     "b\x83g\x82\xDC\x82\xC5\x82\xC5\x82\xB7",
     nullptr, nullptr},
    // コード %1 の文字を描けません
    {MessageId::TrueTypeGlyphRefused, "the character of code %1 cannot be rendered", nullptr,
     "\x83R\x81[\x83h %1 \x82\xCC\x95\xB6\x8E\x9A\x82\xF0\x95`\x82\xAF\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // コード %1: インクの %2 ドットがセルからはみ出し、切り捨てられます
    {MessageId::TrueTypeInkCut, "code %1: %2 pixels of ink fall outside the cell and are cut",
     nullptr,
     "\x83R\x81[\x83h %1: \x83"
     "C\x83\x93\x83N\x82\xCC %2 \x83h\x83"
     "b\x83g\x82\xAA\x83Z\x83\x8B\x82\xA9\x82\xE7\x82\xCD\x82\xDD\x8Fo\x82\xB5\x81"
     "A\x90\xD8\x82\xE8\x8E\xCC\x82\xC4\x82\xE7\x82\xEA\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // このフォントには %1 個のコードの文字がなく、空白のままです: %2
    {MessageId::TrueTypeMissing, "the font has no character for %1 codes, which stay blank: %2",
     nullptr,
     "\x82\xB1\x82\xCC\x83t\x83H\x83\x93\x83g\x82\xC9\x82\xCD %1 "
     "\x8C\xC2\x82\xCC\x83R\x81[\x83h\x82\xCC\x95\xB6\x8E\x9A\x82\xAA\x82\xC8\x82\xAD\x81"
     "A\x8B\xF3\x94\x92\x82\xCC\x82\xDC\x82\xDC\x82\xC5\x82\xB7: %2",
     nullptr, nullptr},
    // FreeType が読めません（エラー %1）
    {MessageId::FreeTypeError, "FreeType refuses it (error %1)", nullptr,
     "FreeType \x82\xAA\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81i\x83G\x83\x89\x81[ %1\x81j",
     nullptr, nullptr},
    // FreeType が読めません: 読める形式のフォントではありません（エラー %1）
    {MessageId::FreeTypeUnknownFormat, "FreeType refuses it: not a font format it reads (error %1)",
     nullptr,
     "FreeType \x82\xAA\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1: "
     "\x93\xC7\x82\xDF\x82\xE9\x8C`"
     "\x8E\xAE\x82\xCC\x83t\x83H\x83\x93\x83g\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82"
     "\xF1\x81i\x83G\x83\x89\x81[ %1\x81j",
     nullptr, nullptr},
    // FreeType が読めません: ファイルが壊れています（エラー %1）
    {MessageId::FreeTypeDamagedFile, "FreeType refuses it: the file is damaged (error %1)", nullptr,
     "FreeType \x82\xAA\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1: \x83t\x83@\x83"
     "C\x83\x8B\x82\xAA\x89\xF3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81i\x83G\x83\x89\x81[ "
     "%1\x81j",
     nullptr, nullptr},
    // FreeType が読めません: フォントのテーブルが壊れています（エラー %1）
    {MessageId::FreeTypeDamagedTable,
     "FreeType refuses it: a table of the font is damaged (error %1)", nullptr,
     "FreeType \x82\xAA\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1: "
     "\x83t\x83H\x83\x93\x83g\x82\xCC\x83"
     "e\x81["
     "\x83u\x83\x8B\x82\xAA\x89\xF3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81i\x83G\x83\x89\x81[ "
     "%1\x81j",
     nullptr, nullptr},
    // FreeType が読めません: 必要なテーブルがありません（エラー %1）
    {MessageId::FreeTypeTableMissing,
     "FreeType refuses it: a table the font needs is missing (error %1)", nullptr,
     "FreeType \x82\xAA\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1: \x95K\x97v\x82\xC8\x83"
     "e\x81[\x83u\x83\x8B\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81i\x83G\x83\x89\x81[ "
     "%1\x81j",
     nullptr, nullptr},
    // FreeType が読めません: フォントのデータの途中でファイルが終わっています（エラー %1）
    {MessageId::FreeTypeFileShort,
     "FreeType refuses it: the file ends inside the font's data (error %1)", nullptr,
     "FreeType \x82\xAA\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1: "
     "\x83t\x83H\x83\x93\x83g\x82\xCC\x83"
     "f\x81[\x83^\x82\xCC\x93r\x92\x86\x82\xC5\x83t\x83@\x83"
     "C\x83\x8B\x82\xAA\x8FI\x82\xED\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81i\x83G\x83\x89\x81["
     " %1\x81j",
     nullptr, nullptr},
    // FreeType が読めません: グリフが壊れています（エラー %1）
    {MessageId::FreeTypeDamagedGlyph, "FreeType refuses it: a glyph is damaged (error %1)", nullptr,
     "FreeType \x82\xAA\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1: "
     "\x83O\x83\x8A\x83t\x82\xAA\x89\xF3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81i\x83G\x83\x89"
     "\x81[ %1\x81j",
     nullptr, nullptr},
    // FreeType が読めません: フォントのヒンティングのプログラムが失敗します（エラー %1）
    {MessageId::FreeTypeHinting, "FreeType refuses it: the font's hinting program fails (error %1)",
     nullptr,
     "FreeType \x82\xAA\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1: "
     "\x83t\x83H\x83\x93\x83g\x82\xCC\x83q\x83\x93\x83"
     "e\x83"
     "B\x83\x93\x83O\x82\xCC\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xAA\x8E\xB8\x94s\x82\xB5\x82\xDC"
     "\x82\xB7\x81i\x83G\x83\x89\x81[ %1\x81j",
     nullptr, nullptr},
    // FreeType が読めません: このピクセルサイズのアウトラインもビットマップもありません（エラー
    // %1）
    {MessageId::FreeTypePixelSize,
     "FreeType refuses it: the font has neither outlines nor bitmaps of this pixel size (error %1)",
     nullptr,
     "FreeType \x82\xAA\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1: "
     "\x82\xB1\x82\xCC\x83s\x83N\x83Z\x83\x8B\x83T\x83"
     "C\x83Y\x82\xCC\x83"
     "A\x83"
     "E\x83g\x83\x89\x83"
     "C\x83\x93\x82\xE0\x83r\x83"
     "b\x83g\x83}\x83"
     "b\x83v\x82\xE0\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81i\x83G\x83\x89\x81[ %1\x81j",
     nullptr, nullptr},
    // FreeType が読めません: メモリが足りません（エラー %1）
    {MessageId::FreeTypeOutOfMemory, "FreeType refuses it: out of memory (error %1)", nullptr,
     "FreeType \x82\xAA\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1: "
     "\x83\x81\x83\x82\x83\x8A\x82\xAA\x91\xAB\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81i\x83G\x83\x89"
     "\x81[ %1\x81j",
     nullptr, nullptr},
    // Character sets and maps
    // %1 '%3': その文字セットはありません（--charset list で一覧が出ます）
    // %2 '%3': その文字セットはありません (the page)
    {MessageId::CharsetUnknown, "%1 '%3': no such character set (--charset list names them)",
     "%2 '%3': no such character set",
     "%1 '%3': \x82\xBB\x82\xCC\x95\xB6\x8E\x9A\x83Z\x83"
     "b\x83g\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81i--charset list "
     "\x82\xC5\x88\xEA\x97\x97\x82\xAA\x8Fo\x82\xDC\x82\xB7\x81j",
     "%2 '%3': \x82\xBB\x82\xCC\x95\xB6\x8E\x9A\x83Z\x83"
     "b\x83g\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr},
    // %1 '%3' は文字セット %4 の最後のコード 255 を超えています
    // %2 '%3' は文字セット %4 の最後のコード 255 を超えています (the page)
    {MessageId::RangeBeyondCharset, "%1 '%3' goes past 255, the last code of the character set %4",
     "%2 '%3' goes past 255, the last code of the character set %4",
     "%1 '%3' \x82\xCD\x95\xB6\x8E\x9A\x83Z\x83"
     "b\x83g %4 \x82\xCC\x8D\xC5\x8C\xE3\x82\xCC\x83R\x81[\x83h 255 "
     "\x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7",
     "%2 '%3' \x82\xCD\x95\xB6\x8E\x9A\x83Z\x83"
     "b\x83g %4 \x82\xCC\x8D\xC5\x8C\xE3\x82\xCC\x83R\x81[\x83h 255 "
     "\x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7",
     nullptr},
    // %1 には各コードの文字を決める --charset か --map が要ります
    // %2 には各コードの文字を決める Character set か Map が要ります (the page)
    {MessageId::MissingNeedsCharacters,
     "%1 needs --charset or --map, which give each code its character",
     "%2 needs a Character set or a Map, which give each code its character",
     "%1 \x82\xC9\x82\xCD\x8A"
     "e\x83R\x81[\x83h\x82\xCC\x95\xB6\x8E\x9A\x82\xF0\x8C\x88\x82\xDF\x82\xE9 --charset \x82\xA9 "
     "--map \x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7",
     "%2 \x82\xC9\x82\xCD\x8A"
     "e\x83R\x81[\x83h\x82\xCC\x95\xB6\x8E\x9A\x82\xF0\x8C\x88\x82\xDF\x82\xE9 Character set "
     "\x82\xA9 Map \x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7",
     nullptr},
    // %1 '%3': U+XXXX の形の文字ではありません（16 進 4-6 桁）
    // %2 '%3': U+XXXX の形の文字ではありません（16 進 4-6 桁） (the page)
    {MessageId::CodePointNotCharacter, "%1 '%3': not a character as U+XXXX (4 to 6 hex digits)",
     "%2 '%3': not a character as U+XXXX (4 to 6 hex digits)",
     "%1 '%3': U+XXXX "
     "\x82\xCC\x8C`"
     "\x82\xCC\x95\xB6\x8E\x9A\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81i16 "
     "\x90i 4-6 \x8C\x85\x81j",
     "%2 '%3': U+XXXX "
     "\x82\xCC\x8C`"
     "\x82\xCC\x95\xB6\x8E\x9A\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81i16 "
     "\x90i 4-6 \x8C\x85\x81j",
     nullptr},
    // %1 '%3': グリフになる文字ではありません（制御文字、サロゲート、または U+10FFFF より後）
    // %2 '%3': グリフになる文字ではありません（制御文字、サロゲート、または U+10FFFF より後） (the
    // page)
    {MessageId::CodePointOutside,
     "%1 '%3': not a character a glyph can be (a control character, a surrogate, or past U+10FFFF)",
     "%2 '%3': not a character a glyph can be (a control character, a surrogate, or past U+10FFFF)",
     "%1 '%3': "
     "\x83O\x83\x8A\x83t\x82\xC9\x82\xC8\x82\xE9\x95\xB6\x8E\x9A\x82\xC5\x82\xCD\x82\xA0\x82\xE8"
     "\x82\xDC\x82\xB9\x82\xF1\x81i\x90\xA7\x8C\xE4\x95\xB6\x8E\x9A\x81"
     "A\x83T\x83\x8D\x83Q\x81[\x83g\x81"
     "A\x82\xDC\x82\xBD\x82\xCD U+10FFFF \x82\xE6\x82\xE8\x8C\xE3\x81j",
     "%2 '%3': "
     "\x83O\x83\x8A\x83t\x82\xC9\x82\xC8\x82\xE9\x95\xB6\x8E\x9A\x82\xC5\x82\xCD\x82\xA0\x82\xE8"
     "\x82\xDC\x82\xB9\x82\xF1\x81i\x90\xA7\x8C\xE4\x95\xB6\x8E\x9A\x81"
     "A\x83T\x83\x8D\x83Q\x81[\x83g\x81"
     "A\x82\xDC\x82\xBD\x82\xCD U+10FFFF \x82\xE6\x82\xE8\x8C\xE3\x81j",
     nullptr},
    // %1 行目: '%2' は CODE U+XXXX の形ではありません
    {MessageId::MapLineNotPair, "line %1: '%2' is not CODE U+XXXX", nullptr,
     "%1 \x8Ds\x96\xDA: '%2' \x82\xCD CODE U+XXXX "
     "\x82\xCC\x8C`\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // %1 行目: コード %2 は 0-0xFFFF の範囲を外れています
    {MessageId::MapCodeOutside, "line %1: code %2 is outside 0-0xFFFF", nullptr,
     "%1 \x8Ds\x96\xDA: \x83R\x81[\x83h %2 \x82\xCD 0-0xFFFF "
     "\x82\xCC\x94\xCD\x88\xCD\x82\xF0\x8AO\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // %1 行目: %2 は U+10FFFF より後です
    {MessageId::MapCodePointOutside, "line %1: %2 is past U+10FFFF", nullptr,
     "%1 \x8Ds\x96\xDA: %2 \x82\xCD U+10FFFF \x82\xE6\x82\xE8\x8C\xE3\x82\xC5\x82\xB7", nullptr,
     nullptr},
    // %1 行目: コード %2 がもう一度あります（最初は %3 行目）
    {MessageId::MapCodeTwice, "line %1: code %2 is given again, first on line %3", nullptr,
     "%1 \x8Ds\x96\xDA: \x83R\x81[\x83h %2 "
     "\x82\xAA\x82\xE0\x82\xA4\x88\xEA\x93x\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81i\x8D\xC5\x8F\x89"
     "\x82\xCD %3 \x8Ds\x96\xDA\x81j",
     nullptr, nullptr},
    // 32 MiB を超えています。65536 個のコードのどの表よりも大きなファイルです
    {MessageId::MapTooLarge, "larger than 32 MiB, more than any map of 65536 codes", nullptr,
     "32 MiB \x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81"
     "B65536 "
     "\x8C\xC2\x82\xCC\x83R\x81["
     "\x83h\x82\xCC\x82\xC7\x82\xCC\x95\x5C\x82\xE6\x82\xE8\x82\xE0\x91\xE5\x82\xAB\x82\xC8\x83t"
     "\x83@\x83"
     "C\x83\x8B\x82\xC5\x82\xB7",
     nullptr, nullptr},
    // %1 はどのグリフがどの文字かを示していません。--charset、--map、--missing
    // にはそれが要ります（Unicode 表のある PSF、BDF、PCF、TrueType のフォントは示しています）
    // %1 はどのグリフがどの文字かを示していません。Character set、Map、Missing
    // にはそれが要ります（Unicode 表のある PSF、BDF、PCF、TrueType のフォントは示しています） (the
    // page)
    {MessageId::CharactersNotSaid,
     "%1 does not say which character each glyph is, which --charset, --map and --missing need (a "
     "PSF font with a Unicode table, a BDF, PCF or TrueType font does)",
     "%1 does not say which character each glyph is, which Character set, Map and Missing need (a "
     "PSF font with a Unicode table, a BDF, PCF or TrueType font does)",
     "%1 "
     "\x82\xCD\x82\xC7\x82\xCC\x83O\x83\x8A\x83t\x82\xAA\x82\xC7\x82\xCC\x95\xB6\x8E\x9A\x82\xA9"
     "\x82\xF0\x8E\xA6\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81"
     "B--charset\x81"
     "A--map\x81"
     "A--missing \x82\xC9\x82\xCD\x82\xBB\x82\xEA\x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7\x81iUnicode "
     "\x95\x5C\x82\xCC\x82\xA0\x82\xE9 PSF\x81"
     "ABDF\x81"
     "APCF\x81"
     "ATrueType "
     "\x82\xCC\x83t\x83H\x83\x93\x83g\x82\xCD\x8E\xA6\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81j",
     "%1 "
     "\x82\xCD\x82\xC7\x82\xCC\x83O\x83\x8A\x83t\x82\xAA\x82\xC7\x82\xCC\x95\xB6\x8E\x9A\x82\xA9"
     "\x82\xF0\x8E\xA6\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81"
     "BCharacter set\x81"
     "AMap\x81"
     "AMissing \x82\xC9\x82\xCD\x82\xBB\x82\xEA\x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7\x81iUnicode "
     "\x95\x5C\x82\xCC\x82\xA0\x82\xE9 PSF\x81"
     "ABDF\x81"
     "APCF\x81"
     "ATrueType "
     "\x82\xCC\x83t\x83H\x83\x93\x83g\x82\xCD\x8E\xA6\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81j",
     nullptr},
    // フォントには %1 個のコードの文字のグリフがなく、空白のままです（--missing で埋められます）:
    // %2
    // フォントには %1 個のコードの文字のグリフがなく、空白のままです（Missing で埋められます）: %2
    // (the page)
    {MessageId::CharactersMissing,
     "the font has no glyph for the character of %1 of the codes, which stay blank (--missing "
     "fills them): %2",
     "the font has no glyph for the character of %1 of the codes, which stay blank (Missing fills "
     "them): %2",
     "\x83t\x83H\x83\x93\x83g\x82\xC9\x82\xCD %1 "
     "\x8C\xC2\x82\xCC\x83R\x81["
     "\x83h\x82\xCC\x95\xB6\x8E\x9A\x82\xCC\x83O\x83\x8A\x83t\x82\xAA\x82\xC8\x82\xAD\x81"
     "A\x8B\xF3\x94\x92\x82\xCC\x82\xDC\x82\xDC\x82\xC5\x82\xB7\x81i--missing "
     "\x82\xC5\x96\x84\x82\xDF\x82\xE7\x82\xEA\x82\xDC\x82\xB7\x81j: %2",
     "\x83t\x83H\x83\x93\x83g\x82\xC9\x82\xCD %1 "
     "\x8C\xC2\x82\xCC\x83R\x81["
     "\x83h\x82\xCC\x95\xB6\x8E\x9A\x82\xCC\x83O\x83\x8A\x83t\x82\xAA\x82\xC8\x82\xAD\x81"
     "A\x8B\xF3\x94\x92\x82\xCC\x82\xDC\x82\xDC\x82\xC5\x82\xB7\x81iMissing "
     "\x82\xC5\x96\x84\x82\xDF\x82\xE7\x82\xEA\x82\xDC\x82\xB7\x81j: %2",
     nullptr},
    // --missing %1: フォントにはその文字のグリフもありません
    // Missing %1: フォントにはその文字のグリフもありません (the page)
    {MessageId::MissingNotInFont, "--missing %1: the font has no glyph for that character either",
     "Missing %1: the font has no glyph for that character either",
     "--missing %1: "
     "\x83t\x83H\x83\x93\x83g\x82\xC9\x82\xCD\x82\xBB\x82\xCC\x95\xB6\x8E\x9A\x82\xCC\x83O\x83\x8A"
     "\x83t\x82\xE0\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     "Missing %1: "
     "\x83t\x83H\x83\x93\x83g\x82\xC9\x82\xCD\x82\xBB\x82\xCC\x95\xB6\x8E\x9A\x82\xCC\x83O\x83\x8A"
     "\x83t\x82\xE0\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr},
    // %1 個のコードを %2 x %3 のセルにすると %4 バイトになり、保持できる 67108864 バイト (64 MiB)
    // を超えます
    {MessageId::FontCellsTooLarge,
     "%1 codes in cells of %2 x %3 would take %4 bytes, more than the 67108864 (64 MiB) held at "
     "most",
     nullptr,
     "%1 \x8C\xC2\x82\xCC\x83R\x81[\x83h\x82\xF0 %2 x %3 "
     "\x82\xCC\x83Z\x83\x8B\x82\xC9\x82\xB7\x82\xE9\x82\xC6 %4 \x83o\x83"
     "C\x83g\x82\xC9\x82\xC8\x82\xE8\x81"
     "A\x95\xDB\x8E\x9D\x82\xC5\x82\xAB\x82\xE9 67108864 \x83o\x83"
     "C\x83g (64 MiB) \x82\xF0\x92\xB4\x82\xA6\x82\xDC\x82\xB7",
     nullptr, nullptr},
    // 読んだフォントはコード %1-%2 のもので、%3-%4 のすべてはありません
    {MessageId::RangeNotHeld, "the font read holds codes %1-%2, not all of %3-%4", nullptr,
     "\x93\xC7\x82\xF1\x82\xBE\x83t\x83H\x83\x93\x83g\x82\xCD\x83R\x81[\x83h %1-%2 "
     "\x82\xCC\x82\xE0\x82\xCC\x82\xC5\x81"
     "A%3-%4 \x82\xCC\x82\xB7\x82\xD7\x82\xC4\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // Readers' characters (PSF Unicode tables, BDF and PCF registries)
    // PSF フォントに Unicode 表がないため、どのグリフがどの文字かわかりません。
    // --charset、--map、--missing にはそれが要ります
    // PSF フォントに Unicode 表がないため、どのグリフがどの文字かわかりません。
    // Character set、Map、Missing にはそれが要ります (the page)
    {MessageId::PsfNoUnicodeTable,
     "the PSF font has no Unicode table, so it does not say which character each glyph is, which "
     "--charset, --map and --missing need",
     "the PSF font has no Unicode table, so it does not say which character each glyph is, which "
     "Character set, Map and Missing need",
     "PSF \x83t\x83H\x83\x93\x83g\x82\xC9 Unicode "
     "\x95\x5C\x82\xAA\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x81"
     "A\x82\xC7\x82\xCC\x83O\x83\x8A\x83t\x82\xAA\x82\xC7\x82\xCC\x95\xB6\x8E\x9A\x82\xA9\x82\xED"
     "\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
     "B--charset\x81"
     "A--map\x81"
     "A--missing \x82\xC9\x82\xCD\x82\xBB\x82\xEA\x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7",
     "PSF \x83t\x83H\x83\x93\x83g\x82\xC9 Unicode "
     "\x95\x5C\x82\xAA\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x81"
     "A\x82\xC7\x82\xCC\x83O\x83\x8A\x83t\x82\xAA\x82\xC7\x82\xCC\x95\xB6\x8E\x9A\x82\xA9\x82\xED"
     "\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
     "BCharacter set\x81"
     "AMap\x81"
     "AMissing \x82\xC9\x82\xCD\x82\xBB\x82\xEA\x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7",
     nullptr},
    // Unicode 表がファイルの終わり（%1 バイト）を越えています（グリフ %2 の項目）
    {MessageId::PsfTableCutShort,
     "the Unicode table runs past the end of the file (%1 bytes) in the entries of glyph %2",
     nullptr,
     "Unicode \x95\x5C\x82\xAA\x83t\x83@\x83"
     "C\x83\x8B\x82\xCC\x8FI\x82\xED\x82\xE8\x81i%1 \x83o\x83"
     "C\x83g\x81j\x82\xF0\x89z\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81i\x83O\x83\x8A\x83t %2 "
     "\x82\xCC\x8D\x80\x96\xDA\x81j",
     nullptr, nullptr},
    // Unicode 表のグリフ %1 の項目がバイト %2 で UTF-8 になっていません
    {MessageId::PsfTableNotUtf8, "the Unicode table's entries of glyph %1 are not UTF-8 at byte %2",
     nullptr,
     "Unicode \x95\x5C\x82\xCC\x83O\x83\x8A\x83t %1 \x82\xCC\x8D\x80\x96\xDA\x82\xAA\x83o\x83"
     "C\x83g %2 \x82\xC5 UTF-8 \x82\xC9\x82\xC8\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1",
     nullptr, nullptr},
    // フォントが文字集合（CHARSET_REGISTRY と CHARSET_ENCODING）を示していないため、
    // どのグリフがどの文字かわかりません。--charset、--map、--missing にはそれが要ります
    // フォントが文字集合（CHARSET_REGISTRY と CHARSET_ENCODING）を示していないため、
    // どのグリフがどの文字かわかりません。Character set、Map、Missing にはそれが要ります (the page)
    {MessageId::RegistryNotGiven,
     "the font names no character set (CHARSET_REGISTRY and CHARSET_ENCODING), so which character "
     "each glyph is is not known, which --charset, --map and --missing need",
     "the font names no character set (CHARSET_REGISTRY and CHARSET_ENCODING), so which character "
     "each glyph is is not known, which Character set, Map and Missing need",
     "\x83t\x83H\x83\x93\x83g\x82\xAA\x95\xB6\x8E\x9A\x8FW\x8D\x87\x81iCHARSET_REGISTRY \x82\xC6 "
     "CHARSET_"
     "ENCODING\x81j\x82\xF0\x8E\xA6\x82\xB5\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x81"
     "A\x82\xC7\x82\xCC\x83O\x83\x8A\x83t\x82\xAA\x82\xC7\x82\xCC\x95\xB6\x8E\x9A\x82\xA9\x82\xED"
     "\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
     "B--charset\x81"
     "A--map\x81"
     "A--missing \x82\xC9\x82\xCD\x82\xBB\x82\xEA\x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7",
     "\x83t\x83H\x83\x93\x83g\x82\xAA\x95\xB6\x8E\x9A\x8FW\x8D\x87\x81iCHARSET_REGISTRY \x82\xC6 "
     "CHARSET_"
     "ENCODING\x81j\x82\xF0\x8E\xA6\x82\xB5\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x81"
     "A\x82\xC7\x82\xCC\x83O\x83\x8A\x83t\x82\xAA\x82\xC7\x82\xCC\x95\xB6\x8E\x9A\x82\xA9\x82\xED"
     "\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
     "BCharacter set\x81"
     "AMap\x81"
     "AMissing \x82\xC9\x82\xCD\x82\xBB\x82\xEA\x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7",
     nullptr},
    // フォントの文字集合 %1（CHARSET_REGISTRY と CHARSET_ENCODING）はこのプログラムが
    // 変換できるもの（ISO10646-1、ISO8859-N、KOI8-R、KOI8-U、JISX0201.1976-0、microsoft-cpNNNN、
    // IBM-CPNNN）ではないため、どのグリフがどの文字かわかりません。--charset、--map、--missing
    // にはそれが要ります
    // フォントの文字集合 %1（CHARSET_REGISTRY と CHARSET_ENCODING）はこのプログラムが
    // 変換できるもの（ISO10646-1、ISO8859-N、KOI8-R、KOI8-U、JISX0201.1976-0、microsoft-cpNNNN、
    // IBM-CPNNN）ではないため、どのグリフがどの文字かわかりません。Character set、Map、Missing
    // にはそれが要ります (the page)
    {MessageId::RegistryUnknown,
     "the font's character set %1 (CHARSET_REGISTRY and CHARSET_ENCODING) is not one this program "
     "converts (ISO10646-1, ISO8859-N, KOI8-R, KOI8-U, JISX0201.1976-0, microsoft-cpNNNN, "
     "IBM-CPNNN), so which character each glyph is is not known, which --charset, --map and "
     "--missing need",
     "the font's character set %1 (CHARSET_REGISTRY and CHARSET_ENCODING) is not one this program "
     "converts (ISO10646-1, ISO8859-N, KOI8-R, KOI8-U, JISX0201.1976-0, microsoft-cpNNNN, "
     "IBM-CPNNN), so which character each glyph is is not known, which Character set, Map and "
     "Missing need",
     "\x83t\x83H\x83\x93\x83g\x82\xCC\x95\xB6\x8E\x9A\x8FW\x8D\x87 %1\x81iCHARSET_REGISTRY "
     "\x82\xC6 "
     "CHARSET_"
     "ENCODING\x81j\x82\xCD\x82\xB1\x82\xCC\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xAA\x95\xCF\x8A"
     "\xB7\x82\xC5\x82\xAB\x82\xE9\x82\xE0\x82\xCC\x81iISO10646-1\x81"
     "AISO8859-N\x81"
     "AKOI8-R\x81"
     "AKOI8-U\x81"
     "AJISX0201.1976-0\x81"
     "Amicrosoft-cpNNNN\x81"
     "AIBM-CPNNN\x81j\x82\xC5\x82\xCD\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x81"
     "A\x82\xC7\x82\xCC\x83O\x83\x8A\x83t\x82\xAA\x82\xC7\x82\xCC\x95\xB6\x8E\x9A\x82\xA9\x82\xED"
     "\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
     "B--charset\x81"
     "A--map\x81"
     "A--missing \x82\xC9\x82\xCD\x82\xBB\x82\xEA\x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7",
     "\x83t\x83H\x83\x93\x83g\x82\xCC\x95\xB6\x8E\x9A\x8FW\x8D\x87 %1\x81iCHARSET_REGISTRY "
     "\x82\xC6 "
     "CHARSET_"
     "ENCODING\x81j\x82\xCD\x82\xB1\x82\xCC\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xAA\x95\xCF\x8A"
     "\xB7\x82\xC5\x82\xAB\x82\xE9\x82\xE0\x82\xCC\x81iISO10646-1\x81"
     "AISO8859-N\x81"
     "AKOI8-R\x81"
     "AKOI8-U\x81"
     "AJISX0201.1976-0\x81"
     "Amicrosoft-cpNNNN\x81"
     "AIBM-CPNNN\x81j\x82\xC5\x82\xCD\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x81"
     "A\x82\xC7\x82\xCC\x83O\x83\x8A\x83t\x82\xAA\x82\xC7\x82\xCC\x95\xB6\x8E\x9A\x82\xA9\x82\xED"
     "\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
     "BCharacter set\x81"
     "AMap\x81"
     "AMissing \x82\xC9\x82\xCD\x82\xBB\x82\xEA\x82\xAA\x97v\x82\xE8\x82\xDC\x82\xB7",
     nullptr},

    // Codes beyond 255 (pictures, C arrays, writers)
    // %1 '%3' は %4 個のコードです。255 を超えるコードの BMP は 256 個までです
    // %2 '%3' は %4 個のコードです。255 を超えるコードの BMP は 256 個までです (the page)
    {MessageId::BmpRangeTooLong,
     "%1 '%3' holds %4 codes; a BMP of codes past 255 holds 256 at most",
     "%2 '%3' holds %4 codes; a BMP of codes past 255 holds 256 at most",
     "%1 '%3' \x82\xCD %4 \x8C\xC2\x82\xCC\x83R\x81[\x83h\x82\xC5\x82\xB7\x81"
     "B255 \x82\xF0\x92\xB4\x82\xA6\x82\xE9\x83R\x81[\x83h\x82\xCC BMP \x82\xCD 256 "
     "\x8C\xC2\x82\xDC\x82\xC5\x82\xC5\x82\xB7",
     "%2 '%3' \x82\xCD %4 \x8C\xC2\x82\xCC\x83R\x81[\x83h\x82\xC5\x82\xB7\x81"
     "B255 \x82\xF0\x92\xB4\x82\xA6\x82\xE9\x83R\x81[\x83h\x82\xCC BMP \x82\xCD 256 "
     "\x8C\xC2\x82\xDC\x82\xC5\x82\xC5\x82\xB7",
     nullptr},
};
// Derived from the array itself, whose declaration leaves its bound open, so adding or removing a
// row needs no second edit. With a fixed bound a forgotten row would turn into an empty one
// holding null texts, and the count would still look right.
constexpr size_t kMessageRowCount = sizeof kMessageRows / sizeof kMessageRows[0];
// This relies on MessageId::Count being the last enumerator and on the ids before it running from
// 0 without gaps, so that its value is the number of messages. A new message therefore needs its
// enumerator and its row in the same change, or the build stops here. The comparison is of
// numbers, not of ids, so the new row has to carry the new id.
static_assert(kMessageRowCount == static_cast<size_t>(MessageId::Count),
              "one row for each message");

// Finds a row by walking the table from its start, at the cost of one comparison for each row
// passed, once per pattern built. The reference is to constant static storage, so it and the text
// pointers inside stay valid for the whole run. Callers need no null test, because an id without a
// row gets a row as well.
const MessageRow& RowOf(MessageId id) {
  // Bound by reference on purpose of the return below, which hands out the table's own element.
  // Taken by value, the returned reference would point to a copy that ends with its pass of the
  // loop.
  for (const MessageRow& row : kMessageRows) {
    if (row.id == id) return row;
  }
  // Reached when no row has the id, as with MessageId::Count, which is a number of messages and
  // not a message. A reference has to refer to some row, and this gives the first one,
  // CheckSignature. Whatever row is moved to the top of the table takes over this part.
  return kMessageRows[0];
}

// Gives the English words that FileErrorMessage writes before the reason. The results are string
// literals, so there is nothing to free and they outlive the call. FileStepTextCp932 is the
// Japanese counterpart but groups the steps differently: here Open and Replace have words of their
// own, there they share one text.
const char* FileStepEnglish(FileStep step) {
  // There is no default label: each step is named, and one added to FileStep later leaves the
  // switch and gets the general word at the end until it has a case here. FileStepTextCp932 has to
  // be extended at the same time, or the two languages will word the new step differently.
  switch (step) {
    case FileStep::Open:
      return "cannot open";
    case FileStep::Read:
      return "cannot read";
    case FileStep::Write:
      return "cannot write";
    case FileStep::Replace:
      return "cannot replace";
    // None names no step that could be blamed. An error that arrives with it leaves the switch and
    // is worded as "failed", without claiming that opening, reading or writing went wrong.
    case FileStep::None:
      break;
  }
  // Also covers a value outside the enumerators, which an enum class can hold after a cast. With
  // this line each path returns a non-null text, and FileErrorMessage depends on that when it
  // builds a std::string from the result.
  return "failed";
}

}  // namespace

// Returns a row's text in UTF-8 with its numbered marks still in place; MessageText fills them in.
// The language is decided first, then the front end, where a null page text falls back to the
// converter's. In English, ImageSize gives the page the wording with "a Size" and the converter
// the one with "--size", while NotGzip, which has no page text, gives both the same sentence.
std::string MessagePattern(MessageId id, MessageWords words) {
  const MessageRow& row = RowOf(id);
  // A front end other than Page is treated as the converter. A further FrontEnd value would
  // therefore get the texts that name command-line options until it is given texts of its own.
  const bool page = words.frontEnd == FrontEnd::Page;
  // Japanese is the one language asked for by name; another value takes the English return at the
  // end. The two paths differ in more than wording: Japanese texts are stored in code page 932 and
  // need converting, and they may get the dialog's text in front.
  if (words.language == MessageLanguage::Japanese) {
    // The page's text is tested for null before it is chosen, but the converter's is not, because
    // each row of the table has one. A new row has to keep to that, since strlen has no defined
    // result for a null pointer.
    const char* japanese = page && row.japanesePage != nullptr ? row.japanesePage : row.japanese;
    // The text is converted before anything is joined to it. The dialog's text added below is
    // already UTF-8, and so are the parameters that MessageText puts in; adding either to code
    // page 932 bytes would leave one string in two encodings. The byte count excludes the
    // terminator, so no zero byte ends up in the result.
    std::string text = Utf8FromCp932(japanese, std::strlen(japanese));
    // For a header check the line reads as the dialog's sentence, a colon, and then the details
    // with the numbers. The dialog's text becomes part of the pattern and is scanned by
    // MessageText too, so a percent sign followed by a digit in it would be taken for a mark. Its
    // line end has to be gone by now, or the line would break before the colon.
    return row.dialog != nullptr ? DialogText(row.dialog) + ": " + text : text;
  }
  // The null test has to come before the choice, because the std::string returned here is built
  // from the chosen pointer and cannot be built from null. The header checks get no dialog text on
  // this path, so their English lines start directly with the details.
  return page && row.englishPage != nullptr ? row.englishPage : row.english;
}

// Builds the finished text in one pass over the pattern. CheckHeight with the parameters "-8" and
// "8" turns "height is %1 pixels, must be %2" into "height is -8 pixels, must be 8". Marks may
// come in any order: the Japanese InkShare has %2 before %1. A parameter without a mark is dropped
// silently, as in ReadsAs, whose English text uses %1 and %2 and whose Japanese text uses %1
// alone.
std::string MessageText(const Message& message, MessageWords words) {
  // The parameters go into the UTF-8 text: a code page 932 character's second byte may be any
  // ASCII character.
  const std::string pattern = MessagePattern(message.id, words);
  // The result grows in a string of its own and the pattern is not edited, so text that has been
  // inserted is not scanned again. A parameter that contains "%2", which a file name or a piece of
  // the user's input may, is copied as it stands even when a second parameter exists.
  std::string text;
  // The loop steps through bytes, not characters. That works on UTF-8, where each byte of a
  // multi-byte character is 0x80 or above, so that none of them can look like a percent sign or a
  // digit.
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The value is worked out before it is known whether the character is a digit. One below '0'
    // gives a negative difference, which the cast turns into a huge size_t: a space gives 32 - 48
    // = -16. A letter gives too much as well, 'A' being 65 - 48 = 17. The range test that follows
    // rejects both. At the last byte nothing follows, and 0 stands for no mark.
    const size_t number = i + 1 < pattern.size() ? static_cast<size_t>(pattern[i + 1] - '0') : 0;
    // A mark needs a percent sign, one digit from 1 to 9 and a parameter at that position. A
    // single digit is read, so "%10" means parameter 1 followed by "0", and a message can use nine
    // parameters at most; BdfGlyphOutside uses eight. A mark without its parameter stays visible:
    // given two parameters, "%3" comes out as "%3". A percent sign needs no escaping unless such a
    // digit follows it.
    if (pattern[i] == '%' && number >= 1 && number <= 9 && number <= message.parameters.size()) {
      // Marks count from 1 and the list of parameters from 0. The condition has made sure that
      // number is at least 1, so the subtraction cannot wrap round, and at most the size of the
      // list, so the index lies inside it.
      text += message.parameters[number - 1];
      // Skips the digit, while the loop's own step skips the percent sign. Without this, the digit
      // would be copied as ordinary text on the next pass, and "%1" with the parameter "8" would
      // come out as "81".
      ++i;
    } else {
      // Takes ordinary bytes and also the percent sign of a mark that was refused, whose digit
      // then follows on the next pass. The bytes of a multi-byte character arrive one after
      // another in their order, so the character is whole again in the result.
      text += pattern[i];
    }
  }
  return text;
}

// Decides the language from the values of three locale variables in the precedence POSIX gives
// them. The first one that is set and not empty decides alone, whatever it says. With "C" for
// LC_ALL and "ja_JP.UTF-8" for LANG the result is English, because LANG is not looked at. With
// LC_ALL empty and LC_MESSAGES null, the same LANG gives Japanese.
MessageLanguage MessageLanguageFor(const char* lcAll, const char* lcMessages, const char* lang) {
  // The order inside the braces is the order of precedence, so changing it changes which variable
  // wins. The list holds copies of the three pointers; the strings themselves stay where they are.
  for (const char* value : {lcAll, lcMessages, lang}) {
    // A null pointer stands for a variable that is not set, and an empty value counts as not set
    // either. The null test has to come first, since the second test reads through the pointer.
    if (value == nullptr || value[0] == '\0') continue;
    // Returns for either outcome, so a value in another language ends the search too and the later
    // variables are not consulted. Comparing two bytes accepts "ja", "ja_JP" and "ja_JP.UTF-8"
    // alike; the encoding after the dot has no influence, as the messages are UTF-8 in any case.
    // The comparison respects case, so "JA" gives English, and "j" alone differs at its terminator
    // and gives English as well.
    return std::strncmp(value, "ja", 2) == 0 ? MessageLanguage::Japanese : MessageLanguage::English;
  }
  // Reached when each of the three values is null or empty, so an environment without locale
  // settings gets English.
  return MessageLanguage::English;
}

// Passes the three variables to MessageLanguageFor, which holds the whole decision and can also be
// called with values from elsewhere. std::getenv gives null for a variable that is not set, and
// that is one of the values skipped there. The strings belong to the environment: they are read
// during this call, not kept and not to be freed. The result is not stored either, so a second
// call reads the environment again.
MessageLanguage MessageLanguageFromEnvironment() {
  // NOLINTNEXTLINE(concurrency-mt-unsafe): read once, before any thread starts.
  return MessageLanguageFor(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

// Writes one line per message: the program, the file if there is one, and the text. With "prog" as
// the program, a failed open of a.bmp gives "prog: a.bmp: cannot open: " followed by the reason.
// An empty list gives an empty string, and the last line ends in a line feed like the others, so
// the results of several calls can be put together directly.
std::string FormatFileMessages(const char* program, const FileMessages& messages) {
  std::string text;
  // The messages keep the order of the list and none is merged with another. Two messages about
  // the same file give two lines that both name it, so each line can be understood without the one
  // before.
  for (const FileMessage& message : messages) {
    // The name is repeated on each line and must not be null, because appending a null character
    // pointer to a std::string has no defined result. It is added as given, so a caller that wants
    // a bare name instead of a path has to shorten it first.
    text += program;
    text += ": ";
    // A message about no file in particular (the options, say) names none.
    if (!message.file.empty()) {
      // The name is added as the message holds it, without quoting or conversion. It therefore has
      // to be in the encoding of the text beside it, which is UTF-8 for the texts made here;
      // otherwise one line would mix two encodings.
      text += message.file;
      text += ": ";
    }
    // The text is expected without a line end, since one is added after it. The patterns of the
    // table have none, and DialogText removes the dialog's. A line feed inside the text would
    // start a line that names neither the program nor the file.
    text += message.text;
    text += '\n';
  }
  return text;
}

// Gives the dialog's text for the step at which a file operation failed, in code page 932. Three
// texts serve the five steps: Read and Write have their own, and the others share the one for
// opening. A caller that needs UTF-8 has to convert the result, as FileErrorMessage does through
// DialogText.
const char* FileStepTextCp932(FileStep step) {
  switch (step) {
    case FileStep::Read:
      return kFileReadError;
    case FileStep::Write:
      return kFileWriteError;
    // The steps without a text of their own are listed instead of being left to a default, which
    // shows at a glance which ones share the text below. For Replace this differs from English,
    // where FileStepEnglish has "cannot replace"; in Japanese it is worded like a failed open.
    case FileStep::None:
    case FileStep::Open:
    case FileStep::Replace:
      break;
  }
  // Serves the three steps listed above and also a value outside the enumerators. There is thus a
  // text on each path, which DialogText requires, as it calls strlen on its argument without a
  // test.
  return kFileOpenError;
}

// Joins what failed and why into one text: the words for the step, a colon, and error.reason. The
// file's name is kept apart from that text, so that FormatFileMessages can put it in front or
// leave it out when it is empty. The reason goes in unchanged, so a Japanese line ends in a reason
// in whatever language the error was given.
FileMessage FileErrorMessage(const std::string& file, const FileError& error,
                             MessageLanguage language) {
  // The two arms differ in type, a std::string and a const char*, and the conditional turns the
  // pointer into a std::string, so the joining below works on strings in both cases. The English
  // words are ASCII and need no conversion. The Japanese text is converted and loses its line end,
  // which would otherwise stand between it and the colon.
  std::string what = language == MessageLanguage::Japanese
                         ? DialogText(FileStepTextCp932(error.step))
                         : FileStepEnglish(error.step);
  // The colon is written without looking at the reason, so an error with an empty reason gives a
  // text that ends in ": ". Code that fills in a FileError should therefore set its reason along
  // with the step.
  return {file, what + ": " + error.reason};
}

// Runs the same tests as CheckImage, but returns ids with the found and required values instead of
// writing fixed texts to g_checkMessages; the language can then be chosen later, in MessageText.
// An empty result means that the header passed. An image of 1024 x 8 pixels with 24 bits per pixel
// gives two messages, the width first and then the bit depth.
Messages ImageCheckRefusals(const HeaderFields& header) {
  // Left uninitialised, because FailedImageChecks fills the elements from the front and the loop
  // reads no further than the count it returns. The parameter there is a reference to an array of
  // exactly this size, so an array of another size would not compile. There is room for all five
  // tests failing together.
  ImageCheck failed[kImageCheckCount];
  // The tests do not depend on each other and none ends the run, so the result lies between 0 and
  // 5 and the user learns of each fault at once. A header whose fields all read as 0xFF bytes
  // fails the five of them.
  int count = FailedImageChecks(header, failed);
  Messages messages;
  // Going forward keeps the order of the tests: signature, height, width, bit depth, pixel offset.
  // CheckImage lists the dialog's texts in the same order, so the two reports can be compared line
  // by line.
  for (int i = 0; i < count; ++i) {
    // Each ImageCheck has its case and there is no default. A test added to FailedImageChecks
    // needs a case here, a MessageId and a row in the table; without the case its failure would
    // add no message, and an image refused for that reason alone would give an empty list, which
    // reads as a pass.
    switch (failed[i]) {
      case ImageCheck::Signature:
        // One parameter is enough, since the required "BM" is written out in the pattern. The two
        // bytes come straight from the file and can have any value, so they go through
        // QuotedSignature instead of being put into the message as they are.
        messages.push_back({MessageId::CheckSignature, {QuotedSignature(header.signature)}});
        break;
      // The test compares the stored value as unsigned; the cast to int32_t is for display alone.
      // A stored 0xFFFFFFF8 is shown as -8 and not as 4294967288, and the message reads "height is
      // -8 pixels, must be 8". Such an image is refused although it has eight rows, because
      // GatherGlyph counts on the rows being stored from the bottom up.
      case ImageCheck::Height:
        // A top-down bitmap stores its height negative.
        messages.push_back(
            {MessageId::CheckHeight,
             {std::to_string(static_cast<int32_t>(header.height)), std::to_string(kImageHeight)}});
        break;
      // Shown as a signed number, like the height. A field of four 0xFF bytes, which is how fields
      // beyond the end of a short file read, then appears as -1 instead of 4294967295. An image of
      // half the required width gives "width is 1024 pixels, must be 2048".
      case ImageCheck::Width:
        messages.push_back(
            {MessageId::CheckWidth,
             {std::to_string(static_cast<int32_t>(header.width)), std::to_string(kImageWidth)}});
        break;
      // The field is an unsigned 16-bit number, so it is shown within 0 to 65535 and needs no
      // cast. The required 1 stands in the pattern itself, which is why one parameter is passed: a
      // 24-bit image gives "bit depth is 24 bits per pixel, must be 1".
      case ImageCheck::BitDepth:
        messages.push_back({MessageId::CheckBitDepth, {std::to_string(header.bitDepth)}});
        break;
      // Shown unsigned, as it is a position in the file: four 0xFF bytes read as 4294967295. The
      // limit passed with it is 0x100000 - 256 * 8 = 1046528, the last offset from which the 2048
      // bytes of pixels still end inside the buffer's data area. It is inclusive, so 1046528
      // passes and 1046529 gives this message, which says "at most" for that reason.
      case ImageCheck::PixelOffset:
        messages.push_back(
            {MessageId::CheckPixelOffset,
             {std::to_string(header.pixelOffset), std::to_string(kLastPixelOffset)}});
        break;
    }
  }
  // The list holds as many messages as tests failed, each with its numbers already written as
  // text. They are plain decimal digits, the same in both languages, so what is left to
  // MessageText is the choice of the sentence around them.
  return messages;
}

}  // namespace pixmora
