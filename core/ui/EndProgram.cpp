/*
 * Ends the program through a handler kept in a function-local static; with none set, the event
 * loop exits with code 0.
 */
#include "core/ui/EndProgram.h"

#include <QCoreApplication>

namespace core::ui {

namespace {
std::function<void()> &handler()
{
    static std::function<void()> current;
    return current;
}
} // namespace

void endProgram()
{
    // An empty std::function tests false, so a cleared handler falls back to exit.
    if (handler())
        handler()();
    else
        QCoreApplication::exit(0);
}

void setEndProgramHandler(std::function<void()> newHandler)
{
    handler() = std::move(newHandler);
}

} // namespace core::ui
