// The main window's layout: every control with its name, kind, caption, items,
// initial selection, ranges, label formats and grid columns as the form holds
// them. Behaviour is bound in MainWindowBindings.cpp.

#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Radio_Config_Tool.h"
#include "channels/ToneTables.h"
#include "device/CountryNames.h"

namespace {

/** Version notes shown read-only on the device page. */
const char* const kVersionNotes =
    "Corvane V0.18\n"
    "\n"
    "Service tool for Pava82 handheld radios.\n"
    "\n"
    "- Identifies the radio (type, variant, firmware, serial number, area code).\n"
    "- Reads and writes the A and B channel tables and the B system settings.\n"
    "- Country type, radio ID, PCM code, customer and area code.\n"
    "- Factory calibration and transmit test.\n"
    "- LCD capture saved as JPEG pictures on the desktop.\n";

QStringList numberedItems(const char* prefix, int from, int to, const char* suffix)
{
    QStringList items;
    for (int i = from; i <= to; ++i)
        items << QString::fromLatin1(prefix) + QString::number(i) + QString::fromLatin1(suffix);
    return items;
}

QStringList toStringList(const std::vector<std::string>& texts)
{
    QStringList out;
    out.reserve(int(texts.size()));
    for (const auto& t : texts)
        out << toQ(t);
    return out;
}

} // namespace

