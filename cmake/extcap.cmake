# marlog as a Wireshark capture source: a link to the program in Wireshark's
# system extcap folder. MARLOG_EXTCAP_DIR names the folder, relative to the
# install prefix or absolute; by default it is what the installed Wireshark's
# pkg-config data names (its extcap folder, else its libdir's
# wireshark/extcap), taken relative to that Wireshark's prefix, else Debian's
# lib/<multiarch>/wireshark/extcap.
if(NOT DEFINED MARLOG_EXTCAP_DIR)
  set(_extcap_dir "")
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_get_variable(_ws_extcap wireshark extcapdir)
    pkg_get_variable(_ws_libdir wireshark libdir)
    pkg_get_variable(_ws_prefix wireshark prefix)
    if(_ws_extcap)
      set(_extcap_dir ${_ws_extcap})
    elseif(_ws_libdir)
      set(_extcap_dir ${_ws_libdir}/wireshark/extcap)
    endif()
    # Under the install prefix, so that a staged or private install keeps
    # to its own tree.
    if(_extcap_dir AND _ws_prefix AND _extcap_dir MATCHES "^${_ws_prefix}/")
      file(RELATIVE_PATH _extcap_dir ${_ws_prefix} ${_extcap_dir})
    endif()
  endif()
  if(NOT _extcap_dir)
    if(CMAKE_LIBRARY_ARCHITECTURE)
      set(_extcap_dir lib/${CMAKE_LIBRARY_ARCHITECTURE}/wireshark/extcap)
    else()
      set(_extcap_dir lib/wireshark/extcap)
    endif()
  endif()
  set(MARLOG_EXTCAP_DIR ${_extcap_dir} CACHE STRING
    "Wireshark's extcap folder, relative to the install prefix or absolute")
endif()

# The link is relative where the folder is under the prefix, so that it
# points at the installed program in a package (prefix /usr) as well as in
# a private tree.
install(CODE "
  set(_dir \"${MARLOG_EXTCAP_DIR}\")
  set(_bin \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/marlog\")
  if(NOT IS_ABSOLUTE \"\${_dir}\")
    file(RELATIVE_PATH _bin \"\${CMAKE_INSTALL_PREFIX}/\${_dir}\" \"\${_bin}\")
    set(_dir \"\${CMAKE_INSTALL_PREFIX}/\${_dir}\")
  endif()
  message(STATUS \"Installing: \$ENV{DESTDIR}\${_dir}/marlog -> \${_bin}\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${_dir}\")
  file(CREATE_LINK \"\${_bin}\" \"\$ENV{DESTDIR}\${_dir}/marlog\" SYMBOLIC)
")
