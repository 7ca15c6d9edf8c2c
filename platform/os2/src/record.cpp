/*
 * Keeps process-wide lists of program starts and objects in one shared static. recordStarts clears
 * both lists and sets whether starts are recorded. recordStart and recordObject append an entry
 * and return the new count, which is the entry's one-based number.
 */
#include "os2/record.h"

namespace os2 {

namespace {

struct Records {
    bool on = false;
    std::vector<StartRecord> starts;
    std::vector<ObjectRecord> objects;
};

Records& records() {
    static Records all;
    return all;
}

}  // namespace

void recordStarts(bool on) { records() = Records{on, {}, {}}; }

bool recordingStarts() { return records().on; }

const std::vector<StartRecord>& recordedStarts() { return records().starts; }

const std::vector<ObjectRecord>& recordedObjects() { return records().objects; }

int recordStart(StartRecord start) {
    records().starts.push_back(std::move(start));
    return static_cast<int>(records().starts.size());
}

unsigned long recordObject(ObjectRecord object) {
    records().objects.push_back(std::move(object));
    return records().objects.size();
}

}  // namespace os2
