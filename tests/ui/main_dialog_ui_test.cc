// pixmora.exe as its user meets it: started as a program of its own, its dialog driven with
// window messages from this process. Runs in a virtual X display under Wine
// (tools/ui-test.sh), or on a Windows desktop.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "resources/control_ids.h"
#include "tests/ui/dialog_driver-win32.h"
#include "tests/ui/main_dialog_layout.h"
#include "tests/ui/reported_system-win32.h"
#include "ui/system_description.h"

namespace pixmora {
namespace {

using pixmora_test::Children;
using pixmora_test::ClassOf;
using pixmora_test::FocusOfThread;
using pixmora_test::kPatienceMs;
using pixmora_test::MessageBoxContent;
using pixmora_test::PostKey;
using pixmora_test::ReadMessageBox;
using pixmora_test::RunningProgram;
using pixmora_test::StyleOf;
using pixmora_test::TakeScreenshot;
using pixmora_test::TextOf;
using pixmora_test::TopLevelWindows;
using pixmora_test::WaitUntil;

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
    // Set up and waiting for input: the focus is on its first tab stop.
    ASSERT_TRUE(WaitUntil([&] { return Focus() == Item(IDC_LOAD_BUTTON); }))
        << "the focus is not on Load";
  }

  HWND Item(int id) const { return GetDlgItem(dialog_, id); }

  HWND Focus() const { return FocusOfThread(dialog_); }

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
    if (expected.id == IDC_CONVERT_BUTTON || expected.id == IDC_SAVE_BUTTON) style |= WS_DISABLED;
    if (expected.id == IDC_BINARY || expected.id == IDC_ROWS_FROM_TOP) style |= WS_TABSTOP;
    EXPECT_EQ(NoticeableStyle(StyleOf(control), className), NoticeableStyle(style, className))
        << std::hex << StyleOf(control);
    EXPECT_EQ(Fields(PlaceIn(dialog_, control)), Fields(units.Pixels(expected.units)));
    if (expected.id != IDC_VERSION_LABEL && expected.id != IDC_SYSTEM_LABEL) {
      EXPECT_EQ(TextOf(control), expected.text);
    }
  }
}

TEST_F(MainDialog, TopLabelsShowTheProductVersionAndTheSystem) {
  EXPECT_EQ(TextOf(Item(IDC_VERSION_LABEL)), L"Ver.[1, 0, 0, 0]");
  std::wstring expected = Widened(DescriptionOfReportedVersion());
  EXPECT_EQ(TextOf(Item(IDC_SYSTEM_LABEL)), expected);

  OSVERSIONINFOEXA record{};
  record.dwOSVersionInfoSize = sizeof record;
  ASSERT_TRUE(GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&record)));
  if (record.dwMajorVersion == 6 && record.dwMinorVersion == 1 && record.dwBuildNumber == 7601 &&
      std::strcmp(record.szCSDVersion, "Service Pack 1") == 0) {
    EXPECT_EQ(TextOf(Item(IDC_SYSTEM_LABEL)),
              L"Microsoft Windows 7   Service Pack 1 (Build 7601)\n");
  }
}

TEST_F(MainDialog, StartsWithNothingLoadedAndTheDefaultChoices) {
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_LOAD_BUTTON))) << "Load";
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_CONVERT_BUTTON))) << "Convert";
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_SAVE_BUTTON))) << "Save";
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_HELP_BUTTON))) << "HELP";
  for (int id : {IDC_HEX_LISTING, IDC_NUMBERED_LISTING}) EXPECT_EQ(TextOf(Item(id)), L"") << id;
  for (int id : {IDC_LOADED_NAME, IDC_SAVED_NAME, IDC_SIGNATURE_LABEL, IDC_HEIGHT_LABEL,
                 IDC_WIDTH_LABEL, IDC_PIXEL_OFFSET_LABEL, IDC_FILE_SIZE_LABEL, IDC_PLANES_LABEL,
                 IDC_BIT_DEPTH_LABEL, IDC_X_RESOLUTION_LABEL, IDC_Y_RESOLUTION_LABEL}) {
    EXPECT_EQ(TextOf(Item(id)), L"-") << id;
  }
  struct Choice {
    int id;
    LRESULT state;
  };
  for (Choice choice :
       {Choice{IDC_BINARY, BST_CHECKED}, Choice{IDC_HEXADECIMAL, BST_UNCHECKED},
        Choice{IDC_ROWS_FROM_TOP, BST_CHECKED}, Choice{IDC_ROWS_FROM_BOTTOM, BST_UNCHECKED},
        Choice{IDC_COLUMNS_FROM_LEFT, BST_UNCHECKED},
        Choice{IDC_COLUMNS_FROM_RIGHT, BST_UNCHECKED}}) {
    DWORD_PTR state = 0;
    ASSERT_TRUE(SendMessageTimeoutW(Item(choice.id), BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG,
                                    kPatienceMs, &state));
    EXPECT_EQ(static_cast<LRESULT>(state), choice.state) << choice.id;
  }
}

