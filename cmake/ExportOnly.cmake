# export_only(<target> <symbol>...): the shared library exports the named C
# symbols and nothing else (also none of the std:: instantiations that the
# standard headers mark visible).
function(export_only target)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.exports")
    list(JOIN ARGN "; " symbols)
    file(WRITE "${script}" "{ global: ${symbols}; local: *; };\n")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
  endif()
endfunction()
