#include <algorithm>
#include <string_view>

#include "init/init_data.h"
#include "vmm/services.h"

namespace sndvirtd {

namespace {

// The size is honoured only when the key's text carries the word FIXED, in any letter case,
// within its first 131 characters.
uint16_t buffer_size(const char* key)
{
    uint16_t size = static_cast<uint16_t>(vmm::Get_Profile_Decimal_Int(Default_Buffer_Size, Section, key).value);
    const char* text = vmm::Get_Profile_String(Empty_Text, Section, key).text;
    std::size_t n = 0;
    for (; n < Work_Buffer_Size - 1 && text[n] != '\0'; ++n)
        init.work_buffer[n] = text[n];
    init.work_buffer[n] = '\0';
    for (std::size_t i = 0; i < n; ++i)
        if (init.work_buffer[i] >= 'a' && init.work_buffer[i] <= 'z')
            init.work_buffer[i] = static_cast<char>(init.work_buffer[i] - 'a' + 'A');
    if (std::string_view(init.work_buffer.data(), n).find(Fixed_Word) == std::string_view::npos)
        size = Default_Buffer_Size;
    return std::clamp<uint16_t>(size & 0xFFF0, Min_Buffer_Size, Default_Buffer_Size);
}

}  // namespace

void SNDVIRTD_Get_Buffer_Sizes()
{
    init.buffer_size_a = buffer_size(Key_Buffer_A);
    init.buffer_size_b = buffer_size(Key_Buffer_B);
}

}  // namespace sndvirtd
