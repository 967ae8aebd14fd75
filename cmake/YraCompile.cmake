# Project-wide compiler flags.
add_compile_options(-Wall -Wextra)
if(YRA_WERROR)
    add_compile_options(-Werror)
endif()

if(YRA_SANITIZE)
    set(_yra_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(${_yra_san})
    add_link_options(-fsanitize=address,undefined)
    # The sanitizers' reports need file and line, not the full debug
    # information, which makes compiling and linking the tests much slower.
    add_compile_options(-g1)
endif()

# lld links the many test programs several times faster than the default
# linker.
find_program(YRA_LLD ld.lld)
if(YRA_LLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_link_options(-fuse-ld=lld)
endif()

# Qt's string literals are UTF-8 and implicit conversions hide encoding bugs.
add_compile_definitions(QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING QT_USE_QSTRINGBUILDER)

# Fuzzing: everything is built for libFuzzer's coverage and checked by the
# sanitizers; only the fuzz targets link libFuzzer itself (tests/fuzz).
if(YRA_BUILD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "YRA_BUILD_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
