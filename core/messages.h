// The messages every front end shows about a file: what failed and why, or what a refused
// input holds against what is accepted. Built here, once, in English or in Japanese.
#ifndef PIXMORA_CORE_MESSAGES_H_
#define PIXMORA_CORE_MESSAGES_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/model/font_messages.h"
#include "core/strip/image_buffer.h"
#include "files/file_access.h"

namespace pixmora {

enum class MessageLanguage { English, Japanese };

// Whose words a message uses where it names what the user sets: the converter names its
// options ("--from psf"), the page its controls ("choose From: psf").
enum class FrontEnd { Converter, Page };

// The language and front end a message is formatted for.
struct MessageWords {
  MessageLanguage language = MessageLanguage::English;
  FrontEnd frontEnd = FrontEnd::Converter;
};

// The message's line in those words, UTF-8: the English text, or the Japanese one converted from
// its code page 932 bytes (after the dialog's own text of the same check, for the strip's
// checks), with the parameters put in.
std::string MessageText(const Message& message, MessageWords words);
// The id's texts, for the tests of the table: English or Japanese (UTF-8), converter or page.
std::string MessagePattern(MessageId id, MessageWords words);

// Japanese when the first non-empty of LC_ALL, LC_MESSAGES and LANG starts with "ja"; each may
// be null (unset).
MessageLanguage MessageLanguageFor(const char* lcAll, const char* lcMessages, const char* lang);
// MessageLanguageFor over the process environment.
MessageLanguage MessageLanguageFromEnvironment();

// "program: file: text\n" for each message, the form of the command-line converter's lines;
// "program: text\n" for one whose file is empty.
std::string FormatFileMessages(const char* program, const FileMessages& messages);

// The dialog's code page 932 text for a failed file step: ﾌｧｲﾙｵｰﾌﾟﾝｴﾗｰ for opening and
// replacing, ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ for reading, ﾌｧｲﾙﾗｲﾄｴﾗｰ for writing.
const char* FileStepTextCp932(FileStep step);

// What failed and the system's reason: "cannot open: No such file or directory", or in Japanese
// the dialog's text of the step, then ": " and the reason.
FileMessage FileErrorMessage(const std::string& file, const FileError& error,
                             MessageLanguage language);

// One message per test of CheckImage that the header fails, each with the value found against
// the one needed.
Messages ImageCheckRefusals(const HeaderFields& header);

}  // namespace pixmora

#endif  // PIXMORA_CORE_MESSAGES_H_
