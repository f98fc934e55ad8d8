// Load, Convert and Save driven the way a user drives them: pixmora.exe is started, its buttons
// are clicked, and names are typed into the real open and save dialogs. Runs under Wine inside
// Xvfb (tools/ui-test.sh), or on Windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/font_source.h"
#include "core/glyph_check.h"
#include "core/hex_listing.h"
#include "core/image_buffer.h"
#include "core/messages_cp932.h"
#include "resources/control_ids.h"
#include "tests/bitmap_builder.h"
#include "tests/file_choice/folder_names-win32.h"

namespace pixmora {
namespace {

using pixmora_test::BitmapBuilder;
using Bytes = std::vector<uint8_t>;

// The labels of the header fields, in the order of HeaderField, and the order buttons, in the
// order of DataOrder.
const int kHeaderLabels[kHeaderFieldCount] = {
    IDC_SIGNATURE_LABEL,    IDC_HEIGHT_LABEL,       IDC_WIDTH_LABEL,
    IDC_PIXEL_OFFSET_LABEL, IDC_FILE_SIZE_LABEL,    IDC_PLANES_LABEL,
    IDC_BIT_DEPTH_LABEL,    IDC_X_RESOLUTION_LABEL, IDC_Y_RESOLUTION_LABEL,
};
const int kOrderRadios[] = {IDC_ROWS_FROM_TOP, IDC_ROWS_FROM_BOTTOM, IDC_COLUMNS_FROM_LEFT,
                            IDC_COLUMNS_FROM_RIGHT};

// The common file dialog's controls.
constexpr int kFileNameField = 0x47C;  // ComboBoxEx32 holding the name edit
constexpr int kFilterCombo = 0x470;
constexpr int kReadOnlyBox = 0x410;

// The two file dialogs are told apart by these captions, so they must match what the program sets
// to the letter.
const wchar_t kOpenTitle[] = L"ビットマップファイル読込み";
const wchar_t kSaveTitle[] = L"Pixmoraファイル書込み";
// Caption of the box shown when a file cannot be opened, in half-width katakana and compared
// exactly.
const wchar_t kFileErrorCaption[] = L"ｴﾗｰ";

// The limit of each WaitUntil. A wait ends as soon as its condition holds, so only a failing test
// spends this long.
constexpr auto kTimeout = std::chrono::seconds(30);
// The trailing backslash lets names be appended directly, and RemoveTree needs it. The folder is
// deleted with all it holds before and after each test, so nothing else may be kept there.
const wchar_t kWorkFolder[] = L"C:\\pixmora-file-tests\\";

// ---------------------------------------------------------------------------------------------
// Files and texts.

std::wstring FromCp932(const char* bytes, size_t length) {
  // The conversion fails for a length of 0, so empty text is answered without calling it.
  if (length == 0) return std::wstring();
  // The first call only measures; the second fills a string of exactly that many UTF-16 units.
  int count = MultiByteToWideChar(932, 0, bytes, static_cast<int>(length), nullptr, 0);
  std::wstring text(count, L'\0');
  MultiByteToWideChar(932, 0, bytes, static_cast<int>(length), &text[0], count);
  return text;
}
std::wstring FromCp932(const char* text) { return FromCp932(text, std::strlen(text)); }

// The folder from which pixmora.exe and pixmora-convert.exe are started, so both must lie beside
// the test program. The result keeps its trailing separator, ready for a file name.
std::wstring FolderOfThisProgram() {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// Replaces a file that is already there. A failed ASSERT leaves only this function, so the caller
// goes on and the test fails at its end.
void WriteBytes(const std::wstring& path, const Bytes& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot create the fixture";
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_EQ(written, bytes.size());
}

// The file's bytes; `exists` tells a missing file from an empty one.
Bytes ReadBytes(const std::wstring& path, bool* exists = nullptr) {
  // Sharing both reading and writing lets this open a file that another program still has open for
  // writing, as long as that program shares it too.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (exists != nullptr) *exists = file != INVALID_HANDLE_VALUE;
  if (file == INVALID_HANDLE_VALUE) return Bytes();
  Bytes bytes(GetFileSize(file, nullptr));
  DWORD read = 0;
  if (!bytes.empty())
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  // Cut to what was really read, so a failed or short read does not pass as a file ending in
  // zeros.
  bytes.resize(read);
  return bytes;
}

// True for a folder as well as for a file.
bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Deletes a folder and everything below it. The path must end in a backslash, as names are
// appended to it. A folder that is not there is no error, so the first run can call this too.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = found.cFileName;
      // These entries stand for the folder itself and its parent; following them would recurse
      // without end and out of the tree.
      if (name == L"." || name == L"..") continue;
      std::wstring path = folder + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path + L"\\");
      } else {
        // A read-only file cannot be deleted, and a blocked-target test that stops early leaves
        // one behind.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search, &found));
    // The search holds the folder open, so it has to be closed before the folder can be removed.
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

// The sample character set that ships with the program.
Bytes SampleBitmap() {
  // 62 bytes of headers and 2048 * 8 / 8 = 2048 bytes of pixels make the 2110 expected.
  Bytes bytes = pixmora_test::ReadWholeFile(PIXMORA_SAMPLE_BMP);
  EXPECT_EQ(bytes.size(), 2110u) << "sample missing: " << PIXMORA_SAMPLE_BMP;
  return bytes;
}

// What the program shows for a file, worked out here with the conversion core.
struct Expected {
  std::wstring hexListing;
  std::wstring header[kHeaderFieldCount];
};

// Runs the core inside the test process. The core works on globals, so the file must be loaded
// before the listing and the header are built from it, and the results are copied out before
// another load replaces them.
Expected ExpectedForFile(const Bytes& file) {
  LoadImageBytes(file.data(), file.size());
  BuildHexListing();
  ReadHeaderFields();
  Expected expected;
  expected.hexListing = FromCp932(g_hexListing.bytes, g_hexListing.length);
  for (int i = 0; i < kHeaderFieldCount; ++i) {
    expected.header[i] = FromCp932(FormatHeaderField(static_cast<HeaderField>(i)));
  }
  return expected;
}

// The listing the program should show after Convert. The steps depend on one another through the
// core's globals and must stay in this order. The file must pass CheckImage, so this serves only
// bitmaps that can be converted.
std::wstring ExpectedListing(const Bytes& file, Notation notation, DataOrder order) {
  LoadImageBytes(file.data(), file.size());
  ReadHeaderFields();
  EXPECT_EQ(CheckImage(g_headerFields), 0);
  BuildFontSource(notation, order);
  BuildNumberedListing();
  return FromCp932(g_numberedListing.bytes, g_numberedListing.length);
}

// The words the converter's -r option takes. The empty string after the switch is reached only by
// a value outside the enumeration.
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
  return "";
}

// What pixmora-convert writes for the bitmap with this notation and order.
Bytes ConverterOutput(const std::wstring& bitmap, Notation notation, DataOrder order) {
  std::wstring output = std::wstring(kWorkFolder) + L"converter-output.c";
  // A file left from an earlier call would otherwise be taken for this call's output if the
  // converter wrote nothing.
  DeleteFileW(output.c_str());
  std::wstring program = FolderOfThisProgram() + L"pixmora-convert.exe";
  std::string orderName = OrderOption(order);
  // Gives, for example, "...pixmora-convert.exe" -x -r rows-from-top -o "...converter-output.c"
  // "...scrambled.bmp". The paths are quoted so that spaces do not split them. Binary is what the
  // converter writes without -x. The order's name is plain ASCII, so widening it character by
  // character is enough.
  std::wstring command = L"\"" + program + L"\" " +
                         (notation == Notation::Hexadecimal ? L"-x " : L"") + L"-r " +
                         std::wstring(orderName.begin(), orderName.end()) + L" -o \"" + output +
                         L"\" \"" + bitmap + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
  // constant.
  EXPECT_TRUE(CreateProcessW(program.c_str(), &command[0], nullptr, nullptr, FALSE,
                             CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process))
      << "cannot start pixmora-convert.exe";
  WaitForSingleObject(process.hProcess, 60000);
  // Starts as a failure, so a query that does not answer fails the test. A converter still running
  // after the minute reports STILL_ACTIVE, which is not 0 either.
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(code, 0u) << "pixmora-convert failed";
  Bytes bytes = ReadBytes(output);
  // Removed because some tests compare the whole list of names in the work folder.
  DeleteFileW(output.c_str());
  return bytes;
}

// ---------------------------------------------------------------------------------------------
// Windows of another process.

bool WaitUntil(const std::function<bool()>& done) {
  // The condition is tried before the clock is looked at, so one that already holds returns
  // without sleeping. The steady clock keeps a change of the system time from stretching or
  // cutting the wait.
  auto end = std::chrono::steady_clock::now() + kTimeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Sleep(10);
  }
  return true;
}

