// The A Type page: the A channel grid, its key column with the modulation, and the A menu.

#include <QGridLayout>
#include <QHBoxLayout>

#include "app/Radio_Config_Tool.h"
#include "forms/ChannelColumns.h"
#include "forms/MainWindowPages.h"

// Builds the A page inside its tab sheet as one horizontal row: the A grid, then the key column
// with the modulation choice, then a stretch that takes any spare width. Last comes the grid's
// popup menu. The form fields it fills are read by other code, so it must run before that code.
void buildATypePage(TFormMain& w, FormBuilder& b)
{
    TabSheet* sheet = w.TntTabSheetAType;
    auto* page = new QHBoxLayout(sheet);
    page->setContentsMargins(6, 6, 6, 6);
    Grid* grid = w.AdvColumnGridACH = b.reg(new Grid(1, sheet), "AdvColumnGridACH", "TAdvColumnGrid");
    grid->setColumns(AChannelColumns());
    grid->SetRowCount(2);
    // The three column widths from AChannelColumns (64, 112, 132) plus 24 give 332 pixels. A
    // changed column width must be changed here too, or the grid clips or leaves a gap.
    grid->setFixedWidth(64 + 112 + 132 + 24);
    page->addWidget(grid);

    using F = TFormMain;
    // Keys are 110 wide. Read and Write each get their busy indicator in column 1 beside them,
    // which is at least 48 wide. The four keys take rows 0 to 3.
    QGridLayout* keys = buildChannelKeys(
        w, b, sheet,
        {{&F::TntButtonLoadACH, "TntButtonLoadACH", "Load"},
         {&F::TntButtonReadACH, "TntButtonReadACH", "Read", &F::AdvWiiProgressBarRACH, "AdvWiiProgressBarRACH",
          BusyIndicator::Kind::Bar},
         {&F::TntButtonSaveACH, "TntButtonSaveACH", "Save"},
         {&F::TntButtonWriteACH, "TntButtonWriteACH", "Write", &F::AdvCircularProgressWACH, "AdvCircularProgressWACH",
          BusyIndicator::Kind::Circular}},
        110, 48);
    keys->setContentsMargins(12, 4, 4, 4);
    keys->setVerticalSpacing(10);
    w.TntRadioGroupModulation = b.radioGroup(sheet, "TntRadioGroupModulation", "Modulation",
                                             {QStringLiteral("0.Wide Band"), QStringLiteral("1.Narrow Band")});
    // Starts on index 1, Narrow Band.
    w.TntRadioGroupModulation->setItemIndex(1);
    w.TntRadioGroupModulation->setFixedWidth(160);
    // Row 4 is the first row below the four keys. The group spans both columns, and the stretch on
    // row 5 keeps everything packed at the top.
    keys->addWidget(w.TntRadioGroupModulation, 4, 0, 1, 2);
    keys->setRowStretch(5, 1);
    page->addLayout(keys);
    page->addStretch(1);

    // Entries with a null member are separators; no form field holds them.
    w.TntPopupMenuACH = buildChannelMenu(w, b, grid, "TntPopupMenuACH",
                                         {{&F::ACH_CreatChannels, "ACH_CreatChannels", "Create Channels"},
                                          {nullptr, "N1", "-"},
                                          {&F::ACH_Copy, "ACH_Copy", "Copy"},
                                          {&F::ACH_Past, "ACH_Past", "Past"},
                                          {nullptr, "N2", "-"},
                                          {&F::ACH_Delete, "ACH_Delete", "Delete Channel"},
                                          {nullptr, "N3", "-"},
                                          {&F::ACH_ClearAll, "ACH_ClearAll", "Clear All"}});
    grid->setPopupMenu(w.TntPopupMenuACH);
}
