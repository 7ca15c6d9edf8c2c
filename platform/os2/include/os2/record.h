// For tests: program starts and desktop objects recorded instead of made, so a test can check
// what would have been started or created without starting or creating anything.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace os2 {

struct StartRecord {
    std::string program;                 // as the caller named it
    std::vector<std::string> arguments;
    std::filesystem::path workingDir;    // the directory the program would have started in
};

struct ObjectRecord {
    std::string className, title, setup, location;
    unsigned long flags = 0;
};

// While on, startProgram and WinCreateObject only record their calls: nothing is started or
// written, and each call succeeds (process ids and object handles count up from 1). Switching
// either way clears the records.
void recordStarts(bool on);
bool recordingStarts();
const std::vector<StartRecord>& recordedStarts();
const std::vector<ObjectRecord>& recordedObjects();

// Used by the recording calls; each returns the record's number, counting from 1.
int recordStart(StartRecord start);
unsigned long recordObject(ObjectRecord object);

}  // namespace os2
