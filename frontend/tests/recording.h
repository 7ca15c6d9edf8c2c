// Program starts and desktop objects recorded, not made, for as long as the object lives.
#pragma once

#include "os2/record.h"

class RecordedStarts {
public:
    RecordedStarts() { os2::recordStarts(true); }
    ~RecordedStarts() { os2::recordStarts(false); }
    RecordedStarts(const RecordedStarts&) = delete;
    RecordedStarts& operator=(const RecordedStarts&) = delete;
};
