// Load, Convert and Save driven the way a user drives them: pixmora.exe is started, its buttons
// are clicked, and names are typed into the real open and save dialogs. Runs under Wine inside
// Xvfb (tools/ui-test.sh), or on Windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/strip/hex_listing.h"
#include "core/strip/image_buffer.h"
#include "core/strip/image_check.h"
#include "core/strip/messages_cp932.h"
#include "core/strip/numbered_listing.h"
#include "core/strip/strip_font.h"
#include "core/writers/font_source.h"
#include "resources/control_ids.h"
#include "tests/bitmap_builder.h"
#include "tests/start_process-win32.h"
#include "tests/strip_buffers.h"
#include "tests/ui/dialog_driver-win32.h"
#include "tests/ui/folder_names-win32.h"

namespace pixmora {
namespace {

using pixmora_test::BesideThisProgram;
using pixmora_test::BitmapBuilder;
using pixmora_test::DialogState;
using pixmora_test::FindOwnedDialog;
using pixmora_test::FromCp932;
using pixmora_test::kFileErrorCaption;
using pixmora_test::kFileNameField;
using pixmora_test::kFilterCombo;
using pixmora_test::kHeaderLabels;
using pixmora_test::kOpenTitle;
using pixmora_test::kReadOnlyBox;
using pixmora_test::kSaveTitle;
using pixmora_test::MessageBoxContent;
using pixmora_test::Narrow;
using pixmora_test::Pixmora;
using pixmora_test::ReadMessageBox;
using pixmora_test::TextOf;
using pixmora_test::WaitForOwnedDialog;
using pixmora_test::WaitUntil;
using Bytes = std::vector<uint8_t>;

// The order buttons, in the order of DataOrder.
const int kOrderRadios[] = {IDC_ROWS_FROM_TOP, IDC_ROWS_FROM_BOTTOM, IDC_COLUMNS_FROM_LEFT,
                            IDC_COLUMNS_FROM_RIGHT};

// The trailing backslash lets a name be appended directly: Work(L"font.c") gives
// C:\pixmora-file-tests\font.c. RemoveWorkFolder has to strip it again.
const wchar_t kWorkFolder[] = L"C:\\pixmora-file-tests\\";

// ---------------------------------------------------------------------------------------------
// Files and texts.

void WriteBytes(const std::wstring& path, const Bytes& bytes) {
  // CREATE_ALWAYS empties a file that is already there, so one name can serve several rounds of a
  // test. The share mode of 0 makes the call fail while another process still has the file open.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // A failed assertion leaves only this function. The failure is recorded, but the calling test
  // goes on.
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot create the fixture";
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  // The count stays 0 when WriteFile fails, so this one comparison catches a failed write as well
  // as a short one. An empty fixture passes with 0 == 0. The handle is closed first because the
  // assertion may return.
  ASSERT_EQ(written, bytes.size());
}

// The file's bytes; `exists` tells a missing file from an empty one.
Bytes ReadBytes(const std::wstring& path, bool* exists = nullptr) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (exists != nullptr) *exists = file != INVALID_HANDLE_VALUE;
  if (file == INVALID_HANDLE_VALUE) return Bytes();
  Bytes bytes(GetFileSize(file, nullptr));
  DWORD read = 0;
  // An empty file skips the read and leaves the count at 0.
  if (!bytes.empty())
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  // Cuts the buffer to what was really read, so a failed read gives an empty result rather than a
  // run of zero bytes.
  bytes.resize(read);
  return bytes;
}

// Looks only at whether the path has attributes, so a folder counts as existing too.
bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The work folder and all in it, read-only fixtures too.
void RemoveWorkFolder() {
  // For a path that ends in a separator, parent_path() removes just that separator. The result is
  // the work folder itself, not C:\.
  pixmora_test::RemoveTree(std::filesystem::path(kWorkFolder).parent_path());
}

// The sample character set that ships with the program.
Bytes SampleBitmap() {
  Bytes bytes = pixmora_test::ReadWholeFile(PIXMORA_SAMPLE_BMP);
  // 2110 bytes are a 62-byte header with its two-colour palette and 8 rows of 2048 one-bit pixels:
  // 62 + 8 * 256. A wrong size is reported, but the bytes are still returned.
  EXPECT_EQ(bytes.size(), 2110u) << "sample missing: " << PIXMORA_SAMPLE_BMP;
  return bytes;
}

// What the program shows for a file, worked out here with the conversion core.
struct Expected {
  std::wstring hexListing;
  std::wstring header[kHeaderFieldCount];
};

// Works in the test process on buffers shared with ExpectedListing. The image must be loaded first
// because both later steps read it, and the results are copied into strings because the next call
// overwrites the buffers.
Expected ExpectedForFile(const Bytes& file) {
  LoadImageBytes(file.data(), file.size(), &pixmora_test::g_imageBuffer);
  BuildHexListing(pixmora_test::g_imageBuffer, &pixmora_test::g_hexListing);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
  Expected expected;
  expected.hexListing =
      FromCp932(pixmora_test::g_hexListing.bytes, pixmora_test::g_hexListing.length);
  for (int i = 0; i < kHeaderFieldCount; ++i) {
    expected.header[i] =
        FromCp932(pixmora_test::HeaderFieldShown(static_cast<HeaderField>(i)).c_str());
  }
  return expected;
}

// Runs the conversion chain in its required order: image, header fields, check, font source,
// numbered listing, each step reading what an earlier one filled. It overwrites the shared image
// and header buffers, so results of ExpectedForFile are usable afterwards only because they are
// copies.
std::wstring ExpectedListing(const Bytes& file, Notation notation, DataOrder order) {
  LoadImageBytes(file.data(), file.size(), &pixmora_test::g_imageBuffer);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
  // A listing can be expected only for a bitmap that the check accepts, which it reports with 0.
  EXPECT_EQ(CheckImage(pixmora_test::g_headerFields, &pixmora_test::g_checkMessages), 0);
  BuildFontSource(pixmora_test::g_imageBuffer, pixmora_test::g_headerFields, notation, order,
                  &pixmora_test::g_fontSourceText);
  BuildNumberedListing(pixmora_test::g_fontSourceText, &pixmora_test::g_numberedListing);
  return FromCp932(pixmora_test::g_numberedListing.bytes, pixmora_test::g_numberedListing.length);
}

const char* OrderOption(DataOrder order) {
  switch (order) {
    case DataOrder::RowsFromTop:
      return "rows-from-top";
    case DataOrder::RowsFromBottom:
      return "rows-from-bottom";
    case DataOrder::ColumnsFromLeft:
      return "columns-from-left";
    case DataOrder::ColumnsFromRight:
      return "columns-from-right";
  }
  // Reached only by a value outside the four enumerators.
  return "";
}

// What pixmora-convert writes for the bitmap with this notation and order.
Bytes ConverterOutput(const std::wstring& bitmap, Notation notation, DataOrder order) {
  // The output lies in the work folder, where some tests compare the list of names. It is deleted
  // before the run, so that a failed converter cannot leave an older result to be compared, and
  // again after reading, so that those lists hold only the test's own files.
  std::wstring output = std::wstring(kWorkFolder) + L"converter-output.c";
  DeleteFileW(output.c_str());
  std::wstring program = BesideThisProgram(L"pixmora-convert.exe");
  std::string orderName = OrderOption(order);
  // For hexadecimal and columns from the right the options read: -x -r columns-from-right -o
  // "output" "bitmap". Binary is the form without -x. The paths are quoted because a folder name
  // may contain spaces. Copying the order name character by character into a wide string works
  // because it is plain ASCII.
  std::wstring command = L"\"" + program + L"\" " +
                         (notation == Notation::Hexadecimal ? L"-x " : L"") + L"-r " +
                         std::wstring(orderName.begin(), orderName.end()) + L" -o \"" + output +
                         L"\" \"" + bitmap + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  EXPECT_TRUE(pixmora_test::StartProcess(program, command, FALSE, DETACHED_PROCESS, nullptr,
                                         &startup, &process))
      << "cannot start pixmora-convert.exe";
  WaitForSingleObject(process.hProcess, 60000);
  // Starts as a failure, so a process that never started, whose exit code cannot be read, is not
  // taken for a success. One still running after the 60 seconds yields STILL_ACTIVE, which is not
  // 0 either.
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(code, 0u) << "pixmora-convert failed";
  Bytes bytes = ReadBytes(output);
  DeleteFileW(output.c_str());
  return bytes;
}

// Every test starts a fresh program on a fresh folder of fixtures.
class FileCommands : public testing::Test {
 protected:
  void SetUp() override {
    // An interrupted earlier run may have left the folder behind, and CreateDirectoryW fails on
    // one that exists.
    RemoveWorkFolder();
    ASSERT_TRUE(CreateDirectoryW(kWorkFolder, nullptr));
  }
  // Runs after the test body has returned, also after a failed assertion there. The local Pixmora
  // object is gone by then, so the program has been closed before its files are removed.
  void TearDown() override { RemoveWorkFolder(); }

