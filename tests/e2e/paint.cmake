# What reaches the real screen, under Xvfb on the SDL backend: uncovered areas painted again,
# drawing shown while the program blocks, a closing drawing shown before its window hides. The
# meter's case must look at the screen within each two-second stall and the wipe's watches
# drawings that stand for milliseconds, so those two run alone.
add_executable(twk_fbwatch ${CMAKE_CURRENT_LIST_DIR}/fbwatch.cpp)
foreach(what menubar_cover strip_after_about meter_in_stalled_read wipe_before_hide)
  add_test(NAME e2e.paint_${what}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/paint_e2e.sh ${what} ${TWK_CD_DIR} $<TARGET_FILE:twk_fbwatch>)
  set_tests_properties(e2e.paint_${what} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
set_tests_properties(e2e.paint_meter_in_stalled_read e2e.paint_wipe_before_hide PROPERTIES RUN_SERIAL TRUE)
