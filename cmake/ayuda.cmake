# The player's guide: the pages of CORVANTA_AYUDA_DIR are checked and compressed into a Qt help
# file at build time. A page without its title, contexts or section, a context number on two
# pages, or a link or picture that leads nowhere stops the build with the page and the fault.
set(CORVANTA_AYUDA_DIR ${PROJECT_SOURCE_DIR}/docs/ayuda CACHE PATH
    "Folder of the help pages the build compresses into Corvanta.qch")
find_program(CORVANTA_QHELPGENERATOR qhelpgenerator
             HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS} /usr/lib/qt6/libexec
             DOC "Qt's help compressor")
if(NOT CORVANTA_QHELPGENERATOR)
  message(FATAL_ERROR "qhelpgenerator was not found: install qt6-documentation-tools "
                      "(scripts/packages lists it)")
endif()

add_subdirectory(${PROJECT_SOURCE_DIR}/tools/ayuda ${PROJECT_BINARY_DIR}/tools/ayuda)

# Builds the pages of `pages` into the help file `qch` under the target `target`. The pages are
# read at every build, so a page added, changed or removed is seen without configuring again;
# qhelpgenerator runs only when what they make changed.
function(corvanta_help target pages qch)
  set(capturas ${PROJECT_SOURCE_DIR}/docs/capturas)
  set(estilo ${PROJECT_SOURCE_DIR}/resources/ayuda/estilo.css)
  set(proyecto ${CMAKE_CURRENT_BINARY_DIR}/${target})
  add_custom_target(${target}_paginas
    COMMAND corvanta_ayuda ${pages} ${capturas} ${estilo} ${proyecto}
    BYPRODUCTS ${proyecto}/firma ${proyecto}/corvanta.qhp
    COMMENT "Checking the help pages in ${pages}"
    VERBATIM)
  add_custom_command(OUTPUT ${qch}
    COMMAND ${CORVANTA_QHELPGENERATOR} -s ${proyecto}/corvanta.qhp -o ${qch}
    DEPENDS ${proyecto}/firma ${target}_paginas
    COMMENT "Building the help ${qch}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${qch})
endfunction()
