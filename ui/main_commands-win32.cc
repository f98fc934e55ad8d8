/*
 * Carries one bitmap through the dialog by way of the shared `g_strip`: a load fills the image,
 * hex listing and header, a conversion turns them into source text and its numbered listing, and a
 * save writes that text out. The handlers don't check that the earlier step has run; the order is
 * kept by the buttons that each outcome enables or disables. Every handler therefore ends in
 * `Finish`, on failure as well as on success.
 */
#include "ui/main_commands-win32.h"

#include <cwchar>

#include "core/conversion.h"
#include "core/strip/hex_listing.h"
#include "core/strip/image_buffer.h"
#include "core/strip/image_check.h"
#include "core/strip/numbered_listing.h"
#include "core/writers/font_source.h"
#include "resources/control_ids.h"
#include "ui/file_choice-win32.h"
#include "ui/main_commands.h"
#include "ui/main_dialog-win32.h"
#include "ui/text-win32.h"

namespace pixmora {

namespace {

// What the dialog holds between its commands: the file loaded, its header, and the texts it
// shows and saves, one of each for the run, each of the dialog's capacity.
struct DialogStrip {
  ImageBuffer image;
  // Replaced only by a successful load, so after a failed one it still describes the earlier
  // bitmap. Convert must stay disabled then, or `CheckImage` would judge the old header while the
  // conversion read other bytes.
  HeaderFields header;
  HexListing hexListing;
  CheckMessages checkMessages;
  FontSourceText source;
  NumberedListing listing;
};
DialogStrip g_strip;

struct HeaderLabel {
  HeaderField field;
  int id;
};
// The array's size is fixed by `kHeaderFieldCount`: a missing row would be zero-filled and send
// its text to control id 0.
const HeaderLabel kHeaderLabels[kHeaderFieldCount] = {
    {HeaderField::Signature, IDC_SIGNATURE_LABEL},
    {HeaderField::Height, IDC_HEIGHT_LABEL},
    {HeaderField::Width, IDC_WIDTH_LABEL},
    {HeaderField::PixelOffset, IDC_PIXEL_OFFSET_LABEL},
    {HeaderField::FileSize, IDC_FILE_SIZE_LABEL},
    {HeaderField::Planes, IDC_PLANES_LABEL},
    {HeaderField::BitDepth, IDC_BIT_DEPTH_LABEL},
    {HeaderField::XResolution, IDC_X_RESOLUTION_LABEL},
    {HeaderField::YResolution, IDC_Y_RESOLUTION_LABEL},
};

// A name too long for the buffer is cut, not refused: of 300 characters the first 254 are kept,
// and the terminator takes the last place.
void CopyName(wchar_t (&to)[kPathCapacity], const wchar_t* name) {
  size_t length = std::wcslen(name);
  if (length >= kPathCapacity) length = kPathCapacity - 1;
  std::wmemcpy(to, name, length);
  to[length] = L'\0';
}

// Names must be set in `state` before this call, since it is what brings them to the screen.
void Finish(HWND dialog, MainDialogState* state, CommandOutcome outcome) {
  state->buttons = ButtonsAfter(outcome, state->buttons);
  ShowState(dialog, *state);
}

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

Notation ChosenNotation(HWND dialog) {
  return IsChecked(dialog, IDC_HEXADECIMAL) ? Notation::Hexadecimal : Notation::Binary;
}

// With none of the other three buttons checked the order is rows from top, the one `OnInitDialog`
// selects.
DataOrder ChosenOrder(HWND dialog) {
  if (IsChecked(dialog, IDC_COLUMNS_FROM_RIGHT)) return DataOrder::ColumnsFromRight;
  if (IsChecked(dialog, IDC_COLUMNS_FROM_LEFT)) return DataOrder::ColumnsFromLeft;
  if (IsChecked(dialog, IDC_ROWS_FROM_BOTTOM)) return DataOrder::RowsFromBottom;
  return DataOrder::RowsFromTop;
}

}  // namespace

void OnLoadClicked(HWND dialog, MainDialogState* state) {
  ChosenFile chosen;
  if (OpenBitmap(dialog, &g_strip.image, &chosen) != 0) {
    // Whatever is shown stays, but it no longer belongs to the image that Convert would read.
    Finish(dialog, state, CommandOutcome::LoadCancelledOrFailed);
    return;
  }
  CopyName(state->loadedName, chosen.Name());
  CopyName(state->savedName, L"-");
  BuildHexListing(g_strip.image, &g_strip.hexListing);
  SetItemTextCp932(dialog, IDC_HEX_LISTING, g_strip.hexListing.bytes);
  // The old source text stays in `g_strip` after a load; this outcome disables Save, so it can't
  // be written under the new bitmap's name.
  SetDlgItemTextW(dialog, IDC_NUMBERED_LISTING, L"-");
  ReadHeaderFields(g_strip.image, &g_strip.header);
  for (const HeaderLabel& label : kHeaderLabels) {
    HeaderFieldText text;
    FormatHeaderField(g_strip.header, label.field, &text);
    SetItemTextCp932(dialog, label.id, text.bytes);
  }
  Finish(dialog, state, CommandOutcome::LoadSucceeded);
}

void OnConvertClicked(HWND dialog, MainDialogState* state) {
  if (CheckImage(g_strip.header, &g_strip.checkMessages) != 0) {
    ShowMessage(dialog, g_strip.checkMessages.bytes, L"Error");
    Finish(dialog, state, CommandOutcome::ConvertRefused);
    return;
  }
  // The loaded file's bytes go through the same conversion as the converter's --from bmp.
  ConversionOptions options;
  options.from = FontFormat::Bmp;
  options.format = OutputFormat::C;
  options.notation = ChosenNotation(dialog);
  options.layout.order = ChosenOrder(dialog);
  options.quiet = true;
  static ConversionResult result;
  g_strip.source.Clear();
  // The chain stops at the first failure, so a listing is built only from a source that was
  // appended whole. On failure the listing control keeps its earlier text.
  if (ConvertFont(g_strip.image.bytes, g_strip.image.byteCount, options, MessageLanguage::Japanese,
                  &result) != 0 ||
      g_strip.source.Append(result.text.data(), result.text.size()) != 0 ||
      BuildNumberedListing(g_strip.source, &g_strip.listing) != 0) {
    // Both texts always fit their buffers; were one ever cut, it must not be saved.
    Finish(dialog, state, CommandOutcome::ConvertFailed);
    return;
  }
  SetItemTextCp932(dialog, IDC_NUMBERED_LISTING, g_strip.listing.bytes);
  Finish(dialog, state, CommandOutcome::ConvertSucceeded);
}

void OnSaveClicked(HWND dialog, MainDialogState* state) {
  ChosenFile chosen;
  // A cancelled dialog, a declined overwrite and a failed write all keep the previous saved name,
  // and Save stays enabled for another try.
  if (SaveFontSource(dialog, g_strip.source, &chosen) == 0) {
    CopyName(state->savedName, chosen.Name());
  }
  Finish(dialog, state, CommandOutcome::SaveFinished);
}

void ShowState(HWND dialog, const MainDialogState& state) {
  SetButtonEnabled(dialog, IDC_CONVERT_BUTTON, state.buttons.convert);
  SetButtonEnabled(dialog, IDC_SAVE_BUTTON, state.buttons.save);
  SetDlgItemTextW(dialog, IDC_LOADED_NAME, state.loadedName);
  SetDlgItemTextW(dialog, IDC_SAVED_NAME, state.savedName);
}

}  // namespace pixmora
