#include <cstdlib>

#include "fuzz_file.h"
#include "os2/textstream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    os2::TextReader reader(fuzzsupport::writeInput(data, size));
    os2::TextLine line;
    size_t total = 0;
    while (reader.readLine(line)) total += line.text.size() + (line.ended ? 1 : 0);
    if (total > size) std::abort();  // a line can only shrink the text
    return 0;
}
