// The main window's layout: the window itself, then its parts in the order the
// components are created. Each page has its own builder (forms/*PageLayout.cpp);
// behaviour is bound in MainWindowBindings.cpp.

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "app/Radio_Config_Tool.h"
#include "forms/MainWindowPages.h"

// Builds the window with one FormBuilder tied to Components, so each registered control is
// appended in the order the builders below run. Reordering these calls changes the component
// order.
void TFormMain::buildForm()
{
    FormBuilder b(&Components);
    setObjectName(QStringLiteral("FormMain"));
    setControlClass(this, "TFormMain");
    setWindowTitle(QStringLiteral("Corvane V0.18"));
    // The design size is 1022x670; the minimum keeps the window from shrinking below 980x640 when
    // restored.
    resize(1022, 670);
    setMinimumSize(980, 640);
    QFont baseFont = font();
    baseFont.setPointSize(9);
    setFont(baseFont);

    buildMainMenu(*this, b);
    buildPageControl(*this, b);
    buildDevicePage(*this, b);
    buildATypePage(*this, b);
    buildBTypePage(*this, b);
    buildFactoryPage(*this, b);
    buildScreenPage(*this, b);
    buildStatusBar(*this, b);
    buildComponentsWithoutPage(*this, b);

    // The window opens filling the work area of its screen. Maximizing leaves the
    // panels and the frame to the window manager; restored, it has its design size.
    setWindowState(Qt::WindowMaximized);
}

void buildMainMenu(TFormMain& w, FormBuilder& b)
{
    // The bar is registered, then installed as the window's menu bar. Items made by menuItem are
    // registered but only appear once added with addAction.
    QMenuBar* bar = w.TntMainMenu = b.reg(new QMenuBar(&w), "TntMainMenu", "TTntMainMenu");
    w.setMenuBar(bar);
    // The Connection submenu is not passed through b, so it is not a component; only the item
    // carrying it is.
    auto* connectionMenu = new QMenu(bar);
    w.MainMenuConnection = b.menuItem(bar, "MainMenuConnection", "Connection");
    w.MainMenuConnection->setMenu(connectionMenu);
    w.MainMenuConnection->setImageIndex(0);
    w.MainMenuConnection->setTextInMenuBar(true);
    w.MainMenuSetting = b.menuItem(connectionMenu, "MainMenuSetting", "Setting");
    w.MainMenuComNum = b.menuItem(connectionMenu, "MainMenuComNum", "COM 1");
    w.MainMenuComNum->setImageIndex(0);
    connectionMenu->addAction(w.MainMenuSetting);
    connectionMenu->addAction(w.MainMenuComNum);
    w.MainMenuOpen = b.menuItem(bar, "MainMenuOpen", "Open");
    w.MainMenuClose = b.menuItem(bar, "MainMenuClose", "Close");
    bar->addAction(w.MainMenuConnection);
    bar->addAction(w.MainMenuOpen);
    bar->addAction(w.MainMenuClose);
}

void buildPageControl(TFormMain& w, FormBuilder& b)
{
    PageControl* pages = w.TntPageControl = b.reg(new PageControl(&w), "TntPageControl", "TTntPageControl");
    w.setCentralWidget(pages);
    // Each sheet is registered, then added to the page control under its caption in the order
    // called. The sheets stay empty until the page builders fill them.
    auto sheet = [&](const char* name, const char* caption) {
        auto* s = b.reg(new TabSheet(pages), name, "TTntTabSheet");
        pages->addSheet(s, QString::fromLatin1(caption));
        return s;
    };
    w.TntTabSheetPava82 = sheet("TntTabSheetPava82", "Pava 82");
    w.TntTabSheetAType = sheet("TntTabSheetAType", "A Type");
    w.TntTabSheetBType = sheet("TntTabSheetBType", "B Type");
    w.TntTabSheetFactory = sheet("TntTabSheetFactory", "Factory");
    w.TntTabSheetScreen = sheet("TntTabSheetScreen", "Screen");
}

void buildStatusBar(TFormMain& w, FormBuilder& b)
{
    QStatusBar* bar = w.TntStatusBar = b.reg(new QStatusBar(&w), "TntStatusBar", "TTntStatusBar");
    bar->setFixedHeight(29);
    bar->setSizeGripEnabled(false);
    w.setStatusBar(bar);
    // The widths are 300, 150, 200 and 378. The first panel starts with no text.
    const int panelWidths[4] = {300, 150, 200, 378};
    const char* panelTexts[4] = {"", "Version", "Connection", "File Path"};
    for (int i = 0; i < 4; ++i) {
        // The panels are plain labels that are not registered, so they are reachable only through
        // StatusPanels.
        auto* p = new QLabel(QString::fromLatin1(panelTexts[i]), bar);
        p->setFrameShape(QFrame::StyledPanel);
        p->setFrameShadow(QFrame::Sunken);
        p->setFixedWidth(panelWidths[i]);
        p->setContentsMargins(4, 0, 4, 0);
        w.StatusPanels[i] = p;
        // Only the last panel, index 3, gets stretch 1, so it takes any spare width in the bar.
        bar->addWidget(p, i == 3 ? 1 : 0);
    }
}

void buildComponentsWithoutPage(TFormMain& w, FormBuilder& b)
{
    w.TimerSys = b.reg(new Timer(&w), "TimerSys", "TTimer");
    // A 10 ms interval, left disabled until a handler enables it.
    w.TimerSys->setInterval(10);
    w.TimerSys->setEnabled(false);
    w.TntOpenDialog = b.reg(new FileDialog(FileDialog::Mode::Open, &w), "TntOpenDialog", "TTntOpenDialog");
    w.TntSaveDialog = b.reg(new FileDialog(FileDialog::Mode::Save, &w), "TntSaveDialog", "TTntSaveDialog");
    w.AdvInputTaskDialogConnection =
        b.reg(new InputTaskDialog(&w), "AdvInputTaskDialogConnection", "TAdvInputTaskDialog");
    // The port dialog gets its title and a default input of COM 1, matching the menu entry's
    // caption. The item dialog is created with neither.
    w.AdvInputTaskDialogConnection->Title = QStringLiteral("Com Port Select");
    w.AdvInputTaskDialogConnection->InputText = QStringLiteral("COM 1");
    w.AdvInputTaskDialogForItem = b.reg(new InputTaskDialog(&w), "AdvInputTaskDialogForItem", "TAdvInputTaskDialog");
}
