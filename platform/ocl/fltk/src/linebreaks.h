// The editor's text is kept with CR LF line breaks; the widget shows it with LF. A lone CR
// also breaks a line, so it is shown as LF too.
#pragma once

#include <string>

std::string toWidgetText(const std::string& coreText);
std::string toCoreText(const std::string& widgetText);
// A position in one form of the text, counted in bytes, in the other form.
std::size_t toWidgetPosition(const std::string& coreText, std::size_t corePosition);
std::size_t toCorePosition(const std::string& widgetText, std::size_t widgetPosition);
