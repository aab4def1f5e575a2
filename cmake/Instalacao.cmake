# Desktop install: both programs, the desktop entry that opens XML and ZIP files, its icon and
# the NF-e file type; CPack packs the same into a .deb.
include(GNUInstallDirs)
install(TARGETS leitor-ean leitor-ean-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/desktop/leitor-ean.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/leitor-ean.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/leitor-ean-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME leitor-ean.xml)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME leitor-ean)
set(CPACK_PACKAGE_VENDOR "Orvo Sistemas")
set(CPACK_PACKAGE_CONTACT "Orvo Sistemas <suporte@orvo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Leitor de EAN: itens, impostos e DANFE de NF-e em XML")
set(CPACK_PACKAGE_INSTALL_DIRECTORY leitor-ean)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the programs link, as Debian names them, are added to what they need besides:
# Qt's platform plugins to open a window at all, and the metric-compatible fonts the window and
# the DANFE are laid out with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
# Dialogs in Portuguese, and the desktop's opener for the PDFs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
set(CPACK_STRIP_FILES ON)
# Debian's own triggers refresh the desktop, icon and MIME caches after install.
include(CPack)
