// The main window's life cycle: construction, FormCreate (ports, defaults),
// FormShow (page and control states, language file) and FormDestroy.

#include <QShowEvent>

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "channels/ChannelRow.h"
#include "channels/ToneTables.h"
#include "forms/Bind.h"
#include "link/ComPort.h"
#include "link/PortChoice.h"
#include "platform/PortList.h"

TFormMain* FormMain = nullptr;

TFormMain::TFormMain(QWidget* owner)
    : QMainWindow(owner)
{
    FormMain = this;
    buildForm();
    bindEvents();
    // The create handler runs after the controls exist; an exception in it is
    // shown and the window is still created.
    RunGuarded([this] { FormCreate(); });
}

TFormMain::~TFormMain()
{
    // A cell editor still open ends while the widgets go down; by then this window is
    // half gone, so the grids' events must no longer reach its handlers.
    AdvColumnGridACH->UnbindEvents();
    AdvColumnGridBCH->UnbindEvents();
    FormDestroy();
    if (FormMain == this)
        FormMain = nullptr;
}

void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown && !event->spontaneous()) {
        m_shown = true;
        RunGuarded([this] { FormShow(); });
    }
}

void TFormMain::FormCreate()
{
    FrequencyAdjusted = false;
    AdvColumnGridBCH->setDoubleBuffered(true);
    AdvColumnGridBCH->setCells(0, 0, "##");
    LabelToneDiscription->setText(toQ(ToneLegendText()));
    ResetBchRow(1);

    StatusProgressBar = new ProgressBar(StatusPanels[0]);
    StatusProgressBar->setObjectName(QStringLiteral("StatusProgressBar"));
    StatusProgressBar->setGeometry(2, 2, StatusPanels[0]->width() - 4, 29 - 6);

    TntButtonLoadDefaultSetting->Click();

    // Open the first USB serial port whose number reads.
    std::vector<std::string> ports;
    ListSerialPorts(ports);
    const int pick = FirstUsbPortEntry(ports);
    if (pick >= 0) {
        ComPort.SetPort(PortNumberOfEntry(ports[pick]), RadioBaudRate);
        MainMenuComNum->setText(toQ(ports[pick]));
        MainMenuOpen->setVisible(true);
        MainMenuClose->setVisible(false);
        MainMenuOpen->Click();
    }
}

void TFormMain::FormShow()
{
    TntPageControl->setActivePage(TntTabSheetPava82);
    TntTabSheetAType->setTabVisible(false);
    TntTabSheetBType->setTabVisible(false);
    TntTabSheetFactory->setTabVisible(true);
    TntTabSheetScreen->setTabVisible(true);

    TntGroupBoxCustomerCode->setVisible(true);
    TntGroupBoxAreaCode->setVisible(true);
    TntMemoVersion->setVisible(true);
    TntButtonReadACH->setVisible(true);
    TntButtonReadBCH->setVisible(true);

    for (int r = 1; r < AdvColumnGridACH->RowCount(); ++r)
        AdvColumnGridACH->setCells(AchColNumber, r, std::to_string(r));
    for (int r = 1; r < AdvColumnGridBCH->RowCount(); ++r)
        for (int c : {BchColEmphasis, BchColScan, BchColSendId})
            AdvColumnGridBCH->setCells(c, r, "1");

    UpdateConnectionControls(true);
    ApplyLanguageFile();
}

void TFormMain::FormDestroy()
{
    if (StatusProgressBar) {
        delete StatusProgressBar;
        StatusProgressBar = nullptr;
    }
}
