# What `cmake --install` and `cpack` put on a system. The top CMakeLists.txt includes this file,
# so the icon pictures drawn here can go into the program's resources:
#   bin/quillet, bin/quillet-export, libexec/quillet/quillet-export-pdf,
#   share/applications/<id>.desktop, share/icons/hicolor/{scalable,NxN}/apps/<id>.{svg,png},
#   share/metainfo/<id>.metainfo.xml, share/man/man1/quillet.1.gz and quillet-export.1.gz,
#   share/doc/quillet/manual.html, copyright and changelog.gz.
# `cpack -G DEB` in the build folder makes quillet_<version>_amd64.deb of the same files, for /usr.
# The programs find their manual and helper relative to their own folder (BuildInfo.h), so the
# prefix may change at install time (`cmake --install build --prefix DIR`, DESTDIR, cpack).

set(QUILLET_DIST ${CMAKE_CURRENT_LIST_DIR})
set(QUILLET_DIST_OUT ${CMAKE_BINARY_DIR}/dist)
set(QUILLET_MAINTAINER "The Quillet developers <developers@quillet.org>"
    CACHE STRING "The Debian package's maintainer, \"Name <address>\"")

# The icon: the SVG as drawn, and PNG pictures of the usual sizes that the build draws from it.
# The program carries the same pictures for the icon of its windows.
find_program(QUILLET_RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_svg ${QUILLET_DIST}/${QUILLET_DESKTOP_ID}.svg)
set(icon_pngs "")
foreach(size 16 24 32 48 64 128 256)
  set(dir ${QUILLET_DIST_OUT}/icons/${size}x${size}/apps)
  add_custom_command(OUTPUT ${dir}/${QUILLET_DESKTOP_ID}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${QUILLET_RSVG_CONVERT} -w ${size} -h ${size} -o ${dir}/${QUILLET_DESKTOP_ID}.png
            ${icon_svg}
    DEPENDS ${icon_svg} COMMENT "Drawing the ${size}x${size} icon" VERBATIM)
  list(APPEND icon_pngs ${dir}/${QUILLET_DESKTOP_ID}.png)
  install(FILES ${dir}/${QUILLET_DESKTOP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
qt_add_resources(quillet_app quillet_icons PREFIX /icons BASE ${QUILLET_DIST_OUT}/icons
                 FILES ${icon_pngs})
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual pages and the Debian changelog, with the version and date of the release,
# compressed as Debian wants them (gzip -9n: no name, no time stamp).
execute_process(COMMAND date -u -R -d ${QUILLET_RELEASE_DATE}
                OUTPUT_VARIABLE QUILLET_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(compressed "")
foreach(file quillet.1 quillet-export.1 changelog)
  configure_file(${QUILLET_DIST}/${file}.in ${QUILLET_DIST_OUT}/${file} @ONLY)
  add_custom_command(OUTPUT ${QUILLET_DIST_OUT}/${file}.gz
    COMMAND gzip -9nkf ${file}
    WORKING_DIRECTORY ${QUILLET_DIST_OUT} DEPENDS ${QUILLET_DIST_OUT}/${file} VERBATIM)
  list(APPEND compressed ${QUILLET_DIST_OUT}/${file}.gz)
endforeach()
configure_file(${QUILLET_DIST}/${QUILLET_DESKTOP_ID}.metainfo.xml.in
               ${QUILLET_DIST_OUT}/${QUILLET_DESKTOP_ID}.metainfo.xml @ONLY)
add_custom_target(quillet_dist ALL DEPENDS ${compressed} ${icon_pngs})

install(TARGETS quillet quillet-export RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quillet-export-pdf RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quillet)
install(FILES ${QUILLET_DIST}/${QUILLET_DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUILLET_DIST_OUT}/${QUILLET_DESKTOP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QUILLET_DIST_OUT}/quillet.1.gz ${QUILLET_DIST_OUT}/quillet-export.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/manual.html ${QUILLET_DIST}/copyright
              ${QUILLET_DIST_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillet)
set(CPACK_PACKAGE_VENDOR "The Quillet developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programmer's text editor with syntax colouring")
# The lines as the package shows them (at most 80 columns).
set(CPACK_PACKAGE_DESCRIPTION
    "Quillet is a fast, dependable text editor for programmers: one window, one
document, column selection, bookmarks, smart tabs and full undo, and never a
lost byte of your file.

It colours the syntax of 22 languages (C and C++, HTML, CSS, JavaScript, PHP,
Python, Perl, Java, SQL, Pascal, Fortran and more), searches and replaces with
regular expressions, prints, and exports highlighted files as HTML, terminal
colours or PDF with quillet-export.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUILLET_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUILLET_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Courier New, the editor's font, is Liberation Mono on Debian; xdg-open shows the manual.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, xdg-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