void TFormMain::buildForm()
{
    // Every component is registered with its name and the class it stands for.
    auto reg = [this](auto* object, const char* name, const char* cls) {
        object->setObjectName(QString::fromLatin1(name));
        setVclClass(object, cls);
        Components.push_back(object);
        return object;
    };
    auto button = [&](QWidget* parent, const char* name, const char* caption, const char* cls = "TTntButton") {
        auto* b = reg(new Button(parent), name, cls);
        b->setText(QString::fromLatin1(caption));
        return b;
    };
    auto groupBox = [&](QWidget* parent, const char* name, const char* caption) {
        auto* g = reg(new GroupBox(parent), name, "TTntGroupBox");
        g->setTitle(QString::fromLatin1(caption));
        return g;
    };
    auto panel = [&](QWidget* parent, const char* name, const char* cls) {
        auto* p = reg(new Panel(parent), name, cls);
        return p;
    };
    auto combo = [&](QWidget* parent, const char* name, bool editable, const QStringList& items) {
        auto* c = reg(new ComboBox(parent), name, "TAdvComboBox");
        c->SetEditable(editable);
        c->addItems(items);
        c->setMaxVisibleItems(16);
        return c;
    };
    auto radioGroup = [&](QWidget* parent, const char* name, const char* caption, const QStringList& items) {
        auto* r = reg(new RadioGroup(parent), name, "TTntRadioGroup");
        r->setTitle(QString::fromLatin1(caption));
        r->setItems(items);
        return r;
    };
    auto menuItem = [&](QObject* parent, const char* name, const char* caption) {
        auto* m = reg(new MenuItem(parent), name, "TTntMenuItem");
        m->setText(QString::fromLatin1(caption));
        return m;
    };
    auto separator = [&](QMenu* menu, const char* name) {
        auto* m = menuItem(menu, name, "-");
        m->setSeparator(true);
        menu->addAction(m);
    };
    auto edit = [&](QWidget* parent, const char* name, const char* text, int maxLength) {
        auto* e = reg(new Edit(parent), name, "TEdit");
        if (maxLength > 0)
            e->SetMaxLength(maxLength);
        e->SetText(std::string(text));
        return e;
    };

    setObjectName(QStringLiteral("FormMain"));
    setVclClass(this, "TFormMain");
    setWindowTitle(QStringLiteral("Corvane V0.18"));
    resize(1022, 670);
    setMinimumSize(980, 640);
    QFont baseFont = font();
    baseFont.setPointSize(9);
    setFont(baseFont);

    // ---- Main menu ---------------------------------------------------------------------
    TntMainMenu = reg(new QMenuBar(this), "TntMainMenu", "TTntMainMenu");
    setMenuBar(TntMainMenu);
    auto* connectionMenu = new QMenu(TntMainMenu);
    MainMenuConnection = menuItem(TntMainMenu, "MainMenuConnection", "Connection");
    MainMenuConnection->setMenu(connectionMenu);
    MainMenuConnection->setImageIndex(0);
    MainMenuConnection->setTextInMenuBar(true);
    MainMenuSetting = menuItem(connectionMenu, "MainMenuSetting", "Setting");
    MainMenuComNum = menuItem(connectionMenu, "MainMenuComNum", "COM 1");
    MainMenuComNum->setImageIndex(0);
    connectionMenu->addAction(MainMenuSetting);
    connectionMenu->addAction(MainMenuComNum);
    MainMenuOpen = menuItem(TntMainMenu, "MainMenuOpen", "Open");
    MainMenuClose = menuItem(TntMainMenu, "MainMenuClose", "Close");
    TntMainMenu->addAction(MainMenuConnection);
    TntMainMenu->addAction(MainMenuOpen);
    TntMainMenu->addAction(MainMenuClose);

    // ---- Pages -------------------------------------------------------------------------
    TntPageControl = reg(new PageControl(this), "TntPageControl", "TTntPageControl");
    setCentralWidget(TntPageControl);
    auto sheet = [&](const char* name, const char* caption) {
        auto* s = reg(new TabSheet(TntPageControl), name, "TTntTabSheet");
        TntPageControl->addSheet(s, QString::fromLatin1(caption));
        return s;
    };
    TntTabSheetPava82 = sheet("TntTabSheetPava82", "Pava 82");
    TntTabSheetAType = sheet("TntTabSheetAType", "A Type");
    TntTabSheetBType = sheet("TntTabSheetBType", "B Type");
    TntTabSheetFactory = sheet("TntTabSheetFactory", "Factory");
    TntTabSheetScreen = sheet("TntTabSheetScreen", "Screen");

    // ---- Device page -------------------------------------------------------------------
    {
        auto* page = new QHBoxLayout(TntTabSheetPava82);
        page->setContentsMargins(10, 10, 10, 10);
        page->setSpacing(12);

        auto* left = new QVBoxLayout;
        LabelWIndecator = reg(new Label(TntTabSheetPava82), "LabelWIndecator", "TLabel");
        QFont big = LabelWIndecator->font();
        big.setPixelSize(32);
        big.setBold(true);
        LabelWIndecator->setFont(big);
        LabelWIndecator->setAlignment(Qt::AlignCenter);
        LabelWIndecator->setMinimumHeight(56);
        LabelWIndecator->setFrameShape(QFrame::StyledPanel);
        left->addWidget(LabelWIndecator);

        AdvStringGridInfo = reg(new Grid(0, TntTabSheetPava82), "AdvStringGridInfo", "TAdvStringGrid");
        AdvStringGridInfo->setColumns({GridColumn{QString(), QStringLiteral("Caption"), EditorType::Normal, 0, true, 150, {}},
                                       GridColumn{QString(), QStringLiteral("Value"), EditorType::Normal, 0, true, 145, {}}});
        AdvStringGridInfo->SetRowCount(5);
        AdvStringGridInfo->setFixedColumnBold(true);
        AdvStringGridInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPointSize(9);
        AdvStringGridInfo->setFont(tahoma);
        AdvStringGridInfo->setStyleSheet(QStringLiteral("QTableWidget { color: #0000c0; }"));
        AdvStringGridInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        AdvStringGridInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        AdvStringGridInfo->setFixedSize(150 + 145 + 2 * AdvStringGridInfo->frameWidth(),
                                        5 * AdvStringGridInfo->rowHeight(0) + 2 * AdvStringGridInfo->frameWidth());
        left->addWidget(AdvStringGridInfo);

        TntRadioGroupPava82Type = radioGroup(TntTabSheetPava82, "TntRadioGroupPava82Type",
                                             "Seletc Pava82 type for edit channel",
                                             {QStringLiteral("A Type"), QStringLiteral("B Type")});
        left->addWidget(TntRadioGroupPava82Type);
        left->addStretch(1);
        page->addLayout(left);

        auto* middle = new QVBoxLayout;
        middle->setSpacing(8);
        auto row = [](GroupBox* box) {
            auto* l = new QHBoxLayout(box);
            l->setContentsMargins(8, 6, 8, 8);
            return l;
        };

        TntGroupBoxRadioID = groupBox(TntTabSheetPava82, "TntGroupBoxRadioID", "Radio ID (Max 8 Ascii Bytes)");
        EditRadioIDACH = edit(TntGroupBoxRadioID, "EditRadioIDACH", " Pava82 ", 8);
        TntButtonWriteRADIOID = button(TntGroupBoxRadioID, "TntButtonWriteRADIOID", "Write");
        {
            auto* l = row(TntGroupBoxRadioID);
            l->addWidget(EditRadioIDACH, 1);
            l->addWidget(TntButtonWriteRADIOID);
        }
        middle->addWidget(TntGroupBoxRadioID);

        TntGroupBoxSelectCountry = groupBox(TntTabSheetPava82, "TntGroupBoxSelectCountry", "Select Country ");
        TntButtonCountryRead = button(TntGroupBoxSelectCountry, "TntButtonCountryRead", "Read");
        QStringList countries;
        for (const char* name : CountryNames)
            countries << QString::fromLatin1(name);
        ComboBoxSelectCountryACH = combo(TntGroupBoxSelectCountry, "ComboBoxSelectCountryACH", false, countries);
        setVclClass(ComboBoxSelectCountryACH, "TComboBox");
        ComboBoxSelectCountryACH->setItemIndex(10);
        TntButtonCountryWrite = button(TntGroupBoxSelectCountry, "TntButtonCountryWrite", "Write");
        {
            auto* l = row(TntGroupBoxSelectCountry);
            l->addWidget(TntButtonCountryRead);
            l->addWidget(ComboBoxSelectCountryACH, 1);
            l->addWidget(TntButtonCountryWrite);
        }
        middle->addWidget(TntGroupBoxSelectCountry);

        TntGroupBoxFSKSend = groupBox(TntTabSheetPava82, "TntGroupBoxFSKSend", "FSK Send");
        EditFSKDataACH = edit(TntGroupBoxFSKSend, "EditFSKDataACH", "Test FFSK", 230);
        TntButtonSendFSK = button(TntGroupBoxFSKSend, "TntButtonSendFSK", "Send");
        {
            auto* l = row(TntGroupBoxFSKSend);
            l->addWidget(EditFSKDataACH, 1);
            l->addWidget(TntButtonSendFSK);
        }
        middle->addWidget(TntGroupBoxFSKSend);

        TntGroupBoxCustomerCode = groupBox(TntTabSheetPava82, "TntGroupBoxCustomerCode", "Access Your Customer Code.");
        TntButtonReadCustomerCode = button(TntGroupBoxCustomerCode, "TntButtonReadCustomerCode", "Read");
        EditCustomerCode = edit(TntGroupBoxCustomerCode, "EditCustomerCode", "", 0);
        TntButtonWriteCustomerCode = button(TntGroupBoxCustomerCode, "TntButtonWriteCustomerCode", "Write");
        {
            auto* l = row(TntGroupBoxCustomerCode);
            l->addWidget(TntButtonReadCustomerCode);
            l->addWidget(EditCustomerCode, 1);
            l->addWidget(TntButtonWriteCustomerCode);
        }
        middle->addWidget(TntGroupBoxCustomerCode);

        TntGroupBoxAreaCode = groupBox(TntTabSheetPava82, "TntGroupBoxAreaCode", "Change Area Code");
        TntButtonReadAreaCode = button(TntGroupBoxAreaCode, "TntButtonReadAreaCode", "Read");
        EditAreaCode = edit(TntGroupBoxAreaCode, "EditAreaCode", "", 0);
        TntButtonWriteAreaCode = button(TntGroupBoxAreaCode, "TntButtonWriteAreaCode", "Write");
        {
            auto* l = row(TntGroupBoxAreaCode);
            l->addWidget(TntButtonReadAreaCode);
            l->addWidget(EditAreaCode, 1);
            l->addWidget(TntButtonWriteAreaCode);
        }
        middle->addWidget(TntGroupBoxAreaCode);
        middle->addStretch(1);
        auto* middleHost = new QWidget(TntTabSheetPava82);
        middleHost->setLayout(middle);
        middleHost->setFixedWidth(340);
        page->addWidget(middleHost);

        TntMemoVersion = reg(new QPlainTextEdit(TntTabSheetPava82), "TntMemoVersion", "TTntMemo");
        TntMemoVersion->setReadOnly(true);
        TntMemoVersion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        TntMemoVersion->setPlainText(QString::fromLatin1(kVersionNotes));
        page->addWidget(TntMemoVersion, 1);
    }

    // ---- A Type page -------------------------------------------------------------------
    {
        auto* page = new QHBoxLayout(TntTabSheetAType);
        page->setContentsMargins(6, 6, 6, 6);
        AdvColumnGridACH = reg(new Grid(1, TntTabSheetAType), "AdvColumnGridACH", "TAdvColumnGrid");
        AdvColumnGridACH->setColumns({
            GridColumn{QStringLiteral("CH"), QStringLiteral("BCH_Num"), EditorType::Numeric, 0, true, 64, {}},
            GridColumn{QStringLiteral("Tx Freq. "), QStringLiteral("ACH_TxFreq"), EditorType::Float, 9, false, 112, {}},
            GridColumn{QStringLiteral("Rx Freq. "), QStringLiteral("ACH_RxFreq"), EditorType::Float, 9, false, 132, {}},
        });
        AdvColumnGridACH->SetRowCount(2);
        AdvColumnGridACH->setFixedWidth(64 + 112 + 132 + 24);
        page->addWidget(AdvColumnGridACH);

        auto* keys = new QGridLayout;
        keys->setContentsMargins(12, 4, 4, 4);
        keys->setVerticalSpacing(10);
        TntButtonLoadACH = button(TntTabSheetAType, "TntButtonLoadACH", "Load");
        TntButtonReadACH = button(TntTabSheetAType, "TntButtonReadACH", "Read");
        TntButtonSaveACH = button(TntTabSheetAType, "TntButtonSaveACH", "Save");
        TntButtonWriteACH = button(TntTabSheetAType, "TntButtonWriteACH", "Write");
        AdvWiiProgressBarRACH = reg(new BusyIndicator(BusyIndicator::Kind::Bar, TntTabSheetAType),
                                    "AdvWiiProgressBarRACH", "TAdvWiiProgressBar");
        AdvCircularProgressWACH = reg(new BusyIndicator(BusyIndicator::Kind::Circular, TntTabSheetAType),
                                      "AdvCircularProgressWACH", "TAdvCircularProgress");
        AdvWiiProgressBarRACH->hide();
        AdvCircularProgressWACH->hide();
        for (Button* b : {TntButtonLoadACH, TntButtonReadACH, TntButtonSaveACH, TntButtonWriteACH})
            b->setFixedWidth(110);
        keys->addWidget(TntButtonLoadACH, 0, 0);
        keys->addWidget(TntButtonReadACH, 1, 0);
        keys->addWidget(AdvWiiProgressBarRACH, 1, 1);
        keys->addWidget(TntButtonSaveACH, 2, 0);
        keys->addWidget(TntButtonWriteACH, 3, 0);
        keys->addWidget(AdvCircularProgressWACH, 3, 1);
        TntRadioGroupModulation = radioGroup(TntTabSheetAType, "TntRadioGroupModulation", "Modulation",
                                             {QStringLiteral("0.Wide Band"), QStringLiteral("1.Narrow Band")});
        TntRadioGroupModulation->setItemIndex(1);
        TntRadioGroupModulation->setFixedWidth(160);
        keys->addWidget(TntRadioGroupModulation, 4, 0, 1, 2);
        keys->setRowStretch(5, 1);
        keys->setColumnMinimumWidth(1, 48);
        page->addLayout(keys);
        page->addStretch(1);

        TntPopupMenuACH = reg(new PopupMenu(AdvColumnGridACH), "TntPopupMenuACH", "TTntPopupMenu");
        AdvColumnGridACH->setPopupMenu(TntPopupMenuACH);
        ACH_CreatChannels = menuItem(TntPopupMenuACH, "ACH_CreatChannels", "Create Channels");
        TntPopupMenuACH->addAction(ACH_CreatChannels);
        separator(TntPopupMenuACH, "N1");
        ACH_Copy = menuItem(TntPopupMenuACH, "ACH_Copy", "Copy");
        ACH_Past = menuItem(TntPopupMenuACH, "ACH_Past", "Past");
        TntPopupMenuACH->addAction(ACH_Copy);
        TntPopupMenuACH->addAction(ACH_Past);
        separator(TntPopupMenuACH, "N2");
        ACH_Delete = menuItem(TntPopupMenuACH, "ACH_Delete", "Delete Channel");
        TntPopupMenuACH->addAction(ACH_Delete);
        separator(TntPopupMenuACH, "N3");
        ACH_ClearAll = menuItem(TntPopupMenuACH, "ACH_ClearAll", "Clear All");
        TntPopupMenuACH->addAction(ACH_ClearAll);
    }

    // ---- B Type page -------------------------------------------------------------------
    {
        auto* page = new QVBoxLayout(TntTabSheetBType);
        page->setContentsMargins(6, 6, 6, 6);
        page->setSpacing(6);
        TntPanel2 = panel(TntTabSheetBType, "TntPanel2", "TTntPanel");
        TntPanel2->setFixedHeight(165);
        auto* stack = new QVBoxLayout(TntPanel2);
        stack->setContentsMargins(0, 0, 0, 0);

        PanelToneDescription = panel(TntPanel2, "PanelToneDescription", "TPanel");
        PanelToneDescription->setFrameShape(QFrame::StyledPanel);
        LabelToneDiscription = reg(new Label(PanelToneDescription), "LabelToneDiscription", "TLabel");
        QFont legendFont = LabelToneDiscription->font();
        legendFont.setPointSize(11);
        LabelToneDiscription->setFont(legendFont);
        (new QVBoxLayout(PanelToneDescription))->addWidget(LabelToneDiscription, 0, Qt::AlignCenter);
        PanelToneDescription->hide();
        stack->addWidget(PanelToneDescription);

        PanelKeyB = panel(TntPanel2, "PanelKeyB", "TPanel");
        stack->addWidget(PanelKeyB);
        auto* keys = new QGridLayout(PanelKeyB);
        keys->setContentsMargins(2, 2, 2, 2);
        keys->setHorizontalSpacing(6);
        keys->setVerticalSpacing(4);

        TntButtonLoadBCH = button(PanelKeyB, "TntButtonLoadBCH", "Load");
        TntButtonSaveBCH = button(PanelKeyB, "TntButtonSaveBCH", "Save");
        TntButtonReadBCH = button(PanelKeyB, "TntButtonReadBCH", "Read");
        TntButtonWriteBCH = button(PanelKeyB, "TntButtonWriteBCH", "Write");
        AdvWiiProgressBarRBCH = reg(new BusyIndicator(BusyIndicator::Kind::Bar, PanelKeyB),
                                    "AdvWiiProgressBarRBCH", "TAdvWiiProgressBar");
        AdvCircularProgressWBCH = reg(new BusyIndicator(BusyIndicator::Kind::Circular, PanelKeyB),
                                      "AdvCircularProgressWBCH", "TAdvCircularProgress");
        AdvWiiProgressBarRBCH->hide();
        AdvCircularProgressWBCH->hide();
        auto* fileKeys = new QGridLayout;
        fileKeys->setVerticalSpacing(4);
        fileKeys->addWidget(TntButtonLoadBCH, 0, 0);
        fileKeys->addWidget(TntButtonSaveBCH, 1, 0);
        fileKeys->addWidget(TntButtonReadBCH, 2, 0);
        fileKeys->addWidget(AdvWiiProgressBarRBCH, 2, 1);
        fileKeys->addWidget(TntButtonWriteBCH, 3, 0);
        fileKeys->addWidget(AdvCircularProgressWBCH, 3, 1);
        fileKeys->setColumnMinimumWidth(1, 40);
        for (Button* b : {TntButtonLoadBCH, TntButtonSaveBCH, TntButtonReadBCH, TntButtonWriteBCH})
            b->setFixedWidth(90);
        keys->addLayout(fileKeys, 0, 0, 3, 1);

        auto settingBox = [&](GroupBox*& box, const char* boxName, const char* caption, ComboBox*& selector,
                              const char* selectorName, bool editable, const QStringList& items, int row, int col) {
            box = groupBox(PanelKeyB, boxName, caption);
            selector = combo(box, selectorName, editable, items);
            auto* l = new QVBoxLayout(box);
            l->setContentsMargins(6, 2, 6, 4);
            l->addWidget(selector);
            keys->addWidget(box, row, col);
        };
        QStringList txChannels = numberedItems("CH ", 1, 32, "\t");
        QStringList rxChannels = txChannels;
        rxChannels.last() = QStringLiteral("CH 32");
        const QStringList keyFunctions = {QStringLiteral("No Function"), QStringLiteral("Monitor"),
                                          QStringLiteral("Vox Switch"),  QStringLiteral("Tx Powe Switch"),
                                          QStringLiteral("Scan"),        QStringLiteral("Pri Scan"),
                                          QStringLiteral("Rx Tone Off"), QStringLiteral("Rx Copy To Tx")};
        QStringList showFsk;
        showFsk << QStringLiteral("No Show\t");
        showFsk << numberedItems("", 1, 254, " Sec.\t");
        showFsk << QStringLiteral("Always Show\t");
        QStringList sql = numberedItems("Level ", 0, 9, "");
        QStringList vox = QStringList{QStringLiteral("OFF")} + numberedItems("Vox ", 1, 9, "");
        const QStringList tot = {QStringLiteral("OFF"), QStringLiteral("30 s."), QStringLiteral("60 s."),
                                 QStringLiteral("120 s."), QStringLiteral("180 s.")};
        const QStringList apo = {QStringLiteral("OFF"), QStringLiteral("3 Min."), QStringLiteral("10 Min."),
                                 QStringLiteral("30 Min."), QStringLiteral("60 Min.")};
        const QStringList saveMode = {QStringLiteral("OFF"), QStringLiteral("1 : 1"), QStringLiteral("1 : 2"),
                                      QStringLiteral("1 : 3"), QStringLiteral("1 : 4")};
        const QStringList power = {QStringLiteral("0.01 W"), QStringLiteral("0.5 W"), QStringLiteral("1 W"),
                                   QStringLiteral("Max Power")};
        const QStringList offOn = {QStringLiteral("OFF"), QStringLiteral("ON")};

        settingBox(TntGroupBoxTxPriCH, "TntGroupBoxTxPriCH", "Priority Tx Channel", AdvComboBoxTxPriCH,
                   "AdvComboBoxTxPriCH", true, txChannels, 0, 1);
        settingBox(TntGroupBoxRxPriCH, "TntGroupBoxRxPriCH", "Priority Rx Channel", AdvComboBoxRxPriCH,
                   "AdvComboBoxRxPriCH", true, rxChannels, 1, 1);
        settingBox(TntGroupBoxP1Func, "TntGroupBoxP1Func", "Assign Function for Key 1", AdvComboBoxP1Func,
                   "AdvComboBoxP1Func", false, keyFunctions, 0, 2);
        settingBox(TntGroupBoxP2Func, "TntGroupBoxP2Func", "Assign Function for Key 2", AdvComboBoxP2Func,
                   "AdvComboBoxP2Func", false, keyFunctions, 1, 2);
        settingBox(TntGroupBoxShowFFSKCount, "TntGroupBoxShowFFSKCount", "Show FSK", AdvComboBoxShowFFSKCount,
                   "AdvComboBoxShowFFSKCount", false, showFsk, 2, 1);
        settingBox(TntGroupBoxSQL, "TntGroupBoxSQL", "SQL Level", AdvComboBoxSQL, "AdvComboBoxSQL", true, sql, 0, 3);
        settingBox(TntGroupBoxVox, "TntGroupBoxVox", "Vox", AdvComboBoxVox, "AdvComboBoxVox", true, vox, 1, 3);
        settingBox(TntGroupBoxTOT, "TntGroupBoxTOT", "TOT", AdvComboBoxTOT, "AdvComboBoxTOT", true, tot, 2, 3);
        settingBox(TntGroupBoxAPO, "TntGroupBoxAPO", "APO", AdvComboBoxAPO, "AdvComboBoxAPO", true, apo, 0, 4);
        settingBox(TntGroupBoxSaveMode, "TntGroupBoxSaveMode", "Save Mode", AdvComboBoxSaveMode,
                   "AdvComboBoxSaveMode", true, saveMode, 1, 4);
        settingBox(TntGroupBoxTxLowPower, "TntGroupBoxTxLowPower", "Tx Low Power", AdvComboBoxTxLowPower,
                   "AdvComboBoxTxLowPower", true, power, 0, 5);
        settingBox(TntGroupBoxTxHighPower, "TntGroupBoxTxHighPower", "Tx High Power", AdvComboBoxTxHighPower,
                   "AdvComboBoxTxHighPower", true, power, 1, 5);

        AdvComboBoxTxPriCH->setItemIndex(0);
        AdvComboBoxRxPriCH->setItemIndex(0);
        AdvComboBoxP1Func->setItemIndex(0);
        AdvComboBoxP2Func->setItemIndex(0);
        AdvComboBoxShowFFSKCount->setItemIndex(3);
        AdvComboBoxSQL->setText(std::string("Level 3"));
        AdvComboBoxSQL->setItemIndex(-1);
        AdvComboBoxSQL->setText(std::string("Level 3"));
        AdvComboBoxVox->setItemIndex(-1);
        AdvComboBoxVox->setText(std::string("OFF"));
        AdvComboBoxTOT->setItemIndex(1);
        AdvComboBoxAPO->setItemIndex(4);
        AdvComboBoxSaveMode->setItemIndex(1);
        AdvComboBoxTxLowPower->setItemIndex(1);
        AdvComboBoxTxHighPower->setItemIndex(2);

        auto switchGroup = [&](const char* name, const char* caption, const QStringList& items, int index, int row,
                               int col) {
            auto* r = radioGroup(PanelKeyB, name, caption, items);
            r->setItemIndex(index);
            keys->addWidget(r, row, col);
            return r;
        };
        TntRadioGroupPttBeep = switchGroup("TntRadioGroupPttBeep", "PTT Beep", offOn, 0, 2, 4);
        TntRadioGroupKeyBeep = switchGroup("TntRadioGroupKeyBeep", "Key Beep", offOn, 1, 2, 5);
        TntRadioGroupRogerTone = switchGroup("TntRadioGroupRogerTone", "Roger Tone", offOn, 0, 0, 6);
        TntRadioGroupMicGain = switchGroup("TntRadioGroupMicGain", "Mic. Gain",
                                           {QStringLiteral("LOW"), QStringLiteral("HIGH")}, 0, 1, 6);
        for (RadioGroup* r : {TntRadioGroupPttBeep, TntRadioGroupKeyBeep, TntRadioGroupRogerTone, TntRadioGroupMicGain})
            r->setFlat(false);

        TntButtonReadBSYS = button(PanelKeyB, "TntButtonReadBSYS", "Read SYS");
        TntButtonWriteBSYS = button(PanelKeyB, "TntButtonWriteBSYS", "Write SYS");
        auto* sysKeys = new QVBoxLayout;
        sysKeys->addWidget(TntButtonReadBSYS);
        sysKeys->addWidget(TntButtonWriteBSYS);
        keys->addLayout(sysKeys, 2, 6);
        for (int c = 1; c <= 6; ++c)
            keys->setColumnStretch(c, 1);

        page->addWidget(TntPanel2);

        AdvColumnGridBCH = reg(new Grid(1, TntTabSheetBType), "AdvColumnGridBCH", "TAdvColumnGrid");
        const QStringList tones = toStringList(ToneNames);
        AdvColumnGridBCH->setColumns({
            GridColumn{QStringLiteral("CH"), QStringLiteral("BCH_Num"), EditorType::Numeric, 0, true, 30, {}},
            GridColumn{QStringLiteral("CH Name"), QStringLiteral("BCH_Name"), EditorType::Normal, 8, false, 96, {}},
            GridColumn{QStringLiteral("Tx Freq. "), QStringLiteral("BCH_TxFreq"), EditorType::Float, 9, false, 72, {}},
            GridColumn{QStringLiteral("Rx Freq."), QStringLiteral("BCH_RxFreq"), EditorType::Float, 9, false, 72, {}},
            GridColumn{QStringLiteral("Tx Tone"), QStringLiteral("BCH_TxTone"), EditorType::ComboList, 0, false, 112, tones},
            GridColumn{QStringLiteral("Rx Tone"), QStringLiteral("BCH_RxTone"), EditorType::ComboList, 0, false, 112, tones},
            GridColumn{QStringLiteral("Show CH"), QStringLiteral("BCH_ShowType"), EditorType::ComboList, 0, false, 80,
                       toStringList(ShowChItems)},
            GridColumn{QStringLiteral("Narrow Band"), QStringLiteral("BCH_WNBand"), EditorType::ComboList, 0, false, 68,
                       toStringList(NarrowBandItems)},
            GridColumn{QStringLiteral("Tx Power"), QStringLiteral("BCH_TxPower"), EditorType::ComboList, 0, false, 74,
                       toStringList(TxPowerItems)},
            GridColumn{QStringLiteral("Scrambler"), QStringLiteral("BCH_Scrambler"), EditorType::ComboList, 0, false, 71,
                       toStringList(ScramblerItems)},
            GridColumn{QStringLiteral("Emphasis"), QStringLiteral("BCH_Emphasis"), EditorType::DataCheckBox, 0, true, 52, {}},
            GridColumn{QStringLiteral("Compandor"), QStringLiteral("BCH_Compandor"), EditorType::DataCheckBox, 0, false, 63, {}},
            GridColumn{QStringLiteral("Scan Channel"), QStringLiteral("BCH_AddScan"), EditorType::DataCheckBox, 0, false, 38, {}},
            GridColumn{QStringLiteral("Busy Not Allow Tx"), QStringLiteral("BCH_BusyNotTx"), EditorType::DataCheckBox, 0, false, 100, {}},
            GridColumn{QStringLiteral("Send Radio ID"), QStringLiteral("BCH_SendID"), EditorType::DataCheckBox, 0, false, 6, {}},
        });
        AdvColumnGridBCH->horizontalHeader()->setStretchLastSection(true);
        // The form's column widths are narrow for headers such as "Busy Not Allow Tx": wrap them.
        AdvColumnGridBCH->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
        AdvColumnGridBCH->horizontalHeader()->setFixedHeight(2 * AdvColumnGridBCH->fontMetrics().height() + 8);
        const QFontMetrics headerMetrics(AdvColumnGridBCH->horizontalHeader()->font());
        for (int c = 0; c + 1 < AdvColumnGridBCH->ColCount(); ++c) {
            int widest = 0;
            for (const QString& word : AdvColumnGridBCH->Column(c).header.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widest = std::max(widest, headerMetrics.horizontalAdvance(word) + 12);
            AdvColumnGridBCH->setColumnWidth(c, std::max(AdvColumnGridBCH->Column(c).width, widest));
        }
        AdvColumnGridBCH->CheckAlwaysActive = true;
        AdvColumnGridBCH->DropDownAlwaysVisible = true;
        AdvColumnGridBCH->SetRowCount(2);
        page->addWidget(AdvColumnGridBCH, 1);

        TntPopupMenuBCH = reg(new PopupMenu(AdvColumnGridBCH), "TntPopupMenuBCH", "TTntPopupMenu");
        BCH_CreatChannels = menuItem(TntPopupMenuBCH, "BCH_CreatChannels", "Creat Channels");
        TntPopupMenuBCH->addAction(BCH_CreatChannels);
        separator(TntPopupMenuBCH, "N4");
        BCH_Copy = menuItem(TntPopupMenuBCH, "BCH_Copy", "Copy");
        BCH_Past = menuItem(TntPopupMenuBCH, "BCH_Past", "Past");
        TntPopupMenuBCH->addAction(BCH_Copy);
        TntPopupMenuBCH->addAction(BCH_Past);
        separator(TntPopupMenuBCH, "N5");
        BCH_Delete = menuItem(TntPopupMenuBCH, "BCH_Delete", "Delete");
        BCL_ClearAll = menuItem(TntPopupMenuBCH, "BCL_ClearAll", "Clear All");
        TntPopupMenuBCH->addAction(BCH_Delete);
        TntPopupMenuBCH->addAction(BCL_ClearAll);
    }

    // ---- Factory page ------------------------------------------------------------------
    {
        auto* page = new QHBoxLayout(TntTabSheetFactory);
        page->setContentsMargins(6, 6, 6, 6);
        TntPanelFactoryLeft = panel(TntTabSheetFactory, "TntPanelFactoryLeft", "TTntPanel");
        TntPanelFactoryLeft->setFixedWidth(230);
        auto* left = new QVBoxLayout(TntPanelFactoryLeft);
        left->setSpacing(10);
        TntButtonRfactory = button(TntPanelFactoryLeft, "TntButtonRfactory", "Read Factory Setting");
        TntButtonLoadDefaultSetting = button(TntPanelFactoryLeft, "TntButtonLoadDefaultSetting", "Load Default Setting");
        TntButtonWfactory = button(TntPanelFactoryLeft, "TntButtonWfactory", "Write Factory Setting");
        TntButtonTxOn = button(TntPanelFactoryLeft, "TntButtonTxOn", "Tx ON");
        TntButtonTxOff = button(TntPanelFactoryLeft, "TntButtonTxOff", "Tx OFF");
        for (Button* b : {TntButtonRfactory, TntButtonLoadDefaultSetting, TntButtonWfactory, TntButtonTxOn, TntButtonTxOff}) {
            b->setMinimumHeight(34);
            left->addWidget(b);
        }
        left->addStretch(1);
        TntGroupBoxPCODE = groupBox(TntPanelFactoryLeft, "TntGroupBoxPCODE", "PCM Code(Max 16 Ascii Bytes)");
        EditPCODE = edit(TntGroupBoxPCODE, "EditPCODE", "0000000000000000", 16);
        TntButtonWirtePCODE = button(TntGroupBoxPCODE, "TntButtonWirtePCODE", "Write");
        {
            auto* l = new QVBoxLayout(TntGroupBoxPCODE);
            l->addWidget(EditPCODE);
            l->addWidget(TntButtonWirtePCODE);
        }
        left->addWidget(TntGroupBoxPCODE);
        page->addWidget(TntPanelFactoryLeft);

        TntPanelFacoryRight = panel(TntTabSheetFactory, "TntPanelFacoryRight", "TTntPanel");
        auto* right = new QVBoxLayout(TntPanelFacoryRight);
        right->setSpacing(2);
        auto slider = [&](const char* name, int min, int max, int position, const char* format, int steps) {
            auto* t = reg(new TrackBar(TntPanelFacoryRight), name, "TAdvTrackBar");
            t->setRange(min, max);
            t->setPosition(position);
            t->setFormat(QString::fromLatin1(format));
            t->setShowImageAtSteps(steps);
            return t;
        };
        AdvTrackBarLocalOSC = slider("AdvTrackBarLocalOSC", 0, 1023, 0, "Local OSC : %d", 128);
        AdvTrackBarTxPower10mW = slider("AdvTrackBarTxPower10mW", 10, 1000, 75, "Tx Power 0.01W : %d", 64);
        AdvTrackBarTxPower500mW = slider("AdvTrackBarTxPower500mW", 10, 1000, 400, "Tx Power 0.5W : %d", 64);
        AdvTrackBarTxPower1000mW = slider("AdvTrackBarTxPower1000mW", 10, 1000, 525, "Tx Power 1W : %d", 64);
        AdvTrackBarLNAShift = slider("AdvTrackBarLNAShift", -300, 300, 100, "LNA Shift : %d", 60);
        AdvTrackBarSQLShift = slider("AdvTrackBarSQLShift", -200, 200, 100, "SQL Shift : %d", 40);
        AdvTrackBarModulationAudio = slider("AdvTrackBarModulationAudio", -150, 50, 50, "Modulation Audio : %d", 10);
        AdvTrackBarModulationTone = slider("AdvTrackBarModulationTone", -150, 40, 30, "Modulation Tone : %d", 10);
        // On the page Tone stands above Audio; on the wire Audio comes first.
        for (TrackBar* t : {AdvTrackBarLocalOSC, AdvTrackBarTxPower10mW, AdvTrackBarTxPower500mW,
                            AdvTrackBarTxPower1000mW, AdvTrackBarLNAShift, AdvTrackBarSQLShift,
                            AdvTrackBarModulationTone, AdvTrackBarModulationAudio})
            right->addWidget(t);
        right->addStretch(1);
        page->addWidget(TntPanelFacoryRight, 1);
    }

    // ---- Screen page -------------------------------------------------------------------
    {
        auto* page = new QHBoxLayout(TntTabSheetScreen);
        page->setContentsMargins(6, 6, 6, 6);
        Panel1 = panel(TntTabSheetScreen, "Panel1", "TPanel");
        Panel1->setFixedWidth(400);
        auto* left = new QVBoxLayout(Panel1);
        left->setSpacing(8);
        ButtonGetScreen = button(Panel1, "ButtonGetScreen", "Get", "TButton");
        ButtonGetScreen->setFixedWidth(110);
        left->addWidget(ButtonGetScreen);
        auto image = [&](const char* name, int w, int h) {
            auto* frame = new QFrame(Panel1);
            frame->setFrameShape(QFrame::Panel);
            frame->setFrameShadow(QFrame::Sunken);
            frame->setStyleSheet(QStringLiteral("QFrame { background: silver; }"));
            auto* l = new QVBoxLayout(frame);
            l->setContentsMargins(2, 2, 2, 2);
            auto* img = reg(new ImageBox(frame), name, "TImage");
            img->setFixedSize(w, h);
            l->addWidget(img);
            left->addWidget(frame, 0, Qt::AlignLeft);
            return img;
        };
        ImageLCD = image("ImageLCD", 96, 32);
        ImageLCDx2 = image("ImageLCDx2", 192, 64);
        ImageLCDx3 = image("ImageLCDx3", 288, 96);
        ImageLCDx4 = image("ImageLCDx4", 384, 128);
        TntButtonSaveLCD = button(Panel1, "TntButtonSaveLCD", "Save To DeskTop");
        TntButtonSaveLCD->hide();
        left->addWidget(TntButtonSaveLCD);
        left->addStretch(1);
        page->addWidget(Panel1);
        Memo = reg(new ::Memo(TntTabSheetScreen), "Memo", "TcxMemo");
        Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        page->addWidget(Memo, 1);
    }

    // ---- Status bar ----------------------------------------------------------------------
    TntStatusBar = reg(new QStatusBar(this), "TntStatusBar", "TTntStatusBar");
    TntStatusBar->setFixedHeight(29);
    TntStatusBar->setSizeGripEnabled(false);
    setStatusBar(TntStatusBar);
    const int panelWidths[4] = {300, 150, 200, 378};
    const char* panelTexts[4] = {"", "Version", "Connection", "File Path"};
    for (int i = 0; i < 4; ++i) {
        auto* p = new QLabel(QString::fromLatin1(panelTexts[i]), TntStatusBar);
        p->setFrameShape(QFrame::StyledPanel);
        p->setFrameShadow(QFrame::Sunken);
        p->setFixedWidth(panelWidths[i]);
        p->setContentsMargins(4, 0, 4, 0);
        StatusPanels[i] = p;
        TntStatusBar->addWidget(p, i == 3 ? 1 : 0);
    }

    // ---- Components without a place on a page ----------------------------------------------
    TimerSys = reg(new Timer(this), "TimerSys", "TTimer");
    TimerSys->setInterval(10);
    TimerSys->setEnabled(false);
    TntOpenDialog = reg(new FileDialog(FileDialog::Mode::Open, this), "TntOpenDialog", "TTntOpenDialog");
    TntSaveDialog = reg(new FileDialog(FileDialog::Mode::Save, this), "TntSaveDialog", "TTntSaveDialog");
    AdvInputTaskDialogConnection = reg(new InputTaskDialog(this), "AdvInputTaskDialogConnection", "TAdvInputTaskDialog");
    AdvInputTaskDialogConnection->Title = QStringLiteral("Com Port Select");
    AdvInputTaskDialogConnection->InputText = QStringLiteral("COM 1");
    AdvInputTaskDialogForItem = reg(new InputTaskDialog(this), "AdvInputTaskDialogForItem", "TAdvInputTaskDialog");
}
