# Runs both sides of the same-bits check and compares their outputs byte for byte.
#   cmake -DPROGRAM_SIDE=... -DLIBRARY_SIDE=... -DWORK=... -P compareBits.cmake
foreach(side PROGRAM_SIDE LIBRARY_SIDE)
  execute_process(COMMAND ${${side}} ${WORK}/${side}.bits RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${${side}} failed (${status})")
  endif()
endforeach()
file(SIZE ${WORK}/PROGRAM_SIDE.bits size)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/PROGRAM_SIDE.bits
  ${WORK}/LIBRARY_SIDE.bits RESULT_VARIABLE differ)
# Both sides' files (tens of megabytes) are not kept in the build tree.
file(REMOVE ${WORK}/PROGRAM_SIDE.bits ${WORK}/LIBRARY_SIDE.bits)
if(NOT differ EQUAL 0 OR size EQUAL 0)
  message(FATAL_ERROR "the library's results differ from the program's (${size} bytes)")
endif()
message(STATUS "${size} bytes of results identical")
