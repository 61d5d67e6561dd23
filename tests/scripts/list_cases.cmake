# Lists the cases of a GoogleTest program as CTest entries, one entry a case,
# each named as the program names it ("Suite.Case", "Names/Suite.Case/2"). Run
# by tavex_add_cases (CMakeLists.txt) after each build of the program:
#   cmake -D PROGRAM=<program> -D FILTER=<gtest filter, may be empty>
#         -D ENVIRONMENT=<NAME=value, may be empty> -D SKIP_CODE=<exit code>
#         -D WORKING_DIRECTORY=<folder> -D OUTPUT=<file> -P list_cases.cmake
# An entry is skipped only when its program exits with SKIP_CODE (every case
# it ran skipped); no property reads the output, so a failing case fails its
# entry whatever the output holds. Each entry runs its program through
# run_case.sh, which fails it when the program ended before its run did.
foreach(required PROGRAM SKIP_CODE WORKING_DIRECTORY OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "list_cases.cmake: ${required} is not given")
  endif()
endforeach()
set(run_case "${CMAKE_CURRENT_LIST_DIR}/run_case.sh")
# A listing that fails leaves no list of an earlier build to run.
file(REMOVE "${OUTPUT}")

# The program lists its cases in the environment its entries run in.
set(properties SKIP_RETURN_CODE ${SKIP_CODE} WORKING_DIRECTORY "${WORKING_DIRECTORY}")
if(ENVIRONMENT)
  if(NOT ENVIRONMENT MATCHES "^([^=]+)=(.*)$")
    message(FATAL_ERROR "list_cases.cmake: ENVIRONMENT is not NAME=value: ${ENVIRONMENT}")
  endif()
  set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
  list(APPEND properties ENVIRONMENT "${ENVIRONMENT}")
endif()
set(arguments --gtest_list_tests)
if(FILTER)
  list(APPEND arguments "--gtest_filter=${FILTER}")
endif()
execute_process(COMMAND "${PROGRAM}" ${arguments}
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} did not list its cases (${result}):\n${listing}\n${errors}")
endif()

# "Suite." lines, each followed by its "  Case" lines; a comment after "#"
# (a parameter's value) is left out, and with it any ";" or bracket it holds.
string(REGEX REPLACE "#[^\n]*" "" listing "${listing}")
string(REGEX REPLACE "[][;]" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(entries "")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+\\.) *$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  +([^ ]+) *$")
    set(name "${suite}${CMAKE_MATCH_1}")
    string(APPEND entries
      "add_test([==[${name}]==] [==[${run_case}]==] [==[${PROGRAM}]==]"
      " [==[--gtest_filter=${name}]==] --gtest_also_run_disabled_tests)\n")
    set(values "")
    foreach(value IN LISTS properties)
      string(APPEND values " [==[${value}]==]")
    endforeach()
    string(APPEND entries "set_tests_properties([==[${name}]==] PROPERTIES${values})\n")
    if(name MATCHES "(^|[./])DISABLED_")
      string(APPEND entries "set_tests_properties([==[${name}]==] PROPERTIES DISABLED TRUE)\n")
    endif()
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} listed no case")
endif()
file(WRITE "${OUTPUT}" "${entries}")
