# Project-wide compiler flags.
add_compile_options(-Wall -Wextra)
if(YRA_WERROR)
    add_compile_options(-Werror)
endif()

if(YRA_SANITIZE)
    set(_yra_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(${_yra_san})
    add_link_options(-fsanitize=address,undefined)
endif()

# Qt's string literals are UTF-8 and implicit conversions hide encoding bugs.
add_compile_definitions(QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING QT_USE_QSTRINGBUILDER)
