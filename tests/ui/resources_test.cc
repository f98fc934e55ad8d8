// The resources built into pixmora.exe, read from the file as data: the dialog template with
// every control's style bits as windres wrote them, the version block, the icon, and that
// there is nothing else.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "core/model/byte_order.h"
#include "resources/control_ids.h"
#include "tests/ui/dialog_driver-win32.h"
#include "tests/ui/main_dialog_layout.h"

namespace pixmora {
namespace {

// This is 0x0411, the language that the version block's translation is also expected to name.
const WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

using pixmora_test::BesideThisProgram;

// A program's file loaded as data only: its resources can be read, nothing of it runs.
class ResourceFile {
 public:
  explicit ResourceFile(const wchar_t* name)
      : path_(BesideThisProgram(name)),
        module_(LoadLibraryExW(path_.c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  // A failed load leaves the handle null, and then there is nothing to free.
  ~ResourceFile() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  // Null when the file could not be loaded, so tests check it before they read. The handle is good
  // only while this object lives.
  HMODULE module() const { return module_; }
  const std::wstring& path() const { return path_; }

  // The bytes of one Japanese resource; empty when there is none.
  std::vector<uint8_t> Read(LPCWSTR type, LPCWSTR name) const {
    HRSRC found = FindResourceExW(module_, type, name, kJapanese);
    if (found == nullptr) return {};
    // The locked bytes belong to the module and need no release of their own. The returned vector
    // is a copy and outlives the module.
    const uint8_t* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module_, found)));
    return std::vector<uint8_t>(bytes, bytes + SizeofResource(module_, found));
  }

 private:
  // Must stay declared before module_: members are initialised in the order of declaration, and
  // the load takes its file name from path_.
  std::wstring path_;
  HMODULE module_;
};

// Reads an extended dialog template field by field. Reading past its end gives zeros and
// marks the reader failed.
class TemplateReader {
 public:
  explicit TemplateReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

  // Has comes first, so the bytes are touched only when enough of them remain. The value is read
  // as an argument, before Advance moves the offset.
  uint16_t U16() { return Has(2) ? Advance(2, ReadU16Le(bytes_.data(), offset_)) : 0; }
  uint32_t U32() { return Has(4) ? Advance(4, ReadU32Le(bytes_.data(), offset_)) : 0; }
  int16_t S16() { return static_cast<int16_t>(U16()); }
  uint8_t U8() { return Has(1) ? Advance(1, bytes_[offset_]) : 0; }
  std::wstring Text() {
    std::wstring text;
    // A text without its terminator still ends, because reads past the end give 0.
    for (uint16_t unit = U16(); unit != 0; unit = U16()) text += static_cast<wchar_t>(unit);
    return text;
  }
  // A name or a number: 0xFFFF and a number, or a zero-terminated text (empty for none).
  std::wstring NameOrNumber() {
    // Only looks at the word without using it up, since in a plain text it is already the first
    // character. The number 0x0080 after 0xFFFF comes out as "#128".
    if (Has(2) && ReadU16Le(bytes_.data(), offset_) == 0xFFFF) {
      offset_ += 2;
      return L"#" + std::to_wstring(U16());
    }
    return Text();
  }
  // Rounds up to a multiple of four counted from the template's start: 30 becomes 32, and 32
  // stays. It may land past the end, which the next read then reports.
  void AlignTo4() { offset_ = (offset_ + 3) & ~size_t{3}; }
  void Skip(size_t count) {
    if (Has(count)) offset_ += count;
  }
  bool failed() const { return failed_; }

 private:
  // Failure lasts: the jump to the end makes the reads after it fail as well, so a caller can read
  // many fields and ask failed() once.
  bool Has(size_t count) {
    if (offset_ + count <= bytes_.size()) return true;
    failed_ = true;
    offset_ = bytes_.size();
    return false;
  }
  template <typename T>
  T Advance(size_t count, T value) {
    offset_ += count;
    return value;
  }

