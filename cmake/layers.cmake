# One static library per layer, each linking only the layers below it
# (HACKING.md, "Layers"). A file's layer is its top-level folder, the same
# rule scripts/check_layers.py applies to every #include:
#
#   marlog_platform  platform/
#   marlog_base      base/      records, byte view, text, name tables, hex dump,
#                               diagnostics, pcapng block writer
#   marlog_decode    decode/    protocol decoders
#   marlog_dispatch  dispatch/  the record loop, adapter dispatch, pcapng export
#   marlog_modes     modes/     capture, commands, crash dumps, monitor, files
#   marlog_control   app/       options, mode selection (app/main.cpp is the
#                               program's entry and stays out of the library)
#
# marlog_core stands for the whole program but its entry point, for tests,
# fuzz targets and benchmarks.

function(marlog_layer_sources out folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER files EXCLUDE REGEX "/tests/")
  list(FILTER files EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/app/main\\.cpp$")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

marlog_layer_sources(MARLOG_PLATFORM_SOURCES platform)
marlog_layer_sources(MARLOG_BASE_SOURCES base)
marlog_layer_sources(MARLOG_DECODE_SOURCES decode)
marlog_layer_sources(MARLOG_DISPATCH_SOURCES dispatch)
marlog_layer_sources(MARLOG_MODES_SOURCES modes)
marlog_layer_sources(MARLOG_CONTROL_SOURCES app)

add_library(marlog_platform STATIC ${MARLOG_PLATFORM_SOURCES})
target_include_directories(marlog_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(marlog_platform PUBLIC Threads::Threads)

add_library(marlog_base STATIC ${MARLOG_BASE_SOURCES})
target_link_libraries(marlog_base PUBLIC marlog_platform)

add_library(marlog_decode STATIC ${MARLOG_DECODE_SOURCES})
target_link_libraries(marlog_decode PUBLIC marlog_base)

add_library(marlog_dispatch STATIC ${MARLOG_DISPATCH_SOURCES})
target_link_libraries(marlog_dispatch PUBLIC marlog_decode)

add_library(marlog_modes STATIC ${MARLOG_MODES_SOURCES})
target_link_libraries(marlog_modes PUBLIC marlog_dispatch)

add_library(marlog_control STATIC ${MARLOG_CONTROL_SOURCES})
target_link_libraries(marlog_control PUBLIC marlog_modes)

add_library(marlog_core INTERFACE)
target_link_libraries(marlog_core INTERFACE marlog_control)

# What each helper program links: the record and text helpers, except the
# composer, which stands alone.
function(marlog_tool_libraries tool out)
  if(tool STREQUAL "compose")
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} marlog_base PARENT_SCOPE)
  endif()
endfunction()