// The buffer starts empty, so a window that has gone gives an empty name, which equals none of the
// classes looked for.
std::wstring ClassOf(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

// Reads a control of another process. GetWindowText does not fetch the text of another program's
// controls, so the messages are sent directly, with a limit so that a hung program fails the test
// instead of stopping it.
std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 10000, &length)) {
    ADD_FAILURE() << "window does not answer";
    return std::wstring();
  }
  // One more than the length, because WM_GETTEXT counts the terminating null in the buffer's size.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]),
                      SMTO_ABORTIFHUNG, 10000, &copied);
  // The answer leaves out the null, so this drops it, along with any excess if the text grew
  // shorter between the two messages.
  text.resize(copied);
  return text;
}

// The visible dialog-class window owned by `owner` (a file dialog or a message box), with the
// given caption when one is given.
HWND FindOwnedDialog(HWND owner, const wchar_t* caption) {
  // The callback is a plain function pointer and can capture nothing, so what to look for and what
  // was found travel through the LPARAM.
  struct Search {
    HWND owner;
    const wchar_t* caption;
    HWND found;
  } search = {owner, caption, nullptr};
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        Search& s = *reinterpret_cast<Search*>(context);
        // File dialogs and message boxes share the class #32770, so the class alone does not tell
        // them apart; the owner and the caption do. The owner must be the very window given: a box
        // that a file dialog shows belongs to that dialog, not to the main one.
        if (GetWindow(window, GW_OWNER) != s.owner || !IsWindowVisible(window) ||
            ClassOf(window) != L"#32770") {
          return TRUE;
        }
        if (s.caption != nullptr) {
          wchar_t text[256] = L"";
          GetWindowTextW(window, text, 256);
          if (std::wstring(text) != s.caption) return TRUE;
        }
        s.found = window;
        // Stops the enumeration at the first match. EnumWindows then returns FALSE too, which is
        // no error here.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Waits for a dialog that a posted click is about to open. Gives null when the time runs out,
// which the callers have to check.
HWND WaitForOwnedDialog(HWND owner, const wchar_t* caption) {
  HWND found = nullptr;
  // The assignment inside the condition leaves the last window found, or null, in `found`.
  WaitUntil([&] { return (found = FindOwnedDialog(owner, caption)) != nullptr; });
  return found;
}

// What a user sees of a message box, copied so that it can be checked after the box has closed.
struct MessageBoxContent {
  std::wstring caption;
  std::wstring text;
  std::vector<int> buttons;  // ids, in window order
  bool hasIcon = false;
  int defaultButton = 0;  // the button that Enter presses
};

// Collects the box's direct children in window order, which is the order in which the button ids
// are compared.
MessageBoxContent ReadMessageBox(HWND box) {
  MessageBoxContent content;
  content.caption = TextOf(box);
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    std::wstring kind = ClassOf(child);
    int id = GetDlgCtrlID(child);
    LONG style = GetWindowLongW(child, GWL_STYLE);
    if (kind == L"Button" && IsWindowVisible(child)) content.buttons.push_back(id);
    // The icon and the text are both Static controls; the text is the one with the id FFFFH.
    if (kind == L"Static" && id == 0xFFFF) content.text = TextOf(child);
    // A box without an icon keeps its icon control, holding none.
    if (kind == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
      DWORD_PTR icon = 0;
      SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 10000, &icon);
      if (icon != 0 && IsWindowVisible(child)) content.hasIcon = true;
    }
    // The low bits of the style hold the button's type as a number, not as separate flags, so they
    // are masked and compared as a whole.
    if (kind == L"Button" && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      content.defaultButton = id;
    }
  }
  return content;
}

