#pragma once
// The modeless "Create Channels" dialog that fills the A or B grid of the main
// window with a run of channels at equal frequency steps.

#include <QCheckBox>
#include <QDialog>
#include <QSpinBox>
#include <string>

#include "platform/ui/Controls.h"

/** The channel-generation dialog; created hidden at start, lives for the run. */
class TFormCreateChannels : public QDialog
{
    Q_OBJECT
public:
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

private:
    /** The table that Create fills: "ACH", "BCH" or "" (set when the dialog shows). */
    std::string TargetTable;
};

/** The single channel-generation dialog. */
extern TFormCreateChannels* FormCreateChannels;
