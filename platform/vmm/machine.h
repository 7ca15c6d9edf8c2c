#pragma once
// The simulated Windows 3.x machine: one system virtual machine, linear memory and selectors,
// physical pages, SYSTEM.INI, the NMI chain, VPICD's sixteen IRQs, priority VM events, nested
// execution with far procedures of a simulated 16-bit driver, and the port bus. The services
// (services.h, ports.h) work on the machine that was constructed last and is still alive.
// Tests act as the hardware and as the code around the driver through the members below.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "vmm/client_regs.h"
#include "vmm/ddb.h"
#include "vmm/log.h"
#include "vmm/memory.h"
#include "vmm/ports.h"
#include "vmm/profile.h"

namespace vmm {

struct VM {
    uint32_t handle;
    Client_Reg_Struc client;
    bool interrupts_enabled = true;  // the VM's virtual interrupt flag (PEF_Wait_For_STI)
};

// A routine of the simulated 16-bit driver, run by Resume_Exec when the VM far-calls it.
using Far_Proc = std::function<void(Client_Reg_Struc&)>;

struct Priority_Event {
    uint32_t boost, vm, flags, ref_data;
    Event_Proc proc;
    uint32_t timeout;
};

class Machine {
public:
    static constexpr uint32_t Sys_VM_Handle = 0x80010000;
    static constexpr uint32_t Conventional_Size = 0x110000;  // V86 reach: 1 MB + 64 KB
    static constexpr uint16_t Stack_Selector = 0x0117;
    static constexpr uint32_t Stack_Base = 0x00080000;

    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    static Machine& current();

    Log& log() { return log_; }
    LinearMemory& memory() { return memory_; }
    Selectors& selectors() { return selectors_; }
    VM& sys_vm() { return sys_vm_; }
    Profile& system_ini() { return system_ini_; }
    void attach_ports(PortDevice* device) { ports_ = device; }
    PortDevice* port_device() const { return ports_; }
    uint64_t spin_iterations() const { return spin_iterations_; }
    void add_spin(uint32_t n) { spin_iterations_ += n; }

    // Memory for the simulated 16-bit driver: a new protected-mode segment of `size` bytes.
    uint16_t new_segment(uint32_t size, uint8_t fill = 0);
    // Linear address of sel:off (or seg:off for a V86 segment); throws when it lies outside.
    uint32_t linear(uint16_t segment, uint16_t offset, bool v86 = false) const;
    // The client stack, as the caller pushes and pops around an API call (not logged).
    void push_client_word(uint16_t word);
    uint16_t pop_client_word();

    // Physical memory for _PageAllocate: pages marked used are never handed out.
    void mark_physical_pages_used(uint32_t first, uint32_t count);
    bool physical_page_used(uint32_t page) const { return used_pages_.count(page) != 0; }
    void use_physical_page(uint32_t page) { used_pages_.insert(page); }
    uint32_t next_system_linear(uint32_t pages);
    bool refuse_page_allocate = false;
    // Map_Lin_To_VM_Addr refuses these linear addresses.
    std::set<uint32_t> refused_vm_mappings;

    // NMI chain.
    NMI_Handler nmi_handler() const { return nmi_handler_; }
    void set_nmi_handler(NMI_Handler h) { nmi_handler_ = h; }
    void add_nmi_event(NMI_Event_Proc p) { nmi_events_.push_back(p); }
    void note_system_nmi_handler() { ++system_nmi_calls_; }
    // An NMI: the handler chain runs, which must reach the system's handler, then every hooked
    // NMI event procedure.
    void raise_nmi();
    uint32_t system_nmi_calls() const { return system_nmi_calls_; }

    // VPICD.
    struct Irq {
        bool virtualised = false;
        bool taken = false;  // owned by another device
        VPICD_IRQ_Descriptor descriptor{};
        bool masked = true;
        bool requested = false;
        bool in_service = false;
    };
    static uint32_t irq_handle(uint16_t irq) { return 0x00F10000u + irq; }
    Irq& irq_by_handle(uint32_t handle);
    Irq& irq(uint16_t number) { return irqs_.at(number); }
    // The device raises its interrupt line: the hardware interrupt procedure runs now when the
    // IRQ is unmasked and not in service, else the request waits.
    void raise_irq(uint16_t number);
    void deliver_pending_irqs();
    bool in_interrupt() const { return interrupt_depth_ > 0; }

    // Priority VM events: they only ever queue; run_events runs those whose VM can take them.
    uint32_t queue_event(const Priority_Event& e);
    const std::vector<Priority_Event>& pending_events() const { return events_; }
    std::size_t run_events();

    // Nested execution.
    void define_far_proc(uint16_t segment, uint16_t offset, Far_Proc proc);
    // Runs a far call to an address where no routine is defined; when empty, such a call raises.
    Far_Proc far_proc_elsewhere;
    int nest_depth() const { return nest_depth_; }
    void begin_nest();
    void end_nest();
    void far_call(uint16_t segment, uint16_t offset);
    void resume();

private:
    struct InterruptScope;
    uint16_t pop_word(Client_Reg_Struc& c);
    void push_word(Client_Reg_Struc& c, uint16_t w);

    Log log_;
    LinearMemory memory_;
    Selectors selectors_;
    VM sys_vm_;
    Profile system_ini_;
    PortDevice* ports_ = nullptr;
    uint64_t spin_iterations_ = 0;
    std::set<uint32_t> used_pages_;
    uint32_t next_system_linear_ = 0x80400000;
    NMI_Handler nmi_handler_;
    std::vector<NMI_Event_Proc> nmi_events_;
    uint32_t system_nmi_calls_ = 0;
    std::array<Irq, 16> irqs_{};
    int interrupt_depth_ = 0;
    std::vector<Priority_Event> events_;
    uint32_t next_event_handle_ = 1;
    std::map<std::pair<uint16_t, uint16_t>, Far_Proc> far_procs_;
    int nest_depth_ = 0;
    bool far_call_pending_ = false;
    Machine* previous_;
};

}  // namespace vmm