  static std::wstring Work(const std::wstring& name) { return kWorkFolder + name; }

  // Writes a fixture into the work folder and returns its full path.
  static std::wstring Fixture(const std::wstring& name, const Bytes& bytes) {
    std::wstring path = Work(name);
    WriteBytes(path, bytes);
    return path;
  }
};

// The state straight after a successful load: the file's name, hex listing and header are shown,
// the saved name and the listing are back to "-", and only Convert is enabled. Tests also call it
// after a second load, where those two resets matter.
void ExpectShowsFile(const DialogState& state, const std::wstring& name, const Bytes& file) {
  Expected expected = ExpectedForFile(file);
  EXPECT_EQ(state.loadedName, name);
  EXPECT_EQ(state.savedName, L"-");
  // Compared as a condition, so a failure reports the two lengths instead of printing two whole
  // listings.
  EXPECT_TRUE(state.hexBox == expected.hexListing)
      << "hex box holds " << state.hexBox.size() << " characters, expected "
      << expected.hexListing.size();
  EXPECT_EQ(state.listingBox, L"-");
  for (int i = 0; i < kHeaderFieldCount; ++i) {
    EXPECT_EQ(state.header[i], expected.header[i]) << "header label " << kHeaderLabels[i];
  }
  EXPECT_TRUE(state.convertEnabled);
  EXPECT_FALSE(state.saveEnabled);
}

// ---------------------------------------------------------------------------------------------

// A load that was cancelled or failed disables Convert and Save and leaves every text shown.
void ExpectOnlyConvertAndSaveDisabled(const DialogState& before, DialogState after) {
  EXPECT_FALSE(after.convertEnabled);
  EXPECT_FALSE(after.saveEnabled);
  // `after` is a copy. Once the two flags are checked they are set to their earlier values, so the
  // single comparison below covers all the remaining fields.
  after.convertEnabled = before.convertEnabled;
  after.saveEnabled = before.saveEnabled;
  EXPECT_EQ(after, before);
}

TEST_F(FileCommands, LoadShowsTheFileAndEnablesOnlyConvert) {
  Bytes sample = SampleBitmap();
  std::wstring path = Fixture(L"ascii8x8.bmp", sample);
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());
  pixmora.Load(path);
  // Load returns when the command has finished or shows a box, so a box seen here means that the
  // load was refused.
  ASSERT_EQ(pixmora.MessageBoxNow(), nullptr);
  DialogState state = pixmora.State();
  ExpectShowsFile(state, L"ascii8x8.bmp", sample);
  // The values a user reads off the standard 2048 x 8 strip.
  auto label = [&](HeaderField field) { return state.header[static_cast<int>(field)]; };
  // These values are written out, not worked out by the conversion core as in ExpectShowsFile, so
  // a mistake in the core cannot hide here. 003E is hexadecimal for 62, the offset where the
  // pixels of a two-colour bitmap with a 40-byte info header begin.
  EXPECT_EQ(label(HeaderField::Signature), L"BM");
  EXPECT_EQ(label(HeaderField::Height), L"8");
  EXPECT_EQ(label(HeaderField::Width), L"2048");
  EXPECT_EQ(label(HeaderField::PixelOffset), L"003E");
  const std::wstring firstLines =
      L" No.  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n0000  42 4D";
  EXPECT_EQ(state.hexBox.substr(0, firstLines.size()), firstLines);
}

