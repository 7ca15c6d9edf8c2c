/*
 * Tests priority VM events and the nested-execution services an event routine uses. The fixture
 * registers a far procedure at a fixed code address that counts its calls and changes EAX.
 * calling_event follows the order the machine accepts: save state, begin nest, far call, resume,
 * end nest, restore. The other events and calls show what it rejects: a nest left open, changed
 * client registers, a wrong VM handle or wrong flags. Separate tests check nesting outside any
 * event and the client stack services.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vmm/constants.h"
#include "vmm/machine.h"
#include "vmm/services.h"

namespace {

using namespace vmm;

constexpr uint16_t Code_Segment = 0x0457;
constexpr uint16_t Callback = 0x0120;
// A global shared by every test, so the fixture resets it.
int callbacks = 0;

// An event routine of the kind a driver schedules: a nested far call of the 16-bit driver.
void calling_event(uint32_t, uint32_t, Client_Reg_Struc&)
{
    Client_State_Buffer saved;
    Save_Client_State(saved);
    Begin_Nest_Exec();
    // Only queues the call; Resume_Exec runs it, and End_Nest_Exec rejects a nest whose call never
    // ran.
    Simulate_Far_Call(Code_Segment, Callback);
    Resume_Exec();
    End_Nest_Exec();
    // Restoring undoes the callee's change to EAX, so the event leaves the client registers as it
    // found them.
    Restore_Client_State(saved);
}

// Returns with a nest still open, so run_events throws.
void unbalanced_event(uint32_t, uint32_t, Client_Reg_Struc&) { Begin_Nest_Exec(); }

// Returns with EAX changed, which run_events reports as an error.
void dirty_event(uint32_t, uint32_t, Client_Reg_Struc& client) { client.EAX.set_d(99); }

class Events : public ::testing::Test {
protected:
    Events()
    {
        callbacks = 0;
        m.define_far_proc(Code_Segment, Callback, [](Client_Reg_Struc& c) {
            ++callbacks;
            c.EAX.set_d(0xDEAD);  // the routine may change anything; the event restores it
        });
    }
    uint32_t schedule(Event_Proc proc)
    {
        // PEF_Wait_For_STI lets the test hold the event back while the VM's interrupts are
        // disabled.
        return Call_Priority_VM_Event(Time_Critical_Boost, Get_Sys_VM_Handle(), PEF_Wait_For_STI, 0, proc, 0);
    }
    Machine m;
};

TEST_F(Events, QueueAndRunLaterWithNestedFarCall)
{
    schedule(calling_event);
    EXPECT_EQ(callbacks, 0);  // never run at once
    m.sys_vm().interrupts_enabled = false;
    // run_events returns how many events ran.
    EXPECT_EQ(m.run_events(), 0u);  // waits for the VM to accept interrupts
    m.sys_vm().interrupts_enabled = true;
    const Client_Reg_Struc before = m.sys_vm().client;
    EXPECT_EQ(m.run_events(), 1u);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(m.sys_vm().client, before);
    EXPECT_EQ(m.log().services(),
              (std::vector<std::string>{"Get_Sys_VM_Handle", "Call_Priority_VM_Event", "Save_Client_State",
                                        "Begin_Nest_Exec", "Simulate_Far_Call", "Resume_Exec",
                                        "End_Nest_Exec", "Restore_Client_State"}));
    // The second log line pins the logged numeric arguments of the call made through schedule.
    EXPECT_EQ(m.log().lines()[1], "Call_Priority_VM_Event 0x400000 0x80010000 0x1 0x0 0x0");
}

TEST_F(Events, StrictAboutNestingAndState)
{
    schedule(unbalanced_event);
    EXPECT_THROW(m.run_events(), SimulationError);
    schedule(dirty_event);
    EXPECT_THROW(m.run_events(), SimulationError);
    // 0x1234 is not a VM handle the machine knows.
    EXPECT_THROW(Call_Priority_VM_Event(0, 0x1234, 0, 0, calling_event, 0), SimulationError);
    // A flags value of 0x100 is refused even with the system VM.
    EXPECT_THROW(Call_Priority_VM_Event(0, Machine::Sys_VM_Handle, 0x100, 0, calling_event, 0), SimulationError);
}

TEST(NestedExecution, FailsOutsideANestOrWithoutCode)
{
    Machine m;
    EXPECT_THROW(End_Nest_Exec(), SimulationError);
    EXPECT_THROW(Simulate_Far_Call(Code_Segment, Callback), SimulationError);
    EXPECT_THROW(Resume_Exec(), SimulationError);
    Begin_Nest_Exec();
    // A far call to an address with no procedure is accepted here; the failure comes at
    // Resume_Exec.
    Simulate_Far_Call(Code_Segment, 0x999);
    EXPECT_THROW(End_Nest_Exec(), SimulationError);  // the far call was never run
    EXPECT_THROW(Resume_Exec(), SimulationError);    // no code there
}

TEST(ClientStack, PushAndPopWords)
{
    Machine m;
    m.push_client_word(0x1111);
    m.push_client_word(0x2222);
    // Simulate_Pop sees the words pushed directly on the machine, last in first out, and
    // Simulate_Push feeds pop_client_word the same way.
    EXPECT_EQ(Simulate_Pop(), 0x2222);
    Simulate_Push(0x3333);
    EXPECT_EQ(m.pop_client_word(), 0x3333);
    EXPECT_EQ(m.pop_client_word(), 0x1111);
    EXPECT_EQ(m.log().lines(), (std::vector<std::string>{"Simulate_Pop 0x2222", "Simulate_Push 0x3333"}));
    m.sys_vm().client.SS = 0x77;
    // With SS set to a value the test never defined, the pop raises an error.
    EXPECT_THROW(Simulate_Pop(), SimulationError);
}

}  // namespace
