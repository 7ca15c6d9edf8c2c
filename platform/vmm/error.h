#pragma once
#include <stdexcept>

namespace vmm {

// Raised for anything Windows would reject as a programming error or a fault: wrong
// arguments, unknown handles, unmapped addresses, unbalanced nesting.
class SimulationError : public std::logic_error {
    using std::logic_error::logic_error;
};

}  // namespace vmm
