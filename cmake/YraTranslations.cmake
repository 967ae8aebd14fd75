# yra_add_catalogue(<target> <folder> <qm files variable>)
#
# The Chinese catalogue of <target>: its source
# resources/translations/<target>_zh_CN.ts is made from the texts of the
# calling folder's code (build the target <target>_lupdate after changing
# texts, translate, and commit it); it is compiled with <target> and
# installed below share/yra-recovery/translations/<folder>, where the program
# looks for it. The compiled files are returned in <qm files variable>.
function(yra_add_catalogue target folder qm_files_variable)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(ts_files ${CMAKE_SOURCE_DIR}/resources/translations/${target}_zh_CN.ts)
    qt_add_lupdate(${target}
        TS_FILES ${ts_files}
        SOURCES ${sources}
        OPTIONS -no-obsolete -locations none)
    qt_add_lrelease(${target}
        TS_FILES ${ts_files}
        QM_FILES_OUTPUT_VARIABLE qm_files)
    install(FILES ${qm_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/yra-recovery/translations/${folder})
    set(${qm_files_variable} ${qm_files} PARENT_SCOPE)
endfunction()