// ---------------------------------------------------------------------------------------------
// The running program.

// Everything the main dialog shows that Load, Convert and Save can change.
struct DialogState {
  bool convertEnabled;
  bool saveEnabled;
  std::wstring loadedName;
  std::wstring savedName;
  std::wstring hexBox;
  std::wstring listingBox;
  std::wstring header[kHeaderFieldCount];

  // Compares all fields. A test copies an earlier state, sets the fields it expects to change and
  // compares once, which shows that nothing else moved.
  bool operator==(const DialogState& other) const {
    return convertEnabled == other.convertEnabled && saveEnabled == other.saveEnabled &&
           loadedName == other.loadedName && savedName == other.savedName &&
           hexBox == other.hexBox && listingBox == other.listingBox &&
           std::equal(header, header + kHeaderFieldCount, other.header);
  }
};

// UTF-8 for failure messages. The length of -1 makes the count include the terminating null, which
// the resize drops; a failed conversion has a count of 0 and gives an empty string.
std::string Narrow(const std::wstring& text) {
  int count = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(count, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], count, nullptr, nullptr);
  out.resize(count > 0 ? count - 1 : 0);
  return out;
}

// GoogleTest calls this when a comparison of states fails. The listings are cut to 60 characters,
// since the whole text of a listing would bury the difference.
void PrintTo(const DialogState& state, std::ostream* out) {
  *out << "{convert " << state.convertEnabled << ", save " << state.saveEnabled << ", loaded \""
       << Narrow(state.loadedName) << "\", saved \"" << Narrow(state.savedName) << "\", hex box "
       << state.hexBox.size() << " chars \"" << Narrow(state.hexBox.substr(0, 60))
       << "\", listing box " << state.listingBox.size() << " chars \""
       << Narrow(state.listingBox.substr(0, 60)) << "\", header";
  for (const std::wstring& field : state.header) *out << " " << Narrow(field);
  *out << "}";
}

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Response times are reported with the test's results, never judged.
void Report(const char* key, const char* what, double milliseconds) {
  // Flushed at once, so the line keeps its place among the output of the test. The recorded
  // property drops the fraction of a millisecond.
  std::printf("[ measured ] %s: %.1f ms\n", what, milliseconds);
  std::fflush(stdout);
  testing::Test::RecordProperty(key, std::to_string(static_cast<long>(milliseconds)));
}

