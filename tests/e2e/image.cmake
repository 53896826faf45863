# The CD image as shipped, copied away from the build: it finds its libraries only inside itself,
# does not start without ABOUTTWK.DLL, and carries no debug information.
foreach(case runs without-about stripped)
  string(REPLACE "-" "_" name ${case})
  add_test(NAME e2e.image_${name}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/image_e2e.sh ${TWK_CD_DIR} ${case})
  set_tests_properties(e2e.image_${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
