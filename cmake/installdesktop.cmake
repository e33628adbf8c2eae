# Run at install time. Writes the menu entry with the launcher's full path on its Exec line,
# quoted and escaped like any argument of a desktop entry (a home folder may hold spaces).
string(REPLACE "\\" "\\\\" arg "${corvanta_launcher}")
foreach(c "\"" "`" "$")
  string(REPLACE "${c}" "\\${c}" arg "${arg}")
endforeach()
# A desktop entry's string value escapes its own backslashes once more.
string(REPLACE "\\" "\\\\" arg "${arg}")
string(REPLACE "%" "%%" arg "${arg}")
set(CORVANTA_EXEC "\"${arg}\"")
configure_file("${corvanta_desktop_in}" "${corvanta_desktop_out}" @ONLY)
file(INSTALL DESTINATION "${corvanta_desktop_dir}" TYPE FILE FILES "${corvanta_desktop_out}")

# Installed straight into place (not staged for a package, whose tools do it on the target),
# the desktop learns the ".tqr" type and the entry at once.
if(NOT DEFINED ENV{DESTDIR} OR "$ENV{DESTDIR}" STREQUAL "")
  find_program(corvanta_update_mime update-mime-database)
  find_program(corvanta_update_desktop update-desktop-database)
  if(corvanta_update_mime)
    execute_process(COMMAND "${corvanta_update_mime}" "${corvanta_mime_dir}"
                    RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(corvanta_update_desktop)
    execute_process(COMMAND "${corvanta_update_desktop}" "${corvanta_desktop_dir}"
                    RESULT_VARIABLE ignored OUTPUT_QUIET ERROR_QUIET)
  endif()
endif()
