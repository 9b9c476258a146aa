// The screen page: the key that captures the radio's LCD, the picture at four
// sizes, the key that saves it, and the log beside them.

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/Radio_Config_Tool.h"
#include "forms/MainWindowPages.h"

namespace {

/** A picture of @p w x @p h pixels in a sunken silver frame, added to @p column. */
ImageBox* framedImage(FormBuilder& b, QWidget* parent, QVBoxLayout* column, const char* name, int w, int h)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setStyleSheet(QStringLiteral("QFrame { background: silver; }"));
    auto* l = new QVBoxLayout(frame);
    l->setContentsMargins(2, 2, 2, 2);
    auto* img = b.reg(new ImageBox(frame), name, "TImage");
    img->setFixedSize(w, h);
    l->addWidget(img);
    column->addWidget(frame, 0, Qt::AlignLeft);
    return img;
}

} // namespace

void buildScreenPage(TFormMain& w, FormBuilder& b)
{
    TabSheet* sheet = w.TntTabSheetScreen;
    auto* page = new QHBoxLayout(sheet);
    page->setContentsMargins(6, 6, 6, 6);
    Panel* panel = w.Panel1 = b.panel(sheet, "Panel1", "TPanel");
    panel->setFixedWidth(400);
    auto* left = new QVBoxLayout(panel);
    left->setSpacing(8);
    w.ButtonGetScreen = b.button(panel, "ButtonGetScreen", "Get", "TButton");
    w.ButtonGetScreen->setFixedWidth(110);
    left->addWidget(w.ButtonGetScreen);
    w.ImageLCD = framedImage(b, panel, left, "ImageLCD", 96, 32);
    w.ImageLCDx2 = framedImage(b, panel, left, "ImageLCDx2", 192, 64);
    w.ImageLCDx3 = framedImage(b, panel, left, "ImageLCDx3", 288, 96);
    w.ImageLCDx4 = framedImage(b, panel, left, "ImageLCDx4", 384, 128);
    w.TntButtonSaveLCD = b.button(panel, "TntButtonSaveLCD", "Save To DeskTop");
    w.TntButtonSaveLCD->hide();
    left->addWidget(w.TntButtonSaveLCD);
    left->addStretch(1);
    page->addWidget(panel);

    w.Memo = b.reg(new ::Memo(sheet), "Memo", "TcxMemo");
    w.Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    page->addWidget(w.Memo, 1);
}
