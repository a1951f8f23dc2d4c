# sniper_add_test(NAME SOURCES ... LIBS ...): one GoogleTest executable; every test case runs in its own
# process through gtest_discover_tests, and the binary must pass run whole too (tools/test runs it so):
# tests/support/CleanProcessState.h puts the process-wide state back between tests.
include(GoogleTest)
function(sniper_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} sniper_test_support GTest::gtest GTest::gmock GTest::gtest_main sniper_options)
    target_compile_definitions(${name} PRIVATE SNIPER_CONTENT_DIR="${SNIPER_CONTENT_DIR}"
                                               SNIPER_BINARY="$<TARGET_FILE:sniper>")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120
        ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
endfunction()
