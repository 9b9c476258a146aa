// Layout of the "Create Channels" dialog.

#include <QCheckBox>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "channels/CreatChForm.h"
#include "forms/FormBuilder.h"

TFormCreateChannels* FormCreateChannels = nullptr;

namespace {

/** A start-frequency edit: a decimal number of at most nine characters. */
Edit* frequencyEdit(FormBuilder& b, GroupBox* group, const char* name)
{
    Edit* e = b.edit(group, name, "400.00000", 9);
    setControlClass(e, "TAdvEdit");
    // Typing takes digits and one decimal mark, "." or "," (the exit handler reads
    // both); the edit leaves the form of the number to the exit handler.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*[.,]?[0-9]*")), e));
    return e;
}

} // namespace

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

    // Each field stands in a group box of its own: the two start frequencies one
    // above the other (their titles are long), the step and the count side by side.
    auto boxed = [](GroupBox* group, QWidget* field) {
        (new QHBoxLayout(group))->addWidget(field);
        return group;
    };
    TntGroupBoxStratTxFreq = b.groupBox(this, "TntGroupBoxStratTxFreq", "Strat Tx  Frequency (MHz)");
    AdvEditStratTxFreq = frequencyEdit(b, TntGroupBoxStratTxFreq, "AdvEditStratTxFreq");
    layout->addWidget(boxed(TntGroupBoxStratTxFreq, AdvEditStratTxFreq));

    TntGroupBoxStratRxFreq = b.groupBox(this, "TntGroupBoxStratRxFreq", "Strat Rx  Frequency (MHz)");
    AdvEditStratRxFreq = frequencyEdit(b, TntGroupBoxStratRxFreq, "AdvEditStratRxFreq");
    AdvEditStratRxFreq->setEnabled(false);
    layout->addWidget(boxed(TntGroupBoxStratRxFreq, AdvEditStratRxFreq));

    auto* row = new QHBoxLayout;
    TntGroupBox1 = b.groupBox(this, "TntGroupBox1", "Channel Setp (KHz)");
    ComboBoxChannelStep = b.reg(new ComboBox(TntGroupBox1), "ComboBoxChannelStep", "TComboBox");
    ComboBoxChannelStep->SetEditable(true);
    ComboBoxChannelStep->addItems({QStringLiteral("12.5"), QStringLiteral("6.25"), QStringLiteral("5.0"),
                                   QStringLiteral("25.0")});
    ComboBoxChannelStep->setText(QString::number(DefaultChannelStepKhz).toStdString());
    row->addWidget(boxed(TntGroupBox1, ComboBoxChannelStep));

    TntGroupBoxChannelsNumbers = b.groupBox(this, "TntGroupBoxChannelsNumbers", "The amount of CH");
    dxSpinEditChannelNumbers =
        b.reg(new QSpinBox(TntGroupBoxChannelsNumbers), "dxSpinEditChannelNumbers", "TdxSpinEdit");
    dxSpinEditChannelNumbers->setRange(1, 199);
    dxSpinEditChannelNumbers->setValue(1);
    row->addWidget(boxed(TntGroupBoxChannelsNumbers, dxSpinEditChannelNumbers));
    layout->addLayout(row);
    layout->addStretch(1);

    TntButtonCreate = b.button(this, "TntButtonCreate", "Create");
    TntButtonCreate->setMinimumHeight(32);
    // Not a default button: Enter in an edit must not create a run past the exit check.
    TntButtonCreate->setAutoDefault(false);
    TntButtonCreate->setDefault(false);
    layout->addWidget(TntButtonCreate);

    bindEvents();
}
