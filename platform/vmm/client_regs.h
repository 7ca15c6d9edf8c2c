#pragma once
// The client register structure: the registers of a virtual machine as a register-based entry
// point sees and changes them.
#include <cstdint>

namespace vmm {

// One 32-bit register with its 16-bit and 8-bit views (EAX, AX, AL, AH).
class Reg {
public:
    uint32_t d() const { return value_; }
    void set_d(uint32_t v) { value_ = v; }
    uint16_t x() const { return static_cast<uint16_t>(value_); }
    void set_x(uint16_t v) { value_ = (value_ & 0xFFFF0000u) | v; }
    uint8_t l() const { return static_cast<uint8_t>(value_); }
    void set_l(uint8_t v) { value_ = (value_ & 0xFFFFFF00u) | v; }
    uint8_t h() const { return static_cast<uint8_t>(value_ >> 8); }
    void set_h(uint8_t v) { value_ = (value_ & 0xFFFF00FFu) | (uint32_t{v} << 8); }
    bool operator==(const Reg&) const = default;

private:
    uint32_t value_ = 0;
};

enum class Client_Seg { ES, CS, SS, DS, FS, GS };
enum class Client_Off { AX, BX, CX, DX, SI, DI, BP, SP };

struct Client_Reg_Struc {
    Reg EAX, EBX, ECX, EDX, ESI, EDI, EBP, ESP, EIP;
    uint16_t ES = 0, CS = 0, SS = 0, DS = 0, FS = 0, GS = 0;
    bool carry = false;
    bool zero = false;
    bool v86 = false;  // false: the virtual machine runs in protected mode

    uint16_t seg(Client_Seg s) const;
    uint16_t off(Client_Off o) const;
    bool operator==(const Client_Reg_Struc&) const = default;
};

}  // namespace vmm
