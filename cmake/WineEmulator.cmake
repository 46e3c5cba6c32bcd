# A Windows build made on Linux runs its programs (the sample generators, the
# tests under ctest) under Wine, in a prefix inside the build folder that the
# wrapper makes on first use.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(ENLAZORA_WINEPREFIX ${PROJECT_BINARY_DIR}/wine)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${PROJECT_BINARY_DIR}/wine-run @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
endif()
