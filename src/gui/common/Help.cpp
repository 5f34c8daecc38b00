/*
 * Passes help requests to the single installed handler; with no handler installed, a request does
 * nothing.
 */
#include "common/Help.h"

namespace {

Help::Handler& handler()
{
    static Help::Handler theHandler;
    return theHandler;
}

} // namespace

void Help::show(QWidget* from, int context)
{
    if (handler())
        handler()(from, context);
}

void Help::setHandler(Handler handler)
{
    ::handler() = std::move(handler);
}
