// The factory page: the factory keys and the PCM code on the left, the eight
// calibration sliders on the right.

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/Radio_Config_Tool.h"
#include "forms/MainWindowPages.h"

// Fills the factory sheet with two panels side by side: the left one 230 pixels wide, the right
// one taking the spare width through stretch 1. Every control passes through b as it is made, so
// moving a line changes the component order.
void buildFactoryPage(TFormMain& w, FormBuilder& b)
{
    TabSheet* sheet = w.TntTabSheetFactory;
    auto* page = new QHBoxLayout(sheet);
    page->setContentsMargins(6, 6, 6, 6);

    Panel* leftPanel = w.TntPanelFactoryLeft = b.panel(sheet, "TntPanelFactoryLeft", "TTntPanel");
    leftPanel->setFixedWidth(230);
    auto* left = new QVBoxLayout(leftPanel);
    left->setSpacing(10);
    w.TntButtonRfactory = b.button(leftPanel, "TntButtonRfactory", "Read Factory Setting");
    w.TntButtonLoadDefaultSetting = b.button(leftPanel, "TntButtonLoadDefaultSetting", "Load Default Setting");
    w.TntButtonWfactory = b.button(leftPanel, "TntButtonWfactory", "Write Factory Setting");
    w.TntButtonTxOn = b.button(leftPanel, "TntButtonTxOn", "Tx ON");
    w.TntButtonTxOff = b.button(leftPanel, "TntButtonTxOff", "Tx OFF");
    // The keys are already registered above; this loop only gives each a minimum height of 34 and
    // stacks them in the listed order.
    for (Button* k : {w.TntButtonRfactory, w.TntButtonLoadDefaultSetting, w.TntButtonWfactory, w.TntButtonTxOn,
                      w.TntButtonTxOff}) {
        k->setMinimumHeight(34);
        left->addWidget(k);
    }
    // The stretch sits between the keys and the PCM group, so the keys stay at the top and the
    // group at the bottom of the panel.
    left->addStretch(1);
    w.TntGroupBoxPCODE = b.groupBox(leftPanel, "TntGroupBoxPCODE", "PCM Code(Max 16 Ascii Bytes)");
    // Sixteen zeros fill the edit's 16-character limit, the length the group's caption gives.
    w.EditPCODE = b.edit(w.TntGroupBoxPCODE, "EditPCODE", "0000000000000000", 16);
    w.TntButtonWirtePCODE = b.button(w.TntGroupBoxPCODE, "TntButtonWirtePCODE", "Write");
    auto* pcode = new QVBoxLayout(w.TntGroupBoxPCODE);
    pcode->addWidget(w.EditPCODE);
    pcode->addWidget(w.TntButtonWirtePCODE);
    left->addWidget(w.TntGroupBoxPCODE);
    page->addWidget(leftPanel);

    Panel* rightPanel = w.TntPanelFacoryRight = b.panel(sheet, "TntPanelFacoryRight", "TTntPanel");
    auto* right = new QVBoxLayout(rightPanel);
    right->setSpacing(2);
    // Makes and registers one slider. The arguments are its range, its start position, a format
    // whose %d shows the value, and the count passed to setShowImageAtSteps. For example, Local
    // OSC spans 0 to 1023, starts at 0, with 128.
    auto slider = [&](const char* name, int min, int max, int position, const char* format, int steps) {
        auto* t = b.reg(new TrackBar(rightPanel), name, "TAdvTrackBar");
        t->setRange(min, max);
        t->setPosition(position);
        t->setFormat(QString::fromLatin1(format));
        t->setShowImageAtSteps(steps);
        return t;
    };
    // Creation order is Audio before Tone, and that is the component order. The loop below places
    // Tone above Audio on the page without changing that order.
    w.AdvTrackBarLocalOSC = slider("AdvTrackBarLocalOSC", 0, 1023, 0, "Local OSC : %d", 128);
    w.AdvTrackBarTxPower10mW = slider("AdvTrackBarTxPower10mW", 10, 1000, 75, "Tx Power 0.01W : %d", 64);
    w.AdvTrackBarTxPower500mW = slider("AdvTrackBarTxPower500mW", 10, 1000, 400, "Tx Power 0.5W : %d", 64);
    w.AdvTrackBarTxPower1000mW = slider("AdvTrackBarTxPower1000mW", 10, 1000, 525, "Tx Power 1W : %d", 64);
    w.AdvTrackBarLNAShift = slider("AdvTrackBarLNAShift", -300, 300, 100, "LNA Shift : %d", 60);
    w.AdvTrackBarSQLShift = slider("AdvTrackBarSQLShift", -200, 200, 100, "SQL Shift : %d", 40);
    w.AdvTrackBarModulationAudio = slider("AdvTrackBarModulationAudio", -150, 50, 50, "Modulation Audio : %d", 10);
    w.AdvTrackBarModulationTone = slider("AdvTrackBarModulationTone", -150, 40, 30, "Modulation Tone : %d", 10);
    // On the page Tone stands above Audio; on the wire Audio comes first.
    for (TrackBar* t : {w.AdvTrackBarLocalOSC, w.AdvTrackBarTxPower10mW, w.AdvTrackBarTxPower500mW,
                        w.AdvTrackBarTxPower1000mW, w.AdvTrackBarLNAShift, w.AdvTrackBarSQLShift,
                        w.AdvTrackBarModulationTone, w.AdvTrackBarModulationAudio})
        right->addWidget(t);
    // The trailing stretch keeps the sliders packed at the top when the panel is taller than they
    // need.
    right->addStretch(1);
    page->addWidget(rightPanel, 1);
}
