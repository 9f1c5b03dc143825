# Copies the page, the program and the data files into SITE and writes the service worker,
# whose cache is named by a digest of every file it keeps, so that a changed site replaces
# the cached one.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/data)
foreach(name index.html page.js manifest.webmanifest icon.svg)
  file(COPY ${WEB}/${name} DESTINATION ${SITE})
endforeach()
file(COPY ${BIN}/plotwell.js ${BIN}/plotwell.wasm DESTINATION ${SITE})
file(GLOB data ${DATA}/*)
file(COPY ${data} DESTINATION ${SITE}/data)

file(GLOB_RECURSE kept RELATIVE ${SITE} ${SITE}/*)
list(SORT kept)
set(digests "")
set(SITE_FILES "  './',\n")
foreach(name ${kept})
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${digest}${name}")
  string(APPEND SITE_FILES "  './${name}',\n")
endforeach()
string(SHA256 SITE_VERSION "${digests}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
configure_file(${WEB}/sw.js.in ${SITE}/sw.js @ONLY)
