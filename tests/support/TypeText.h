#pragma once
// Typing any text into a widget with real key events. QTest::keyClicks knows ASCII
// only; a letter outside it comes as a key the keyboard does not name, with its text,
// as an input method or a foreign keyboard layout delivers it.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

/** Sends @p text to @p widget key by key: a press and a release per character. */
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}
