// The lines a reader or a check hands back about a file, shared by every layer of the core
// without knowing about locales or the dialog's texts.
#ifndef PIXMORA_CORE_MODEL_FONT_MESSAGES_H_
#define PIXMORA_CORE_MODEL_FONT_MESSAGES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pixmora {

// Every message of the table of message texts (core/messages.cc formats them), each one line.
enum class MessageId {
  CheckSignature,
  CheckHeight,
  CheckWidth,
  CheckBitDepth,
  CheckPixelOffset,
  ReadsAs,
  NotRecognised,
  NotReadFromBytes,
  InkShare,
  OutputBytes,
  PsfCutShort,
  Psf1HeaderShort,
  Psf2HeaderShort,
  PsfGlyphSize,
  Psf2Version,
  PsfGlyphBytes,
  Psf2HeaderSize,
  NotPsf,
  NotGzip,
  GzipMethod,
  GzipHeaderShort,
  GzipTooLarge,
  GzipImpossible,
  GzipDamaged,
  NotImage,
  ImageUnreadable,
  ImageSize,
  ImageUndecodable,
  CCommentOpen,
  CListOpen,
  CCommaFirst,
  CCommaMissing,
  CBadCharacter,
  CNotValue,
  CNotNumber,
  COutOfRange,
  CNoList,
  CCount,
  CCountOfRange,
  BdfEmpty,
  BdfNoStartFont,
  BdfFontBoxNumbers,
  BdfStartCharInGlyph,
  BdfEncodingNumber,
  BdfBbxNumbers,
  BdfBbxNegative,
  BdfBitmapBeforeBbx,
  BdfEndCharAlone,
  BdfEndsInGlyph,
  BdfNoEndFont,
  BdfEmptyRow,
  BdfNotHexRow,
  BdfTooManyRows,
  BdfNoEncoding,
  BdfNoBbx,
  BdfRowCount,
  BdfSecondGlyph,
  BdfGlyphBeforeFontBox,
  BdfGlyphOutside,
  PcfNotPcf,
  PcfHeaderShort,
  PcfContentsPast,
  PcfTablePast,
  PcfNoTable,
  PcfTableShort,
  PcfMetricsFormat,
  PcfMetricsCount,
  PcfNegativeGlyph,
  PcfBitmapsFormat,
  PcfBitmapsCount,
  PcfOffsetsCount,
  PcfBitmapDataPast,
  PcfGlyphPast,
  PcfEncodingRanges,
  PcfEncodingsCount,
  PcfEncodingGlyph,
  PcfGlyphOutside,
  FontFileTooLarge,
  GlyphInkOutside,
  BdfFontBoxSize,
  PcfBoxSize,
  ImageAmbiguous,
  ImageSizeOfCell,
  CCountOfSize,
  SettingNotChoice,
  SettingNotWords,
  SettingNotIdentifier,
  SettingNoFileName,
  RangeNotPair,
  RangeNotCode,
  RangeOutside,
  RangeReversed,
  SizeNotPair,
  SizeOutside,
  ColumnBytesNeedColumns,
  AddressNotNumber,
  AddressTooLarge,
  SettingNotLabel,
  SettingNotSection,
  BasePastEnd,
  KindsChooseOne,
  ToBmpAndFormat,
  BmpOnlyKinds,
  SettingMeansNothing,
  HeaderNeedsOutput,
  HeaderIsOutput,
  HeaderSourceOnly,
  OutputTooLarge,
  ListingEightByEight,
  SizeNotForFileKinds,
  // TrueType and OpenType
  SettingNumberOutside,
  SettingForOtherInput,
  ThresholdNeedsAntialias,
  TrueTypeNeedsSize,
  TrueTypeNotSfnt,
  TrueTypeNoFace,
  TrueTypeNoUnicode,
  TrueTypeNoSizeFits,
  TrueTypeCellSize,
  TrueTypeGlyphTooLarge,
  TrueTypeGlyphRefused,
  TrueTypeInkCut,
  TrueTypeMissing,
  FreeTypeError,
  FreeTypeUnknownFormat,
  FreeTypeDamagedFile,
  FreeTypeDamagedTable,
  FreeTypeTableMissing,
  FreeTypeFileShort,
  FreeTypeDamagedGlyph,
  FreeTypeHinting,
  FreeTypePixelSize,
  FreeTypeOutOfMemory,
  // Character sets and maps
  CharsetUnknown,
  RangeBeyondCharset,
  MissingNeedsCharacters,
  CodePointNotCharacter,
  CodePointOutside,
  MapLineNotPair,
  MapCodeOutside,
  MapCodePointOutside,
  MapCodeTwice,
  MapTooLarge,
  CharactersNotSaid,
  CharactersMissing,
  MissingNotInFont,
  FontCellsTooLarge,
  RangeNotHeld,
  // Readers' characters (PSF Unicode tables, BDF and PCF registries)
  PsfNoUnicodeTable,
  PsfTableCutShort,
  PsfTableNotUtf8,
  RegistryNotGiven,
  RegistryUnknown,
  // Codes beyond 255 (pictures, C arrays, writers)
  BmpRangeTooLong,
  // Output formats of other software (u8x8, PSF)
  U8x8CodesPast255,
  U8x8CellsNotTiles,
  U8x8CellsPastTiles,
  U8x8FontTooLarge,
  // Glyph metrics and Adafruit GFX fonts
  BaselineOutsideCell,
  SpacingNeedsProportional,
  ProportionalSourceMetrics,
  GfxFieldOverflow,
  GfxLineOverflow,
  Count,  // no message: how many there are
};

// A message of the table with its parameters (%1, %2, ... of its texts), formatted only when
// the language and front end are known.
struct Message {
  MessageId id;
  std::vector<std::string> parameters;
};
using Messages = std::vector<Message>;

// Why a file was refused, what was found against what is accepted: messages of the table,
// formatted by the front end in its user's language.
using FontMessages = Messages;

// One line about one file, UTF-8. A reader that refuses an input hands back one per reason,
// in the user's words ("width is 1024 pixels, must be 2048").
struct FileMessage {
  std::string file;  // as the user named it
  std::string text;
};
using FileMessages = std::vector<FileMessage>;

// Bytes taken from a file, fit to stand in a message line: printable ASCII as it is, any other
// byte (and '"' and '\\') as \xNN.
std::string PrintableText(std::string_view bytes);

// A character code as the messages name it: at least two upper-case hexadecimal digits and H
// ("41H", "141H").
std::string CodeText(uint32_t code);

}  // namespace pixmora

#endif  // PIXMORA_CORE_MODEL_FONT_MESSAGES_H_
