# The Windows programs as one folder that runs wherever it is copied (a
# portable copy: setting.ini beside the executables), laid out by
# "cmake --install". scripts/windows.sh adds Qt's and the compiler's libraries,
# zips the folder and makes the installer (qx418.nsi) from it.
install(TARGETS qx418 qx418-cli RUNTIME DESTINATION .)
install(DIRECTORY ${QX418_DIST_DIR}/ DESTINATION .)
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/guide/ DESTINATION guide)
install(FILES ${QX418_WINDOWS_ICON} DESTINATION .)
