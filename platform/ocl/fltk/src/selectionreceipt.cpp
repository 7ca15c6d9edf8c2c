#include "selectionreceipt.h"

#define FL_INTERNALS  // for fl_message_window, the window FLTK's own copies are held by
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <optional>
#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

Atom atomNamed(const char* name) { return XInternAtom(fl_display, name, False); }

Atom selectionAtom(SelectionSource source) {
    return source == SelectionSource::clipboard ? atomNamed("CLIPBOARD") : XA_PRIMARY;
}

// The requestor window's events: the owner's answer and the notes on its property.
bool isOurs(const XEvent& event, Window requestor) {
    return (event.type == SelectionNotify || event.type == PropertyNotify) && event.xany.window == requestor;
}

Bool matchesRequestor(Display*, XEvent* event, XPointer requestor) {
    return isOurs(*event, *reinterpret_cast<Window*>(requestor)) ? True : False;
}

// What reaches FLTK of them came after a receipt gave up; FLTK would take an answer as its own.
int dropLateAnswers(void* event, void* requestor) {
    return isOurs(*static_cast<const XEvent*>(event), *static_cast<Window*>(requestor)) ? 1 : 0;
}

// An unmapped window that only the receipt uses, made on the first paste.
Window requestorWindow() {
    static Window window = None;
    if (window == None) {
        window = XCreateSimpleWindow(fl_display, DefaultRootWindow(fl_display), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(fl_display, window, PropertyChangeMask);
        Fl::add_system_handler(dropLateAnswers, &window);
    }
    return window;
}

// The requestor's next event, leaving the others queued; none once the owner has been silent
// for too long.
std::optional<XEvent> nextEvent(Window requestor) {
    const Clock::time_point end = Clock::now() + kOwnerSilence;
    XEvent event;
    while (!XCheckIfEvent(fl_display, &event, matchesRequestor, reinterpret_cast<XPointer>(&requestor))) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd readable{ConnectionNumber(fl_display), POLLIN, 0};
        poll(&readable, 1, static_cast<int>(left));
    }
    return event;
}

// The owner's answer. The property notes before it come from the request itself: the property's
// deletion, and the owner's writing of the answer.
std::optional<XSelectionEvent> answerTo(Window requestor) {
    for (std::optional<XEvent> event = nextEvent(requestor); event; event = nextEvent(requestor))
        if (event->type == SelectionNotify) return event->xselection;
    return std::nullopt;
}

// The owner wrote the property anew: the next chunk.
bool nextChunkWritten(Window requestor, Atom property) {
    for (std::optional<XEvent> event = nextEvent(requestor); event; event = nextEvent(requestor))
        if (event->type == PropertyNotify && event->xproperty.atom == property &&
            event->xproperty.state == PropertyNewValue)
            return true;
    return false;
}

struct Property {
    Atom type = None;
    std::string bytes;  // of text; nothing of other formats
    bool whole = true;  // false: more than a paste takes, and left in place
};

// Reads the property and deletes it, which asks an owner sending in chunks for the next one.
Property takeProperty(Window requestor, Atom property) {
    constexpr long kMostLongs = kMostSelectionBytes / 4 + 1;
    Property taken;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(fl_display, requestor, property, 0, kMostLongs, True, AnyPropertyType,
                           &taken.type, &format, &count, &left, &data) != Success)
        return taken;
    if (data && format == 8) taken.bytes.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    taken.whole = left == 0 && taken.bytes.size() <= kMostSelectionBytes;
    return taken;
}

// Chunks follow one another until an empty one.
SelectionText collectChunks(Window requestor, Atom property) {
    std::string text;
    for (;;) {
        if (!nextChunkWritten(requestor, property)) return {SelectionText::Outcome::silent, {}};
        const Property chunk = takeProperty(requestor, property);
        if (!chunk.whole || text.size() + chunk.bytes.size() > kMostSelectionBytes)
            return {SelectionText::Outcome::tooLarge, {}};
        if (chunk.bytes.empty()) return {SelectionText::Outcome::text, std::move(text)};
        text += chunk.bytes;
    }
}

}  // namespace

SelectionText receiveSelection(SelectionSource source, unsigned long time) {
    const Window requestor = requestorWindow();
    const Atom property = atomNamed("KV_SELECTION");
    XDeleteProperty(fl_display, requestor, property);
    const Atom utf8 = atomNamed("UTF8_STRING");
    XConvertSelection(fl_display, selectionAtom(source), utf8, property, requestor, time);
    const std::optional<XSelectionEvent> answer = answerTo(requestor);
    if (!answer) return {SelectionText::Outcome::silent, {}};
    if (answer->property == None) return {SelectionText::Outcome::none, {}};
    Property first = takeProperty(requestor, property);
    if (first.type == atomNamed("INCR")) return collectChunks(requestor, property);
    if (!first.whole) return {SelectionText::Outcome::tooLarge, {}};
    return {SelectionText::Outcome::text, std::move(first.bytes)};
}

bool holdsSelection(SelectionSource source) {
    return XGetSelectionOwner(fl_display, selectionAtom(source)) == fl_message_window;
}
