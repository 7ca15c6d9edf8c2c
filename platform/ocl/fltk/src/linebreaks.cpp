/*
 * Converts editor text between the core's CR LF line breaks and the widget's LF ones. It also maps
 * byte positions from one form to the other. Both position functions clamp to the text's length.
 */
#include "linebreaks.h"

#include <algorithm>

std::string toWidgetText(const std::string& coreText) {
    std::string shown;
    shown.reserve(coreText.size());
    for (std::size_t i = 0; i < coreText.size(); ++i) {
        // The CR of a CR LF pair is dropped and its LF copied next, while a lone CR becomes LF. So
        // "a\r\nb\rc" becomes "a\nb\nc".
        if (coreText[i] != '\r') shown += coreText[i];
        else if (i + 1 == coreText.size() || coreText[i + 1] != '\n') shown += '\n';
    }
    return shown;
}

std::string toCoreText(const std::string& widgetText) {
    std::string kept;
    kept.reserve(widgetText.size() + widgetText.size() / 16);
    for (const char c : widgetText) {
        // Every LF gains a CR, so a lone CR that came from the core returns as CR LF.
        if (c == '\n') kept += '\r';
        kept += c;
    }
    return kept;
}

std::size_t toWidgetPosition(const std::string& coreText, std::size_t corePosition) {
    corePosition = std::min(corePosition, coreText.size());
    std::size_t shown = 0;
    for (std::size_t i = 0; i < corePosition; ++i)
        if (coreText[i] != '\r' || i + 1 == coreText.size() || coreText[i + 1] != '\n') ++shown;
    return shown;
}

std::size_t toCorePosition(const std::string& widgetText, std::size_t widgetPosition) {
    widgetPosition = std::min(widgetPosition, widgetText.size());
    // Each LF before the position stands for one extra CR in the core text.
    return widgetPosition + static_cast<std::size_t>(std::count(widgetText.begin(),
                                                                widgetText.begin() + static_cast<long>(widgetPosition), '\n'));
}
