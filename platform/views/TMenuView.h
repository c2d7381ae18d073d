#pragma once

#include "platform/views/TMenuItem.h"
#include "platform/views/TView.h"

// What the menu bar and the menu boxes share: the keyboard and mouse loop of an open menu,
// hot letters and Alt letters, hot keys of the whole tree, and the help context of the
// highlighted entry.
class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent = nullptr);

    ushort execute() override;
    TMenuItem* findItem(char ch);
    virtual TRect getItemRect(TMenuItem* item);
    ushort getHelpCtx() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    TMenuItem* hotKey(ushort keyCode);
    virtual TMenuView* newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

    TMenuView* parentMenu;
    TMenu* menu;
    TMenuItem* current = nullptr;

protected:
    void nextItem();
    void prevItem();
    void trackKey(bool findNext);
    bool mouseInOwner(TEvent& e);
    bool mouseInMenus(TEvent& e);
    void trackMouse(TEvent& e, bool& mouseActive);
    TMenuView* topMenu();
    bool updateMenu(TMenu* aMenu);
    void doSelect(TEvent& event);
    TMenuItem* findHotKey(TMenuItem* p, ushort keyCode);

private:
    // What one event asks of the open menu: nothing more, choose the highlighted entry, or
    // close.
    enum TMenuAction { maNothing, maSelect, maReturn };
    // The state of one execute.
    struct TMenuRun;

    // The steps of execute, one per kind of event.
    TMenuAction react(TMenuRun& run);
    TMenuAction mouseDown(TMenuRun& run);
    TMenuAction mouseUp(TMenuRun& run);
    TMenuAction mouseMove(TMenuRun& run);
    TMenuAction keyDown(TMenuRun& run);
    // Letters, Alt letters and the hot keys of the whole tree.
    TMenuAction hotItem(TMenuRun& run);
    TMenuAction command(TMenuRun& run);
    // The highlighted entry, when the action or a bar's open state asks for it: its submenu
    // opened, or its command taken.
    void chooseCurrent(TMenuAction action, TMenuRun& run);
    void openSubMenu(TMenuRun& run);
    ushort end(TMenuRun& run);
};
