# Build options and warnings.
option(MARLOG_WERROR "Treat compiler warnings as errors (scripts/test.sh and CI turn it on)" OFF)
# CTest's convention; MARLOG_TESTS is accepted as its former name.
option(BUILD_TESTING "Build the tests (unit tests need GoogleTest)" ON)
if(DEFINED MARLOG_TESTS)
  set(BUILD_TESTING ${MARLOG_TESTS})
endif()

add_compile_options(-Wall -Wextra -Wformat=2)
if(MARLOG_WERROR)
  add_compile_options(-Werror)
endif()
