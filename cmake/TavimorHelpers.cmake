# tavimor_add_test(NAME CORE|GUI [extra sources...] [LIBS libraries...])
# builds the QtTest executable NAME from tests/NAME.cpp (and any extra
# sources) and registers it with CTest under the offscreen platform.
#   CORE  links the GUI-free test support (tavimor_testsupport_core):
#         the store, the rules, the food lists and the content, no widgets.
#   GUI   links the full test support (tavimor_testsupport): the pages,
#         the furniture and the shell as well.
# Each test case makes its own temporary data folder (tests/support/).
function(tavimor_add_test name kind)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "LIBS")
    if(kind STREQUAL "CORE")
        set(support tavimor_testsupport_core)
    elseif(kind STREQUAL "GUI")
        set(support tavimor_testsupport)
    else()
        message(FATAL_ERROR "tavimor_add_test(${name}): say CORE or GUI, not '${kind}'")
    endif()
    add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${support} ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false"
        TIMEOUT 600)
endfunction()
