// Port choice, the Connection menu and the three control states of the window.

#include <gtest/gtest.h>

#include <cstring>

#include "app/Radio_Config_Tool.h"
#include "link/ComPort.h"
#include "link/LinkState.h"
#include "tests/support/FakePortTree.h"
#include "tests/support/PtyPair.h"
#include "tests/support/WindowFixture.h"

namespace {

// The control states, checked control by control.
struct ControlState {
    bool openVisible, closeVisible, typeChoiceVisible, timer;
    bool linkGroupsVisible, customerCodeEnabled, linkButtonsEnabled, fileControlsEnabled;
};

// Each group flag takes one control of the group as reference. If all members agree, the flag is
// their common value. If any member differs from the reference, the flag is the opposite of the
// reference.
ControlState readState(TFormMain& w)
{
    // A member disagrees when its hidden flag equals the reference's visibility: hidden while the
    // reference is visible, or shown while it is hidden.
    auto allVisible = [](std::initializer_list<QWidget*> ws, bool v) {
        for (QWidget* x : ws)
            if (x->isHidden() == v)
                return !v;
        return v;
    };
    // This works like allVisible but compares isEnabled, so a mixed button or file group reports
    // the opposite of its reference.
    auto allEnabled = [](std::initializer_list<QWidget*> ws, bool v) {
        for (QWidget* x : ws)
            if (x->isEnabled() != v)
                return !v;
        return v;
    };
    // The reference is the Radio ID box, which is itself in the list.
    const bool groups = allVisible({w.TntGroupBoxSelectCountry, w.TntGroupBoxFSKSend, w.TntGroupBoxRadioID},
                                   !w.TntGroupBoxRadioID->isHidden());
    const bool buttons = allEnabled({w.TntButtonReadACH, w.TntButtonWriteACH, w.TntButtonReadBCH,
                                     w.TntButtonWriteBCH, w.TntButtonReadBSYS, w.TntButtonWriteBSYS},
                                    w.TntButtonWriteACH->isEnabled());
    const bool files = allEnabled({w.TntButtonLoadACH, w.TntButtonSaveACH, w.AdvColumnGridACH, w.TntButtonLoadBCH,
                                   w.TntButtonSaveBCH, w.AdvColumnGridBCH},
                                  w.AdvColumnGridBCH->isEnabled());
    // The field order here must match ControlState, because the expected braces in the tests are
    // compared against it position by position.
    return {w.MainMenuOpen->isVisible(), w.MainMenuClose->isVisible(), !w.TntRadioGroupPava82Type->isHidden(),
            w.TimerSys->Enabled(), groups, w.TntGroupBoxCustomerCode->isEnabled(), buttons, files};
}

// This compares the two states byte by byte, so every expected ControlState must list all eight
// flags.
bool operator==(const ControlState& a, const ControlState& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The fixture provides the tree, responder and start() members used by every test below.
class ConnectionTest : public WindowFixture {};

TEST_F(ConnectionTest, ThreeControlStates)
{
    // The pseudo-terminal's slave path is listed under a USB link name, so start() finds it and
    // opens it, as the ASSERT checks.
    PtyPair radio;
    tree.addUsbLink("usb-Pava82_Radio-if00", radio.slavePath);
    auto& w = start();
    ASSERT_TRUE(ComPort.Opened);
    // The grid and progress bar are seeded first, so each call below can be seen clearing or
    // keeping them.
    w.AdvStringGridInfo->setCells(0, 0, "PAVA82 TYPE");
    w.AdvStringGridInfo->setCells(1, 0, "B");
    w.StatusProgressBar->setMax(32);
    w.StatusProgressBar->setPosition(3);

    // Open and idle.
    w.UpdateConnectionControls(true);
    // Open and idle means the Close menu shows, the type choice is hidden, the timer runs and
    // every group is enabled. The progress bar is also pushed to its maximum: position 3 becomes
    // 32.
    EXPECT_TRUE((readState(w) == ControlState{false, true, false, true, true, true, true, true}));
    EXPECT_EQ(w.StatusProgressBar->Position(), 32);
    EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 0), "B");

