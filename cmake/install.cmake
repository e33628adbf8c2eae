# Installing like a desktop program. The program folder is what start-up expects beside the
# executable: the updater and the shipped season files, which the first start copies into the
# user's season folder. A launcher in bin, the menu entry, the ".tqr" MIME type and the icon go
# where desktops look for them.
#
#   cmake --install build                  per user, into the installer's ~/.local unless a
#                                          prefix was chosen; stripped
#   cd build && cpack -G DEB               a .deb installing into /usr

# A build folder configured before this file existed holds CMake's own default too.
if(DEFINED ENV{HOME} AND NOT DEFINED CACHE{CORVANTA_PREFIX_DECIDED} AND
   (CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT OR CMAKE_INSTALL_PREFIX STREQUAL "/usr/local"))
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix" FORCE)
endif()
set(CORVANTA_PREFIX_DECIDED ON CACHE INTERNAL "")
set(CORVANTA_USER_PREFIX "")
if(DEFINED ENV{HOME} AND CMAKE_INSTALL_PREFIX STREQUAL "$ENV{HOME}/.local")
  set(CORVANTA_USER_PREFIX "${CMAKE_INSTALL_PREFIX}")
endif()

# Runs first at install time. The per-user default is the ~/.local of whoever installs, not of
# whoever configured the build; an explicit --prefix (and CPack's /usr) is kept. Programs are
# stripped unless told otherwise, and the prefix taken is said.
install(CODE "
  if(\"\${CMAKE_INSTALL_PREFIX}\" STREQUAL \"${CORVANTA_USER_PREFIX}\" AND DEFINED ENV{HOME}
     AND (NOT DEFINED ENV{DESTDIR} OR \"\$ENV{DESTDIR}\" STREQUAL \"\"))
    set(CMAKE_INSTALL_PREFIX \"\$ENV{HOME}/.local\")
  endif()
  if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)
    set(CMAKE_INSTALL_DO_STRIP 1)
  endif()
  message(STATUS \"Corvanta se instala en \${CMAKE_INSTALL_PREFIX}\")
")

# Relative to the prefix, so CPack and --prefix can move it.
set(CORVANTA_INSTALL_PROGRAMDIR lib/corvanta)
set(CORVANTA_INSTALL_BINDIR bin)
set(CORVANTA_INSTALL_DATADIR share)
# The per-user registration the program does on its first start writes "corvanta.desktop"
# (hidden, only for opening documents) in the user's folder, where it would shadow a menu entry
# of the same name; the installed entry has a name of its own.
set(CORVANTA_DESKTOP_ID example.velmoro.Corvanta)

set(escritorio ${PROJECT_SOURCE_DIR}/resources/escritorio)

install(TARGETS corvanta tessaron RUNTIME DESTINATION ${CORVANTA_INSTALL_PROGRAMDIR})
# From the sources, like the copies the build puts beside the program.
install(FILES ${PROJECT_SOURCE_DIR}/resources/temporada/Nomeq.rar
              ${PROJECT_SOURCE_DIR}/resources/temporada/Jlig2.rar
              ${PROJECT_SOURCE_DIR}/resources/temporada/Jquin.rar
              ${PROJECT_SOURCE_DIR}/resources/temporada/Jornadas.rar
        DESTINATION ${CORVANTA_INSTALL_PROGRAMDIR})

# The guide, where the program looks for it from its own folder (platform/ui/help.cpp).
install(FILES ${PROJECT_BINARY_DIR}/src/Corvanta.qch DESTINATION ${CORVANTA_INSTALL_DATADIR}/corvanta)

# The program finds its folder through its own resolved path, so a link is enough to start it.
file(CREATE_LINK ../${CORVANTA_INSTALL_PROGRAMDIR}/Corvanta ${PROJECT_BINARY_DIR}/corvanta SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/corvanta DESTINATION ${CORVANTA_INSTALL_BINDIR})

install(FILES ${escritorio}/corvanta-tqr.xml DESTINATION ${CORVANTA_INSTALL_DATADIR}/mime/packages)
install(FILES ${escritorio}/corvanta.svg
        DESTINATION ${CORVANTA_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The Exec line names the launcher by its full path (a per-user bin folder is often missing from
# a desktop session's PATH); the prefix is only known at install time.
install(CODE "
  set(corvanta_desktop_in \"${escritorio}/corvanta.desktop.in\")
  set(corvanta_desktop_out \"${PROJECT_BINARY_DIR}/${CORVANTA_DESKTOP_ID}.desktop\")
  set(corvanta_launcher \"\${CMAKE_INSTALL_PREFIX}/${CORVANTA_INSTALL_BINDIR}/corvanta\")
  set(corvanta_desktop_dir \"\${CMAKE_INSTALL_PREFIX}/${CORVANTA_INSTALL_DATADIR}/applications\")
")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/installdesktop.cmake)

# The copyright, the changelog and the manual page, compressed the way Debian keeps them
# (gzip -9n: no name or time inside, so two builds give the same bytes).
set(paquete ${PROJECT_SOURCE_DIR}/resources/paquete)
find_program(CORVANTA_GZIP gzip REQUIRED)
foreach(archivo changelog corvanta.1)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/paquete/${archivo}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/paquete
    COMMAND sh -c "'${CORVANTA_GZIP}' -9nc '${paquete}/${archivo}' > '${PROJECT_BINARY_DIR}/paquete/${archivo}.gz'"
    DEPENDS ${paquete}/${archivo} VERBATIM)
endforeach()
add_custom_target(corvanta_paquete_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/paquete/changelog.gz
                                                    ${PROJECT_BINARY_DIR}/paquete/corvanta.1.gz)
add_dependencies(corvanta corvanta_paquete_docs)
install(FILES ${paquete}/copyright ${PROJECT_BINARY_DIR}/paquete/changelog.gz
        DESTINATION ${CORVANTA_INSTALL_DATADIR}/doc/corvanta)
install(FILES ${PROJECT_BINARY_DIR}/paquete/corvanta.1.gz
        DESTINATION ${CORVANTA_INSTALL_DATADIR}/man/man1)

# The program's own version ("16.00.05"), as the About window shows it.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/common/fabricante.h corvanta_version_line
     REGEX "VersionTexto\\[\\] = \"[0-9.]+\"")
string(REGEX REPLACE ".*\"([0-9.]+)\".*" "\\1" CORVANTA_VERSION "${corvanta_version_line}")

# The .deb: system-wide, stripped, depending on the libraries the two programs link.
set(CPACK_PACKAGE_NAME corvanta)
set(CPACK_PACKAGE_VENDOR "Corvanta")
set(CPACK_PACKAGE_CONTACT "Corvanta <corvanta@velmoro.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Combinaciones, condiciones y boletos de La Quiniela")
set(CPACK_PACKAGE_DESCRIPTION
    "Corvanta prepara combinaciones para La Quiniela: pronóstico base, condiciones,\nreducción, impresión de boletos, archivos oficiales de apuesta, comprobación\nde aciertos y peñas.")
set(CPACK_PACKAGE_VERSION ${CORVANTA_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Corvanta <corvanta@velmoro.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.velmoro.example/corvanta")
# Layouts and printing are measured with metric-compatible Arial and Times.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
# dpkg-shlibdeps (dpkg-dev) works out the packages and versions; without it, the same by name.
find_program(CORVANTA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(CORVANTA_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4), libqt6printsupport6 (>= 6.4), libqt6charts6 (>= 6.4), libqt6datavisualization6 (>= 6.4), libqt6help6 (>= 6.4), libquazip1-qt6-1, libssl3, libcups2")
endif()
# Only the package carries the mark that its program folder belongs to the package manager: the
# program then never replaces its own files, whoever runs it (cmake --install leaves no mark).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/solopaquete.cmake)
# Qt's own dialogs and buttons in Spanish; the help engine keeps its collection in SQLite through
# a Qt plugin, which no library of the program links.
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n libqt6sql6-sqlite
       ${CPACK_DEBIAN_PACKAGE_DEPENDS})
include(CPack)

# The install test installs the built tree into a folder of its own.
if(TARGET app_tst_instalarprograma)
  add_dependencies(app_tst_instalarprograma corvanta tessaron)
  target_compile_definitions(app_tst_instalarprograma PRIVATE
    CORVANTA_BINARY_DIR="${PROJECT_BINARY_DIR}"
    CORVANTA_CMAKE_COMMAND="${CMAKE_COMMAND}"
    CORVANTA_DESKTOP_ID="${CORVANTA_DESKTOP_ID}")
endif()
