// pixmora.exe as its user meets it: started as a program of its own, its dialog driven with
// window messages from this process. Runs in a virtual X display under Wine
// (tools/ui-test.sh), or on a Windows desktop.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/ui/main_dialog_layout.h"
#include "tests/ui/reported_system-win32.h"
#include "ui/system_description.h"

namespace pixmora {
namespace {

// How long the program may take for anything it is asked to do. Under a loaded machine Wine
// can be slow; nothing here waits this long when all goes well.
constexpr DWORD kPatienceMs = 30000;

template <typename Condition>
bool WaitUntil(Condition condition, DWORD patienceMs = kPatienceMs) {
  DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > patienceMs) return false;
    Sleep(10);
  }
  return true;
}

std::wstring BesideThisProgram(const wchar_t* name) {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1) + name;
}

std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kPatienceMs,
                           &length)) {
    return L"<no answer>";
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0]),
                           SMTO_ABORTIFHUNG, kPatienceMs, &copied)) {
    return L"<no answer>";
  }
  text.resize(copied);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)); }

// The visible top-level windows of process `processId` with class `className`.
std::vector<HWND> TopLevelWindows(DWORD processId, const wchar_t* className) {
  struct Search {
    DWORD processId;
    const wchar_t* className;
    std::vector<HWND> found;
  } search{processId, className, {}};
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        Search* search = reinterpret_cast<Search*>(context);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == search->processId && IsWindowVisible(window) &&
            ClassOf(window) == search->className) {
          search->found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

// A message box's parts, as the system builds it: the text in the static control 0xFFFF,
// buttons, and an icon when there is one, in a further static control. (Wine keeps that
// control, empty, when there is no icon.)
struct MessageBoxParts {
  std::wstring caption;
  std::wstring text;
  std::vector<int> buttons;  // identifiers of the visible buttons
  int icons;
  HWND owner;
};

MessageBoxParts PartsOf(HWND box) {
  MessageBoxParts parts{TextOf(box), L"", {}, 0, GetWindow(box, GW_OWNER)};
  for (HWND child : Children(box)) {
    if (!IsWindowVisible(child)) continue;
    int id = GetDlgCtrlID(child);
    std::wstring className = ClassOf(child);
    if (_wcsicmp(className.c_str(), L"Button") == 0) {
      parts.buttons.push_back(id);
    } else if (id == 0xFFFF) {
      parts.text = TextOf(child);
    } else {
      DWORD_PTR icon = 0;
      SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, kPatienceMs, &icon);
      if (icon != 0) ++parts.icons;
    }
  }
  return parts;
}

// A screenshot of the whole display, taken by the test harness when it offers one.
void TakeScreenshot(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  DWORD length = GetEnvironmentVariableW(L"PIXMORA_SCREENSHOT_DIR", folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  std::wstring request = std::wstring(folder) + L"\\" + name + L".request";
  std::wstring done = std::wstring(folder) + L"\\" + name + L".done";
  HANDLE file = CreateFileW(request.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EXPECT_TRUE(WaitUntil([&] {
    return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES;
  })) << "no screenshot "
      << testing::PrintToString(std::wstring(name));
}

// One run of a program, ended at the latest when the test ends.
class RunningProgram {
 public:
  explicit RunningProgram(const wchar_t* name) {
    std::wstring path = BesideThisProgram(name);
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &process_);
  }
  ~RunningProgram() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, kPatienceMs);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool started() const { return started_ != FALSE; }
  DWORD id() const { return process_.dwProcessId; }
  bool running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

  // The one visible window of class `className`, once there is exactly one.
  HWND WaitForWindow(const wchar_t* className) const {
    HWND found = nullptr;
    WaitUntil([&] {
      std::vector<HWND> windows = TopLevelWindows(id(), className);
      found = windows.size() == 1 ? windows[0] : nullptr;
      return found != nullptr || !running();
    });
    return found;
  }

  // The exit code once the process has ended; STILL_ACTIVE when it does not end.
  DWORD WaitForExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process_.hProcess, kPatienceMs) == WAIT_OBJECT_0) {
      GetExitCodeProcess(process_.hProcess, &code);
    }
    return code;
  }

 private:
  PROCESS_INFORMATION process_{};
  BOOL started_ = FALSE;
};

