#pragma once

#include "programmer/codeplug/tables/TOptionControls.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The controls of a window as plain values, for the default and rule lines: a cluster is a
// word (check boxes: a bit per item, radio buttons: the index), anything else a text. Every
// change is logged.
class FakeWindow : public TOptionControls {
public:
    struct Control {
        bool cluster = true;
        bool checkBoxes = false;
        uint16_t word = 0;
        std::string text;
        bool disabled = false;
        bool hidden = false;
    };

    Control& radio(uint16_t id, uint16_t value) {
        Control& c = controls[id];
        c.cluster = true;
        c.word = value;
        return c;
    }
    // Shares the setup of radio() and then switches the word from an index to a bit mask.
    Control& checks(uint16_t id, uint16_t value) {
        Control& c = radio(id, value);
        c.checkBoxes = true;
        return c;
    }
    Control& line(uint16_t id, std::string text) {
        Control& c = controls[id];
        c.cluster = false;
        c.text = std::move(text);
        return c;
    }

    bool hasControl(uint16_t id) override { return controls.count(id) != 0; }
    int itemState(uint16_t id, uint16_t item) override {
        auto it = controls.find(id);
        if (it == controls.end() || !it->second.cluster) {
            return 0;
        }
        // Items are numbered on from the control's id, so item 3061 of control 3060 is index 1.
        const int i = item - id;
        if (it->second.checkBoxes) {
            // The range check comes before the shift because a negative or too large shift count
            // is undefined; items outside the 16 bits count as unmarked.
            return i >= 0 && i < 16 && (it->second.word >> i) & 1;
        }
        // A negative index equals no word, since the word is widened to int without a sign.
        return it->second.word == i ? 1 : 0;
    }
    std::string controlText(uint16_t id) override {
        auto it = controls.find(id);
        return it == controls.end() ? std::string() : it->second.text;
    }
    void giveWord(uint16_t id, uint16_t word) override {
        // Logged before the lookup, so that an attempt on an absent control leaves a trace too.
        log.push_back("word " + std::to_string(id) + "=" + std::to_string(word));
        // Without this check operator[] would create the control, and hasControl() would find it
        // from then on.
        if (hasControl(id)) {
            controls[id].word = word;
        }
    }
    void giveText(uint16_t id, std::string_view text) override {
        log.push_back("text " + std::to_string(id) + "=" + std::string(text));
        if (hasControl(id)) {
            controls[id].text = std::string(text);
        }
    }
    bool isDisabled(uint16_t id) override { return hasControl(id) && controls[id].disabled; }
    void setAvailable(uint16_t id, bool available) override {
        log.push_back((available ? "show " : "hide ") + std::to_string(id));
        if (hasControl(id)) {
            // Both flags change together here, while a test may set disabled alone to get a
            // visible control that cannot be used.
            controls[id].disabled = !available;
            controls[id].hidden = !available;
        }
    }

    std::map<uint16_t, Control> controls;
    std::vector<std::string> log;
};
