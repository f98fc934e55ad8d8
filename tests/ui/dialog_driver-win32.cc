/*
 * Drives a dialog program from a separate test process through window messages and checks what its
 * windows show. RunningProgram owns the process and its handles; Pixmora finds the main dialog and
 * works its buttons, file dialogs and message boxes. Since the two processes run side by side,
 * each action is followed by polling with WaitUntil for a visible effect, and then by WaitForIdle,
 * before State reads the controls. Messages sent here carry a timeout so that a hung program
 * cannot block the test, and clicks that may open a modal box are posted.
 */
#include "tests/ui/dialog_driver-win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tests/start_process-win32.h"

namespace pixmora_test {

// Tests the condition before looking at the clock, so it runs at least once even with no patience.
// Time spent inside the condition counts too, but cannot be cut short.
bool WaitUntil(const std::function<bool()>& condition, DWORD patienceMs) {
  DWORD start = GetTickCount();
  while (!condition()) {
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (GetTickCount() - start > patienceMs) return false;
    Sleep(10);
  }
  return true;
}

std::wstring BesideThisProgram(const wchar_t* name) {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  // Adding 1 keeps the separator. A path without one gives npos + 1 = 0, which leaves the bare
  // name.
  return folder.substr(0, folder.find_last_of(L"\\/") + 1) + name;
}

std::wstring FromCp932(const char* bytes, size_t length) {
  // MultiByteToWideChar treats a length of 0 as an error, so empty input is answered here.
  if (length == 0) return std::wstring();
  int count = MultiByteToWideChar(932, 0, bytes, static_cast<int>(length), nullptr, 0);
  std::wstring text(count, L'\0');
  MultiByteToWideChar(932, 0, bytes, static_cast<int>(length), &text[0], count);
  return text;
}

std::wstring FromCp932(const char* text) { return FromCp932(text, std::strlen(text)); }

std::string Narrow(const std::wstring& text) {
  // A length of -1 makes the count include the terminator: "ab" gives 3, and the resize below cuts
  // it to 2. A failed conversion gives 0 and an empty string.
  int count = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(count, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], count, nullptr, nullptr);
  out.resize(count > 0 ? count - 1 : 0);
  return out;
}

// A window that does not answer in time yields a marker text, so a comparison fails readably
// instead of the test hanging.
std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kPatienceMs,
                           &length)) {
    return L"<no answer>";
  }
  // WM_GETTEXT counts the terminator in its buffer size, while WM_GETTEXTLENGTH leaves it out.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0]),
                           SMTO_ABORTIFHUNG, kPatienceMs, &copied)) {
    return L"<no answer>";
  }
  // The length copied may be below the length announced, so the string is cut to what arrived.
  text.resize(copied);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)); }

std::vector<HWND> TopLevelWindows(DWORD processId, const wchar_t* className) {
  struct Search {
    DWORD processId;
    const wchar_t* className;
    std::vector<HWND> found;
  } search{processId, className, {}};
  // The callback is a plain function pointer and can capture nothing, so the search travels
  // through the LPARAM.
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

// Lists direct children only, in Z order; controls nested deeper are not reached.
std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

// Returns the first visible match in Z order, or null. A null caption accepts any dialog of that
// owner.
HWND FindOwnedDialog(HWND owner, const wchar_t* caption) {
  struct Search {
    HWND owner;
    const wchar_t* caption;
    HWND found;
  } search = {owner, caption, nullptr};
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        Search& s = *reinterpret_cast<Search*>(context);
        if (GetWindow(window, GW_OWNER) != s.owner || !IsWindowVisible(window) ||
            ClassOf(window) != L"#32770") {
          return TRUE;
        }
        if (s.caption != nullptr) {
          wchar_t text[256] = L"";
          // For a window of another process this reads the stored caption without sending a
          // message, so a busy program cannot stall the search.
          GetWindowTextW(window, text, 256);
          if (std::wstring(text) != s.caption) return TRUE;
        }
        s.found = window;
        // Ends the enumeration at the first match.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForOwnedDialog(HWND owner, const wchar_t* caption) {
  HWND found = nullptr;
  // The assignment inside the condition keeps the window found by the last poll; it stays null
  // when patience runs out.
  WaitUntil([&] { return (found = FindOwnedDialog(owner, caption)) != nullptr; });
  return found;
}

MessageBoxContent ReadMessageBox(HWND box) {
  MessageBoxContent content;
  content.caption = TextOf(box);
  content.owner = GetWindow(box, GW_OWNER);
  for (HWND child : Children(box)) {
    std::wstring kind = ClassOf(child);
    int id = GetDlgCtrlID(child);
    DWORD style = StyleOf(child);
    bool visible = IsWindowVisible(child) != FALSE;
    bool button = _wcsicmp(kind.c_str(), L"Button") == 0;
    bool label = _wcsicmp(kind.c_str(), L"Static") == 0;
    if (button && visible) content.buttons.push_back(id);
    // The button type is a number in the low bits, not a flag: BS_AUTOCHECKBOX is 3 and would pass
    // a plain test for BS_DEFPUSHBUTTON, which is 1.
    if (button && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) content.defaultButton = id;
    // The message text is the label with ID 0xFFFF, which tells it from the icon's label.
    if (label && id == 0xFFFF) content.text = TextOf(child);
    if (label && visible && (style & SS_TYPEMASK) == SS_ICON) {
      DWORD_PTR icon = 0;
      SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, kPatienceMs, &icon);
      // An icon label alone is not enough; it must hold an icon handle.
      if (icon != 0) content.hasIcon = true;
    }
  }
  return content;
}

