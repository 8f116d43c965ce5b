# Kavlo.exe with its licence and the notices of the runtimes linked into it, as an installer
# with a Start-menu entry and an uninstaller, and as a portable ZIP.
# Kavlo.exe is linked stripped; stripping it again would only change its time stamp.
set(CPACK_STRIP_FILES OFF)
install(TARGETS kavlo RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# The mingw-w64 runtime and GCC's own runtime are linked statically: their notices travel
# with the program, as Debian's packages of them give them.
set(runtime_notices
    "/usr/share/doc/mingw-w64-x86-64-dev/copyright\;mingw-w64-runtime.txt"
    "/usr/share/doc/gcc-mingw-w64-base/copyright\;gcc-runtime.txt")
foreach(notice IN LISTS runtime_notices)
    list(GET notice 0 source)
    list(GET notice 1 name)
    if(NOT EXISTS ${source})
        message(FATAL_ERROR "The notice ${source} is missing: install mingw-w64")
    endif()
    install(FILES ${source} DESTINATION notices RENAME ${name})
endforeach()

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_FILE_NAME "Kavlo-${KAVLO_SHOWN_VERSION}-win64")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "See how a chord lies on a piano and a guitar")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Kavlo)
# The Start-menu entry starts Kavlo.exe where it is installed, at the top of the folder.
set(CPACK_PACKAGE_EXECUTABLES Kavlo Kavlo)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# The list of installed programs shows the version as the program's own record does.
set(CPACK_PACKAGE_VERSION ${KAVLO_SHOWN_VERSION})
set(CPACK_NSIS_DISPLAY_NAME Kavlo)
set(CPACK_NSIS_PACKAGE_NAME Kavlo)
set(CPACK_NSIS_INSTALLED_ICON_NAME Kavlo.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/window/icon/kavlo.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/window/icon/kavlo.ico)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
# What the installer does beyond CPack's own (nsis_commands.cmake) is read by cpack itself,
# through cpack_time.cmake, so that the NSIS commands reach the script as they are written.
# A 64-bit installer for a 64-bit program, installing into the 64-bit Program Files.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