// One running pixmora.exe, driven from outside by window messages. The constructor starts it and
// the destructor ends it. Anything that can open a modal window is posted, because sending it
// would block until that window closed; the commands then wait for the program to catch up, so a
// test can look at the result straight away.
class Pixmora {
 public:
  // A failed start is recorded but not thrown, so a test has to check Running() before it uses the
  // object.
  Pixmora() {
    std::wstring program = FolderOfThisProgram() + L"pixmora.exe";
    std::wstring command = L"\"" + program + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessW(program.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process_)) {
      ADD_FAILURE() << "cannot start pixmora.exe";
      return;
    }
    // The process exists before its window does, so the dialog is polled for.
    WaitUntil([&] { return (dialog_ = FindMainDialog()) != nullptr; });
    EXPECT_NE(dialog_, nullptr) << "the main dialog did not appear";
  }

  // Ends the program in steps: boxes first, then the main dialog, then a limited wait for the
  // process. A program that does not end is reported and killed, so that it cannot keep fixtures
  // open for the next test.
  ~Pixmora() {
    // No process was started, so there is nothing to close.
    if (process_.hProcess == nullptr) return;
    // A box left open by a failed test would keep the program from closing.
    for (HWND box; (box = FindOwnedDialog(dialog_, nullptr)) != nullptr;) {
      PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
      // Gives up on a box that stays open; otherwise the same box would be found again and again.
      if (!WaitUntil([&] { return !IsWindow(box); })) break;
    }
    if (dialog_ != nullptr) PostMessageW(dialog_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) {
      ADD_FAILURE() << "pixmora.exe did not end";
      TerminateProcess(process_.hProcess, 1);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  // Tells whether the main dialog was found at the start, not whether the process is still alive.
  bool Running() const { return dialog_ != nullptr; }
  HWND dialog() const { return dialog_; }
  HWND Control(int id) const { return GetDlgItem(dialog_, id); }

  // Returns once the program has dealt with every message posted to it so far, including the
  // click that started a command, and so has finished that command or shows a modal box (whose
  // loop takes posted messages too). A marker posted behind those messages tells: the modified
  // flag of a listing box, which the program never reads, is set when the marker is reached.
  void WaitForIdle() const {
    HWND marked = Control(IDC_NUMBERED_LISTING);
    DWORD_PTR modified = 0;
    // Sent, so the flag is known to be clear before the marker is posted. A flag still set from
    // before would end the wait too early.
    SendMessageTimeoutW(marked, EM_SETMODIFY, FALSE, 0, SMTO_NORMAL, 60000, &modified);
    // Posted to the same thread as the clicks, so it lines up behind them in that thread's queue.
    PostMessageW(marked, EM_SETMODIFY, TRUE, 0);
    EXPECT_TRUE(WaitUntil([&] {
      // The query is sent and can be answered between posted messages; it turns nonzero only after
      // the marker has been handled. While a command runs, the send simply waits for up to a
      // minute.
      return SendMessageTimeoutW(marked, EM_GETMODIFY, 0, 0, SMTO_NORMAL, 60000, &modified) &&
             modified != 0;
    })) << "the program does not get to its posted messages";
    // Leaves the flag clear again once the marker has done its work.
    SendMessageTimeoutW(marked, EM_SETMODIFY, FALSE, 0, SMTO_NORMAL, 60000, &modified);
  }

  // Posted, not sent: a sent click on Load or Save would not return while the file dialog it opens
  // is up, and the test could not go on to use that dialog.
  void Click(int id) const { PostMessageW(Control(id), BM_CLICK, 0, 0); }

  // Selects a radio button the way a click does.
  void Choose(int id) const {
    // Sent, since a radio button opens nothing: the choice is made when this returns, and no wait
    // has to follow.
    DWORD_PTR ignored;
    SendMessageTimeoutW(Control(id), BM_CLICK, 0, 0, SMTO_NORMAL, 10000, &ignored);
  }

  // Clicks Load or Save and returns the file dialog it opens.
  HWND OpenFileDialog(int button) const {
    Click(button);
    HWND fileDialog =
        WaitForOwnedDialog(dialog_, button == IDC_LOAD_BUTTON ? kOpenTitle : kSaveTitle);
    // The null is passed on after the failure is recorded; TryAccept and Cancel both take it
    // without touching a window.
    EXPECT_NE(fileDialog, nullptr) << "no file dialog after clicking " << button;
    if (fileDialog != nullptr) {
      // The dialog fills its controls after it shows; wait until the name field is there.
      WaitUntil([&] { return GetDlgItem(fileDialog, kFileNameField) != nullptr; });
    }
    return fileDialog;
  }

  // Types `name` into the file dialog and presses its OK button. Returns at once; the dialog
  // may still show a box of its own.
  void TypeNameAndAccept(HWND fileDialog, const std::wstring& name) const {
    // The text is sent, so it is in the field before the button is pressed. The system carries a
    // WM_SETTEXT string over to the other process.
    HWND field = GetDlgItem(fileDialog, kFileNameField);
    DWORD_PTR ignored;
    SendMessageTimeoutW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()), SMTO_NORMAL,
                        10000, &ignored);
    // Posted, because OK can open a box or start a command that does not return for a while.
    PostMessageW(GetDlgItem(fileDialog, IDOK), BM_CLICK, 0, 0);
  }

  // Types `name` into the file dialog, accepts it, and waits for the command that opened the
  // dialog to finish or to show a box. When the file dialog refuses the name with a box of its
  // own, that box is closed, the dialog cancelled, its text put into *refusal and the result
  // is false.
  bool TryAccept(HWND fileDialog, const std::wstring& name, std::wstring* refusal) const {
    // OpenFileDialog has already recorded this failure, so no text is added for it.
    if (fileDialog == nullptr) return false;
    TypeNameAndAccept(fileDialog, name);
    HWND box = nullptr;
    // Two endings are possible: the dialog closes, or it stays and shows a box of its own. The box
    // is looked for only while the dialog still exists, so `box` stays null when the name is
    // taken.
    if (!WaitUntil([&] {
          return !IsWindow(fileDialog) || (box = FindOwnedDialog(fileDialog, nullptr)) != nullptr;
        })) {
      *refusal = L"(the file dialog stayed open)";
      return false;
    }
    if (box != nullptr) {
      *refusal = ReadMessageBox(box).text;
      // The box has to go first, as the file dialog is disabled beneath it and cannot be cancelled
      // until then.
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      WaitUntil([&] { return !IsWindow(box); });
      Cancel(fileDialog);
      return false;
    }
    // The dialog is gone, but the command behind it is only now reading or writing the file.
    WaitForIdle();
    return true;
  }

  // For names the dialog must take. A refusal fails the test with the words of the dialog's own
  // box.
  void Accept(HWND fileDialog, const std::wstring& name) const {
    std::wstring refusal;
    if (!TryAccept(fileDialog, name, &refusal)) {
      ADD_FAILURE() << "the file dialog did not take \"" << Narrow(name)
                    << "\": " << Narrow(refusal);
    }
  }

  // Also waits for the command to finish, since the program changes its buttons after the dialog
  // has closed.
  void Cancel(HWND fileDialog) const {
    if (fileDialog == nullptr) return;
    PostMessageW(GetDlgItem(fileDialog, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(fileDialog); }));
    WaitForIdle();
  }

  void Load(const std::wstring& name) const { Accept(OpenFileDialog(IDC_LOAD_BUTTON), name); }

  // Loads through the open dialog and returns the time from the click on its OK button until
  // the hex listing is in its box and painted.
  double TimedLoad(const std::wstring& name) const {
    HWND fileDialog = OpenFileDialog(IDC_LOAD_BUTTON);
    if (fileDialog == nullptr) return 0;
    // The clock starts once the dialog is open, so opening it is not measured. Typing the name and
    // the 10 ms steps of the waits are.
    Clock::time_point start = Clock::now();
    Accept(fileDialog, name);
    // Forces a paint that is still pending, so that it falls within the measured time.
    UpdateWindow(Control(IDC_HEX_LISTING));
    return MillisecondsSince(start);
  }

  // Converts and returns the time from the click until the listing is in its box and painted.
  double TimedConvert() const {
    Clock::time_point start = Clock::now();
    Convert();
    UpdateWindow(Control(IDC_NUMBERED_LISTING));
    return MillisecondsSince(start);
  }
  void Save(const std::wstring& name) const { Accept(OpenFileDialog(IDC_SAVE_BUTTON), name); }
  void Convert() const {
    Click(IDC_CONVERT_BUTTON);
    WaitForIdle();
  }

  // The message box the program shows now, or null.
  HWND MessageBoxNow() const { return FindOwnedDialog(dialog_, nullptr); }

  // Presses a button of a box and waits until the command that showed it has finished.
  void Answer(HWND box, int button) const {
    // Presses the real button by its id, so an id that the box does not have leaves it open and
    // fails the wait.
    PostMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    WaitForIdle();
  }

  // Presses Enter in a box, on whatever control has the keyboard focus.
  void PressEnter(HWND box) const {
    // Keyboard focus belongs to a thread, and GetFocus sees only the caller's own, so the focus is
    // asked of the thread that runs the box.
    GUITHREADINFO info = {};
    // The call fails unless the structure states its size.
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info);
    // Without a focused control the box itself gets the key.
    HWND target = info.hwndFocus != nullptr ? info.hwndFocus : box;
    PostMessageW(target, WM_KEYDOWN, VK_RETURN, 1);
    // A repeat count of 1, with bits 30 and 31 saying that the key was down and is now released,
    // as a real key-up has them.
    PostMessageW(target, WM_KEYUP, VK_RETURN, 0xC0000001);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    WaitForIdle();
  }

  // Reads each control in turn, so call it only when the program is idle; otherwise the copy could
  // mix texts from before and after a command.
  DialogState State() const {
    DialogState state;
    state.convertEnabled = IsWindowEnabled(Control(IDC_CONVERT_BUTTON)) != FALSE;
    state.saveEnabled = IsWindowEnabled(Control(IDC_SAVE_BUTTON)) != FALSE;
    state.loadedName = TextOf(Control(IDC_LOADED_NAME));
    state.savedName = TextOf(Control(IDC_SAVED_NAME));
    state.hexBox = TextOf(Control(IDC_HEX_LISTING));
    state.listingBox = TextOf(Control(IDC_NUMBERED_LISTING));
    for (int i = 0; i < kHeaderFieldCount; ++i) {
      state.header[i] = TextOf(Control(kHeaderLabels[i]));
    }
    return state;
  }

 private:
  // The process id keeps a second copy of the program from being taken for this one, and the
  // caption tells the main dialog from other windows of the same process.
  HWND FindMainDialog() const {
    struct Search {
      DWORD processId;
      HWND found;
    } search = {process_.dwProcessId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
          Search& s = *reinterpret_cast<Search*>(context);
          DWORD processId = 0;
          GetWindowThreadProcessId(window, &processId);
          wchar_t caption[64] = L"";
          GetWindowTextW(window, caption, 64);
          if (processId == s.processId && IsWindowVisible(window) &&
              std::wstring(caption) == L"Pixmora Maker") {
            s.found = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  // Zeroed, so a null process handle tells the destructor that the start failed. Both handles in
  // it belong to this object.
  PROCESS_INFORMATION process_ = {};
  HWND dialog_ = nullptr;
};

// Every test starts a fresh program on a fresh folder of fixtures.
class FileCommands : public testing::Test {
 protected:
  // A run that was broken off may have left files, so the folder is emptied before it is made. A
  // failure here keeps the test's body from running.
  void SetUp() override {
    RemoveTree(kWorkFolder);
    ASSERT_TRUE(CreateDirectoryW(kWorkFolder, nullptr));
  }
  // The Pixmora object lives in the test's body, so the program has ended and released its files
  // by now.
  void TearDown() override { RemoveTree(kWorkFolder); }

  static std::wstring Work(const std::wstring& name) { return kWorkFolder + name; }

  // Writes a fixture into the work folder and returns its full path.
  static std::wstring Fixture(const std::wstring& name, const Bytes& bytes) {
    std::wstring path = Work(name);
    WriteBytes(path, bytes);
    return path;
  }
};

// The whole state expected after any successful load: the file's own name, listing and header, "-"
// again for the saved name and the converted listing, and Convert enabled with Save disabled.
void ExpectShowsFile(const DialogState& state, const std::wstring& name, const Bytes& file) {
  Expected expected = ExpectedForFile(file);
  EXPECT_EQ(state.loadedName, name);
  EXPECT_EQ(state.savedName, L"-");
  // Compared as a truth value so that a failure prints the two lengths and not two whole listings.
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
  // `after` is a copy. Once the two flags are set back, a single comparison proves that every text
  // stayed as it was.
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
  ASSERT_EQ(pixmora.MessageBoxNow(), nullptr);
  DialogState state = pixmora.State();
  ExpectShowsFile(state, L"ascii8x8.bmp", sample);
  // The values a user reads off the standard 2048 x 8 strip.
  EXPECT_EQ(state.header[0], L"BM");
  EXPECT_EQ(state.header[1], L"8");
  EXPECT_EQ(state.header[2], L"2048");
  // Hexadecimal: the pixels start at byte 62, right after the headers.
  EXPECT_EQ(state.header[3], L"003E");
  const std::wstring firstLines =
      L" No.  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n0000  42 4D";
  EXPECT_EQ(state.hexBox.substr(0, firstLines.size()), firstLines);
}

TEST_F(FileCommands, LoadingAShorterFileLeavesNothingOfTheFirst) {
  Bytes sample = SampleBitmap();
  // 17 bytes, as its size field 11H says. The file ends inside the second header, before the width
  // and height, so any numbers left there from the first file would show up.
  Bytes shorter = {'B', 'M', 0x11, 0, 0, 0, 0, 0, 0, 0, 0x3E, 0, 0, 0, 0x28, 0, 0};
  std::wstring first = Fixture(L"ascii8x8.bmp", sample);
  std::wstring second = Fixture(L"short.bmp", shorter);
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());
  pixmora.Load(first);
  pixmora.Convert();
  // The first file is taken all the way to Save so that every text is filled and has something to
  // lose.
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
  std::wstring binary = ExpectedListing(scrambled, Notation::Binary, DataOrder::RowsFromTop);
  EXPECT_TRUE(converted.listingBox == binary) << "listing box is not the binary listing";
  EXPECT_TRUE(converted.saveEnabled);
  // These are the two things Convert may change. With them set back, the states must be equal.
  converted.listingBox = loaded.listingBox;
  converted.saveEnabled = loaded.saveEnabled;
  EXPECT_EQ(converted, loaded) << "Convert changed more than the listing and Save";

  // New choices change nothing shown or saved until Convert is pressed again.
  pixmora.Choose(IDC_HEXADECIMAL);
  pixmora.Choose(kOrderRadios[static_cast<int>(DataOrder::ColumnsFromRight)]);
  EXPECT_TRUE(pixmora.State().listingBox == binary);
  // The saved file must follow the listing shown, not the radio buttons, which by now say
  // hexadecimal and columns.
  pixmora.Save(Work(L"still-binary.c"));
  EXPECT_EQ(ReadBytes(Work(L"still-binary.c")),
            ConverterOutput(path, Notation::Binary, DataOrder::RowsFromTop));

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
    for (int order = 0; order < 4; ++order) {
      // Each of the eight combinations gets its own name, so no save meets an existing file and
      // its question. Order 2 in binary gives "binary-2.c".
      std::wstring name = std::wstring(notation == Notation::Binary ? L"binary-" : L"hex-") +
                          std::to_wstring(order) + L".c";
      SCOPED_TRACE(Narrow(name));
      pixmora.Choose(notation == Notation::Binary ? IDC_BINARY : IDC_HEXADECIMAL);
      pixmora.Choose(kOrderRadios[order]);
      pixmora.Convert();
      pixmora.Save(Work(name));
      ASSERT_EQ(pixmora.MessageBoxNow(), nullptr);
      EXPECT_EQ(pixmora.State().savedName, name);
      Bytes saved = ReadBytes(Work(name));
      // One load serves all eight conversions, while the converter reads the bitmap anew each
      // time; a conversion that altered the loaded image would show up here.
      EXPECT_EQ(saved, ConverterOutput(path, notation, static_cast<DataOrder>(order)));
    }
  }
}

