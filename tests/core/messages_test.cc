/*
 * Checks the texts users read: which language the locale variables choose, what a refusal or a
 * file error says, and how the wording changes between the converter and the page. A refusal
 * starts as a Message, an id with its arguments in order; MessageText makes a sentence of it once
 * a language and a front end are given, and FormatFileMessages puts the program and file names in
 * front. The image check's refusals are worked out from the shared header fields, which must be
 * read again after each load. Those about settings come from TakeSettings.
 */
#include "core/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "core/strip/image_check.h"
#include "core/strip/messages_cp932.h"
#include "files/text_encoding.h"
#include "tests/bitmap_builder.h"
#include "tests/strip_buffers.h"

namespace pixmora {
namespace {

using pixmora_test::BitmapBuilder;

// The check's refusals as the converter prints them, lines about `file`.
FileMessages ImageCheckMessages(const std::string& file, const HeaderFields& header,
                                MessageLanguage language) {
  FileMessages messages;
  for (const Message& message : ImageCheckRefusals(header)) {
    messages.push_back({file, MessageText(message, {language, FrontEnd::Converter})});
  }
  return messages;
}

// The order is LC_ALL, LC_MESSAGES, LANG, and an empty string counts as unset, as a null pointer
// does. Once a variable has a value the later ones do not matter: LC_ALL=C gives English even with
// LANG=ja_JP.UTF-8.
TEST(MessageLanguage, TheFirstNonEmptyVariableDecides) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    MessageLanguage language;
  };
  // A value that begins with ja means Japanese whatever territory or encoding follows, so jam
  // passes, while fr_JA, with JA further in, does not.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, MessageLanguage::English},
      {nullptr, nullptr, "ja_JP.UTF-8", MessageLanguage::Japanese},
      {"", "", "ja", MessageLanguage::Japanese},
      {"C", nullptr, "ja_JP.UTF-8", MessageLanguage::English},
      {nullptr, "ja_JP.eucJP", "en_US.UTF-8", MessageLanguage::Japanese},
      {"en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", MessageLanguage::English},
      {"ja_JP.UTF-8", "C", "C", MessageLanguage::Japanese},
      {nullptr, nullptr, "jam", MessageLanguage::Japanese},  // only the start is looked at
      {nullptr, nullptr, "fr_JA", MessageLanguage::English},
  };
  for (const Case& c : cases) {
    // A std::string cannot be built from a null pointer, so an unset variable is traced as a dash,
    // which also tells it from an empty one.
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") +
                 " " + (c.lang ? c.lang : "-"));
    EXPECT_EQ(MessageLanguageFor(c.lcAll, c.lcMessages, c.lang), c.language);
  }
}

// The stored texts are CP932 bytes, so they are converted before they are compared with UTF-8
// literals. The check's five texts end in a carriage return and the three file errors do not;
// losing or adding one fails here.
TEST(Messages, DialogTextsReadAsWrittenInUtf8) {
  struct Case {
    const char* cp932;
    const char* utf8;
  };
  const Case cases[] = {
      {kFileOpenError, "ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ"},         {kFileReadError, "ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ"},
      {kFileWriteError, "ﾌｧｲﾙﾗｲﾄｴﾗｰ"},          {kWrongSignature, "識別子が違います\r"},
      {kWrongHeight, "縦ドット数が違います\r"}, {kWrongWidth, "横ドット数が違います\r"},
      {kNotTwoLevel, "２値化ではありません\r"}, {kWrongPixelOffset, "開始位置が違います\r"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8FromCp932(c.cp932), c.utf8);
  }
}

