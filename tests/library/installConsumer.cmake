# Installs the build into a scratch prefix, then configures, builds and runs the consumer
# program against it with find_package(solbound).
#   cmake -DBUILD_DIR=... -DSCRATCH=... -DCONSUMER_DIR=... -DGENERATOR=... -DCXX=...
#         [-DLINK_FLAGS=...] -P installConsumer.cmake
file(REMOVE_RECURSE ${SCRATCH})
foreach(step
    "${CMAKE_COMMAND};--install;${BUILD_DIR};--prefix;${SCRATCH}/prefix"
    "${CMAKE_COMMAND};-S;${CONSUMER_DIR};-B;${SCRATCH}/build;-G;${GENERATOR};-DCMAKE_CXX_COMPILER=${CXX};-DCMAKE_PREFIX_PATH=${SCRATCH}/prefix;-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
    "${CMAKE_COMMAND};--build;${SCRATCH}/build"
    "${SCRATCH}/build/consumer")
  execute_process(COMMAND ${step} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${step}")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