void PostKey(HWND target, UINT key) {
  // The scan code belongs in bits 16 to 23 and the repeat count of 1 in the low bits. Enter, scan
  // code 0x1C, gives 0x001C0001 down and 0xC01C0001 up, where bits 30 and 31 mark a key that was
  // down and is released.
  LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
  PostMessageW(target, WM_KEYDOWN, key, 1 | scan);
  PostMessageW(target, WM_KEYUP, key, 1 | scan | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

// GetFocus sees only the calling thread's focus, so the other thread is asked through
// GetGUIThreadInfo, which fails unless cbSize is set.
HWND FocusOfThread(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus
                                                                            : nullptr;
}

// Uses the edit control's modify flag as a marker in the message queue. The flag is cleared, then
// a message setting it is posted behind those already waiting. Sent messages overtake posted ones,
// so the polls read 0 until the program has worked its way to the marker.
bool WaitForIdle(HWND mainDialog) {
  HWND marked = GetDlgItem(mainDialog, IDC_NUMBERED_LISTING);
  DWORD_PTR modified = 0;
  SendMessageTimeoutW(marked, EM_SETMODIFY, FALSE, 0, SMTO_NORMAL, 2 * kPatienceMs, &modified);
  PostMessageW(marked, EM_SETMODIFY, TRUE, 0);
  bool reached = WaitUntil([&] {
    return SendMessageTimeoutW(marked, EM_GETMODIFY, 0, 0, SMTO_NORMAL, 2 * kPatienceMs,
                               &modified) &&
           modified != 0;
  });
  // Clears the marker again so that the control is left unmodified.
  SendMessageTimeoutW(marked, EM_SETMODIFY, FALSE, 0, SMTO_NORMAL, 2 * kPatienceMs, &modified);
  return reached;
}

// Asks a helper outside the test for a picture by creating a .request file and waits for the
// matching .done file. Does nothing when the folder variable is unset, and a picture that never
// comes does not fail the test.
void TakeScreenshot(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  DWORD length = GetEnvironmentVariableW(L"PIXMORA_SCREENSHOT_DIR", folder, MAX_PATH);
  // For a value that does not fit, the call returns the size needed, which is at least MAX_PATH.
  if (length == 0 || length >= MAX_PATH) return;
  std::wstring request = std::wstring(folder) + L"\\" + name + L".request";
  std::wstring done = std::wstring(folder) + L"\\" + name + L".done";
  HANDLE file = CreateFileW(request.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  // The file was opened without sharing, so it must be closed before the helper can open it.
  CloseHandle(file);
  WaitUntil([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; });
}

RunningProgram::RunningProgram(const wchar_t* name, const std::wstring& arguments) {
  std::wstring path = BesideThisProgram(name);
  // The quotes keep a path with spaces together as one argument.
  std::wstring commandLine = L"\"" + path + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  started_ = StartProcess(path, commandLine, FALSE, 0, nullptr, &startup, &process_);
}

RunningProgram::~RunningProgram() {
  if (!started_) return;
  // Last resort for a program that has not ended by itself. TerminateProcess returns before the
  // process is gone, hence the second wait.
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, kPatienceMs);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

bool RunningProgram::running() const {
  // A wait of 0 ms only polls: a timeout means the process has not ended.
  return started_ && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

// Waits for exactly one visible window of the class; while there are two or more it keeps polling.
// Gives up early, with null, once the program has ended.
HWND RunningProgram::WaitForWindow(const wchar_t* className) const {
  HWND found = nullptr;
  WaitUntil([&] {
    std::vector<HWND> windows = TopLevelWindows(id(), className);
    found = windows.size() == 1 ? windows[0] : nullptr;
    return found != nullptr || !running();
  });
  return found;
}

DWORD RunningProgram::WaitForExitCode(DWORD patienceMs) const {
  // STILL_ACTIVE also stands for a program that never started or did not end in time.
  DWORD code = STILL_ACTIVE;
  if (started_ && WaitForSingleObject(process_.hProcess, patienceMs) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process_.hProcess, &code);
  }
  return code;
}

// The order fixes the indexes of DialogState::header: header[3] is the text of IDC_WIDTH_LABEL.
const int kHeaderLabels[kHeaderLabelCount] = {
    IDC_SIGNATURE_LABEL, IDC_FILE_SIZE_LABEL,    IDC_PIXEL_OFFSET_LABEL,
    IDC_WIDTH_LABEL,     IDC_HEIGHT_LABEL,       IDC_PLANES_LABEL,
    IDC_BIT_DEPTH_LABEL, IDC_X_RESOLUTION_LABEL, IDC_Y_RESOLUTION_LABEL,
};
// Covers every field State fills; a field added there must be added here and in PrintTo, or a
// change in it goes unnoticed.
bool DialogState::operator==(const DialogState& other) const {
  return convertEnabled == other.convertEnabled && saveEnabled == other.saveEnabled &&
         loadedName == other.loadedName && savedName == other.savedName && hexBox == other.hexBox &&
         listingBox == other.listingBox &&
         std::equal(header, header + kHeaderLabelCount, other.header);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in DialogState's namespace.
// Long boxes show their size and first 60 characters.
void PrintTo(const DialogState& state, std::ostream* out) {
  *out << "{convert " << state.convertEnabled << ", save " << state.saveEnabled << ", loaded \""
       << Narrow(state.loadedName) << "\", saved \"" << Narrow(state.savedName) << "\", hex box "
       << state.hexBox.size() << " chars \"" << Narrow(state.hexBox.substr(0, 60))
       << "\", listing box " << state.listingBox.size() << " chars \""
       << Narrow(state.listingBox.substr(0, 60)) << "\", header";
  for (const std::wstring& field : state.header) *out << " " << Narrow(field);
  *out << "}";
}

// A constructor cannot return a failure, so problems are recorded and the test goes on; the
// destructor therefore checks both the start and the dialog again.
Pixmora::Pixmora() {
  if (!program_.started()) {
    ADD_FAILURE() << "cannot start pixmora.exe";
    return;
  }
  // At start the main dialog is the program's only dialog-class window.
  dialog_ = program_.WaitForWindow(L"#32770");
  EXPECT_NE(dialog_, nullptr) << "the main dialog did not appear";
  if (dialog_ != nullptr) {
    EXPECT_EQ(TextOf(dialog_), L"Pixmora Maker");
  }
}

Pixmora::~Pixmora() {
  if (!program_.started()) return;
  // A box left open by a failed test would keep the program from closing.
  for (HWND box; dialog_ != nullptr && (box = FindOwnedDialog(dialog_, nullptr)) != nullptr;) {
    PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    // A box that will not close ends the loop, which would otherwise find it again forever.
    if (!WaitUntil([&] { return !IsWindow(box); })) break;
  }
  if (dialog_ != nullptr) PostMessageW(dialog_, WM_CLOSE, 0, 0);
  if (program_.WaitForExitCode(10000) == STILL_ACTIVE) ADD_FAILURE() << "pixmora.exe did not end";
}

void Pixmora::WaitForIdle() const {
  // The qualifier is needed because the member of the same name hides the free function.
  EXPECT_TRUE(pixmora_test::WaitForIdle(dialog_))
      << "the program does not get to its posted messages";
}

// Sends the click, so it has been handled on return unless patience runs out. A button that opens
// a modal dialog would hold the call until the timeout.
void Pixmora::Choose(int id) const {
  DWORD_PTR ignored;
  SendMessageTimeoutW(Control(id), BM_CLICK, 0, 0, SMTO_NORMAL, kPatienceMs, &ignored);
}

HWND Pixmora::OpenFileDialog(int button) const {
  Click(button);
  HWND fileDialog =
      WaitForOwnedDialog(dialog_, button == IDC_LOAD_BUTTON ? kOpenTitle : kSaveTitle);
  EXPECT_NE(fileDialog, nullptr) << "no file dialog after clicking " << button;
  if (fileDialog != nullptr) {
    // The dialog fills its controls after it shows; wait until the name field is there.
    WaitUntil([&] { return GetDlgItem(fileDialog, kFileNameField) != nullptr; });
  }
  return fileDialog;
}

void Pixmora::TypeNameAndAccept(HWND fileDialog, const std::wstring& name) const {
  HWND field = GetDlgItem(fileDialog, kFileNameField);
  DWORD_PTR ignored;
  // The system copies WM_SETTEXT's string across processes, which works only for a sent message.
  SendMessageTimeoutW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()), SMTO_NORMAL,
                      kPatienceMs, &ignored);
  // Posted because accepting may open a refusal box, and a sent click would not return until that
  // box closed.
  PostMessageW(GetDlgItem(fileDialog, IDOK), BM_CLICK, 0, 0);
}

// Two outcomes end the wait: the file dialog closes, which counts as accepted, or it opens a box
// of its own, whose text becomes the refusal. A null dialog returns false and leaves the refusal
// untouched.
bool Pixmora::TryAccept(HWND fileDialog, const std::wstring& name, std::wstring* refusal) const {
  if (fileDialog == nullptr) return false;
  TypeNameAndAccept(fileDialog, name);
  HWND box = nullptr;
  if (!WaitUntil([&] {
        return !IsWindow(fileDialog) || (box = FindOwnedDialog(fileDialog, nullptr)) != nullptr;
      })) {
    *refusal = L"(the file dialog stayed open)";
    return false;
  }
  if (box != nullptr) {
    *refusal = ReadMessageBox(box).text;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    // The file dialog is disabled while its box is open, so the box must be gone before Cancel.
    WaitUntil([&] { return !IsWindow(box); });
    Cancel(fileDialog);
    return false;
  }
  WaitForIdle();
  return true;
}

void Pixmora::Accept(HWND fileDialog, const std::wstring& name) const {
  std::wstring refusal;
  if (!TryAccept(fileDialog, name, &refusal)) {
    ADD_FAILURE() << "the file dialog did not take \"" << Narrow(name) << "\": " << Narrow(refusal);
  }
}

void Pixmora::Cancel(HWND fileDialog) const {
  if (fileDialog == nullptr) return;
  PostMessageW(GetDlgItem(fileDialog, IDCANCEL), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(fileDialog); }));
  WaitForIdle();
}