// One bitmap breaks all five rules, so a single call shows every refusal of the check, the order
// they come in and the value each one quotes.
TEST(Messages, EachFailedCheckNamesWhatWasFoundAndWhatIsNeeded) {
  BitmapBuilder bad;
  bad.width = 1024;
  bad.height = -8;
  bad.bitDepth = 4;
  // 0x100000 - 2047 is 1046529, one more than the last offset that leaves room for 2048 bytes of
  // pixels.
  bad.pixelOffset = 0x100000 - 2047;
  bad.padToPixelOffset = false;
  std::vector<uint8_t> bytes = bad.Build();
  // One printable and one unprintable byte: the message shows the first as it is and the second as
  // a hexadecimal escape.
  bytes[0] = 'P';
  bytes[1] = '\x01';
  LoadImageBytes(bytes.data(), bytes.size(), &pixmora_test::g_imageBuffer);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);

  EXPECT_EQ(FormatFileMessages("prog", ImageCheckMessages("a.bmp", pixmora_test::g_headerFields,
                                                          MessageLanguage::English)),
            "prog: a.bmp: signature is \"P\\x01\", must be \"BM\"\n"
            "prog: a.bmp: height is -8 pixels, must be 8\n"
            "prog: a.bmp: width is 1024 pixels, must be 2048\n"
            "prog: a.bmp: bit depth is 4 bits per pixel, must be 1\n"
            "prog: a.bmp: pixel data offset is 1046529, must be at most 1046528\n");
  // The header fields are still those read above; only the language differs. The Japanese lines
  // open with the dialog's words, without their carriage return, then add what was found and what
  // is needed.
  EXPECT_EQ(FormatFileMessages("prog", ImageCheckMessages("a.bmp", pixmora_test::g_headerFields,
                                                          MessageLanguage::Japanese)),
            "prog: a.bmp: 識別子が違います: \"P\\x01\"、\"BM\" でなければなりません\n"
            "prog: a.bmp: 縦ドット数が違います: 縦 -8 ドット、8 ドットでなければなりません\n"
            "prog: a.bmp: 横ドット数が違います: 横 1024 ドット、2048 ドットでなければなりません\n"
            "prog: a.bmp: ２値化ではありません: 1 ドット 4 ビット、1 ビットでなければなりません\n"
            "prog: a.bmp: 開始位置が違います: 画素データの開始位置は 1046529、1046528 "
            "以下でなければなりません\n");

  // The buffers still hold the bad bitmap, so the good one must be loaded and its fields read
  // again before an empty list means anything.
  bytes = BitmapBuilder().Build();
  LoadImageBytes(bytes.data(), bytes.size(), &pixmora_test::g_imageBuffer);
  ReadHeaderFields(pixmora_test::g_imageBuffer, &pixmora_test::g_headerFields);
  EXPECT_TRUE(
      ImageCheckMessages("a.bmp", pixmora_test::g_headerFields, MessageLanguage::English).empty());
}

// English has its own phrase for each step, while Japanese uses the same words for Open and
// Replace, so there only the reason can tell the two apart.
TEST(Messages, FileErrorsNameTheStepAndTheReason) {
  struct Case {
    FileStep step;
    const char* english;
    const char* japanese;
  };
  const Case cases[] = {
      {FileStep::Open, "f: cannot open: why", "f: ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ: why"},
      {FileStep::Read, "f: cannot read: why", "f: ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ: why"},
      {FileStep::Write, "f: cannot write: why", "f: ﾌｧｲﾙﾗｲﾄｴﾗｰ: why"},
      {FileStep::Replace, "f: cannot replace: why", "f: ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ: why"},
  };
  for (const Case& c : cases) {
    // The reason goes into both languages unchanged, after the words for the step.
    FileError error{c.step, "why"};
    FileMessage english = FileErrorMessage("f", error, MessageLanguage::English);
    FileMessage japanese = FileErrorMessage("f", error, MessageLanguage::Japanese);
    EXPECT_EQ(english.file + ": " + english.text, c.english);
    EXPECT_EQ(japanese.file + ": " + japanese.text, c.japanese);
  }
}

