# Writes OUTPUT, a C++ source that holds the text of each effect file of
# SOURCES (named effectNNN.glsl) and returns it from EffectSource(NNN).
set(body "")
set(cases "")
foreach(source ${SOURCES})
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "^effect" "" number ${name})
  file(READ ${source} text)
  string(APPEND body "constexpr char k${name}[] = R\"glsl(${text})glsl\";\n")
  string(APPEND cases "    case ${number}:\n      return k${name};\n")
endforeach()
file(WRITE ${OUTPUT} "// Generated from src/render/effects at build time.
#include \"render/effect_sources.h\"

namespace pelmora {

namespace {

${body}
}  // namespace

std::string_view EffectSource(int resource) {
  switch (resource) {
${cases}    default:
      return {};
  }
}

}  // namespace pelmora
")
