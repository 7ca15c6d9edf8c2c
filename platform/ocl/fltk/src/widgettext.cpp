/*
 * Converts between the core's byte text and the widget's UTF-8 text piece by piece. pieceAt
 * decides how many bytes one piece takes in each form, and the text converter and both position
 * maps walk the core text with it, so they agree on every boundary. applyWidgetEdit turns widget
 * positions back into core byte offsets and splices in only the inserted text, leaving the core
 * bytes around it as they were.
 */
#include "widgettext.h"

#include <algorithm>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Bytes one piece takes in the core text and in the widget text.
struct Piece {
    std::size_t coreSize, widgetSize;
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the UTF-8 character the lead byte opens, 0 when it opens none. The second byte's
// range rules out overlong forms, surrogates and code points past U+10FFFF.
std::size_t characterSize(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return 1;
    struct Form { unsigned char first, last, secondLow, secondHigh; std::size_t size; };
    static constexpr Form kForms[] = {
        {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
        {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
        {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
    };
    const auto form = std::find_if(std::begin(kForms), std::end(kForms),
                                   [lead](const Form& f) { return lead >= f.first && lead <= f.last; });
    // A character cut off by the text's end counts as none, so its lead byte alone is replaced;
    // this check also keeps the reads below inside the text.
    if (form == std::end(kForms) || text.size() - at < form->size) return 0;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < form->secondLow || second > form->secondHigh) return 0;
    for (std::size_t i = 2; i < form->size; ++i)
        if (!isContinuation(static_cast<unsigned char>(text[at + i]))) return 0;
    return form->size;
}

Piece pieceAt(std::string_view core, std::size_t at) {
    // CR LF takes two core bytes, a lone CR one; both show as one LF.
    if (core[at] == '\r') return {at + 1 < core.size() && core[at + 1] == '\n' ? 2u : 1u, 1};
    if (core[at] == '\0') return {1, kReplacement.size()};
    const std::size_t size = characterSize(core, at);
    // An invalid byte takes only itself, so the next byte is looked at afresh as a possible lead
    // byte.
    return size == 0 ? Piece{1, kReplacement.size()} : Piece{size, size};
}

std::string withCrLf(std::string_view widgetText) {
    std::string kept;
    kept.reserve(widgetText.size() + widgetText.size() / 16);
    for (const char c : widgetText) {
        if (c == '\n') kept += '\r';
        kept += c;
    }
    return kept;
}

}  // namespace

std::string toWidgetText(std::string_view coreText) {
    std::string shown;
    shown.reserve(coreText.size());
    for (std::size_t at = 0; at < coreText.size();) {
        const Piece piece = pieceAt(coreText, at);
        // Tested before the sizes, since a lone CR has equal sizes and would otherwise be copied
        // as CR.
        if (coreText[at] == '\r') shown += '\n';
        else if (piece.coreSize == piece.widgetSize) shown.append(coreText.substr(at, piece.coreSize));
        else shown += kReplacement;
        at += piece.coreSize;
    }
    return shown;
}

std::size_t toWidgetPosition(std::string_view coreText, std::size_t corePosition) {
    std::size_t shown = 0;
    for (std::size_t at = 0; at < std::min(corePosition, coreText.size());) {
        const Piece piece = pieceAt(coreText, at);
        // Inside a piece: the piece's end, but inside CR LF the LF's start; in "ab\r\n", core
        // position 3 gives 2.
        if (at + piece.coreSize > corePosition) return shown + (coreText[at] == '\r' ? 0 : piece.widgetSize);
        shown += piece.widgetSize;
        at += piece.coreSize;
    }
    return shown;
}

std::size_t toCorePosition(std::string_view coreText, std::size_t widgetPosition) {
    std::size_t shown = 0, at = 0;
    // Stops at the first piece boundary at or past the widget position, so a position inside a
    // U+FFFD maps to the end of the byte it stands for.
    while (at < coreText.size() && shown < widgetPosition) {
        const Piece piece = pieceAt(coreText, at);
        shown += piece.widgetSize;
        at += piece.coreSize;
    }
    return at;
}

CoreEdit applyWidgetEdit(std::string_view coreText, std::size_t position, std::size_t deleted,
                         std::string_view inserted) {
    const std::size_t from = toCorePosition(coreText, position);
    const std::size_t to = toCorePosition(coreText, position + deleted);
    // From core "a\r\nb", widget position 1, one byte deleted and "x\n" inserted: from is 1, to is
    // 3, the text becomes "ax\r\nb" and the cursor 4.
    CoreEdit edit{std::string(coreText.substr(0, from)) + withCrLf(inserted), 0};
    edit.cursor = edit.text.size();
    edit.text.append(coreText.substr(to));
    return edit;
}
