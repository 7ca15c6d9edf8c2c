// The completion of the program block's markers.
#pragma once

#include "logic/editortext.h"
#include "logic/markedsection.h"
#include "logic/sectionmarkers.h"

// Both markers as the text's last lines, right below its last line.
void appendEmptyBlock(EditorText& autoexec);

// Makes the block whole and finds it again: a start marker without an end marker below gets one
// right below it, a lone end marker gets a start marker right above it, and a text with neither
// gets both as its last lines.
MarkedSection wholeProgramSection(EditorText& autoexec);
