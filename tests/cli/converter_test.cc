// pixmora-convert run as a program, the way a build pipeline runs it.
#include "cli/converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cli/convert_options.h"
#include "core/model/font_model.h"
#include "core/strip/hex_listing.h"
#include "core/strip/image_buffer.h"
#include "core/strip/image_check.h"
#include "core/strip/numbered_listing.h"
#include "core/strip/strip_font.h"
#include "core/writers/font_source.h"
#include "tests/bitmap_builder.h"
#include "tests/font_files.h"
#include "tests/reference_model.h"
#include "tests/same_text.h"
#include "tests/strip_buffers.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cwchar>

#include "tests/start_process-win32.h"
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#endif

namespace pixmora {
namespace {

namespace fs = std::filesystem;
using pixmora_test::BitmapBuilder;
using pixmora_test::CellsOfFile;
using pixmora_test::ReadWholeFile;
using pixmora_test::ReferenceSource;
using pixmora_test::WriteTempFile;

// The copy is needed because make_preferred changes a path in place: on Windows it turns slashes
// into backslashes, elsewhere it changes nothing. The tests pass paths to the converter and build
// the expected messages through this same function, so both spell a path alike.
std::string NativePath(const fs::path& path) { return fs::path(path).make_preferred().string(); }

// What one run left behind. The exit code is -1 when no ordinary exit code could be had: the
// process did not start on Windows, or the shell did not exit normally elsewhere. Both texts are
// built from the captured files' bytes with no change of line ends here, so tests can tell \r\n
// from \n.
struct ProgramRun {
  int exitCode;
  std::string out;
  std::string err;
};

// One argument for the command line, quotes inside it kept.
std::string Quoted(const std::string& arg) {
  std::string quoted;
#ifdef _WIN32
  // As the C runtime splits a command line: \" inside quotes is a quote.
  quoted = "\"";
  // So a"b becomes "a\"b", which the runtime hands to the program as one argument with its quote
  // in place.
  for (char c : arg) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
  quoted += "\"";
#else
  quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote in the argument closes the string,
  // adds an escaped quote and opens it again: it's becomes 'it'\''s'. Everything else stands as it
  // is, so the double quotes in an argument such as __attribute__((section(".f"))) reach the
  // program unexpanded.
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
#endif
  return quoted;
}

#ifdef _WIN32
std::wstring Wide(const std::string& text) {
  // Asked with no buffer, the call only returns the number of wide characters needed. Because the
  // length is passed rather than -1, no terminator is counted, and the string comes out exactly as
  // long as the text. An empty text gives zero and so an empty string.
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0),
                    L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), &wide[0], int(wide.size()));
  return wide;
}

// This process's environment with LC_ALL and LC_MESSAGES taken out and LANG set, as a block for
// CreateProcessW.
std::wstring EnvironmentWithLang(const char* lang) {
  std::wstring block;
  wchar_t* strings = GetEnvironmentStringsW();
  // The system's block is a run of strings, each ended by a null, with an empty string after the
  // last. Stepping by the length plus one lands on the next entry, or on that empty string, which
  // ends the loop.
  for (const wchar_t* entry = strings; *entry != L'\0'; entry += wcslen(entry) + 1) {
    // Names may start with '=' (the drives' current folders), never contain one after that.
    const wchar_t* equals = std::wcschr(entry + 1, L'=');
    // An entry such as =C:=C:\work gives the name =C:, since the search starts after the first
    // character. An entry with no equals sign is taken whole as a name.
    std::wstring name(entry, equals ? equals : entry + wcslen(entry));
    // Names of environment variables do not depend on case in Windows, hence the comparison
    // without it. LANG is dropped as well, so that the one added below is the only one in the
    // block.
    if (_wcsicmp(name.c_str(), L"LC_ALL") == 0 || _wcsicmp(name.c_str(), L"LC_MESSAGES") == 0 ||
        _wcsicmp(name.c_str(), L"LANG") == 0) {
      continue;
    }
    block.append(entry).push_back(L'\0');
  }
  FreeEnvironmentStringsW(strings);
  block.append(L"LANG=" + Wide(lang)).push_back(L'\0');
  // The second null in a row: the first ended the LANG entry, this one ends the block. Without it
  // CreateProcessW would read on past the string.
  block.push_back(L'\0');
  return block;
}

