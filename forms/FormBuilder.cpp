/*
 * Implements the builder. Each factory method creates a control under its parent, names it through
 * reg() and registerObject, then sets its caption, items or text. Every object is named. Only a
 * builder given a component list also records the class and appends the object, so the list holds
 * controls in the order the factory calls ran.
 */
#include "forms/FormBuilder.h"

#include <string>

FormBuilder::FormBuilder(std::vector<QObject*>* components)
    : m_components(components)
{
}

void FormBuilder::registerObject(QObject* object, const char* name, const char* cls)
{
    object->setObjectName(QString::fromLatin1(name));
    // A builder with no list stops here: the control is named, but its class is not recorded and
    // it is not collected.
    if (!m_components)
        return;
    setControlClass(object, cls);
    m_components->push_back(object);
}

Button* FormBuilder::button(QWidget* parent, const char* name, const char* caption, const char* cls)
{
    auto* b = reg(new Button(parent), name, cls);
    b->setText(QString::fromLatin1(caption));
    return b;
}

GroupBox* FormBuilder::groupBox(QWidget* parent, const char* name, const char* caption)
{
    auto* g = reg(new GroupBox(parent), name, "TTntGroupBox");
    g->setTitle(QString::fromLatin1(caption));
    return g;
}

Panel* FormBuilder::panel(QWidget* parent, const char* name, const char* cls)
{
    return reg(new Panel(parent), name, cls);
}

ComboBox* FormBuilder::combo(QWidget* parent, const char* name, bool editable, const QStringList& items,
                             const char* cls)
{
    auto* c = reg(new ComboBox(parent), name, cls);
    c->SetEditable(editable);
    c->addItems(items);
    c->setMaxVisibleItems(16);
    return c;
}

RadioGroup* FormBuilder::radioGroup(QWidget* parent, const char* name, const char* caption, const QStringList& items)
{
    auto* r = reg(new RadioGroup(parent), name, "TTntRadioGroup");
    r->setTitle(QString::fromLatin1(caption));
    r->setItems(items);
    return r;
}

MenuItem* FormBuilder::menuItem(QObject* parent, const char* name, const char* caption)
{
    auto* m = reg(new MenuItem(parent), name, "TTntMenuItem");
    m->setCaption(QString::fromLatin1(caption));
    return m;
}

Edit* FormBuilder::edit(QWidget* parent, const char* name, const char* text, int maxLength)
{
    auto* e = reg(new Edit(parent), name, "TEdit");
    // A limit of zero or less skips SetMaxLength, so no limit is set here, as with the customer
    // and area code edits.
    if (maxLength > 0)
        e->SetMaxLength(maxLength);
    e->SetText(std::string(text));
    return e;
}
