# export_only(<target> <routine>...): the shared library exports the named C
# routines and nothing else (also none of the std:: instantiations that the
# standard headers mark visible).
#
# A routine may be written NAME=WIN32NAME: on 32-bit Windows it is exported
# as WIN32NAME (for instance the decorated stdcall name _NAME@80 that a host
# looks up), elsewhere as NAME.
#
# On Windows (MinGW-w64) the DLL takes the target's name without a "lib" prefix and
# exports each routine under its plain name (on 32-bit without the stdcall
# decoration @bytes, unless WIN32NAME says otherwise) and under no other; the
# import library maps the compiler's decorated names onto these exports, so
# that programs linked against it call the same entries a host looks up.
# The sources mark nothing dllexport: the module definition written here is
# the one list of exports.
# Link inputs written at configure time are rewritten only when their text
# changes: a newer file would relink the library at every configure run.
function(write_if_changed path text)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${text}")
endfunction()

function(export_only target)
  set(plain_names "")
  set(def_lines "")
  set(win32_names "")
  foreach(entry IN LISTS ARGN)
    if(entry MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=(.+)$")
      set(name "${CMAKE_MATCH_1}")
      set(win32_name "${CMAKE_MATCH_2}")
    else()
      set(name "${entry}")
      set(win32_name "${entry}")
    endif()
    list(APPEND plain_names "${name}")
    list(APPEND win32_names "${win32_name}")
    if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4 AND NOT win32_name STREQUAL name)
      # The export name differs from the routine: name the routine by its
      # decorated symbol, which the export name carries (_NAME@bytes).
      if(NOT win32_name MATCHES "^_${name}(@[0-9]+)$")
        message(FATAL_ERROR "export_only(${target}): ${win32_name} is not a decorated name of ${name}")
      endif()
      string(APPEND def_lines "  ${win32_name} = ${name}${CMAKE_MATCH_1}\n")
    else()
      string(APPEND def_lines "  ${name}\n")
    endif()
  endforeach()

  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.exports")
    list(JOIN plain_names "; " symbols)
    write_if_changed("${script}" "{ global: ${symbols}; local: *; };\n")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
  elseif(MINGW)
    set_target_properties(${target} PROPERTIES PREFIX "")
    set(def "${CMAKE_CURRENT_BINARY_DIR}/${target}.def")
    write_if_changed("${def}" "LIBRARY ${target}.dll\nEXPORTS\n${def_lines}")
    target_sources(${target} PRIVATE "${def}")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      # A plain name in the definition is the stdcall routine NAME@bytes.
      target_link_options(${target} PRIVATE "LINKER:--enable-stdcall-fixup")
      add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL}
                -DDLL=$<TARGET_FILE:${target}> -DIMPLIB=$<TARGET_LINKER_FILE:${target}>
                "-DEXPORTS=${win32_names}"
                -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WindowsImportLibrary.cmake
        VERBATIM)
    endif()
  endif()
endfunction()