void Pixmora::Convert() const {
  Click(IDC_CONVERT_BUTTON);
  WaitForIdle();
}

// An ID the box does not have shows up as a failure, since the box then stays open.
void Pixmora::Answer(HWND box, int button) const {
  PostMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
  WaitForIdle();
}

void Pixmora::PressEnter(HWND box) const {
  HWND focus = FocusOfThread(box);
  HWND target = focus != nullptr ? focus : box;
  // Posted so that the key passes through the dialog's message loop, where Enter is turned into a
  // press of the default button.
  PostMessageW(target, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageW(target, WM_KEYUP, VK_RETURN, 0xC0000001);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
  WaitForIdle();
}

// Reads the controls one after another, not in one step, so the program should be idle first or
// the snapshot may mix two states.
DialogState Pixmora::State() const {
  DialogState state;
  state.convertEnabled = IsWindowEnabled(Control(IDC_CONVERT_BUTTON)) != FALSE;
  state.saveEnabled = IsWindowEnabled(Control(IDC_SAVE_BUTTON)) != FALSE;
  state.loadedName = TextOf(Control(IDC_LOADED_NAME));
  state.savedName = TextOf(Control(IDC_SAVED_NAME));
  state.hexBox = TextOf(Control(IDC_HEX_LISTING));
  state.listingBox = TextOf(Control(IDC_NUMBERED_LISTING));
  for (int i = 0; i < kHeaderLabelCount; ++i) state.header[i] = TextOf(Control(kHeaderLabels[i]));
  return state;
}

}  // namespace pixmora_test
