# Strips a program into a scratch copy and fails when the copy is over the limit: the shipped
# programs stay small enough to download and unpack quickly.
# Run by CTest: cmake -DSTRIP=... -DPROGRAM=... -DSCRATCH=... -DLIMIT=bytes -P check_stripped_size.cmake
execute_process(COMMAND ${STRIP} -o ${SCRATCH} ${PROGRAM} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${STRIP} cannot strip ${PROGRAM}")
endif()
file(SIZE ${SCRATCH} size)
file(REMOVE ${SCRATCH})
get_filename_component(name ${PROGRAM} NAME)
if(size GREATER LIMIT)
  message(FATAL_ERROR "${name} is ${size} bytes stripped, over its limit of ${LIMIT}")
endif()
message(STATUS "${name} is ${size} bytes stripped, at most ${LIMIT}")
