# What a user runs and reads: the program and the stand-in driver, their
# manual pages (version filled in, compressed where gzip exists), the bash
# completion, the README, the copyright and licence, and the sample trace
# that the manual page's examples replay.
include(GNUInstallDirs)

install(TARGETS marlog qvmaint RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The compiler's identification strings (.comment) serve no one at run time;
# they go, after any stripping of the programs.
if(CMAKE_OBJCOPY)
  install(CODE "
    foreach(program marlog qvmaint)
      set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\${file}\"
                      RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR \"objcopy --remove-section=.comment \${file} failed\")
      endif()
    endforeach()")
endif()

find_program(MARLOG_GZIP gzip)
# Pages by section: the programs (1) and the JSON Lines format (5).
set(MARLOG_MAN_PAGES marlog.1 qvmaint.1 marlog-json.5)
set(MARLOG_MAN_TARGETS "")
foreach(page ${MARLOG_MAN_PAGES})
  string(REGEX REPLACE "^.*\\.([0-9])$" "\\1" section ${page})
  configure_file(${CMAKE_SOURCE_DIR}/man/${page} ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  if(MARLOG_GZIP)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.gz
      COMMAND ${MARLOG_GZIP} -9n -c ${CMAKE_BINARY_DIR}/man/${page} > ${CMAKE_BINARY_DIR}/man/${page}.gz
      DEPENDS ${CMAKE_BINARY_DIR}/man/${page} VERBATIM)
    set(installed ${CMAKE_BINARY_DIR}/man/${page}.gz)
  else()
    set(installed ${CMAKE_BINARY_DIR}/man/${page})
  endif()
  list(APPEND MARLOG_MAN_TARGETS ${installed})
  install(FILES ${installed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${MARLOG_MAN_TARGETS})

install(FILES ${CMAKE_SOURCE_DIR}/completions/marlog ${CMAKE_SOURCE_DIR}/completions/qvmaint
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The copyright file in the machine-readable form Debian reads; it holds the
# licence text of LICENSE.
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/samples/sample.trace DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# The link in Wireshark's extcap folder.
include(${CMAKE_SOURCE_DIR}/cmake/extcap.cmake)
