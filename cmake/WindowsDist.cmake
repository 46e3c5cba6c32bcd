# What a school installs: the files of dist/ go into the folder that Horalix
# starts the converter from, and enlazora-windows.zip holds the same files.
# Every program or file that ships is listed here, and only here.
set(enlazora_dist_programs enlazora-cli enlazora_win)
set(enlazora_dist_files ${PROJECT_BINARY_DIR}/ejemplos/NIVELLARI.DBF)
if(ENLAZORA_HELP_FILE)
  list(APPEND enlazora_dist_files ${ENLAZORA_HELP_FILE})
endif()

set(dist_dir ${PROJECT_BINARY_DIR}/dist)
set(dist_zip ${PROJECT_BINARY_DIR}/enlazora-windows.zip)
set(dist_sources)
foreach(program ${enlazora_dist_programs})
  list(APPEND dist_sources $<TARGET_FILE:${program}>)
endforeach()
list(APPEND dist_sources ${enlazora_dist_files})

set(dist_program_names)
foreach(program ${enlazora_dist_programs})
  list(APPEND dist_program_names $<TARGET_FILE_NAME:${program}>)
endforeach()
set(dist_names ${dist_program_names})
foreach(file ${enlazora_dist_files})
  get_filename_component(name ${file} NAME)
  list(APPEND dist_names ${name})
endforeach()

# The programs ship stripped of their debugging information.
add_custom_command(OUTPUT ${dist_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${dist_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dist_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${dist_sources} ${dist_dir}
  COMMAND ${CMAKE_COMMAND} -E chdir ${dist_dir} ${CMAKE_STRIP} ${dist_program_names}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${dist_zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${dist_dir} ${CMAKE_COMMAND} -E tar cf ${dist_zip} --format=zip ${dist_names}
  DEPENDS ${dist_sources} ${enlazora_dist_programs}
  COMMENT "Programa para Windows: dist/ y enlazora-windows.zip"
  VERBATIM COMMAND_EXPAND_LISTS)
add_custom_target(dist ALL DEPENDS ${dist_zip})
add_dependencies(dist niveles_ejemplo)
if(TARGET help_file)
  add_dependencies(dist help_file)
endif()
