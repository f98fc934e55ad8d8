// How long the dialog takes to show what a user asked for: Load and Convert of the sample and
// of a 1 MiB file, clicked through the running pixmora.exe, and where the time of showing a
// listing goes, step by step in this process with the styles of the dialog's listing boxes.
// Run it in the dialog tests' display:
//   bash tools/ui-test.sh build-win build-win/bin/dialog_bench.exe
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/strip/hex_listing.h"
#include "core/strip/image_buffer.h"
#include "core/strip/image_check.h"
#include "core/strip/numbered_listing.h"
#include "core/strip/strip_font.h"
#include "core/writers/font_source.h"
#include "tests/bitmap_builder.h"
#include "tests/strip_buffers.h"
#include "tests/ui/dialog_driver-win32.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;
using pixmora_test::Pixmora;

const wchar_t kWorkFolder[] = L"C:\\pixmora-dialog-bench\\";

// The steady clock never runs backwards, so a change of the system time during a measurement can't
// distort it.
double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Flushing after each line shows a result as soon as it is measured and keeps it if a later step
// hangs or ends the process.
void Report(const char* what, double milliseconds) {
  std::printf("%-72s %9.1f ms\n", what, milliseconds);
  std::fflush(stdout);
}

// CREATE_ALWAYS replaces a file left by an earlier run. CreateFileW makes no folders, so main
// creates kWorkFolder before the first call, and deletes the returned paths at the end.
std::wstring WriteFixture(const wchar_t* name, const Bytes& bytes) {
  std::wstring path = std::wstring(kWorkFolder) + name;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return path;
}

// The front stays the builder's bitmap, and the tail from byte 2110 on gets the low byte of i * 7:
// 2110 * 7 = 14770 gives 0xB2, the next byte 0xB9. As 7 is odd, 256 bytes in a row hold each value
// once, so the tail isn't one repeated byte.
Bytes MebibyteFile() {
  Bytes file = pixmora_test::BitmapBuilder().Scramble(5).Build();
  file.resize(pixmora::kImageDataCapacity);
  for (size_t i = 2110; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7);
  return file;
}

// From the click on the open dialog's OK button until the hex listing is in its box, painted.
double TimedLoad(const Pixmora& pixmora, const std::wstring& path) {
  // The file dialog is opened before the clock starts, so the time it takes to appear isn't
  // counted.
  HWND fileDialog = pixmora.OpenFileDialog(IDC_LOAD_BUTTON);
  Clock::time_point start = Clock::now();
  pixmora.Accept(fileDialog, path);
  // Painting normally waits until the message queue has nothing more urgent. UpdateWindow has it
  // done at once, so that it falls before the clock is read.
  UpdateWindow(pixmora.Control(IDC_HEX_LISTING));
  return MillisecondsSince(start);
}

// From the click on Convert until the numbered listing is in its box, painted.
double TimedConvert(const Pixmora& pixmora) {
  Clock::time_point start = Clock::now();
  pixmora.Convert();
  UpdateWindow(pixmora.Control(IDC_NUMBERED_LISTING));
  return MillisecondsSince(start);
}

// The order matters: each Convert works on the file of the Load before it, in the same running
// program. If the program didn't start, nothing is reported here and main goes on to the
// measurements in this process.
void MeasureCommands(const std::wstring& sample, const std::wstring& mebibyte) {
  Pixmora pixmora;
  if (!pixmora.Running()) return;
  Report("Load of the 2,110-byte sample, OK click to listing shown", TimedLoad(pixmora, sample));
  Report("Convert of the sample, click to listing shown", TimedConvert(pixmora));
  Report("Load of a 1 MiB file, OK click to listing shown", TimedLoad(pixmora, mebibyte));
  Report("Convert of the 1 MiB file, click to listing shown", TimedConvert(pixmora));
}