// A key pressed and released, as the keyboard delivers it to the window with the focus.
void PostKey(HWND target, UINT key) {
  LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
  PostMessageW(target, WM_KEYDOWN, key, 1 | scan);
  PostMessageW(target, WM_KEYUP, key, 1 | scan | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

// A dialog of this process in the main dialog's font: it converts dialog units to pixels as
// the main dialog does.
class UnitConverter {
 public:
  UnitConverter() {
    // An extended template without controls: header, no menu, no class, no caption, font.
    std::vector<WORD> words = {1, 0xFFFF, 0,
                               0, 0,      0};  // version, signature, help id, extended style
    DWORD style = WS_POPUP | DS_SETFONT;
    words.push_back(LOWORD(style));
    words.push_back(HIWORD(style));
    words.insert(words.end(), {0, 0, 0, 100, 100, 0, 0, 0});  // no controls, rectangle, names
    words.push_back(kDialogFontSize);
    words.push_back(0);                                           // weight
    words.push_back(static_cast<WORD>(kDialogFontCharset << 8));  // not italic, character set
    for (const wchar_t* c = kDialogFont; *c != 0; ++c) words.push_back(*c);
    words.push_back(0);
    dialog_ = CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()), nullptr,
        [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  }
  ~UnitConverter() {
    if (dialog_ != nullptr) DestroyWindow(dialog_);
  }
  bool ready() const { return dialog_ != nullptr; }

  // Position and size in pixels of a rectangle of x, y, width and height in dialog units.
  RECT Pixels(const RECT& units) const {
    RECT pixels = units;
    MapDialogRect(dialog_, &pixels);
    return pixels;
  }

 private:
  HWND dialog_ = nullptr;
};

// Where a window lies in `dialog`'s client area: x, y, width, height.
RECT PlaceIn(HWND dialog, HWND window) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&bounds), 2);
  return {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
}

std::wstring Widened(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// The help text: \r breaks its lines.
const wchar_t kHelpText[] =
    L"Bitmap File Convert to Font File\r"
    L"ビットマップファイル[.bmp] を PIC AVR 等で使えるフォントファイルに変換します\r"
    L"　２値化の縦８ｘ横２０４８ドットのｂｍｐファイルに限られ、\r"
    L"　２５６個のアスキーコードの対応した フォントファイルに変換します\r"
    L"\r"
    L"［ビットマップファイル読込］→［フォントデータ変換］→［変換後データ保存］";

class MainDialog : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program_.started()) << "cannot start pixmora.exe";
    dialog_ = program_.WaitForWindow(L"#32770");
    ASSERT_NE(dialog_, nullptr) << "no dialog appeared";
    ASSERT_EQ(TextOf(dialog_), kDialogCaption);
    thread_ = GetWindowThreadProcessId(dialog_, nullptr);
    // Set up and waiting for input: the focus is on its first tab stop.
    ASSERT_TRUE(WaitUntil([&] { return Focus() == Item(1319); })) << "the focus is not on Load";
  }

  HWND Item(int id) const { return GetDlgItem(dialog_, id); }

  HWND Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread_, &info) ? info.hwndFocus : nullptr;
  }

  // Puts the focus on control `id` the way the dialog manager moves it.
  void FocusOn(int id) {
    DWORD_PTR unused;
    SendMessageTimeoutW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(id)), TRUE,
                        SMTO_ABORTIFHUNG, kPatienceMs, &unused);
    ASSERT_TRUE(WaitUntil([&] { return Focus() == Item(id); })) << "cannot focus " << id;
  }

  // Tab, and the control the focus moves to. Keys are taken in the order they were posted, so
  // once the focus has moved every message posted before the Tab has been handled.
  HWND PressTab() {
    HWND before = Focus();
    PostKey(before, VK_TAB);
    HWND after = nullptr;
    WaitUntil([&] {
      after = Focus();
      return after != before || !IsWindow(dialog_);
    });
    return after;
  }

  // Whether the program has handled everything posted so far and anything that posted in
  // turn, proven by two Tabs that move the focus.
  bool HandledEverythingPosted() { return PressTab() != nullptr && PressTab() != nullptr; }

  std::vector<HWND> BoxesOwnedByTheDialog() const {
    std::vector<HWND> boxes;
    for (HWND window : TopLevelWindows(program_.id(), L"#32770")) {
      if (window != dialog_ && GetWindow(window, GW_OWNER) == dialog_) boxes.push_back(window);
    }
    return boxes;
  }

  RunningProgram program_{L"pixmora.exe"};
  HWND dialog_ = nullptr;
  DWORD thread_ = 0;
};