TEST_F(FileCommands, LoadingAShorterFileLeavesNothingOfTheFirst) {
  Bytes sample = SampleBitmap();
  // 17 bytes, which is also the size (0x11) in its header. The file ends inside the info header's
  // first field, so the width, height and bit depth lie beyond its end, and values left over from
  // the first file would show up there.
  Bytes shorter = {'B', 'M', 0x11, 0, 0, 0, 0, 0, 0, 0, 0x3E, 0, 0, 0, 0x28, 0, 0};
  std::wstring first = Fixture(L"ascii8x8.bmp", sample);
  std::wstring second = Fixture(L"short.bmp", shorter);
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());
  pixmora.Load(first);
  // Converting and saving fill the listing box and the saved name, so the second load has
  // something to clear in each of them.
  pixmora.Convert();
  pixmora.Save(Work(L"first.c"));
  ASSERT_EQ(pixmora.State().savedName, L"first.c");

  pixmora.Load(second);
  ASSERT_EQ(pixmora.MessageBoxNow(), nullptr);
  ExpectShowsFile(pixmora.State(), L"short.bmp", shorter);
}

TEST_F(FileCommands, ConvertShowsTheListingAndOnlyConvertTakesNewChoices) {
  BitmapBuilder builder;
  Bytes scrambled = builder.Scramble(7).Build();
  std::wstring path = Fixture(L"scrambled.bmp", scrambled);
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());
  pixmora.Load(path);
  DialogState loaded = pixmora.State();

  pixmora.Convert();
  ASSERT_EQ(pixmora.MessageBoxNow(), nullptr);
  DialogState converted = pixmora.State();
  // No choice has been made yet, so this also pins down what the program starts with: binary, rows
  // from the top.
  std::wstring binary = ExpectedListing(scrambled, Notation::Binary, DataOrder::RowsFromTop);
  EXPECT_TRUE(converted.listingBox == binary) << "listing box is not the binary listing";
  EXPECT_TRUE(converted.saveEnabled);
  // The two fields that Convert may change are put back, so the comparison covers all the others.
  converted.listingBox = loaded.listingBox;
  converted.saveEnabled = loaded.saveEnabled;
  EXPECT_EQ(converted, loaded) << "Convert changed more than the listing and Save";

  // New choices change nothing shown or saved until Convert is pressed again.
  pixmora.Choose(IDC_HEXADECIMAL);
  pixmora.Choose(kOrderRadios[static_cast<int>(DataOrder::ColumnsFromRight)]);
  EXPECT_TRUE(pixmora.State().listingBox == binary);
  // The buttons now say hexadecimal and columns from the right, yet the file must hold the text of
  // the last conversion.
  pixmora.Save(Work(L"still-binary.c"));
  EXPECT_EQ(ReadBytes(Work(L"still-binary.c")),
            ConverterOutput(path, Notation::Binary, DataOrder::RowsFromTop));

  // Converts again without a new load: neither the earlier conversion nor the save has used up the
  // loaded image.
  pixmora.Convert();
  std::wstring hexadecimal =
      ExpectedListing(scrambled, Notation::Hexadecimal, DataOrder::ColumnsFromRight);
  EXPECT_TRUE(pixmora.State().listingBox == hexadecimal)
      << "listing box is not the hexadecimal listing";
  pixmora.Save(Work(L"hexadecimal.c"));
  EXPECT_EQ(ReadBytes(Work(L"hexadecimal.c")),
            ConverterOutput(path, Notation::Hexadecimal, DataOrder::ColumnsFromRight));
}

