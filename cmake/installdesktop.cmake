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

# No desktop cache is refreshed here: the files it would write are not in the install's list, so
# removing the listed files would leave them behind. The program registers the ".tqr" type for
# its user, and refreshes those caches, at its first start.
