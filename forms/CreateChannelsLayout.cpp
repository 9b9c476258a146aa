// Layout of the "Create Channels" dialog.

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "channels/CreatChForm.h"
#include "forms/FormBuilder.h"

TFormCreateChannels* FormCreateChannels = nullptr;

TFormCreateChannels::TFormCreateChannels(QWidget* owner)
    : QDialog(owner)
{
    // No language file walks this dialog: its controls are named, not registered.
    FormBuilder b;
    setObjectName(QStringLiteral("FormCreateChannels"));
    setWindowTitle(QStringLiteral("Create Channels"));
    setModal(false);
    resize(339, 296);

    auto* layout = new QVBoxLayout(this);
    TntCheckBoxUseSameFreq = b.reg(new QCheckBox(QStringLiteral("Rx Frequency same with Tx"), this),
                                   "TntCheckBoxUseSameFreq", "TTntCheckBox");
    TntCheckBoxUseSameFreq->setChecked(true);
    layout->addWidget(TntCheckBoxUseSameFreq);

    // Each field stands alone in a group box of its own.
    auto* grid = new QGridLayout;
    auto place = [grid](GroupBox* group, QWidget* field, int row, int column) {
        (new QHBoxLayout(group))->addWidget(field);
        grid->addWidget(group, row, column);
    };
    TntGroupBoxStratTxFreq = b.groupBox(this, "TntGroupBoxStratTxFreq", "Strat Tx  Frequency (MHz)");
    AdvEditStratTxFreq = b.edit(TntGroupBoxStratTxFreq, "AdvEditStratTxFreq", "400.00000", 9);
    place(TntGroupBoxStratTxFreq, AdvEditStratTxFreq, 0, 0);

    TntGroupBoxStratRxFreq = b.groupBox(this, "TntGroupBoxStratRxFreq", "Strat Rx  Frequency (MHz)");
    AdvEditStratRxFreq = b.edit(TntGroupBoxStratRxFreq, "AdvEditStratRxFreq", "400.00000", 9);
    AdvEditStratRxFreq->setEnabled(false);
    place(TntGroupBoxStratRxFreq, AdvEditStratRxFreq, 0, 1);

    TntGroupBox1 = b.groupBox(this, "TntGroupBox1", "Channel Setp (KHz)");
    ComboBoxChannelStep = b.reg(new ComboBox(TntGroupBox1), "ComboBoxChannelStep", "TComboBox");
    ComboBoxChannelStep->SetEditable(true);
    ComboBoxChannelStep->addItems({QStringLiteral("12.5"), QStringLiteral("6.25"), QStringLiteral("5.0"),
                                   QStringLiteral("25.0")});
    ComboBoxChannelStep->setText(std::string("12.5"));
    place(TntGroupBox1, ComboBoxChannelStep, 1, 0);

    TntGroupBoxChannelsNumbers = b.groupBox(this, "TntGroupBoxChannelsNumbers", "The amount of CH");
    dxSpinEditChannelNumbers =
        b.reg(new QSpinBox(TntGroupBoxChannelsNumbers), "dxSpinEditChannelNumbers", "TdxSpinEdit");
    dxSpinEditChannelNumbers->setRange(1, 199);
    dxSpinEditChannelNumbers->setValue(1);
    place(TntGroupBoxChannelsNumbers, dxSpinEditChannelNumbers, 1, 1);

    layout->addLayout(grid);
    layout->addStretch(1);

    TntButtonCreate = b.button(this, "TntButtonCreate", "Create");
    TntButtonCreate->setMinimumHeight(32);
    layout->addWidget(TntButtonCreate);
}