TEST_F(FileCommands, SavedFilesEqualTheConvertersOutputForEveryChoice) {
  Bytes scrambled = BitmapBuilder().Scramble(11).Build();
  std::wstring path = Fixture(L"scrambled.bmp", scrambled);
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());
  pixmora.Load(path);
  for (Notation notation : {Notation::Binary, Notation::Hexadecimal}) {
    // The number serves both as index into kOrderRadios and as DataOrder value, so the array has
    // to follow the enumeration. The last round of the second notation, for example, writes
    // hex-3.c with columns from the right.
    for (int order = 0; order < 4; ++order) {
      std::wstring name = std::wstring(notation == Notation::Binary ? L"binary-" : L"hex-") +
                          std::to_wstring(order) + L".c";
      SCOPED_TRACE(Narrow(name));
      pixmora.Choose(notation == Notation::Binary ? IDC_BINARY : IDC_HEXADECIMAL);
      pixmora.Choose(kOrderRadios[order]);
      pixmora.Convert();
      // Each combination has its own file name, so no overwrite question interrupts the loop.
      pixmora.Save(Work(name));
      ASSERT_EQ(pixmora.MessageBoxNow(), nullptr);
      EXPECT_EQ(pixmora.State().savedName, name);
      Bytes saved = ReadBytes(Work(name));
      EXPECT_EQ(saved, ConverterOutput(path, notation, static_cast<DataOrder>(order)));
    }
  }
}

// A bitmap that loads but that Convert must refuse, with the exact text of the box.
struct Refusal {
  const char* what;
  Bytes file;
  std::wstring messages;  // as the box shows them, one line each
};

std::vector<Refusal> Refusals() {
  BitmapBuilder fourBit;
  fourBit.bitDepth = 4;
  BitmapBuilder farOffset;
  // The offset is 1046529. Its 8 rows of 256 bytes end at 1046529 + 2048 = 1048577, while the
  // buffer holds 1048576. An offset smaller by one would just fit.
  farOffset.pixelOffset = 0x100000 - 2047;  // the last row would end one byte past the buffer
  farOffset.padToPixelOffset = false;
  // Each message ends in a carriage return, the last one too. The empty file fails all the checks
  // at once and so fixes their order: signature, height, width, two colours, pixel offset.
  return {
      {"4 bits per pixel", fourBit.Build(), L"２値化ではありません\r"},
      {"empty file",
       {},
       L"識別子が違います\r縦ドット数が違います\r横ドット数が違います\r２値化ではありません\r"
       L"開始位置が違います\r"},
      {"pixel offset beyond the buffer", farOffset.Build(), L"開始位置が違います\r"},
  };
}

