#pragma once

#include "platform/views/TView.h"

#include <algorithm>
#include <vector>

// An invisible view that notes the commands and broadcasts reaching it. Inserted last into a
// group it sees broadcasts and, in post-process, the commands no other view used.
class TEventRecorder : public TView {
public:
    struct Seen {
        ushort what;
        ushort command;
        void* info;
    };

    explicit TEventRecorder(ushort mask = evCommand | evBroadcast) : TView(TRect(0, 0, 0, 0)) {
        eventMask = mask;
        options |= ofPostProcess;
    }
    void handleEvent(TEvent& e) override {
        if ((e.what & (evCommand | evBroadcast)) != 0) {
            seen.push_back({e.what, e.message.command, e.message.infoPtr});
        }
    }

    int count(ushort command) const {
        return static_cast<int>(std::count_if(seen.begin(), seen.end(),
                                              [&](const Seen& s) { return s.command == command; }));
    }
    std::vector<ushort> commands(ushort what = evCommand) const {
        std::vector<ushort> out;
        for (const Seen& s : seen) {
            if (s.what == what) {
                out.push_back(s.command);
            }
        }
        return out;
    }
    void* lastInfo(ushort command) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
            if (it->command == command) {
                return it->info;
            }
        }
        return nullptr;
    }

    std::vector<Seen> seen;
};
