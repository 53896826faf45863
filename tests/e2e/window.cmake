# The window system on the SDL backend under Xvfb: pointer moves after drags, modal windows under
# a window manager, losing the display. The modal case watches the stacking for a second and a
# half and the lost-display cases time the program's end, so those run alone.
foreach(case hover modal lost-idle lost-modal lost-copy)
  string(REPLACE "-" "_" name ${case})
  if(case STREQUAL "hover")
    set(test e2e.window_hover_after_drag)
  elseif(case STREQUAL "modal")
    set(test e2e.window_modal_on_top)
  else()
    set(test e2e.window_display_${name})
  endif()
  add_test(NAME ${test}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_e2e.sh ${TWK_CD_DIR} ${case} ${CMAKE_BINARY_DIR}/screenshots)
  set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
  if(NOT case STREQUAL "hover")
    set_tests_properties(${test} PROPERTIES RUN_SERIAL TRUE)
  endif()
endforeach()
