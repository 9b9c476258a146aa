#pragma once
// The main window is built page by page. TFormMain::buildForm() calls these
// builders in the order the components are created, which is the order the
// language file walks: a new control goes into its page's builder, at the place
// where it belongs in that order.

#include <initializer_list>

#include "forms/FormBuilder.h"

class QGridLayout;
class TFormMain;

/** The main menu: Connection (Setting, the port entry), Open and Close. */
void buildMainMenu(TFormMain& w, FormBuilder& b);
/** The page control with its five pages, still empty. */
void buildPageControl(TFormMain& w, FormBuilder& b);
/** The device page: identification, Read/Edit/Write rows, the type selector and the version notes. */
void buildDevicePage(TFormMain& w, FormBuilder& b);
/** The A Type page: the A grid, its keys, the modulation and the A menu. */
void buildATypePage(TFormMain& w, FormBuilder& b);
/** The B Type page: the key panel with the system settings, the B grid and the B menu. */
void buildBTypePage(TFormMain& w, FormBuilder& b);
/** The factory page: the factory keys, the PCM code and the eight calibration sliders. */
void buildFactoryPage(TFormMain& w, FormBuilder& b);
/** The screen page: the LCD pictures at four sizes and the log. */
void buildScreenPage(TFormMain& w, FormBuilder& b);
/** The status bar with its four panels. */
void buildStatusBar(TFormMain& w, FormBuilder& b);
/** The components without a place on a page: the poll timer and the dialogs. */
void buildComponentsWithoutPage(TFormMain& w, FormBuilder& b);

// ---- Parts of both channel pages (forms/ChannelPageParts.cpp) -----------------------------

/** One entry of a channel grid's menu; a separator has the caption "-" and no member. */
struct ChannelMenuEntry {
    MenuItem* TFormMain::*member;
    const char* name;
    const char* caption;
};

/** The popup menu @p name of a channel grid, holding @p entries in their order. */
PopupMenu* buildChannelMenu(TFormMain& w, FormBuilder& b, QWidget* grid, const char* name,
                            std::initializer_list<ChannelMenuEntry> entries);

/** One key of a channel page's key column; a transfer key has a busy indicator
 *  beside it that shows while the transfer runs. */
struct ChannelKey {
    Button* TFormMain::*member;
    const char* name;
    const char* caption;
    /** The indicator beside the key; nullptr: none. */
    BusyIndicator* TFormMain::*busy = nullptr;
    const char* busyName = nullptr;
    BusyIndicator::Kind busyKind = BusyIndicator::Kind::Bar;
};

/** The Load/Read/Save/Write column of a channel page: @p keys top to bottom, each
 *  @p keyWidth wide, their indicators hidden beside them in a column at least
 *  @p busyWidth wide. The keys are created first, then the indicators. */
QGridLayout* buildChannelKeys(TFormMain& w, FormBuilder& b, QWidget* parent, std::initializer_list<ChannelKey> keys,
                              int keyWidth, int busyWidth);
