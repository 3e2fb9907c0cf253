#pragma once
// Notices shown so far by the message routine (every kind but a question). A control that
// stores a value reads it before and after: a notice on the way is a refusal of the value,
// whether the rule that refused it also threw or emptied the field.
namespace zv {

inline int &AvisosMostrados() {
    static int n = 0;
    return n;
}

}  // namespace zv
