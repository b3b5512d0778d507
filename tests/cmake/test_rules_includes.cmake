# The configure-time check that keeps widgets and window headers out of the
# data rules, run on one small rules file per case. Each case is
# name|the include line|refused (1) or let through (0).
set(_cases
    "windowHeaderByFolder|#include \"core/ui/Grid.h\"|1"
    "windowHeaderRelative|#include \"ui/MessageService.h\"|1"
    "windowHeaderFromParent|#include \"../core/ui/MessageService.h\"|1"
    "spacedDirective|#  include \"ui/MessageService.h\"|1"
    "widgetsModule|#include <QtWidgets/QWidget>|1"
    "printSupportModule|#include <QtPrintSupport/QPrinter>|1"
    "ruleHeaderRelative|#include \"db/Connection.h\"|0"
    "ruleHeaderByFolder|#include \"core/db/Connection.h\"|0"
    "guiModule|#include <QtGui/QImage>|0"
    "commentNamingAWindow|// the window is core/ui/frmMD.h|0"
)

set(_failed 0)
foreach(_case IN LISTS _cases)
    string(REPLACE "|" ";" _fields "${_case}")
    list(GET _fields 0 _name)
    list(GET _fields 1 _line)
    list(GET _fields 2 _expectRefused)
    set(_file "${WORK}/${_name}/core/Rule.cpp")
    file(WRITE "${_file}" "${_line}\n\nint rule() { return 0; }\n")
    execute_process(COMMAND ${CMAKE_COMMAND} "-DRULES_FILES=${_file}" -P "${RULES_CHECK}"
                    RESULT_VARIABLE _result OUTPUT_QUIET ERROR_VARIABLE _error)
    string(REGEX REPLACE "[ \t\n]+" " " _error "${_error}")
    if(_result EQUAL 0)
        set(_refused 0)
    else()
        set(_refused 1)
    endif()
    if(NOT _refused EQUAL _expectRefused)
        message(SEND_ERROR "${_name}: expected refused=${_expectRefused}, got ${_refused} ${_error}")
        math(EXPR _failed "${_failed} + 1")
    elseif(_refused AND NOT _error MATCHES "is a data rule and includes widgets or a window header")
        message(SEND_ERROR "${_name}: refused without naming the rule: ${_error}")
        math(EXPR _failed "${_failed} + 1")
    endif()
endforeach()
list(LENGTH _cases _count)
math(EXPR _passed "${_count} - ${_failed}")
message(STATUS "${_passed} passed, ${_failed} failed")
