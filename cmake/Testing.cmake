# sniper_add_test(NAME SOURCES ... LIBS ... [SERIAL_CASES filter] [LONG_CASES filter]): one GoogleTest executable;
# every test case runs in its own process through gtest_discover_tests, and the binary must pass run whole too
# (tools/test runs it so): tests/support/CleanProcessState.h puts the process-wide state back between tests. The
# cases that SERIAL_CASES matches (a GoogleTest filter) hold the lock "real_pointer" while they run: they drive
# the test display's one mouse, which two windows cannot share. The cases LONG_CASES matches play for minutes
# (a bot over many levels) and get ten minutes instead of two. NO_LEAK_CHECK turns LeakSanitizer off for a
# binary whose every test draws with the software GL driver: at the exit of such a process, loaded, the
# sanitizer's own tracer dies reading the driver's threads (a fault of the sanitizer runtime, every test
# passed); the game's own exit is still leak-checked where the tests run it headless (a game they start in a
# window runs without the check for the same reason: tests/support/WindowedGameEnvironment.h).
include(GoogleTest)
function(sniper_add_test name)
    cmake_parse_arguments(ARG "NO_LEAK_CHECK" "SERIAL_CASES;LONG_CASES" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} sniper_test_support GTest::gtest GTest::gmock GTest::gtest_main sniper_options)
    target_compile_definitions(${name} PRIVATE SNIPER_CONTENT_DIR="${SNIPER_CONTENT_DIR}"
                                               SNIPER_BINARY="$<TARGET_FILE:sniper>")
    set(environment "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
    if(ARG_NO_LEAK_CHECK)
        set(environment "ASAN_OPTIONS=detect_leaks=0")
    endif()
    set(special "")
    foreach(cases IN ITEMS "${ARG_SERIAL_CASES}" "${ARG_LONG_CASES}")
        if(cases)
            string(APPEND special "${special_separator}${cases}")
            set(special_separator ":")
        endif()
    endforeach()
    if(special)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${special}"
            PROPERTIES TIMEOUT 120 ENVIRONMENT "${environment}")
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 ENVIRONMENT "${environment}")
    endif()
    if(ARG_SERIAL_CASES)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_SERIAL_CASES}"
            TEST_LIST ${name}_SERIAL_TESTS
            PROPERTIES TIMEOUT 120 RESOURCE_LOCK real_pointer ENVIRONMENT "${environment}")
    endif()
    if(ARG_LONG_CASES)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_LONG_CASES}"
            TEST_LIST ${name}_LONG_TESTS
            PROPERTIES TIMEOUT 600 ENVIRONMENT "${environment}")
    endif()
endfunction()
