#include "ui/main_dialog-win32.h"

#include <cwchar>

#include "resources/control_ids.h"
#include "ui/main_commands-win32.h"
#include "ui/system_labels-win32.h"
#include "ui/text-win32.h"

namespace pixmora {

HWND g_mainDialog;

namespace {

// What the commands have decided so far; one dialog for the whole run.
MainDialogState g_mainDialogState;

// \r breaks the lines of a message box.
const wchar_t kHelpText[] =
    L"Bitmap File Convert to Font File\r"
    L"ビットマップファイル[.bmp] を PIC AVR 等で使えるフォントファイルに変換します\r"
    L"　２値化の縦８ｘ横２０４８ドットのｂｍｐファイルに限られ、\r"
    L"　２５６個のアスキーコードの対応した フォントファイルに変換します\r"
    L"\r"
    L"［ビットマップファイル読込］→［フォントデータ変換］→［変換後データ保存］";

void ShowSystemLabels(HWND dialog) {
  SystemDescription description;
  // The version query answers in the system's ANSI code page.
  if (DescribeSystem(&description) == 0) {
    SetItemText(dialog, IDC_SYSTEM_LABEL, CP_ACP, description.c_str());
  }

  ProductVersionText version;
  ReadProductVersion(version);
  if (version[0] != L'\0') {
    wchar_t label[sizeof version / sizeof version[0] + 8] = L"Ver.[";
    std::wcscat(label, version);
    std::wcscat(label, L"]");
    SetDlgItemTextW(dialog, IDC_VERSION_LABEL, label);
  }
}

BOOL OnInitDialog(HWND dialog) {
  CenterWindow(dialog);
  ShowSystemLabels(dialog);
  g_mainDialogState = MainDialogState();
  ShowState(dialog, g_mainDialogState);
  CheckRadioButton(dialog, IDC_BINARY, IDC_HEXADECIMAL, IDC_BINARY);
  CheckRadioButton(dialog, IDC_ROWS_FROM_TOP, IDC_COLUMNS_FROM_RIGHT, IDC_ROWS_FROM_TOP);
  // The focus starts on the first tab stop, the Load button.
  return TRUE;
}

// Only clicks on the four buttons do anything: the OK and Cancel commands that Enter and Esc
// send, and every notification of the boxes, are ignored, so neither key closes the dialog.
BOOL OnCommand(HWND dialog, WPARAM wParam) {
  if (HIWORD(wParam) != BN_CLICKED) return TRUE;
  switch (LOWORD(wParam)) {
    case IDC_LOAD_BUTTON:
      OnLoadClicked(dialog, &g_mainDialogState);
      break;
    case IDC_CONVERT_BUTTON:
      OnConvertClicked(dialog, &g_mainDialogState);
      break;
    case IDC_SAVE_BUTTON:
      OnSaveClicked(dialog, &g_mainDialogState);
      break;
    case IDC_HELP_BUTTON:
      ShowMessage(dialog, kHelpText, L"HELP");
      break;
  }
  return TRUE;
}

BOOL OnClose(HWND dialog) {
  DestroyWindow(dialog);
  g_mainDialog = nullptr;
  PostQuitMessage(0);
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK MainDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(dialog);
    case WM_COMMAND:
      return OnCommand(dialog, wParam);
    case WM_CLOSE:
      return OnClose(dialog);
    case WM_DESTROY:
      return TRUE;
  }
  return FALSE;
}

void CenterWindow(HWND window) {
  RECT bounds;
  if (!GetWindowRect(window, &bounds)) return;
  int left = (GetSystemMetrics(SM_CXSCREEN) - (bounds.right - bounds.left)) / 2;
  int top = (GetSystemMetrics(SM_CYSCREEN) - (bounds.bottom - bounds.top)) / 2;
  SetWindowPos(window, HWND_TOP, left, top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void SetButtonEnabled(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on); }

}  // namespace pixmora