HANDLE InheritableFile(const fs::path& path, bool write) {
  // The TRUE makes the handle inheritable; a handle opened without it would not reach the child
  // even though the child is started with inheritance on.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  // Writing starts from an empty file, created if need be, while reading needs the file to exist.
  // Sharing is wide open so that the test can read or delete a capture file even if another
  // process still holds it. On failure the result is INVALID_HANDLE_VALUE, which RunAndWait checks
  // for before it closes anything.
  return CreateFileW(path.wstring().c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                     write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Starts the converter itself, with no shell between: a cmd.exe under a loaded Wine now and then
// failed to start or to find the program, and the test then failed for the harness's sake.
int RunAndWait(const std::vector<std::string>& args, const char* lang, const fs::path& out,
               const fs::path& err, const fs::path& input) {
  std::wstring program = Wide(NativePath(PIXMORA_CONVERT_EXE));
  // The program's own path comes first, in quotes, because the runtime takes the first word of the
  // command line as argv[0] and a folder name may hold spaces.
  std::wstring commandLine = L"\"" + program + L"\"";
  for (const std::string& arg : args) commandLine += L" " + Wide(Quoted(arg));
  std::wstring environment = EnvironmentWithLang(lang);
  // With no input given, the child reads NUL and meets the end of the input at once, so it can't
  // wait on whatever the test runner has as its standard input.
  HANDLE in = InheritableFile(input.empty() ? fs::path("NUL") : input, false);
  HANDLE outFile = InheritableFile(out, true);
  HANDLE errFile = InheritableFile(err, true);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = outFile;
  startup.hStdError = errFile;
  PROCESS_INFORMATION process{};
  // Detached: with a console of its own, Wine's console host would inherit the output files
  // too and keep them open past the test.
  BOOL started = pixmora_test::StartProcess(program, commandLine, TRUE,
                                            CREATE_UNICODE_ENVIRONMENT | DETACHED_PROCESS,
                                            &environment[0], &startup, &process);
  // Taken before the handles are closed, since any later system call may replace the last error
  // and the failure message below would then give the wrong reason.
  DWORD startError = GetLastError();
  // The child has its own inherited copies by now, so the parent's are closed whether or not the
  // start succeeded. A file that could not be opened has no handle to close.
  for (HANDLE handle : {in, outFile, errFile}) {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  // ADD_FAILURE records the failure without leaving the function, so a value is still returned; -1
  // matches none of the exit codes the tests expect.
  if (!started) {
    ADD_FAILURE() << "cannot start " << NativePath(PIXMORA_CONVERT_EXE) << ": error " << startError;
    return -1;
  }
  // The capture files are complete only once the process has ended, and RunProgram reads them as
  // soon as this function returns.
  WaitForSingleObject(process.hProcess, INFINITE);
  // If the exit code can't be fetched, this value stays and comes back as -1, the same as for a
  // process that never started.
  DWORD code = DWORD(-1);
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return int(code);
}
#else
// Runs the converter through the shell, as a build pipeline's recipe does.
int RunAndWait(const std::vector<std::string>& args, const char* lang, const fs::path& out,
               const fs::path& err, const fs::path& input) {
  // Assignments in front of a command hold for that command alone, so the test's own environment
  // stays as it is. An empty LC_ALL or LC_MESSAGES counts as unset when the locale is looked up,
  // which leaves the decision to LANG.
  std::string command = "LC_ALL= LC_MESSAGES= LANG=" + std::string(lang) + " \"" +
                        NativePath(PIXMORA_CONVERT_EXE) + "\"";
  for (const std::string& arg : args) command += " " + Quoted(arg);
  if (!input.empty()) command += " <\"" + NativePath(input) + "\"";
  command += " >\"" + NativePath(out) + "\" 2>\"" + NativePath(err) + "\"";
  int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code. The shell passes on the exit code of the
  // converter, its last command, so 2 from the converter arrives here as 2; a shell ended by a
  // signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

// Runs the converter with its output and messages sent to files; `lang` is its LANG (LC_ALL and
// LC_MESSAGES unset), so that the machine's own locale never decides. `capture` names the
// capture files, so that runs side by side keep theirs apart; `input`, when given, is its
// standard input.
ProgramRun RunProgram(const std::vector<std::string>& args, const char* lang = "C",
                      const std::string& capture = "std", const fs::path& input = {}) {
  // An empty file is written just to learn which folder WriteTempFile uses for this test. FilesIn
  // leaves out its name for that reason.
  fs::path folder = WriteTempFile("placeholder", {}).parent_path();
  // With the default capture name these are stdout.txt and stderr.txt; with "run3" they are
  // run3out.txt and run3err.txt. FilesIn knows the files by those endings, so a new capture name
  // needs no change there.
  fs::path out = folder / (capture + "out.txt");
  fs::path err = folder / (capture + "err.txt");
  int status = RunAndWait(args, lang, out, err, input);
  std::vector<uint8_t> outBytes = ReadWholeFile(out);
  std::vector<uint8_t> errBytes = ReadWholeFile(err);
  return {status, std::string(outBytes.begin(), outBytes.end()),
          std::string(errBytes.begin(), errBytes.end())};
}

// The names in a folder, without the test's own placeholder and captured output.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // The name must be longer than the seven characters of the ending, so stdout.txt is skipped
    // but a file called just out.txt is listed. A converter output whose name ends this way would
    // be hidden from the tests that count files.
    bool capture = name.size() > 7 && name.compare(name.size() - 7, 7, "out.txt") == 0;
    capture = capture || (name.size() > 7 && name.compare(name.size() - 7, 7, "err.txt") == 0);
    if (name != "placeholder" && !capture) names.push_back(name);
  }
  // A directory iterator gives entries in no particular order, so they are sorted and callers can
  // compare with a fixed list. Subfolders are listed too, by name.
  std::sort(names.begin(), names.end());
  return names;
}

std::string FileText(const fs::path& path) {
  std::vector<uint8_t> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// What the core makes of a file, in this process.
void LoadInProcess(const fs::path& path) {
  // ASSERT_EQ can only be used in a function that returns void, which is why loading is kept apart
  // from SourceInProcess. A failed assertion leaves this function alone; the caller goes on. The
  // image and its header fields stay in the shared test buffers until the next load.
  FileError error;
  ASSERT_EQ(LoadImageFile(path, &pixmora_test::g_imageBuffer, &error), 0);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
}
// Builds the expected text by calling the core directly: load, check, then build. Besides
// returning the text it leaves it in g_fontSourceText, and some tests call it for that alone
// before BuildNumberedListing. Each call overwrites the shared buffers, so it must not run on
// several threads at once.
std::string SourceInProcess(const fs::path& path, Notation notation, DataOrder order) {
  LoadInProcess(path);
  // EXPECT rather than ASSERT, since this function returns a value. The check runs before the
  // source is built, the same order the buffers are filled in.
  EXPECT_EQ(CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages), 0);
  EXPECT_EQ(BuildFontSource(pixmora_test::g_imageBuffer, pixmora_test::g_headerFields, notation,
                            order, &pixmora_test::g_fontSourceText),
            0);
  return std::string(pixmora_test::g_fontSourceText.bytes, pixmora_test::g_fontSourceText.length);
}

TEST(ConvertProgram, WritesTheFontSourceByteForByte) {
  const fs::path sample = PIXMORA_SAMPLE_BMP;
  // The target already holds other text, so the run has to replace a file rather than just create
  // one.
  fs::path target = WriteTempFile("font.c", {'o', 'l', 'd'});
  ProgramRun toFile =
      RunProgram({"-x", "-r", "columns-from-right", "-o", NativePath(target), NativePath(sample)});
  ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(toFile.err, "");
  std::string expected =
      SourceInProcess(sample, Notation::Hexadecimal, DataOrder::ColumnsFromRight);
  EXPECT_EQ(FileText(target), expected);
  // A temporary file left beside the target would show up in this list.
  EXPECT_EQ(FilesIn(target.parent_path()), (std::vector<std::string>{"font.c"}));

  // With no options the program writes to standard output, in binary notation and with rows from
  // the top; the in-process text is built with those same choices.
  ProgramRun toStdout = RunProgram({NativePath(sample)});
  ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err;
  EXPECT_EQ(toStdout.out, SourceInProcess(sample, Notation::Binary, DataOrder::RowsFromTop));
}

TEST(ConvertProgram, DashReadsStandardInputAndWritesStandardOutput) {
  const fs::path sample = PIXMORA_SAMPLE_BMP;
  // The first dash is the value of -o and means standard output; the second stands for the input
  // file and means standard input, which RunProgram takes from the sample.
  ProgramRun run = RunProgram({"-x", "-o", "-", "-"}, "C", "std", sample);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, SourceInProcess(sample, Notation::Hexadecimal, DataOrder::RowsFromTop));

  ProgramRun version = RunProgram({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "pixmora-convert 1.0.0.0\n");
}

TEST(ConvertProgram, WritesListingsHeaderAndPreview) {
  const fs::path sample = PIXMORA_SAMPLE_BMP;
  ProgramRun listing = RunProgram({"--listing", "-r", "rows-from-bottom", NativePath(sample)});
  ASSERT_EQ(listing.exitCode, 0) << listing.err;
  // Called only to fill g_fontSourceText, which the numbered listing is built from; the returned
  // text isn't needed.
  SourceInProcess(sample, Notation::Binary, DataOrder::RowsFromBottom);
  ASSERT_EQ(BuildNumberedListing(pixmora_test::g_fontSourceText, &pixmora_test::g_numberedListing),
            0);
  EXPECT_EQ(listing.out, std::string(pixmora_test::g_numberedListing.bytes,
                                     pixmora_test::g_numberedListing.length));

  // --invert is about glyphs; the file's own listing and header stay as they are.
  for (const char* invert : {"--invert", "--quiet"}) {
    ProgramRun hexdump = RunProgram({"--hexdump", invert, NativePath(sample)});
    ASSERT_EQ(hexdump.exitCode, 0) << hexdump.err;
    LoadInProcess(sample);
    BuildHexListing(pixmora_test::g_imageBuffer, &pixmora_test::g_hexListing);
    EXPECT_EQ(hexdump.out,
              std::string(pixmora_test::g_hexListing.bytes, pixmora_test::g_hexListing.length));

    ProgramRun header = RunProgram({"--header", invert, NativePath(sample)});
    ASSERT_EQ(header.exitCode, 0) << header.err;
    // The numbers fit together: 2048 x 8 pixels of 1 bit are 2048 bytes, and with the 62 bytes
    // (003E) before the pixels they make the file size of 2110.
    EXPECT_EQ(header.out,
              "signature: BM\nfileSize: 2110\npixelOffset: 003E\nwidth: 2048\nheight: 8\n"
              "planes: 1\nbitDepth: 1\nxResolution: 2835\nyResolution: 2835\n");
  }
}

// The preview as the bitmap's pixels show it: `perBand` cells a band from `first` to `last`.
std::string ExpectedPreview(const BitmapBuilder& bitmap, int first, int last, int perBand,
                            bool invert) {
  // Builds the expected drawing from the test's own bitmap, without the converter's code. Each
  // band is one line of labels and eight lines of dots. For codes 0x41 to 0x47 at three a band the
  // bands are 41-43, 44-46 and 47 alone.
  std::string text;
  for (int band = first; band <= last; band += perBand) {
    int end = std::min(last, band + perBand - 1);
    for (int code = band; code <= end; ++code) {
      char label[16];
      // A label such as 41H and six spaces fill nine columns, the eight dots of a cell and the gap
      // after it, so the next label stands over its own cell. The last label of a band has no
      // spaces after it, as the dot lines have none either.
      std::snprintf(label, sizeof label, code < end ? "%02XH      " : "%02XH", code);
      text += label;
    }
    text += '\n';
    for (int y = 0; y < 8; ++y) {
      for (int code = band; code <= end; ++code) {
        if (code > band) text += ' ';
        // Comparing the pixel with the flag for inequality flips it when invert is set and leaves
        // it alone otherwise.
        for (int x = 0; x < 8; ++x) text += bitmap.Pixel(code, x, y) != invert ? '#' : '.';
      }
      text += '\n';
    }
    // An empty line separates two bands, with none after the last one.
    if (end < last) text += '\n';
  }
  return text;
}

// Changes this process's own environment, which each converter run then inherits: the shell passes
// it on, and EnvironmentWithLang copies it apart from the locale variables.
void SetColumns(const char* value) {
#ifdef _WIN32
  _putenv_s("COLUMNS", value);
#else
  setenv("COLUMNS", value, 1);
#endif
}

TEST(ConvertProgram, PreviewDrawsWhatTheOptionsStoreInTheTerminalsWidth) {
  BitmapBuilder bitmap;
  bitmap.Scramble(31);
  fs::path input = WriteTempFile("font.bmp", bitmap.Build());
  struct Case {
    const char* columns;
    std::vector<std::string> args;
    int first;
    int last;
    int perBand;
    bool invert;
  };
  // A band of n cells takes 9n - 1 columns, eight for each cell and one between neighbours. So 80
  // columns hold exactly 9 cells and 143 exactly 16, while 34 hold 3 (26 columns), as a fourth
  // would need 35. Three columns are too few for one cell, and one is still drawn.
  const Case cases[] = {
      {"80", {"-r", "columns-from-left"}, 0, 255, 9, false},
      {"143", {"-r", "rows-from-bottom", "-B", "lsb-first"}, 0, 255, 16, false},
      {"34",
       {"--range", "0x41-0x47", "-B", "lsb-first", "-r", "columns-from-right", "--invert"},
       0x41,
       0x47,
       3,
       true},
      {"", {"--range", "250-255"}, 250, 255, 9, false},      // no width known: 80
      {"wide", {"--range", "250-255"}, 250, 255, 9, false},  // not a number: 80
      {"3", {"--range", "0-1", "-q"}, 0, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "COLUMNS=" << c.columns << " " << c.args.size());
    SetColumns(c.columns);
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "--preview");
    args.push_back(NativePath(input));
    ProgramRun run = RunProgram(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, ExpectedPreview(bitmap, c.first, c.last, c.perBand, c.invert));
  }
  // Clears the width again, so that later tests in this process do not hand the last case's value
  // to their runs.
  SetColumns("");
}

// Drawings for the firmware options: mostly background, as character sets are, and the same
// with ink and background the other way round, as a paint program that puts black at palette
// index 0 saves it.
BitmapBuilder SparseDrawing() {
  BitmapBuilder a;
  a.Scramble(3);
  BitmapBuilder b;
  b.Scramble(4);
  // A pixel stays ink only where both drawings have it.
  for (size_t i = 0; i < a.pixels.size(); ++i) a.pixels[i] &= b.pixels[i];  // a quarter ink
  return a;
}
BitmapBuilder SwappedDrawing() {
  BitmapBuilder bitmap = SparseDrawing();
  // The complement is worked out as an int, so it has to be cut back to a byte.
  for (uint8_t& byte : bitmap.pixels) byte = static_cast<uint8_t>(~byte);
  return bitmap;
}
// Printable codes drawn, every other cell solid ink.
BitmapBuilder PrintableOnlyDrawing() {
  BitmapBuilder bitmap = SparseDrawing();
  for (int code = 0; code < 256; ++code) {
    // The 161 codes outside 0x20 to 0x7E become solid: 161 x 64 = 10304 of 16384 pixels. That is
    // over half whatever the printable cells hold, so the whole range must warn, while the
    // printable range alone need not.
    if (code >= 0x20 && code <= 0x7E) continue;
    // A pixel row is 256 bytes, one for each cell, so a cell's eight bytes lie 256 apart.
    for (int row = 0; row < 8; ++row) bitmap.pixels[256 * row + code] = 0xFF;
  }
  return bitmap;
}
// Exactly half of all pixels ink, then one more.
BitmapBuilder HalfInk(bool onePixelMore) {
  BitmapBuilder bitmap;
  // Four of the eight bits in each of 2048 bytes give 8192 ink pixels of 16384, exactly half. The
  // 0xF8 below has five bits set and makes it 8193, the smallest count over half.
  for (uint8_t& byte : bitmap.pixels) byte = 0xF0;
  if (onePixelMore) bitmap.pixels[1000] = 0xF8;
  return bitmap;
}

// Counts ink as it will be written, after any inversion, over the codes from first to last
// inclusive. The result goes into the expected warning, so it must cover the same codes as the
// case's range.
int CountInk(const BitmapBuilder& bitmap, int first, int last, bool invert) {
  int ink = 0;
  for (int code = first; code <= last; ++code) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) ink += bitmap.Pixel(code, x, y) != invert ? 1 : 0;
    }
  }
  return ink;
}

