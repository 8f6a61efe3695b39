# Writes the site's service worker: its cache is named after a digest of the
# files the first frame needs, so each build that changes one of them gets a
# cache of its own. Run as: cmake -DSITE=DIR -DTEMPLATE=FILE -DFILES=a;b;... -P
set(digests "")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file}:${digest}\n")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 PELMORA_SITE_BUILD)
list(TRANSFORM FILES PREPEND "\"")
list(TRANSFORM FILES APPEND "\"")
list(JOIN FILES ", " PELMORA_FIRST_FRAME_FILES)
string(PREPEND PELMORA_FIRST_FRAME_FILES "\"./\", ")
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
