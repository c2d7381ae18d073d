// Check boxes and radio buttons with a field id per item and their query mode.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/TSItem.h"
#include "programmer/controls/TFieldCheckBoxes.h"
#include "programmer/controls/TFieldRadioButtons.h"
#include "programmer/controls/TQueryMode.h"
#include "tests/programmer/controls/ControlHost.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Exercises clusters whose items have ids counted on from the cluster's own. Normally getData()
// and setData() carry the 16-bit value, but while a TQueryMode object exists for the view they
// answer questions instead. getData() then replaces an item id with its state, and setData()
// writes item names into the caller's record. query() and queryText() wrap these two uses, and the
// tests compare check boxes with radio buttons and look at focus and copying.
TSItem* standardItems() {
    return new TSItem(
        "Memory Cleanup",
        new TSItem(
            "Out of Range Indicator",
            new TSItem("Beep on Bad Data",
                       new TSItem("Invert Data",
                                  new TSItem("Custom Display",
                                             new TSItem("Download Password",
                                                        new TSItem("OTA Programming",
                                                                   new TSItem("PRC "
                                                                              "Character "
                                                                              "Set",
                                                                              nullptr))))))));
}

TSItem* phaseItems() {
    return new TSItem("A", new TSItem("B", new TSItem("C", new TSItem("D", nullptr))));
}

uint16_t query(TView& v, uint16_t field) {
    // The record works both ways: the item id goes in, and 1 or 0 comes back in its place.
    uint16_t rec = field;
    // Has to exist before the call and lasts to the end of the function, after which the view
    // exchanges plain values again.
    TQueryMode q(v);
    v.getData(&rec);
    return rec;
}

std::string queryText(TView& v, std::string start = "") {
    // Zeroed, so that the start text copied without its final zero is still terminated.
    char rec[256] = {};
    std::memcpy(rec, start.data(), start.size());
    TQueryMode q(v);
    // In query mode setData() writes to the record instead of reading it; what is already there
    // matters to check boxes, which append.
    v.setData(rec);
    return rec;
}

class FieldCluster : public ControlHost {};

} // namespace

TEST_F(FieldCluster, CheckBoxesAnswerForOneItemAndNameTheMarkedOnes) {
    auto* standard = add(new TFieldCheckBoxes(TRect(3, 1, 32, 9), 3005, standardItems()));
    // Bits 0 and 3 are set, which are the items 3005 and 3005 + 3 = 3008.
    standard->value = 0x0009;
    EXPECT_EQ(query(*standard, 3008), 1);
    EXPECT_EQ(query(*standard, 3005), 1);
    EXPECT_EQ(query(*standard, 3006), 0);
    EXPECT_EQ(query(*standard, 3004), 0); // outside the cluster
    // 3025 would be index 20, beyond the eight items and also beyond the 16 bits of the value.
    EXPECT_EQ(query(*standard, 3025), 0);
    EXPECT_EQ(standard->value, 0x0009);
    // The state flag must be clear again once the query object is gone, or the next getData()
    // would be taken for a question.
    EXPECT_FALSE(standard->getState(sfDefault));

    EXPECT_EQ(queryText(*standard), "Memory Cleanup / Invert Data / ");
    EXPECT_EQ(queryText(*standard, "x: "), "x: Memory Cleanup / Invert Data / ");
    standard->value = 0;
    // With no box marked nothing is appended, and the text already there stays.
    EXPECT_EQ(queryText(*standard, "kept"), "kept");
    standard->value = 0xFF;
    const std::string all = queryText(*standard);
    // The eight names have 126 characters and each is followed by a separator of three: 126 + 24 =
    // 150. queryTextSize() adds one for the final zero.
    EXPECT_EQ(all.size(), 150u);
    EXPECT_EQ(all.size() + 1, standard->queryTextSize());

    // Outside query mode the record is the 16-bit value.
    uint16_t rec = 0x0005;
    standard->setData(&rec);
    EXPECT_EQ(standard->value, 0x0005);
    rec = 0;
    standard->getData(&rec);
    EXPECT_EQ(rec, 0x0005);
}

TEST_F(FieldCluster, RadioButtonsAnswerForOneItemAndNameTheChosenOne) {
    auto* phase = add(new TFieldRadioButtons(TRect(3, 1, 12, 5), 3045, phaseItems()));
    uint16_t rec = 2;
    phase->setData(&rec);
    // Setting the value also moves the highlight to the chosen button.
    EXPECT_EQ(phase->sel, 2);
    EXPECT_EQ(query(*phase, 3047), 1);
    EXPECT_EQ(query(*phase, 3045), 0);
    EXPECT_EQ(query(*phase, 3044), 0);
    // Only one button can be chosen, so its name replaces the text, where check boxes add to it.
    EXPECT_EQ(queryText(*phase, "overwritten"), "C");
    phase->value = 0xFFFF; // no item chosen
    // Even without a choice the old text is replaced, here by an empty one.
    EXPECT_EQ(queryText(*phase, "x"), "");
    // The longest name has one character, plus the final zero.
    EXPECT_EQ(phase->queryTextSize(), 2u);
}

TEST_F(FieldCluster, TheHelpContextFollowsTheHighlightedItem) {
    auto* standard = add(new TFieldCheckBoxes(TRect(3, 1, 32, 9), 3005, standardItems()));
    standard->focus();
    // The help context is the cluster's id plus the highlighted index, so two steps down from 3005
    // give 3007.
    EXPECT_EQ(dialog->getHelpCtx(), 3005);
    key(kb::Down);
    key(kb::Down);
    EXPECT_EQ(dialog->getHelpCtx(), 3007);
    key(' ');
    // The space bar marks the highlighted box, index 2, and so sets bit 2.
    EXPECT_EQ(standard->value, 1 << 2);
}

TEST_F(FieldCluster, CopiesAreIndependent) {
    TFieldCheckBoxes boxes(TRect(3, 1, 32, 3), 3019,
                           new TSItem("Time Stamping", new TSItem("Date Enabled", nullptr)));
    boxes.value = 2;
    boxes.sel = 1;
    TFieldCheckBoxes boxesCopy(boxes);
    // Changing the copy shows that it has its own strings and value; shared ones would alter the
    // original checked below.
    boxesCopy.strings[0] = "changed";
    boxesCopy.value = 0;
    EXPECT_EQ(boxes.strings[0], "Time Stamping");
    EXPECT_EQ(boxes.value, 2);
    EXPECT_EQ(boxesCopy.sel, 1);
    EXPECT_EQ(boxesCopy.helpCtx, 3019);
    EXPECT_EQ(boxesCopy.itemCount(), 2);

    TFieldRadioButtons radio(TRect(3, 1, 12, 5), 3045, phaseItems());
    radio.value = 3;
    TFieldRadioButtons radioCopy(radio);
    EXPECT_EQ(radioCopy.value, 3);
    // The names are compared by content, so this holds for separate lists as well.
    EXPECT_EQ(radioCopy.strings, radio.strings);
    EXPECT_EQ(radioCopy.getBounds(), radio.getBounds());
    EXPECT_EQ(radioCopy.owner, nullptr);
}
