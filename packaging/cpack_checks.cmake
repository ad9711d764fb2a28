# Read by cpack for each package it makes. Without dpkg-shlibdeps CPack would make a Debian package
# that declares none of the libraries it needs.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(dpkg_shlibdeps dpkg-shlibdeps)
  if(NOT dpkg_shlibdeps)
    message(FATAL_ERROR "The Debian package needs dpkg-shlibdeps to name its dependencies: apt-get install dpkg-dev")
  endif()
endif()