  // Only a reference, so the vector must outlive the reader.
  const std::vector<uint8_t>& bytes_;
  size_t offset_ = 0;
  bool failed_ = false;
};

struct TemplateControl {
  uint32_t exStyle;
  uint32_t style;
  // Holds x, y, width and height in dialog units, in that order, so right and bottom are sizes and
  // not edges.
  RECT units;
  int32_t id;
  std::wstring className;
  // A numeric title, such as a resource id, appears here as "#" and the number.
  std::wstring text;
};

struct DialogTemplate {
  uint16_t version;
  uint16_t signature;
  uint32_t exStyle;
  uint32_t style;
  RECT units;
  std::wstring menu;
  std::wstring className;
  std::wstring caption;
  // The font fields are in the template only when style has DS_SETFONT; otherwise they keep the
  // values the caller set.
  uint16_t fontSize;
  uint16_t fontWeight;
  uint8_t fontItalic;
  uint8_t fontCharset;
  std::wstring fontName;
  std::vector<TemplateControl> controls;
};

// A control class as the template names it, by ordinal or by name in any case, spelt as the
// system registers it.
std::wstring ClassName(const std::wstring& nameOrNumber) {
  struct Class {
    const wchar_t* ordinal;
    const wchar_t* name;
  };
  // The ordinals are 0x80, 0x81 and 0x82 in the template, written in decimal as NameOrNumber gives
  // them. Any other class passes through unchanged.
  static const Class kClasses[] = {{L"#128", L"Button"}, {L"#129", L"Edit"}, {L"#130", L"Static"}};
  for (const Class& known : kClasses) {
    if (nameOrNumber == known.ordinal || _wcsicmp(nameOrNumber.c_str(), known.name) == 0) {
      return known.name;
    }
  }
  return nameOrNumber;
}

// Reads the fields in the order in which they are stored, so no read can be moved or dropped, not
// even those whose value is unused. On false, the template ended early and the dialog holds zeros
// or empty texts from there on.
bool ParseTemplate(const std::vector<uint8_t>& bytes, DialogTemplate* dialog) {
  TemplateReader reader(bytes);
  dialog->version = reader.U16();
  dialog->signature = reader.U16();
  reader.U32();  // help id
  dialog->exStyle = reader.U32();
  dialog->style = reader.U32();
  uint16_t count = reader.U16();
  dialog->units.left = reader.S16();
  dialog->units.top = reader.S16();
  dialog->units.right = reader.S16();
  dialog->units.bottom = reader.S16();
  dialog->menu = reader.NameOrNumber();
  dialog->className = reader.NameOrNumber();
  dialog->caption = reader.Text();
  // Reading these without the flag would eat the bytes of the first control.
  if (dialog->style & DS_SETFONT) {
    dialog->fontSize = reader.U16();
    dialog->fontWeight = reader.U16();
    dialog->fontItalic = reader.U8();
    dialog->fontCharset = reader.U8();
    dialog->fontName = reader.Text();
  }
  // The check of failed() keeps a wrong count from adding up to 65535 empty controls after the
  // data has run out.
  for (uint16_t i = 0; i < count && !reader.failed(); ++i) {
    // Each control starts on a four-byte boundary, while the texts before it can end on any even
    // offset.
    reader.AlignTo4();
    TemplateControl control;
    reader.U32();  // help id
    control.exStyle = reader.U32();
    control.style = reader.U32();
    control.units.left = reader.S16();
    control.units.top = reader.S16();
    control.units.right = reader.S16();
    control.units.bottom = reader.S16();
    // The extended template stores ids in 32 bits, and the cast turns 0xFFFFFFFF into -1, the
    // usual id of a static control.
    control.id = static_cast<int32_t>(reader.U32());
    control.className = ClassName(reader.NameOrNumber());
    control.text = reader.NameOrNumber();
    // The inner read runs first, so Skip starts just after the count and passes over that many
    // bytes.
    reader.Skip(reader.U16());  // creation data
    dialog->controls.push_back(control);
  }
  return !reader.failed();
}

class DialogProgram : public testing::Test {
 protected:
  // A fatal failure here makes GoogleTest leave out the test body, so the tests can use the module
  // and dialog_ without checking them again.
  void SetUp() override {
    ASSERT_NE(program_.module(), nullptr)
        << "cannot read " << testing::PrintToString(program_.path());
    std::vector<uint8_t> bytes = program_.Read(RT_DIALOG, MAKEINTRESOURCEW(2));
    ASSERT_FALSE(bytes.empty()) << "no Japanese dialog template 2";
    ASSERT_TRUE(ParseTemplate(bytes, &dialog_)) << "the template ends early";
  }

