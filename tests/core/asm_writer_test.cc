/*
 * Compares the complete text WriteAsm gives for each dialect, and checks which labels and section
 * names each assembler takes. One font and one layout serve every row of the text table, so the
 * differences come from the dialect, the Declaration and the PIC18 flag. The name rules are asked
 * directly through IsAsmLabel and IsAsmSection, then for ca65 also through the entry
 * FindOutputFormat returns.
 */
#include "core/writers/asm_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/output_format.h"

namespace pixmora {
namespace {

// Two cells, '*' and '+', of bytes that show each value's place.
Font TwoCellFont() {
  Font font{};
  // Row 3, for example, is 0x08 in the first cell and 0xF3 in the second. The single moving bit
  // would reveal mirrored bits, and the low digit of the second cell names its row.
  for (int k = 0; k < 8; ++k) {
    *font.Row(0x2A, k) = static_cast<uint8_t>(0x01 << k);
    *font.Row(0x2B, k) = static_cast<uint8_t>(0xF0 | k);
  }
  return font;
}

TEST(AsmWriter, EachDialectWritesItsWholeTable) {
  struct Case {
    AsmDialect dialect;
    const char* name;
    const char* section;
    bool progmem, pic18;
    const char* text;
  };
  // Lines end in CR LF. An empty section leaves the dialect's default, such as .rodata or RODATA;
  // progmem changes only the section line for Gnu, and the PIC18 flag swaps `dt` for `db` along
  // with the notes. The .size value 16 is two glyphs of eight bytes. Sdas puts "_" before the
  // name.
  const Case cases[] = {
      {AsmDialect::Gnu, "font", "", false, false,
       "/* 8 x 8 font font: codes 0x2A to 0x2B, eight bytes a glyph */\r\n"
       "\t.section\t.rodata,\"a\"\r\n"
       "\t.global\tfont\r\n"
       "\t.type\tfont, %object\r\n"
       "font:\r\n"
       "\t.byte\t0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80\t/* 0x2A '*' */\r\n"
       "\t.byte\t0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7\t/* 0x2B '+' */\r\n"
       "\t.size\tfont, 16\r\n"},
      {AsmDialect::Gnu, "font", "", true, false,
       "/* 8 x 8 font font: codes 0x2A to 0x2B, eight bytes a glyph */\r\n"
       "\t.section\t.progmem.data,\"a\"\r\n"
       "\t.global\tfont\r\n"
       "\t.type\tfont, %object\r\n"
       "font:\r\n"
       "\t.byte\t0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80\t/* 0x2A '*' */\r\n"
       "\t.byte\t0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7\t/* 0x2B '+' */\r\n"
       "\t.size\tfont, 16\r\n"},
      {AsmDialect::Sdas, "font", "FONT (CODE)", false, false,
       "; 8 x 8 font font: codes 0x2A to 0x2B, eight bytes a glyph\r\n"
       "\t.area\tFONT (CODE)\r\n"
       "_font::\r\n"
       "\t.db\t0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80\t; 0x2A '*'\r\n"
       "\t.db\t0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7\t; 0x2B '+'\r\n"},
      {AsmDialect::Gpasm, "font", "", false, false,
       "; 8 x 8 font font: codes 0x2A to 0x2B, eight bytes a glyph\r\n"
       "; Each dt value is one RETLW instruction: a computed call reads\r\n"
       "; byte n by loading PCLATH and PCL with the address of font + n,\r\n"
       "; and the byte comes back in W. Include this file where the\r\n"
       "; table is to stand in program memory.\r\n"
       "font\r\n"
       "\tdt\t0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80\t; 0x2A '*'\r\n"
       "\tdt\t0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7\t; 0x2B '+'\r\n"},
      {AsmDialect::Gpasm, "font", "", false, true,
       "; 8 x 8 font font: codes 0x2A to 0x2B, eight bytes a glyph\r\n"
       "; db packs two bytes a program word, the first in the low byte:\r\n"
       "; TBLRD reads byte n from the address of font + n.\r\n"
       "; Include this file where the table is to stand in program memory.\r\n"
       "font\r\n"
       "\tdb\t0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80\t; 0x2A '*'\r\n"
       "\tdb\t0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7\t; 0x2B '+'\r\n"},
      {AsmDialect::Ca65, "font", "", false, false,
       "; 8 x 8 font font: codes $2A to $2B, eight bytes a glyph\r\n"
       ".segment\t\"RODATA\"\r\n"
       ".export\tfont\r\n"
       "font:\r\n"
       "\t.byte\t$01, $02, $04, $08, $10, $20, $40, $80\t; $2A '*'\r\n"
       "\t.byte\t$F0, $F1, $F2, $F3, $F4, $F5, $F6, $F7\t; $2B '+'\r\n"},
  };
  Font font = TwoCellFont();
  // The default order and bit order write the stored bytes unchanged, and the range includes both
  // ends: 0x2A to 0x2B is two glyphs.
  FontLayout layout;
  layout.first = 0x2A;
  layout.last = 0x2B;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Declaration declaration;
    declaration.name = c.name;
    declaration.section = c.section;
    declaration.progmem = c.progmem;
    // A new string for each row, so the comparison covers exactly what one call wrote.
    std::string text;
    WriteAsm(font, layout, c.dialect, declaration, c.pic18, &text);
    EXPECT_EQ(text, c.text);
  }
}

TEST(AsmWriter, NamesAndSectionsEachAssemblerTakes) {
  struct Case {
    AsmDialect dialect;
    std::string name;
    bool label;
  };
  // Words the assembler reserves are refused whatever their case, as with "movlw" and "DT". For
  // Sdas the added "_" counts: 254 characters make 255 and fit, 255 make 256 and do not.
  const Case cases[] = {
      {AsmDialect::Gnu, "font_8x8", true},
      {AsmDialect::Gnu, "_x", true},
      {AsmDialect::Gnu, "8x8", false},
      {AsmDialect::Gnu, "a.b", false},
      {AsmDialect::Gnu, "", false},
      {AsmDialect::Gnu, "f\xC3\xA9", false},
      {AsmDialect::Sdas, std::string(254, 'a'), true},
      // sdas keeps 255 characters of "_" and the name.
      {AsmDialect::Sdas, std::string(255, 'a'), false},
      {AsmDialect::Gpasm, "font", true},
      {AsmDialect::Gpasm, "movlw", false},
      {AsmDialect::Gpasm, "DT", false},
      {AsmDialect::Gpasm, "end", false},
      {AsmDialect::Ca65, "font", true},
      {AsmDialect::Ca65, "LDA", false},
      {AsmDialect::Ca65, "x", false},
      {AsmDialect::Ca65, "sp", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsAsmLabel(c.dialect, c.name), c.label) << c.name;
  }
  // Section text goes into a directive, so it must not break its syntax. Gnu adds the flags itself
  // and refuses a name that brings its own; ca65 puts the name between quotes, which a quote
  // inside would end early. Sdas takes the attribute in parentheses. Gpasm output has no section
  // line, and "code" is refused.
  EXPECT_TRUE(IsAsmSection(AsmDialect::Gnu, ".progmem.font"));
  EXPECT_FALSE(IsAsmSection(AsmDialect::Gnu, ".a,\"ax\""));
  EXPECT_TRUE(IsAsmSection(AsmDialect::Sdas, "FONT (CODE)"));
  EXPECT_FALSE(IsAsmSection(AsmDialect::Ca65, "RO\"DATA"));
  EXPECT_FALSE(IsAsmSection(AsmDialect::Gpasm, "code"));

  // The format table asks each assembler's own rules.
  const OutputFormatInfo* ca65 = FindOutputFormat("asm-ca65");
  // ASSERT, because the pointer is used on the following lines.
  ASSERT_NE(ca65, nullptr);
  EXPECT_FALSE(ca65->takesName("lda"));
  EXPECT_TRUE(ca65->takesName("font"));
  EXPECT_FALSE(ca65->takesSection("RO\"DATA"));
  EXPECT_TRUE(ca65->takesSection("RODATA"));
}

}  // namespace
}  // namespace pixmora
