# The Debian package: `cpack -G DEB` in a build folder makes solbound_<version>_<arch>.deb with
# everything `cmake --install` puts below the prefix /usr: the three programs, the library
# (header, static library, CMake package), the Python module, the man pages, the documentation
# and the example. Its dependencies are declared so that apt brings them.

set(CPACK_PACKAGE_NAME solbound)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "solbound maintainers <solbound@invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "bounds of a one-port reflection measurement after a short-open-load calibration")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "solbound corrects the reading of a device after a short-open-load calibration of a "
       "vector network analyser and bounds its possible error, per frequency point, by a region "
       "of the complex plane; it writes the rectangular and polar bounds and the region's "
       "boundary to fixed-format text files. With solbound-import (Touchstone files to reading "
       "files), solbound-plot (an HTML report), a C++ library and a Python module.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)

# The libraries the programs link come from dpkg-shlibdeps (package dpkg-dev) where it is
# there; the module needs the interpreter it was built for and numpy.
find_program(SOLBOUND_DPKG_SHLIBDEPS dpkg-shlibdeps)
set(depends "")
if(SOLBOUND_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(depends "libc6, libgcc-s1, libstdc++6")
endif()
if(SOLBOUND_PYTHON_MODULE_BUILT)
  execute_process(
    COMMAND ${SOLBOUND_PYTHON_EXECUTABLE} -c
            "import sys; print('%d.%d %d.%d' % (sys.version_info[0], sys.version_info[1], sys.version_info[0], sys.version_info[1] + 1))"
    OUTPUT_VARIABLE python_versions OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(python_versions)
  list(GET python_versions 0 python_now)
  list(GET python_versions 1 python_next)
  list(APPEND depends "python3 (>= ${python_now})" "python3 (<< ${python_next})" "python3-numpy")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3-scikit-rf, python3-matplotlib")
endif()
list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

include(CPack)