  // Loaded anew for each test, as GoogleTest builds a fixture object per test.
  ResourceFile program_{L"pixmora.exe"};
  DialogTemplate dialog_{};
};

TEST_F(DialogProgram, DialogTemplateIsExtendedWithItsCaptionFontAndStyles) {
  EXPECT_EQ(dialog_.version, 1);
  // Version 1 with this signature marks the extended form. The older template starts with its
  // style in the same four bytes.
  EXPECT_EQ(dialog_.signature, 0xFFFF);
  EXPECT_EQ(dialog_.caption, kDialogCaption);
  EXPECT_EQ(dialog_.fontName, kDialogFont);
  EXPECT_EQ(dialog_.fontSize, kDialogFontSize);
  EXPECT_EQ(dialog_.fontWeight, 0);
  EXPECT_EQ(dialog_.fontItalic, 0);
  EXPECT_EQ(dialog_.fontCharset, kDialogFontCharset);
  EXPECT_EQ(Fields(dialog_.units), Fields(kDialogUnits));
  // std::hex changes only the message shown on failure, not the comparison.
  EXPECT_EQ(dialog_.style, kDialogStyle) << std::hex << dialog_.style;
  EXPECT_EQ(dialog_.exStyle, kDialogExStyle) << std::hex << dialog_.exStyle;
  // Empty means that the template names no menu and, below, that it uses the standard dialog
  // class.
  EXPECT_EQ(dialog_.menu, L"");
  EXPECT_EQ(dialog_.className, L"");
}

TEST_F(DialogProgram, DialogTemplateHoldsEveryControlInOrderWithItsStyleBits) {
  // Must be fatal, because the loop indexes the parsed controls up to kControlCount. The order
  // matters beyond this test: the dialog creates its controls in it, and the Tab key follows it.
  ASSERT_EQ(dialog_.controls.size(), kControlCount);
  for (size_t i = 0; i < kControlCount; ++i) {
    const ControlLayout& expected = kControls[i];
    const TemplateControl& control = dialog_.controls[i];
    SCOPED_TRACE(testing::Message() << "control " << i << ", id " << expected.id);
    EXPECT_EQ(control.id, expected.id);
    EXPECT_EQ(control.className, expected.className);
    EXPECT_EQ(control.text, expected.text);
    EXPECT_EQ(Fields(control.units), Fields(expected.units));
    EXPECT_EQ(control.style, expected.style) << std::hex << control.style;
    EXPECT_EQ(control.exStyle, 0u);
  }
}

// Tab runs Load, Save, Convert, the two boxes and HELP: only those carry a tab stop. Every
// static text, the first radio button of each group and the second group box start a group.
TEST_F(DialogProgram, TabStopsAndGroupsAreWhereTheKeyboardNeedsThem) {
  std::vector<int> tabStops;
  std::vector<int> groupStarts;
  size_t staticTexts = 0;
  size_t staticGroupStarts = 0;
  for (const TemplateControl& control : dialog_.controls) {
    if (control.style & WS_TABSTOP) tabStops.push_back(control.id);
    bool isStatic = control.className == L"Static";
    // Adds 1 for a static text and 0 for other controls.
    staticTexts += isStatic;
    if (control.style & WS_GROUP) {
      if (isStatic) {
        ++staticGroupStarts;
      } else {
        groupStarts.push_back(control.id);
      }
    }
  }
  EXPECT_EQ(tabStops, (std::vector<int>{IDC_LOAD_BUTTON, IDC_SAVE_BUTTON, IDC_CONVERT_BUTTON,
                                        IDC_HEX_LISTING, IDC_NUMBERED_LISTING, IDC_HELP_BUTTON}));
  // Equal counts prove that every static text starts a group, without listing ids.
  EXPECT_EQ(staticGroupStarts, staticTexts);
  EXPECT_EQ(groupStarts, (std::vector<int>{IDC_BINARY, IDC_ROWS_FROM_TOP, IDC_UNNAMED}));
}

TEST_F(DialogProgram, VersionBlockGivesVersionOneInJapanese) {
  DWORD unused = 0;
  DWORD size = GetFileVersionInfoSizeW(program_.path().c_str(), &unused);
  ASSERT_NE(size, 0u);
  std::vector<uint8_t> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(program_.path().c_str(), 0, size, block.data()));

