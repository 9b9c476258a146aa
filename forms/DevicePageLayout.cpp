// The device page: the radio's identification on the left, the rows that read,
// edit and write one value each in the middle, the version notes on the right.

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QPalette>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/Radio_Config_Tool.h"
#include "device/CountryNames.h"
#include "forms/MainWindowPages.h"

namespace {

/** Version notes shown read-only on the device page. */
const char* const kVersionNotes =
    "Corvane V0.18\n"
    "\n"
    "Service tool for Pava82 handheld radios.\n"
    "\n"
    "- Identifies the radio (type, variant, firmware, serial number, area code).\n"
    "- Reads and writes the A and B channel tables and the B system settings.\n"
    "- Country type, radio ID, PCM code, customer and area code.\n"
    "- Factory calibration and transmit test.\n"
    "- LCD capture saved as JPEG pictures on the desktop.\n";

/** One Read/Edit/Write row: a group box whose parts stand side by side in the
 *  order they are made, the field taking the spare width. */
class KeyRow
{
public:
    KeyRow(FormBuilder& b, QWidget* page, const char* name, const char* caption)
        : m_b(b)
        , m_box(b.groupBox(page, name, caption))
        , m_row(new QHBoxLayout(m_box))
    {
        m_row->setContentsMargins(8, 6, 8, 8);
    }
    GroupBox* box() const { return m_box; }
    /** A Read, Write or Send key. */
    Button* key(const char* name, const char* caption)
    {
        Button* k = m_b.button(m_box, name, caption);
        m_row->addWidget(k);
        return k;
    }
    /** The value's edit. */
    Edit* edit(const char* name, const char* text, int maxLength)
    {
        Edit* e = m_b.edit(m_box, name, text, maxLength);
        m_row->addWidget(e, 1);
        return e;
    }
    /** The value's selector. */
    ComboBox* combo(const char* name, const QStringList& items, const char* cls)
    {
        ComboBox* c = m_b.combo(m_box, name, false, items, cls);
        m_row->addWidget(c, 1);
        return c;
    }

private:
    FormBuilder& m_b;
    GroupBox* m_box;
    QHBoxLayout* m_row;
};

/** The radio's type, variant and identification, and the type selector. */
QVBoxLayout* buildIdentification(TFormMain& w, FormBuilder& b, QWidget* page)
{
    auto* left = new QVBoxLayout;
    w.LabelWIndecator = b.reg(new Label(page), "LabelWIndecator", "TLabel");
    QFont big = w.LabelWIndecator->font();
    big.setPixelSize(32);
    big.setBold(true);
    w.LabelWIndecator->setFont(big);
    w.LabelWIndecator->setAlignment(Qt::AlignCenter);
    w.LabelWIndecator->setMinimumHeight(56);
    w.LabelWIndecator->setFrameShape(QFrame::StyledPanel);
    left->addWidget(w.LabelWIndecator);

    Grid* info = w.AdvStringGridInfo = b.reg(new Grid(0, page), "AdvStringGridInfo", "TAdvStringGrid");
    info->setColumns({GridColumn{QString(), QStringLiteral("Caption"), EditorType::Normal, 0, true, 150, {}},
                      GridColumn{QString(), QStringLiteral("Value"), EditorType::Normal, 0, true, 145, {}}});
    info->SetRowCount(InfoRowCount);
    info->setFixedColumnBold(true);
    info->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Nothing to edit in it: one Tab passes it on the way to the type selector.
    info->setTabKeyNavigation(false);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(9);
    info->setFont(tahoma);
    // Blue text on the light cells it is chosen for, whatever the colour scheme: on a dark
    // one, blue on the scheme's dark cells could not be read.
    QPalette colours = info->palette();
    colours.setColor(QPalette::Text, QColor(0x00, 0x00, 0xc0));
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::AlternateBase, Qt::white);
    colours.setColor(QPalette::Button, QColor(0xf0, 0xf0, 0xf0)); // the caption column
    info->setPalette(colours);
    info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    info->setFixedSize(150 + 145 + 2 * info->frameWidth(), InfoRowCount * info->rowHeight(0) + 2 * info->frameWidth());
    left->addWidget(info);