TEST_F(FileCommands, RefusedConversionsShowTheirMessagesAndChangeNothing) {
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());
  for (const Refusal& refusal : Refusals()) {
    SCOPED_TRACE(refusal.what);
    // The same name is rewritten for each case. This works only if the program has closed the file
    // after loading it, since WriteBytes opens it without sharing.
    pixmora.Load(Fixture(L"refused.bmp", refusal.file));
    DialogState before = pixmora.State();
    // Even the empty file loads and enables Convert: the contents are judged on conversion, not on
    // loading.
    ASSERT_TRUE(before.convertEnabled);

    // Click only posts the message and returns at once. The command then stays inside its modal
    // box until Answer closes it, so the box has to be waited for here.
    pixmora.Click(IDC_CONVERT_BUTTON);
    HWND box = WaitForOwnedDialog(pixmora.dialog(), L"Error");
    ASSERT_NE(box, nullptr) << "no \"Error\" box";
    MessageBoxContent content = ReadMessageBox(box);
    EXPECT_EQ(content.text, refusal.messages);
    EXPECT_EQ(content.buttons, std::vector<int>{IDOK});
    EXPECT_FALSE(content.hasIcon);
    pixmora.Answer(box, IDOK);
    EXPECT_EQ(pixmora.State(), before);
  }
}

TEST_F(FileCommands, FailedLoadDisablesConvertAndSaveAndKeepsWhatIsShown) {
  Bytes sample = SampleBitmap();
  std::wstring good = Fixture(L"ascii8x8.bmp", sample);
  std::wstring locked = Fixture(L"locked.bmp", sample);
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());
  pixmora.Load(good);
  pixmora.Convert();
  // Gives all the texts and both buttons a value that a failed load could wrongly change. Without
  // this, "nothing changed" would prove little.
  pixmora.Save(Work(L"font.c"));
  DialogState before = pixmora.State();
  ASSERT_TRUE(before.saveEnabled);

  // The open dialog cannot stop a file that another program holds without sharing from
  // failing to open when it is loaded.
  HANDLE holder = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  pixmora.Accept(pixmora.OpenFileDialog(IDC_LOAD_BUTTON), locked);
  HWND box = WaitForOwnedDialog(pixmora.dialog(), kFileErrorCaption);
  ASSERT_NE(box, nullptr) << "no file error box";
  MessageBoxContent content = ReadMessageBox(box);
  EXPECT_EQ(content.text, L"ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ");
  EXPECT_EQ(content.buttons, std::vector<int>{IDOK});
  EXPECT_FALSE(content.hasIcon);
  pixmora.Answer(box, IDOK);
  // The file is released only after the error box has been answered, because the load has to meet
  // it while it is held. It must be released before the test ends, or the work folder could not be
  // removed.
  CloseHandle(holder);

  ExpectOnlyConvertAndSaveDisabled(before, pixmora.State());
}

TEST_F(FileCommands, CancellingTheOpenDialogDisablesConvertAndSave) {
  std::wstring good = Fixture(L"ascii8x8.bmp", SampleBitmap());
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());
  pixmora.Load(good);
  pixmora.Convert();
  DialogState before = pixmora.State();
  // Both buttons have to be enabled beforehand, or their being disabled afterwards would show
  // nothing.
  ASSERT_TRUE(before.convertEnabled && before.saveEnabled);

  pixmora.Cancel(pixmora.OpenFileDialog(IDC_LOAD_BUTTON));
  ExpectOnlyConvertAndSaveDisabled(before, pixmora.State());
}

