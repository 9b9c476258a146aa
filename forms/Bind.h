#pragma once
// Handlers are bound through one helper: an exception that leaves a handler is
// shown in the application's exception box instead of ending the program, so a
// failed file or a bad value costs the user one box, never the session.

#include <QString>
#include <exception>
#include <functional>
#include <utility>

#include "platform/ui/Dialogs.h"

/** Runs f and shows any exception that leaves it in the exception box. */
template <class F>
void RunGuarded(F&& f)
{
    try {
        std::forward<F>(f)();
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // Not one of ours: the box shows no text.
        ShowException(QString());
    }
}

/** Wraps a handler for binding to an event. */
template <class F>
std::function<void()> Guarded(F f)
{
    return [f = std::move(f)]() mutable { RunGuarded(f); };
}
