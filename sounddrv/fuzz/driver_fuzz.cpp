// A hostile run of the driver from the fuzzer's input (hostile.h): the Windows driver calls
// the API with random registers and stack words and changes its table and items at will,
// while the card model (or, with RANDOM_CARD, a card answering every read from the input)
// raises interrupts and NMIs. A broken rule raises, which ends the run as a crash.
#include <cstddef>
#include <cstdint>

#include "hostile.h"

namespace {

constexpr int Most_Steps = 64;  // keeps each input quick to run

#ifdef RANDOM_CARD
constexpr Hostile_Run::Card Card = Hostile_Run::Card::Random;
#else
constexpr Hostile_Run::Card Card = Hostile_Run::Card::Model;
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Byte_Source bytes(data, size);
    Hostile_Run(bytes, Card).run(Most_Steps);
    return 0;
}
