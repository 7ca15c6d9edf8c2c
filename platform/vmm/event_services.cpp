/*
 * Implements the VMM services a driver uses to reach the system VM: scheduling priority events,
 * saving and restoring its client registers, and running its 16-bit code through nested execution.
 * Each service logs its call and hands the work to the current Machine. Nested execution needs the
 * order Begin_Nest_Exec, Simulate_Far_Call, Resume_Exec, End_Nest_Exec, and the Machine throws
 * when that order is broken.
 */
#include "vmm/constants.h"
#include "vmm/hex.h"
#include "vmm/machine.h"
#include "vmm/services.h"

namespace vmm {

uint32_t Get_Sys_VM_Handle()
{
    Machine& m = Machine::current();
    m.log().service("Get_Sys_VM_Handle", {});
    return m.sys_vm().handle;
}

uint32_t Call_Priority_VM_Event(uint32_t boost, uint32_t vm, uint32_t flags, uint32_t ref_data,
                                Event_Proc proc, uint32_t timeout)
{
    Machine& m = Machine::current();
    m.log().service("Call_Priority_VM_Event", {boost, vm, flags, ref_data, timeout});
    constexpr uint32_t known_flags =
        PEF_Wait_For_STI | PEF_Wait_Not_Crit | PEF_Dont_Unboost | PEF_Always_Sched | PEF_Time_Out;
    // Only the system VM exists, so any other handle is refused, as is any flag outside the five
    // PEF bits.
    if (vm != m.sys_vm().handle || proc == nullptr || (flags & ~known_flags) != 0)
        throw SimulationError("Call_Priority_VM_Event: unknown VM, no procedure or unknown flags");
    // The event is only queued here; Machine::run_events calls it later, and the returned handle
    // counts up from 1.
    return m.queue_event(Priority_Event{boost, vm, flags, ref_data, proc, timeout});
}

void Save_Client_State(Client_State_Buffer& buffer)
{
    Machine& m = Machine::current();
    m.log().service("Save_Client_State", {});
    buffer = Client_State_Buffer{m.sys_vm().client, m.sys_vm().handle};
}

void Restore_Client_State(const Client_State_Buffer& buffer)
{
    Machine& m = Machine::current();
    m.log().service("Restore_Client_State", {});
    // The saved VM handle is the only proof that a buffer was filled by Save_Client_State.
    if (buffer.vm != m.sys_vm().handle)
        throw SimulationError("Restore_Client_State from a buffer never saved");
    m.sys_vm().client = buffer.regs;
}

void Begin_Nest_Exec()
{
    Machine& m = Machine::current();
    m.log().service("Begin_Nest_Exec", {});
    m.begin_nest();
}

void End_Nest_Exec()
{
    Machine& m = Machine::current();
    m.log().service("End_Nest_Exec", {});
    m.end_nest();
}

void Simulate_Far_Call(uint16_t segment, uint16_t offset)
{
    Machine& m = Machine::current();
    m.log().service("Simulate_Far_Call", {segment, offset});
    m.far_call(segment, offset);
}

void Resume_Exec()
{
    Machine& m = Machine::current();
    m.log().service("Resume_Exec", {});
    m.resume();
}

void Simulate_Push(uint16_t word)
{
    Machine& m = Machine::current();
    m.log().service("Simulate_Push", {word});
    m.push_client_word(word);
}

uint16_t Simulate_Pop()
{
    Machine& m = Machine::current();
    // The word is read before logging, so the entry carries the popped value.
    const uint16_t word = m.pop_client_word();
    m.log().service("Simulate_Pop", {word});
    return word;
}

}  // namespace vmm
