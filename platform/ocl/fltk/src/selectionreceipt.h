// The text of an X selection (the clipboard or the primary selection), received from the program
// that holds it, whole: in one piece or in chunks (an INCR transfer). This replaces FLTK's own
// receipt, which in the toolkit as Debian 12 ships it stops a chunked transfer at the first other
// event and crashes on a large one.
//
// The receipt waits for the owner before it returns; the other events stay queued for FLTK. It
// asks for UTF-8 text only, into a property of a window of its own that no widget sees. An
// answer that comes after the receipt gave up is dropped.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

enum class SelectionSource { clipboard, primary };

// A paste takes at most this much: far beyond any settings or command text, and the editors
// keep several copies of their text and copy it whole on each keystroke.
inline constexpr std::size_t kMostSelectionBytes = std::size_t{16} << 20;
// The owner is given up once it has sent nothing for this long.
inline constexpr std::chrono::seconds kOwnerSilence{10};

struct SelectionText {
    enum class Outcome {
        text,      // whole
        none,      // nothing to paste: no owner, or no text to give
        silent,    // the owner sent nothing for kOwnerSilence
        tooLarge,  // more than kMostSelectionBytes
    };
    Outcome outcome;
    std::string text;
};

// Needs the display open; the time is that of the event that asked for the paste.
SelectionText receiveSelection(SelectionSource source, unsigned long time);
// Whether this process holds the selection itself (FLTK, after a copy): then FLTK has its text.
bool holdsSelection(SelectionSource source);
