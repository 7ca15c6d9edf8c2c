#pragma once
// The driver loaded afresh on a simulated machine with the card, and SYSTEM.INI's
// "ultrasnd.drv" section holding the given lines.
#include <cstdint>
#include <string>

#include "resident/resident_data.h"
#include "sndvirtd.h"
#include "vmm/constants.h"
#include "wavecard/bench.h"

struct Driver {
    explicit Driver(const std::string& ini_lines, uint16_t base = 0x220, uint16_t irq = 11)
        : bench(base, irq)
    {
        sndvirtd::load_module();
        bench.machine.system_ini().load("[386Enh]\nport=0x300\n[ultrasnd.drv]\n" + ini_lines);
    }
    bool control(uint32_t message)
    {
        return sndvirtd::SNDVIRTD_DDB.DDB_Control_Proc(message, vmm::Machine::Sys_VM_Handle);
    }
    // Sys_Critical_Init, then Device_Init; true: one of them failed.
    bool start() { return control(vmm::Sys_Critical_Init) || control(vmm::Device_Init); }
    vmm::Log& log() { return bench.machine.log(); }

    wavecard::Bench bench;
    wavecard::WaveCard& card = bench.card;
    const sndvirtd::Resident_Data& resident = sndvirtd::resident;
};
