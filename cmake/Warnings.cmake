# Project-wide compiler flags and include root: warnings everywhere, errors in CI, sanitizers for the test build.
add_library(sniper_options INTERFACE)
target_compile_options(sniper_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(SNIPER_WERROR)
    target_compile_options(sniper_options INTERFACE -Werror)
endif()
if(SNIPER_SANITIZE)
    target_compile_options(sniper_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                                    -fno-omit-frame-pointer)
    target_link_options(sniper_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(sniper_options INTERFACE ${PROJECT_SOURCE_DIR})