TEST_F(FileCommands, FileDialogsShowTheirTitlesFiltersAndAnEmptyName) {
  std::wstring good = Fixture(L"ascii8x8.bmp", SampleBitmap());
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());
  struct DialogCase {
    int button;
    const wchar_t* filter;
    bool readOnlyBoxShown;
  };
  // The read-only box is left visible in both; the system's save dialog never shows it.
  for (DialogCase dialogCase : {DialogCase{IDC_LOAD_BUTTON, L"Bitmap Files(*.bmp)", true},
                                DialogCase{IDC_SAVE_BUTTON, L"Font File(*.c)", false}}) {
    SCOPED_TRACE(dialogCase.button);
    // Save can be clicked only after a conversion. The file is loaded here, in the second round,
    // because the cancelled open dialog of the first leaves Convert disabled.
    if (dialogCase.button == IDC_SAVE_BUTTON) {
      pixmora.Load(good);
      pixmora.Convert();
    }
    HWND fileDialog = pixmora.OpenFileDialog(dialogCase.button);
    ASSERT_NE(fileDialog, nullptr);
    EXPECT_EQ(TextOf(GetDlgItem(fileDialog, kFilterCombo)), dialogCase.filter);
    EXPECT_EQ(TextOf(GetDlgItem(fileDialog, kFileNameField)), L"");
    HWND readOnly = GetDlgItem(fileDialog, kReadOnlyBox);
    // When the box is not expected, nothing is checked, neither that it is hidden nor that it is
    // missing.
    if (dialogCase.readOnlyBoxShown) {
      EXPECT_TRUE(readOnly != nullptr && IsWindowVisible(readOnly)) << "read-only box hidden";
    }
    DialogState before = pixmora.State();
    pixmora.Cancel(fileDialog);
    // Only a cancelled save leaves the main dialog as it was. A cancelled load disables Convert
    // and Save, which CancellingTheOpenDialogDisablesConvertAndSave covers.
    if (dialogCase.button == IDC_SAVE_BUTTON) {
      EXPECT_EQ(pixmora.State(), before) << "a cancelled save changed the dialog";
    }
  }
}

TEST_F(FileCommands, SavingOverAnExistingFileAsksFirst) {
  std::wstring good = Fixture(L"ascii8x8.bmp", SampleBitmap());
  const Bytes old = {'o', 'l', 'd', '\r', '\n'};
  std::wstring target = Fixture(L"font.c", old);
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());
  pixmora.Load(good);
  pixmora.Convert();
  DialogState before = pixmora.State();

  // Enter answers the question with its default button, Cancel.
  pixmora.Accept(pixmora.OpenFileDialog(IDC_SAVE_BUTTON), target);
  // The question belongs to the main dialog, so it comes from the program after the file dialog
  // has accepted the name. A box owned by the file dialog would count as a refusal of the name
  // instead.
  HWND question = WaitForOwnedDialog(pixmora.dialog(), L"File Exist");
  ASSERT_NE(question, nullptr) << "no overwrite question";
  MessageBoxContent content = ReadMessageBox(question);
  EXPECT_EQ(content.text, L"上書きしても良いですか？\nfont.c");
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(content.buttons, (std::vector<int>{IDOK, IDCANCEL}));
  EXPECT_TRUE(content.hasIcon);
  EXPECT_EQ(content.defaultButton, IDCANCEL);
  pixmora.PressEnter(question);
  EXPECT_EQ(pixmora.MessageBoxNow(), nullptr);
  EXPECT_EQ(ReadBytes(target), old);
  // The refused save must leave no additional file, such as a partly written one.
  EXPECT_EQ(NamesIn(kWorkFolder), (std::vector<std::wstring>{L"ascii8x8.bmp", L"font.c"}));
  EXPECT_EQ(pixmora.State(), before);

  pixmora.Accept(pixmora.OpenFileDialog(IDC_SAVE_BUTTON), target);
  question = WaitForOwnedDialog(pixmora.dialog(), L"File Exist");
  ASSERT_NE(question, nullptr);
  pixmora.Answer(question, IDOK);
  EXPECT_EQ(pixmora.MessageBoxNow(), nullptr);
  EXPECT_EQ(ReadBytes(target), ConverterOutput(good, Notation::Binary, DataOrder::RowsFromTop));
  // A successful save changes just the saved name. Convert and Save stay enabled and the listing
  // stays shown.
  DialogState saved = before;
  saved.savedName = L"font.c";
  EXPECT_EQ(pixmora.State(), saved);
  EXPECT_EQ(NamesIn(kWorkFolder), (std::vector<std::wstring>{L"ascii8x8.bmp", L"font.c"}));
}

// Two ways to make an existing file refuse writing: its own attribute, or another handle that
// shares nothing. In both the file can still be found, so the overwrite question comes before the
// error.
enum class Blocker { ReadOnlyAttribute, HeldOpenWithoutSharing };

