# Run by CPack on the staged files of the package, before it is built: what only the package
# ships. The mark beside the program tells it (and its updater) that the package manager owns
# the program folder; the overrides answer lintian's checks that don't apply to this package.
set(corvanta_raiz "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${corvanta_raiz}/lib/corvanta")
  message(FATAL_ERROR "No está la carpeta del programa en el paquete: ${corvanta_raiz}/lib/corvanta")
endif()
file(WRITE "${corvanta_raiz}/lib/corvanta/instalado-por-paquete"
     "Corvanta instalado con el paquete del sistema: se actualiza con el gestor de paquetes.\n")
file(WRITE "${corvanta_raiz}/share/lintian/overrides/corvanta" [[
# The texts are Spanish: "Posible" and "autor" are words of the language.
corvanta: spelling-error-in-binary Posible Possible [usr/lib/corvanta/Corvanta]
corvanta: spelling-error-in-binary autor author [usr/lib/corvanta/Corvanta]
corvanta: spelling-error-in-copyright autor author
# The program folder holds the two programs beside the season files they read.
corvanta: executable-in-usr-lib [usr/lib/corvanta/Corvanta]
corvanta: executable-in-usr-lib [usr/lib/corvanta/Tessaron]
]])