TEST_F(MainDialog, AppearsCentredInTheSizeOfItsTemplate) {
  RECT bounds;
  ASSERT_TRUE(GetWindowRect(dialog_, &bounds));
  int width = bounds.right - bounds.left;
  int height = bounds.bottom - bounds.top;
  EXPECT_EQ(bounds.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
  EXPECT_EQ(bounds.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);

  UnitConverter units;
  ASSERT_TRUE(units.ready());
  RECT client;
  ASSERT_TRUE(GetClientRect(dialog_, &client));
  RECT expected = units.Pixels({0, 0, kDialogUnits.right, kDialogUnits.bottom});
  EXPECT_EQ(client.right, expected.right);
  EXPECT_EQ(client.bottom, expected.bottom);

  DWORD style = StyleOf(dialog_);
  DWORD shown = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  EXPECT_EQ(style & (shown | WS_MAXIMIZEBOX | WS_THICKFRAME | WS_CHILD), shown)
      << std::hex << style;
  EXPECT_TRUE(GetWindowLongW(dialog_, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_EQ(GetMenu(dialog_), nullptr);
  TakeScreenshot(L"main_dialog");
}

// The style bits a user notices: which controls a Tab visits, how the arrow keys group them,
// what kind of control each is and how it shows its text.
DWORD NoticeableStyle(DWORD style, const std::wstring& className) {
  DWORD bits =
      WS_VISIBLE | WS_CHILD | WS_DISABLED | WS_GROUP | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL;
  if (className == L"Static") return style & (bits | SS_TYPEMASK | SS_CENTERIMAGE | SS_SUNKEN);
  if (className == L"Edit") {
    return style & (bits | ES_MULTILINE | ES_READONLY | ES_WANTRETURN | ES_AUTOVSCROLL |
                    ES_AUTOHSCROLL | ES_CENTER | ES_RIGHT);
  }
  // A push button with the focus shows as the default button: the same kind to the user.
  DWORD kind = style & BS_TYPEMASK;
  if (kind == BS_DEFPUSHBUTTON) kind = BS_PUSHBUTTON;
  return (style & (bits | BS_MULTILINE | BS_CENTER)) | kind;
}

TEST_F(MainDialog, ShowsEveryControlOfTheTemplateInOrder) {
  UnitConverter units;
  ASSERT_TRUE(units.ready());
  std::vector<HWND> controls = Children(dialog_);
  ASSERT_EQ(controls.size(), kControlCount);
  for (size_t i = 0; i < kControlCount; ++i) {
    const ControlLayout& expected = kControls[i];
    HWND control = controls[i];
    SCOPED_TRACE(testing::Message() << "control " << i << ", id " << expected.id);
    EXPECT_EQ(GetDlgCtrlID(control), expected.id);
    std::wstring className = ClassOf(control);
    EXPECT_EQ(_wcsicmp(className.c_str(), expected.className), 0)
        << testing::PrintToString(className);
    className = expected.className;
    DWORD style = expected.style;
    // Buttons that cannot be pressed yet; checking a radio button gives it a tab stop.
    if (expected.id == 1318 || expected.id == 1320) style |= WS_DISABLED;
    if (expected.id == 1345 || expected.id == 1347) style |= WS_TABSTOP;
    EXPECT_EQ(NoticeableStyle(StyleOf(control), className), NoticeableStyle(style, className))
        << std::hex << StyleOf(control);
    EXPECT_EQ(Fields(PlaceIn(dialog_, control)), Fields(units.Pixels(expected.units)));
    if (expected.id != 1001 && expected.id != 1101) {
      EXPECT_EQ(TextOf(control), expected.text);
    }
  }
}

TEST_F(MainDialog, TopLabelsShowTheProductVersionAndTheSystem) {
  EXPECT_EQ(TextOf(Item(1001)), L"Ver.[1, 0, 0, 0]");
  std::wstring expected = Widened(DescriptionOfReportedVersion());
  EXPECT_EQ(TextOf(Item(1101)), expected);

  OSVERSIONINFOEXA record{};
  record.dwOSVersionInfoSize = sizeof record;
  ASSERT_TRUE(GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&record)));
  if (record.dwMajorVersion == 6 && record.dwMinorVersion == 1 && record.dwBuildNumber == 7601 &&
      std::strcmp(record.szCSDVersion, "Service Pack 1") == 0) {
    EXPECT_EQ(TextOf(Item(1101)), L"Microsoft Windows 7   Service Pack 1 (Build 7601)\n");
  }
}

TEST_F(MainDialog, StartsWithNothingLoadedAndTheDefaultChoices) {
  EXPECT_TRUE(IsWindowEnabled(Item(1319))) << "Load";
  EXPECT_FALSE(IsWindowEnabled(Item(1318))) << "Convert";
  EXPECT_FALSE(IsWindowEnabled(Item(1320))) << "Save";
  EXPECT_TRUE(IsWindowEnabled(Item(1326))) << "HELP";
  for (int id : {1207, 1323}) EXPECT_EQ(TextOf(Item(id)), L"") << id;
  for (int id : {1324, 1325, 1336, 1337, 1338, 1339, 1340, 1341, 1342, 1343, 1344}) {
    EXPECT_EQ(TextOf(Item(id)), L"-") << id;
  }
  struct Choice {
    int id;
    LRESULT state;
  };
  for (Choice choice :
       {Choice{1345, BST_CHECKED}, Choice{1346, BST_UNCHECKED}, Choice{1347, BST_CHECKED},
        Choice{1348, BST_UNCHECKED}, Choice{1349, BST_UNCHECKED}, Choice{1350, BST_UNCHECKED}}) {
    DWORD_PTR state = 0;
    ASSERT_TRUE(SendMessageTimeoutW(Item(choice.id), BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG,
                                    kPatienceMs, &state));
    EXPECT_EQ(static_cast<LRESULT>(state), choice.state) << choice.id;
  }
}

TEST_F(MainDialog, HelpShowsItsTextWithOnlyAnOkButtonAndNoIcon) {
  PostMessageW(Item(1326), BM_CLICK, 0, 0);
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    std::vector<HWND> boxes = BoxesOwnedByTheDialog();
    box = boxes.size() == 1 ? boxes[0] : nullptr;
    return box != nullptr;
  })) << "no message box";
  MessageBoxParts parts = PartsOf(box);
  EXPECT_EQ(parts.caption, L"HELP");
  EXPECT_EQ(parts.text, kHelpText);
  EXPECT_EQ(parts.buttons, std::vector<int>{IDOK});
  EXPECT_EQ(parts.icons, 0);
  TakeScreenshot(L"help");

  PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "OK does not close the box";
  EXPECT_TRUE(IsWindow(dialog_));
  EXPECT_TRUE(program_.running());
}