  // VerQueryValueW gives pointers into block and copies nothing, so block must stay alive and
  // unchanged while fixed, translations and text are in use.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_GE(length, sizeof *fixed);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // The high word is the major and the low word the minor number, so this is 1.0; with the zero
  // below, the full version is 1.0.0.0.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  WORD* translations = nullptr;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translations), &length));
  // The length counts bytes: four make one language and code page pair, so the two reads below
  // stay inside it.
  ASSERT_EQ(length, 4u) << "one translation";
  EXPECT_EQ(translations[0], 0x0411);
  EXPECT_EQ(translations[1], 0x04B0);

  struct Entry {
    const wchar_t* name;
    const wchar_t* text;
  };
  const Entry kEntries[] = {
      {L"CompanyName", L" "},          {L"FileDescription", L"Pixmora"},
      {L"FileVersion", L"1, 0, 0, 0"}, {L"InternalName", L"Pixmora"},
      {L"ProductName", L"Pixmora"},    {L"ProductVersion", L"1, 0, 0, 0"},
  };
  for (const Entry& entry : kEntries) {
    // The table name is the translation checked above in hex, 0x0411 and 0x04B0 run together.
    std::wstring path = std::wstring(L"\\StringFileInfo\\041104b0\\") + entry.name;
    wchar_t* text = nullptr;
    // The order of the conditions matters: text is read only after the query has succeeded and
    // given a pointer.
    EXPECT_TRUE(
        VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&text), &length) &&
        text != nullptr && std::wstring(text) == entry.text)
        << testing::PrintToString(std::wstring(entry.name));
  }
}

TEST_F(DialogProgram, IconGroup105HoldsOne32By32SixteenColourImage) {
  std::vector<uint8_t> group = program_.Read(RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_PIXMORA));
  // A header of 6 bytes and one entry of 14. The fixed offsets below, up to the word at 18, rely
  // on this size.
  ASSERT_EQ(group.size(), 6u + 14u);
  EXPECT_EQ(ReadU16Le(group.data(), 2), 1) << "icon type";
  EXPECT_EQ(ReadU16Le(group.data(), 4), 1) << "one image";
  EXPECT_EQ(group[6], 32) << "width";
  EXPECT_EQ(group[7], 32) << "height";
  EXPECT_EQ(group[8], 16) << "colours";
  EXPECT_EQ(ReadU16Le(group.data(), 12), 4) << "bits per pixel";
  // In a resource the entry ends with the id of the RT_ICON resource that holds the image, which
  // is how the group leads to the pixels.
  uint16_t imageId = ReadU16Le(group.data(), 18);
  std::vector<uint8_t> image = program_.Read(RT_ICON, MAKEINTRESOURCEW(imageId));
  // 40 bytes are a BITMAPINFOHEADER, which covers the three reads below.
  ASSERT_GE(image.size(), 40u);
  EXPECT_EQ(ReadU32Le(image.data(), 4), 32u) << "image width";
  // An icon's header counts the colour rows and the mask rows together, 32 and 32.
  EXPECT_EQ(ReadU32Le(image.data(), 8), 64u) << "image and mask height";
  EXPECT_EQ(ReadU16Le(image.data(), 14), 4) << "image bits per pixel";

  HICON icon = static_cast<HICON>(
      LoadImageW(program_.module(), MAKEINTRESOURCEW(IDI_PIXMORA), IMAGE_ICON, 32, 32, 0));
  EXPECT_NE(icon, nullptr) << "the system reads the icon";
  // Loaded without LR_SHARED, so the test owns the icon and must destroy it.
  if (icon != nullptr) DestroyIcon(icon);
}

