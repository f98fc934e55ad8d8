// What the main dialog's template holds: the dialog itself and every control in template order,
// as the dialog tests expect to find them in pixmora.exe and on the screen.
#ifndef PIXMORA_TESTS_UI_MAIN_DIALOG_LAYOUT_H_
#define PIXMORA_TESTS_UI_MAIN_DIALOG_LAYOUT_H_

#include <windows.h>

#include <array>

#include "resources/control_ids.h"

namespace pixmora {

inline constexpr wchar_t kDialogCaption[] = L"Pixmora Maker";
// The dialog tests build a throwaway dialog from this font, size and character set to turn dialog
// units into pixels. Units scale with the font, so if any of the three differs from the program's
// template, the expected rectangles no longer match.
inline constexpr wchar_t kDialogFont[] = L"Terminal";
inline constexpr WORD kDialogFontSize = 10;
inline constexpr BYTE kDialogFontCharset = DEFAULT_CHARSET;
// DS_SETFONT marks the template as carrying font fields after its caption.
inline constexpr DWORD kDialogStyle =
    DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
inline constexpr DWORD kDialogExStyle = WS_EX_APPWINDOW;
// The last two fields are a size, not edges: the right edge lies at 37 + 647 = 684. MapDialogRect
// scales each field separately, so sizes convert as correctly as positions.
inline constexpr RECT kDialogUnits = {37, 56, 647, 247};  // x, y, width, height

inline constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
inline constexpr DWORD kCentredSunkenLabel =
    kChild | WS_GROUP | SS_CENTER | SS_CENTERIMAGE | SS_SUNKEN;
inline constexpr DWORD kCentredLabel = kChild | WS_GROUP | SS_CENTER | SS_CENTERIMAGE;
inline constexpr DWORD kLeftLabel = kChild | WS_GROUP | SS_LEFT;
inline constexpr DWORD kRightLabel = kChild | WS_GROUP | SS_RIGHT;
inline constexpr DWORD kPushButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
// ES_WANTRETURN keeps Enter in the box instead of passing it to a default button, and ES_READONLY
// then makes it insert nothing.
inline constexpr DWORD kListingBox = kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE |
                                     ES_AUTOVSCROLL | ES_READONLY | ES_WANTRETURN;
// WS_GROUP starts a new set of radio buttons, within which checking one unchecks the others.
// WS_TABSTOP is absent because the button gains it when checked.
inline constexpr DWORD kFirstRadio = kChild | WS_GROUP | BS_AUTORADIOBUTTON;
// Without WS_GROUP the button joins the set opened by the nearest kFirstRadio before it.
inline constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
inline constexpr DWORD kGroupBox = kChild | BS_GROUPBOX | BS_CENTER;

// One control as the template states it, before the program changes anything. The test adds what
// start-up alters, such as WS_DISABLED on Convert and Save.
struct ControlLayout {
  // IDC_UNNAMED repeats, so entries are matched by position and not looked up by id.
  int id;
  // Keep this exact spelling: the window's class is compared ignoring case, but the style
  // comparison picks its bits by matching "Static" and "Edit" exactly.
  const wchar_t* className;
  const wchar_t* text;  // as the template gives it
  RECT units;           // x, y, width, height in dialog units
  DWORD style;
};

// Order matters: entry i is checked against the dialog's i-th child, and it is also the Tab order.
// From Load, Tab skips the disabled Save and Convert and reaches the two listings, HELP, then the
// checked radio buttons.
inline const ControlLayout kControls[] = {
    {IDC_VERSION_LABEL, L"Static", L"---", {5, 4, 72, 10}, kCentredSunkenLabel},
    {IDC_SYSTEM_LABEL, L"Static", L"", {271, 4, 326, 9}, kCentredSunkenLabel},
    {IDC_LOAD_BUTTON,
     L"Button",
     L"ビットマップファイル読込 ( .bmp)",
     {38, 211, 155, 20},
     kPushButton | BS_MULTILINE},
    {IDC_SAVE_BUTTON,
     L"Button",
     L"変換後フォントデータ保存 ( .c)",
     {473, 217, 135, 20},
     kPushButton},
    {IDC_CONVERT_BUTTON, L"Button", L"フォントデータ変換", {368, 216, 83, 20}, kPushButton},
    {IDC_HEX_LISTING, L"Edit", L"", {5, 30, 251, 161}, kListingBox},
    {IDC_NUMBERED_LISTING, L"Edit", L"", {391, 29, 243, 165}, kListingBox},
    {IDC_LOADED_NAME, L"Static", L"-", {33, 197, 166, 8}, kCentredLabel},
    {IDC_SAVED_NAME, L"Static", L"-", {453, 202, 166, 8}, kCentredLabel},
    {IDC_HELP_BUTTON, L"Button", L"HELP", {608, 3, 30, 11}, kPushButton},
    {IDC_UNNAMED, L"Static", L"読込データ", {93, 20, 46, 8}, kLeftLabel},
    {IDC_UNNAMED, L"Static", L"変換後データ", {489, 18, 50, 8}, kLeftLabel},
    {IDC_UNNAMED, L"Static", L"識別：", {311, 24, 25, 8}, kRightLabel},
    {IDC_SIGNATURE_LABEL, L"Static", L"-", {343, 24, 39, 8}, kLeftLabel},
    {IDC_UNNAMED, L"Static", L"縦：", {319, 37, 17, 8}, kRightLabel},
    {IDC_UNNAMED, L"Static", L"横：", {321, 50, 15, 8}, kRightLabel},
    {IDC_HEIGHT_LABEL, L"Static", L"-", {343, 37, 39, 8}, kLeftLabel},
    {IDC_WIDTH_LABEL, L"Static", L"-", {343, 50, 39, 8}, kLeftLabel},
    {IDC_UNNAMED, L"Static", L"開始位置：", {295, 63, 41, 8}, kRightLabel},
    {IDC_PIXEL_OFFSET_LABEL, L"Static", L"-", {343, 63, 39, 8}, kLeftLabel},
    {IDC_UNNAMED, L"Static", L"ファイルの大きさ：", {263, 76, 73, 8}, kRightLabel},
    {IDC_FILE_SIZE_LABEL, L"Static", L"-", {343, 76, 39, 8}, kLeftLabel},
    {IDC_UNNAMED, L"Static", L"面の数：", {303, 89, 33, 8}, kRightLabel},
    {IDC_PLANES_LABEL, L"Static", L"-", {343, 89, 39, 8}, kLeftLabel},
    {IDC_UNNAMED, L"Static", L"深さ：", {311, 102, 25, 8}, kRightLabel},
    {IDC_BIT_DEPTH_LABEL, L"Static", L"-", {343, 102, 39, 8}, kLeftLabel},
    {IDC_UNNAMED, L"Static", L"横解像度：", {295, 115, 41, 8}, kRightLabel},
    {IDC_X_RESOLUTION_LABEL, L"Static", L"-", {343, 115, 39, 8}, kLeftLabel},
    {IDC_UNNAMED, L"Static", L"縦解像度：", {295, 128, 41, 8}, kRightLabel},
    {IDC_Y_RESOLUTION_LABEL, L"Static", L"-", {343, 128, 39, 8}, kLeftLabel},
    {IDC_BINARY, L"Button", L"２進数表示", {290, 150, 64, 10}, kFirstRadio},
    {IDC_HEXADECIMAL, L"Button", L"１６進数表示", {290, 161, 64, 10}, kRadio},
    {IDC_UNNAMED, L"Button", L"データ表記", {281, 140, 80, 35}, kGroupBox},
    {IDC_ROWS_FROM_TOP, L"Button", L"横方向上から", {289, 187, 64, 10}, kFirstRadio},
    {IDC_ROWS_FROM_BOTTOM, L"Button", L"横方向下から", {289, 198, 64, 10}, kRadio},
    {IDC_COLUMNS_FROM_LEFT, L"Button", L"縦方向左から", {289, 209, 64, 10}, kRadio},
    {IDC_COLUMNS_FROM_RIGHT, L"Button", L"縦方向右から", {289, 220, 64, 10}, kRadio},
    {IDC_UNNAMED, L"Button", L"データ順", {281, 177, 79, 59}, kGroupBox | WS_GROUP},
};

// Compared with the number of child windows before the test indexes both lists.
inline constexpr size_t kControlCount = sizeof kControls / sizeof kControls[0];

// A rectangle's four fields, for comparing and printing.
inline std::array<LONG, 4> Fields(const RECT& rect) {
  // RECT has no operator==, whereas std::array compares by element and GoogleTest can print it.
  return {rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace pixmora

#endif  // PIXMORA_TESTS_UI_MAIN_DIALOG_LAYOUT_H_