TEST_F(FileCommands, BlockedTargetsShowOpenErrorAndKeepTheOldFile) {
  std::wstring good = Fixture(L"ascii8x8.bmp", SampleBitmap());
  const Bytes old = {'k', 'e', 'e', 'p', '\r', '\n'};
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());
  pixmora.Load(good);
  pixmora.Convert();
  // Puts a name in the saved-name label that the failing saves below must not replace.
  pixmora.Save(Work(L"earlier.c"));
  DialogState before = pixmora.State();
  ASSERT_EQ(before.savedName, L"earlier.c");

  for (Blocker blocker : {Blocker::ReadOnlyAttribute, Blocker::HeldOpenWithoutSharing}) {
    SCOPED_TRACE(blocker == Blocker::ReadOnlyAttribute ? "read-only" : "held open");
    std::wstring target = Fixture(L"blocked.c", old);
    HANDLE holder = INVALID_HANDLE_VALUE;
    if (blocker == Blocker::ReadOnlyAttribute) {
      ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    } else {
      holder = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    }
    // Taken with the blocked file already present, so any name added by the failed save makes the
    // lists differ.
    std::vector<std::wstring> namesBefore = NamesIn(kWorkFolder);

    pixmora.Accept(pixmora.OpenFileDialog(IDC_SAVE_BUTTON), target);
    HWND question = WaitForOwnedDialog(pixmora.dialog(), L"File Exist");
    ASSERT_NE(question, nullptr);
    pixmora.Answer(question, IDOK);
    // Agreeing to overwrite only starts the attempt to open the target. The obstacle shows up in
    // this second box, after the question is gone.
    HWND box = WaitForOwnedDialog(pixmora.dialog(), kFileErrorCaption);
    ASSERT_NE(box, nullptr) << "no file error box";
    MessageBoxContent content = ReadMessageBox(box);
    EXPECT_EQ(content.text, L"ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ");
    EXPECT_EQ(content.buttons, std::vector<int>{IDOK});
    EXPECT_FALSE(content.hasIcon);
    pixmora.Answer(box, IDOK);
    // Must come before ReadBytes: the holder shares nothing, so the file could not be opened and
    // would look empty.
    if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);

    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(NamesIn(kWorkFolder), namesBefore) << "a temporary file was left behind";
    EXPECT_EQ(pixmora.State(), before);
    // DeleteFileW refuses a read-only file, and the next round creates the same name again.
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(target.c_str());
  }
}

TEST_F(FileCommands, NamesTypedWithoutExtensionGetTheDefaultOne) {
  Bytes sample = SampleBitmap();
  std::wstring good = Fixture(L"ascii8x8.bmp", sample);
  // Wine's open dialog checks that a file exists before it adds the extension, so it answers a
  // bare "font" with "file not found" unless a file of that very name is there too; with both
  // there, the default extension decides, as it does on Windows.
  Fixture(L"font", {'B', 'M'});
  // The two files differ in content, 2 bytes against the whole sample, so the hex box tells which
  // one was really loaded, independently of the name shown.
  Fixture(L"font.bmp", sample);
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());
  pixmora.Load(Work(L"font"));
  EXPECT_EQ(pixmora.State().loadedName, L"font.bmp");
  EXPECT_TRUE(pixmora.State().hexBox == ExpectedForFile(sample).hexListing);

  pixmora.Convert();
  pixmora.Save(Work(L"typed"));
  ASSERT_EQ(pixmora.MessageBoxNow(), nullptr);
  EXPECT_EQ(pixmora.State().savedName, L"typed.c");
  // font.bmp and ascii8x8.bmp hold the same bytes, so converting either gives the expected output.
  EXPECT_EQ(ReadBytes(Work(L"typed.c")),
            ConverterOutput(good, Notation::Binary, DataOrder::RowsFromTop));
  EXPECT_FALSE(FileExists(Work(L"typed")));
}

