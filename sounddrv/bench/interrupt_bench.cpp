// Serves ramp interrupts over 32 voices: each interrupt brings the stopped ramps of `voices`
// voices (1: one voice after another; 32: all of them at once), whose envelopes move on a
// stage each time. Run under callgrind, it shows what an interrupt costs inside the handler.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "busy_card.h"

int main(int argc, char** argv)
{
    const int interrupts = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int voices = argc > 2 ? std::atoi(argv[2]) : 1;
    if (interrupts <= 0 || voices < 1 || voices > 32) {
        std::fprintf(stderr, "usage: %s [interrupts] [voices per interrupt, 1 to 32]\n", argv[0]);
        return 2;
    }
    try {
        Running_Driver d;
        prepare_envelopes(d.windows);
        start_all_ramps(d);
        int next_voice = 0;
        long writes = 0;
        for (int n = 0; n < interrupts; ++n) {
            for (int i = 0; i < voices; ++i, next_voice = (next_voice + 1) % 32) {
                const auto v = static_cast<uint8_t>(next_voice);
                d.windows.set_byte(sndvirtd::Envelope_Stages, v, static_cast<uint8_t>(n % 5));
                d.card.complete_ramp(v);
            }
            d.interrupt();
            writes += static_cast<long>(d.card.register_writes().size());
            d.card.clear_register_writes();
            d.log().clear();
        }
        std::printf("%d interrupts, %d voice(s) each, %.1f register writes per interrupt\n", interrupts, voices,
                    static_cast<double>(writes) / interrupts);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
