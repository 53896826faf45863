# The CD image: its programs and libraries are linked into TWK_CD_DEBUG_DIR, in the CD's own
# layout and with their debug information, and copied into TWK_CD_DIR without it, as the CD
# ships. A crash of the shipped image is read against the linked files, which hold the same code
# at the same addresses.
#
# twk_cd_binary(<target> <folder>): <target> goes into <folder> of the CD ("" for its root). It
# finds its libraries only beside itself or, in a folder of the CD, at the CD's root, so that
# the image runs from wherever it is copied and uses nothing of the build folder.
find_program(TWK_OBJCOPY NAMES objcopy ${CMAKE_OBJCOPY} REQUIRED)

function(twk_cd_binary target folder)
  if(folder STREQUAL "")
    set(linked ${TWK_CD_DEBUG_DIR})
    set(shipped ${TWK_CD_DIR})
    set(rpath "$ORIGIN")
  else()
    set(linked ${TWK_CD_DEBUG_DIR}/${folder})
    set(shipped ${TWK_CD_DIR}/${folder})
    set(rpath "$ORIGIN/..")
  endif()
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${linked}
    LIBRARY_OUTPUT_DIRECTORY ${linked}
    # The run path is this one alone, also in the build: none of the build's own folders.
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "${rpath}")
  # The file's name, as the target's properties make it (a byproduct cannot ask the target).
  get_target_property(type ${target} TYPE)
  get_target_property(name ${target} OUTPUT_NAME)
  get_target_property(prefix ${target} PREFIX)
  get_target_property(suffix ${target} SUFFIX)
  if(NOT name)
    set(name ${target})
  endif()
  if(type STREQUAL "SHARED_LIBRARY")
    if(prefix STREQUAL "prefix-NOTFOUND")
      set(prefix ${CMAKE_SHARED_LIBRARY_PREFIX})
    endif()
    if(suffix STREQUAL "suffix-NOTFOUND")
      set(suffix ${CMAKE_SHARED_LIBRARY_SUFFIX})
    endif()
  else()
    if(prefix STREQUAL "prefix-NOTFOUND")
      set(prefix "")
    endif()
    if(suffix STREQUAL "suffix-NOTFOUND")
      set(suffix ${CMAKE_EXECUTABLE_SUFFIX})
    endif()
  endif()
  set(file ${prefix}${name}${suffix})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${shipped}
    COMMAND ${TWK_OBJCOPY} --strip-debug $<TARGET_FILE:${target}> ${shipped}/${file}
    BYPRODUCTS ${shipped}/${file}
    COMMENT "Copying ${target} into the CD image without its debug information"
    VERBATIM)
endfunction()
