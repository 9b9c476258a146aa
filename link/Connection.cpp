// Port choice, opening and closing the connection, and the three control
// states (closed, open and idle, open with a transfer running) that every page
// follows.

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "link/ComPort.h"
#include "link/LinkState.h"
#include "link/PortChoice.h"
#include "platform/PortList.h"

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
        ComPort.PurgeRx();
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
        MainMenuComNum->setImageIndex(0);
        MainMenuConnection->setImageIndex(0);
        TntPageControl->setActivePage(TntTabSheetPava82);
        TntTabSheetAType->setTabVisible(false);
        TntTabSheetBType->setTabVisible(false);
        LabelWIndecator->setText(QString());
        LabelWIndecator->Tag = 0;
    }
}

void TFormMain::MainMenuCloseClick()
{
    if (ComPort.Opened) {
        LabelWIndecator->setText(QString());
        LabelWIndecator->Tag = 0;
        ComPort.PurgeRx();
        ComPort.Close();
        TntButtonTxOn->Tag = 0;
    }
    UpdateConnectionControls(true);

    MainMenuComNum->setImageIndex(0);
    MainMenuConnection->setImageIndex(0);
    TntPageControl->setActivePage(TntTabSheetPava82);
    TntTabSheetAType->setTabVisible(false);
    TntTabSheetBType->setTabVisible(false);
    TntButtonReadBCH->setVisible(false);
    TntButtonReadACH->setVisible(false);
}

void TFormMain::UpdateConnectionControls(bool idle)
{
    Button* const linkButtons[] = {TntButtonReadACH, TntButtonWriteACH, TntButtonReadBCH,
                                   TntButtonWriteBCH, TntButtonReadBSYS, TntButtonWriteBSYS};
    QWidget* const fileControls[] = {TntButtonLoadACH, TntButtonSaveACH, AdvColumnGridACH,
                                     TntButtonLoadBCH, TntButtonSaveBCH, AdvColumnGridBCH};
    GroupBox* const linkGroups[] = {TntGroupBoxSelectCountry, TntGroupBoxFSKSend, TntGroupBoxRadioID};
    BusyIndicator* const indicators[] = {AdvWiiProgressBarRACH, AdvCircularProgressWACH,
                                         AdvWiiProgressBarRBCH, AdvCircularProgressWBCH};

    const bool closed = !ComPort.Opened;
    if (closed || idle) {
        WriteAIndex = 0;
        ReadAIndex = 0;
        WriteBIndex = 0;
        ReadBIndex = 0;
    }
    MainMenuOpen->setVisible(closed);
    MainMenuClose->setVisible(!closed);
    TntRadioGroupPava82Type->setVisible(closed);
    TimerSys->setEnabled(!closed);

    if (closed) {
        for (int r = 0; r < AdvStringGridInfo->RowCount(); ++r)
            AdvStringGridInfo->setCells(1, r, std::string());
        for (BusyIndicator* b : indicators)
            b->setVisible(false);
        for (GroupBox* g : linkGroups)
            g->setVisible(false);
        TntGroupBoxCustomerCode->setEnabled(false);
        for (Button* b : linkButtons)
            b->setEnabled(false);
        for (QWidget* w : fileControls)
            w->setEnabled(true);
    } else if (idle) {
        for (Button* b : linkButtons)
            b->setEnabled(true);
        for (GroupBox* g : linkGroups)
            g->setVisible(true);
        TntGroupBoxCustomerCode->setEnabled(true);
        for (BusyIndicator* b : indicators)
            b->setVisible(false);
        for (QWidget* w : fileControls)
            w->setEnabled(true);
        StatusProgressBar->setPosition(StatusProgressBar->Max());
    } else {
        // A transfer starts: show the indicator of each cursor already set.
        if (ReadAIndex != 0)
            AdvWiiProgressBarRACH->setVisible(true);
        if (WriteAIndex != 0)
            AdvCircularProgressWACH->setVisible(true);
        if (ReadBIndex != 0)
            AdvWiiProgressBarRBCH->setVisible(true);
        if (WriteBIndex != 0)
            AdvCircularProgressWBCH->setVisible(true);
        for (Button* b : linkButtons)
            b->setEnabled(false);
        for (GroupBox* g : linkGroups)
            g->setVisible(false);
        TntGroupBoxCustomerCode->setEnabled(false);
        for (QWidget* w : fileControls)
            w->setEnabled(false);
    }
}
