// The one place where the main window's events are bound to their handlers.
// Every binding goes through Guarded(), so an exception that leaves a handler
// ends up in the exception box and the window goes on.

#include "app/Radio_Config_Tool.h"
#include "forms/Bind.h"

// Binds every main window event. Each on(...) wraps a parameterless member handler in Guarded(),
// and the result is stored in the control's event property or list.
void TFormMain::bindEvents()
{
    // The member pointer and this are captured by value, so the callable stays usable after
    // bindEvents returns.
    auto on = [this](void (TFormMain::*handler)()) { return Guarded([this, handler] { (this->*handler)(); }); };

    // Connection menu.
    MainMenuSetting->OnClick = on(&TFormMain::MainMenuSettingClick);
    // The port entry and Setting share one handler.
    MainMenuComNum->OnClick = on(&TFormMain::MainMenuSettingClick);
    MainMenuOpen->OnClick = on(&TFormMain::MainMenuOpenClick);
    MainMenuClose->OnClick = on(&TFormMain::MainMenuCloseClick);

    // Poll timer and log.
    TimerSys->OnTimer = on(&TFormMain::TimerSysTimer);
    Memo->OnDblClick = on(&TFormMain::MemoDblClick);

    // Device page.
    TntButtonCountryRead->OnClick = on(&TFormMain::TntButtonCountryReadClick);
    TntButtonCountryWrite->OnClick = on(&TFormMain::TntButtonCountryWriteClick);
    TntButtonWriteRADIOID->OnClick = on(&TFormMain::TntButtonWriteRADIOIDClick);
    TntButtonWirtePCODE->OnClick = on(&TFormMain::TntButtonWirtePCODEClick);
    TntButtonSendFSK->OnClick = on(&TFormMain::TntButtonSendFSKClick);
    EditFSKDataACH->OnChange = on(&TFormMain::EditFSKDataACHChange);
    TntButtonReadCustomerCode->OnClick = on(&TFormMain::TntButtonReadCustomerCodeClick);
    TntButtonWriteCustomerCode->OnClick = on(&TFormMain::TntButtonWriteCustomerCodeClick);
    TntButtonReadAreaCode->OnClick = on(&TFormMain::TntButtonReadAreaCodeClick);
    TntButtonWriteAreaCode->OnClick = on(&TFormMain::TntButtonWriteAreaCodeClick);
    TntRadioGroupPava82Type->OnClick = on(&TFormMain::TntRadioGroupPava82TypeClick);

    // Channel table transfers.
    TntButtonReadACH->OnClick = on(&TFormMain::TntButtonReadACHClick);
    TntButtonWriteACH->OnClick = on(&TFormMain::TntButtonWriteACHClick);
    TntButtonReadBCH->OnClick = on(&TFormMain::TntButtonReadBCHClick);
    TntButtonWriteBCH->OnClick = on(&TFormMain::TntButtonWriteBCHClick);

    // Channel files.
    TntButtonLoadACH->OnClick = on(&TFormMain::TntButtonLoadACHClick);
    TntButtonSaveACH->OnClick = on(&TFormMain::TntButtonSaveACHClick);
    TntButtonLoadBCH->OnClick = on(&TFormMain::TntButtonLoadBCHClick);
    TntButtonSaveBCH->OnClick = on(&TFormMain::TntButtonSaveBCHClick);

    // Grid menus.
    ACH_CreatChannels->OnClick = on(&TFormMain::ACH_CreatChannelsClick);
    ACH_ClearAll->OnClick = on(&TFormMain::ACH_ClearAllClick);
    BCH_CreatChannels->OnClick = on(&TFormMain::BCH_CreatChannelsClick);
    BCL_ClearAll->OnClick = on(&TFormMain::BCL_ClearAllClick);

    // Editing the channel grids by hand, and the rest of the grid menus.
    AdvColumnGridACH->OnEditCellDone = [this](int col, int row) {
        // Events that carry arguments cannot go through on(), which only wraps handlers taking
        // none. Each is instead a lambda that forwards its arguments to the handler inside
        // RunGuarded.
        RunGuarded([&] { AdvColumnGridACHEditCellDone(col, row); });
    };
    AdvColumnGridBCH->OnEditCellDone = [this](int col, int row) {
        RunGuarded([&] { AdvColumnGridBCHEditCellDone(col, row); });
    };
    // editor arrives by reference, so the type the handler picks reaches the grid through it.
    AdvColumnGridBCH->OnGetEditorType = [this](int col, int row, EditorType& editor) {
        RunGuarded([&] { AdvColumnGridBCHGetEditorType(col, row, editor); });
    };
    // Only the mouse button is forwarded; the two ints and the point are dropped.
    AdvColumnGridBCH->OnMouseDown = [this](Qt::MouseButton button, int, int, const QPoint&) {
        RunGuarded([&] { AdvColumnGridBCHMouseDown(button); });
    };
    // The close-up event gives row before col, and the handler takes them in that same order,
    // unlike OnEditCellDone's col, row.
    AdvColumnGridBCH->OnComboCloseUp = [this](int row, int col) {
        RunGuarded([&] { AdvColumnGridBCHComboCloseUp(row, col); });
    };
    // Each grid menu's popup handler is bound next to its Copy, Past and Delete entries. The B
    // menu's entries are bound separately from the A menu's.
    TntPopupMenuACH->OnPopup = on(&TFormMain::TntPopupMenuACHPopup);
    ACH_Copy->OnClick = on(&TFormMain::ACH_CopyClick);
    ACH_Past->OnClick = on(&TFormMain::ACH_PastClick);
    ACH_Delete->OnClick = on(&TFormMain::ACH_DeleteClick);
    TntPopupMenuBCH->OnPopup = on(&TFormMain::TntPopupMenuBCHPopup);
    BCH_Copy->OnClick = on(&TFormMain::BCH_CopyClick);
    BCH_Past->OnClick = on(&TFormMain::BCH_PastClick);
    BCH_Delete->OnClick = on(&TFormMain::BCH_DeleteClick);

    // B system settings.
    TntButtonReadBSYS->OnClick = on(&TFormMain::TntButtonReadBSYSClick);
    TntButtonWriteBSYS->OnClick = on(&TFormMain::TntButtonWriteBSYSClick);
    AdvComboBoxP1Func->OnChange = on(&TFormMain::AdvComboBoxP1FuncChange);
    AdvComboBoxP2Func->OnChange = on(&TFormMain::AdvComboBoxP2FuncChange);

    // Factory page.
    TntButtonRfactory->OnClick = on(&TFormMain::TntButtonRfactoryClick);
    // The page control's change event is bound with the factory keys, but it fires on a switch to
    // any of the five pages.
    TntPageControl->OnChange = on(&TFormMain::TntPageControlChange);
    TntButtonWfactory->OnClick = on(&TFormMain::TntButtonWfactoryClick);
    // All eight sliders share the one mouse-up handler named for Local OSC. Because on() passes no
    // sender, the handler is not told which slider was released.
    for (TrackBar* t : {AdvTrackBarLocalOSC, AdvTrackBarTxPower10mW, AdvTrackBarTxPower500mW, AdvTrackBarTxPower1000mW,
                        AdvTrackBarLNAShift, AdvTrackBarSQLShift, AdvTrackBarModulationAudio, AdvTrackBarModulationTone})
        t->OnMouseUp = on(&TFormMain::AdvTrackBarLocalOSCMouseUp);
    // Load Default Setting is created between Read and Write on the page but is bound here after
    // them; binding order has no effect on component order.
    TntButtonLoadDefaultSetting->OnClick = on(&TFormMain::TntButtonLoadDefaultSettingClick);
    TntButtonTxOn->OnClick = on(&TFormMain::TntButtonTxOnClick);
    TntButtonTxOff->OnClick = on(&TFormMain::TntButtonTxOffClick);

    // Screen page.
    ButtonGetScreen->OnClick = on(&TFormMain::ButtonGetScreenClick);
    // The screen page's two keys are the last bindings; controls without a handler are not touched
    // here.
    TntButtonSaveLCD->OnClick = on(&TFormMain::TntButtonSaveLCDClick);
}
