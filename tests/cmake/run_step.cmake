# The CMake test scripts' one way of running a step: `run(WHAT command args...)` runs the
# command and stops the test, saying WHAT failed with the command's output, unless it exits 0.
# Its standard output and error are left in `out` and `err`.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()
