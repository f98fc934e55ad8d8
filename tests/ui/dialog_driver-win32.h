// Driving pixmora.exe from a test the way its user does: the program started as a process of
// its own, its windows found and read, keys and clicks posted to them. Runs in a virtual X
// display under Wine (tools/ui-test.sh), or on a Windows desktop.
#ifndef PIXMORA_TESTS_UI_DIALOG_DRIVER_WIN32_H_
#define PIXMORA_TESTS_UI_DIALOG_DRIVER_WIN32_H_

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "resources/control_ids.h"

namespace pixmora_test {

// How long the program may take for anything it is asked to do. Under a loaded machine Wine
// can be slow; nothing waits this long when all goes well.
inline constexpr DWORD kPatienceMs = 30000;

// Polls `condition` until it holds (true) or the patience runs out (false).
bool WaitUntil(const std::function<bool()>& condition, DWORD patienceMs = kPatienceMs);

// A file in the folder of the running test program, where the build puts every program.
std::wstring BesideThisProgram(const wchar_t* name);

// Code page 932 bytes as UTF-16, and UTF-16 as UTF-8 for failure messages.
std::wstring FromCp932(const char* bytes, size_t length);
std::wstring FromCp932(const char* text);
std::string Narrow(const std::wstring& text);

// A window's text, asked for with a time limit; "<no answer>" from a window that hangs.
std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);
DWORD StyleOf(HWND window);

// The visible top-level windows of a process with the given class.
std::vector<HWND> TopLevelWindows(DWORD processId, const wchar_t* className);
std::vector<HWND> Children(HWND parent);

// The visible dialog-class window owned by `owner` (a file dialog or a message box), with the
// given caption unless that is null; null when there is none.
HWND FindOwnedDialog(HWND owner, const wchar_t* caption);
HWND WaitForOwnedDialog(HWND owner, const wchar_t* caption);

// A message box as the system builds it: the text in the static control 0xFFFF, its buttons,
// and an icon control (Wine keeps that control, holding no icon, when there is none).
struct MessageBoxContent {
  std::wstring caption;
  std::wstring text;
  std::vector<int> buttons;  // identifiers of the visible buttons, in window order
  bool hasIcon = false;
  int defaultButton = 0;  // the button whose style makes it the one Enter presses
  HWND owner = nullptr;
};
MessageBoxContent ReadMessageBox(HWND box);

// A key pressed and released, as the keyboard delivers it to the window with the focus.
void PostKey(HWND target, UINT key);

// The window with the keyboard focus in the thread of `window`.
HWND FocusOfThread(HWND window);

// Returns once the main dialog's program has dealt with every message posted to it so far,
// including a click that started a command, and so has finished that command or shows a modal
// box (whose loop takes posted messages too). A marker posted behind those messages tells: the
// modified flag of the numbered listing box, which the program never reads.
bool WaitForIdle(HWND mainDialog);

// A screenshot of the whole display, taken by the test harness when it offers one.
void TakeScreenshot(const wchar_t* name);

// One run of a program beside the test, ended at the latest when the object goes.
class RunningProgram {
 public:
  explicit RunningProgram(const wchar_t* name, const std::wstring& arguments = L"");
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool started() const { return started_ != FALSE; }
  DWORD id() const { return process_.dwProcessId; }
  bool running() const;

  // The one visible window of class `className`, once there is exactly one; null when none
  // comes or the program ends first.
  HWND WaitForWindow(const wchar_t* className) const;

  // The exit code once the process has ended; STILL_ACTIVE when it does not end in time.
  DWORD WaitForExitCode(DWORD patienceMs = kPatienceMs) const;

 private:
  PROCESS_INFORMATION process_{};
  BOOL started_ = FALSE;
};

// The captions of the program's file dialogs and error boxes.
inline constexpr wchar_t kOpenTitle[] = L"ビットマップファイル読込み";
inline constexpr wchar_t kSaveTitle[] = L"Pixmoraファイル書込み";
inline constexpr wchar_t kFileErrorCaption[] = L"ｴﾗｰ";

// The common file dialog's controls.
inline constexpr int kFileNameField = 0x47C;  // ComboBoxEx32 holding the name edit
inline constexpr int kFilterCombo = 0x470;
inline constexpr int kReadOnlyBox = 0x410;

// The labels of the header fields, in the order of HeaderField (that of the file).
inline constexpr int kHeaderLabelCount = 9;
extern const int kHeaderLabels[kHeaderLabelCount];

// Everything the main dialog shows that Load, Convert and Save can change.
struct DialogState {
  bool convertEnabled;
  bool saveEnabled;
  std::wstring loadedName;
  std::wstring savedName;
  std::wstring hexBox;
  std::wstring listingBox;
  std::wstring header[kHeaderLabelCount];

  bool operator==(const DialogState& other) const;
};
void PrintTo(const DialogState& state, std::ostream* out);

// pixmora.exe started with its main dialog shown, driven through its buttons and its file
// dialogs; closed, and failing the test if it does not end, when the object goes.
class Pixmora {
 public:
  Pixmora();
  ~Pixmora();
  Pixmora(const Pixmora&) = delete;
  Pixmora& operator=(const Pixmora&) = delete;

  bool Running() const { return dialog_ != nullptr; }
  HWND dialog() const { return dialog_; }
  HWND Control(int id) const { return GetDlgItem(dialog_, id); }

  // See WaitForIdle above; a program that does not get there fails the test.
  void WaitForIdle() const;

  void Click(int id) const { PostMessageW(Control(id), BM_CLICK, 0, 0); }
  // Selects a radio button the way a click does.
  void Choose(int id) const;

  // Clicks Load or Save and returns the file dialog it opens.
  HWND OpenFileDialog(int button) const;
  // Types `name` into the file dialog and presses its OK button. Returns at once; the dialog
  // may still show a box of its own.
  void TypeNameAndAccept(HWND fileDialog, const std::wstring& name) const;
  // Types `name` into the file dialog, accepts it, and waits for the command that opened the
  // dialog to finish or to show a box. When the file dialog refuses the name with a box of its
  // own, that box is closed, the dialog cancelled, its text put into *refusal and the result
  // is false.
  bool TryAccept(HWND fileDialog, const std::wstring& name, std::wstring* refusal) const;
  void Accept(HWND fileDialog, const std::wstring& name) const;
  void Cancel(HWND fileDialog) const;

  void Load(const std::wstring& name) const { Accept(OpenFileDialog(IDC_LOAD_BUTTON), name); }
  void Save(const std::wstring& name) const { Accept(OpenFileDialog(IDC_SAVE_BUTTON), name); }
  void Convert() const;

  // The message box the program shows now, or null.
  HWND MessageBoxNow() const { return FindOwnedDialog(dialog_, nullptr); }
  // Presses a button of a box and waits until the command that showed it has finished.
  void Answer(HWND box, int button) const;
  // Presses Enter in a box, on whatever control has the keyboard focus.
  void PressEnter(HWND box) const;

  DialogState State() const;

 private:
  RunningProgram program_{L"pixmora.exe"};
  HWND dialog_ = nullptr;
};

}  // namespace pixmora_test

#endif  // PIXMORA_TESTS_UI_DIALOG_DRIVER_WIN32_H_
