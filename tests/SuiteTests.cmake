# Read by ctest when it starts (TEST_INCLUDE_FILES): one ctest test per gtest suite of the test program, named as
# the suite, running the suite's tests in one process. The suites are listed from the built program itself, so a
# new suite needs no change here; the list is read again whenever the program is newer than it.
#
# Set by the includer: VELLACOR_TEST_PROGRAM, VELLACOR_TEST_WORKDIR, VELLACOR_SUITES_FILE.
if(NOT EXISTS "${VELLACOR_TEST_PROGRAM}")
    add_test(vellacor_tests_NOT_BUILT vellacor_tests_NOT_BUILT)
    return()
endif()

if(NOT EXISTS "${VELLACOR_SUITES_FILE}"
   OR NOT "${VELLACOR_SUITES_FILE}" IS_NEWER_THAN "${VELLACOR_TEST_PROGRAM}"
   OR NOT "${VELLACOR_SUITES_FILE}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
    set(platform "$ENV{QT_QPA_PLATFORM}")
    set(ENV{QT_QPA_PLATFORM} offscreen)
    execute_process(
        COMMAND "${VELLACOR_TEST_PROGRAM}" --gtest_list_tests
        WORKING_DIRECTORY "${VELLACOR_TEST_WORKDIR}"
        OUTPUT_VARIABLE listing
        ERROR_VARIABLE listing_errors
        RESULT_VARIABLE listing_result
        TIMEOUT 300)
    set(ENV{QT_QPA_PLATFORM} "${platform}")
    if(NOT listing_result EQUAL 0)
        message(FATAL_ERROR "Listing the tests of ${VELLACOR_TEST_PROGRAM} failed (${listing_result}):\n"
                            "${listing}\n${listing_errors}")
    endif()

    # A parameter's printed value may hold any character; only names and the first word of a line are used.
    string(REGEX REPLACE "[;\\\\\\[\\]\"]" "_" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites "")
    set(suite "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
            set(suite "${CMAKE_MATCH_1}")
            if(suite MATCHES "(^|/)DISABLED_")
                set(suite "")
            endif()
        elseif(suite AND line MATCHES "^  ([^ ]+)")
            if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
                if(NOT DEFINED count_${suite})
                    list(APPEND suites "${suite}")
                    set(count_${suite} 0)
                endif()
                math(EXPR count_${suite} "${count_${suite}} + 1")
            endif()
        endif()
    endforeach()
    if(NOT suites)
        message(FATAL_ERROR "${VELLACOR_TEST_PROGRAM} lists no tests:\n${listing}")
    endif()

    set(content "# Written from the test program's own list of its suites.\n")
    foreach(suite IN LISTS suites)
        set(count ${count_${suite}})
        # The time limit grows with the suite (half a minute a test, over a start-up allowance); the suites with
        # the most tests start first.
        math(EXPR timeout "120 + 30 * ${count}")
        string(APPEND content
            "add_test([==[${suite}]==] [==[${VELLACOR_TEST_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
            "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${VELLACOR_TEST_WORKDIR}]==]"
            " ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT ${timeout} COST ${count})\n")
    endforeach()
    file(WRITE "${VELLACOR_SUITES_FILE}" "${content}")
endif()
include("${VELLACOR_SUITES_FILE}")
