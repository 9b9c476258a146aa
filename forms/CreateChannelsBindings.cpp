// The generation dialog's events bound to its handlers, each through Guarded()
// as the main window's are.

#include "channels/CreatChForm.h"
#include "forms/Bind.h"

void TFormCreateChannels::bindEvents()
{
    // Wraps a parameterless member handler in Guarded(). The returned callable captures this and
    // the member pointer, so each event runs that handler on this dialog.
    auto on = [this](void (TFormCreateChannels::*handler)()) {
        return Guarded([this, handler] { (this->*handler)(); });
    };
    // Exit handlers take the edit that lost focus. The sender is fixed when the binding is made
    // and passed on every call.
    auto onExit = [this](void (TFormCreateChannels::*handler)(Edit*), Edit* sender) {
        return Guarded([this, handler, sender] { (this->*handler)(sender); });
    };

    OnShow = on(&TFormCreateChannels::FormShow);
    // The checkbox is a plain QCheckBox, so it is bound with connect() on clicked. The other
    // controls here are bound by assigning to their On properties.
    connect(TntCheckBoxUseSameFreq, &QCheckBox::clicked, this, on(&TFormCreateChannels::TntCheckBoxUseSameFreqClick));
    AdvEditStratTxFreq->OnChange = on(&TFormCreateChannels::AdvEditStratTxFreqChange);
    AdvEditStratTxFreq->OnExit = onExit(&TFormCreateChannels::AdvEditStratTxFreqExit, AdvEditStratTxFreq);
    AdvEditStratRxFreq->OnExit = onExit(&TFormCreateChannels::AdvEditStratRxFreqExit, AdvEditStratRxFreq);
    TntButtonCreate->OnClick = on(&TFormCreateChannels::TntButtonCreateClick);
}
