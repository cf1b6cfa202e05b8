# Read by cpack before it makes each package. The Debian package's runtime dependencies come from
# dpkg-shlibdeps; without it, cpack would make a package that names none of the libraries the
# programs link, and that installs programs which cannot start: stop with the cause instead.
if(CPACK_GENERATOR STREQUAL "DEB")
    # A program is one that may be run, as cpack's own search for dpkg-shlibdeps takes it.
    cmake_policy(SET CMP0109 NEW)
    find_program(QUILL_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(NOT QUILL_DPKG_SHLIBDEPS)
        message(FATAL_ERROR
            "cpack -G DEB needs dpkg-shlibdeps to list the libraries the package depends on; "
            "install it with: sudo apt-get install dpkg-dev")
    endif()
endif()