TEST(ConvertProgram, FirmwareOptionsChangeOnlyWhatTheyName) {
  // The values are indexes into the drawings and files arrays below, so the order here and there
  // must agree.
  enum Drawing { kSparse, kSwapped, kPrintableOnly, kHalf, kHalfAndOne };
  struct Case {
    Drawing drawing;
    std::vector<std::string> args;
    pixmora_test::ReferenceSettings expected;
    bool warns;
  };
  // Starts from default settings and applies one change, so each case spells out just what its
  // options should alter. A field that differs from the default without being named here makes the
  // comparison of the whole source fail.
  auto settings = [](auto change) {
    pixmora_test::ReferenceSettings reference;
    change(reference);
    return reference;
  };
  // Each case pairs a drawing and its options with the settings the reference source is built
  // from, and says whether a warning is due. The warning depends on the ink as written: the sparse
  // drawing warns once it is inverted, and the swapped one stops. The bundled -xn takes the
  // following argument as its name.
  const Case cases[] = {
      {kSparse, {}, settings([](auto&) {}), false},
      {kSparse,
       {"-n", "font8x8", "-x"},
       settings([](auto& r) {
         r.name = "font8x8";
         r.notation = Notation::Hexadecimal;
       }),
       false},
      {kSparse,
       {"-B", "lsb-first", "-r", "columns-from-left"},
       settings([](auto& r) {
         r.lsbFirst = true;
         r.order = DataOrder::ColumnsFromLeft;
       }),
       false},
      {kSparse,
       {"--progmem", "-r", "rows-from-bottom", "--bit-order=msb-first"},
       settings([](auto& r) {
         r.progmem = true;
         r.order = DataOrder::RowsFromBottom;
       }),
       false},
      {kSparse,
       {"--range", "65-65", "--qualifier", "__code", "--attribute", "__attribute__((used))", "-xn",
        "A"},
       settings([](auto& r) {
         // Plain decimal 65, the same code as 0x41. First and last are equal, so a single glyph of
         // eight bytes is written.
         r.first = r.last = 65;
         r.qualifier = "__code";
         r.attribute = "__attribute__((used))";
         r.notation = Notation::Hexadecimal;
         r.name = "A";
       }),
       false},
      // A drawing saved with black at index 0 converts inverted: said, and mended by --invert.
      {kSwapped, {}, settings([](auto&) {}), true},
      {kSwapped, {"--invert"}, settings([](auto& r) { r.invert = true; }), false},
      {kSwapped, {"-q"}, settings([](auto&) {}), false},
      {kSparse, {"--invert"}, settings([](auto& r) { r.invert = true; }), true},
      // Only the codes written count.
      {kPrintableOnly, {}, settings([](auto&) {}), true},
      {kPrintableOnly,
       {"--range", "0x20-0x7e", "-B", "lsb-first", "-r", "columns-from-right"},
       settings([](auto& r) {
         r.first = 0x20;
         r.last = 0x7E;
         r.lsbFirst = true;
         r.order = DataOrder::ColumnsFromRight;
       }),
       false},
      {kPrintableOnly,
       {"--range", "0x00-0x20"},
       settings([](auto& r) {
         r.first = 0;
         r.last = 0x20;
       }),
       true},
      // More than half, not half.
      {kHalf, {}, settings([](auto&) {}), false},
      {kHalfAndOne, {}, settings([](auto&) {}), true},
      {kHalfAndOne, {"--invert"}, settings([](auto& r) { r.invert = true; }), false},
  };
  const BitmapBuilder drawings[] = {SparseDrawing(), SwappedDrawing(), PrintableOnlyDrawing(),
                                    HalfInk(false), HalfInk(true)};
  std::vector<fs::path> files;
  for (const BitmapBuilder& drawing : drawings) {
    // The number comes from the files stored so far, so the names run drawing0.bmp, drawing1.bmp
    // and on, and a file's index matches its drawing's.
    files.push_back(
        WriteTempFile("drawing" + std::to_string(files.size()) + ".bmp", drawing.Build()));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "drawing " << c.drawing << " " << testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    std::string input = NativePath(files[c.drawing]);
    args.push_back(input);
    ProgramRun run = RunProgram(args);
    // Runs that warn still succeed: the warning is advice and leaves the exit code at 0.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const BitmapBuilder& bitmap = drawings[c.drawing];
    EXPECT_TRUE(
        pixmora_test::SameText(run.out, ReferenceSource(CellsOfFile(bitmap.Build()), c.expected)));
    // Stays empty where no warning is due, so the comparison below also fails on any unexpected
    // message.
    std::string warning;
    if (c.warns) {
      const pixmora_test::ReferenceSettings& e = c.expected;
      warning = "pixmora-convert: " + input +
                ": warning: " + std::to_string(CountInk(bitmap, e.first, e.last, e.invert)) +
                " of " + std::to_string(64 * (e.last - e.first + 1)) +
                " pixels are ink: the drawing is probably inverted (black at palette index "
                "0?); --invert swaps ink and background, --quiet silences this\n";
    }
    EXPECT_EQ(run.err, warning);
  }
}

TEST(ConvertProgram, HeaderFileDeclaresTheArrayTheSourceDefines) {
  BitmapBuilder bitmap = SparseDrawing();
  fs::path input = WriteTempFile("font.bmp", bitmap.Build());
  fs::path folder = input.parent_path();
  // The header goes into a folder of its own, to show that the source includes it by file name
  // alone: the expected include is Font-8x8.h, with no path.
  fs::create_directories(folder / "include");
  fs::path header = folder / "include" / "Font-8x8.h";
  fs::path source = folder / "font.c";
  ProgramRun run = RunProgram({"--progmem", "-n", "font", "--range", "0x20-0x7E", "-r",
                               "columns-from-left", "-B", "lsb-first", "--header-file",
                               NativePath(header), "-o", NativePath(source), NativePath(input)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  // Compared whole, \r\n line ends included. The guard is the file name in capitals with other
  // characters made underscores, so Font-8x8.h gives FONT_8X8_H_. The array size is worked out
  // from the range: 0x7E - 0x20 + 1 = 95 codes. The avr include is there because of --progmem.
  EXPECT_EQ(FileText(header),
            "/* 8x8 font data: font, codes 0x20 to 0x7E, 8 bytes a code */\r\n"
            "/* Each byte a column from the left, the top pixel in bit 0 (lsb-first). */\r\n"
            "#ifndef FONT_8X8_H_\r\n"
            "#define FONT_8X8_H_\r\n"
            "\r\n"
            "#include <avr/pgmspace.h>\r\n"
            "\r\n"
            "#define font_FIRST 0x20\r\n"
            "#define font_LAST 0x7E\r\n"
            "#define font_WIDTH 8\r\n"
            "#define font_HEIGHT 8\r\n"
            "#define font_GLYPH_BYTES 8\r\n"
            "\r\n"
            "#ifdef __cplusplus\r\n"
            "extern \"C\" {\r\n"
            "#endif\r\n"
            "\r\n"
            "extern const unsigned char font[95 * 8] PROGMEM;\r\n"
            "\r\n"
            "#ifdef __cplusplus\r\n"
            "}\r\n"
            "#endif\r\n"
            "\r\n"
            "#endif /* FONT_8X8_H_ */\r\n");
  pixmora_test::ReferenceSettings expected;
  expected.progmem = true;
  expected.name = "font";
  expected.first = 0x20;
  expected.last = 0x7E;
  expected.order = DataOrder::ColumnsFromLeft;
  expected.lsbFirst = true;
  expected.headerName = "Font-8x8.h";
  EXPECT_TRUE(pixmora_test::SameText(FileText(source),
                                     ReferenceSource(CellsOfFile(bitmap.Build()), expected)));
  // FilesIn lists the include folder by name but does not look inside it, so that folder is
  // checked separately.
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"font.bmp", "font.c", "include"}));
  EXPECT_EQ(FilesIn(folder / "include"), (std::vector<std::string>{"Font-8x8.h"}));

  // The words of the definition in the declaration; a guard for a name that starts with a
  // digit; the source on standard output.
  fs::path other = folder / "8x8.h";
  run = RunProgram({"--qualifier", "__flash", "--attribute", "__attribute__((section(\".f\")))",
                    "--invert", "-r", "rows-from-bottom", "--header-file", NativePath(other), "-o",
                    "-", NativePath(input)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Starts again from the defaults; otherwise progmem, the range and the bit order of the first
  // run would carry over into this expectation.
  expected = pixmora_test::ReferenceSettings();
  expected.qualifier = "__flash";
  expected.attribute = "__attribute__((section(\".f\")))";
  expected.invert = true;
  expected.order = DataOrder::RowsFromBottom;
  expected.headerName = "8x8.h";
  EXPECT_TRUE(
      pixmora_test::SameText(run.out, ReferenceSource(CellsOfFile(bitmap.Build()), expected)));
  // Without -n and --range the name is pixmora and the codes run from 0x00 to 0xFF. The name 8x8.h
  // starts with a digit, which no macro name may, so its guard gets FONT_ in front. The inversion
  // is stated in the comment, and with no --progmem there is no include.
  EXPECT_EQ(FileText(other),
            "/* 8x8 font data: pixmora, codes 0x00 to 0xFF, 8 bytes a code */\r\n"
            "/* Each byte a row from the bottom, the leftmost pixel in bit 7 (msb-first); ink is "
            "a 0 bit. */\r\n"
            "#ifndef FONT_8X8_H_\r\n"
            "#define FONT_8X8_H_\r\n"
            "\r\n"
            "#define pixmora_FIRST 0x00\r\n"
            "#define pixmora_LAST 0xFF\r\n"
            "#define pixmora_WIDTH 8\r\n"
            "#define pixmora_HEIGHT 8\r\n"
            "#define pixmora_GLYPH_BYTES 8\r\n"
            "\r\n"
            "#ifdef __cplusplus\r\n"
            "extern \"C\" {\r\n"
            "#endif\r\n"
            "\r\n"
            "extern const __flash unsigned char pixmora[256 * 8] "
            "__attribute__((section(\".f\")));\r\n"
            "\r\n"
            "#ifdef __cplusplus\r\n"
            "}\r\n"
            "#endif\r\n"
            "\r\n"
            "#endif /* FONT_8X8_H_ */\r\n");
}

// Both files are complete as temporary files before either is renamed: a source that cannot
// be made leaves an older header as it was.
TEST(ConvertProgram, SourceThatCannotBeWrittenLeavesTheHeaderAlone) {
  fs::path input = WriteTempFile("font.bmp", SparseDrawing().Build());
  fs::path folder = input.parent_path();
  fs::path header = WriteTempFile("font.h", {'o', 'l', 'd'});
  fs::path source = folder / "no-such-folder" / "font.c";
  ProgramRun run = RunProgram(
      {"--header-file", NativePath(header), "-o", NativePath(source), NativePath(input)});
  EXPECT_EQ(run.exitCode, kExitFailed);
  // A search backwards from position 0 can match only at the start, so this tests for a prefix.
  // The text after it is the system's own reason, which is not fixed.
  EXPECT_EQ(run.err.rfind("pixmora-convert: " + NativePath(source) + ": cannot replace: ", 0), 0u)
      << run.err;
  EXPECT_EQ(FileText(header), "old");
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"font.bmp", "font.h"}));
}

// Failing system calls for the file library: the `n`th call of one kind fails, the others are
// the system's.
int g_failingCall = 0;
// Counts from the first call of a run, so it has to be set back to zero before each run. A test
// hooks only one kind of call at a time, and so one counter is enough for both kinds.
int g_callsSoFar = 0;
bool CallFails() { return ++g_callsSoFar == g_failingCall; }

