#pragma once
// Creates a form's controls. The language file walks the main window's
// components in the order they were created, so every control is named and
// registered the moment it is made, never afterwards.

#include <QStringList>
#include <vector>

#include "platform/ui/Controls.h"

/** Makes named controls and registers each one, in creation order, as a component of its form. */
class FormBuilder
{
public:
    /** A builder that appends every control to @p components and records the class it stands for;
     *  without a list (a dialog that no language file walks) it only names them. */
    explicit FormBuilder(std::vector<QObject*>* components = nullptr);

    /** Names @p object @p name and registers it as a component of the class @p cls. */
    template <class T>
    T* reg(T* object, const char* name, const char* cls)
    {
        registerObject(object, name, cls);
        return object;
    }

    /** A push button with the caption @p caption. */
    Button* button(QWidget* parent, const char* name, const char* caption, const char* cls = "TTntButton");
    /** A group box with the caption @p caption. */
    GroupBox* groupBox(QWidget* parent, const char* name, const char* caption);
    /** A panel standing for the class @p cls. */
    Panel* panel(QWidget* parent, const char* name, const char* cls);
    /** A selector holding @p items, nothing selected, that drops down 16 items at a time. */
    ComboBox* combo(QWidget* parent, const char* name, bool editable, const QStringList& items,
                    const char* cls = "TAdvComboBox");
    /** A radio group titled @p caption with one button per item, none checked. */
    RadioGroup* radioGroup(QWidget* parent, const char* name, const char* caption, const QStringList& items);
    /** A menu item; the caption "-" makes it a separator line. The caller adds it to its menu. */
    MenuItem* menuItem(QObject* parent, const char* name, const char* caption);
    /** An edit showing @p text that takes at most @p maxLength typed characters (0: no limit). */
    Edit* edit(QWidget* parent, const char* name, const char* text, int maxLength);

private:
    void registerObject(QObject* object, const char* name, const char* cls);
    std::vector<QObject*>* m_components;
};
