#pragma once

#include "platform/views/TRect.h"
#include "platform/views/TView.h"
#include "programmer/codeplug/tables/TDefaultDef.h"
#include "programmer/codeplug/tables/TOptionRule.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TControlFactory;
class TOptionControls;

// One dialog line of an option window: which control, where, for which field id, with which
// label, and its prototype control and label. The records of one group form a chain in
// table order; the first record of a group also holds the group's default and rule lines.
//
// Line grammar: group, kind, ax, ay, bx, by, id, label, n, then by kind: the item texts
// (1 check boxes, 2 radio buttons), masked and filter (3 input line), the picture (4 picture
// input line), nothing (6 read-only text) or the rest of the line (7 and 8, the address code
// displays).
class TControlDef {
public:
    enum : uint16_t {
        ckCheckBoxes = 1,
        ckRadioButtons = 2,
        ckInputLine = 3,
        ckPictureInputLine = 4,
        ckReadOnlyText = 6,
        ckAddressView = 7,
        ckSecondAddressView = 8,
    };
    // Lengths and widths beyond this cannot come from a table line and are cut to it.
    static constexpr int32_t maxLength = 255;

    // The parsed line, without prototypes; nullptr when the line has too few fields.
    static std::unique_ptr<TControlDef> parse(std::string_view line);
    ~TControlDef();
    TControlDef(const TControlDef&) = delete;
    TControlDef& operator=(const TControlDef&) = delete;

    uint16_t group() const { return group_; }
    uint16_t kind() const { return kind_; }
    uint16_t id() const { return id_; }
    // Clusters: the number of item texts; every other control: 1.
    uint16_t itemCount() const { return itemCount_; }
    // True when the control holds field id f: id <= f < id + item count.
    bool covers(uint16_t f) const { return f >= id_ && f - id_ < itemCount_; }
    const TRect& bounds() const { return bounds_; }
    // The line above the control, as wide as the label text with its tildes.
    TRect labelBounds() const;
    const std::string& labelText() const { return labelText_; }
    // n of the line: the maximum length of an input line, the length of a read-only text,
    // the width of an address code display.
    int32_t length() const { return length_; }
    int16_t masked() const { return masked_; }
    int16_t filter() const { return filter_; }
    const std::string& picture() const { return picture_; }
    const std::vector<std::string>& items() const { return items_; }
    // Kinds 7 and 8: the rest of the line after n, which the display interprets.
    const std::string& tail() const { return tail_; }

    // Prototypes, made by the factory when the tables are built (nullptr before, and for a
    // kind with no control).
    TView* control() const { return control_.get(); }
    TView* label() const { return label_.get(); }
    void makePrototypes(const TControlFactory& factory);
    // A new, independent copy of the prototype control; nullptr when there is none.
    std::unique_ptr<TView> copyControl() const;

    // The next record of the same group.
    TControlDef* next() const { return next_.get(); }
    // Appends a record at the end of this chain.
    void append(std::unique_ptr<TControlDef> def);
    // The first record from this one on whose id is `id` (the control of that field).
    const TControlDef* find(uint16_t id) const;

    // Only in the first record of a group.
    const std::vector<TDefaultDef>& defaults() const { return defaults_; }
    const std::vector<std::unique_ptr<TOptionRule>>& rules() const { return rules_; }
    void addDefault(TDefaultDef def) { defaults_.push_back(std::move(def)); }
    void addRule(std::unique_ptr<TOptionRule> rule) { rules_.push_back(std::move(rule)); }

    // Called on the first record of a group. For every default line whose trigger item is
    // `item`: when the trigger is in the line's state, the target takes its default and is
    // disabled and hidden (a target already disabled is left alone); otherwise a disabled
    // target is enabled and shown again. Then the target's own items are evaluated in turn.
    // True when some default line has this trigger item.
    bool evaluateDefaults(TOptionControls& window, uint16_t item) const;
    // Called on the first record of a group, as a window opens: the default lines for every
    // item of every control of the group, in table order.
    void evaluateAllDefaults(TOptionControls& window) const;
    // Applies every rule whose trigger item is `item`, in table order; true when one has.
    bool applyRules(TOptionControls& window, uint16_t item) const;

private:
    TControlDef() = default;
    bool evaluateDefaults(TOptionControls& window, uint16_t item, int depth) const;

    uint16_t group_ = 0;
    uint16_t kind_ = 0;
    uint16_t id_ = 0;
    uint16_t itemCount_ = 1;
    TRect bounds_;
    std::string labelText_;
    int32_t length_ = 0;
    int16_t masked_ = 0;
    int16_t filter_ = 0;
    std::string picture_;
    std::vector<std::string> items_;
    std::string tail_;

    const TControlFactory* factory_ = nullptr;
    std::unique_ptr<TView> control_;
    std::unique_ptr<TView> label_;
    std::unique_ptr<TControlDef> next_;
    std::vector<TDefaultDef> defaults_;
    std::vector<std::unique_ptr<TOptionRule>> rules_;
};
