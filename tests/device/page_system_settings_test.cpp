// The B system settings: Write SYS with its checks and fallbacks, the BSYS
// reply, and the rule that keeps the two programmable keys apart.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Radio_Config_Tool.h"
#include "link/LinkState.h"
#include "tests/support/BsysSelections.h"
#include "tests/support/DevicePageFixture.h"

namespace {

using Strings = std::vector<std::string>;

/** The 16 settings as the controls hold them, in command order. */
std::vector<int> settings(const TFormMain& w)
{
    // Copied into a plain vector of ints so that EXPECT_EQ can compare it with the expected lists
    // below.
    const auto selections = BsysSelections(w);
    return {selections.begin(), selections.end()};
}

class SystemSettingsTest : public DevicePageFixture {};

TEST_F(SystemSettingsTest, FirstWriteFromTheStartValues)
{
    auto& w = open();
    EXPECT_EQ(w.AdvComboBoxSQL->ItemIndex(), -1);
    EXPECT_EQ(w.AdvComboBoxVox->Text(), "OFF");
    // The SQL box starts with no selection and Vox shows OFF, yet the write still goes out: the
    // expected line carries their fallback values, and afterwards the SQL and Vox boxes show them,
    // with no message box.
    w.TntButtonWriteBSYS->Click();
    const auto lines = received();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "BSYS,1,1,0,0,3,3,3,1,4,1,0,1,0,0,1,2");
    EXPECT_TRUE(lines[0].framed);
    EXPECT_EQ(w.AdvComboBoxSQL->Text(), "Level 3");
    EXPECT_EQ(w.AdvComboBoxVox->Text(), "Vox 3");
    EXPECT_TRUE(responder->shown.empty());

    // Reading sends the bare command, with no fields.
    w.TntButtonReadBSYS->Click();
    EXPECT_EQ(sent(), Strings{"BSYS"});
}

TEST_F(SystemSettingsTest, PowerLevelChecks)
{
    auto& w = open();
    struct Case {
        int low, high;
        const char* refusal; // nullptr: sent
    } cases[] = {
        {2, 2, nullptr},
        {0, 3, nullptr},
        {2, 1, "Tx High Power must big than Tx Low Power."},
        {-1, 2, "Please correct Tx Low Power setting."},
        {-1, -1, "Please correct Tx Low Power setting."},
        {1, -1, "Please correct Tx High Power setting."},
    };
    // Equal levels pass, so a write is refused only when High is below Low; with both at -1 the
    // Low message wins, so the Low check runs first.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " " << c.high);
        w.AdvComboBoxTxLowPower->setItemIndex(c.low);
        w.AdvComboBoxTxHighPower->setItemIndex(c.high);
        // Reset each round: a refused write must leave it unselected, while a sent write would
        // fill it with its fallback.
        w.AdvComboBoxSQL->setItemIndex(-1);
        responder->shown.clear();
        w.TntButtonWriteBSYS->Click();
        const Strings commands = sent();
        if (c.refusal) {
            EXPECT_TRUE(commands.empty());
            ASSERT_EQ(responder->shown.size(), 1u);
            EXPECT_EQ(responder->shown[0].text, c.refusal);
            EXPECT_EQ(responder->shown[0].caption, "Error");
            EXPECT_EQ(responder->shown[0].flags, 16);
            EXPECT_EQ(w.AdvComboBoxSQL->ItemIndex(), -1); // refused before any fallback
        } else {
            ASSERT_EQ(commands.size(), 1u);
            // The two power levels are the last two fields, Low then High; e.g. {0, 3} ends the
            // command with ",0,3".
            EXPECT_TRUE(commands[0].ends_with("," + std::to_string(c.low) + "," + std::to_string(c.high)));
            EXPECT_TRUE(responder->shown.empty());
        }
    }
}