// A bitmap that loads but cannot be converted, with the text of the box that says why.
struct Refusal {
  const char* what;
  Bytes file;
  std::wstring messages;  // as the box shows them, one line each
};

std::vector<Refusal> Refusals() {
  BitmapBuilder fourBit;
  fourBit.bitDepth = 4;
  BitmapBuilder farOffset;
  // 1048576 - 2047 = 1046529, and the 2048 bytes of pixels from there would end at 1048577.
  farOffset.pixelOffset = 0x100000 - 2047;  // the last row would end one byte past the buffer
  farOffset.padToPixelOffset = false;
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
    pixmora.Load(Fixture(L"refused.bmp", refusal.file));
    DialogState before = pixmora.State();
    // Even the empty file loads and enables Convert: what is wrong with it is told on Convert, not
    // on Load.
    ASSERT_TRUE(before.convertEnabled);

    pixmora.Click(IDC_CONVERT_BUTTON);
    HWND box = WaitForOwnedDialog(pixmora.dialog(), L"Error");
    ASSERT_NE(box, nullptr) << "no \"Error\" box";
    MessageBoxContent content = ReadMessageBox(box);
    EXPECT_EQ(content.text, refusal.messages);
    EXPECT_EQ(content.buttons, std::vector<int>{IDOK});
    EXPECT_FALSE(content.hasIcon);
    pixmora.Answer(box, IDOK);
    // Closing the box leaves the buttons and texts as they were, so Convert can be pressed again.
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
  pixmora.Save(Work(L"font.c"));
  DialogState before = pixmora.State();
  // Save has to be enabled here, or finding it disabled later would prove nothing.
  ASSERT_TRUE(before.saveEnabled);

  // The open dialog cannot stop a file that another program holds without sharing from
  // failing to open when it is loaded.
  HANDLE holder = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  // The handle shares nothing, so the program's own attempt to open the file fails for as long as
  // it is held.
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  pixmora.Accept(pixmora.OpenFileDialog(IDC_LOAD_BUTTON), locked);
  HWND box = WaitForOwnedDialog(pixmora.dialog(), kFileErrorCaption);
  ASSERT_NE(box, nullptr) << "no file error box";
  MessageBoxContent content = ReadMessageBox(box);
  EXPECT_EQ(content.text, L"ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ");
  EXPECT_EQ(content.buttons, std::vector<int>{IDOK});
  EXPECT_FALSE(content.hasIcon);
  pixmora.Answer(box, IDOK);
  // Released before TearDown, which could not delete the file while it was held.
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
  // Both buttons must be enabled first for the cancelled dialog to have something to disable.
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
    // Save is enabled only after a conversion, so its dialog needs a loaded and converted file
    // first.
    if (dialogCase.button == IDC_SAVE_BUTTON) {
      pixmora.Load(good);
      pixmora.Convert();
    }
    HWND fileDialog = pixmora.OpenFileDialog(dialogCase.button);
    ASSERT_NE(fileDialog, nullptr);
    EXPECT_EQ(TextOf(GetDlgItem(fileDialog, kFilterCombo)), dialogCase.filter);
    EXPECT_EQ(TextOf(GetDlgItem(fileDialog, kFileNameField)), L"");
    HWND readOnly = GetDlgItem(fileDialog, kReadOnlyBox);
    if (dialogCase.readOnlyBoxShown) {
      EXPECT_TRUE(readOnly != nullptr && IsWindowVisible(readOnly)) << "read-only box hidden";
    }
    DialogState before = pixmora.State();
    pixmora.Cancel(fileDialog);
    // Only Save is compared: a cancelled Load does change the dialog, by disabling both buttons.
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
  // Taken before either save, so it serves as the reference for both answers.
  DialogState before = pixmora.State();

  // Enter answers the question with its default button, Cancel.
  pixmora.Accept(pixmora.OpenFileDialog(IDC_SAVE_BUTTON), target);
  HWND question = WaitForOwnedDialog(pixmora.dialog(), L"File Exist");
  ASSERT_NE(question, nullptr) << "no overwrite question";
  MessageBoxContent content = ReadMessageBox(question);
  EXPECT_EQ(content.text, L"上書きしても良いですか？\nfont.c");
  EXPECT_EQ(content.buttons, (std::vector<int>{IDOK, IDCANCEL}));
  EXPECT_TRUE(content.hasIcon);
  EXPECT_EQ(content.defaultButton, IDCANCEL);
  pixmora.PressEnter(question);
  EXPECT_EQ(pixmora.MessageBoxNow(), nullptr);
  // The old bytes and the unchanged list of names show that Cancel wrote nothing, neither to the
  // target nor to a file beside it.
  EXPECT_EQ(ReadBytes(target), old);
  EXPECT_EQ(NamesIn(kWorkFolder), (std::vector<std::wstring>{L"ascii8x8.bmp", L"font.c"}));
  EXPECT_EQ(pixmora.State(), before);

  pixmora.Accept(pixmora.OpenFileDialog(IDC_SAVE_BUTTON), target);
  question = WaitForOwnedDialog(pixmora.dialog(), L"File Exist");
  ASSERT_NE(question, nullptr);
  pixmora.Answer(question, IDOK);
  EXPECT_EQ(pixmora.MessageBoxNow(), nullptr);
  EXPECT_EQ(ReadBytes(target), ConverterOutput(good, Notation::Binary, DataOrder::RowsFromTop));
  // After OK the saved name is the only thing that may differ from the state before.
  DialogState saved = before;
  saved.savedName = L"font.c";
  EXPECT_EQ(pixmora.State(), saved);
  EXPECT_EQ(NamesIn(kWorkFolder), (std::vector<std::wstring>{L"ascii8x8.bmp", L"font.c"}));
}

