/*
 * Converts CP932 bytes to UTF-8 through iconv in pieces of up to 1024 bytes, going on past bad
 * bytes; when iconv cannot be opened, the input comes back unchanged.
 */
#include "cp932_text.h"

#include <iconv.h>

#include <cerrno>

namespace pelmora::tools {

Cp932Conversion Cp932ToUtf8(std::string_view cp932) {
  Cp932Conversion result;
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    result.utf8.assign(cp932);
    return result;
  }
  char* in = const_cast<char*>(cp932.data());
  size_t inLeft = cp932.size();
  char buffer[1024];
  while (inLeft > 0) {
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    const size_t converted = iconv(cd, &in, &inLeft, &out, &outLeft);
    result.utf8.append(buffer, static_cast<size_t>(out - buffer));
    // E2BIG only means that the buffer is full: iconv has moved in past what it converted, so the
    // next round goes on from there.
    if (converted == static_cast<size_t>(-1) && errno != E2BIG) {
      // An invalid or cut character: mark its first byte and go on after it.
      result.invalidOffsets.push_back(static_cast<size_t>(in - cp932.data()));
      result.utf8 += '?';
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return result;
}

}  // namespace pelmora::tools
