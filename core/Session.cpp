/*
 * Holds the single Session of the run, made on first use.
 */
#include "core/Session.h"

namespace core {

Session &session()
{
    // Built on the first call, and every later call returns this same object.
    static Session instance;
    return instance;
}

} // namespace core
