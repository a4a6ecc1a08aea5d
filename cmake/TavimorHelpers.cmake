# tavimor_add_test(NAME source...) builds one QtTest executable linked with
# the libraries and registers it with CTest under the offscreen platform.
# Each test case makes its own temporary data folder (tests/test_support.h).
function(tavimor_add_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE tavimor_app Qt6::Test PkgConfig::LIBZIP)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false"
        TIMEOUT 600)
endfunction()

# tavimor_add_core_test(NAME source...) builds a QtTest executable of the
# rules and the store: it links only the widget-free core library and runs
# without a GUI (QTEST_GUILESS_MAIN).
function(tavimor_add_core_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE tavimor_core Qt6::Test)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "LANG=C.UTF-8"
        TIMEOUT 600)
endfunction()
