// The settings in a command file: every line after the first line that begins with the marker
// "KAVRUN_CONF" (in any letter case). Lines are read in bounded parts, never held whole, so a
// file without line feeds costs no more memory than any other.
#pragma once

#include "os2/textstream.h"

namespace kvldr {

// Reads up to and including the marker line. False when the text ends first or a read fails
// (see TextReader::failed).
bool skipToMarker(os2::TextReader& in);

// Copies the rest of the text: each line as read (a CR before its LF dropped), its line end
// written as CR LF, a last line without a line end left without one.
void copySettings(os2::TextReader& in, os2::TextFileWriter& out);

}  // namespace kvldr
