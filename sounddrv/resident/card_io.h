#pragma once
// Register access on the card: a register is selected, then written or read through the 8-bit
// or 16-bit data port; voice registers apply to the selected voice and read under their
// number plus 0x80.
#include <cstdint>

namespace sndvirtd {

enum Card_Register : uint8_t {
    Reg_Voice_Control = 0x00,
    Reg_Start_High = 0x02,
    Reg_Start_Low = 0x03,
    Reg_End_High = 0x04,
    Reg_End_Low = 0x05,
    Reg_Ramp_Rate = 0x06,
    Reg_Ramp_Start = 0x07,
    Reg_Ramp_End = 0x08,
    Reg_Current_Volume = 0x09,
    Reg_Current_High = 0x0A,
    Reg_Current_Low = 0x0B,
    Reg_Volume_Control = 0x0D,
    Reg_Interrupt_Source = 0x0F,
    Reg_Dma_Control = 0x41,
    Reg_Sampling_Control = 0x49,
};
inline constexpr uint8_t Read_Voice_Register = 0x80;  // added to a voice register's number

void select_voice(uint8_t voice);
void select_register(uint8_t reg);
void write_register8(uint8_t reg, uint8_t value);
void write_register16(uint8_t reg, uint16_t value);
// A voice register under its own number; a global register (0x41, 0x49) as it is.
uint8_t read_register8(uint8_t reg);
uint16_t read_register16(uint8_t reg);
uint8_t read_data8();

// A short bus delay after register writes the card needs time for.
void SNDVIRTD_IO_Delay();

}  // namespace sndvirtd
