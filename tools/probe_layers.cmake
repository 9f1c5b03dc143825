# Proves that check_layers.cmake catches breaches: the real tree passes, and each probe (one
# include injected into a copy of the tree) fails with a report naming the file and the rule.
#
#   cmake -DSRC_DIR=<src> -DWORK_DIR=<scratch dir> -P probe_layers.cmake

cmake_minimum_required(VERSION 3.20)
set(checker "${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake")

function(run_checker dir out_rc out_report)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSRC_DIR=${dir}" -P "${checker}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_rc} "${rc}" PARENT_SCOPE)
  set(${out_report} "${out}${err}" PARENT_SCOPE)
endfunction()

run_checker("${SRC_DIR}" rc report)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the tree itself breaks the layer table:\n${report}")
endif()

# from-folder, file written there, included folder, words the rule must say
set(probes
  "editor|layer_probe.cpp|plot|editor (layer 3) may include"
  "eval|layer_probe.cpp|platform|eval (layer 1) may include its own headers and document/function_set.h"
  "document|layer_probe.cpp|graphics|document (layer 1) may include"
  "graphics|layer_probe.h|editor|graphics (layer 2) may include"
  "plot|layer_probe.cpp|screens|plot (layer 4) may include"
  "screens|layer_probe.cpp|plot|screens (layer 4) may include"
  "document|layer_probe.cpp|eval|document (layer 1) may include"
  "platform|layer_probe.h|graphics|platform (layer 0) may include"
  "graphics|layer_probe.cpp|hosts|hosts/ is included only where the table names it"
  "app|layer_probe.cpp|hosts|hosts/ is included only where the table names it"
  "hosts|layer_probe.cpp|graphics|hosts (beside the layers) may include its own headers and platform/")

set(failures "")
set(n 0)
foreach(probe IN LISTS probes)
  string(REPLACE "|" ";" fields "${probe}")
  list(GET fields 0 from)
  list(GET fields 1 file)
  list(GET fields 2 to)
  list(GET fields 3 rule)
  math(EXPR n "${n} + 1")
  set(copy "${WORK_DIR}/probe${n}")
  file(REMOVE_RECURSE "${copy}")
  file(COPY "${SRC_DIR}/" DESTINATION "${copy}/src")
  # Include a header that really exists there, when the folder has one.
  file(GLOB headers RELATIVE "${copy}/src" "${copy}/src/${to}/*.h")
  if(headers)
    list(GET headers 0 header)
  else()
    set(header "${to}/probe.h")
  endif()
  file(WRITE "${copy}/src/${from}/${file}" "// Layer probe.\n#include \"${header}\"\n")
  run_checker("${copy}/src" rc report)
  set(where "src/${from}/${file}:2: includes \"${header}\"")
  if(rc EQUAL 0)
    list(APPEND failures "${from} -> ${to}: the check passed")
  else()
    string(FIND "${report}" "${where}" at_where)
    string(FIND "${report}" "${rule}" at_rule)
    string(FIND "${report}" "layer check: 1 breach" one)
    if(at_where EQUAL -1 OR at_rule EQUAL -1 OR one EQUAL -1)
      list(APPEND failures "${from} -> ${to}: the report does not say\n  ${where}\n  ${rule}\n"
        "  as the only breach, but says:\n${report}")
    endif()
  endif()
  file(REMOVE_RECURSE "${copy}")
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "layer check: the tree passes and all ${n} probes break it")
