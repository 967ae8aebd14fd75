# yra_add_test(<name> SOURCES <files...> [LIBS <targets...>] [ENVIRONMENT <VAR=value...>] [TIMEOUT <s>]
#              [ACCOUNTS <administrator|user...>])
#
# Builds a Qt Test executable and registers it with CTest. Every test runs
# through tests/harness/testenv.sh, which gives it a private dbus-daemon (both
# the system and the session bus address point at it), its own HOME and
# XDG_RUNTIME_DIR, the offscreen platform plugin, TZ=UTC and LANG=C.UTF-8.
#
# A test whose outcome depends on the account it runs as (its main() calls
# TestAccount::enter()) is registered once per account of ACCOUNTS: as
# <name> for the first, as <name>_<account> for the others.
set(YRA_TESTENV ${CMAKE_SOURCE_DIR}/tests/harness/testenv.sh)

function(yra_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT;ACCOUNTS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test yra-testharness ${ARG_LIBS})
    if(NOT ARG_ACCOUNTS)
        yra_register_test(${name} ${name} "${ARG_ENVIRONMENT}" "${ARG_TIMEOUT}")
        return()
    endif()
    list(GET ARG_ACCOUNTS 0 first)
    foreach(account IN LISTS ARG_ACCOUNTS)
        set(test_name ${name}_${account})
        if(account STREQUAL first)
            set(test_name ${name})
        endif()
        yra_register_test(${test_name} ${name} "${ARG_ENVIRONMENT};YRA_TEST_ACCOUNT=${account}" "${ARG_TIMEOUT}")
    endforeach()
endfunction()

function(yra_register_test test_name target environment timeout)
    add_test(NAME ${test_name} COMMAND ${YRA_TESTENV} $<TARGET_FILE:${target}>)
    set(env ${environment})
    set(ARG_TIMEOUT ${timeout})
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
    set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
endfunction()
