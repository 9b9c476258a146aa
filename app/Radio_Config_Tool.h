#pragma once
// The main window. One class owns every control and every handler; the
// handlers are defined in the folder of the subsystem they belong to
// (app/, link/, channels/, device/), the controls are built and bound in forms/.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"

#include "link/Wire.h"

class QMenuBar;
class QStatusBar;
class QPlainTextEdit;
class TFormCreateChannels;

/** Steps of the screen capture, kept in the tag of ButtonGetScreen. */
enum CaptureStep : int {
    CaptureIdle = 0,         ///< no capture runs
    CaptureRequestDue = 1,   ///< the next tick purges the queue and asks for a frame
    CaptureWaitingFrame = 2, ///< a frame (or the radio's short answer) is awaited
    CaptureSaveDue = 3,      ///< the frame is drawn; the next tick saves the pictures
};

/** Rows of the information grid on the device page. */
enum InfoRow : int {
    InfoRowType = 0,
    InfoRowFirmware = 1,
    InfoRowSerialNumber = 2,
    InfoRowAreaCode = 3,
    InfoRowReleaseTime = 4,
    InfoRowCount = 5,
};

/** The main window "Corvane V0.18". */
class TFormMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFormMain(QWidget* owner = nullptr);
    ~TFormMain() override;

    /** Every component the form owns, in creation order (the language file walks it). */
    std::vector<QObject*> Components;

    // ---- Window, pages and status bar ------------------------------------------------
    PageControl* TntPageControl = nullptr;
    TabSheet* TntTabSheetPava82 = nullptr;
    TabSheet* TntTabSheetAType = nullptr;
    TabSheet* TntTabSheetBType = nullptr;
    TabSheet* TntTabSheetFactory = nullptr;
    TabSheet* TntTabSheetScreen = nullptr;
    QStatusBar* TntStatusBar = nullptr;
    /** The four status panels; panel 0 hosts the progress bar. */
    QWidget* StatusPanels[4] = {};
    QMenuBar* TntMainMenu = nullptr;
    MenuItem* MainMenuConnection = nullptr;
    MenuItem* MainMenuSetting = nullptr;
    MenuItem* MainMenuComNum = nullptr;
    MenuItem* MainMenuOpen = nullptr;
    MenuItem* MainMenuClose = nullptr;
    Timer* TimerSys = nullptr;
    InputTaskDialog* AdvInputTaskDialogConnection = nullptr;
    InputTaskDialog* AdvInputTaskDialogForItem = nullptr;
    FileDialog* TntOpenDialog = nullptr;
    FileDialog* TntSaveDialog = nullptr;

    // ---- Device page ------------------------------------------------------------------
    Label* LabelWIndecator = nullptr;
    Grid* AdvStringGridInfo = nullptr;
    GroupBox* TntGroupBoxRadioID = nullptr;
    Edit* EditRadioIDACH = nullptr;
    Button* TntButtonWriteRADIOID = nullptr;
    GroupBox* TntGroupBoxSelectCountry = nullptr;
    Button* TntButtonCountryRead = nullptr;
    ComboBox* ComboBoxSelectCountryACH = nullptr;
    Button* TntButtonCountryWrite = nullptr;
    GroupBox* TntGroupBoxFSKSend = nullptr;
    Edit* EditFSKDataACH = nullptr;
    Button* TntButtonSendFSK = nullptr;
    GroupBox* TntGroupBoxCustomerCode = nullptr;
    Button* TntButtonReadCustomerCode = nullptr;
    Edit* EditCustomerCode = nullptr;
    Button* TntButtonWriteCustomerCode = nullptr;
    GroupBox* TntGroupBoxAreaCode = nullptr;
    Button* TntButtonReadAreaCode = nullptr;
    Edit* EditAreaCode = nullptr;
    Button* TntButtonWriteAreaCode = nullptr;
    RadioGroup* TntRadioGroupPava82Type = nullptr;
    QPlainTextEdit* TntMemoVersion = nullptr;

    // ---- A Type page ------------------------------------------------------------------
    Grid* AdvColumnGridACH = nullptr;
    Button* TntButtonLoadACH = nullptr;
    Button* TntButtonReadACH = nullptr;
    Button* TntButtonSaveACH = nullptr;
    Button* TntButtonWriteACH = nullptr;
    RadioGroup* TntRadioGroupModulation = nullptr;
    BusyIndicator* AdvWiiProgressBarRACH = nullptr;
    BusyIndicator* AdvCircularProgressWACH = nullptr;
    PopupMenu* TntPopupMenuACH = nullptr;
    MenuItem* ACH_CreatChannels = nullptr;
    MenuItem* ACH_Copy = nullptr;
    MenuItem* ACH_Past = nullptr;
    MenuItem* ACH_Delete = nullptr;
    MenuItem* ACH_ClearAll = nullptr;

    // ---- B Type page ------------------------------------------------------------------
    Panel* TntPanel2 = nullptr;
    Panel* PanelToneDescription = nullptr;
    Label* LabelToneDiscription = nullptr;
    Panel* PanelKeyB = nullptr;
    Grid* AdvColumnGridBCH = nullptr;
    Button* TntButtonLoadBCH = nullptr;
    Button* TntButtonSaveBCH = nullptr;
    Button* TntButtonReadBCH = nullptr;
    Button* TntButtonWriteBCH = nullptr;
    BusyIndicator* AdvWiiProgressBarRBCH = nullptr;
    BusyIndicator* AdvCircularProgressWBCH = nullptr;
    GroupBox* TntGroupBoxTxPriCH = nullptr;
    ComboBox* AdvComboBoxTxPriCH = nullptr;
    GroupBox* TntGroupBoxRxPriCH = nullptr;
    ComboBox* AdvComboBoxRxPriCH = nullptr;
    GroupBox* TntGroupBoxP1Func = nullptr;
    ComboBox* AdvComboBoxP1Func = nullptr;
    GroupBox* TntGroupBoxP2Func = nullptr;
    ComboBox* AdvComboBoxP2Func = nullptr;
    GroupBox* TntGroupBoxShowFFSKCount = nullptr;
    ComboBox* AdvComboBoxShowFFSKCount = nullptr;
    GroupBox* TntGroupBoxSQL = nullptr;
    ComboBox* AdvComboBoxSQL = nullptr;
    GroupBox* TntGroupBoxVox = nullptr;
    ComboBox* AdvComboBoxVox = nullptr;
    GroupBox* TntGroupBoxTOT = nullptr;
    ComboBox* AdvComboBoxTOT = nullptr;
    GroupBox* TntGroupBoxAPO = nullptr;
    ComboBox* AdvComboBoxAPO = nullptr;
    GroupBox* TntGroupBoxSaveMode = nullptr;
    ComboBox* AdvComboBoxSaveMode = nullptr;
    RadioGroup* TntRadioGroupPttBeep = nullptr;
    RadioGroup* TntRadioGroupKeyBeep = nullptr;
    RadioGroup* TntRadioGroupRogerTone = nullptr;
    RadioGroup* TntRadioGroupMicGain = nullptr;
    GroupBox* TntGroupBoxTxLowPower = nullptr;
    ComboBox* AdvComboBoxTxLowPower = nullptr;
    GroupBox* TntGroupBoxTxHighPower = nullptr;
    ComboBox* AdvComboBoxTxHighPower = nullptr;
    Button* TntButtonReadBSYS = nullptr;
    Button* TntButtonWriteBSYS = nullptr;
    PopupMenu* TntPopupMenuBCH = nullptr;
    MenuItem* BCH_CreatChannels = nullptr;
    MenuItem* BCH_Copy = nullptr;
    MenuItem* BCH_Past = nullptr;
    MenuItem* BCH_Delete = nullptr;
    MenuItem* BCL_ClearAll = nullptr;

    // ---- Factory page -----------------------------------------------------------------
    Panel* TntPanelFactoryLeft = nullptr;
    Panel* TntPanelFacoryRight = nullptr;
    Button* TntButtonRfactory = nullptr;
    Button* TntButtonLoadDefaultSetting = nullptr;
    Button* TntButtonWfactory = nullptr;
    Button* TntButtonTxOn = nullptr;
    Button* TntButtonTxOff = nullptr;
    GroupBox* TntGroupBoxPCODE = nullptr;
    Edit* EditPCODE = nullptr;
    Button* TntButtonWirtePCODE = nullptr;
    TrackBar* AdvTrackBarLocalOSC = nullptr;
    TrackBar* AdvTrackBarTxPower10mW = nullptr;
    TrackBar* AdvTrackBarTxPower500mW = nullptr;
    TrackBar* AdvTrackBarTxPower1000mW = nullptr;
    TrackBar* AdvTrackBarLNAShift = nullptr;
    TrackBar* AdvTrackBarSQLShift = nullptr;
    TrackBar* AdvTrackBarModulationAudio = nullptr;
    TrackBar* AdvTrackBarModulationTone = nullptr;

    // ---- Screen page ------------------------------------------------------------------
    Panel* Panel1 = nullptr;
    Button* ButtonGetScreen = nullptr;
    ImageBox* ImageLCD = nullptr;
    ImageBox* ImageLCDx2 = nullptr;
    ImageBox* ImageLCDx3 = nullptr;
    ImageBox* ImageLCDx4 = nullptr;
    Button* TntButtonSaveLCD = nullptr;
    ::Memo* Memo = nullptr;

    // ---- Window state (zero at start) ------------------------------------------------
    /** Progress bar with caption in status panel 0; owned by the status bar. */
    ProgressBar* StatusProgressBar = nullptr;
    /** Identification query the next poll sends (1..6), 7 = pass over, 0 = off. */
    int IdentifyStep = 0;
    int BCHPopupRow = 0;
    int BCHCopyRow = 0;
    int ACHPopupRow = 0;
    int ACHCopyRow = 0;
    /** A row check moved a frequency onto the raster since the last warning. */
    bool FrequencyAdjusted = false;

    /** Radio variant 0..4, kept in the tag of LabelWIndecator. */
    int DeviceVariant() const { return LabelWIndecator->Tag; }
    /** 1 after the radio's TXON reply, 0 after TXOFF or a close; tag of TntButtonTxOn. */
    int TxOnFlag() const { return TntButtonTxOn->Tag; }
    /** Step of the screen capture (0 idle .. 3), kept in the tag of ButtonGetScreen. */
    int CaptureState() const { return ButtonGetScreen->Tag; }

    // ---- Life cycle (app/FormMain.cpp, app/LanguageApply.cpp) ------------------------
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void ApplyLanguageFile();
    /** Folder the language file is read from; empty: the executable's folder. Set only by tests. */
    QString LanguageFolder;

    // ---- Connection (link/Connection.cpp) ----------------------------------------------
    void ListSerialPorts(std::vector<std::string>& list);
    void MainMenuOpenClick();
    void MainMenuCloseClick();
    void MainMenuSettingClick();
    void UpdateConnectionControls(bool idle);

    // ---- Protocol (link/Protocol.cpp) --------------------------------------------------
    void TimerSysTimer();
    /** Hands one reply line (cut before its last "*") to the handler of its kind; logs it first. */
    void ProcessReply(const std::string& line);
    void MemoDblClick();

    // ---- Channel rows and transfers (channels/) ----------------------------------------
    void ResetBchRow(int row);
    int NormalizeAchRow(int row);
    int NormalizeBchRow(int row);
    double SnapFrequency(double mhz);
    bool CheckAchFrequencies();
    bool CheckBchChannels();
    void ShowAdjustWarning();
    /** The error box of B row @p row whose check returned @p code (minus the failing column). */
    void ShowBchRowError(int row, int code);
    void TntButtonReadACHClick();
    void TntButtonWriteACHClick();
    void TntButtonReadBCHClick();
    void TntButtonWriteBCHClick();
    void SendAchChannel();
    void SendBchChannel();
    void onRchReply(const std::string& line);
    void onPchReply(const std::string& line);
    void onBrchReply(const std::string& line);
    /** Sends the running transfer's current request again (the poll after a silence). */
    void RepeatTransferRequest();

    // ---- Channel files (channels/ChannelFiles.cpp) --------------------------------------
    /** Load on the A page: an .ach file into the A table, as it is. */
    void TntButtonLoadACHClick();
    /** Save on the A page: the valid rows of the A table to an .ach file. */
    void TntButtonSaveACHClick();
    /** Load on the B page: a .bch file into the B table, and the system settings from its .bsy file. */
    void TntButtonLoadBCHClick();
    /** Save on the B page: the valid rows of the B table to a .bch file, then the system settings beside it. */
    void TntButtonSaveBCHClick();

    // ---- Device page (device/DevicePage.cpp) -------------------------------------------
    void TntButtonCountryReadClick();
    void TntButtonCountryWriteClick();
    void TntButtonWriteRADIOIDClick();
    void TntButtonWirtePCODEClick();
    void TntButtonSendFSKClick();
    void EditFSKDataACHChange();
    void TntButtonReadCustomerCodeClick();
    void TntButtonWriteCustomerCodeClick();
    void TntButtonReadAreaCodeClick();
    void TntButtonWriteAreaCodeClick();
    void onInfoReply(const std::string& line);
    void onDateTimeReply(const std::string& line);
    void onDeviceSnReply(const std::string& line);
    void onAreaCodeReply(const std::string& line);
    void onCustomerCodeReply(const std::string& line);
    void onRadioIdReply(const std::string& line);
    void onPcodeReply(const std::string& line);
    void onDeviceTypeReply(const std::string& line);

    // ---- Grid menus and the type choice (channels/GridMenus.cpp) --------------------------
    void ACH_CreatChannelsClick();
    void ACH_ClearAllClick();
    void BCH_CreatChannelsClick();
    void BCL_ClearAllClick();
    void TntRadioGroupPava82TypeClick();

    // ---- Editing the channel grids by hand (channels/GridEditing.cpp) --------------------
    /** An edit of A cell (@p ACol, @p ARow) ended: checks and snaps a typed frequency,
     *  moves on to the row's empty frequency, grows the entry row. */
    void AdvColumnGridACHEditCellDone(int ACol, int ARow);
    /** Appends the next numbered, empty entry row to the A grid. */
    void AppendAEntryRow();
    /** An edit of B cell (@p ACol, @p ARow) ended: forgets a copied row that no longer
     *  validates, then checks and snaps a typed frequency. */
    void AdvColumnGridBCHEditCellDone(int ACol, int ARow);
    /** The B grid asks for a cell's editor: the tone columns get an editable list of the tone names. */
    void AdvColumnGridBCHGetEditorType(int ACol, int ARow, EditorType& AEditor);
    /** A press on the B grid; the cell is taken from where the pointer is, not from the event. */
    void AdvColumnGridBCHMouseDown(Qt::MouseButton Button);
    /** A drop-down of the B grid closed: the B keys come back in place of the tone legend. */
    void AdvColumnGridBCHComboCloseUp(int ARow, int ACol);

    // ---- Grid menu items (channels/GridMenus.cpp) -----------------------------------------
    void TntPopupMenuACHPopup();
    void ACH_CopyClick();
    void ACH_PastClick();
    void ACH_DeleteClick();
    void TntPopupMenuBCHPopup();
    void BCH_CopyClick();
    void BCH_PastClick();
    void BCH_DeleteClick();

    // ---- B system settings (device/SystemSettings.cpp) ----------------------------------
    void TntButtonReadBSYSClick();
    void TntButtonWriteBSYSClick();
    void SendBsys();
    /** The selection indexes of the 16 system-setting controls, in wire order (priority channels from 0). */
    BsysSettings BsysSelections() const;
    /** Sets the 16 system-setting controls from code (an index outside a control's items selects nothing). */
    void SetBsysSelections(const BsysSettings& values);
    void AdvComboBoxP1FuncChange();
    void AdvComboBoxP2FuncChange();
    void onBsysReply(const std::string& line);

    // ---- Factory page (device/Factory.cpp) ---------------------------------------------
    void TntButtonRfactoryClick();
    void TntPageControlChange();
    void TntButtonWfactoryClick();
    void AdvTrackBarLocalOSCMouseUp();
    void TntButtonLoadDefaultSettingClick();
    void TntButtonTxOnClick();
    void TntButtonTxOffClick();
    void onRFactoryReply(const std::string& line);
    /** The eight calibration sliders in wire order: Audio comes before Tone, unlike on the page. */
    std::array<TrackBar*, FactoryCount> FactorySliders() const;
    void onTxOnReply();
    void onTxOffReply();

    // ---- Screen capture (device/ScreenCapture.cpp) --------------------------------------
    void ButtonGetScreenClick();
    /** One step of the capture; the tick has refreshed ComPort.Status just before. */
    int ScreenCaptureStep();
    void TntButtonSaveLCDClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    /** Builds every control of the form (forms/MainWindowLayout.cpp). */
    void buildForm();
    /** Binds the events to their handlers (forms/MainWindowBindings.cpp). */
    void bindEvents();
    /** Redraws the slider panel in one piece after all eight positions are set. */
    void redrawFactoryPanel();
    bool m_shown = false;
};

/** The main window; set before its constructor runs. */
extern TFormMain* FormMain;
