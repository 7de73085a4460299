# Writes the import library of a 32-bit DLL whose routines are exported
# under names other than their decorated symbols: each program that includes
# the library's header calls NAME@bytes, which the import library binds to
# the export name (plain NAME, or a decorated _NAME@bytes).
#
# cmake -DNM=... -DDLLTOOL=... -DDLL=<dll> -DIMPLIB=<import library>
#       -DEXPORTS=<export name>;... -P WindowsImportLibrary.cmake
execute_process(COMMAND ${NM} ${DLL} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} ${DLL} failed")
endif()
get_filename_component(dll_name ${DLL} NAME)
set(lines "")
foreach(export IN LISTS EXPORTS)
  if(export MATCHES "^_([A-Za-z_][A-Za-z0-9_]*@[0-9]+)$")
    set(symbol "${CMAKE_MATCH_1}")
  elseif(symbols MATCHES " T _${export}(@[0-9]+)\n")
    set(symbol "${export}${CMAKE_MATCH_1}")
  else()
    message(FATAL_ERROR "${dll_name}: no stdcall routine ${export} among its symbols")
  endif()
  string(APPEND lines "  ${symbol} == ${export}\n")
endforeach()
get_filename_component(dir ${IMPLIB} DIRECTORY)
get_filename_component(implib_name ${IMPLIB} NAME)
set(def "${dll_name}.imports.def")
file(WRITE "${dir}/${def}" "LIBRARY ${dll_name}\nEXPORTS\n${lines}")
# Run in the library's folder: dlltool names its internal symbols after the
# output path.
execute_process(COMMAND ${DLLTOOL} -d ${def} -D ${dll_name} -l ${implib_name}
                WORKING_DIRECTORY ${dir} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${DLLTOOL} could not write ${IMPLIB}")
endif()
