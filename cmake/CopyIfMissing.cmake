# Copies SRC to DST unless DST exists: a user's settings beside the executable are never replaced.
if(NOT EXISTS "${DST}" AND EXISTS "${SRC}")
  configure_file("${SRC}" "${DST}" COPYONLY)
endif()
