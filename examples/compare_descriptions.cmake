# cmake -DGENERATOR=<exe> -DFOLDER=<kept files> -DOUT=<scratch folder> [-DHANDMADE=<names>]
#       [-DEXTRA=<further arguments>] -P compare_descriptions.cmake
# Runs "GENERATOR descriptions OUT EXTRA..." in an emptied OUT and fails, naming the first file, unless
# it writes every file of FOLDER but those in HANDMADE, byte for byte, and nothing else.
cmake_minimum_required(VERSION 3.20)
foreach(_arg GENERATOR FOLDER OUT)
  if(NOT DEFINED ${_arg})
    message(FATAL_ERROR "compare_descriptions: ${_arg} is not set")
  endif()
endforeach()

# Emptied, and the working folder too: the generator measures text without the font file,
# as the kept files were made.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${GENERATOR} descriptions ${OUT} ${EXTRA} WORKING_DIRECTORY ${OUT} RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} descriptions ${OUT} ${EXTRA} failed: ${_result}")
endif()

file(GLOB _kept RELATIVE ${FOLDER} ${FOLDER}/*)
file(GLOB _made RELATIVE ${OUT} ${OUT}/*)
if(HANDMADE)
  list(REMOVE_ITEM _kept ${HANDMADE})
endif()
set(_names ${_kept} ${_made})
list(REMOVE_DUPLICATES _names)
list(SORT _names)
foreach(_name ${_names})
  if(NOT _name IN_LIST _made)
    message(FATAL_ERROR "${_name}: in ${FOLDER} but not written by the generator")
  elseif(NOT _name IN_LIST _kept)
    message(FATAL_ERROR "${_name}: written by the generator but not kept in ${FOLDER}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FOLDER}/${_name} ${OUT}/${_name}
    RESULT_VARIABLE _differs)
  if(NOT _differs EQUAL 0)
    message(FATAL_ERROR "${_name}: the generator writes it otherwise than ${FOLDER}/${_name}")
  endif()
endforeach()
list(LENGTH _names _count)
message(STATUS "${_count} description files as kept in ${FOLDER}")
