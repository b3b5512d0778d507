#pragma once

// Why a rule refuses a save, a delete or a step: the message and title to
// show, and what is wrong. A rule names the field of its record at fault; the
// window decides which control takes the focus and which tab comes forward
// (core::ui::kit::showRefusal with the window's map from field to control).

#include <QString>

namespace core {

// The icons of a refusal's box, valued as MsgStyle's vbCritical,
// vbExclamation and vbInformation.
inline constexpr int kRefusalCritical = 16;
inline constexpr int kRefusalExclamation = 48;
inline constexpr int kRefusalInformation = 64;

struct Refusal
{
    int check = 0; // the check's place in the rule's order (1 for the first), 0 when the rule has one
    QString message;
    QString title;
    QString field; // the record's field at fault, by its name in the rule's record; empty for none
    int line = 0;  // the 1-based grid line at fault, 0 for none
    int icon = kRefusalCritical;
    bool takenMeanwhile = false; // another copy of the program took the record's new number meanwhile
    // Said, once the window has given the record the next number, in place of
    // "save again to keep it" when the record cannot be saved under that number
    // either (the unit a sale sells has left stock meanwhile).
    QString stillRefused;
};

} // namespace core
