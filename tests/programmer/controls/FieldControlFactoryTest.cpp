// The prototypes built from the built-in dialog lines, and their copies.
#include "programmer/codeplug/tables/TOptionGroups.h"
#include "programmer/controls/TAddressView.h"
#include "programmer/controls/TFieldCheckBoxes.h"
#include "programmer/controls/TFieldControlFactory.h"
#include "programmer/controls/TFieldInputLine.h"
#include "programmer/controls/TFieldLabel.h"
#include "programmer/controls/TFieldRadioButtons.h"
#include "programmer/controls/TPictureInputLine.h"
#include "programmer/controls/TReadOnlyField.h"
#include "programmer/controls/TSecondAddressView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <typeinfo>

namespace {

// Tests the prototype controls that the built option groups hold for their fields. SetUp() builds
// the groups through the shared factory, and def() then finds a field's definition by group and
// field number. From that definition a test reads the prototype with control() and label(), or
// makes a fresh view with copyControl(). A prototype belongs to no dialog, so its label is linked
// to nothing, and writing into a copy must leave the prototype as it was.
class Factory : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() makes gtest skip the test body, so no test looks up
        // definitions in groups that were not built.
        ASSERT_EQ(groups.build(TFieldControlFactory::instance()), TOptionGroups::stOk);
    }
    // The pair must name a field that the built groups contain, because the result is a reference
    // and cannot stand for "not found".
    const TControlDef& def(uint16_t group, uint16_t id) {
        const TControlDef* d = groups.group(group)->find(id);
        EXPECT_NE(d, nullptr) << id;
        return *d;
    }
    TOptionGroups groups;
};

} // namespace

TEST_F(Factory, EveryKindGetsItsClass) {
    struct Case {
        uint16_t group, id;
        const std::type_info& type;
    } cases[] = {
        {1000, 3005, typeid(TFieldCheckBoxes)},   {1001, 3023, typeid(TFieldRadioButtons)},
        {1000, 3015, typeid(TFieldInputLine)},    {1003, 3044, typeid(TPictureInputLine)},
        {1003, 3065, typeid(TReadOnlyField)},     {1003, 3071, typeid(TAddressView)},
        {1003, 3072, typeid(TSecondAddressView)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const TControlDef& d = def(c.group, c.id);
        ASSERT_NE(d.control(), nullptr);
        // typeid on a reference to a polymorphic class gives the exact class of the object. A
        // dynamic_cast would also accept a derived class, so it could not prove that the factory
        // chose this very one.
        const TView& prototype = *d.control();
        EXPECT_EQ(typeid(prototype), c.type);
        EXPECT_EQ(d.control()->helpCtx, c.id);
        EXPECT_EQ(d.control()->getBounds(), d.bounds());
        std::unique_ptr<TView> copy = d.copyControl();
        ASSERT_NE(copy, nullptr);
        const TView& copied = *copy;
        EXPECT_EQ(typeid(copied), c.type);
        // The copy has to be a new object, since the unique_ptr deletes it at the end of the pass
        // while the prototype is still needed.
        EXPECT_NE(copy.get(), d.control());
        auto* label = dynamic_cast<TFieldLabel*>(d.label());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->link, nullptr);
        EXPECT_EQ(label->helpCtx, c.id);
        EXPECT_EQ(label->getBounds(), d.labelBounds());
    }
}

TEST_F(Factory, ControlsTakeTheirLineParameters) {
    auto* password = dynamic_cast<TFieldInputLine*>(def(1000, 3015).control());
    EXPECT_EQ(password->maxLen, 10);
    EXPECT_EQ(password->maskMode, 1);
    EXPECT_EQ(password->filter, TFieldInputLine::filterOf(TFieldInputLine::cfAlnumSpace));
    auto* entry = dynamic_cast<TFieldInputLine*>(def(1000, 3014).control());
    EXPECT_EQ(entry->maxLen, 12);
    EXPECT_EQ(entry->maskMode, 0);
    EXPECT_EQ(entry->filter, TFieldInputLine::filterOf(TFieldInputLine::cfNumericDash));
    auto* battery = dynamic_cast<TFieldInputLine*>(def(1003, 3057).control());
    EXPECT_EQ(battery->maxLen, 1);
    EXPECT_EQ(battery->filter, TFieldInputLine::filterOf(TFieldInputLine::cfDigit));

    EXPECT_EQ(dynamic_cast<TReadOnlyField*>(def(1003, 3065).control())->dataSize(), 11);
    auto* standard = dynamic_cast<TFieldCheckBoxes*>(def(1000, 3005).control());
    EXPECT_EQ(standard->itemCount(), 8);
    // The control and its definition report the count separately and must agree; with eight items,
    // strings[7] is the last one.
    EXPECT_EQ(def(1000, 3005).itemCount(), 8);
    EXPECT_EQ(standard->strings[7], "PRC Character Set");
    auto* second = dynamic_cast<TSecondAddressView*>(def(1003, 3072).control());
    // Vector equality also compares the order, so the same field numbers in another sequence would
    // fail.
    EXPECT_EQ(second->fieldIds(),
              (std::vector<uint16_t>{3058, 3059, 3045, 3062, 3060, 3053, 3054, 3071}));
    EXPECT_EQ(second->length(), 15);
    EXPECT_EQ(dynamic_cast<TPictureInputLine*>(def(1003, 3044).control())->picture, "999.99999");
}

TEST_F(Factory, CopiesDoNotShareState) {
    const TControlDef& codeA = def(1003, 3053);
    std::unique_ptr<TView> a = codeA.copyControl();
    std::unique_ptr<TView> b = codeA.copyControl();
    // Both copies exist before this write. A buffer shared between them would show "123" in b, and
    // one shared with the prototype would show it in codeA.control().
    std::strcpy(static_cast<TFieldInputLine*>(a.get())->data, "123");
    EXPECT_STREQ(static_cast<TFieldInputLine*>(b.get())->data, "");
    EXPECT_STREQ(static_cast<TFieldInputLine*>(codeA.control())->data, "");
}
