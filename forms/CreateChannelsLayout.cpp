// Layout of the "Create Channels" dialog.

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "channels/CreatChForm.h"

TFormCreateChannels* FormCreateChannels = nullptr;

TFormCreateChannels::TFormCreateChannels(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FormCreateChannels"));
    setWindowTitle(QStringLiteral("Create Channels"));
    setModal(false);
    resize(339, 296);

    auto* layout = new QVBoxLayout(this);
    TntCheckBoxUseSameFreq = new QCheckBox(QStringLiteral("Rx Frequency same with Tx"), this);
    TntCheckBoxUseSameFreq->setObjectName(QStringLiteral("TntCheckBoxUseSameFreq"));
    TntCheckBoxUseSameFreq->setChecked(true);
    layout->addWidget(TntCheckBoxUseSameFreq);

    auto box = [this](GroupBox*& group, const char* name, const char* caption, QWidget* content) {
        group = new GroupBox(this);
        group->setObjectName(QString::fromLatin1(name));
        group->setTitle(QString::fromLatin1(caption));
        auto* l = new QHBoxLayout(group);
        content->setParent(group);
        l->addWidget(content);
        return group;
    };
    AdvEditStratTxFreq = new Edit;
    AdvEditStratTxFreq->setObjectName(QStringLiteral("AdvEditStratTxFreq"));
    AdvEditStratTxFreq->SetMaxLength(9);
    AdvEditStratTxFreq->SetText(std::string("400.00000"));
    AdvEditStratRxFreq = new Edit;
    AdvEditStratRxFreq->setObjectName(QStringLiteral("AdvEditStratRxFreq"));
    AdvEditStratRxFreq->SetMaxLength(9);
    AdvEditStratRxFreq->SetText(std::string("400.00000"));
    AdvEditStratRxFreq->setEnabled(false);
    ComboBoxChannelStep = new ComboBox;
    ComboBoxChannelStep->setObjectName(QStringLiteral("ComboBoxChannelStep"));
    ComboBoxChannelStep->SetEditable(true);
    ComboBoxChannelStep->addItems({QStringLiteral("12.5"), QStringLiteral("6.25"), QStringLiteral("5.0"),
                                   QStringLiteral("25.0")});
    ComboBoxChannelStep->setText(std::string("12.5"));
    dxSpinEditChannelNumbers = new QSpinBox;
    dxSpinEditChannelNumbers->setObjectName(QStringLiteral("dxSpinEditChannelNumbers"));
    dxSpinEditChannelNumbers->setRange(1, 199);
    dxSpinEditChannelNumbers->setValue(1);

    auto* grid = new QGridLayout;
    grid->addWidget(box(TntGroupBoxStratTxFreq, "TntGroupBoxStratTxFreq", "Strat Tx  Frequency (MHz)",
                        AdvEditStratTxFreq), 0, 0);
    grid->addWidget(box(TntGroupBoxStratRxFreq, "TntGroupBoxStratRxFreq", "Strat Rx  Frequency (MHz)",
                        AdvEditStratRxFreq), 0, 1);
    grid->addWidget(box(TntGroupBox1, "TntGroupBox1", "Channel Setp (KHz)", ComboBoxChannelStep), 1, 0);
    grid->addWidget(box(TntGroupBoxChannelsNumbers, "TntGroupBoxChannelsNumbers", "The amount of CH",
                        dxSpinEditChannelNumbers), 1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    TntButtonCreate = new Button(this);
    TntButtonCreate->setObjectName(QStringLiteral("TntButtonCreate"));
    TntButtonCreate->setText(QStringLiteral("Create"));
    TntButtonCreate->setMinimumHeight(32);
    layout->addWidget(TntButtonCreate);
}
