// The B Type page: a key panel above the B channel grid that holds the file and
// transfer keys and the radio's system settings, and the B menu.

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Radio_Config_Tool.h"
#include "channels/ToneTables.h"
#include "forms/ChannelColumns.h"
#include "forms/MainWindowPages.h"

namespace {

/** Keeps every child panel of the strip above the B grid filling the strip. The strip has
 *  no layout on purpose: showing one panel and hiding the other then stays inside it,
 *  instead of laying out the whole window again on every click on a tone cell. */
class StripFill : public QObject
{
public:
    // The filter is a child of the strip, so it is deleted with the strip. Creating it is all a
    // caller needs to do.
    explicit StripFill(QWidget* strip)
        : QObject(strip)
        , m_strip(strip)
    {
        strip->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // On each resize every direct child is given the whole strip, so the legend and the key
        // panel lie exactly on top of one another. Only their visibility decides which one shows.
        if (watched == m_strip && e->type() == QEvent::Resize)
            for (QWidget* child : m_strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                child->setGeometry(m_strip->rect());
        // Returning false lets the strip handle its resize as usual as well.
        return false;
    }

private:
    QWidget* m_strip;
};

// Gives prefix + number + suffix for each number from "from" to "to" inclusive. For example ("CH
// ", 1, 3, "\t") gives "CH 1\t", "CH 2\t" and "CH 3\t". The list is empty when from is greater
// than to.
QStringList numberedItems(const char* prefix, int from, int to, const char* suffix)
{
    QStringList items;
    for (int i = from; i <= to; ++i)
        items << QString::fromLatin1(prefix) + QString::number(i) + QString::fromLatin1(suffix);
    return items;
}


/** The system settings beside the keys: a selector in a group box for each value,
 *  radio groups for the switches, and the keys that read and write them all. */
void buildSystemSettings(TFormMain& w, FormBuilder& b, QGridLayout* keys)
{
    QWidget* panel = w.PanelKeyB;
    // Puts a group box holding a selector into the key panel at the given row and column of the
    // keys grid. Both widgets are written back through the references into the form's fields.
    auto settingBox = [&](GroupBox*& box, const char* boxName, const char* caption, ComboBox*& selector,
                          const char* selectorName, bool editable, const QStringList& items, int row, int col) {
        box = b.groupBox(panel, boxName, caption);
        selector = b.combo(box, selectorName, editable, items);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(6, 2, 6, 4);
        l->addWidget(selector);
        keys->addWidget(box, row, col);
    };
    // Both lists hold 32 entries, "CH 1\t" to "CH 32\t". The Rx copy then replaces its last entry
    // with "CH 32" without the tab, so the two lists differ only there.
    QStringList txChannels = numberedItems("CH ", 1, 32, "\t");
    QStringList rxChannels = txChannels;
    rxChannels.last() = QStringLiteral("CH 32");
    const QStringList keyFunctions = {QStringLiteral("No Function"), QStringLiteral("Monitor"),
                                      QStringLiteral("Vox Switch"),  QStringLiteral("Tx Powe Switch"),
                                      QStringLiteral("Scan"),        QStringLiteral("Pri Scan"),
                                      QStringLiteral("Rx Tone Off"), QStringLiteral("Rx Copy To Tx")};
    // Index equals value: 0 is "No Show", 1 to 254 are seconds and 255 is "Always Show", 256
    // entries in all.
    QStringList showFsk;
    showFsk << QStringLiteral("No Show\t");
    showFsk << numberedItems("", 1, 254, " Sec.\t");
    showFsk << QStringLiteral("Always Show\t");
    // SQL has ten levels, 0 to 9. Vox has OFF followed by Vox 1 to 9, also ten entries.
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

    // The settings fill columns 1 to 6 of the keys grid in rows 0 to 2. Column 0 is left for the
    // file keys, which buildBTypePage places there.
    settingBox(w.TntGroupBoxTxPriCH, "TntGroupBoxTxPriCH", "Priority Tx Channel", w.AdvComboBoxTxPriCH,
               "AdvComboBoxTxPriCH", true, txChannels, 0, 1);
    settingBox(w.TntGroupBoxRxPriCH, "TntGroupBoxRxPriCH", "Priority Rx Channel", w.AdvComboBoxRxPriCH,
               "AdvComboBoxRxPriCH", true, rxChannels, 1, 1);
    settingBox(w.TntGroupBoxP1Func, "TntGroupBoxP1Func", "Assign Function for Key 1", w.AdvComboBoxP1Func,
               "AdvComboBoxP1Func", false, keyFunctions, 0, 2);
    settingBox(w.TntGroupBoxP2Func, "TntGroupBoxP2Func", "Assign Function for Key 2", w.AdvComboBoxP2Func,
               "AdvComboBoxP2Func", false, keyFunctions, 1, 2);
    settingBox(w.TntGroupBoxShowFFSKCount, "TntGroupBoxShowFFSKCount", "Show FSK", w.AdvComboBoxShowFFSKCount,
               "AdvComboBoxShowFFSKCount", false, showFsk, 2, 1);
    settingBox(w.TntGroupBoxSQL, "TntGroupBoxSQL", "SQL Level", w.AdvComboBoxSQL, "AdvComboBoxSQL", true, sql, 0, 3);
    settingBox(w.TntGroupBoxVox, "TntGroupBoxVox", "Vox", w.AdvComboBoxVox, "AdvComboBoxVox", true, vox, 1, 3);
    settingBox(w.TntGroupBoxTOT, "TntGroupBoxTOT", "TOT", w.AdvComboBoxTOT, "AdvComboBoxTOT", true, tot, 2, 3);
    settingBox(w.TntGroupBoxAPO, "TntGroupBoxAPO", "APO", w.AdvComboBoxAPO, "AdvComboBoxAPO", true, apo, 0, 4);
    settingBox(w.TntGroupBoxSaveMode, "TntGroupBoxSaveMode", "Save Mode", w.AdvComboBoxSaveMode,
               "AdvComboBoxSaveMode", true, saveMode, 1, 4);
    settingBox(w.TntGroupBoxTxLowPower, "TntGroupBoxTxLowPower", "Tx Low Power", w.AdvComboBoxTxLowPower,
               "AdvComboBoxTxLowPower", true, power, 0, 5);
    settingBox(w.TntGroupBoxTxHighPower, "TntGroupBoxTxHighPower", "Tx High Power", w.AdvComboBoxTxHighPower,
               "AdvComboBoxTxHighPower", true, power, 1, 5);

    // These are the first selections that BsysSelections and SendBsys read. SQL and Vox are
    // instead left at index -1 with only a text shown.
    w.AdvComboBoxTxPriCH->setItemIndex(0);
    w.AdvComboBoxRxPriCH->setItemIndex(0);
    w.AdvComboBoxP1Func->setItemIndex(0);
    w.AdvComboBoxP2Func->setItemIndex(0);
    w.AdvComboBoxShowFFSKCount->setItemIndex(3);
    w.AdvComboBoxSQL->setText(std::string("Level 3"));
    w.AdvComboBoxSQL->setItemIndex(-1);
    w.AdvComboBoxSQL->setText(std::string("Level 3"));
    w.AdvComboBoxVox->setItemIndex(-1);
    w.AdvComboBoxVox->setText(std::string("OFF"));
    w.AdvComboBoxTOT->setItemIndex(1);
    w.AdvComboBoxAPO->setItemIndex(4);
    w.AdvComboBoxSaveMode->setItemIndex(1);
    w.AdvComboBoxTxLowPower->setItemIndex(1);
    w.AdvComboBoxTxHighPower->setItemIndex(2);

    // Makes a framed radio group with the given starting index, places it at the given row and
    // column, and returns it so the caller can store it in the form's field.
    auto switchGroup = [&](const char* name, const char* caption, const QStringList& items, int index, int row,
                           int col) {
        auto* r = b.radioGroup(panel, name, caption, items);
        r->setItemIndex(index);
        r->setFlat(false);
        keys->addWidget(r, row, col);
        return r;
    };
    // PTT Beep and Key Beep take row 2 of columns 4 and 5. Roger Tone and Mic. Gain take rows 0
    // and 1 of column 6, and the Read and Write SYS keys go under them in row 2.
    w.TntRadioGroupPttBeep = switchGroup("TntRadioGroupPttBeep", "PTT Beep", offOn, 0, 2, 4);
    w.TntRadioGroupKeyBeep = switchGroup("TntRadioGroupKeyBeep", "Key Beep", offOn, 1, 2, 5);
    w.TntRadioGroupRogerTone = switchGroup("TntRadioGroupRogerTone", "Roger Tone", offOn, 0, 0, 6);
    w.TntRadioGroupMicGain = switchGroup("TntRadioGroupMicGain", "Mic. Gain",
                                         {QStringLiteral("LOW"), QStringLiteral("HIGH")}, 0, 1, 6);

    w.TntButtonReadBSYS = b.button(panel, "TntButtonReadBSYS", "Read SYS");
    w.TntButtonWriteBSYS = b.button(panel, "TntButtonWriteBSYS", "Write SYS");
    // Created without a parent; adding it to the keys grid gives it one.
    auto* sysKeys = new QVBoxLayout;
    sysKeys->addWidget(w.TntButtonReadBSYS);
    sysKeys->addWidget(w.TntButtonWriteBSYS);
    keys->addLayout(sysKeys, 2, 6);
}

/** The B channel grid with its fifteen columns. */
Grid* buildBGrid(TFormMain& w, FormBuilder& b)
{
    Grid* grid = w.AdvColumnGridBCH = b.reg(new Grid(1, w.TntTabSheetBType), "AdvColumnGridBCH", "TAdvColumnGrid");
    grid->setColumns(BChannelColumns());
    QHeaderView* header = grid->horizontalHeader();
    header->setStretchLastSection(true);
    // The form's column widths are narrow for headers such as "Busy Not Allow Tx": wrap them.
    header->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    // Two lines of text plus 8 pixels, so that a header wrapped at its spaces shows both of its
    // lines.
    header->setFixedHeight(2 * grid->fontMetrics().height() + 8);
    const QFontMetrics headerMetrics(header->font());
    // Every column except the last, which the header stretches, is widened until its longest
    // header word plus 12 pixels fits. It is never narrowed below the width the form gives. For
    // example, if "Allow" measures 30 pixels, 42 is less than 100, so "Busy Not Allow Tx" keeps
    // 100.
    for (int c = 0; c + 1 < grid->ColCount(); ++c) {
        int widest = 0;
        for (const QString& word : grid->Column(c).header.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = std::max(widest, headerMetrics.horizontalAdvance(word) + 12);
        grid->setColumnWidth(c, std::max(grid->Column(c).width, widest));
    }
    grid->CheckAlwaysActive = true;
    grid->DropDownAlwaysVisible = true;
    // The grid starts with two rows.
    grid->SetRowCount(2);
    return grid;
}

} // namespace

// Lays out the B page top to bottom: the strip, fixed at 165 pixels high, holding the key panel
// and the tone legend, then the B grid with stretch 1 so it takes all the remaining height. Last
// comes the grid's menu.
void buildBTypePage(TFormMain& w, FormBuilder& b)
{
    TabSheet* sheet = w.TntTabSheetBType;
    auto* page = new QVBoxLayout(sheet);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(6);
    w.TntPanel2 = b.panel(sheet, "TntPanel2", "TTntPanel");
    w.TntPanel2->setFixedHeight(165);
    // Needed because the strip has no layout: without it, the legend and the key panel would keep
    // their own sizes inside the strip.
    new StripFill(w.TntPanel2);

    // The tone legend takes the key panel's place while a tone cell is edited.
    w.PanelToneDescription = b.panel(w.TntPanel2, "PanelToneDescription", "TPanel");
    // Both panels are children of the strip, so StripFill sizes each of them to the whole strip.
    // The legend starts hidden and the key panel shows.
    w.PanelToneDescription->setFrameShape(QFrame::StyledPanel);
    w.LabelToneDiscription = b.reg(new Label(w.PanelToneDescription), "LabelToneDiscription", "TLabel");
    QFont legendFont = w.LabelToneDiscription->font();
    legendFont.setPointSize(11);
    w.LabelToneDiscription->setFont(legendFont);
    (new QVBoxLayout(w.PanelToneDescription))->addWidget(w.LabelToneDiscription, 0, Qt::AlignCenter);
    w.PanelToneDescription->hide();

    w.PanelKeyB = b.panel(w.TntPanel2, "PanelKeyB", "TPanel");
    auto* keys = new QGridLayout(w.PanelKeyB);
    keys->setContentsMargins(2, 2, 2, 2);
    keys->setHorizontalSpacing(6);
    keys->setVerticalSpacing(4);

    using F = TFormMain;
    QGridLayout* fileKeys = buildChannelKeys(
        w, b, w.PanelKeyB,
        {{&F::TntButtonLoadBCH, "TntButtonLoadBCH", "Load"},
         {&F::TntButtonSaveBCH, "TntButtonSaveBCH", "Save"},
         {&F::TntButtonReadBCH, "TntButtonReadBCH", "Read", &F::AdvWiiProgressBarRBCH, "AdvWiiProgressBarRBCH",
          BusyIndicator::Kind::Bar},
         {&F::TntButtonWriteBCH, "TntButtonWriteBCH", "Write", &F::AdvCircularProgressWBCH, "AdvCircularProgressWBCH",
          BusyIndicator::Kind::Circular}},
        90, 40);
    fileKeys->setVerticalSpacing(4);
    // The file keys span rows 0 to 2 of column 0, beside the settings.
    keys->addLayout(fileKeys, 0, 0, 3, 1);

    buildSystemSettings(w, b, keys);
    // Columns 1 to 6 share any spare width equally. Column 0 keeps only the width of its keys.
    for (int c = 1; c <= 6; ++c)
        keys->setColumnStretch(c, 1);
    // The strip has no layout to ask: it is as narrow as the keys and settings allow.
    w.TntPanel2->setMinimumWidth(w.PanelKeyB->minimumSizeHint().width());
    page->addWidget(w.TntPanel2);

    page->addWidget(buildBGrid(w, b), 1);

    // The entries named N4 and N5 are separators and are stored in no field.
    w.TntPopupMenuBCH = buildChannelMenu(w, b, w.AdvColumnGridBCH, "TntPopupMenuBCH",
                                         {{&F::BCH_CreatChannels, "BCH_CreatChannels", "Creat Channels"},
                                          {nullptr, "N4", "-"},
                                          {&F::BCH_Copy, "BCH_Copy", "Copy"},
                                          {&F::BCH_Past, "BCH_Past", "Past"},
                                          {nullptr, "N5", "-"},
                                          {&F::BCH_Delete, "BCH_Delete", "Delete"},
                                          {&F::BCL_ClearAll, "BCL_ClearAll", "Clear All"}});
}
