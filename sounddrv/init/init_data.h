#pragma once
// The initialisation part's data and procedures: used during Sys_Critical_Init and
// Device_Init only, and never again afterwards.
#include <array>
#include <cstdint>

#include "vmm/ddb.h"

namespace sndvirtd {

inline constexpr char Section[] = "ultrasnd.drv";
inline constexpr char Key_Irq[] = "gf1_int";
inline constexpr char Key_Port[] = "port";
inline constexpr char Key_Codec_Base[] = "codec_base";
inline constexpr char Key_Buffer_A[] = "buf_size_a";
inline constexpr char Key_Buffer_B[] = "buf_size_b";
inline constexpr char Fixed_Word[] = "FIXED";
inline constexpr char Empty_Text[] = "";

inline constexpr uint16_t Default_Irq = 11;
inline constexpr uint16_t Default_Base_Port = 0x220;
inline constexpr uint16_t Default_Buffer_Size = 8192;
inline constexpr uint16_t Min_Buffer_Size = 512;
inline constexpr std::size_t Work_Buffer_Size = 132;  // a value text of 131 and its zero

struct Init_Data {
    std::array<char, Work_Buffer_Size> work_buffer{};
    uint16_t buffer_size_a = 0;
    uint16_t buffer_size_b = 0;
    vmm::VPICD_IRQ_Descriptor irq_descriptor;
};

extern Init_Data init;
Init_Data initial_init_data();

bool SNDVIRTD_Sys_Critical_Init();
bool SNDVIRTD_Device_Init();
void SNDVIRTD_Get_Buffer_Sizes();

}  // namespace sndvirtd