TEST(Messages, EachFrontEndNamesWhatItsUserSets) {
  struct Case {
    // Glyph messages give the code, the glyph's width and height, its column and row, then the
    // cell, with a line number in front for BDF. Ink of 6 x 10 at column 1, row 2 needs 2 + 10 =
    // 12 rows of a cell that has 11, though its 1 + 6 = 7 columns fit in 8.
    Message message;
    MessageWords words;
    const char* text;
  };
  // Arguments are matched by position. The English texts use both of these and the Japanese ones
  // only the first, so a text may leave an argument out.
  const Message readsAs{MessageId::ReadsAs, {"psf", "PSF font"}};
  // A text may also take its arguments in another order: ImageSizeOfCell gives the cell last, 8
  // and 16, but the Japanese sentence names it before the two sizes that would fit. The numbers in
  // a row agree with each other: 256 x 32 is ambiguous because it holds 256 cells of 1 x 32 side
  // by side, or 16 x 16 cells of 16 x 2, and 256 characters of 16 bytes make the 4096 values asked
  // for.
  const Case cases[] = {
      {readsAs,
       {MessageLanguage::English, FrontEnd::Converter},
       "this file reads with --from psf (PSF font)"},
      {readsAs,
       {MessageLanguage::English, FrontEnd::Page},
       "choose From: psf to read this file (PSF font)"},
      {readsAs,
       {MessageLanguage::Japanese, FrontEnd::Converter},
       "このファイルは --from psf で読めます"},
      {readsAs,
       {MessageLanguage::Japanese, FrontEnd::Page},
       "このファイルは From で psf を選ぶと読めます"},
      {{MessageId::CheckHeight, {"16", "8"}},
       {MessageLanguage::Japanese, FrontEnd::Page},
       "縦ドット数が違います: 縦 16 ドット、8 ドットでなければなりません"},
      {{MessageId::BdfGlyphOutside, {"7", "41H", "9", "8", "0", "0", "8", "8"}},
       {MessageLanguage::English, FrontEnd::Page},
       "BDF line 7: glyph 41H is 9 x 8 pixels at column 0, row 0; it must fit the 8 x 8 cell"},
      {{MessageId::GlyphInkOutside, {"41H", "6", "10", "1", "2", "8", "11"}},
       {MessageLanguage::Japanese, FrontEnd::Converter},
       "文字 41H のインクは 6 x 10 ドットで 1 列目、2 行目にあり、8 x 11 のマスに収まりません"},
      {{MessageId::ImageAmbiguous, {"256", "32", "1", "32", "16", "2"}},
       {MessageLanguage::Japanese, FrontEnd::Page},
       "画像は 256 x 32 ドットで、1 x 32 のマスの横一列とも 16 x 2 のマスの 16 x 16 とも読めます: "
       "Size で大きさを選んでください"},
      {{MessageId::BdfFontBoxSize, {"2", "256", "8"}},
       {MessageLanguage::Japanese, FrontEnd::Converter},
       "BDF 2 行目: FONTBOUNDINGBOX は 256 x 8 ドットで、縦横とも 1-255 でなければなりません"},
      {{MessageId::PcfBoxSize, {"0", "8"}},
       {MessageLanguage::Japanese, FrontEnd::Page},
       "PCF フォントの枠は 0 x 8 ドットで、縦横とも 1-255 でなければなりません"},
      {{MessageId::PcfGlyphOutside, {"41H", "8", "9", "0", "0", "8", "8"}},
       {MessageLanguage::Japanese, FrontEnd::Converter},
       "文字 41H は 8 x 9 ドットで 0 列目、0 行目にあり、8 x 8 のマスに収まりません"},
      {{MessageId::ImageSizeOfCell, {"128", "128", "2048", "16", "128", "256", "8", "16"}},
       {MessageLanguage::Japanese, FrontEnd::Converter},
       "画像は 128 x 128 ドット、8 x 16 のマスなら 2048 x 16（横一列）か 128 x 256（16 x 16 "
       "マス）でなければなりません"},
      {{MessageId::ImageSize, {"200", "64"}},
       {MessageLanguage::Japanese, FrontEnd::Page},
       "画像は 200 x 64 ドットで、1 辺 1-64 ドットのマスの横一列（256 マス）でも 16 x 16 "
       "マスでもありません（8 x 8 のマスなら 2048 x 8 か 128 x 128、それより大きいマスは Size "
       "で指定します）"},
      {{MessageId::CCountOfSize, {"4095", "4096", "256", "16", "8", "16"}},
       {MessageLanguage::Japanese, FrontEnd::Converter},
       "リストの値は 4095 個、4096 個（256 文字 x 16 バイト、8 x 16 のマス）でなければなりません"},
      {{MessageId::PsfGlyphSize, {"8", "0"}},
       {MessageLanguage::Japanese, FrontEnd::Converter},
       "文字は 8 x 0 ドット、縦横とも 1-255 でなければなりません"},
      {{MessageId::PsfGlyphBytes, {"8", "32", "9", "16"}},
       {MessageLanguage::Japanese, FrontEnd::Converter},
       "1 文字 8 バイト、9 x 16 ドットなら 32 バイトでなければなりません"},
      {{MessageId::ImageAmbiguous, {"256", "32", "1", "32", "16", "2"}},
       {MessageLanguage::Japanese, FrontEnd::Converter},
       "画像は 256 x 32 ドットで、1 x 32 のマスの横一列とも 16 x 2 のマスの 16 x 16 とも読めます: "
       "--size で大きさを指定してください"},
      {{MessageId::FontFileTooLarge, {}},
       {MessageLanguage::Japanese, FrontEnd::Converter},
       "32 MiB を超えています。このプログラムが読むどのフォントファイルよりも大きなファイルです"},
      {{MessageId::OutputBytes, {"2048"}},
       {MessageLanguage::English, FrontEnd::Page},
       "2048 bytes: use Download"},
      {{MessageId::OutputBytes, {"2048"}},
       {MessageLanguage::Japanese, FrontEnd::Page},
       "2048 バイト: Download で保存します"},
      {{MessageId::CNotNumber, {"3", "0x1G"}},
       {MessageLanguage::Japanese, FrontEnd::Converter},
       "3 行目: '0x1G' は数ではありません"},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageText(c.message, c.words), c.text);

  // Every message has a text in each language for each front end, one line, and the page's
  // names no command-line option.
  for (int id = 0; id < static_cast<int>(MessageId::Count); ++id) {
    SCOPED_TRACE(id);
    for (MessageLanguage language : {MessageLanguage::English, MessageLanguage::Japanese}) {
      for (FrontEnd frontEnd : {FrontEnd::Converter, FrontEnd::Page}) {
        // The pattern is the text before its arguments go in, so ids without a row in the table
        // above have their wording tested too.
        const std::string text = MessagePattern(static_cast<MessageId>(id), {language, frontEnd});
        EXPECT_FALSE(text.empty());
        // A line break inside a text would spread one message over two lines of the list
        // FormatFileMessages makes.
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << text;  // U+FFFD
        if (frontEnd == FrontEnd::Page) {
          EXPECT_EQ(text.find("--"), std::string::npos) << text;
        }
      }
    }
  }
}

