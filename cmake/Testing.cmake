# sniper_add_test(NAME SOURCES ... LIBS ... [SERIAL_CASES filter]): one GoogleTest executable; every test case
# runs in its own process through gtest_discover_tests, so static game state starts fresh in each. The cases
# that SERIAL_CASES matches (a GoogleTest filter) hold the lock "real_pointer" while they run: they drive the
# test display's one mouse, which two windows cannot share.
include(GoogleTest)
function(sniper_add_test name)
    cmake_parse_arguments(ARG "" "SERIAL_CASES" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main sniper_options)
    target_compile_definitions(${name} PRIVATE SNIPER_CONTENT_DIR="${SNIPER_CONTENT_DIR}"
                                               SNIPER_BINARY="$<TARGET_FILE:sniper>")
    set(environment "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
    if(ARG_SERIAL_CASES)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${ARG_SERIAL_CASES}"
            PROPERTIES TIMEOUT 120 ENVIRONMENT "${environment}")
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_SERIAL_CASES}"
            TEST_LIST ${name}_SERIAL_TESTS
            PROPERTIES TIMEOUT 120 RESOURCE_LOCK real_pointer ENVIRONMENT "${environment}")
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 ENVIRONMENT "${environment}")
    endif()
endfunction()