    // Open and busy: only the indicator of a cursor already set shows.
    w.StatusProgressBar->setPosition(5);
    // A nonzero ReadBIndex marks a B-channel read as under way. Only its indicator, RBCH, is
    // expected to show.
    ReadBIndex = 1;
    w.UpdateConnectionControls(false);
    // Busy hides the link groups and disables the customer code box, the link buttons and the file
    // controls. The menu entries and the timer stay as they were in the idle state.
    EXPECT_TRUE((readState(w) == ControlState{false, true, false, true, false, false, false, false}));
    EXPECT_FALSE(w.AdvWiiProgressBarRBCH->isHidden());
    EXPECT_TRUE(w.AdvWiiProgressBarRACH->isHidden());
    EXPECT_TRUE(w.AdvCircularProgressWACH->isHidden());
    EXPECT_TRUE(w.AdvCircularProgressWBCH->isHidden());
    EXPECT_EQ(ReadBIndex, 1);
    EXPECT_EQ(w.StatusProgressBar->Position(), 5);

    // Busy with no cursor set shows no indicator and hides none.
    ReadBIndex = 0;
    // RBCH is still shown from the call before: busy with every cursor at 0 leaves the indicators
    // untouched.
    w.UpdateConnectionControls(false);
    EXPECT_FALSE(w.AdvWiiProgressBarRBCH->isHidden());

    // Back to idle: cursors cleared, indicators hidden.
    WriteAIndex = 4;
    // Going back to idle resets a write cursor too: WriteAIndex goes from 4 to 0.
    w.UpdateConnectionControls(true);
    EXPECT_EQ(WriteAIndex, 0);
    EXPECT_TRUE(w.AdvWiiProgressBarRBCH->isHidden());

    // Closed: the argument is ignored and the value column emptied, labels kept.
    ComPort.Close();
    WriteBIndex = 2;
    // Passing false shows that the open/busy argument has no effect once the port is closed.
    w.UpdateConnectionControls(false);
    // Closed shows the Open menu and the type choice and stops the timer. Only the file controls
    // stay enabled.
    EXPECT_TRUE((readState(w) == ControlState{true, false, true, false, false, false, false, true}));
    EXPECT_EQ(WriteBIndex, 0);
    EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 0), "");
    EXPECT_EQ(w.AdvStringGridInfo->Cells(0, 0), "PAVA82 TYPE");
}

TEST_F(ConnectionTest, CloseWhileClosedStillResetsThePages)
{
    // No port is ever opened here, so the Close click runs with nothing to close.
    auto& w = start();
    w.TntTabSheetBType->setTabVisible(true);
    w.TntPageControl->setActivePage(w.TntTabSheetFactory);
    // Close is expected to move the Factory page back to the Pava82 page and hide the B tab and
    // both read buttons.
    w.MainMenuClose->Click();
    EXPECT_EQ(w.TntPageControl->ActivePage(), w.TntTabSheetPava82);
    EXPECT_FALSE(w.TntTabSheetBType->TabVisible());
    EXPECT_TRUE(w.TntButtonReadACH->isHidden());
    EXPECT_TRUE(w.TntButtonReadBCH->isHidden());
    EXPECT_EQ(w.MainMenuConnection->ImageIndex(), 0);
}

TEST_F(ConnectionTest, CloseClearsVariantAndTransmitFlag)
{
    PtyPair radio;
    tree.addUsbLink("usb-Pava82_Radio-if00", radio.slavePath);
    auto& w = start();
    ASSERT_TRUE(ComPort.Opened);
    // The nonzero Tags and label text are set so the test can see Close clearing the variant and
    // the transmit flag.
    w.LabelWIndecator->Tag = 4;
    w.LabelWIndecator->setText("B (4W)");
    w.TntButtonTxOn->Tag = 1;
    w.MainMenuClose->Click();
    EXPECT_FALSE(ComPort.Opened);
    EXPECT_EQ(w.DeviceVariant(), 0);
    EXPECT_EQ(w.LabelWIndecator->text(), "");
    EXPECT_EQ(w.TxOnFlag(), 0);
    EXPECT_FALSE(w.TimerSys->Enabled());
    // An empty read shows that Close sent nothing to the radio.
    EXPECT_EQ(radio.readAvailable(), "");
}

