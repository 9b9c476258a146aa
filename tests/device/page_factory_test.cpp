// The factory page: reading, loading and writing the eight calibration values,
// and the transmit test that follows the radio's TXON and TXOFF replies.

#include <gtest/gtest.h>

#include <QTabBar>
#include <string>
#include <vector>

#include "app/Radio_Config_Tool.h"
#include "tests/support/DevicePageFixture.h"

namespace {

using Strings = std::vector<std::string>;

/** The eight positions in wire order (Audio before Tone). */
std::vector<int> positions(const TFormMain& w)
{
    std::vector<int> out;
    for (const TrackBar* t : w.FactorySliders())
        out.push_back(t->Position());
    return out;
}

class FactoryTest : public DevicePageFixture {};

TEST_F(FactoryTest, ReplyClampsEveryValueIntoItsSlider)
{
    auto& w = open();
    struct Case {
        const char* line;
        std::vector<int> expected;
    } cases[] = {
        {"$PAVA82,RFACTORY,600,5,2000,525,-400,10,-10,45", {600, 10, 1000, 525, -300, 10, -10, 40}},
        {"$PAVA82,RFACTORY", {0, 10, 10, 10, 0, 0, 0, 0}},
        {"$PAVA82,RFACTORY,1023,1000,10,999,300,-200,50,-150", {1023, 1000, 10, 999, 300, -200, 50, -150}},
        {"$PAVA82,RFACTORY,-1,x,,$20,301,201,-151,41", {0, 10, 10, 32, 300, 200, -150, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        w.onRFactoryReply(c.line);
        EXPECT_EQ(positions(w), c.expected);
    }
    EXPECT_EQ(w.AdvTrackBarModulationTone->LabelText(), "Modulation Tone : 40");
    EXPECT_FALSE(w.TntPanelFacoryRight->isHidden());
    EXPECT_TRUE(sent().empty()); // setting the sliders writes nothing
}

TEST_F(FactoryTest, WriteSendsAllEightAndTxOnWhileTransmitting)
{
    auto& w = open();
    const int values[8] = {600, 75, 400, 525, -3, 4, -7, 12};
    for (int i = 0; i < 8; ++i)
        w.FactorySliders()[size_t(i)]->setPosition(values[i]);
    const std::string write = "WFACTORY,600,75,400,525,-3,4,-7,12"; // Audio -7 before Tone 12

    w.TntButtonWfactory->Click();
    EXPECT_EQ(sent(), Strings{write});

    // Pressing Tx ON does not set the flag; the radio's reply does.
    w.TntButtonTxOn->Click();
    EXPECT_EQ(w.TxOnFlag(), 0);
    w.onTxOnReply();
    EXPECT_EQ(w.TxOnFlag(), 1);
    w.TntButtonWfactory->Click();
    w.AdvTrackBarSQLShift->OnMouseUp(); // a release over any slider, position unchanged
    const auto lines = received();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].text, "TXON");
    for (int i : {1, 3}) {
        EXPECT_EQ(lines[i].text, write);
        EXPECT_EQ(lines[i + 1].text, "TXON");
        EXPECT_TRUE(lines[i].framed && lines[i + 1].framed);
    }

    w.onTxOffReply();
    EXPECT_EQ(w.TxOnFlag(), 0);
    w.AdvTrackBarLocalOSC->OnMouseUp();
    w.TntButtonTxOff->Click();
    EXPECT_EQ(sent(), (Strings{write, "TXOFF"}));
}

TEST_F(FactoryTest, LoadDefaultsFollowTheVariant)
{
    auto& w = open();
    const std::vector<int> twoWatt = {512, 75, 400, 525, 0, 0, 0, 0};
    const std::vector<int> fourWatt = {512, 36, 340, 770, 0, 0, 0, 0};
    EXPECT_EQ(positions(w), twoWatt); // the window opens with the 2 W set, not the form's positions

    for (int variant : {3, 0, 4, 1, 2}) {
        SCOPED_TRACE(variant);
        w.onRFactoryReply("$PAVA82,RFACTORY,1,2,3,4,5,6,7,8");
        w.LabelWIndecator->Tag = variant;
        w.TntButtonLoadDefaultSetting->Click();
        EXPECT_EQ(positions(w), variant > 2 ? fourWatt : twoWatt);
    }
    EXPECT_TRUE(sent().empty());
}

TEST_F(FactoryTest, OpeningTheFactoryPageReadsTheValues)
{
    auto& w = open();
    QTabBar* tabs = w.TntPageControl->tabBar();
    auto userSwitchesTo = [&](TabSheet* sheet) { tabs->setCurrentIndex(w.TntPageControl->indexOf(sheet)); };

    userSwitchesTo(w.TntTabSheetFactory);
    EXPECT_EQ(sent(), Strings{"RFACTORY"});
    userSwitchesTo(w.TntTabSheetScreen);
    userSwitchesTo(w.TntTabSheetPava82);
    EXPECT_TRUE(sent().empty());

    w.TntPageControl->setActivePage(w.TntTabSheetFactory); // from code: no change event
    w.TntButtonRfactory->Click();
    EXPECT_EQ(sent(), Strings{"RFACTORY"});
}

} // namespace
