# yra_add_test(<name> SOURCES <files...> [LIBS <targets...>] [ENVIRONMENT <VAR=value...>] [TIMEOUT <s>])
#
# Builds a Qt Test executable and registers it with CTest. Every test runs
# through tests/harness/testenv.sh, which gives it a private dbus-daemon (both
# the system and the session bus address point at it), its own HOME and
# XDG_RUNTIME_DIR, the offscreen platform plugin, TZ=UTC and LANG=C.UTF-8.
set(YRA_TESTENV ${CMAKE_SOURCE_DIR}/tests/harness/testenv.sh)

function(yra_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test yra-testharness ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${YRA_TESTENV} $<TARGET_FILE:${name}>)
    set(env ${ARG_ENVIRONMENT})
    if(YRA_SANITIZE)
        list(APPEND env
            "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_init_order=1"
            "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/harness/lsan.supp:print_suppressions=0"
            "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    endif()
    if(NOT ARG_TIMEOUT)
        # Several tests start dozens of sanitized programs; on two busy cores
        # that alone takes minutes, while a hang still ends the run.
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
endfunction()
