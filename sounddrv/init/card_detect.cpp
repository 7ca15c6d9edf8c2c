/*
 * Works out the card flags during initialisation. When the profile's codec_base is one of four
 * separate-codec addresses or lies in 0x300 to 0x400, it fills the codec ports, switches an
 * on-card codec on through base+0x106 and probes it. Otherwise, or when no codec answers, the
 * flags come from the board revision at base+0x506. resident.base_port must already be set.
 */
#include "init/card_detect.h"

#include "init/init_data.h"
#include "resident/resident_data.h"
#include "vmm/ports.h"
#include "vmm/services.h"

namespace sndvirtd {

namespace {

constexpr int Probe_Attempts = 1024;
constexpr uint32_t Busy_Wait_Iterations = 1024;
constexpr uint8_t Codec_Busy = 0x80;
constexpr uint8_t Codec_Id_Register = 0x0C;
constexpr uint16_t Codec_Enable_Offset = 0x106;
constexpr uint16_t Board_Revision_Offset = 0x506;

bool is_separate_codec_base(uint32_t v) { return v == 0x530 || v == 0x604 || v == 0xE80 || v == 0xF40; }
bool is_own_codec_base(uint32_t v) { return v >= 0x300 && v <= 0x400; }

bool codec_answers()
{
    const uint16_t index = resident.codec_ports[Codec_Index];
    // There are up to 1024 polls. A busy index port spins and retries; otherwise register 12 is
    // selected and its low nibble read, and only an id from 1 to 14 counts as an answer.
    for (int attempt = 0; attempt < Probe_Attempts; ++attempt) {
        if (vmm::inp(index) & Codec_Busy) {
            vmm::cpu_spin(Busy_Wait_Iterations);
            continue;
        }
        vmm::outp(index, Codec_Id_Register);
        const uint8_t id = vmm::inp(resident.codec_ports[Codec_Data]) & 0x0F;
        if (id >= 1 && id <= 14)
            return true;
    }
    return false;
}

uint8_t revision_flags(uint8_t revision)
{
    if (revision == 5)
        return Card_Rev_5 | Card_Rev_Wavetable;
    if (revision >= 6 && revision <= 9)
        return Card_Rev_Wavetable;
    if (revision >= 0x60 && revision <= 0x6F)
        return Card_Rev_6x | Card_Rev_Wavetable;
    if (revision >= 0x30 && revision <= 0x3E)
        return Card_Rev_3x;
    return 0;
}

}  // namespace

uint8_t detect_card_flags()
{
    const vmm::Profile_Int codec = vmm::Get_Profile_Hex_Int(0, Section, Key_Codec_Base);
    uint8_t flags = 0;
    if (!codec.carry && !codec.zero &&
        (is_separate_codec_base(codec.value) || is_own_codec_base(codec.value))) {
        const auto v = static_cast<uint16_t>(codec.value);
        if (is_own_codec_base(v)) {
            flags |= Card_Own_Codec;
            // For codec_base 0x32C this writes 0x42, which maps the on-card codec at 0x30C + 0x20
            // = 0x32C.
            vmm::outp(static_cast<uint16_t>(resident.base_port + Codec_Enable_Offset),
                      static_cast<uint8_t>(((v >> 4) & 0x0F) | 0x40));
        }
        resident.codec_ports = {v, static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2)};
        if (codec_answers())
            return flags | Card_Codec;
    }
    // This is reached both when codec_base is absent or unrecognised and when the codec never
    // answers, so Card_Own_Codec is dropped in the latter case.
    return revision_flags(vmm::inp(static_cast<uint16_t>(resident.base_port + Board_Revision_Offset)));
}

}  // namespace sndvirtd