// Two ways in which an existing file can be seen by the dialog and still refuse to be written.
enum class Blocker { ReadOnlyAttribute, HeldOpenWithoutSharing };

TEST_F(FileCommands, BlockedTargetsShowOpenErrorAndKeepTheOldFile) {
  std::wstring good = Fixture(L"ascii8x8.bmp", SampleBitmap());
  const Bytes old = {'k', 'e', 'e', 'p', '\r', '\n'};
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());
  pixmora.Load(good);
  pixmora.Convert();
  // An earlier save gives the dialog a saved name, so that a failed save which cleared or replaced
  // it would be noticed.
  pixmora.Save(Work(L"earlier.c"));
  DialogState before = pixmora.State();
  ASSERT_EQ(before.savedName, L"earlier.c");

  for (Blocker blocker : {Blocker::ReadOnlyAttribute, Blocker::HeldOpenWithoutSharing}) {
    SCOPED_TRACE(blocker == Blocker::ReadOnlyAttribute ? "read-only" : "held open");
    // Written anew for each blocker, as the previous round ends by deleting it.
    std::wstring target = Fixture(L"blocked.c", old);
    HANDLE holder = INVALID_HANDLE_VALUE;
    if (blocker == Blocker::ReadOnlyAttribute) {
      ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    } else {
      holder = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    }
    // Listed after the target is in place, so any additional name later comes from the failed
    // save.
    std::vector<std::wstring> namesBefore = NamesIn(kWorkFolder);

    pixmora.Accept(pixmora.OpenFileDialog(IDC_SAVE_BUTTON), target);
    HWND question = WaitForOwnedDialog(pixmora.dialog(), L"File Exist");
    ASSERT_NE(question, nullptr);
    // Agreeing to overwrite takes the program on to the write itself, where the block has to be
    // met.
    pixmora.Answer(question, IDOK);
    HWND box = WaitForOwnedDialog(pixmora.dialog(), kFileErrorCaption);
    ASSERT_NE(box, nullptr) << "no file error box";
    MessageBoxContent content = ReadMessageBox(box);
    EXPECT_EQ(content.text, L"ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ");
    EXPECT_EQ(content.buttons, std::vector<int>{IDOK});
    EXPECT_FALSE(content.hasIcon);
    pixmora.Answer(box, IDOK);
    // Must come before the file is read back: a handle that shares nothing would keep ReadBytes
    // from opening it.
    if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);

    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(NamesIn(kWorkFolder), namesBefore) << "a temporary file was left behind";
    EXPECT_EQ(pixmora.State(), before);
    // The attribute has to be cleared before the file can be deleted, and the next round could not
    // replace a read-only file.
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
  Fixture(L"font.bmp", sample);
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());
  pixmora.Load(Work(L"font"));
  EXPECT_EQ(pixmora.State().loadedName, L"font.bmp");
  // The listing must be that of the sample in font.bmp and not of the two bytes in "font".
  EXPECT_TRUE(pixmora.State().hexBox == ExpectedForFile(sample).hexListing);

  pixmora.Convert();
  pixmora.Save(Work(L"typed"));
  ASSERT_EQ(pixmora.MessageBoxNow(), nullptr);
  EXPECT_EQ(pixmora.State().savedName, L"typed.c");
  EXPECT_EQ(ReadBytes(Work(L"typed.c")),
            ConverterOutput(good, Notation::Binary, DataOrder::RowsFromTop));
  // The extension was added to the name before the file was made, so nothing may exist under the
  // bare name.
  EXPECT_FALSE(FileExists(Work(L"typed")));
}

