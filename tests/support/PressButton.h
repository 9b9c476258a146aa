#pragma once
// A click on a button of a page, as the person makes it: the page is shown and the press
// and release reach the window, so the button's own signals decide what runs.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "app/Radio_Config_Tool.h"

/** A click on @p button of @p page, delivered to the window as the window system would. */
inline void press(TFormMain& w, TabSheet* page, QWidget* button)
{
    page->setTabVisible(true);
    w.TntPageControl->setActivePage(page);
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    QWidget* top = button->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, button->mapTo(top, button->rect().center()));
}