    w.TntRadioGroupPava82Type = b.radioGroup(page, "TntRadioGroupPava82Type", "Seletc Pava82 type for edit channel",
                                             {QStringLiteral("A Type"), QStringLiteral("B Type")});
    left->addWidget(w.TntRadioGroupPava82Type);
    left->addStretch(1);
    return left;
}

/** The Read/Edit/Write rows, top to bottom. */
QVBoxLayout* buildKeyRows(TFormMain& w, FormBuilder& b, QWidget* page)
{
    auto* middle = new QVBoxLayout;
    middle->setSpacing(8);

    KeyRow radioId(b, page, "TntGroupBoxRadioID", "Radio ID (Max 8 Ascii Bytes)");
    w.TntGroupBoxRadioID = radioId.box();
    w.EditRadioIDACH = radioId.edit("EditRadioIDACH", " Pava82 ", 8);
    w.TntButtonWriteRADIOID = radioId.key("TntButtonWriteRADIOID", "Write");
    middle->addWidget(radioId.box());

    KeyRow country(b, page, "TntGroupBoxSelectCountry", "Select Country ");
    w.TntGroupBoxSelectCountry = country.box();
    w.TntButtonCountryRead = country.key("TntButtonCountryRead", "Read");
    QStringList countries;
    for (const char* name : CountryNames)
        countries << QString::fromLatin1(name);
    w.ComboBoxSelectCountryACH = country.combo("ComboBoxSelectCountryACH", countries, "TComboBox");
    w.ComboBoxSelectCountryACH->setItemIndex(10);
    w.TntButtonCountryWrite = country.key("TntButtonCountryWrite", "Write");
    middle->addWidget(country.box());

    KeyRow fsk(b, page, "TntGroupBoxFSKSend", "FSK Send");
    w.TntGroupBoxFSKSend = fsk.box();
    w.EditFSKDataACH = fsk.edit("EditFSKDataACH", "Test FFSK", 230);
    w.TntButtonSendFSK = fsk.key("TntButtonSendFSK", "Send");
    middle->addWidget(fsk.box());

    KeyRow customer(b, page, "TntGroupBoxCustomerCode", "Access Your Customer Code.");
    w.TntGroupBoxCustomerCode = customer.box();
    w.TntButtonReadCustomerCode = customer.key("TntButtonReadCustomerCode", "Read");
    w.EditCustomerCode = customer.edit("EditCustomerCode", "", 0);
    w.TntButtonWriteCustomerCode = customer.key("TntButtonWriteCustomerCode", "Write");
    middle->addWidget(customer.box());

    KeyRow area(b, page, "TntGroupBoxAreaCode", "Change Area Code");
    w.TntGroupBoxAreaCode = area.box();
    w.TntButtonReadAreaCode = area.key("TntButtonReadAreaCode", "Read");
    w.EditAreaCode = area.edit("EditAreaCode", "", 0);
    w.TntButtonWriteAreaCode = area.key("TntButtonWriteAreaCode", "Write");
    middle->addWidget(area.box());

    middle->addStretch(1);
    return middle;
}

} // namespace

void buildDevicePage(TFormMain& w, FormBuilder& b)
{
    TabSheet* sheet = w.TntTabSheetPava82;
    auto* page = new QHBoxLayout(sheet);
    page->setContentsMargins(10, 10, 10, 10);
    page->setSpacing(12);

    page->addLayout(buildIdentification(w, b, sheet));

    QVBoxLayout* middle = buildKeyRows(w, b, sheet);
    auto* middleHost = new QWidget(sheet);
    middleHost->setLayout(middle);
    middleHost->setFixedWidth(340);
    page->addWidget(middleHost);

    w.TntMemoVersion = b.reg(new QPlainTextEdit(sheet), "TntMemoVersion", "TTntMemo");
    w.TntMemoVersion->setReadOnly(true);
    w.TntMemoVersion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    w.TntMemoVersion->setPlainText(QString::fromLatin1(kVersionNotes));
    page->addWidget(w.TntMemoVersion, 1);
}