// The converter writes options with their dashes; the page writes the labels of its controls, or
// plain words where it speaks of a result such as the numbered listing.
TEST(Messages, SettingsRefusalsNameTheOptionOrTheControlInOneLanguage) {
  struct Case {
    // Each setting is a name and a value. One that takes no value, such as hexdump, still needs an
    // empty string here, since the loop below reads both elements.
    std::vector<std::vector<std::string>> given;
    const char* english;
    const char* englishPage;
    const char* japanese;
    const char* japanesePage;
  };
  // The bad address 0x1G is paired with ihex, the one format that takes a base, so the refusal can
  // only come from the digits. With bin, the base 1 is a good address and the refusal comes from
  // the format instead.
  const Case cases[] = {
      {{{"range", "9-3"}},
       "--range '9-3': the first code is after the last",
       "Range '9-3': the first code is after the last",
       "--range '9-3': 先頭のコードが末尾のコードより後です",
       "Range '9-3': 先頭のコードが末尾のコードより後です"},
      {{{"format", "ihex"}, {"base", "0x1G"}},
       "--base '0x1G': not a decimal or 0x address",
       "Base '0x1G': not a decimal or 0x address",
       "--base '0x1G': 10 進のアドレスでも 0x のアドレスでもありません",
       "Base '0x1G': 10 進のアドレスでも 0x のアドレスでもありません"},
      {{{"order", "sideways"}},
       "--order 'sideways': must be one of rows-from-top, rows-from-bottom, columns-from-left, "
       "columns-from-right",
       "Order 'sideways': must be one of rows-from-top, rows-from-bottom, columns-from-left, "
       "columns-from-right",
       "--order 'sideways': rows-from-top, rows-from-bottom, columns-from-left, "
       "columns-from-right のどれかでなければなりません",
       "Order 'sideways': rows-from-top, rows-from-bottom, columns-from-left, "
       "columns-from-right のどれかでなければなりません"},
      // A rule between settings, checked once every value passed.
      {{{"format", "asm-ca65"}, {"name", "lda"}},
       "--name 'lda': not a label of asm-ca65",
       "Name 'lda': not a label of asm-ca65",
       "--name 'lda': asm-ca65 のラベルにはなりません",
       "Name 'lda': asm-ca65 のラベルにはなりません"},
      {{{"format", "bin"}, {"base", "1"}},
       "option '--base' means nothing for --format bin (only for ihex)",
       "Base means nothing for Format: bin (only for ihex)",
       "オプション '--base' は --format bin では意味がありません（ihex だけのものです）",
       "Base は Format の bin では意味がありません（ihex だけのものです）"},
      {{{"hexdump", ""}, {"size", "8x16"}},
       "option '--size' means nothing for '--hexdump' and '--header', which show the file as it "
       "is",
       "Size means nothing for the hex listing and the header fields, which show the file as it is",
       "オプション '--size' は '--hexdump' と '--header' では意味がありません（ファイルをそのまま"
       "示します）",
       "Size は16進のリストとヘッダーの項目では意味がありません（ファイルをそのまま示します）"},
      {{{"listing", ""}, {"size", "12x24"}},
       "option '--listing' numbers the source of 8x8 fonts only, not of 12x24 cells",
       "the numbered listing is of the source of 8x8 fonts only, not of 12x24 cells",
       "オプション '--listing' は 8x8 のフォントのソースにだけ使えます（12x24 "
       "のセルには使えません）",
       "番号付きのリストは 8x8 のフォントのソースにだけあります（12x24 のセルにはありません）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    std::vector<GivenSetting> given;
    for (const std::vector<std::string>& each : c.given) {
      given.push_back({FindSetting(each[0]), each[1], ""});
      // Stops the test at a name the settings table lacks, before TakeSettings is handed a null
      // row.
      ASSERT_NE(given.back().row, nullptr);
    }
    ConversionOptions options;
    std::vector<SettingRefusal> refusals;
    ASSERT_EQ(TakeSettings(given, OutputTarget(), &options, &refusals), -1);
    // Has to hold before the first refusal is read, and shows that one mistake is reported once.
    ASSERT_EQ(refusals.size(), 1u);
    const Message& message = refusals[0].message;
    EXPECT_EQ(MessageText(message, {MessageLanguage::English, FrontEnd::Converter}), c.english);
    EXPECT_EQ(MessageText(message, {MessageLanguage::English, FrontEnd::Page}), c.englishPage);
    EXPECT_EQ(MessageText(message, {MessageLanguage::Japanese, FrontEnd::Converter}), c.japanese);
    EXPECT_EQ(MessageText(message, {MessageLanguage::Japanese, FrontEnd::Page}), c.japanesePage);
  }
}

}  // namespace
}  // namespace pixmora
