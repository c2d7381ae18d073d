#include "programmer/pager/service/TransferStatusText.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<uint16_t, std::string_view>, 20> meanings = {{
    {0, "success"},
    {1, "no memory for the transfer, or a bad port operation"},
    {2, "port not available"},
    {3, "port busy"},
    {4, "port not open"},
    {5, "no data to read"},
    {6, "no acknowledgment: echo but no identification, four times"},
    {7, "no line-echo: an echo is missing or short"},
    {8, "invalid acknowledgment: not a VORELLA identification"},
    {9, "password refused"},
    {10, "timeout: the codeplug did not arrive"},
    {11, "timeout: the confirmation did not arrive"},
    {12, "the pager asks for a password and none was given"},
    {13, "the pager's codeplug is unprogrammed"},
    {14, "the download EXEC file is missing"},
    {15, "the masked bytes differ from the desktop codeplug"},
    {16, "the pager's codeplug could not be backed up; nothing was written"},
    {17, "the pager did not store the codeplug that was sent"},
    {28, "the pager's software does not take the Out of Range Indicator; nothing was written"},
    {0xFFFF, "unknown status"},
}};

} // namespace

std::string_view transferStatusText(uint16_t status) {
    for (const auto& [code, text] : meanings) {
        if (code == status) {
            return text;
        }
    }
    return meanings.back().second;
}