#ifdef _WIN32
// Outside the chosen call it does the real sync and turns the Windows result into 0 or -1. For the
// chosen call nothing reaches the system: only the error code is set, as a failing disk would
// leave it.
int SyncFailingOnce(intptr_t file) {
  if (!CallFails()) return FlushFileBuffers(reinterpret_cast<HANDLE>(file)) ? 0 : -1;
  SetLastError(ERROR_IO_DEVICE);
  return -1;
}
int RenameFailingOnce(intptr_t, const fs::path& from, const fs::path& to) {
  if (!CallFails()) {
    // The flag lets the rename take the place of an existing target; without it, replacing an old
    // file would fail on every call and not just on the chosen one.
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : -1;
  }
  SetLastError(ERROR_ACCESS_DENIED);
  return -1;
}
#else
int SyncFailingOnce(intptr_t file) {
  if (!CallFails()) return fsync(static_cast<int>(file));
  errno = EIO;
  return -1;
}
int RenameFailingOnce(intptr_t folder, const fs::path& from, const fs::path& to) {
  if (!CallFails()) {
    // Both names are looked up relative to the same open folder, so the file stays in its folder
    // and only its name changes.
    return renameat(static_cast<int>(folder), from.c_str(), static_cast<int>(folder), to.c_str());
  }
  errno = EXDEV;
  return -1;
}
#endif

// The messages with each system reason cut off after "cannot write: " or "cannot replace: ".
std::string WithoutReasons(const std::string& text) {
  std::string cut;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a newline is still handled, but it comes out with one, so each line of
    // the result ends in a newline.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    for (const char* step : {": cannot write: ", ": cannot replace: "}) {
      size_t at = line.find(step);
      // Keeps the line up to and including the step. "font.h: cannot write: Input/output error"
      // becomes "font.h: cannot write: ...", the form the expected messages are written in. Lines
      // without either step pass unchanged.
      if (at != std::string::npos) line = line.substr(0, at + std::strlen(step)) + "...";
    }
    cut += line + "\n";
    start = end + 1;
  }
  return cut;
}

// Runs the converter in this process with English messages, its messages captured.
int RunInProcess(const std::vector<std::string>& args, const fs::path& messages,
                 const FileCalls& calls, std::string* err) {
#ifdef _WIN32
  _putenv("LC_ALL=C");
  std::FILE* errFile = _wfopen(messages.c_str(), L"wb");
#else
  setenv("LC_ALL", "C", 1);
  std::FILE* errFile = std::fopen(messages.c_str(), "wb");
#endif
  int code = RunConverter(args, stdin, stdout, errFile, calls);
  // Closed before the file is read back, as the messages may still be in the stream's buffer.
  std::fclose(errFile);
  *err = FileText(messages);
  return code;
}

// The header goes first, and the source is only renamed over its target once the header is: a
// failure at any step leaves the old pair, or the new header beside the old source, and says
// so; never a source that includes a header that is not there.
TEST(ConvertProgram, HeaderAndSourceAreReplacedHeaderFirstAndEachFailureSaysWhatItLeft) {
  // System calls in order: header written and synced, source written and synced, header
  // renamed (then its folder synced, natively), source renamed (and its folder synced).
  enum Kind { kSync, kRename };
  struct Case {
    const char* what;
    Kind kind;
    int failing;       // which call of its kind fails
    bool oldFiles;     // the pair existed before
    bool headerIsNew;  // afterwards
    bool sourceIsNew;
    const char* messages;  // %H and %S stand for the two paths
  };
  // The failing number counts calls of one kind. The second rename is the source's, so by then the
  // new header is in place and a second message says so. A failure before the first rename leaves
  // both targets as they were and gives one message.
  const Case cases[] = {
      {"header not synced", kSync, 1, true, false, false, "%H: cannot write: ...\n"},
      {"source not synced", kSync, 2, true, false, false, "%S: cannot write: ...\n"},
      {"header not renamed", kRename, 1, true, false, false, "%H: cannot replace: ...\n"},
      {"header not renamed, no files yet", kRename, 1, false, false, false,
       "%H: cannot replace: ...\n"},
      {"source not renamed", kRename, 2, true, true, false,
       "%S: cannot replace: ...\n%S: not written, but %H was replaced already\n"},
      {"source not renamed, no files yet", kRename, 2, false, true, false,
       "%S: cannot replace: ...\n%S: not written, but %H was replaced already\n"},
#ifndef _WIN32
      // Renamed, its folder not synced: reported; a header in place, the source left alone.
      {"header's folder not synced", kSync, 3, true, true, false,
       "%H: cannot write: ...\n%S: not written, but %H was replaced already\n"},
      {"source's folder not synced", kSync, 4, true, true, true, "%S: cannot write: ...\n"},
#endif
  };
  const fs::path sample = PIXMORA_SAMPLE_BMP;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case works in an emptied subfolder, so nothing left by the case before can pass for
    // this one's result. The captured messages go to the folder above, where the listing of the
    // pair does not see them.
    fs::path folder = WriteTempFile("placeholder", {}).parent_path() / "pair";
    pixmora_test::RemoveTree(folder);
    fs::create_directory(folder);
    const fs::path header = folder / "font.h";
    const fs::path source = folder / "font.c";
    if (c.oldFiles) {
      WriteTempFile("pair/font.h", {'o', 'l', 'd'});
      WriteTempFile("pair/font.c", {'o', 'l', 'd'});
    }
    // Starts with the default calls and replaces one of them; the other kind keeps working
    // normally throughout the run.
    FileCalls calls;
    if (c.kind == kSync) {
      calls.sync = SyncFailingOnce;
    } else {
      calls.rename = RenameFailingOnce;
    }
    g_failingCall = c.failing;
    g_callsSoFar = 0;
    const std::vector<std::string> args = {"-n",
                                           "font",
                                           "--header-file",
                                           NativePath(header),
                                           "-o",
                                           NativePath(source),
                                           NativePath(sample)};
    std::string err;
    EXPECT_EQ(RunInProcess(args, folder.parent_path() / "messages.txt", calls, &err), kExitFailed);
    std::string expected;
    // Turns the pattern into the full text. The program's name goes in at the start and after each
    // newline, and %H or %S becomes a path, with the letter skipped by the increment. The loop
    // stops at the end of the pattern, so no name follows the last newline.
    for (const char* at = c.messages; *at != '\0'; ++at) {
      // The first test must come first: at the start of the pattern there is no character before
      // it to look at.
      if (at == c.messages || at[-1] == '\n') expected += "pixmora-convert: ";
      if (*at == '%') {
        expected += NativePath(*++at == 'H' ? header : source);
      } else {
        expected += *at;
      }
    }
    EXPECT_EQ(WithoutReasons(err), expected);
    std::vector<std::string> names;
    // The names are added in sorted order, as FilesIn returns them. A file is there if it was old
    // or if it has been written new; with neither, the folder must be empty.
    if (c.oldFiles || c.sourceIsNew) names.push_back("font.c");
    if (c.oldFiles || c.headerIsNew) names.push_back("font.h");
    EXPECT_EQ(FilesIn(folder), names);  // no temporary file
    // New content is recognised by a piece only the converter writes. If there was no old file and
    // no new one, there is nothing to read, and the listing above has already covered that.
    if (c.headerIsNew) {
      EXPECT_NE(FileText(header).find("extern const unsigned char font[256 * 8];"),
                std::string::npos);
    } else if (c.oldFiles) {
      EXPECT_EQ(FileText(header), "old");
    }
    if (c.sourceIsNew) {
      EXPECT_NE(FileText(source).find("#include \"font.h\"\r\n"), std::string::npos);
    } else if (c.oldFiles) {
      EXPECT_EQ(FileText(source), "old");
    }
    pixmora_test::RemoveTree(folder);
  }
}

// A pipe whose reader has gone: the descriptor of its writing end.
int PipeWithoutReader() {
  // The first entry is the reading end and the second the writing end. With the reader closed, a
  // write raises SIGPIPE on POSIX systems, or fails with EPIPE if that signal is ignored. A
  // failure to make the pipe gives -1, which callers assert against.
  int ends[2];
#ifdef _WIN32
  if (_pipe(ends, 4096, _O_BINARY) != 0) return -1;
  _close(ends[0]);
#else
  if (pipe(ends) != 0) return -1;
  close(ends[0]);
#endif
  return ends[1];
}

// --help, --version and a conversion alike: output that does not arrive is an exit code of 1
// and a message, never a success.
TEST(ConvertProgram, StandardOutputThatCannotBeWrittenExitsOneWithAMessage) {
  const std::vector<std::vector<std::string>> commands = {
      {"--help"}, {"--version"}, {"-x", PIXMORA_SAMPLE_BMP}};
  const std::string prefix = "pixmora-convert: standard output: cannot write: ";
  fs::path messages = WriteTempFile("messages.txt", {});
#ifndef _WIN32
  // With SIGPIPE ignored, as some shells and supervisors start programs, a reader that has gone
  // is a write error.
  void (*oldHandler)(int) = signal(SIGPIPE, SIG_IGN);
#endif
  for (const std::vector<std::string>& args : commands) {
    SCOPED_TRACE(args[0]);
    int fd = PipeWithoutReader();
    ASSERT_GE(fd, 0);
#ifdef _WIN32
    std::FILE* out = _fdopen(fd, "wb");
    _putenv("LC_ALL=C");
    std::FILE* err = _wfopen(messages.c_str(), L"wb");
#else
    std::FILE* out = fdopen(fd, "wb");
    setenv("LC_ALL", "C", 1);
    std::FILE* err = std::fopen(messages.c_str(), "wb");
#endif
    // Short output may sit in the stream's buffer until it is flushed, so the failure has to be
    // noticed inside the converter, before it returns. The stream is still open here and is closed
    // only afterwards.
    EXPECT_EQ(RunConverter(args, stdin, out, err), kExitFailed);
    std::fclose(err);
    std::fclose(out);
    std::string text = FileText(messages);
    EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
    // The one is for the closing newline: a reason of at least one character has to stand before
    // it.
    EXPECT_GT(text.size(), prefix.size() + 1);
#ifndef _WIN32
    EXPECT_EQ(text, prefix + std::strerror(EPIPE) + "\n");
#endif
  }
#ifndef _WIN32
  // Put back before the child processes are started, so the test process is as it was for later
  // tests.
  signal(SIGPIPE, oldHandler);

  // The program itself, on a full device made in the test's folder and on a pipe without a
  // reader, SIGPIPE left as it comes (the program ends by it) and ignored.
  fs::path full = messages.parent_path() / "full";
  // A character device with these numbers is Linux's full device: it can be opened, but each write
  // to it fails with ENOSPC. Making one needs privileges, so the cases that use it are passed over
  // when this fails.
  bool haveFull = mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
  for (const std::vector<std::string>& args : commands) {
    SCOPED_TRACE(args[0]);
    enum Sink { kFull, kPipeSignal, kPipeIgnored };
    for (Sink sink : {kFull, kPipeSignal, kPipeIgnored}) {
      if (sink == kFull && !haveFull) continue;
      // The close-on-exec flag goes with this descriptor only. The copies dup2 makes in the child
      // do not carry it, so the program starts with the sink as its standard output and without
      // the extra descriptor.
      int fd = sink == kFull ? open(full.c_str(), O_WRONLY | O_CLOEXEC) : PipeWithoutReader();
      ASSERT_GE(fd, 0);
      // Truncated for each run, so a message from the run before cannot be read as this one's. The
      // file exists already, hence no flag to create it.
      int errFd = open(messages.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      pid_t child = fork();
      if (child == 0) {
        dup2(fd, 1);
        dup2(errFd, 2);
        // An ignored signal stays ignored across execv and the default action stays the default,
        // so this choice in the child decides what the converter meets when it writes.
        signal(SIGPIPE, sink == kPipeIgnored ? SIG_IGN : SIG_DFL);
        std::vector<char*> argv = {const_cast<char*>(PIXMORA_CONVERT_EXE)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        setenv("LC_ALL", "C", 1);
        execv(PIXMORA_CONVERT_EXE, argv.data());
        // Reached only if execv fails. _exit leaves without flushing the stream buffers copied
        // from the test process, which would otherwise print their text twice.
        _exit(127);
      }
      close(fd);
      close(errFd);
      int status = 0;
      waitpid(child, &status, 0);
      // With the default action the write itself ends the program, so there is no exit code or
      // message to check, only the signal it ended by.
      if (sink == kPipeSignal) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
        continue;
      }
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kExitFailed) << status;
      EXPECT_EQ(FileText(messages), prefix + std::strerror(sink == kFull ? ENOSPC : EPIPE) + "\n");
    }
  }
  if (!haveFull) std::printf("[ SKIPPED  ] full device: mknod needs root (CAP_MKNOD)\n");
#endif
}