TEST_F(FileCommands, EachDialogStartsInTheFolderOfItsLastFile) {
  Bytes sample = SampleBitmap();
  // Bare names find their file only in the folder the dialog starts in.
  const std::wstring rootBitmap = L"C:\\pixmora-start-test.bmp";
  const std::wstring rootSource = L"C:\\pixmora-start-test.c";
  WriteBytes(rootBitmap, sample);
  // A leftover from a broken run would bring up the overwrite question and stop the bare-name
  // save.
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
    // A bare name right after a full path is found only if the dialog moved to that path's folder.
    pixmora.Load(L"second.bmp");
    EXPECT_EQ(pixmora.State().loadedName, L"second.bmp") << "open did not start in bitmaps\\";

    pixmora.Convert();
    pixmora.Save(L"pixmora-start-test.c");
    EXPECT_TRUE(FileExists(rootSource)) << "save did not start in C:\\";

    pixmora.Save(saveFolder + L"first.c");
    pixmora.Save(L"second.c");
    EXPECT_TRUE(FileExists(saveFolder + L"second.c")) << "save did not start in sources\\";

    pixmora.Load(L"first.bmp");
    EXPECT_EQ(pixmora.State().loadedName, L"first.bmp") << "saving moved the open folder";
    EXPECT_EQ(pixmora.MessageBoxNow(), nullptr);
  }
  // These two lie outside the work folder, so TearDown does not reach them.
  DeleteFileW(rootBitmap.c_str());
  DeleteFileW(rootSource.c_str());
}

