/*
 * Carries out the machine behaviour behind the services, with a process-wide pointer making the
 * most recently constructed live Machine the one every service reaches. Stack pushes and pops go
 * through the client's SS:SP into linear memory. IRQ delivery and NMIs run driver callbacks inside
 * an InterruptScope, and events cannot run inside one. The checks throw SimulationError when a
 * driver callback breaks a system rule, such as an unbalanced stack, a missing EOI or unrestored
 * client registers.
 */
#include "vmm/machine.h"

#include "vmm/hex.h"

namespace vmm {

namespace {
// Machines stack: each constructor saves the old pointer and each destructor restores it, so they
// must be destroyed in reverse order of construction.
Machine* installed = nullptr;

void system_nmi_handler() { Machine::current().note_system_nmi_handler(); }
}  // namespace

// Marks the machine as serving an interrupt while it calls a handler.
struct Machine::InterruptScope {
    // The destructor undoes the count even when a handler throws.
    explicit InterruptScope(Machine& m) : m_(m) { ++m_.interrupt_depth_; }
    ~InterruptScope() { --m_.interrupt_depth_; }
    Machine& m_;
};

Machine::Machine() : sys_vm_{Sys_VM_Handle, {}}, nmi_handler_(system_nmi_handler), previous_(installed)
{
    memory_.map(0, Conventional_Size);
    selectors_.define(Stack_Selector, Stack_Base, 0xFFFF);
    sys_vm_.client.SS = Stack_Selector;
    // The client stack starts at 0x0117:0xFFF0, which is linear 0x80000 + 0xFFF0 = 0x8FFF0, inside
    // the mapped conventional memory.
    sys_vm_.client.ESP.set_d(0xFFF0);
    // The timer, keyboard and cascade belong to the system.
    for (uint16_t n : {0, 1, 2})
        irqs_[n].taken = true;
    mark_physical_pages_used(0, 0x10);
    events_.reserve(64);  // queuing at interrupt time allocates nothing
    installed = this;
}

Machine::~Machine() { installed = previous_; }

Machine& Machine::current()
{
    if (installed == nullptr)
        throw SimulationError("a service was called with no simulated machine");
    return *installed;
}

uint16_t Machine::new_segment(uint32_t size, uint8_t fill)
{
    // Whole pages are reserved: size 0x1800 takes (0x1800 + 0xFFF) / 0x1000 = 2 pages. A size of 0
    // makes map throw before any selector is allocated.
    const uint32_t base = next_system_linear((size + 0xFFF) / 0x1000);
    memory_.map(base, size, fill);
    return selectors_.allocate(base, size - 1);
}

uint32_t Machine::linear(uint16_t segment, uint16_t offset, bool v86) const
{
    if (v86)
        return (uint32_t{segment} << 4) + offset;
    auto d = selectors_.find(segment);
    if (!d || offset > d->limit)
        throw SimulationError("far pointer " + hex(segment) + ":" + hex(offset) + " maps to nothing");
    return d->base + offset;
}

void Machine::push_word(Client_Reg_Struc& c, uint16_t w)
{
    // The new offset is cut to 16 bits, so a push at offset 0 writes at 0xFFFE.
    const uint16_t sp = static_cast<uint16_t>(c.ESP.x() - 2);
    memory_.write16(linear(c.SS, sp, c.v86), w);
    c.ESP.set_x(sp);
}

uint16_t Machine::pop_word(Client_Reg_Struc& c)
{
    const uint16_t w = memory_.read16(linear(c.SS, c.ESP.x(), c.v86));
    c.ESP.set_x(static_cast<uint16_t>(c.ESP.x() + 2));
    return w;
}

void Machine::push_client_word(uint16_t word) { push_word(sys_vm_.client, word); }
uint16_t Machine::pop_client_word() { return pop_word(sys_vm_.client); }

void Machine::mark_physical_pages_used(uint32_t first, uint32_t count)
{
    for (uint32_t p = first; p < first + count; ++p)
        used_pages_.insert(p);
}

uint32_t Machine::next_system_linear(uint32_t pages)
{
    const uint32_t linear = next_system_linear_;
    // Starting from 0x80400000, a 2-page request returns 0x80400000 and moves the next base to
    // 0x80403000.
    next_system_linear_ += (pages + 1) * 0x1000;  // a free page between blocks catches overruns
    return linear;
}

void Machine::raise_nmi()
{
    InterruptScope scope(*this);
    const uint32_t reached = system_nmi_calls_;
    nmi_handler_();
    // Each NMI must reach the system handler exactly once. Event procedures run only after that,
    // and the first one to return true stops the rest.
    if (system_nmi_calls_ != reached + 1)
        throw SimulationError("the NMI handler chain did not reach the system's handler once");
    for (NMI_Event_Proc p : nmi_events_)
        if (p())
            throw SimulationError("an NMI event procedure returned with carry set");
}

Machine::Irq& Machine::irq_by_handle(uint32_t handle)
{
    // Unsigned subtraction turns a handle below the base into a huge index, which the size check
    // rejects.
    const uint32_t n = handle - irq_handle(0);
    if (n >= irqs_.size() || !irqs_[n].virtualised)
        throw SimulationError("unknown IRQ handle " + hex(handle));
    return irqs_[n];
}

void Machine::raise_irq(uint16_t number)
{
    irqs_.at(number).requested = true;
    deliver_pending_irqs();
}

void Machine::deliver_pending_irqs()
{
    // A request raised by a handler only sets requested; the loop below picks it up after the
    // handler returns.
    if (in_interrupt())
        return;  // delivered when the current handler returns
    for (uint16_t n = 0; n < irqs_.size(); ++n) {
        Irq& irq = irqs_[n];
        // The while re-checks the same IRQ, so a request raised again during its handler is
        // delivered before the loop moves to the next IRQ.
        while (irq.virtualised && irq.requested && !irq.masked && !irq.in_service) {
            irq.requested = false;
            irq.in_service = true;
            {
                InterruptScope scope(*this);
                irq.descriptor.VID_Hw_Int_Proc(irq_handle(n), sys_vm_.handle);
            }
            if (irq.in_service)
                throw SimulationError("the hardware interrupt procedure returned without an EOI");
        }
    }
}

uint32_t Machine::queue_event(const Priority_Event& e)
{
    events_.push_back(e);
    return next_event_handle_++;
}

std::size_t Machine::run_events()
{
    if (in_interrupt())
        throw SimulationError("events cannot run inside an interrupt");
    std::size_t ran = 0;
    for (std::size_t i = 0; i < events_.size();) {
        const Priority_Event e = events_[i];
        // Events waiting for STI stay queued while the VM's interrupts are off.
        if ((e.flags & 0x01) && !sys_vm_.interrupts_enabled) {  // PEF_Wait_For_STI
            ++i;
            continue;
        }
        events_.erase(events_.begin() + static_cast<std::ptrdiff_t>(i));
        const Client_Reg_Struc before = sys_vm_.client;
        e.proc(e.vm, e.ref_data, sys_vm_.client);
        if (nest_depth_ != 0)
            throw SimulationError("an event routine returned inside nested execution");
        if (!(sys_vm_.client == before))
            throw SimulationError("an event routine returned without restoring the client state");
        ++ran;
        // Restarting from 0 also retries events skipped earlier; the loop ends only after a full
        // pass finds nothing runnable.
        i = 0;  // an event may have queued another
    }
    return ran;
}

void Machine::define_far_proc(uint16_t segment, uint16_t offset, Far_Proc proc)
{
    far_procs_[{segment, offset}] = std::move(proc);
}

void Machine::begin_nest()
{
    if (in_interrupt())
        throw SimulationError("nested execution cannot begin inside an interrupt");
    ++nest_depth_;
}

void Machine::end_nest()
{
    if (nest_depth_ == 0 || far_call_pending_)
        throw SimulationError("End_Nest_Exec without a matching Begin_Nest_Exec or with a far call not run");
    --nest_depth_;
}

void Machine::far_call(uint16_t segment, uint16_t offset)
{
    if (nest_depth_ == 0)
        throw SimulationError("Simulate_Far_Call outside nested execution");
    Client_Reg_Struc& c = sys_vm_.client;
    // CS is pushed, then IP, and resume pops them in reverse order to return.
    push_word(c, c.CS);
    push_word(c, c.EIP.x());
    c.CS = segment;
    c.EIP.set_d(offset);
    far_call_pending_ = true;
}

void Machine::resume()
{
    if (nest_depth_ == 0)
        throw SimulationError("Resume_Exec outside nested execution");
    if (!far_call_pending_)
        return;  // nothing to run: execution returns at once
    Client_Reg_Struc& c = sys_vm_.client;
    auto it = far_procs_.find({c.CS, c.EIP.x()});
    if (it == far_procs_.end() && !far_proc_elsewhere)
        throw SimulationError("far call to " + hex(c.CS) + ":" + hex(c.EIP.x()) + " where no code is");
    const uint16_t sp = c.ESP.x();
    // The flag is cleared before the procedure runs, so it may make and resume a far call of its
    // own.
    far_call_pending_ = false;
    (it == far_procs_.end() ? far_proc_elsewhere : it->second)(c);
    if (c.ESP.x() != sp)
        throw SimulationError("the far procedure left its stack unbalanced");
    c.EIP.set_d(pop_word(c));
    c.CS = pop_word(c);
}

}  // namespace vmm
