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

ushort runSetupColor(TProgrammerConfig& config) {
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
        // Every view the palette colours, the menu bar and the status line among them: none
        // of them would draw itself again before some other change reaches it.
        if (TProgram::application != nullptr) {
            TProgram::application->redraw();
        }
        config.write();
    }
    return result;
}