class EscapeOnControl : public MainDialog, public testing::WithParamInterface<int> {};

// Esc does nothing anywhere: in particular a listing box with the focus does not close the
// dialog, as a read-only multi-line edit otherwise would.
TEST_P(EscapeOnControl, LeavesTheDialogOpen) {
  FocusOn(GetParam());
  PostKey(Focus(), VK_ESCAPE);
  EXPECT_TRUE(HandledEverythingPosted()) << "the dialog is gone";
  EXPECT_TRUE(IsWindow(dialog_));
  EXPECT_TRUE(program_.running());
  EXPECT_TRUE(BoxesOwnedByTheDialog().empty());
}

INSTANTIATE_TEST_SUITE_P(Focus, EscapeOnControl,
                         testing::Values(1207, 1323, 1319, 1326, 1345, 1347));

class EnterOnControl : public MainDialog, public testing::WithParamInterface<int> {};

// Only a push button with the focus answers Enter.
TEST_P(EnterOnControl, DoesNothing) {
  FocusOn(GetParam());
  PostKey(Focus(), VK_RETURN);
  EXPECT_TRUE(HandledEverythingPosted()) << "the dialog is gone";
  EXPECT_TRUE(IsWindow(dialog_));
  EXPECT_TRUE(program_.running());
  EXPECT_TRUE(BoxesOwnedByTheDialog().empty()) << "Enter opened a window";
  EXPECT_EQ(TextOf(Item(1207)), L"");
  EXPECT_EQ(TextOf(Item(1323)), L"");
}