TEST_F(SystemSettingsTest, ReplySetsTheControlsWithDefaultsAndNoSelectionOutOfRange)
{
    auto& w = open();
    struct Case {
        const char* line;
        std::vector<int> expected;
        const char* legend;
    } cases[] = {
        {"$PAVA82,BSYS", {0, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "no fields: the defaults"},
        {"$PAVA82,BSYS,32,7,2,5,255,9,9,4,4,4,1,1,1,1,3,3",
         {31, 6, 2, 5, 255, 9, 9, 4, 4, 4, 1, 1, 1, 1, 3, 3}, "highest items"},
        {"$PAVA82,BSYS,0,33,-1,8,256,10,10,5,-2,5,5,-3,2,9,4,-1",
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, -1, 1, 1, -1, -1}, "out of range"},
        {"$PAVA82,BSYS,x,,1.5,$2,+3, 4,Vox,0x1", {0, 0, 0, 2, 3, 4, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
         "unreadable fields take the defaults"},
        {"$PAVA82,BSYS,-2147483648,2147483647", {-1, -1, 0, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "extreme channels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        // A field missing from the reply takes the value shown in the first case; e.g. the last
        // case carries only the two channels, so settings 3 to 16 equal those defaults, and
        // channel 32 selects item 31, one below the number.
        w.onBsysReply(c.line);
        EXPECT_EQ(settings(w), c.expected);
    }
    EXPECT_TRUE(responder->shown.empty());
}

// The reply returns the controls to idle, unless a table transfer runs: then it is a late
// answer, and the transfer goes on.
TEST_F(SystemSettingsTest, ReplyEndsInTheIdleStateUnlessATransferRuns)
{
    auto& w = open();
    w.UpdateConnectionControls(false);
    w.onBsysReply("$PAVA82,BSYS,1,1,0,0,3,3,3,1,4,1,0,1,0,0,1,2");
    EXPECT_TRUE(w.TntButtonWriteBSYS->isEnabled());

    // A nonzero ReadBIndex stands for a running table transfer; the reply must leave it and the
    // disabled buttons alone, yet still set the controls (Tx priority channel 2 gives item 1).
    ReadBIndex = 33;
    w.UpdateConnectionControls(false);
    w.onBsysReply("$PAVA82,BSYS,2,1,0,0,3,3,3,1,4,1,0,1,0,0,1,2");
    EXPECT_EQ(ReadBIndex, 33);
    EXPECT_FALSE(w.TntButtonWriteBSYS->isEnabled());
    EXPECT_EQ(w.AdvComboBoxTxPriCH->ItemIndex(), 1);
    // ReadBIndex is shared link state, so it is put back for the tests that follow.
    ReadBIndex = 0;
}

TEST_F(SystemSettingsTest, WriteFallbacksAfterAReplyWithoutSelections)
{
    auto& w = open();
    // Both keys on the same function come from the radio without a box and go back unchanged.
    w.onBsysReply("$PAVA82,BSYS,0,99,4,4,-1,10,-1,5,-9,7,-3,0,7,1,1,2");
    holdTimer();
    w.TntButtonWriteBSYS->Click();
    // Each unselected box is sent with its fallback; e.g. the Tx priority channel, 0 in the reply,
    // shows no selection and goes out as 1, while the two equal keys (4, 4) go out unchanged.
    EXPECT_EQ(sent(), Strings{"BSYS,1,1,4,4,0,3,3,0,0,0,-1,0,1,1,1,2"});
    EXPECT_TRUE(responder->shown.empty());
    // Only #6 to #10 take their fallback into the control.
    EXPECT_EQ(settings(w), (std::vector<int>{-1, -1, 4, 4, -1, 3, 3, 0, 0, 0, -1, 0, 1, 1, 1, 2}));
}

TEST_F(SystemSettingsTest, TypedPriorityChannelIsSentAsOne)
{
    auto& w = open();
    // Typed text that matches no item leaves the box unselected, so the channel goes out as its
    // fallback 1; Rx item 31 goes out as 32.
    w.AdvComboBoxTxPriCH->setText(std::string("CH 40"));
    w.AdvComboBoxRxPriCH->setItemIndex(31);
    w.TntButtonWriteBSYS->Click();
    const Strings commands = sent();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_TRUE(commands[0].starts_with("BSYS,1,32,"));
    EXPECT_EQ(w.AdvComboBoxTxPriCH->ItemIndex(), -1);
}

TEST_F(SystemSettingsTest, KeyRule)
{
    auto& w = open();
    struct Case {
        int key1, key2;  // before the change
        bool changeKey1; // which key the user changes
        int picked;
        int expected1, expected2;
        const char* box; // nullptr: none
    } cases[] = {
        {4, 0, false, 4, 4, 3, "Key 2 Function same with Key 1"},
        {0, 1, true, 1, 0, 1, "Key 1 Function same with Key 2"},
        {7, 2, true, 2, 1, 2, "Key 1 Function same with Key 2"},
        {0, 0, true, 0, 0, 0, nullptr},
        {3, 5, false, 6, 3, 6, nullptr},
        {3, 5, true, -1, 0, 5, "You have to pick up a function"},
        {0, 0, false, -1, 0, 0, "You have to pick up a function"},
    };
    // A pick equal to the other key moves the changed box one item lower (key 1 picking 2 against
    // key 2's 2 ends at 1); item 0 may be on both keys; no pick (-1) puts the changed box back to
    // 0 with a message.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key1 << " " << c.key2 << " key" << (c.changeKey1 ? 1 : 2) << " "
                                        << c.picked);
        w.AdvComboBoxP1Func->setItemIndex(c.key1);
        w.AdvComboBoxP2Func->setItemIndex(c.key2);
        ComboBox* changed = c.changeKey1 ? w.AdvComboBoxP1Func : w.AdvComboBoxP2Func;
        responder->shown.clear();
        changed->setItemIndex(c.picked);
        // setItemIndex alone does not run the rule, so the change event is raised by hand.
        changed->OnChange(); // what the user's pick raises
        EXPECT_EQ(w.AdvComboBoxP1Func->ItemIndex(), c.expected1);
        EXPECT_EQ(w.AdvComboBoxP2Func->ItemIndex(), c.expected2);
        if (c.box) {
            ASSERT_EQ(responder->shown.size(), 1u);
            EXPECT_EQ(responder->shown[0].text, c.box);
            EXPECT_EQ(responder->shown[0].caption, "Error");
            EXPECT_EQ(responder->shown[0].flags, 16);
        } else {
            EXPECT_TRUE(responder->shown.empty());
        }
    }
}

TEST_F(SystemSettingsTest, KeyRuleRunsOnTheUsersPick)
{
    auto& w = open();
    w.AdvComboBoxP1Func->setItemIndex(4);
    // A pick through the widget's own signal, as the drop-down list raises it.
    static_cast<QComboBox*>(w.AdvComboBoxP2Func)->setCurrentIndex(4);
    emit w.AdvComboBoxP2Func->activated(4);
    EXPECT_EQ(w.AdvComboBoxP2Func->ItemIndex(), 3);
    EXPECT_EQ(responder->texts(), QStringList{"Key 2 Function same with Key 1"});
}

} // namespace