TEST_F(FileCommands, AJapaneseFolderNameLoadsAndSaves) {
  Bytes scrambled = BitmapBuilder().Scramble(3).Build();
  // 表示 and ソ: Shift_JIS second bytes of 0x5C, a backslash there.
  std::wstring folder = Work(L"表示\\");
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  std::wstring bitmap = folder + L"ソース.bmp";
  WriteBytes(bitmap, scrambled);
  Pixmora pixmora;
  ASSERT_TRUE(pixmora.Running());
  pixmora.Load(bitmap);
  ASSERT_EQ(pixmora.MessageBoxNow(), nullptr);
  // Code that looked for a 5C byte in Shift_JIS text would take the second byte of ソ for a
  // separator and show less than the whole name.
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
  // The first 2110 bytes stay the bitmap, so the file still converts. The rest gets a repeating
  // pattern instead of zeros: byte 2110 is 14770 modulo 256, B2H.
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

  double loadSample = pixmora.TimedLoad(samplePath);
  ExpectShowsFile(pixmora.State(), L"ascii8x8.bmp", sample);
  // Convert's time is taken after the state was checked, so the work of reading the boxes falls
  // outside it.
  double convertSample = pixmora.TimedConvert();
  EXPECT_TRUE(pixmora.State().listingBox ==
              ExpectedListing(sample, Notation::Binary, DataOrder::RowsFromTop));

  double loadMebibyte = pixmora.TimedLoad(mebibytePath);
  DialogState state = pixmora.State();
  ExpectShowsFile(state, L"mebibyte.bmp", mebibyte);
  // 残り (remaining) ... バイト省略 (bytes omitted)
  EXPECT_NE(state.hexBox.find(L"\r\n残り"), std::wstring::npos) << "no note of the cut";
  double convertMebibyte = pixmora.TimedConvert();
  // The listing depends on the pixels at the front of the file; the filling behind them must not
  // change it.
  EXPECT_TRUE(pixmora.State().listingBox ==
              ExpectedListing(mebibyte, Notation::Binary, DataOrder::RowsFromTop));

  // Reported together at the end, after all the checks.
  Report("load_sample_ms", "Load of the 2,110-byte sample, OK click to listing shown", loadSample);
  Report("convert_sample_ms", "Convert of the sample, click to listing shown", convertSample);
  Report("load_mebibyte_ms", "Load of a 1 MiB file, OK click to listing shown", loadMebibyte);
  Report("convert_mebibyte_ms", "Convert of the 1 MiB file, click to listing shown",
         convertMebibyte);
}

// Where the time of showing a listing goes: each step done here, in this process, with the
// styles of the dialog's listing boxes, for the hex listing of a 1 MiB file and the numbered
// listing of the sample.
TEST(ListingBox, HoldsAWholeListing) {
  Bytes mebibyte = MebibyteFile();
  Clock::time_point start = Clock::now();
  LoadImageBytes(mebibyte.data(), mebibyte.size());
  BuildHexListing();
  Report("build_listing_ms", "BuildHexListing of the 1 MiB file", MillisecondsSince(start));
  start = Clock::now();
  // The copy also frees the core's buffers for ExpectedListing below, which loads another file
  // into them.
  std::wstring hexListing = FromCp932(g_hexListing.bytes, g_hexListing.length);
  Report("widen_listing_ms", "code page 932 to UTF-16 of that listing", MillisecondsSince(start));
  std::wstring numberedListing =
      ExpectedListing(SampleBitmap(), Notation::Binary, DataOrder::RowsFromTop);

  const DWORD listingStyles = WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE |
                              ES_READONLY | ES_WANTRETURN | ES_AUTOVSCROLL;
  struct BoxCase {
    const char* key;
    const char* what;
    const std::wstring* text;
    // The only thing besides the text that differs between the boxes. The first two cases hold the
    // same text, so the difference in their times is the cost of wrapping.
    DWORD style;
  };
  const BoxCase cases[] = {
      {"set_hex_wrapping_ms", "hex listing of 1 MiB into a box that wraps (the dialog's style)",
       &hexListing, listingStyles},
      {"set_hex_unwrapped_ms", "the same into a box that does not wrap (ES_AUTOHSCROLL)",
       &hexListing, listingStyles | ES_AUTOHSCROLL | WS_HSCROLL},
      {"set_numbered_ms", "numbered listing of the sample into a box that wraps", &numberedListing,
       listingStyles},
  };
  // The negative height asks for characters 13 units high, not for cells of that height.
  HFONT font = CreateFontW(-13, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           FIXED_PITCH | FF_MODERN, L"Terminal");
  for (const BoxCase& boxCase : cases) {
    SCOPED_TRACE(boxCase.what);
    HWND box = CreateWindowExW(0, L"EDIT", L"", boxCase.style, 0, 0, 502, 262, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(box, nullptr);
    // The font is set before the text and without a redraw, so the text is laid out once, inside
    // the measured time.
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    start = Clock::now();
    SetWindowTextW(box, boxCase.text->c_str());
    // Paints now instead of whenever the queue is empty, so that the time includes it.
    UpdateWindow(box);
    Report(boxCase.key, boxCase.what, MillisecondsSince(start));
    // A box that cut the text at a limit of its own would report fewer characters.
    EXPECT_EQ(static_cast<size_t>(GetWindowTextLengthW(box)), boxCase.text->size());
    DestroyWindow(box);
  }
  // Deleted only after the boxes that used it have been destroyed.
  DeleteObject(font);
}

}  // namespace
}  // namespace pixmora