INSTANTIATE_TEST_SUITE_P(Focus, EnterOnControl, testing::Values(1207, 1323, 1345, 1347));

TEST_F(MainDialog, EnterOnHelpPressesIt) {
  FocusOn(1326);
  PostKey(Focus(), VK_RETURN);
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    std::vector<HWND> boxes = BoxesOwnedByTheDialog();
    box = boxes.size() == 1 ? boxes[0] : nullptr;
    return box != nullptr;
  })) << "no message box";
  EXPECT_EQ(PartsOf(box).caption, L"HELP");
  PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
}

// Disabled buttons are skipped; checking a radio button gives it a tab stop, so after HELP the
// checked button of each group takes its turn.
TEST_F(MainDialog, TabVisitsLoadTheBoxesHelpAndTheCheckedChoices) {
  std::vector<int> visited;
  for (int i = 0; i < 6; ++i) visited.push_back(GetDlgCtrlID(PressTab()));
  EXPECT_EQ(visited, (std::vector<int>{1207, 1323, 1326, 1345, 1347, 1319}));
}

struct CloseWay {
  const char* name;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class Closing : public MainDialog, public testing::WithParamInterface<CloseWay> {};

TEST_P(Closing, EndsTheProgramWithExitCodeZero) {
  const CloseWay& way = GetParam();
  PostMessageW(way.message == WM_SYSKEYDOWN ? Focus() : dialog_, way.message, way.wParam,
               way.lParam);
  EXPECT_EQ(program_.WaitForExitCode(), 0u) << way.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, Closing,
                         testing::Values(CloseWay{"close box", WM_SYSCOMMAND, SC_CLOSE, 0},
                                         // Alt held: bit 29 of the key's flags.
                                         CloseWay{"Alt+F4", WM_SYSKEYDOWN, VK_F4,
                                                  1 | (LPARAM{1} << 29)}),
                         [](const testing::TestParamInfo<CloseWay>& info) {
                           return info.param.message == WM_SYSCOMMAND ? std::string("CloseBox")
                                                                      : std::string("AltF4");
                         });

TEST(MissingDialogTemplate, ShowsDoMainDlgAndEndsWithExitCodeZero) {
  RunningProgram program(L"pixmora-without-dialog.exe");
  ASSERT_TRUE(program.started());
  HWND box = program.WaitForWindow(L"#32770");
  ASSERT_NE(box, nullptr) << "no message box";
  MessageBoxParts parts = PartsOf(box);
  EXPECT_EQ(parts.caption, L"ｴﾗｰ");
  EXPECT_EQ(parts.text, L"DoMainDlg");
  EXPECT_EQ(parts.buttons, std::vector<int>{IDOK});
  EXPECT_EQ(parts.icons, 0);
  // Owned by the hidden window that would have owned the dialog.
  ASSERT_NE(parts.owner, nullptr);
  EXPECT_FALSE(IsWindowVisible(parts.owner));
  DWORD ownerProcess = 0;
  GetWindowThreadProcessId(parts.owner, &ownerProcess);
  EXPECT_EQ(ownerProcess, program.id());

  PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  EXPECT_EQ(program.WaitForExitCode(), 0u);
}

}  // namespace
}  // namespace pixmora
