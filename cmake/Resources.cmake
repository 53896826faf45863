# twk_embed_resources(<target> <dir>...): every file in the folders becomes a resource of the
# module <target>, found by its file name. Each final module (program, library, test) calls it
# exactly once, also with no folder, because the class library asks the module for its table.
add_executable(twk_embed ${CMAKE_SOURCE_DIR}/tools/embed.cpp)

function(twk_embed_resources target)
  set(args)
  set(deps)
  foreach(dir ${ARGN})
    file(GLOB files CONFIGURE_DEPENDS ${dir}/*)
    foreach(f ${files})
      if(NOT IS_DIRECTORY ${f})
        get_filename_component(name ${f} NAME)
        list(APPEND args "${name}=${f}")
        list(APPEND deps ${f})
      endif()
    endforeach()
  endforeach()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND twk_embed ${out} ${args}
    DEPENDS twk_embed ${deps}
    COMMENT "Embedding resources of ${target}" VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
