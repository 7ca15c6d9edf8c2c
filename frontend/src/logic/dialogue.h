// The message box as the file logic sees it, and the one question a save asks before it replaces
// a file.
#pragma once

#include <string>
#include <vector>

// What the file operations need of the message box.
class Dialogue {
public:
    virtual ~Dialogue() = default;
    virtual void inform(const std::string& text) = 0;
    // True for Yes only: No, and a question closed unanswered, say no.
    virtual bool confirm(const std::string& question) = 0;
};

// The message for a file that could not be read or written: the heading, then the file and the
// reason on a line of their own ("Icon not copied\n/g/game.ico: No space left on device").
std::string fileFailure(const std::string& heading, const std::string& file, const std::string& reason);

// Asks once before a save replaces what is under the paths: "Overwrite existing file?", then each
// path where something is (a link to nothing too) on its own line. True when the save is to be
// cancelled: the user said No. False, without asking, when nothing is under any of them.
bool confirmOverwrite(const std::vector<std::string>& paths, Dialogue& dialogue);
