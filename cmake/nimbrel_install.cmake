# Install rules and the Debian package (make install, make package).
#
# bin/                                  nimbrel, nimbrel-tool
# lib/nimbrel/                          nimbrel-pdf.so, the printing module nimbrel-tool loads for
#                                       --pdf (found at <exe>/../lib/nimbrel); nimbrel-sound.so,
#                                       the sound module the timers' alarm loads when it plays
# share/nimbrel/                        the shipped data the programs find beside themselves in the
#                                       build folder, and in <exe>/../share/nimbrel when installed
# share/applications, share/metainfo,   desktop entry, AppStream metadata and icon
# share/icons/hicolor/scalable/apps
# share/doc/nimbrel/                    the help as a web page (the program has it built in)
include(GNUInstallDirs)

set(NIMBREL_APP_ID io.nimbrel.Nimbrel)
set(NIMBREL_SHARED_DIR ${CMAKE_INSTALL_DATADIR}/nimbrel)

install(TARGETS nimbrel-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${NIMBREL_SAMPLE_NAV} ${NIMBREL_SAMPLE_CHECKLISTS} resources/gps/demo-flight.nmea
        DESTINATION ${NIMBREL_SHARED_DIR})
install(FILES resources/nimbrel.htm DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nimbrel)

if(NIMBREL_WITH_UI)
  install(TARGETS nimbrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS nimbrel_pdf nimbrel_sound nimbrel_gps_io LIBRARY DESTINATION lib/nimbrel)
  install(FILES resources/sounds/alarm.wav DESTINATION ${NIMBREL_SHARED_DIR})
  install(FILES resources/${NIMBREL_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES resources/icons/${NIMBREL_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  configure_file(resources/${NIMBREL_APP_ID}.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/${NIMBREL_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/${NIMBREL_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# make package: a Debian package; dpkg-shlibdeps works out the libraries it depends on.
set(NIMBREL_PACKAGE_MAINTAINER "Harvelt Technologies <nimbrel@harvelt.invalid>"
    CACHE STRING "The Debian package's Maintainer field")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nimbrel)
set(CPACK_PACKAGE_VENDOR "Harvelt Technologies")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "flight computer for pilots")
# Lines of at most 80 characters, as the control file wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Nimbrel is a pilot's flight computer in a window shaped like a pocket screen:"
  "weight and balance with graphs, flight planning with wind, an airport"
  "directory, E6B calculators, a flight-times log with timers, a world clock,"
  "checklists and an NMEA GPS link. nimbrel-tool reaches the same files and"
  "computations from the command line."
  ""
  "The sample airport file is not for navigation.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${NIMBREL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Time zones come from the system's database at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS tzdata)
include(CPack)
