# Joins text files into one, in the order given, at build time:
#   cmake -DOUTPUT=joined "-DINPUTS=first;second" -P join_files.cmake
# The output is rewritten only when its text changes, so that what depends on it is not
# made again for nothing.
set(joined "")
foreach(input IN LISTS INPUTS)
    file(READ "${input}" text)
    string(APPEND joined "${text}")
endforeach()
set(previous "")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" previous)
endif()
if(NOT previous STREQUAL joined)
    file(WRITE "${OUTPUT}" "${joined}")
endif()
