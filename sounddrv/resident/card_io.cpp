/*
 * Each access selects a register, then moves its data through the 8-bit or 16-bit data port named
 * in resident.ports, so those ports must already be rebased. Voice registers act on the voice last
 * passed to select_voice.
 */
#include "resident/card_io.h"

#include "resident/resident_data.h"
#include "vmm/ports.h"

namespace sndvirtd {

namespace {

constexpr uint16_t Delay_Port = 0x107;  // fixed, whatever the card's base port
constexpr int Delay_Reads = 7;

// Registers below 0x41 are voice registers and are read under their number | 0x80, so 0x0D is read
// as 0x8D. The global registers 0x41 and 0x49 pass through unchanged.
uint8_t read_number(uint8_t reg) { return reg < Reg_Dma_Control ? static_cast<uint8_t>(reg | Read_Voice_Register) : reg; }

}  // namespace

void select_voice(uint8_t voice) { vmm::outp(resident.ports[Voice_Select], voice); }

void select_register(uint8_t reg) { vmm::outp(resident.ports[Register_Select], reg); }

void write_register8(uint8_t reg, uint8_t value)
{
    select_register(reg);
    vmm::outp(resident.ports[Data_8], value);
}

void write_register16(uint8_t reg, uint16_t value)
{
    select_register(reg);
    vmm::outpw(resident.ports[Data_16], value);
}

uint8_t read_data8() { return vmm::inp(resident.ports[Data_8]); }

uint8_t read_register8(uint8_t reg)
{
    select_register(read_number(reg));
    return read_data8();
}

uint16_t read_register16(uint8_t reg)
{
    select_register(read_number(reg));
    return vmm::inpw(resident.ports[Data_16]);
}

void SNDVIRTD_IO_Delay()
{
    // The delay is seven reads of the fixed port 0x107, and their values are thrown away.
    for (int i = 0; i < Delay_Reads; ++i)
        vmm::inp(Delay_Port);
}

}  // namespace sndvirtd
