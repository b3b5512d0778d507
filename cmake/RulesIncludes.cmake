# A data rule includes no widget and no window header. Every #include line of
# the rules files is read, quoted and angled alike: a Qt Widgets or Print
# Support header, or any path with a ui/ folder in it ("core/ui/Grid.h",
# "ui/MessageService.h" from a file of core/, "../ui/x.h"), refuses the file at
# configure time.
#
# Script mode, for the test of this check:
#   cmake -DRULES_FILES=<file;...> -P RulesIncludes.cmake

function(lease_check_rules_includes)
    foreach(_file ${ARGN})
        if(NOT _file MATCHES "\\.(cpp|h)$")
            continue()
        endif()
        file(STRINGS "${_file}" _lines REGEX "^[ \t]*#[ \t]*include")
        foreach(_line IN LISTS _lines)
            if(NOT _line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
                continue()
            endif()
            set(_included "${CMAKE_MATCH_1}")
            if(_included MATCHES "^(QtWidgets|QtPrintSupport)/" OR _included MATCHES "(^|/)ui/")
                message(FATAL_ERROR "${_file} is a data rule and includes widgets or a window header "
                                    "(${_included}): windows go in ui/")
            endif()
        endforeach()
    endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED RULES_FILES)
    lease_check_rules_includes(${RULES_FILES})
endif()
