// pixmora-convert run as a program, the way a build pipeline runs it.
#include "cli/converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/glyph_preview.h"
#include "core/font_model.h"
#include "core/font_source.h"
#include "core/glyph_check.h"
#include "core/hex_listing.h"
#include "core/image_buffer.h"
#include "tests/bitmap_builder.h"
#include "tests/font_files.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace pixmora {
namespace {

namespace fs = std::filesystem;
using pixmora_test::BitmapBuilder;
using pixmora_test::ReadWholeFile;
using pixmora_test::WriteTempFile;

// make_preferred changes a path in place, hence the copy. On Windows it turns `/` into `\`, since
// cmd.exe can take a slash for the start of a switch; elsewhere the path stays as it is.
std::string NativePath(const fs::path& path) { return fs::path(path).make_preferred().string(); }

struct ProgramRun {
  int exitCode;
  std::string out;
  std::string err;
};

// Runs the converter with its output and messages sent to files, as a shell would.
ProgramRun RunProgram(const std::vector<std::string>& args, const fs::path& input = {}) {
  // The empty placeholder is written only to learn which folder WriteTempFile uses. FilesIn skips
  // this name and the two capture files, so a new helper file here must be added to its list.
  fs::path folder = WriteTempFile("placeholder", {}).parent_path();
  fs::path out = folder / "stdout.txt";
  fs::path err = folder / "stderr.txt";
  std::string command = "\"" + NativePath(PIXMORA_CONVERT_EXE) + "\"";
  // Quotes keep a path with spaces in one piece, but nothing inside an argument is escaped, so
  // arguments must not contain a double quote or other characters the shell expands within quotes.
  for (const std::string& arg : args) command += " \"" + arg + "\"";
  // Without an input path the program inherits the test's own standard input.
  if (!input.empty()) command += " <\"" + NativePath(input) + "\"";
  command += " >\"" + NativePath(out) + "\" 2>\"" + NativePath(err) + "\"";
#ifdef _WIN32
  // cmd.exe drops the outer quotes of a command that starts with one.
  command = "\"" + command + "\"";
#endif
  int status = std::system(command.c_str());
#ifndef _WIN32
  // On POSIX std::system returns a wait status with the exit code packed inside, so it must be
  // unpacked before it can be compared. An end other than a normal exit becomes -1, which no exit
  // code from 0 to 255 can equal.
  status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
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
    if (name != "placeholder" && name != "stdout.txt" && name != "stderr.txt")
      names.push_back(name);
  }
  // A directory iterator gives names in no set order; sorting lets callers compare with a literal
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

std::string FileText(const fs::path& path) {
  std::vector<uint8_t> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// What the core makes of a file, in this process.
void LoadInProcess(const fs::path& path) {
  // ASSERT_EQ returns from this helper only, so after a failed load the caller still runs on, with
  // the failure already recorded.
  const char* failure = nullptr;
  ASSERT_EQ(LoadImageFile(path, &failure), 0);
  ReadHeaderFields();
}
// The steps share globals and must run in this order: load and read the header, check it, then
// build the text. The result is a copy, so a later build cannot change it. Checks are EXPECT
// because ASSERT needs a function that returns void. The sample's image and source text stay
// behind in the globals, and several tests use them after the call.
std::string SourceInProcess(const fs::path& path, Notation notation, DataOrder order) {
  LoadInProcess(path);
  EXPECT_EQ(CheckImage(g_headerFields), 0);
  EXPECT_EQ(BuildFontSource(notation, order), 0);
  return std::string(g_fontSourceText.bytes, g_fontSourceText.length);
}

TEST(ConvertProgram, WritesTheFontSourceByteForByte) {
  const fs::path sample = PIXMORA_SAMPLE_BMP;
  // The target already holds "old", so the run has to replace a file and not just create one.
  fs::path target = WriteTempFile("font.c", {'o', 'l', 'd'});
  ProgramRun toFile =
      RunProgram({"-x", "-r", "columns-from-right", "-o", NativePath(target), NativePath(sample)});
  ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(toFile.err, "");
  std::string expected =
      SourceInProcess(sample, Notation::Hexadecimal, DataOrder::ColumnsFromRight);
  EXPECT_EQ(FileText(target), expected);
  // Nothing but the target may remain in the folder, so a temporary file left beside it would fail
  // here.
  EXPECT_EQ(FilesIn(target.parent_path()), (std::vector<std::string>{"font.c"}));

  ProgramRun toStdout = RunProgram({NativePath(sample)});
  ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err;
  EXPECT_EQ(toStdout.out, SourceInProcess(sample, Notation::Binary, DataOrder::RowsFromTop));
}

TEST(ConvertProgram, DashReadsStandardInputAndWritesStandardOutput) {
  const fs::path sample = PIXMORA_SAMPLE_BMP;
  // The first `-` after `-o` is the output name and the last one is the input. The sample arrives
  // by redirection, so its path never reaches the program.
  ProgramRun run = RunProgram({"-x", "-o", "-", "-"}, sample);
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
  // Called for what it leaves in the globals; the returned text is dropped. BuildNumberedListing
  // takes no arguments and works from that state, so notation and order here must match the
  // command above.
  SourceInProcess(sample, Notation::Binary, DataOrder::RowsFromBottom);
  ASSERT_EQ(BuildNumberedListing(), 0);
  EXPECT_EQ(listing.out, std::string(g_numberedListing.bytes, g_numberedListing.length));

  ProgramRun hexdump = RunProgram({"--hexdump", NativePath(sample)});
  ASSERT_EQ(hexdump.exitCode, 0) << hexdump.err;
  LoadInProcess(sample);
  BuildHexListing();
  EXPECT_EQ(hexdump.out, std::string(g_hexListing.bytes, g_hexListing.length));

  ProgramRun header = RunProgram({"--header", NativePath(sample)});
  ASSERT_EQ(header.exitCode, 0) << header.err;
  // The numbers fit together: 2048 x 8 pixels at one bit each are 2048 bytes, and with the pixel
  // offset 003E, which is 62, they make the file size 2110. The offset is the one field printed in
  // hexadecimal.
  EXPECT_EQ(header.out,
            "signature: BM\nfileSize: 2110\npixelOffset: 003E\nwidth: 2048\nheight: 8\n"
            "planes: 1\nbitDepth: 1\nxResolution: 2835\nyResolution: 2835\n");

  ProgramRun preview = RunProgram({"--preview", "-r", "columns-from-left", NativePath(sample)});
  ASSERT_EQ(preview.exitCode, 0) << preview.err;
  // DrawGlyphPreview gets only the order; the image it draws is the sample that LoadInProcess put
  // in the globals above.
  EXPECT_EQ(preview.out, DrawGlyphPreview(DataOrder::ColumnsFromLeft));
  // Program and test share the drawing code and could agree on a blank picture; this asks for a
  // real row of pixels at the end of a line.
  EXPECT_NE(preview.out.find("...##...\n"), std::string::npos);
}

TEST(ConvertProgram, RefusedImageWritesNothingAndExitsOne) {
  BitmapBuilder empty;
  // Only the depth differs from the builder's defaults, so exactly one check message appears,
  // followed by the hint about `--from image`.
  empty.bitDepth = 4;
  fs::path fourBit = WriteTempFile("four-bit.bmp", empty.Build());
  fs::path target = WriteTempFile("keep.c", {'k', 'e', 'e', 'p'});
  ProgramRun run = RunProgram({"-o", NativePath(target), NativePath(fourBit)});
  EXPECT_EQ(run.exitCode, kExitFailed);
  EXPECT_EQ(run.err,
            "pixmora-convert: ２値化ではありません\n"
            "pixmora-convert: this file reads with --from image (BMP or PNG of any depth, "
            "2048 x 8 strip or 128 x 128 sheet)\n");
  EXPECT_EQ(FileText(target), "keep");
  EXPECT_EQ(FilesIn(target.parent_path()), (std::vector<std::string>{"four-bit.bmp", "keep.c"}));

  // An empty file can be opened, so it fails in the header checks, and all five messages come out
  // instead of just the first. The path that does not exist, further down, stops at the open
  // error.
  fs::path nothing = WriteTempFile("nothing.bmp", {});
  run = RunProgram({"--listing", NativePath(nothing)});
  EXPECT_EQ(run.exitCode, kExitFailed);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "pixmora-convert: 識別子が違います\npixmora-convert: 縦ドット数が違います\n"
            "pixmora-convert: 横ドット数が違います\npixmora-convert: ２値化ではありません\n"
            "pixmora-convert: 開始位置が違います\n");

  run = RunProgram({NativePath(nothing.parent_path() / "missing.bmp")});
  EXPECT_EQ(run.exitCode, kExitFailed);
  EXPECT_EQ(run.err, "pixmora-convert: ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ\n");
}

// kOrderNames[i] is the command-line spelling of kOrders[i]. The round trip indexes both with one
// counter up to 4, so the arrays must keep the same sequence and length.
constexpr const char* kOrderNames[] = {"rows-from-top", "rows-from-bottom", "columns-from-left",
                                       "columns-from-right"};
constexpr DataOrder kOrders[] = {DataOrder::RowsFromTop, DataOrder::RowsFromBottom,
                                 DataOrder::ColumnsFromLeft, DataOrder::ColumnsFromRight};

TEST(ConvertProgram, SourceAndStripRoundTripThroughToBmp) {
  const fs::path sample = PIXMORA_SAMPLE_BMP;
  fs::path folder = WriteTempFile("placeholder", {}).parent_path();
  // The strip written back from the sample, once; it must convert as the sample does.
  fs::path strip = folder / "strip.bmp";
  ProgramRun toStrip = RunProgram({"--to-bmp", "-o", NativePath(strip), NativePath(sample)});
  ASSERT_EQ(toStrip.exitCode, 0) << toStrip.err;
  for (int o = 0; o < 4; ++o) {
    for (Notation notation : {Notation::Binary, Notation::Hexadecimal}) {
      const std::string notationFlag = notation == Notation::Hexadecimal ? "-x" : "-b";
      SCOPED_TRACE(std::string(kOrderNames[o]) + " " + notationFlag);
      const std::string source = SourceInProcess(sample, notation, kOrders[o]);
      fs::path sourceFile =
          WriteTempFile("font.c", std::vector<uint8_t>(source.begin(), source.end()));
      fs::path back = folder / "back.bmp";
      // The reader is given the same `-r` the source was written with, because the order decides
      // which pixels each byte stands for. No notation flag is passed, so binary and hexadecimal
      // values must both be read without being told.
      ProgramRun toBmp = RunProgram({"--from", "c", "-r", kOrderNames[o], "--to-bmp", "-o",
                                     NativePath(back), NativePath(sourceFile)});
      ASSERT_EQ(toBmp.exitCode, 0) << toBmp.err;
      ProgramRun again = RunProgram({notationFlag, "-r", kOrderNames[o], NativePath(back)});
      ASSERT_EQ(again.exitCode, 0) << again.err;
      EXPECT_EQ(again.out, source);
      ProgramRun fromStrip = RunProgram({notationFlag, "-r", kOrderNames[o], NativePath(strip)});
      EXPECT_EQ(fromStrip.out, source);
    }
  }
}

TEST(ConvertProgram, EveryFormatFeedsEveryOutput) {
  const fs::path sample = PIXMORA_SAMPLE_BMP;
  LoadInProcess(sample);
  ASSERT_EQ(CheckImage(g_headerFields), 0);
  Font font;
  GatherFont(&font);
  const std::string source = SourceInProcess(sample, Notation::Hexadecimal, DataOrder::RowsFromTop);
  const std::string bdf = pixmora_test::BdfFile(font);
  fs::path psf =
      WriteTempFile("font.psf.gz", pixmora_test::Gzip(pixmora_test::PsfFile(font, 2, 512)));
  fs::path bdfFile = WriteTempFile("font.bdf", std::vector<uint8_t>(bdf.begin(), bdf.end()));
  fs::path cFile = WriteTempFile("font.c", std::vector<uint8_t>(source.begin(), source.end()));
  // Written empty just to get a path in the test folder; the run below fills it.
  fs::path grid = WriteTempFile("grid.bmp", {});
  ProgramRun toGrid =
      RunProgram({"--to-bmp", "--layout", "grid", "-o", NativePath(grid), NativePath(sample)});
  ASSERT_EQ(toGrid.exitCode, 0) << toGrid.err;
  struct Case {
    std::string from;
    fs::path file;
  };
  // Each format is read once by name and once through `auto`, and the sample itself through
  // `auto`. All must give the same source, so a lost glyph or turned bit in any reader shows up as
  // a text difference.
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
  // The globals still hold the sample from SourceInProcess; the programs run since then are
  // separate processes and cannot change them.
  EXPECT_EQ(preview.out, DrawGlyphPreview(DataOrder::RowsFromTop));
  ProgramRun listing = RunProgram({"--from", "bdf", "--listing", NativePath(bdfFile)});
  // Built again in Binary, because the listing command has no `-x` and the text in the globals is
  // hexadecimal.
  SourceInProcess(sample, Notation::Binary, DataOrder::RowsFromTop);
  ASSERT_EQ(BuildNumberedListing(), 0);
  EXPECT_EQ(listing.out, std::string(g_numberedListing.bytes, g_numberedListing.length));
  ProgramRun strip = RunProgram({"--from", "psf", "--to-bmp", NativePath(psf)});
  // The strip must equal the sample file as a whole, header included, and not only in its pixels.
  EXPECT_EQ(strip.out, FileText(sample));
}

TEST(ConvertProgram, RefusedFontFilesWriteNothingAndSayWhatWasFound) {
  std::vector<uint8_t> tall = pixmora_test::PsfFile(pixmora_test::ScrambledFont(1), 1, 256);
  // Byte 3 of a PSF 1 header is the glyph height, so the file now claims 8 x 16 glyphs.
  tall[3] = 16;
  fs::path tallFile = WriteTempFile("tall.psf", tall);
  fs::path text = WriteTempFile("notes.txt", {'h', 'i', '\n'});
  fs::path target = WriteTempFile("keep.bmp", {'k'});
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // The last two uses of a wrong reader differ: with `--from bdf` the reader names the line where
  // it gave up, while without `--from` the file fails the bitmap checks and the contents are then
  // recognised for a hint. All rows share one target, which must still hold "k" after each.
  const Case cases[] = {
      {{"--from", "psf", "--to-bmp", "-o", NativePath(target), NativePath(tallFile)},
       "pixmora-convert: glyphs are 8 x 16 pixels, must be 8 x 8\n"},
      {{"--from", "auto", "-o", NativePath(target), NativePath(text)},
       "pixmora-convert: not a font file of a format --from auto recognises (bmp, image, psf, "
       "bdf, c)\n"},
      {{"--from", "bdf", "-o", NativePath(target), NativePath(text)},
       "pixmora-convert: BDF line 1: does not start with STARTFONT\n"},
      {{"-o", NativePath(target), NativePath(tallFile)},
       "pixmora-convert: 識別子が違います\npixmora-convert: 縦ドット数が違います\n"
       "pixmora-convert: 横ドット数が違います\npixmora-convert: ２値化ではありません\n"
       "pixmora-convert: 開始位置が違います\n"
       "pixmora-convert: this file reads with --from psf (PSF 1 or 2 console font of 8 x 8 "
       "glyphs, also gzip-compressed)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ProgramRun run = RunProgram(c.args);
    EXPECT_EQ(run.exitCode, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(FileText(target), "k");
  }
}

TEST(ConvertProgram, OutputThatCannotBeWrittenLeavesNothingBehind) {
  const fs::path sample = PIXMORA_SAMPLE_BMP;
  fs::path folder = WriteTempFile("placeholder", {}).parent_path();
  // The output's parent folder does not exist. The program must report the open error and not
  // create the folder.
  ProgramRun run =
      RunProgram({"-o", NativePath(folder / "no-such-folder" / "font.c"), NativePath(sample)});
  EXPECT_EQ(run.exitCode, kExitFailed);
  EXPECT_EQ(run.err, "pixmora-convert: ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ\n");
  EXPECT_FALSE(fs::exists(folder / "no-such-folder"));
}

TEST(ConvertProgram, BadCommandLineExitsTwoWithUsage) {
  fs::path target = WriteTempFile("untouched.c", {'u'});
  ProgramRun run =
      RunProgram({"--order", "sideways", "-o", NativePath(target), PIXMORA_SAMPLE_BMP});
  EXPECT_EQ(run.exitCode, kExitUsage);
  // rfind with position 0 can match only at the start, so this is a prefix test: the message and
  // the word "usage: " are fixed, the usage text after them is free to change.
  EXPECT_EQ(run.err.rfind("pixmora-convert: --order 'sideways': must be one of rows-from-top, "
                          "rows-from-bottom, columns-from-left, columns-from-right\nusage: ",
                          0),
            0u)
      << run.err;
  EXPECT_EQ(FileText(target), "u");
}

}  // namespace
}  // namespace pixmora
