#pragma once
// The silent cancel of the current handler: thrown by a refusal that has already told the
// user (or needs not), caught by the application's event filter and by test helpers.
// One type for every layer; the message routine of core/ throws this same type.
#include <exception>

namespace zv {

struct EAbort : std::exception {
    const char *what() const noexcept override { return "EAbort"; }
};

}  // namespace zv
