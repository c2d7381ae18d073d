/*
 * Looks up a transfer status in a fixed table and returns its wording. The texts are string
 * literals, so the returned view stays valid for the whole run.
 */
#include "programmer/pager/service/TransferStatusText.h"

#include "programmer/port/TransferStatus.h"

#include <array>
#include <utility>

namespace {

namespace ts = transferStatus;

// The last entry doubles as the answer for codes not listed, so new entries go before it. The
// array size must match the number of entries: a larger one would fill the end with blank pairs,
// and unknown codes would then get an empty text.
constexpr std::array<std::pair<uint16_t, std::string_view>, 23> meanings = {{
    {ts::success, "success"},
    {ts::badOperation, "no memory for the transfer, or a bad port operation"},
    {ts::notAvailable, "port not available"},
    {ts::busy, "port busy"},
    {ts::notInstalled, "port not open"},
    {ts::noData, "no data to read"},
    {ts::noAcknowledge, "no acknowledgment: echo but no identification, four times"},
    {ts::noEcho, "no line-echo: an echo is missing or short"},
    {ts::invalidAcknowledge, "invalid acknowledgment: not a VORELLA identification"},
    {ts::passwordRefused, "password refused"},
    {ts::codeplugTimeout, "timeout: the codeplug did not arrive"},
    {ts::confirmTimeout, "timeout: the confirmation did not arrive"},
    {ts::noPassword, "the pager asks for a password and none was given"},
    {ts::unprogrammed, "the pager's codeplug is unprogrammed"},
    {ts::noExecFile, "the download EXEC file is missing"},
    {ts::notProgrammed, "the masked bytes differ from the desktop codeplug"},
    {ts::noBackup, "the pager's codeplug could not be backed up; nothing was written"},
    {ts::notStored, "the pager did not store the codeplug that was sent"},
    {ts::addressInUse, "another pager holds the numbers; nothing was written"},
    {ts::noRegistry, "the registry could not be opened or written; nothing was written"},
    {ts::interrupted, "interrupted"},
    {ts::outOfRange,
     "the pager's software does not take the Out of Range Indicator; nothing was written"},
    {0xFFFF, "unknown status"},
}};

} // namespace

std::string_view transferStatusText(uint16_t status) {
    for (const auto& [code, text] : meanings) {
        if (code == status) {
            return text;
        }
    }
    // No entry matched, so a code such as 0xFFFE gets the words of the last entry.
    return meanings.back().second;
}
