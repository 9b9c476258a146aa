#pragma once
// The modeless "Create Channels" dialog that fills the A or B grid of the main
// window with a run of channels at equal frequency steps. Which grid it fills is
// fixed when it comes up, so switching pages while it is open changes nothing.

#include <QCheckBox>
#include <QDialog>
#include <QSpinBox>
#include <functional>
#include <string>

#include "platform/ui/Controls.h"

/** The channel step the dialog starts with, in kHz; also taken when the step's text is no
 *  number (as a default of the integer reading, so a text without "." gives 12). */
inline constexpr double DefaultChannelStepKhz = 12.5;

/** The channel-generation dialog; created hidden at start, lives for the run. */
class TFormCreateChannels : public QDialog
{
    Q_OBJECT
public:
    /** Builds the dialog hidden (forms/CreateChannelsLayout.cpp); @p owner is the main window. */
    explicit TFormCreateChannels(QWidget* owner = nullptr);

    QCheckBox* TntCheckBoxUseSameFreq = nullptr;
    GroupBox* TntGroupBoxStratTxFreq = nullptr;
    Edit* AdvEditStratTxFreq = nullptr;
    GroupBox* TntGroupBoxStratRxFreq = nullptr;
    Edit* AdvEditStratRxFreq = nullptr;
    GroupBox* TntGroupBox1 = nullptr;
    ComboBox* ComboBoxChannelStep = nullptr;
    GroupBox* TntGroupBoxChannelsNumbers = nullptr;
    QSpinBox* dxSpinEditChannelNumbers = nullptr;
    Button* TntButtonCreate = nullptr;

    // ---- Handlers (channels/CreateChannels.cpp) ------------------------------------------
    /** Takes the table to fill from the main window's active page; hides at once when neither channel page shows. */
    void FormShow();
    /** Ticked: the Rx start edit is disabled and takes the Tx text; unticked: it is enabled. */
    void TntCheckBoxUseSameFreqClick();
    /** While the box is ticked, the Rx start text follows every change of the Tx text. */
    void AdvEditStratTxFreqChange();
    /** Checks the start frequency left in @p Sender: out of range it is reset, else snapped onto the raster. */
    void AdvEditStratTxFreqExit(Edit* Sender);
    /** The same handler as AdvEditStratTxFreqExit, for the Rx edit. */
    void AdvEditStratRxFreqExit(Edit* Sender);
    /** Writes the run of channels into the chosen grid and hides the dialog. */
    void TntButtonCreateClick();

    /** The table that Create fills: "ACH", "BCH" or "" (read-only; set when the dialog comes up). */
    const std::string& targetTable() const { return TargetTable; }

    /** Runs each time the dialog is about to become visible (not when a visible one is shown again). */
    std::function<void()> OnShow;
    /** Runs OnShow before a hidden dialog appears; a hide() from OnShow keeps it hidden. */
    void setVisible(bool visible) override;

private:
    /** Binds the events to their handlers (forms/CreateChannelsBindings.cpp). */
    void bindEvents();

    /** The table that Create fills: "ACH", "BCH" or "" (set when the dialog shows). */
    std::string TargetTable;
    // OnShow is running, and it asked for the dialog to stay hidden.
    bool m_showing = false;
    bool m_hideRequested = false;
};

/** The single channel-generation dialog. */
extern TFormCreateChannels* FormCreateChannels;
