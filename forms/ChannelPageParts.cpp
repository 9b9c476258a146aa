// What the A and the B page share: the grid menu and the key column.

#include <QGridLayout>

#include "app/Radio_Config_Tool.h"
#include "forms/MainWindowPages.h"

// Creates the popup menu on the grid and adds one item per entry, in the given order. An entry
// with a member is also stored in that form field. The caller attaches the menu to the grid
// itself.
PopupMenu* buildChannelMenu(TFormMain& w, FormBuilder& b, QWidget* grid, const char* name,
                            std::initializer_list<ChannelMenuEntry> entries)
{
    auto* menu = b.reg(new PopupMenu(grid), name, "TTntPopupMenu");
    for (const ChannelMenuEntry& e : entries) {
        MenuItem* item = b.menuItem(menu, e.name, e.caption);
        if (e.member)
            w.*e.member = item;
        menu->addAction(item);
    }
    return menu;
}

// Works in three passes: create every key at the given width, then create every busy indicator
// hidden, then lay the keys out one per row with each indicator in column 1. Column 1 is kept at
// least busyWidth wide even when no key has an indicator. The returned layout has no parent until
// the caller adds it.
QGridLayout* buildChannelKeys(TFormMain& w, FormBuilder& b, QWidget* parent, std::initializer_list<ChannelKey> keys,
                              int keyWidth, int busyWidth)
{
    for (const ChannelKey& k : keys) {
        Button* key = b.button(parent, k.name, k.caption);
        key->setFixedWidth(keyWidth);
        w.*k.member = key;
    }
    for (const ChannelKey& k : keys) {
        if (!k.busy)
            continue;
        const bool bar = k.busyKind == BusyIndicator::Kind::Bar;
        auto* busy = b.reg(new BusyIndicator(k.busyKind, parent), k.busyName,
                           bar ? "TAdvWiiProgressBar" : "TAdvCircularProgress");
        busy->hide();
        w.*k.busy = busy;
    }
    auto* column = new QGridLayout;
    int row = 0;
    for (const ChannelKey& k : keys) {
        column->addWidget(w.*k.member, row, 0);
        if (k.busy)
            column->addWidget(w.*k.busy, row, 1);
        ++row;
    }
    column->setColumnMinimumWidth(1, busyWidth);
    return column;
}
