# The program, its desktop entry, metadata, icon and manual page, and a Debian package of them.
get_target_property(icon_dir kavlo_icons ICON_DIR)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/kavlo)

configure_file(kavlo.desktop.in ${CMAKE_CURRENT_BINARY_DIR}/${KAVLO_APP_ID}.desktop @ONLY)
configure_file(kavlo.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${KAVLO_APP_ID}.metainfo.xml @ONLY)

# Manual pages and the changelog are installed compressed, without a time stamp, as Debian
# wants them.
find_program(GZIP gzip REQUIRED)
foreach(source IN ITEMS kavlo.1 changelog)
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${source}.gz
        COMMAND ${GZIP} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/${source}
                > ${CMAKE_CURRENT_BINARY_DIR}/${source}.gz
        DEPENDS ${source}
        COMMENT "Compressing ${source}")
endforeach()
add_custom_target(kavlo_docs ALL DEPENDS
    ${CMAKE_CURRENT_BINARY_DIR}/kavlo.1.gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)

install(TARGETS kavlo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${KAVLO_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${KAVLO_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN ITEMS 16 32)
    install(FILES ${icon_dir}/kavlo-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${KAVLO_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/kavlo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The licence travels in the machine-readable copyright file.
install(FILES ${PROJECT_SOURCE_DIR}/README.md copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "see how a chord lies on a piano and a guitar")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kavlo shows a chord on a two-octave piano keyboard and on the open strings
and first four frets of a guitar in standard tuning. Pick a root and one of
eighteen chord types; both instruments and the chord name update at once.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The caption's "Times New Roman" comes from its metric twin; the window needs a platform plugin.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")
