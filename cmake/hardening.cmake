# Hardening of the programs as Debian builds its packages: fortified string
# and memory functions, a stack protector, position-independent executables
# and a read-only relocation table resolved at start (relro, bindnow).
# MARLOG_HARDENING=OFF leaves the compiler's defaults.
option(MARLOG_HARDENING "Build with fortify, stack protector, PIE, relro and bindnow" ON)
if(MARLOG_HARDENING)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong)
  # Fortify needs optimisation and stands in the way of the sanitizers'
  # own checks of the same functions.
  if(NOT MARLOG_SANITIZE AND NOT MARLOG_FUZZ)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
                        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
