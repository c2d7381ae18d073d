#include "programmer/setup/dialogs/SetupColor.h"

#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TProgram.h"
#include "programmer/setup/config/TPaletteSet.h"
#include "programmer/setup/config/TProgrammerConfig.h"
#include "programmer/setup/dialogs/TSetupColorDialog.h"
#include "programmer/setup/dialogs/ValidDialog.h"

#include <algorithm>
#include <vector>

namespace {

void redraw(TView* view) {
    if (view != nullptr) {
        view->hide();
        view->show();
    }
}

} // namespace

ushort runSetupColor(TProgrammerConfig& config, TView* titleView) {
    const TOwnedDialog<TSetupColorDialog> dialog = makeValidDialog<TSetupColorDialog>();
    if (dialog == nullptr) {
        return cmCancel;
    }
    dialog->setData(TProgram::application->getPalette().data());

    const ushort result = TProgram::deskTop->execView(dialog.get());
    if (result != cmCancel) {
        std::vector<uchar> record(dialog->dataSize());
        dialog->getData(record.data());
        TPaletteSet::Entries& entries = config.palette(TProgram::appPalette);
        const std::size_t count = std::min<std::size_t>(record[0], entries.size());
        std::copy_n(record.begin() + 1, count, entries.begin());
        redraw(TProgram::deskTop);
        redraw(titleView);
        config.write();
    }
    return result;
}
