# Runs lupdate over app/ into a copy of a catalogue and fails when it finds a
# source text the catalogue lacks (cmake -DROOT=... -DCATALOGUE=... -DLUPDATE=...
# -DWORK=... -P CatalogueCoversSources.cmake).
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${CATALOGUE} NAME)
configure_file(${CATALOGUE} ${WORK}/${name} COPYONLY)
execute_process(COMMAND ${LUPDATE} -recursive ${ROOT}/app -ts ${WORK}/${name}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "\\(0 new and")
  file(READ ${WORK}/${name} updated)
  string(REGEX MATCHALL "<source>[^<]*</source>\n[ ]*<translation type=\"unfinished\">" missing "${updated}")
  message(FATAL_ERROR "${name} lacks source texts of app/: ${out}${err}\n${missing}")
endif()
message(STATUS "${name} covers every source text lupdate finds in app/")
