#pragma once

#include "platform/views/TView.h"

#include <memory>

// Destroys a view the framework's way (TView::destroy), for a view its creator owns while it
// runs modally: the view goes even when the modal loop is left by an exception.
struct TViewDeleter {
    void operator()(TView* view) const { TView::destroy(view); }
};

//     TViewPtr<TPopupMessage> box(new TPopupMessage(...));
//     return deskTop->execView(box.get());
template <class View>
using TViewPtr = std::unique_ptr<View, TViewDeleter>;
