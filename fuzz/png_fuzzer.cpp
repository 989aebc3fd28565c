// The PNG decoder on its own, where the mutations are not spent on the other formats' magic.
#include <vector>

#include "FuzzSupport.h"
#include "engine/codec/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    if (qe::codec::pngDecode(data, size, w, h, rgba, error) &&
        rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
        __builtin_trap();
    return 0;
}
