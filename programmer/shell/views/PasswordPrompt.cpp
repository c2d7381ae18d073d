#include "programmer/shell/views/PasswordPrompt.h"

#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TProgram.h"
#include "programmer/controls/TFieldInputLine.h"
#include "programmer/shell/views/MessageBox.h"
#include "programmer/shell/views/TPasswordDialog.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr TPoint promptOrigin{31, 8};
constexpr int fieldLength = static_cast<int>(sizeof(TPasswordEntry));
constexpr const char* promptTitle = "Password";

// The dialog goes, and the typed text with it, even when its modal loop is left by an
// exception.
struct DestroyPrompt {
    void operator()(TPasswordDialog* dialog) const {
        TFieldInputLine* line = dialog->inputLine();
        std::memset(line->data, 0, static_cast<std::size_t>(line->maxLen) + 1);
        TView::destroy(dialog);
    }
};

} // namespace

std::string_view passwordText(const TPasswordEntry& entry) {
    return std::string_view(entry.data(), ::strnlen(entry.data(), entry.size() - 1));
}

void wipePassword(TPasswordEntry& entry) {
    // Through a volatile pointer, so that the stores are not dropped as dead.
    volatile char* p = entry.data();
    for (std::size_t i = 0; i < entry.size(); ++i) {
        p[i] = '\0';
    }
}

ushort askPassword(TPasswordEntry& result, ushort helpCtx) {
    wipePassword(result);
    if (TProgram::deskTop == nullptr) {
        return cmCancel;
    }
    std::unique_ptr<TPasswordDialog, DestroyPrompt> dialog(
        new TPasswordDialog(promptOrigin, fieldLength, helpCtx, promptTitle, 1));
    if (lowMemory()) {
        dialog.reset();
        showError(Msg::memoryAllocationError);
        return cmCancel;
    }
    dialog->inputLine()->setFilter(TFieldInputLine::cfAlnumSpace);
    const ushort answer = TProgram::deskTop->execView(dialog.get());
    if (answer == cmOK) {
        const char* typed = dialog->inputLine()->data;
        const std::size_t n = ::strnlen(typed, result.size() - 1);
        std::copy_n(typed, n, result.begin());
    }
    return answer;
}
