#include "ui/main_commands-win32.h"

#include "core/font_source.h"
#include "core/glyph_check.h"
#include "core/hex_listing.h"
#include "core/image_buffer.h"
#include "resources/control_ids.h"
#include "ui/file_choice-win32.h"
#include "ui/main_commands.h"
#include "ui/main_dialog-win32.h"
#include "ui/text-win32.h"

namespace pixmora {

namespace {

struct HeaderLabel {
  HeaderField field;
  int id;
};
const HeaderLabel kHeaderLabels[kHeaderFieldCount] = {
    {HeaderField::kSignature, IDC_SIGNATURE_LABEL},
    {HeaderField::kHeight, IDC_HEIGHT_LABEL},
    {HeaderField::kWidth, IDC_WIDTH_LABEL},
    {HeaderField::kPixelOffset, IDC_PIXEL_OFFSET_LABEL},
    {HeaderField::kFileSize, IDC_FILE_SIZE_LABEL},
    {HeaderField::kPlanes, IDC_PLANES_LABEL},
    {HeaderField::kBitDepth, IDC_BIT_DEPTH_LABEL},
    {HeaderField::kXResolution, IDC_X_RESOLUTION_LABEL},
    {HeaderField::kYResolution, IDC_Y_RESOLUTION_LABEL},
};

// The buttons hold the enabling state; each command moves it on by its outcome.
void ApplyOutcome(HWND dialog, CommandOutcome outcome) {
  CommandButtons before = {IsWindowEnabled(GetDlgItem(dialog, IDC_CONVERT_BUTTON)) != FALSE,
                           IsWindowEnabled(GetDlgItem(dialog, IDC_SAVE_BUTTON)) != FALSE};
  CommandButtons after = ButtonsAfter(outcome, before);
  SetButtonEnabled(IDC_CONVERT_BUTTON, after.convert);
  SetButtonEnabled(IDC_SAVE_BUTTON, after.save);
}

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

Notation ChosenNotation(HWND dialog) {
  return IsChecked(dialog, IDC_HEXADECIMAL) ? Notation::Hexadecimal : Notation::Binary;
}

DataOrder ChosenOrder(HWND dialog) {
  if (IsChecked(dialog, IDC_COLUMNS_FROM_RIGHT)) return DataOrder::ColumnsFromRight;
  if (IsChecked(dialog, IDC_COLUMNS_FROM_LEFT)) return DataOrder::ColumnsFromLeft;
  if (IsChecked(dialog, IDC_ROWS_FROM_BOTTOM)) return DataOrder::RowsFromBottom;
  return DataOrder::RowsFromTop;
}

}  // namespace

void OnLoadClicked(HWND dialog) {
  if (OpenBitmap(dialog) != 0) {
    // Whatever is shown stays, but it no longer belongs to the image that Convert would read.
    ApplyOutcome(dialog, CommandOutcome::LoadCancelledOrFailed);
    return;
  }
  SetDlgItemTextW(dialog, IDC_LOADED_NAME, g_loadedName);
  SetDlgItemTextW(dialog, IDC_SAVED_NAME, L"-");
  BuildHexListing();
  SetItemTextCp932(dialog, IDC_HEX_LISTING, g_hexListing.bytes);
  SetDlgItemTextW(dialog, IDC_NUMBERED_LISTING, L"-");
  ReadHeaderFields();
  for (const HeaderLabel& label : kHeaderLabels) {
    SetItemTextCp932(dialog, label.id, FormatHeaderField(label.field));
  }
  ApplyOutcome(dialog, CommandOutcome::LoadSucceeded);
}

void OnConvertClicked(HWND dialog) {
  if (CheckImage(g_headerFields) != 0) {
    ShowMessage(dialog, g_checkMessages.bytes, L"Error");
    ApplyOutcome(dialog, CommandOutcome::ConvertRefused);
    return;
  }
  if (BuildFontSource(ChosenNotation(dialog), ChosenOrder(dialog)) != 0 ||
      BuildNumberedListing() != 0) {
    // Both texts always fit their buffers; were one ever cut, it must not be saved.
    SetButtonEnabled(IDC_SAVE_BUTTON, false);
    return;
  }
  SetItemTextCp932(dialog, IDC_NUMBERED_LISTING, g_numberedListing.bytes);
  ApplyOutcome(dialog, CommandOutcome::ConvertSucceeded);
}

void OnSaveClicked(HWND dialog) {
  if (SaveFontSource(dialog) == 0) SetDlgItemTextW(dialog, IDC_SAVED_NAME, g_savedName);
  ApplyOutcome(dialog, CommandOutcome::SaveFinished);
}

}  // namespace pixmora
