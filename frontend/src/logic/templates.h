// The three templates: default texts read at start-up and written by "Save as default".
#pragma once

#include <string>

#include "os2/userfile.h"

// Writes an editor's whole text (every line break, a lone CR too, as CR LF) and one byte 0x1A as
// a user's file: whole or not at all, a replaced template keeping its permissions. An empty text
// writes nothing, and that is no failure; on failure the old template stays whole and the result
// says why.
os2::WriteResult saveTemplate(const std::string& fileName, const std::string& editorText);

// The message for a template that is not there.
std::string missingTemplateMessage(const std::string& fileName);
