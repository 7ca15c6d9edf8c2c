#pragma once
#include <cstdint>

namespace sndvirtd {

// Finds the codec that "codec_base" names or, when none answers, reads the board revision;
// sets the codec ports and returns the card flags.
uint8_t detect_card_flags();

}  // namespace sndvirtd