TEST_F(ConnectionTest, DialogPreselectsLastUsbAndReopensTheChosenPort)
{
    PtyPair first, second;
    tree.addUsbLink("usb-Pava82_Radio_A-if00", first.slavePath);
    tree.addUsbLink("usb-Pava82_Radio_B-if00", second.slavePath);
    tree.addTtyS(0, "4");
    auto& w = start();
    ASSERT_TRUE(ComPort.Opened);
    // The menu text of the open port is kept and later fed back as the chosen dialog entry.
    const QString firstEntry = w.MainMenuComNum->text();

    // Confirm the port that is already open: it is closed and opened again.
    QStringList offered;
    QString preselected;
    // The next input dialog is answered by this lambda. It records the offered list and the
    // preselected text, picks the open port's entry and returns 1 to confirm.
    responder->inputAnswers.push_back([&](InputTaskDialog& d) {
        offered = d.InputItems;
        preselected = d.InputText;
        d.InputText = firstEntry;
        return 1;
    });
    // These are set to values that are not the start values, so the reopen can be seen resetting
    // them.
    w.IdentifyStep = 5;
    PollTicks = 3;
    w.MainMenuSettingClick();
    // Three entries are offered: two USB links and one ttyS port.
    ASSERT_EQ(offered.size(), 3);
    // The preselection names Radio_B, the USB link added last, even though Radio_A's port is the
    // one open.
    EXPECT_NE(preselected.indexOf("usb-Pava82_Radio_B-if00"), -1);
    EXPECT_TRUE(ComPort.Opened);
    EXPECT_EQ(w.MainMenuComNum->text(), firstEntry);
    // Reopening restarts identification at step 1 and sets PollTicks to PollLimit - 10.
    EXPECT_EQ(w.IdentifyStep, 1);
    EXPECT_EQ(PollTicks, PollLimit - 10);

    // Leaving the dialog changes nothing.
    responder->inputAnswers.push_back([](InputTaskDialog& d) {
        d.InputText = d.InputItems.last();
        // Returning 0 leaves the dialog, so the last entry written to InputText is ignored.
        return 0;
    });
    const int handle = ComPort.Handle;
    w.MainMenuSettingClick();
    EXPECT_TRUE(ComPort.Opened);
    // An unchanged handle shows that the port was not closed and opened again.
    EXPECT_EQ(ComPort.Handle, handle);
    EXPECT_EQ(w.MainMenuComNum->text(), firstEntry);
}

TEST_F(ConnectionTest, WithoutPortsTheDialogOffersSixtyNumberedEntries)
{
    auto& w = start();
    QStringList offered;
    // No port is registered in the tree, so the dialog falls back to the numbered list.
    responder->inputAnswers.push_back([&](InputTaskDialog& d) {
        offered = d.InputItems;
        d.InputText = "COM 5";
        return 1;
    });
    w.MainMenuSettingClick();
    ASSERT_EQ(offered.size(), 60);
    EXPECT_EQ(offered.front(), "COM 1");
    EXPECT_EQ(offered.back(), "COM 60");
    // "COM 5" has no number under the port-number rule: nothing opens.
    EXPECT_FALSE(ComPort.Opened);
    // The typed entry still becomes the menu text, and the Open menu shows because nothing opened.
    EXPECT_EQ(w.MainMenuComNum->text(), "COM 5");
    EXPECT_TRUE(w.MainMenuOpen->isVisible());
}

TEST_F(ConnectionTest, FailedOpenShowsNothingAndResetsVariant)
{
    auto& w = start();
    // Nonzero variant and capture Tags and a disabled capture button let the test see a failed
    // open reset all three.
    w.LabelWIndecator->Tag = 3;
    w.ButtonGetScreen->Tag = 2;
    w.ButtonGetScreen->setEnabled(false);
    ComPort.SetPort(77, 9600); // a number that names no device
    w.MainMenuOpen->Click();
    EXPECT_FALSE(ComPort.Opened);
    EXPECT_EQ(w.IdentifyStep, 0);
    EXPECT_EQ(w.DeviceVariant(), 0);
    EXPECT_EQ(w.CaptureState(), 0);
    EXPECT_TRUE(w.ButtonGetScreen->isEnabled());
    // An empty shown list means no message was raised for the failure.
    EXPECT_TRUE(responder->shown.empty());
}

} // namespace