TEST_F(FileCommands, EachDialogStartsInTheFolderOfItsLastFile) {
  Bytes sample = SampleBitmap();
  // Bare names find their file only in the folder the dialog starts in.
  const std::wstring rootBitmap = L"C:\\pixmora-start-test.bmp";
  const std::wstring rootSource = L"C:\\pixmora-start-test.c";
  WriteBytes(rootBitmap, sample);
  // A file left by an earlier run would bring up the overwrite question, and would make the later
  // existence check pass without any save.
  DeleteFileW(rootSource.c_str());
  std::wstring openFolder = Work(L"bitmaps\\");
  std::wstring saveFolder = Work(L"sources\\");
  ASSERT_TRUE(CreateDirectoryW(openFolder.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(saveFolder.c_str(), nullptr));
  WriteBytes(openFolder + L"first.bmp", sample);
  WriteBytes(openFolder + L"second.bmp", sample);

  {
    Pixmora pixmora;
    ASSERT_TRUE(pixmora.Running());
    pixmora.Load(L"pixmora-start-test.bmp");
    EXPECT_EQ(pixmora.State().loadedName, L"pixmora-start-test.bmp")
        << "open did not start in C:\\";

    pixmora.Load(openFolder + L"first.bmp");
    // second.bmp exists only in the bitmaps folder, so the bare name is found only if the full
    // path of the previous load moved the dialog's starting folder there.
    pixmora.Load(L"second.bmp");
    EXPECT_EQ(pixmora.State().loadedName, L"second.bmp") << "open did not start in bitmaps\\";

    pixmora.Convert();
    // The open dialog has moved to bitmaps by now, but the first save must still start in C:\. The
    // two dialogs keep separate folders.
    pixmora.Save(L"pixmora-start-test.c");
    EXPECT_TRUE(FileExists(rootSource)) << "save did not start in C:\\";

    pixmora.Save(saveFolder + L"first.c");
    pixmora.Save(L"second.c");
    EXPECT_TRUE(FileExists(saveFolder + L"second.c")) << "save did not start in sources\\";

    // The saves have gone to sources, which holds first.c but no first.bmp. The bare name
    // therefore loads only if the open dialog still starts in bitmaps.
    pixmora.Load(L"first.bmp");
    EXPECT_EQ(pixmora.State().loadedName, L"first.bmp") << "saving moved the open folder";
    EXPECT_EQ(pixmora.MessageBoxNow(), nullptr);
  }
  DeleteFileW(rootBitmap.c_str());
  DeleteFileW(rootSource.c_str());
}

TEST_F(FileCommands, AJapaneseFolderNameLoadsAndSaves) {
  Bytes scrambled = BitmapBuilder().Scramble(3).Build();
  // 表示 and ソ: Shift_JIS second bytes of 0x5C, a backslash there.
  std::wstring folder = Work(L"表示\\");
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  // 表 is 0x95 0x5C and ソ is 0x83 0x5C in Shift_JIS. Code that searched the path byte by byte for
  // the last backslash would stop inside the character and show "ース.bmp" for this file and ".c"
  // for 表.c.
  std::wstring bitmap = folder + L"ソース.bmp";
  WriteBytes(bitmap, scrambled);
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());
  pixmora.Load(bitmap);
  ASSERT_EQ(pixmora.MessageBoxNow(), nullptr);
  ExpectShowsFile(pixmora.State(), L"ソース.bmp", scrambled);
  pixmora.Convert();
  pixmora.Save(folder + L"表.c");
  ASSERT_EQ(pixmora.MessageBoxNow(), nullptr);
  EXPECT_EQ(pixmora.State().savedName, L"表.c");
  EXPECT_EQ(ReadBytes(folder + L"表.c"),
            ConverterOutput(bitmap, Notation::Binary, DataOrder::RowsFromTop));
}

// A file of the most a load reads: its hex listing is cut at the listing's capacity.
Bytes MebibyteFile() {
  Bytes file = BitmapBuilder().Scramble(5).Build();
  file.resize(kImageDataCapacity);
  // Fills everything behind the 2110-byte bitmap and leaves its header and pixels valid. The
  // values start at 2110 * 7 modulo 256 = 178 and go up by 7. Since 7 is odd, each run of 256
  // bytes holds every byte value once.
  for (size_t i = 2110; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7);
  return file;
}

TEST_F(FileCommands, TheSampleAndAMebibyteFileLoadAndConvert) {
  Bytes sample = SampleBitmap();
  Bytes mebibyte = MebibyteFile();
  std::wstring samplePath = Fixture(L"ascii8x8.bmp", sample);
  std::wstring mebibytePath = Fixture(L"mebibyte.bmp", mebibyte);
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());

  pixmora.Load(samplePath);
  ExpectShowsFile(pixmora.State(), L"ascii8x8.bmp", sample);
  pixmora.Convert();
  EXPECT_TRUE(pixmora.State().listingBox ==
              ExpectedListing(sample, Notation::Binary, DataOrder::RowsFromTop));

  // Loaded into the same program after a conversion, so the listing must also be reset to "-"
  // before the long hex text is compared.
  pixmora.Load(mebibytePath);
  DialogState state = pixmora.State();
  ExpectShowsFile(state, L"mebibyte.bmp", mebibyte);
  // 残り (remaining) ... バイト省略 (bytes omitted)
  EXPECT_NE(state.hexBox.find(L"\r\n残り"), std::wstring::npos) << "no note of the cut";
  // The bytes behind the pixel data and the shortened hex listing must not stop the conversion,
  // which works on the loaded image and not on the text shown.
  pixmora.Convert();
  EXPECT_TRUE(pixmora.State().listingBox ==
              ExpectedListing(mebibyte, Notation::Binary, DataOrder::RowsFromTop));
}

}  // namespace
}  // namespace pixmora