TEST(ConvertProgram, InputOverTheSizeLimitIsRefusedFromAFileAndFromStandardInput) {
  // 32 MiB is read on to the reader, which refuses it as no font; one byte more is refused
  // by its size, from a file or a pipe alike.
  constexpr size_t kLimit = size_t{32} << 20;
  const fs::path atLimit = WriteTempFile("limit.psf", std::vector<uint8_t>(kLimit, 'x'));
  const fs::path pastLimit = WriteTempFile("past.psf", std::vector<uint8_t>(kLimit + 1, 'x'));
  const std::string tooLarge = ": larger than 32 MiB, more than any font file this program reads\n";
  const std::string noFont = ": not a PSF font: no PSF1 (36 04) or PSF2 (72 B5 4A 86) signature\n";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    fs::path input;
    std::string err;
  };
  // The same two sizes come once by path and once by standard input. The message names the path in
  // one and says "standard input" in the other, and is otherwise the same. The files hold nothing
  // but x, so the one at the limit gets as far as the signature check.
  const Case cases[] = {
      {"file of 32 MiB",
       {"--from", "psf", NativePath(atLimit)},
       {},
       "pixmora-convert: " + NativePath(atLimit) + noFont},
      {"file of 32 MiB and a byte",
       {"--from", "psf", NativePath(pastLimit)},
       {},
       "pixmora-convert: " + NativePath(pastLimit) + tooLarge},
      {"32 MiB on standard input",
       {"--from", "psf", "-"},
       atLimit,
       "pixmora-convert: standard input" + noFont},
      {"32 MiB and a byte on standard input",
       {"--from", "psf", "-"},
       pastLimit,
       "pixmora-convert: standard input" + tooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run = RunProgram(c.args, "C", "std", c.input);
    EXPECT_EQ(run.exitCode, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(ConvertProgram, RefusedImageWritesNothingAndExitsOne) {
  BitmapBuilder empty;
  // The builder's bitmap differs from an accepted one in this field alone, so just one check
  // fails.
  empty.bitDepth = 4;
  fs::path fourBit = WriteTempFile("four-bit.bmp", empty.Build());
  fs::path target = WriteTempFile("keep.c", {'k', 'e', 'e', 'p'});
  ProgramRun run = RunProgram({"-o", NativePath(target), NativePath(fourBit)});
  EXPECT_EQ(run.exitCode, kExitFailed);
  // Two lines: what the check found, then the --from format that does read this file. Both begin
  // with the program's name and the path.
  EXPECT_EQ(run.err, "pixmora-convert: " + NativePath(fourBit) +
                         ": bit depth is 4 bits per pixel, must be 1\n"
                         "pixmora-convert: " +
                         NativePath(fourBit) +
                         ": this file reads with --from image (BMP or PNG of any depth, a strip "
                         "of 256 cells or a sheet of 16 x 16)\n");
  EXPECT_EQ(FileText(target), "keep");
  EXPECT_EQ(FilesIn(target.parent_path()), (std::vector<std::string>{"four-bit.bmp", "keep.c"}));

  fs::path nothing = WriteTempFile("nothing.bmp", {});
  run = RunProgram({"--listing", NativePath(nothing)});
  EXPECT_EQ(run.exitCode, kExitFailed);
  EXPECT_EQ(run.out, "");
  std::string name = "pixmora-convert: " + NativePath(nothing) + ": ";
  // Each failing check is reported, not just the first. For an empty file the number fields read
  // as all one bits: -1 for the signed sizes, 65535 for the 16-bit depth and 4294967295 for the
  // 32-bit offset.
  EXPECT_EQ(run.err, name + "signature is \"\\x00\\xFF\", must be \"BM\"\n" + name +
                         "height is -1 pixels, must be 8\n" + name +
                         "width is -1 pixels, must be 2048\n" + name +
                         "bit depth is 65535 bits per pixel, must be 1\n" + name +
                         "pixel data offset is 4294967295, must be at most 1046528\n");

  // In Japanese: the dialog's text of each check, then the same details in Japanese.
  run = RunProgram({"--listing", NativePath(nothing)}, "ja_JP.UTF-8");
  EXPECT_EQ(run.exitCode, kExitFailed);
  EXPECT_EQ(run.err,
            name + "識別子が違います: \"\\x00\\xFF\"、\"BM\" でなければなりません\n" + name +
                "縦ドット数が違います: 縦 -1 ドット、8 ドットでなければなりません\n" + name +
                "横ドット数が違います: 横 -1 ドット、2048 ドットでなければなりません\n" + name +
                "２値化ではありません: 1 ドット 65535 ビット、1 ビットでなければなりません\n" +
                name + "開始位置が違います: 画素データの開始位置は 4294967295、1046528 " +
                "以下でなければなりません\n");
}

// The bytes a font stores are known once it is read, when --size does not give its cells: a
// base they would run past 32-bit addresses from is refused then, with exit code 1.
TEST(ConvertProgram, BaseThatTheReadFontsBytesRunPastExitsOne) {
  fs::path target = WriteTempFile("keep.hex", {'k', 'e', 'e', 'p'});
  // From 0xFFFFF801 the 2048 bytes would end at 0x100000000, one past the last 32-bit address.
  ProgramRun run = RunProgram(
      {"--format", "ihex", "--base", "0xFFFFF801", "-o", NativePath(target), PIXMORA_SAMPLE_BMP});
  EXPECT_EQ(run.exitCode, kExitFailed);
  EXPECT_EQ(run.err,
            "pixmora-convert: option '--base': the 2048 bytes would run past address "
            "0xFFFFFFFF\n");
  EXPECT_EQ(FileText(target), "keep");
  // A single code is eight bytes, which from 0xFFFFF800 end at 0xFFFFF807, so the hex records go
  // to standard output without complaint.
  run = RunProgram(
      {"--format", "ihex", "--base", "0xFFFFF800", "--range", "0xFF-0xFF", PIXMORA_SAMPLE_BMP});
  EXPECT_EQ(run.exitCode, 0);
}

// A font whose cells are 8 x 16 by its own file: its bytes, and what only 8 x 8 fonts have or
// what its bytes do not fit, refused with exit code 1 and nothing written.
TEST(ConvertProgram, FontOfOtherCellsIsWrittenOrRefusedByItsSize) {
  const pixmora_test::ReferenceGlyphs glyphs = pixmora_test::ScrambledGlyphs(8, 16, 4);
  fs::path psf = WriteTempFile("font16.psf",
                               pixmora_test::PsfFile(pixmora_test::FontOfGlyphs(glyphs), 2, 256));
  // Must name the same order and bit order as the -r and -B options of the run below, since the
  // expected bytes are worked out from it.
  FontLayout layout;
  layout.order = DataOrder::ColumnsFromLeft;
  layout.bitOrder = BitOrder::LsbFirst;
  const std::vector<uint8_t> stored = pixmora_test::ReferenceStoredFont(glyphs, layout);
  fs::path bin = WriteTempFile("font16.bin", {});
  ProgramRun run = RunProgram({"--from", "psf", "--format", "bin", "-r", "columns-from-left", "-B",
                               "lsb-first", "-o", NativePath(bin), NativePath(psf)});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(pixmora_test::ReadWholeFile(bin), stored);

  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // Neither case can be refused from the command line alone, because the height of 16 is known
  // only from the file. That is why both exit with 1 rather than as usage errors.
  const Case cases[] = {
      {{"--from", "psf", "--listing", NativePath(psf)},
       "pixmora-convert: option '--listing' numbers the source of 8x8 fonts only, not of 8x16 "
       "cells\n"},
      // 256 cells of 16 bytes from 0xFFFFF001 run one byte past the last address.
      {{"--from", "psf", "--format", "ihex", "--base", "0xFFFFF001", NativePath(psf)},
       "pixmora-convert: option '--base': the 4096 bytes would run past address 0xFFFFFFFF\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    run = RunProgram(c.args);
    EXPECT_EQ(run.exitCode, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(ConvertProgram, FileFailuresNameTheFileWhatFailedAndWhy) {
  fs::path folder = WriteTempFile("placeholder", {}).parent_path();
  std::string missing = NativePath(folder / "missing.bmp");
  ProgramRun run = RunProgram({missing});
  EXPECT_EQ(run.exitCode, kExitFailed);
  // The reason is the system's own text, whatever it says; the rest is fixed.
  std::string english = "pixmora-convert: " + missing + ": cannot open: ";
  EXPECT_EQ(run.err.rfind(english, 0), 0u) << run.err;
  // Longer than the fixed part and its newline, so some reason must have been given.
  EXPECT_GT(run.err.size(), english.size() + 1);

  ProgramRun japanese = RunProgram({missing}, "ja_JP.UTF-8");
  EXPECT_EQ(japanese.exitCode, kExitFailed);
  // The Japanese message has its own wording for the failure but ends with the same system reason.
  // Cutting the fixed English part off the first run leaves that reason and its newline.
  EXPECT_EQ(japanese.err,
            "pixmora-convert: " + missing + ": ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ: " + run.err.substr(english.size()));

  std::string noFolder = NativePath(folder / "no-such-folder" / "font.c");
  run = RunProgram({"-o", noFolder, PIXMORA_SAMPLE_BMP});
  EXPECT_EQ(run.exitCode, kExitFailed);
  EXPECT_EQ(run.err.rfind("pixmora-convert: " + noFolder + ": cannot replace: ", 0), 0u) << run.err;
  // The refused output left no temporary file in the test's folder.
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{});
}

TEST(ConvertProgram, ParallelConversionsOfOneBitmapAllSucceed) {
  const fs::path sample = PIXMORA_SAMPLE_BMP;
  fs::path input = WriteTempFile("shared.bmp", ReadWholeFile(sample));
  // Worked out before the threads start, as it uses the shared buffers; the threads themselves
  // only run programs and keep to their own results.
  std::string expected = SourceInProcess(input, Notation::Binary, DataOrder::RowsFromTop);
  constexpr int kRuns = 8;
  // The later rounds replace output files that exist already, where the first one creates them.
  for (int round = 0; round < 3; ++round) {
    // Sized in advance so that each thread fills its own element and the vector never moves while
    // they run.
    std::vector<ProgramRun> runs(kRuns);
    std::vector<std::thread> threads;
    for (int i = 0; i < kRuns; ++i) {
      // The index is captured by value because the loop changes it while the threads run. The
      // vector and the path are captured by reference, which holds because every thread is joined
      // before they go out of scope.
      threads.emplace_back([&runs, &input, i] {
        runs[i] =
            RunProgram({"-o", NativePath(input.parent_path() / ("out" + std::to_string(i) + ".c")),
                        NativePath(input)},
                       "C", "run" + std::to_string(i));
      });
    }
    // The results and files are read only after all threads are done.
    for (std::thread& thread : threads) thread.join();
    for (int i = 0; i < kRuns; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(runs[i].exitCode, 0) << runs[i].err;
      EXPECT_EQ(FileText(input.parent_path() / ("out" + std::to_string(i) + ".c")), expected);
    }
  }
}

constexpr const char* kOrderNames[] = {"rows-from-top", "rows-from-bottom", "columns-from-left",
                                       "columns-from-right"};

TEST(ConvertProgram, SourceAndStripRoundTripThroughToBmp) {
  const fs::path sample = PIXMORA_SAMPLE_BMP;
  fs::path folder = WriteTempFile("placeholder", {}).parent_path();
  // The strip written back from the sample, once; it must convert as the sample does.
  fs::path strip = folder / "strip.bmp";
  ProgramRun toStrip = RunProgram({"--to-bmp", "-o", NativePath(strip), NativePath(sample)});
  ASSERT_EQ(toStrip.exitCode, 0) << toStrip.err;
  for (int o = 0; o < 4; ++o) {
    for (const char* bitOrder : {"msb-first", "lsb-first"}) {
      for (const char* notation : {"-b", "-x"}) {
        // The notation is the source's alone: the C reader takes every notation.
        const std::vector<std::string> layout = {"-r", kOrderNames[o], "-B", bitOrder};
        SCOPED_TRACE(testing::PrintToString(layout) + " " + notation);
        // Puts the layout in front of the given arguments, and the notation too when the output is
        // C source. For reading C the layout still matters: it tells how the array's bytes make up
        // the glyphs.
        auto with = [&](std::vector<std::string> args, bool source) {
          args.insert(args.begin(), layout.begin(), layout.end());
          if (source) args.insert(args.begin(), notation);
          return RunProgram(args);
        };
        ProgramRun source = with({NativePath(sample)}, true);
        ASSERT_EQ(source.exitCode, 0) << source.err;
        fs::path sourceFile =
            WriteTempFile("font.c", std::vector<uint8_t>(source.out.begin(), source.out.end()));
        fs::path back = folder / "back.bmp";
        // The source goes back to a bitmap here, and that bitmap is converted again below with the
        // same options. Equal text means no pixel moved on the way, in any of the 16 combinations
        // of order, bit order and notation.
        ProgramRun toBmp = with(
            {"--from", "c", "--to-bmp", "-o", NativePath(back), NativePath(sourceFile)}, false);
        ASSERT_EQ(toBmp.exitCode, 0) << toBmp.err;
        EXPECT_EQ(with({NativePath(back)}, true).out, source.out);
        EXPECT_EQ(with({NativePath(strip)}, true).out, source.out);
      }
    }
  }
}

TEST(ConvertProgram, EveryFormatFeedsEveryOutput) {
  const fs::path sample = PIXMORA_SAMPLE_BMP;
  LoadInProcess(sample);
  ASSERT_EQ(CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages), 0);
  Font font;
  // Takes the font from the buffers that LoadInProcess filled. It has to come before the
  // SourceInProcess call below, which loads them anew, though from the same file.
  GatherFont(pixmora_test::g_imageBuffer, pixmora_test::g_headerFields, &font);
  const std::string source = SourceInProcess(sample, Notation::Hexadecimal, DataOrder::RowsFromTop);
  const std::string bdf = pixmora_test::BdfFile(font);
  fs::path psf =
      WriteTempFile("font.psf.gz", pixmora_test::Gzip(pixmora_test::PsfFile(font, 2, 512)));
  fs::path bdfFile = WriteTempFile("font.bdf", std::vector<uint8_t>(bdf.begin(), bdf.end()));
  fs::path cFile = WriteTempFile("font.c", std::vector<uint8_t>(source.begin(), source.end()));
  // An empty file gives the path in the test's folder; the run below replaces it.
  fs::path grid = WriteTempFile("grid.bmp", {});
  ProgramRun toGrid =
      RunProgram({"--to-bmp", "--layout", "grid", "-o", NativePath(grid), NativePath(sample)});
  ASSERT_EQ(toGrid.exitCode, 0) << toGrid.err;
  struct Case {
    std::string from;
    fs::path file;
  };
  // One glyph set in each form, first with its format named and then found by --from auto. The
  // sample itself goes through auto as well. Whatever the input, the source must equal the one
  // made straight from the sample.
  const Case cases[] = {{"psf", psf},   {"bdf", bdfFile}, {"image", grid},
                        {"c", cFile},   {"auto", psf},    {"auto", bdfFile},
                        {"auto", grid}, {"auto", cFile},  {"auto", sample}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " " + c.file.filename().string());
    ProgramRun run = RunProgram({"--from", c.from, "-x", NativePath(c.file)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, source);
  }
  ProgramRun preview = RunProgram({"--from", "psf", "--preview", NativePath(psf)});
  EXPECT_EQ(preview.out, RunProgram({"--preview", NativePath(sample)}).out);
  ProgramRun listing = RunProgram({"--from", "bdf", "--listing", NativePath(bdfFile)});
  // Fills the shared source text again, now in binary notation, which is what --listing numbers
  // when neither -b nor -x is given.
  SourceInProcess(sample, Notation::Binary, DataOrder::RowsFromTop);
  ASSERT_EQ(BuildNumberedListing(pixmora_test::g_fontSourceText, &pixmora_test::g_numberedListing),
            0);
  EXPECT_EQ(listing.out, std::string(pixmora_test::g_numberedListing.bytes,
                                     pixmora_test::g_numberedListing.length));
  ProgramRun strip = RunProgram({"--from", "psf", "--to-bmp", NativePath(psf)});
  // The glyphs are back in the sample's own form, and the bitmap must equal the sample file byte
  // for byte.
  EXPECT_EQ(strip.out, FileText(sample));
}

TEST(ConvertProgram, OutlineFontsRenderWarnAndRefuseWithTheExitCodesOfEveryFormat) {
  const Font font = pixmora_test::ScrambledFont(21);
  const fs::path ttf = WriteTempFile("squares.ttf", pixmora_test::TrueTypeFile(font));
  const std::string name = "pixmora-convert: " + NativePath(ttf) + ": ";
  // 8 x 8 cells rows from the top, the leftmost pixel in bit 7: the font's own cells.
  const std::string cells(font.cells.begin(), font.cells.end());
  for (const char* from : {"ttf", "auto"}) {
    ProgramRun run =
        RunProgram({"--from", from, "--pixel-size", "8", "--format", "bin", NativePath(ttf)});
    EXPECT_EQ(run.exitCode, kExitOk) << run.err;
    EXPECT_EQ(run.out, cells);
    EXPECT_EQ(run.err, "");
  }
  // Cells smaller than the glyphs cut ink, and say so unless -q.
  ProgramRun cut = RunProgram({"--from", "ttf", "--size", "8x7", "--pixel-size", "8", "--range",
                               "0x41-0x41", "--format", "bin", NativePath(ttf)});
  EXPECT_EQ(cut.exitCode, kExitOk) << cut.err;
  int lost = 0;
  // Adds up the ink in that bottom row, y = 7, of code 0x41, the only code in the range and so the
  // only one warned about.
  for (int x = 0; x < 8; ++x) lost += font.Pixel(0x41, x, 7);
  // Without ink in that row there would be nothing to cut and no warning, and the check below
  // would prove nothing.
  ASSERT_GT(lost, 0);
  EXPECT_EQ(cut.err, name + "code 41H: " + std::to_string(lost) +
                         " pixels of ink fall outside the cell and are cut\n");
  ProgramRun quiet = RunProgram({"--from", "ttf", "--size", "8x7", "--pixel-size", "8", "-q",
                                 "--format", "bin", NativePath(ttf)});
  EXPECT_EQ(quiet.exitCode, kExitOk);
  EXPECT_EQ(quiet.err, "");
  // What only the file tells exits 1; a value or a combination wrong in itself, 2.
  ProgramRun face =
      RunProgram({"--from", "ttf", "--face", "1", "--pixel-size", "8", NativePath(ttf)});
  EXPECT_EQ(face.exitCode, kExitFailed);
  EXPECT_EQ(face.out, "");
  EXPECT_EQ(face.err, name + "the file has no face 1: it holds 1, numbered from 0\n");
  ProgramRun japanese = RunProgram(
      {"--from", "ttf", "--face", "1", "--pixel-size", "8", NativePath(ttf)}, "ja_JP.UTF-8");
  EXPECT_EQ(japanese.err,
            name + "フェイス 1 はありません: このファイルのフェイスは 0 から数えて 1 個です\n");
  // These are wrong whatever the file holds. With --from ttf the lack of a size is already plain
  // from the command line, whereas --from auto further down has to read the file first and so
  // exits with 1.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--from", "ttf", "--pixel-size", "0"},
           {"--from", "ttf"},
           {"--from", "psf", "--face", "1"},
           {"--from", "ttf", "--pixel-size", "8", "--threshold", "9"}}) {
    std::vector<std::string> line = args;
    line.push_back(NativePath(ttf));
    ProgramRun usage = RunProgram(line);
    EXPECT_EQ(usage.exitCode, kExitUsage) << testing::PrintToString(args);
    EXPECT_EQ(usage.out, "");
  }
  // Without --pixel-size and with --from auto, the need for a size shows only once the file is
  // read.
  ProgramRun unsized = RunProgram({"--from", "auto", NativePath(ttf)});
  EXPECT_EQ(unsized.exitCode, kExitFailed);
  EXPECT_EQ(unsized.err, name + "a TrueType font needs --pixel-size or --size\n");
}

// The first line a run wrote on standard error.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(ConvertProgram, CodesPast255RoundTripThroughTheBitmapAndTheCArray) {
  // A font of codes 0x100-0x1FF, U+0100-U+01FF of a TrueType font drawn from its cells.
  const pixmora_test::ReferenceGlyphs glyphs =
      pixmora_test::ScrambledGlyphs(8, 8, 31, 0x100, 0x1FF);
  const fs::path ttf =
      WriteTempFile("high.ttf", pixmora_test::TrueTypeFile(pixmora_test::FontOfGlyphs(glyphs)));
  pixmora_test::ReferenceSettings reference;
  reference.notation = Notation::Hexadecimal;
  reference.first = 0x100;
  reference.last = 0x1FF;
  const std::string expected = ReferenceSource(glyphs, reference);
  const std::vector<std::string> range = {"--range", "0x100-0x1FF"};
  // Puts the range in front of each command, reading and writing alike: neither the C array nor
  // the bitmap is read with codes of its own, so the option has to supply them.
  auto with = [&](std::vector<std::string> args) {
    args.insert(args.begin(), range.begin(), range.end());
    return RunProgram(args);
  };
  ProgramRun source = with({"-x", "--from", "ttf", "--pixel-size", "8", NativePath(ttf)});
  ASSERT_EQ(source.exitCode, kExitOk) << source.err;
  ASSERT_TRUE(pixmora_test::SameText(source.out, expected));
  // The C array read back at the range's codes.
  const fs::path cFile =
      WriteTempFile("high.c", std::vector<uint8_t>(source.out.begin(), source.out.end()));
  // The array's first glyph takes code 0x100 from the range, and writing it out again must give
  // the same text.
  EXPECT_EQ(with({"-x", "--from", "c", NativePath(cFile)}).out, expected);
  // The bitmap holds the range's codes from its first, cell i code 0x100 + i, and reads back
  // at them.
  fs::path folder = cFile.parent_path();
  for (const char* layout : {"strip", "grid"}) {
    SCOPED_TRACE(layout);
    const fs::path bmp = folder / (std::string("high-") + layout + ".bmp");
    ProgramRun toBmp = with({"--from", "ttf", "--pixel-size", "8", "--to-bmp", "--layout", layout,
                             "-o", NativePath(bmp), NativePath(ttf)});
    ASSERT_EQ(toBmp.exitCode, kExitOk) << toBmp.err;
    EXPECT_EQ(with({"-x", "--from", "image", NativePath(bmp)}).out, expected);
    EXPECT_EQ(with({"-x", "--from", "auto", NativePath(bmp)}).out, expected);
  }
  // A picture of 256 cells fills 256 codes of a longer range; the rest stay blank.
  pixmora_test::ReferenceGlyphs longer = pixmora_test::ScrambledGlyphs(8, 8, 31, 0x100, 0x2FF);
  // The ink array has one entry for each pixel, 64 a glyph, so this blanks everything from the
  // 257th glyph, code 0x200, to the end. It relies on the first 256 glyphs being the same as those
  // of the shorter font above.
  std::fill(longer.ink.begin() + 256 * 64, longer.ink.end(), 0);
  reference.last = 0x2FF;
  ProgramRun filled = RunProgram(
      {"--from", "image", "--range", "0x100-0x2FF", "-x", NativePath(folder / "high-strip.bmp")});
  ASSERT_EQ(filled.exitCode, kExitOk) << filled.err;
  EXPECT_TRUE(pixmora_test::SameText(filled.out, ReferenceSource(longer, reference)));
}

TEST(ConvertProgram, TheStripsCellsTakeTheCodesOfARangePast255) {
  const fs::path sample = PIXMORA_SAMPLE_BMP;
  pixmora_test::ReferenceGlyphs glyphs =
      pixmora_test::GlyphsOfCells(CellsOfFile(ReadWholeFile(sample)));
  // The strip's cells are only renumbered: cell 0 becomes 0xFF00 and cell 255 becomes 0xFFFF, the
  // highest code a range may name. The pixels stay the same.
  glyphs.first = 0xFF00;
  pixmora_test::ReferenceSettings reference;
  reference.first = 0xFF00;
  reference.last = 0xFFFF;
  ProgramRun run = RunProgram({"--range", "0xFF00-0xFFFF", NativePath(sample)});
  ASSERT_EQ(run.exitCode, kExitOk) << run.err;
  EXPECT_TRUE(pixmora_test::SameText(run.out, ReferenceSource(glyphs, reference)));
  // The numbered listing of that source, in either notation.
  for (Notation notation : {Notation::Binary, Notation::Hexadecimal}) {
    reference.notation = notation;
    ProgramRun listing = RunProgram({"--listing", notation == Notation::Binary ? "-b" : "-x",
                                     "--range", "0xFF00-0xFFFF", NativePath(sample)});
    ASSERT_EQ(listing.exitCode, kExitOk) << listing.err;
    EXPECT_TRUE(pixmora_test::SameText(
        listing.out, pixmora_test::ReferenceNumberedListing(ReferenceSource(glyphs, reference))));
  }
}

TEST(ConvertProgram, RangesPast255ThatNoOutputCanHoldAreUsageErrors) {
  const fs::path sample = PIXMORA_SAMPLE_BMP;
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* firstLine;  // of standard error; null: none
  };
  // The cases sit on both sides of each limit: 0xFFFF passes and 0x10000 does not, and a bitmap
  // takes the 256 codes of 0x100-0x1FF but not the 257 of 0x100-0x200. The preview has no such
  // limit, so it takes the whole range.
  const Case cases[] = {
      {{"--range", "0xFFFF-0xFFFF", "--format", "bin"}, kExitOk, nullptr},
      {{"--range", "0xFFFF-0x10000"},
       kExitUsage,
       "pixmora-convert: --range '0xFFFF-0x10000': 0x10000 is outside 0-0xFFFF"},
      {{"--range", "0x100-0x1FF", "--format", "bmp"}, kExitOk, nullptr},
      {{"--range", "0x100-0x200", "--format", "bmp"},
       kExitUsage,
       "pixmora-convert: --range '0x100-0x200' holds 257 codes; a BMP of codes past 255 holds "
       "256 at most"},
      {{"--range", "0-0xFFFF", "--to-bmp", "--layout", "grid"},
       kExitUsage,
       "pixmora-convert: --range '0-0xFFFF' holds 65536 codes; a BMP of codes past 255 holds 256 "
       "at most"},
      {{"--range", "0-0xFFFF", "--preview"}, kExitOk, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    args.push_back(NativePath(sample));
    ProgramRun run = RunProgram(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    // A null line means success without any message; the other cases compare just the first line,
    // as the usage text follows it.
    if (c.firstLine == nullptr) {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_EQ(FirstLine(run.err), c.firstLine);
      EXPECT_EQ(run.out, "");
    }
  }
}

TEST(ConvertProgram, RefusedFontFilesWriteNothingAndSayWhatWasFound) {
  std::vector<uint8_t> tall = pixmora_test::PsfFile(pixmora_test::ScrambledFont(1), 1, 256);
  // The header now claims 16 bytes a glyph while the file holds eight: 256 x 16 + 4 = 4100 bytes
  // are needed and 256 x 8 + 4 = 2052 are there.
  tall[3] = 16;
  fs::path tallFile = WriteTempFile("tall.psf", tall);
  fs::path text = WriteTempFile("notes.txt", {'h', 'i', '\n'});
  fs::path target = WriteTempFile("keep.bmp", {'k'});
  struct Case {
    std::vector<std::string> args;
    std::string err;
    std::string japanese;  // the same under LANG=ja_JP.UTF-8
  };
  const std::string tallName = "pixmora-convert: " + NativePath(tallFile) + ": ";
  const std::string textName = "pixmora-convert: " + NativePath(text) + ": ";
  const Case cases[] = {
      {{"--from", "psf", "--to-bmp", "-o", NativePath(target), NativePath(tallFile)},
       tallName + "PSF font of 256 glyphs needs 4100 bytes, the file has 2052\n",
       tallName +
           "256 文字の PSF フォントには 4100 バイト要りますが、ファイルは 2052 バイトです\n"},
      {{"--from", "auto", "-o", NativePath(target), NativePath(text)},
       textName + "not a font file of a format --from auto recognises (bmp, image, psf, bdf, pcf, "
                  "c, ttf)\n",
       textName + "--from auto が読める形式（bmp, image, psf, bdf, pcf, "
                  "c, ttf）のフォントファイルではありません\n"},
      {{"--from", "bdf", "-o", NativePath(target), NativePath(text)},
       textName + "BDF line 1: does not start with STARTFONT\n",
       textName + "BDF 1 行目: STARTFONT で始まっていません\n"},
      {{"--from", "pcf", "-o", NativePath(target), NativePath(text)},
       textName + "not a PCF font: no PCF signature (01 66 63 70)\n",
       textName + "PCF フォントではありません: PCF の識別子 (01 66 63 70) がありません\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ProgramRun run = RunProgram(c.args);
    EXPECT_EQ(run.exitCode, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    // The target is checked after each refusal; a file emptied before the input was read would
    // fail here.
    EXPECT_EQ(FileText(target), "k");
    ProgramRun japanese = RunProgram(c.args, "ja_JP.UTF-8");
    EXPECT_EQ(japanese.exitCode, kExitFailed);
    EXPECT_EQ(japanese.err, c.japanese);
  }
  // Without --from: the dialog's refusal, then the --from that reads the file.
  ProgramRun strict = RunProgram({"-o", NativePath(target), NativePath(tallFile)});
  EXPECT_EQ(strict.exitCode, kExitFailed);
  // The signature shown is the file's first two bytes, 36 and 04, the first printable as 6. Only
  // the first line and the hint at the end are compared, which leaves room for the other failed
  // checks between them.
  EXPECT_EQ(strict.err.rfind(tallName + "signature is \"6\\x04\", must be \"BM\"\n", 0), 0u)
      << strict.err;
  const std::string hint = tallName +
                           "this file reads with --from psf (PSF 1 or 2 console font of any "
                           "size, also gzip-compressed)\n";
  // Must stop the test: with a shorter message the subtraction below would wrap round and substr
  // would throw.
  ASSERT_GE(strict.err.size(), hint.size());
  EXPECT_EQ(strict.err.substr(strict.err.size() - hint.size()), hint) << strict.err;
  EXPECT_EQ(FileText(target), "k");
  // In Japanese, every line of it.
  ProgramRun japanese = RunProgram({"-o", NativePath(target), NativePath(tallFile)}, "ja_JP.UTF-8");
  EXPECT_EQ(japanese.err.rfind(
                tallName + "識別子が違います: \"6\\x04\"、\"BM\" でなければなりません\n", 0),
            0u)
      << japanese.err;
  const std::string japaneseHint = tallName + "このファイルは --from psf で読めます\n";
  ASSERT_GE(japanese.err.size(), japaneseHint.size());
  EXPECT_EQ(japanese.err.substr(japanese.err.size() - japaneseHint.size()), japaneseHint)
      << japanese.err;
}

// GFXfont's yAdvance is a byte: a BDF whose FONT_ASCENT + FONT_DESCENT is 255 makes a font, one
// of 256 is refused with the field named, and nothing is written.
TEST(ConvertProgram, GfxLineHeightFitsYAdvanceOrIsRefused) {
  for (int descent : {253, 254}) {
    SCOPED_TRACE(descent);
    // A font with one glyph of 2 x 2 pixels. The line height comes from the two properties alone,
    // 2 + 253 = 255 or 2 + 254 = 256.
    const std::string bdf =
        "STARTFONT 2.1\nFONT tall\nSIZE 8 75 75\nFONTBOUNDINGBOX 2 2 0 0\n"
        "STARTPROPERTIES 2\nFONT_ASCENT 2\nFONT_DESCENT " +
        std::to_string(descent) +
        "\nENDPROPERTIES\nCHARS 1\n"
        "STARTCHAR A\nENCODING 65\nDWIDTH 3 0\nBBX 2 2 0 0\nBITMAP\nC0\n40\nENDCHAR\nENDFONT\n";
    const fs::path font = WriteTempFile("tall.bdf", std::vector<uint8_t>(bdf.begin(), bdf.end()));
    const fs::path header = font.parent_path() / "tall.h";
    // Removes a header left at this path by the first pass; otherwise the check that the refused
    // run wrote none would find the old one.
    fs::remove(header);
    ProgramRun run = RunProgram({"--from", "bdf", "--format", "gfx", "--range", "0x41-0x41", "-o",
                                 NativePath(header), NativePath(font)});
    if (descent == 253) {
      EXPECT_EQ(run.exitCode, kExitOk) << run.err;
      const std::vector<uint8_t> bytes = ReadWholeFile(header);
      const std::string text(bytes.begin(), bytes.end());
      // The font's closing values: first code, last code and the line height of 255.
      EXPECT_NE(text.find(", 0x41, 0x41, 255};"), std::string::npos) << text;
    } else {
      EXPECT_EQ(run.exitCode, kExitFailed);
      EXPECT_NE(run.err.find("yAdvance 256 does not fit GFXfont's field of 0-255"),
                std::string::npos)
          << run.err;
      EXPECT_FALSE(fs::exists(header));
    }
  }
}

TEST(ConvertProgram, OutputThatCannotBeWrittenLeavesNothingBehind) {
  const fs::path sample = PIXMORA_SAMPLE_BMP;
  fs::path folder = WriteTempFile("placeholder", {}).parent_path();
  ProgramRun run =
      RunProgram({"-o", NativePath(folder / "no-such-folder" / "font.c"), NativePath(sample)});
  EXPECT_EQ(run.exitCode, kExitFailed);
  // A folder in the output path that does not exist is not created for it.
  EXPECT_FALSE(fs::exists(folder / "no-such-folder"));
}

TEST(ConvertProgram, BadCommandLineExitsTwoWithUsage) {
  fs::path target = WriteTempFile("untouched.c", {'u'});
  ProgramRun run =
      RunProgram({"--order", "sideways", "-o", NativePath(target), PIXMORA_SAMPLE_BMP});
  EXPECT_EQ(run.exitCode, kExitUsage);
  // The message gives the bad value and the accepted ones, and the usage text follows at once.
  // Only the beginning is compared, so changes to the usage text do not matter here.
  EXPECT_EQ(run.err.rfind("pixmora-convert: --order 'sideways': must be one of rows-from-top, "
                          "rows-from-bottom, columns-from-left, columns-from-right\nusage: ",
                          0),
            0u)
      << run.err;
  EXPECT_EQ(FileText(target), "u");
}

TEST(ConvertProgram, UsageErrorsStayEnglishWhateverTheLocale) {
  struct Case {
    std::vector<std::string> args;
    const char* line;
  };
  // Each is an error of the command line alone, found whatever the input holds. An option given in
  // its short form, such as -n, is reported by its long name.
  const Case cases[] = {
      {{"--range", "9-3"}, "pixmora-convert: --range '9-3': the first code is after the last\n"},
      {{"-n", "int"},
       "pixmora-convert: --name 'int': not a C identifier, or a keyword of C or C++\n"},
      {{"--format", "bin", "--base", "1"},
       "pixmora-convert: option '--base' means nothing for --format bin (only for ihex)\n"},
      {{"--header-file", "f.h"},
       "pixmora-convert: option '--header-file' needs -o: the source includes the header by "
       "name\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back(PIXMORA_SAMPLE_BMP);
    for (const char* lang : {"C", "ja_JP.UTF-8"}) {
      SCOPED_TRACE(std::string(c.line) + lang);
      ProgramRun run = RunProgram(args, lang);
      EXPECT_EQ(run.exitCode, kExitUsage);
      // Compared in full, usage text included, and the same for both locales.
      EXPECT_EQ(run.err, c.line + ConvertUsage());
      EXPECT_EQ(run.out, "");
    }
  }
}

#ifndef _WIN32
// Whether the folder holds a temporary file of the converter's.
bool HasTemporary(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    // The converter's temporary files are known by their names, which start with .pxm.
    if (entry.path().filename().string().rfind(".pxm", 0) == 0) return true;
  }
  return false;
}

TEST(ConvertProgram, InterruptedWriteLeavesNoTemporaryFile) {
  // A large hex listing, so that the write and sync take long enough to be caught; the signal
  // is sent once the temporary file is seen.
  fs::path input = WriteTempFile("large.bmp", std::vector<uint8_t>(1 << 20, 0x5A));
  fs::path folder = input.parent_path();
  fs::path target = folder / "listing.txt";
  std::vector<uint8_t> old = {'o', 'l', 'd'};
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    int caught = 0;
    // Whether the signal lands in time is a matter of luck, so runs are repeated until ten have
    // been interrupted, or 200 have been tried.
    for (int run = 0; run < 200 && caught < 10; ++run) {
      WriteTempFile("listing.txt", old);
      pid_t child = fork();
      if (child == 0) {
        execl(PIXMORA_CONVERT_EXE, PIXMORA_CONVERT_EXE, "--hexdump", "-o", target.c_str(),
              input.c_str(), static_cast<char*>(nullptr));
        _exit(127);
      }
      int status = 0;
      bool sent = false;
      // Polls without waiting, because the temporary file exists only briefly. The loop ends when
      // the child has ended and been collected, so until then its process number can't belong to
      // another process and the signal goes to the right one.
      while (waitpid(child, &status, WNOHANG) == 0) {
        if (!sent && HasTemporary(folder)) {
          kill(child, signal);
          sent = true;
        }
      }
      // Runs that finished before the signal took effect exit normally and are not counted. In the
      // counted ones the program still ends by the very signal it was sent, with its temporary
      // file removed first.
      if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), signal);
        ++caught;
        EXPECT_FALSE(HasTemporary(folder));
        // Cut off before or after the rename: the old text or the whole new one, nothing else.
        std::vector<uint8_t> now = ReadWholeFile(target);
        EXPECT_TRUE(now == old || now.size() > (1u << 20) / 2) << now.size();
      }
    }
    std::printf("signal %d: %d interrupted runs\n", signal, caught);
    // At least one run must have been interrupted for each signal, or the checks above would never
    // have run.
    EXPECT_GT(caught, 0);
  }
}

TEST(ConvertProgram, DevicesAndDescriptorsAreWrittenInPlace) {
  // In a private mount namespace with a /dev of the test's own: the machine's is never touched.
  if (geteuid() != 0 || std::system("unshare -m true 2>/dev/null") != 0) {
    GTEST_SKIP() << "needs root and unshare -m for a private /dev";
  }
  fs::path folder = WriteTempFile("placeholder", {}).parent_path();
  std::string convert = NativePath(PIXMORA_CONVERT_EXE);
  std::string sample = NativePath(PIXMORA_SAMPLE_BMP);
  // Writes to the null device, the full device, standard output and a named pipe in turn, noting
  // each exit code in the file result. If mounting the new /dev fails, the script stops before it
  // makes any device. The background cat is needed because opening a pipe for writing waits for a
  // reader, and the wait lets it finish its copy.
  std::string script =
      "set -u; mount -t tmpfs none /dev || exit 99; mknod /dev/null c 1 3; mknod /dev/full c 1 "
      "7; ln -s /proc/self/fd/1 /dev/stdout; c='" +
      convert + "'; s='" + sample + "'; cd '" + NativePath(folder) +
      "'; \"$c\" -o /dev/null \"$s\"; echo null=$? >result; "
      "\"$c\" -o /dev/full \"$s\" 2>full.err; echo full=$? >>result; "
      "echo start >log; \"$c\" -o /dev/stdout \"$s\" >>log; echo stdout=$? >>result; "
      "test -c /dev/null && test -c /dev/full && echo nodes=kept >>result; "
      "mkfifo fifo; cat fifo >fifo.out & \"$c\" -o fifo \"$s\"; echo fifo=$? >>result; wait; "
      "test -p fifo && echo fifo=kept >>result";
  std::string command = "unshare -m sh -c \"" + std::string();
  // The script stands inside double quotes for the outer shell, so its own quotes and dollar signs
  // are escaped. That way $c, $s and $? are expanded by the inner shell, where they have their
  // values.
  for (char c : script)
    command += c == '"' ? std::string("\\\"") : c == '$' ? std::string("\\$") : std::string(1, c);
  command += "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The kept lines show that the devices and the pipe are still what they were: had the converter
  // renamed a finished file over them, they would be regular files.
  EXPECT_EQ(FileText(folder / "result"),
            "null=0\nfull=1\nstdout=0\nnodes=kept\nfifo=0\nfifo=kept\n");
  EXPECT_EQ(FileText(folder / "full.err"), "pixmora-convert: /dev/full: cannot write: " +
                                               std::string(std::strerror(ENOSPC)) + "\n");
  std::string expected =
      SourceInProcess(PIXMORA_SAMPLE_BMP, Notation::Binary, DataOrder::RowsFromTop);
  // The line written before the run must survive, so output to /dev/stdout has to be added after
  // it and not start the log file afresh.
  EXPECT_EQ(FileText(folder / "log"), "start\n" + expected);
  EXPECT_EQ(FileText(folder / "fifo.out"), expected);
}
#endif

}  // namespace
}  // namespace pixmora
