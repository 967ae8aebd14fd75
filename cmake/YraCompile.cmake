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

# The libraries compile as unity builds: each batch of their sources is one
# translation unit, so the Qt headers that every source includes are parsed
# once a batch instead of once a source, which halves the time of compiling
# them. Test programs are mostly one source each and stay as they are.
option(YRA_UNITY_BUILD "Compile the static libraries as unity builds" ON)

# Sources that give an internal name (in an anonymous namespace or static)
# that another source of their library gives too: in one unity source the
# two would clash, so these compile on their own.
set(YRA_UNITY_SKIP
    src/yra-recovery-gui/backup/databackupwidget.cpp
    src/yra-recovery-gui/backup/userdatabackupwidget.cpp
    src/yra-recovery-gui/common/selectpartitiondialog.cpp
    src/yra-recovery-gui/common/selectpartitionitemmodel.cpp
    src/yra-recovery-gui/dbus/backupinfo.cpp
    src/yra-recovery-gui/dbus/systembackuprequest.cpp
    src/yra-recovery-gui/dbus/systemclonerequest.cpp
    src/yra-recovery-gui/dbus/userdatabackuprequest.cpp
    src/yra-recovery-gui/dbus/v20backupreq.cpp
    src/yra-recovery-gui/dbus/v20response.cpp
    src/yra-recovery-gui/dbus/v20restorereq.cpp
    src/yra-recovery-gui/immutable/backup/immudatabackupwidget.cpp
    src/yra-recovery-gui/mainwindow_dialogs.cpp
    src/yra-recovery-gui/mainwindowsnipe_setup.cpp
    src/yra-recovery-gui/restore/systemrestorewidget.cpp
    src/yra-recovery-gui/restore/userdatarestorewidget.cpp
    tests/harness/userdatabase.cpp
)

# yra_unity_build_libraries(<directory>)
# Every static library defined in <directory> and below it becomes a unity
# build (with YRA_UNITY_BUILD).
function(yra_unity_build_libraries dir)
    if(NOT YRA_UNITY_BUILD)
        return()
    endif()
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type STREQUAL "STATIC_LIBRARY")
            continue()
        endif()
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
            cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE relative)
            if(relative IN_LIST YRA_UNITY_SKIP)
                set_source_files_properties(${path} DIRECTORY ${source_dir}
                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endforeach()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        yra_unity_build_libraries(${subdir})
    endforeach()
endfunction()
