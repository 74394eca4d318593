# Installation into the usual places of a desktop, and the Debian package built from it.

# Installing needs only the two programs built, not the tests (scripts/package builds them).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(TAMBRIL_APP_ID "org.tambril.Tambril")
# Where the screenshot of the AppStream metadata is published.
set(TAMBRIL_HOMEPAGE "https://tambril.example.org" CACHE STRING "Home page of the project")

install(TARGETS tambril tambril-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/TMB.DOC data/TMBPLUS.DOC DESTINATION ${CMAKE_INSTALL_DATADIR}/tambril)
file(GLOB TAMBRIL_MATERIAL_FILES data/material/*.txt)
install(FILES ${TAMBRIL_MATERIAL_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/tambril)
install(FILES data/${TAMBRIL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(data/${TAMBRIL_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${TAMBRIL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${TAMBRIL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/icons/scalable/tambril.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES data/icons/${size}/tambril.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# The manual pages state the program's version and are installed compressed, as Debian asks.
foreach(page tambril tambril-render)
  configure_file(data/man/${page}.1 ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.1.gz
                     COMMAND gzip -9 -n -f -k ${page}.1
                     DEPENDS ${CMAKE_BINARY_DIR}/man/${page}.1
                     WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/man VERBATIM)
  list(APPEND TAMBRIL_MAN_PAGES ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${TAMBRIL_MAN_PAGES})
install(FILES ${TAMBRIL_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tambril)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "tambril")
set(CPACK_PACKAGE_CONTACT "tambril maintainers <maintainers@tambril.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_PACKAGE_DESCRIPTION
    "Plays text as Morse tones in International code and in Japanese Wabun code\n\
at an adjustable speed and pitch, with eight practice modes, sentence files,\n\
printing and help. The practice and any text can be saved as WAV, FLAC,\n\
Ogg Vorbis, Opus or MP3 files, from the window or with tambril-render.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAMBRIL_HOMEPAGE}")
# The dependencies are those of the binaries, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Japanese glyphs of the window; Qt's own Japanese button texts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, qt6-translations-l10n")
include(CPack)
