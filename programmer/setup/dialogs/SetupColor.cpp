#include "programmer/setup/dialogs/SetupColor.h"

#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TProgram.h"
#include "programmer/setup/TPaletteSet.h"
#include "programmer/setup/TProgrammerConfig.h"
#include "programmer/setup/dialogs/TSetupColorDialog.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct DestroyView {
    void operator()(TView* view) const { TView::destroy(view); }
};

void redraw(TView* view) {
    if (view != nullptr) {
        view->hide();
        view->show();
    }
}

} // namespace

ushort runSetupColor(TProgrammerConfig& config, TView* titleView) {
    if (TProgram::application == nullptr || TProgram::deskTop == nullptr) {
        return cmCancel;
    }
    auto* made = new TSetupColorDialog;
    if (TProgram::application->validView(made) == nullptr) {
        return cmCancel;
    }
    std::unique_ptr<TSetupColorDialog, DestroyView> dialog(made);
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
