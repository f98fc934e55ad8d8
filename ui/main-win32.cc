// The dialog program's start-up and its one message loop.
#include <windows.h>

#include "resources/control_ids.h"
#include "ui/main_dialog-win32.h"
#include "ui/text-win32.h"

namespace pixmora {
namespace {

const wchar_t kOwnerClassName[] = L"PixmoraOwner";

// The owner window is never shown; it only owns the dialog and ends the loop when destroyed.
LRESULT CALLBACK OwnerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_COMMAND:
    case WM_TIMER:
    case WM_LBUTTONDOWN:
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterOwnerClass(HINSTANCE instance) {
  WNDCLASSW windowClass = {};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = OwnerWndProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kOwnerClassName;
  RegisterClassW(&windowClass);
}

// A read-only multi-line edit answers Esc by closing its dialog; in this program Esc does
// nothing anywhere in the dialog, so the key never reaches its controls.
bool IsEscapeInDialog(const MSG& message) {
  bool escape = ((message.message == WM_KEYDOWN || message.message == WM_KEYUP) &&
                 message.wParam == VK_ESCAPE) ||
                (message.message == WM_CHAR && message.wParam == 0x1B);
  return escape && (message.hwnd == g_mainDialog || IsChild(g_mainDialog, message.hwnd));
}

int RunMessageLoop() {
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
    if (got == -1) return 1;
    if (g_mainDialog != nullptr) {
      if (IsEscapeInDialog(message)) continue;
      if (IsDialogMessageW(g_mainDialog, &message)) continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

// The start of the run: the hidden owner window, the main dialog (or the message that it could
// not be made) and the message loop until the dialog closes.
int RunProgram(HINSTANCE instance, HINSTANCE previous, int show) {
  if (previous == nullptr) RegisterOwnerClass(instance);
  HWND owner =
      CreateWindowW(kOwnerClassName, L"Pixmora", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  g_mainDialog =
      CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_MAIN_DIALOG), owner, MainDlgProc, 0);
  if (g_mainDialog == nullptr) {
    // ｴﾗｰ (error)
    ShowMessage(owner, L"DoMainDlg", L"ｴﾗｰ");
    PostQuitMessage(0);
  } else {
    ShowWindow(g_mainDialog, show);
  }
  return RunMessageLoop();
}

}  // namespace
}  // namespace pixmora

// The parameter names are those of the system's declaration.
int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, PWSTR /*lpCmdLine*/,
                    int nShowCmd) {
  return pixmora::RunProgram(hInstance, hPrevInstance, nShowCmd);
}
