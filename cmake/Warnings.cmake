# Project-wide compiler flags and include root: warnings everywhere, errors in CI, sanitizers for the test build.
add_library(sniper_options INTERFACE)
target_compile_options(sniper_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(SNIPER_WERROR)
    target_compile_options(sniper_options INTERFACE -Werror)
endif()
# GCC's "undefined" set leaves out float-to-integer conversions that do not fit, so they are named too.
set(SNIPER_UNDEFINED_CHECKS undefined,float-cast-overflow)
if(SNIPER_SANITIZE OR SNIPER_FUZZ)
    target_compile_options(sniper_options INTERFACE -fsanitize=address,${SNIPER_UNDEFINED_CHECKS}
                                                    -fno-sanitize-recover=${SNIPER_UNDEFINED_CHECKS}
                                                    -fno-omit-frame-pointer)
    target_link_options(sniper_options INTERFACE -fsanitize=address,${SNIPER_UNDEFINED_CHECKS})
endif()
if(SNIPER_FUZZ)
    # Every library is instrumented for the fuzzers' coverage; only the fuzz targets link libFuzzer's main.
    target_compile_options(sniper_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
target_include_directories(sniper_options INTERFACE ${PROJECT_SOURCE_DIR})