// The steps share the core's global buffers, so the 1 MiB listing is finished and copied into
// hexListing before the sample is loaded over it.
void MeasureListingBoxes(const Bytes& sample, const Bytes& mebibyte) {
  using namespace pixmora;
  Clock::time_point start = Clock::now();
  LoadImageBytes(mebibyte.data(), mebibyte.size(), &pixmora_test::g_imageBuffer);
  BuildHexListing(pixmora_test::g_imageBuffer, &pixmora_test::g_hexListing);
  Report("BuildHexListing of the 1 MiB file", MillisecondsSince(start));
  start = Clock::now();
  std::wstring hexListing =
      pixmora_test::FromCp932(pixmora_test::g_hexListing.bytes, pixmora_test::g_hexListing.length);
  Report("code page 932 to UTF-16 of that listing", MillisecondsSince(start));

  // Each step reads what the one before left in its buffer: image, header fields, source text,
  // numbered listing. None of this is timed; it only prepares the text for the last case.
  LoadImageBytes(sample.data(), sample.size(), &pixmora_test::g_imageBuffer);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
  CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages);
  BuildFontSource(pixmora_test::g_imageBuffer, pixmora_test::g_headerFields, Notation::Binary,
                  DataOrder::RowsFromTop, &pixmora_test::g_fontSourceText);
  BuildNumberedListing(pixmora_test::g_fontSourceText, &pixmora_test::g_numberedListing);
  std::wstring numberedListing = pixmora_test::FromCp932(pixmora_test::g_numberedListing.bytes,
                                                         pixmora_test::g_numberedListing.length);

  // WS_POPUP lets the box exist without a parent window, and WS_VISIBLE is needed because
  // UpdateWindow would have nothing to paint in a hidden one. A multiline edit control without
  // ES_AUTOHSCROLL wraps its lines.
  const DWORD listingStyles = WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE |
                              ES_READONLY | ES_WANTRETURN | ES_AUTOVSCROLL;
  struct BoxCase {
    const char* what;
    const std::wstring* text;
    DWORD style;
  };
  // The first two cases show the same text, so the difference between their times is mostly what
  // wrapping costs.
  const BoxCase cases[] = {
      {"hex listing of 1 MiB into a box that wraps (the dialog's style)", &hexListing,
       listingStyles},
      {"the same into a box that does not wrap (ES_AUTOHSCROLL)", &hexListing,
       listingStyles | ES_AUTOHSCROLL | WS_HSCROLL},
      {"numbered listing of the sample into a box that wraps", &numberedListing, listingStyles},
  };
  // A negative height asks for characters 13 units tall, rather than for a line cell of that
  // height.
  HFONT font = CreateFontW(-13, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           FIXED_PITCH | FF_MODERN, L"Terminal");
  for (const BoxCase& boxCase : cases) {
    HWND box = CreateWindowExW(0, L"EDIT", L"", boxCase.style, 0, 0, 502, 262, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    // The font is set while the box is empty and before the clock starts; set later, it would make
    // the control lay out the whole text a second time.
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    start = Clock::now();
    SetWindowTextW(box, boxCase.text->c_str());
    UpdateWindow(box);
    Report(boxCase.what, MillisecondsSince(start));
    // A fresh box for each case keeps the release of the previous text out of the next time.
    DestroyWindow(box);
  }
  // The edit controls use the font without owning it, so it is deleted only after the last box is
  // gone.
  DeleteObject(font);
}

}  // namespace

int main() {
  Bytes sample = pixmora_test::ReadWholeFile(PIXMORA_SAMPLE_BMP);
  Bytes mebibyte = MebibyteFile();
  CreateDirectoryW(kWorkFolder, nullptr);
  std::wstring samplePath = WriteFixture(L"ascii8x8.bmp", sample);
  std::wstring mebibytePath = WriteFixture(L"mebibyte.bmp", mebibyte);
  MeasureCommands(samplePath, mebibytePath);
  MeasureListingBoxes(sample, mebibyte);
  // The files go first, since RemoveDirectoryW removes only an empty folder.
  DeleteFileW(samplePath.c_str());
  DeleteFileW(mebibytePath.c_str());
  RemoveDirectoryW(kWorkFolder);
  return 0;
}