TEST_F(MainDialog, HelpShowsItsTextWithOnlyAnOkButtonAndNoIcon) {
  PostMessageW(Item(IDC_HELP_BUTTON), BM_CLICK, 0, 0);
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    std::vector<HWND> boxes = BoxesOwnedByTheDialog();
    box = boxes.size() == 1 ? boxes[0] : nullptr;
    return box != nullptr;
  })) << "no message box";
  MessageBoxContent parts = ReadMessageBox(box);
  EXPECT_EQ(parts.caption, L"HELP");
  EXPECT_EQ(parts.text, kHelpText);
  EXPECT_EQ(parts.buttons, std::vector<int>{IDOK});
  EXPECT_FALSE(parts.hasIcon);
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
                         testing::Values(IDC_HEX_LISTING, IDC_NUMBERED_LISTING, IDC_LOAD_BUTTON,
                                         IDC_HELP_BUTTON, IDC_BINARY, IDC_ROWS_FROM_TOP));

class EnterOnControl : public MainDialog, public testing::WithParamInterface<int> {};

// Only a push button with the focus answers Enter.
TEST_P(EnterOnControl, DoesNothing) {
  FocusOn(GetParam());
  PostKey(Focus(), VK_RETURN);
  EXPECT_TRUE(HandledEverythingPosted()) << "the dialog is gone";
  EXPECT_TRUE(IsWindow(dialog_));
  EXPECT_TRUE(program_.running());
  EXPECT_TRUE(BoxesOwnedByTheDialog().empty()) << "Enter opened a window";
  EXPECT_EQ(TextOf(Item(IDC_HEX_LISTING)), L"");
  EXPECT_EQ(TextOf(Item(IDC_NUMBERED_LISTING)), L"");
}

INSTANTIATE_TEST_SUITE_P(Focus, EnterOnControl,
                         testing::Values(IDC_HEX_LISTING, IDC_NUMBERED_LISTING, IDC_BINARY,
                                         IDC_ROWS_FROM_TOP));

TEST_F(MainDialog, EnterOnHelpPressesIt) {
  FocusOn(IDC_HELP_BUTTON);
  PostKey(Focus(), VK_RETURN);
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    std::vector<HWND> boxes = BoxesOwnedByTheDialog();
    box = boxes.size() == 1 ? boxes[0] : nullptr;
    return box != nullptr;
  })) << "no message box";
  EXPECT_EQ(ReadMessageBox(box).caption, L"HELP");
  PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
}

// Disabled buttons are skipped; checking a radio button gives it a tab stop, so after HELP the
// checked button of each group takes its turn.
TEST_F(MainDialog, TabVisitsLoadTheBoxesHelpAndTheCheckedChoices) {
  std::vector<int> visited;
  for (int i = 0; i < 6; ++i) visited.push_back(GetDlgCtrlID(PressTab()));
  EXPECT_EQ(visited, (std::vector<int>{IDC_HEX_LISTING, IDC_NUMBERED_LISTING, IDC_HELP_BUTTON,
                                       IDC_BINARY, IDC_ROWS_FROM_TOP, IDC_LOAD_BUTTON}));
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

// The caption's minimize and close buttons are glyphs of Marlett; where it is missing they
// draw as the letters "0", "1" and "r".
TEST(CaptionButtons, HaveTheirSymbolFont) {
  HDC screen = GetDC(nullptr);
  LOGFONTW wanted{};
  wanted.lfCharSet = SYMBOL_CHARSET;
  std::wcscpy(wanted.lfFaceName, L"Marlett");
  bool found = false;
  EnumFontFamiliesExW(
      screen, &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
        *reinterpret_cast<bool*>(found) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  EXPECT_TRUE(found);
}

TEST(MissingDialogTemplate, ShowsDoMainDlgAndEndsWithExitCodeZero) {
  RunningProgram program(L"pixmora-without-dialog.exe");
  ASSERT_TRUE(program.started());
  HWND box = program.WaitForWindow(L"#32770");
  ASSERT_NE(box, nullptr) << "no message box";
  MessageBoxContent parts = ReadMessageBox(box);
  EXPECT_EQ(parts.caption, L"ｴﾗｰ");
  EXPECT_EQ(parts.text, L"DoMainDlg");
  EXPECT_EQ(parts.buttons, std::vector<int>{IDOK});
  EXPECT_FALSE(parts.hasIcon);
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
