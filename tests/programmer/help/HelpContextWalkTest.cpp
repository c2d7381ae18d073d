// Every help context the programmer can report must have a topic in the help file the build
// made, and the topic must say something. The contexts are gathered from the running program,
// not from a list: the menu tree, the status line's definitions, every view of every option
// window (each cluster item too), the file dialogs, Setup General and Setup Color, the
// message boxes of each kind, the Ok/Cancel dialog, both password prompts, the help window
// itself and what the windows report while they are moved and resized; and every context the
// hint table explains.
#include "platform/views/Commands.h"
#include "platform/views/TCluster.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TMenuBar.h"
#include "platform/views/TMenuItem.h"
#include "platform/views/TStatusItem.h"
#include "platform/views/TStatusLine.h"
#include "programmer/help/HelpTopics.h"
#include "programmer/help/THelpTopicFile.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/data/HintTable.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/views/MessageBox.h"
#include "programmer/shell/views/PasswordPrompt.h"
#include "programmer/shell/views/TOkCancelDialog.h"
#include "tests/programmer/shell/TShellFixture.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

class HelpContextWalkTest : public TShellFixture {
protected:
    // Where each context was found, for the failure messages.
    void note(ushort context, const std::string& where) { found.emplace(context, where); }

    void walkView(TView* v, const std::string& where) {
        note(v->helpCtx, where);
        if (auto* cluster = dynamic_cast<TCluster*>(v)) {
            for (std::size_t i = 0; i < cluster->strings.size(); ++i) {
                note(static_cast<ushort>(v->helpCtx + i), where + ", item " + cluster->strings[i]);
            }
        }
        if (auto* group = dynamic_cast<TGroup*>(v); group != nullptr && group->last != nullptr) {
            TView* p = group->last;
            do {
                p = p->next;
                walkView(p, where);
            } while (p != group->last);
        }
    }

    void walkMenu(const TMenu* menu, const std::string& where) {
        for (TMenuItem* item = menu != nullptr ? menu->items : nullptr; item != nullptr;
             item = item->next) {
            if (item->isSeparator()) {
                continue;
            }
            note(item->helpCtx, where + " " + item->name);
            walkMenu(item->subMenu, where + " " + item->name + ",");
        }
    }

    // The context the modal view on top reports right now (while it is dragged, say).
    std::function<void()> noteTopContext(const std::string& where) {
        return [this, where] { note(TView::TheTopView->getHelpCtx(), where); };
    }
    std::function<void()> walkTop(const std::string& where) {
        return [this, where] { walkView(TView::TheTopView, where); };
    }

    std::multimap<ushort, std::string> found;
};

} // namespace

TEST_F(HelpContextWalkTest, EveryContextOfTheProgramHasATopicThatSaysSomething) {
    makeApp();
    closeAbout()
        .check([&] {
            walkMenu(TProgram::menuBar->menu, "menu");
            for (TStatusDef* d = TProgram::statusLine->defs; d != nullptr; d = d->next) {
                note(d->min, "status line definition");
            }
            walkView(TProgram::deskTop, "desktop");
        })
        // The help window, on the desktop's topic and then on the general one, and dragged.
        .press(kb::F1)
        .idle()
        .check(walkTop("help window"))
        .press(kb::CtrlF5)
        .check(noteTopContext("help window moved by the keyboard"))
        .press(kb::Enter)
        .mouseDown(30, 3)
        .mouseMove(31, 3)
        .check(noteTopContext("help window dragged by its title"))
        .mouseUp(31, 3)
        .mouseDown(74, 20)
        .mouseMove(73, 19)
        .check(noteTopContext("help window dragged by its corner"))
        .mouseUp(73, 19)
        .press(kb::Esc)
        // The codeplug on the desktop: four option windows, then Terminal.
        .press(kb::AltF)
        .press('n')
        .act([&] { message(app, evCommand, cmTerminalOptions, nullptr); })
        .idle()
        .check([&] { walkView(TProgram::deskTop, "option windows"); })
        .press(kb::CtrlF5)
        .check([&] { note(TProgram::application->getHelpCtx(), "option window moved"); })
        .press(kb::Enter)
        .press(kb::F1)
        .idle()
        .check(walkTop("help window on an option field"))
        .press(kb::F1)
        .idle()
        .check(walkTop("help window after F1"))
        .press(kb::Esc)
        // The file dialogs.
        .press(kb::F8)
        .check(walkTop("Load Codeplug"))
        .press(kb::Esc)
        .press(kb::F7)
        .check(walkTop("Save Codeplug"))
        .press(kb::Esc)
        .press(kb::CtrlF8)
        .check(walkTop("Delete File"))
        .press(kb::Esc)
        // The setup dialogs.
        .press(kb::F9)
        .check(walkTop("Setup General"))
        .press(kb::Esc)
        .press(kb::ShiftF9)
        .check(walkTop("Setup Color"))
        .press(kb::Esc);
    // The message boxes of every kind with buttons.
    for (int kind = mkInformation; kind <= mkQuery; ++kind) {
        h.act([kind] { showText("walk", kind); })
            .check(walkTop("message box of kind " + std::to_string(kind)))
            .press(kb::Esc);
    }
    // Both password prompts.
    for (ushort context : {hcProgrammerPassword, hcDownloadPassword}) {
        h.act([context] {
             TPasswordEntry entry{};
             askPassword(entry, context);
         })
            .check(walkTop("password prompt"))
            .press(kb::Esc);
    }
    h.check([&] {
        TOkCancelDialog dialog(TRect(0, 0, 40, 10), "walk", true);
        walkView(&dialog, "Ok/Cancel dialog");
    });
    h.run(*app);

    // The walk reached the views it set out for.
    for (ushort expected :
         {0,    1,    2,    3,    1000, 1001, 1007, 1035, 1038, 1041, 2001, 2005, 2008, 2011,
          2013, 2014, 2015, 2016, 2020, 2021, 3005, 3012, 3049, 3052, 3058, 3061, 3071, 3072}) {
        EXPECT_TRUE(found.count(expected) > 0) << expected;
    }

    for (unsigned context = 0; context < 0x10000; ++context) {
        if (!hintText(context).empty() && context < 4000) {
            note(static_cast<ushort>(context), "hint table");
        }
    }

    THelpTopicFile file;
    ASSERT_EQ(file.open(dir.file("Vorpager.hlp").string()), THelpTopicFile::stOk);
    std::set<ushort> checked;
    for (const auto& [context, where] : found) {
        if (!checked.insert(context).second) {
            continue;
        }
        const auto topic = help::topicOfContext(context);
        ASSERT_TRUE(topic.has_value())
            << "context " << context << " (" << where << ") has no topic";
        bool saysSomething = false;
        char line[THelpTopicFile::lineBufferSize];
        uint32_t left = 0;
        do {
            left = file.readLine(*topic, line);
            saysSomething =
                saysSomething || std::string(line).find_first_not_of(' ') != std::string::npos;
        } while (left > 0);
        EXPECT_FALSE(file.damaged()) << "context " << context;
        EXPECT_TRUE(saysSomething)
            << "context " << context << " (" << where << "): topic " << *topic << " is empty";
    }
}
