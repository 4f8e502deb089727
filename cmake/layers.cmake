# One static library per layer, each linking only the layers below it
# (HACKING.md, "Layers"). scripts/check_layers.py holds the same file map and
# checks every #include against it.
#
#   marlog_platform  platform/
#   marlog_base      trace/ (records, byte view, text, name tables, hex dump,
#                    mask bit), control/diag, pcapng/pcapng_writer
#   marlog_decode    decode/
#   marlog_dispatch  trace/interp, trace/adapter_dispatch, pcapng/pcap_export
#   marlog_modes     driver/, crashdump/, monitor/, input/, control/settings
#   marlog_control   control/ (options, mode selection)
#
# marlog_core stands for the whole program but its entry point, for tests,
# fuzz targets and benchmarks.

function(marlog_layer_sources out)
  set(files)
  foreach(pattern ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pattern})
    list(APPEND files ${found})
  endforeach()
  list(FILTER files EXCLUDE REGEX "/tests/")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

marlog_layer_sources(MARLOG_PLATFORM_SOURCES platform/*.cpp)
marlog_layer_sources(MARLOG_BASE_SOURCES trace/*.cpp control/diag.cpp pcapng/pcapng_writer.cpp)
list(FILTER MARLOG_BASE_SOURCES EXCLUDE REGEX "trace/(interp|adapter_dispatch)\\.cpp$")
marlog_layer_sources(MARLOG_DECODE_SOURCES decode/*.cpp)
marlog_layer_sources(MARLOG_DISPATCH_SOURCES trace/interp.cpp trace/adapter_dispatch.cpp
  pcapng/pcap_export.cpp)
marlog_layer_sources(MARLOG_MODES_SOURCES driver/*.cpp crashdump/*.cpp monitor/*.cpp input/*.cpp
  control/settings.cpp)
marlog_layer_sources(MARLOG_CONTROL_SOURCES control/*.cpp)
list(FILTER MARLOG_CONTROL_SOURCES EXCLUDE REGEX "control/(main|diag|settings)\\.cpp$")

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
