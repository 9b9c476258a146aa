// Port choice, opening and closing the connection, and the three control
// states (closed, open and idle, open with a transfer running) that every page
// follows.

#include <utility>

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "link/ComPort.h"
#include "link/LinkState.h"
#include "link/PortChoice.h"
#include "platform/PortList.h"

namespace {

/** The window as it shows no radio: grey connection images, the device page, no channel page. */
void showNoRadio(TFormMain& w)
{
    w.MainMenuComNum->setImageIndex(0);
    w.MainMenuConnection->setImageIndex(0);
    w.TntPageControl->setActivePage(w.TntTabSheetPava82);
    w.TntTabSheetAType->setTabVisible(false);
    w.TntTabSheetBType->setTabVisible(false);
}

/** Forgets the radio's variant and its caption. */
void forgetVariant(TFormMain& w)
{
    w.LabelWIndecator->setText(QString());
    w.LabelWIndecator->Tag = 0;
}

} // namespace

void TFormMain::ListSerialPorts(std::vector<std::string>& list)
{
    for (std::string& entry : PortList::instance().entries())
        list.push_back(std::move(entry));
}

void TFormMain::MainMenuSettingClick()
{
    std::vector<std::string> ports;
    ListSerialPorts(ports);

    AdvInputTaskDialogConnection->InputItems.clear();
    for (const std::string& entry : ports)
        AdvInputTaskDialogConnection->InputItems << toQ(entry);
    const QString preselect = toQ(PreselectedPortEntry(ports, fromQ(MainMenuComNum->text())));
    if (ports.empty()) {
        for (int n = 1; n <= 60; ++n)
            AdvInputTaskDialogConnection->InputItems << QStringLiteral("COM ") + QString::number(n);
    }
    AdvInputTaskDialogConnection->InputText = preselect;
    if (AdvInputTaskDialogConnection->Execute() != 1)
        return;

    MainMenuClose->Click();
    MainMenuComNum->setText(AdvInputTaskDialogConnection->InputText);
    const int number = PortNumberOfEntry(fromQ(MainMenuComNum->text()));
    if (number > 0) {
        ComPort.SetPort(number, RadioBaudRate);
        MainMenuOpen->setVisible(true);
        MainMenuClose->setVisible(false);
        MainMenuOpen->Click();
    }
}

void TFormMain::MainMenuOpenClick()
{
    if (ComPort.Open()) {
        // Bytes of a connection that has ended, in the driver's queue or an unfinished line
        // of ours, never belong to this one.
        PurgeReceived();
        UpdateConnectionControls(true);
        TntPageControl->setActivePage(TntTabSheetPava82);
    }

    ButtonGetScreen->Tag = CaptureIdle; // opening always ends a capture
    ButtonGetScreen->setEnabled(true);

    if (ComPort.Opened) {
        MainMenuComNum->setImageIndex(1);
        MainMenuConnection->setImageIndex(1);
        IdentifyStep = 1;
        PollTicks = PollLimit - 10;
    } else {
        IdentifyStep = 0;
        showNoRadio(*this);
        forgetVariant(*this);
    }
}

void TFormMain::MainMenuCloseClick()
{
    if (ComPort.Opened) {
        forgetVariant(*this);
        PurgeReceived();
        ComPort.Close();
        TntButtonTxOn->Tag = 0;
    }
    UpdateConnectionControls(true);

    showNoRadio(*this);
    TntButtonReadBCH->setVisible(false);
    TntButtonReadACH->setVisible(false);
}

void TFormMain::UpdateConnectionControls(bool idle)
{
    // What each state allows: the port open, the radio talked to, the tables edited.
    struct ControlsState {
        bool open;    ///< Close shown (Open hidden), the type choice hidden, the poll timer running
        bool talking; ///< the Read and Write keys enabled, the device page's groups shown and enabled
        bool editing; ///< no transfer: the cursors at 0, the file keys and grids enabled, no busy indicator
    };
    static constexpr ControlsState Closed{false, false, true};
    static constexpr ControlsState Idle{true, true, true};
    static constexpr ControlsState Busy{true, false, false};
    const ControlsState& state = !ComPort.Opened ? Closed : idle ? Idle : Busy;

    Button* const linkButtons[] = {TntButtonReadACH, TntButtonWriteACH, TntButtonReadBCH,
                                   TntButtonWriteBCH, TntButtonReadBSYS, TntButtonWriteBSYS};
    QWidget* const fileControls[] = {TntButtonLoadACH, TntButtonSaveACH, AdvColumnGridACH,
                                     TntButtonLoadBCH, TntButtonSaveBCH, AdvColumnGridBCH};
    GroupBox* const linkGroups[] = {TntGroupBoxSelectCountry, TntGroupBoxFSKSend, TntGroupBoxRadioID};

    if (state.editing) {
        WriteAIndex = 0;
        ReadAIndex = 0;
        WriteBIndex = 0;
        ReadBIndex = 0;
    }
    MainMenuOpen->setVisible(!state.open);
    MainMenuClose->setVisible(state.open);
    TntRadioGroupPava82Type->setVisible(!state.open);
    TimerSys->setEnabled(state.open);
    if (!state.open)
        for (int r = 0; r < AdvStringGridInfo->RowCount(); ++r)
            AdvStringGridInfo->setCells(1, r, std::string());

    // A transfer that starts shows the indicator of each cursor already set; it hides none.
    const std::pair<BusyIndicator*, uint8_t> indicators[] = {{AdvWiiProgressBarRACH, ReadAIndex},
                                                             {AdvCircularProgressWACH, WriteAIndex},
                                                             {AdvWiiProgressBarRBCH, ReadBIndex},
                                                             {AdvCircularProgressWBCH, WriteBIndex}};
    for (const auto& [indicator, cursor] : indicators) {
        if (state.editing)
            indicator->setVisible(false);
        else if (cursor != 0)
            indicator->setVisible(true);
    }
    for (Button* b : linkButtons)
        b->setEnabled(state.talking);
    for (GroupBox* g : linkGroups)
        g->setVisible(state.talking);
    TntGroupBoxCustomerCode->setEnabled(state.talking);
    for (QWidget* w : fileControls)
        w->setEnabled(state.editing);
    if (state.open && state.editing)
        StatusProgressBar->setPosition(StatusProgressBar->Max());
}