// The context is the address of the caller's set, passed through the enumeration as a number.
// Returning TRUE keeps the enumeration going; FALSE would end it after the first language.
BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR context) {
  reinterpret_cast<std::set<WORD>*>(context)->insert(language);
  return TRUE;
}

// The middle step between names and languages: hands its own context on, so the languages of all
// names gather in one set.
BOOL CALLBACK CollectNameLanguages(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR context) {
  EnumResourceLanguagesW(module, type, name, CollectLanguage, context);
  return TRUE;
}

// Types with a number are kept as that number. Those with a text name all become one value that no
// numbered type can have, so a single named type is enough to make the set differ from the
// expected one.
BOOL CALLBACK CollectType(HMODULE, LPWSTR type, LONG_PTR context) {
  if (IS_INTRESOURCE(type)) {
    reinterpret_cast<std::set<ULONG_PTR>*>(context)->insert(reinterpret_cast<ULONG_PTR>(type));
  } else {
    reinterpret_cast<std::set<ULONG_PTR>*>(context)->insert(~ULONG_PTR{0});
  }
  return TRUE;
}

std::set<ULONG_PTR> ResourceTypes(HMODULE module) {
  std::set<ULONG_PTR> types;
  EnumResourceTypesW(module, CollectType, reinterpret_cast<LONG_PTR>(&types));
  return types;
}

// No menu, accelerators, string table or manifest; everything in Japanese.
TEST_F(DialogProgram, HoldsOnlyTheDialogIconAndVersionAllInJapanese) {
  std::set<ULONG_PTR> types = ResourceTypes(program_.module());
  auto id = [](LPCWSTR type) { return reinterpret_cast<ULONG_PTR>(type); };
  EXPECT_EQ(types,
            (std::set<ULONG_PTR>{id(RT_ICON), id(RT_DIALOG), id(RT_GROUP_ICON), id(RT_VERSION)}));
  std::set<WORD> languages;
  // Goes from type to name to language. The set merges repeats, so one resource in another
  // language would add a second member and fail the comparison below.
  for (ULONG_PTR type : types) {
    EnumResourceNamesW(program_.module(), reinterpret_cast<LPCWSTR>(type), CollectNameLanguages,
                       reinterpret_cast<LONG_PTR>(&languages));
  }
  EXPECT_EQ(languages, std::set<WORD>{kJapanese});
}

TEST(ProgramWithoutDialog, LacksOnlyTheDialogTemplate) {
  ResourceFile program(L"pixmora-without-dialog.exe");
  ASSERT_NE(program.module(), nullptr);
  auto id = [](LPCWSTR type) { return reinterpret_cast<ULONG_PTR>(type); };
  // The set expected of pixmora.exe less RT_DIALOG.
  EXPECT_EQ(ResourceTypes(program.module()),
            (std::set<ULONG_PTR>{id(RT_ICON), id(RT_GROUP_ICON), id(RT_VERSION)}));
}

}  // namespace
}  // namespace pixmora
