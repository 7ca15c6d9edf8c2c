// The editor's text as the core keeps it and as the widget shows it. The core text is bytes with
// CR LF line breaks; the widget takes UTF-8 as a C string, with LF breaks. Each piece of the core
// text shows as one piece of the widget's: CR LF and a lone CR as LF; a whole UTF-8 character as
// itself; any other byte (a NUL, or one that is not UTF-8, such as a Latin-1 letter) as U+FFFD, the
// replacement character, so that no text is cut at a NUL and no line break is taken into a
// character. Only the core text holds the bytes: an edit made in the widget is applied to it by
// position, so the bytes around the edit stay as they were.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::string toWidgetText(std::string_view coreText);
// A position in one form of the text, counted in bytes, in the other form. A position inside a
// piece counts as the piece's end, between CR and LF as the line's end; one beyond the text as the
// text's end.
std::size_t toWidgetPosition(std::string_view coreText, std::size_t corePosition);
std::size_t toCorePosition(std::string_view coreText, std::size_t widgetPosition);

struct CoreEdit {
    std::string text;
    std::size_t cursor;  // just after what was inserted
};
// The core text after the widget replaced `deleted` bytes at `position` of its text (toWidgetText
// of the core text) by `inserted`, whose LF breaks become CR LF.
CoreEdit applyWidgetEdit(std::string_view coreText, std::size_t position, std::size_t deleted,
                         std::string_view inserted);
